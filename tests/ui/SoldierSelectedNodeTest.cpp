// The selected-soldiers panel in a live battle on the loopback battle
// server: the order of its types, its twelve-item limit, its slide and
// dragging a type out of the selection.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/scene/LiveSceneKit.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "support/NodeTaps.h"
#include "Common/component/CharacterNode.h"
#include "Common/component/MenuItemCheckBox.h"
#include "battle/scene/BattleOrderRequests.h"
#include "Common/component/UIMenu.h"
#include "ui/Panels/battleUI/BattleScreenSet.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/battleUI/MenuItemSmallFormation.h"
#include "ui/Panels/battleUI/SoldierSelectedNode.h"
#include "support/ScenarioTables.h"
#include "foundation/CFGUnit.h"

namespace {

using namespace scenetest;

class SoldierSelectedNodeTest : public LiveSceneFixture {
 protected:
  void SetUp() override {
    LiveSceneFixture::SetUp();
    BattleScreenSet::install();
    setSwitch(2, true);
  }
  // Own soldiers of the types, `count` of each, in a row away from the
  // default battle, and an own barrack (without a building the own side is
  // beaten at once and the battle stands still); the enemy far off.
  void open(const std::vector<std::pair<int16_t, int>>& army) {
    std::vector<StartUnit> units = {
        {kEnemy, kBarrack, 70.0f, 40.0f}, {kEnemy, kRifleman, 72.0f, 44.0f}, {kOwn, kBarrack, 30.0f, 70.0f}};
    float x = 30.0f;
    for (const auto& [type, count] : army) {
      for (int k = 0; k < count; ++k) {
        units.push_back({kOwn, type, x, 60.0f});
        x += 1.5f;
      }
    }
    connect(units);
    if (HasFatalFailure()) return;
    advanceBattleTo(1000);
    LiveSceneFixture::play(10.0);
    ASSERT_NE(hudUI(), nullptr);
  }
  BattleUI* hudUI() const { return dynamic_cast<BattleUI*>(scene->getBattleUI()); }
  SoldierSelectedNode* panel() const { return hudUI()->getSoldierSelectedNode(); }
  std::vector<Unit*> own() const {
    std::vector<Unit*> found;
    for (LogicUnit* unit : scene->getBattleLogic()->getUnits()) {
      Unit* shown = Unit::fromLogic(unit);
      if (shown != nullptr && shown->getPlayer() != nullptr && shown->getPlayer()->getPlayerId() == kOwn) {
        found.push_back(shown);
      }
    }
    return found;
  }
  std::vector<int32_t> shownTypes() const {
    std::vector<int32_t> types;
    for (MenuItemSmallFormation* item : panel()->getItems()) types.push_back(item->getUnitType());
    return types;
  }
  // Selects through the select-all item, as the player does.
  void selectAll() {
    testsupport::tap(testsupport::find(hudUI(), "guide_battle_selectOrCancel"));
    LiveSceneFixture::play(0.4);
  }
};

TEST_F(SoldierSelectedNodeTest, TypesShowMostNumerousFirstInTheirTypeOrderOnTies) {
  struct Row {
    const char* name;
    std::vector<std::pair<int16_t, int>> army;
    std::vector<int32_t> order;
    std::vector<std::string> counts;
  };
  const Row rows[] = {
      {"5, 3, 3", {{21001, 5}, {21002, 3}, {21003, 3}}, {21001, 21002, 21003}, {"x5", "x3", "x3"}},
      {"3, 1, 3", {{21001, 3}, {21002, 1}, {21003, 3}}, {21003, 21001, 21002}, {"x3", "x3", "x1"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    open(row.army);
    if (HasFatalFailure()) return;
    selectAll();
    EXPECT_EQ(shownTypes(), row.order);
    std::vector<std::string> counts;
    for (MenuItemSmallFormation* item : panel()->getItems()) counts.push_back(item->getCountLabel()->getString());
    EXPECT_EQ(counts, row.counts);
    EXPECT_TRUE(testsupport::isShown(panel()));
    // A fresh battle for the next row.
    driver.reset();
    SceneBase::create()->enter();
    frame();
    scene.reset();
    server.reset();
    Singleton<BattleUnitManager>::singletonClearFunc();
  }
}

TEST_F(SoldierSelectedNodeTest, ThirteenTypesShowTwelveItemsInThreeColumnsOfFour) {
  std::vector<std::pair<int16_t, int>> army;
  for (int16_t type = 21001; type <= 21006; ++type) army.push_back({type, 1});
  for (int16_t type = 22001; type <= 22007; ++type) army.push_back({type, 1});
  open(army);
  selectAll();
  const std::vector<MenuItemSmallFormation*> items = panel()->getItems();
  ASSERT_EQ(items.size(), 12u);
  std::set<float> columns;
  std::set<float> rows;
  for (const MenuItemSmallFormation* item : items) {
    columns.insert(item->getPositionX());
    rows.insert(item->getPositionY());
  }
  EXPECT_EQ(columns.size(), 3u);
  EXPECT_EQ(rows.size(), 4u);
  const engine::Size item = items.front()->getContentSize();
  EXPECT_EQ(panel()->getMenu()->getContentSize(), engine::Size(3 * item.width + 20, 4 * item.height + 30));
  EXPECT_EQ(panel()->getContentSize(), engine::Size(3 * item.width + 50, 4 * item.height + 50));
}

TEST_F(SoldierSelectedNodeTest, ItSlidesOutWhenTheSelectionGoesAndInFromMinus200In016Seconds) {
  open({{21001, 2}, {21002, 1}});
  selectAll();
  LiveSceneFixture::play(0.2);
  ASSERT_EQ(panel()->getState(), SoldierSelectedNode::kOpen);
  selectAll();  // cancels
  LiveSceneFixture::play(0.2);
  EXPECT_EQ(panel()->getState(), SoldierSelectedNode::kClosed);
  EXPECT_FALSE(panel()->isVisible());
  EXPECT_EQ(panel()->getPositionX(), SoldierSelectedNode::kClosedX);
  // 213 points at 1331.25 a second: still opening after 0.12 s, open by 0.2 s.
  testsupport::tap(testsupport::find(hudUI(), "guide_battle_selectOrCancel"));
  LiveSceneFixture::play(0.12);
  EXPECT_EQ(panel()->getState(), SoldierSelectedNode::kOpening);
  EXPECT_TRUE(panel()->isVisible());
  LiveSceneFixture::play(0.08);
  EXPECT_EQ(panel()->getState(), SoldierSelectedNode::kOpen);
  EXPECT_EQ(panel()->getPositionX(), SoldierSelectedNode::kOpenX);
}

TEST_F(SoldierSelectedNodeTest, DraggingATypeAwayTakesItOutOfTheSelectionOnce) {
  open({{21001, 2}, {21002, 1}});
  selectAll();
  LiveSceneFixture::play(0.2);
  int announced = 0;
  engine::EventListenerCustom* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      MenuItemSmallFormation::kRemoveEvent, [&announced](engine::CustomEvent*) { ++announced; });
  MenuItemSmallFormation* riflemen = panel()->getItems().front();
  ASSERT_EQ(riflemen->getUnitType(), 21001);
  const engine::Vec2 from = testsupport::worldCentre(riflemen);
  const engine::Vec2 to = from + engine::Vec2(111.0f, 0.0f);
  touches().touchBegan(7, from);
  touches().touchMoved(7, from + engine::Vec2(20.0f, 0.0f));
  touches().touchMoved(7, to);
  EXPECT_TRUE(riflemen->getDeleteFlash()->isVisible());
  touches().touchEnded(7, to);
  LiveSceneFixture::play(0.2);
  EXPECT_EQ(announced, 1);
  ASSERT_EQ(units().getSelectedUnits().size(), 1u);
  EXPECT_EQ(units().getSelectedUnits().front()->getType(), 21002);
  EXPECT_EQ(shownTypes(), std::vector<int32_t>{21002});
  engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(SoldierSelectedNodeTest, PressingATypeNarrowsTheSelectionToIt) {
  open({{21001, 2}, {21002, 1}});
  selectAll();
  LiveSceneFixture::play(0.2);
  ASSERT_EQ(shownTypes(), (std::vector<int32_t>{21001, 21002}));
  testsupport::tap(panel()->getItems().back());
  EXPECT_EQ(units().getSelectedUnits().size(), 1u) << "right after the tap";
  LiveSceneFixture::play(0.4);
  ASSERT_EQ(units().getSelectedUnits().size(), 1u);
  EXPECT_EQ(units().getSelectedUnits().front()->getType(), 21002);
  EXPECT_EQ(shownTypes(), std::vector<int32_t>{21002});
}

// The hold box comes with the listed soldiers: a press holds them all unless
// every one already holds, which sends them back to normal; the box shows
// what the echoes made of them.
TEST_F(SoldierSelectedNodeTest, TheHoldBoxHoldsTheSelectedSoldiersUnlessAllHoldThenFreesThem) {
  open({{21001, 1}, {21002, 1}});
  const auto* hold = testsupport::find<MenuItemCheckBox>(hudUI(), "battle_soldier_selected_hold");
  ASSERT_NE(hold, nullptr);
  EXPECT_FALSE(testsupport::isShown(hold)) << "nothing selected";
  const auto selectedIds = [this] {
    std::vector<int32_t> ids;
    for (const Unit* soldier : units().getSelSoldier()) ids.push_back(soldier->getUnitId());
    return ids;
  };
  const auto statuses = [this] {
    std::vector<int32_t> found;
    for (const Unit* unit : own()) {
      if (unit->getUnitClass() == kUnitClassSoldier) found.push_back(unit->getFightStatus());
    }
    return found;
  };
  // Plays until the echoes have given the soldiers the statuses (at most 3 s),
  // then past the box's next half-second refresh.
  const auto settleTo = [&](const std::vector<int32_t>& expected) {
    for (int i = 0; i < 30 && statuses() != expected; ++i) LiveSceneFixture::play(0.1);
    LiveSceneFixture::play(0.6);
    EXPECT_EQ(statuses(), expected);
  };
  selectAll();
  ASSERT_TRUE(testsupport::isShown(hold));
  // The second type alone holds first.
  testsupport::tap(panel()->getItems().back());
  LiveSceneFixture::play(0.4);
  ASSERT_EQ(selectedIds().size(), 1u);
  const std::vector<int32_t> one = selectedIds();
  ASSERT_TRUE(testsupport::isShown(hold));
  testsupport::tap(hold);
  EXPECT_TRUE(hold->isChecked());
  settleTo({kFightNormal, kFightHold});
  EXPECT_TRUE(hold->isChecked()) << "its one soldier holds";
  // Cancelled, the box goes with the panel's list; both selected, one of them
  // holding: the refresh unchecks it.
  selectAll();
  EXPECT_FALSE(testsupport::isShown(hold));
  selectAll();
  LiveSceneFixture::play(0.6);
  ASSERT_TRUE(testsupport::isShown(hold));
  EXPECT_FALSE(hold->isChecked()) << "one of the two does not hold";
  const std::vector<int32_t> both = selectedIds();
  ASSERT_EQ(both.size(), 2u);
  testsupport::tap(hold);
  EXPECT_TRUE(hold->isChecked());
  settleTo({kFightHold, kFightHold});
  testsupport::tap(hold);
  EXPECT_FALSE(hold->isChecked());
  settleTo({kFightNormal, kFightNormal});
  EXPECT_FALSE(hold->isChecked());
  // 70109 with the one id, 70109 with both (12 bytes), then 70133 with both.
  EXPECT_EQ(requestsOf(70109), (std::vector<std::vector<uint8_t>>{battleorders::encodeHold(true, one),
                                                                   battleorders::encodeHold(true, both)}));
  EXPECT_EQ(requestsOf(70109).back().size(), 12u);
  EXPECT_EQ(requestsOf(70133), std::vector<std::vector<uint8_t>>{battleorders::encodeHold(false, both)});
}

}  // namespace

namespace {

using namespace scenetest;

// The panel's last soldier dies under enemy tanks: the panel slides out.
TEST_F(SoldierSelectedNodeTest, ItSlidesOutWhenItsLastSoldierDies) {
  // Tough enough to outlive the HUD's opening under three tanks.
  testsupport::HeldTable<CFGUnit> held;
  const_cast<CFGUnit*>(CFGUnit::getConfig(kRifleman))->hp = 1500;
  connect({{kEnemy, kBarrack, 70.0f, 40.0f},
           {kOwn, kBarrack, 30.0f, 70.0f},
           {kOwn, kRifleman, 62.0f, 46.0f},
           {kEnemy, kGrizzly, 63.0f, 47.0f},
           {kEnemy, kGrizzly, 61.0f, 47.0f},
           {kEnemy, kGrizzly, 63.0f, 45.0f}});
  ASSERT_FALSE(HasFatalFailure());
  advanceBattleTo(1000);
  LiveSceneFixture::play(10.0);
  ASSERT_NE(hudUI(), nullptr);
  Unit* rifleman = unitOf(kOwn, kRifleman);
  if (rifleman == nullptr || rifleman->getHp() <= 0) GTEST_SKIP() << "the rifleman fell before the HUD opened";
  engine::RefPtr<Unit> kept(rifleman);
  selectAll();
  ASSERT_EQ(panel()->getState(), SoldierSelectedNode::kOpen);
  for (int i = 0; i < 300 && rifleman->getHp() > 0; ++i) LiveSceneFixture::play(0.1);
  ASSERT_LE(rifleman->getHp(), 0) << "the tanks never killed it";
  LiveSceneFixture::play(0.3);
  EXPECT_EQ(panel()->getState(), SoldierSelectedNode::kClosed);
  EXPECT_FALSE(panel()->isVisible());
  EXPECT_EQ(panel()->getPositionX(), SoldierSelectedNode::kClosedX);
}

}  // namespace
