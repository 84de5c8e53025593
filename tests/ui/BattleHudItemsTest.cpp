// What the battle HUD shows after a player's touches, one live battle on the
// loopback battle server per case: the formation bar's refresh with a
// building selected, the timers and formations of a HUD that leaves the stage
// and comes back within the battle (and the formations' release at its end),
// the placement preview of a building type the unit table has no row for,
// the two-finger frame, the teammate counts of a battle that follows a player,
// and the load and unload items when the selection empties.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Common/component/CharacterNode.h"
#include "Common/component/MenuItemBase.h"
#include "Common/component/MenuItemCheckBox.h"
#include "Common/component/UIMenu.h"
#include "battle/logic/BattleLogic.h"
#include "battle/scene/LiveSceneKit.h"
#include "battle/scene/MapBuildingPlan.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGUnit.h"
#include "foundation/UnitTypeIds.h"
#include "support/NodeTaps.h"
#include "support/PictureFrames.h"
#include "support/ScenarioTables.h"
#include "ui/Panels/battleUI/BattleScreenSet.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/battleUI/CreateNode.h"
#include "ui/Panels/battleUI/MenuItemBattleCard.h"
#include "ui/Panels/battleUI/MenuItemFormation.h"
#include "ui/Panels/battleUI/SoldierSelectedNode.h"

namespace {

using namespace scenetest;

constexpr int64_t kMate = 1003;
// A building type nothing on the map is of, offered as a build card.
constexpr int32_t kSupplyDepot = unittype::kSupplyDepot;
constexpr int32_t kReqBuild = 70101;
constexpr const char* kSelectAll = "battleUI/formation/selectAll.png";

class BattleHudItemsTest : public LiveSceneFixture {
 protected:
  void SetUp() override {
    LiveSceneFixture::SetUp();
    BattleScreenSet::install();
    held.emplace();
    testsupport::addHudTouchStandIns();
    for (const char* frame : {"battleUI/formation/selectAll.png", "battleUI/formation/selectAll2.png",
                              "battleUI/formation/cancel.png", "battleUI/formation/cancel2.png"}) {
      testsupport::addFrame(frame, 90, 90);
    }
    for (const char* frame : {"battleUI/shortcut/load.png", "battleUI/shortcut/load2.png",
                              "battleUI/shortcut/unload.png", "battleUI/shortcut/unload2.png"}) {
      testsupport::addFrame(frame, 80, 80);
    }
    testsupport::addFrame("battleUI/build/ok.png", 80, 80);
    testsupport::addFrame("battleUI/build/close.png", 80, 80);
    testsupport::addFrame(MapBuildingPlan::kAllowedFrame, 140, 84);
    testsupport::addFrame(MapBuildingPlan::kRefusedFrame, 140, 84);
    // A teammate: a rifleman at home, and a flak tank (it fires at aircraft
    // only) beside three enemy riflemen that bring it down half a minute in.
    morePlayers.push_back(startPlayer(kMate, 1, 3));
  }
  void TearDown() override {
    keptHud.reset();
    LiveSceneFixture::TearDown();
    held.reset();
  }
  static std::vector<StartUnit> battleUnits() {
    std::vector<StartUnit> units = defaultUnits();
    units.push_back({kMate, kRifleman, 40.0f, 62.0f});
    units.push_back({kMate, kFlak, 62.0f, 44.0f});
    for (int i = 0; i < 3; ++i) units.push_back({kEnemy, kRifleman, 61.0f + static_cast<float>(i), 46.0f});
    return units;
  }
  // Connects and plays past the HUD's opening.
  void open() {
    connect(battleUnits());
    if (HasFatalFailure()) return;
    playPastTheOpening();
    ASSERT_NE(battleUI(), nullptr);
  }
  BattleUI* battleUI() const { return dynamic_cast<BattleUI*>(scene->getBattleUI()); }
  engine::Node* named(const std::string& name) const { return testsupport::find(battleUI(), name); }
  void tapNamed(const std::string& name) {
    EXPECT_TRUE(testsupport::tap(named(name))) << name;
    LiveSceneFixture::play(0.3);
  }
  std::vector<Unit*> riflemen() const {
    return {unitOf(kOwn, kRifleman, 0), unitOf(kOwn, kRifleman, 1), unitOf(kOwn, kRifleman, 2)};
  }
  // The three riflemen selected and kept by formation 1.
  void fillFormationOne() {
    driver->select(riflemen());
    tapNamed("battle_item_formation_1");
    EXPECT_EQ(battleUI()->getFormationItem(1)->getUnits().size(), 3u);
  }
  // The HUD taken off the scene and put back, as a scene that covers it for
  // a while would; its actions stay with it.
  void leaveAndReturn() {
    engine::RefPtr<engine::Node> hud(battleUI());
    const int zOrder = hud->getLocalZOrder();
    hud->removeFromParentAndCleanup(false);
    LiveSceneFixture::play(0.1);
    scene->addChild(hud.get(), zOrder);
    LiveSceneFixture::play(0.1);
  }
  int teammateSoldiers() const {
    int count = 0;
    for (LogicUnit* unit : scene->getBattleLogic()->getUnits()) {
      if (unit->getPlayer() != nullptr && unit->getPlayer()->getPlayerId() == kMate &&
          unit->getUnitClass() == kUnitClassSoldier) {
        ++count;
      }
    }
    return count;
  }
  // Plays until the teammate's flak tank has fallen and the team refresh has
  // run since.
  void playUntilTheTeammateLosesOne() {
    const int before = teammateSoldiers();
    for (int i = 0; i < 300 && teammateSoldiers() == before; ++i) LiveSceneFixture::play(0.1);
    EXPECT_LT(teammateSoldiers(), before) << "the enemies never brought the teammate's tank down";
    LiveSceneFixture::play(3.2);
  }
  std::string teammateLabel() const {
    const std::vector<CharacterNode*>& labels = battleUI()->getTeammateLabels();
    return labels.empty() ? "<none>" : labels.front()->getString();
  }

  std::optional<testsupport::HeldTables<CFGUnit>> held;
  engine::RefPtr<BattleUI> keptHud;
  std::string shownBefore;
};

struct HudCase {
  const char* name;
  // Touches and time on the opened battle.
  std::function<void()> play;
  // What the HUD shows then, as text.
  std::function<std::string()> shown;
  std::string expected;
};

TEST_F(BattleHudItemsTest, WhatTheHudShowsAfterThePlayersTouches) {
  const HudCase cases[] = {
      {"a selected building gives the formation bar nothing to cancel",
       [this] {
         driver->tapUnit(unitOf(kOwn, kBarrack));
         driver->settle();
         EXPECT_EQ(units().getSelectedUnits(), std::vector<Unit*>{unitOf(kOwn, kBarrack)});
         // The formation bar's own refresh comes every second.
         LiveSceneFixture::play(2.5);
       },
       [this] {
         const auto* item = dynamic_cast<MenuItemBase*>(named("guide_battle_selectOrCancel"));
         return item != nullptr && testsupport::shows(item->getNormal(), kSelectAll) ? std::string("select all")
                                                                                      : std::string("cancel");
       },
       "select all"},
      {"a return to the stage starts the team, clock and latency timers only",
       [this] {
         shownBefore = std::to_string(battleUI()->getNumberOfRunningActions());
         leaveAndReturn();
       },
       [this] {
         return std::to_string(static_cast<int>(battleUI()->getNumberOfRunningActions()) - std::stoi(shownBefore));
       },
       "3"},
      {"a return to the stage within the battle keeps the formations",
       [this] {
         fillFormationOne();
         leaveAndReturn();
       },
       [this] { return std::to_string(battleUI()->getFormationItem(1)->getUnits().size()); },
       "3"},
      {"the end of the battle empties the formations",
       [this] {
         fillFormationOne();
         keptHud = engine::RefPtr<BattleUI>(battleUI());
         // The hall takes the stage.
         driver.reset();
         SceneBase::create()->enter();
         frame();
       },
       [this] { return std::to_string(keptHud->getFormationItem(1)->getUnits().size()); },
       "0"},
      {"a building type without a row shows a preview of no cells whose tick sends nothing",
       [this] {
         tapNamed("guide_battle_tabBuilding");
         MenuItemBattleCard* card = nullptr;
         for (engine::Node* child : battleUI()->getBuildingCardPanel()->getMenu()->getChildren()) {
           auto* each = dynamic_cast<MenuItemBattleCard*>(child);
           if (each != nullptr && each->getCardID() == kSupplyDepot) card = each;
         }
         ASSERT_NE(card, nullptr) << "no build card of the depot";
         // The table loses the row while the card is shown.
         const_cast<CFGUnit*>(CFGUnit::getConfig(kSupplyDepot))->id = 19999;
         requests.clear();
         const engine::Vec2 from = testsupport::worldCentre(card);
         const engine::Vec2 ground = screenOf(kGround);
         touches().touchBegan(1, from);
         touches().touchMoved(1, from + engine::Vec2(-20.0f, 20.0f));
         touches().touchMoved(1, ground);
         touches().touchEnded(1, ground);
         LiveSceneFixture::play(0.6);
         EXPECT_TRUE(testsupport::tap(scene->getBuildingPlan()->getTickButton()));
         LiveSceneFixture::play(0.6);
       },
       [this] {
         const MapBuildingPlan* plan = scene->getBuildingPlan();
         char text[160];
         std::snprintf(text, sizeof text, "shown %d, type %d, %zu cells, %g x %g, %zu build orders",
                       plan->isVisible() ? 1 : 0, plan->getUnitType(), plan->getCells().size(),
                       plan->getTouchRect().size.width, plan->getTouchRect().size.height,
                       requestsOf(kReqBuild).size());
         return std::string(text);
       },
       "shown 1, type 12006, 0 cells, 0 x 0, 0 build orders"},
      {"the frame stands between the first finger's previous place and the second finger",
       [this] {
         touches().touchBegan(61, engine::Vec2(300.0f, 300.0f));
         touches().touchBegan(62, engine::Vec2(700.0f, 600.0f));
         touches().touchMoved(61, engine::Vec2(320.0f, 340.0f));
         char text[96];
         const engine::Rect& box = battleUI()->getUnitSelectBox();
         std::snprintf(text, sizeof text, "%g %g %g %g", box.origin.x, box.origin.y, box.size.width, box.size.height);
         shownBefore = text;
         touches().touchEnded(62, engine::Vec2(700.0f, 600.0f));
         touches().touchEnded(61, engine::Vec2(320.0f, 340.0f));
       },
       [this] { return shownBefore; },
       "300 300 400 300"},
      {"a battle that follows no player counts the teammate's soldiers",
       [this] { playUntilTheTeammateLosesOne(); },
       [this] { return teammateLabel() + " of " + std::to_string(teammateSoldiers()); },
       "1 of 1"},
      {"a battle that follows a player leaves the teammate counts as they stood",
       [this] {
         scene->SwitchPlayer(kOwn);
         EXPECT_EQ(scene->getBattleLogic()->getViewedPlayerId(), kOwn);
         playUntilTheTeammateLosesOne();
       },
       [this] { return teammateLabel() + " of " + std::to_string(teammateSoldiers()); },
       "2 of 1"},
      {"the load and unload items stand right of the soldiers' panel once the selection empties",
       [this] {
         driver->tapMap(kGround);
         driver->settle();
         EXPECT_TRUE(units().getSelectedUnits().empty());
       },
       [this] {
         const float panel = battleUI()->getSoldierSelectedNode()->getContentSize().width;
         std::string where;
         for (const MenuItemBase* item : {static_cast<MenuItemBase*>(battleUI()->getLoadItem()),
                                          battleUI()->getUnloadItem()}) {
           const float beside = panel + 43.0f + item->getContentSize().width / 2.0f;
           where += item->getPositionX() == beside ? "beside " : "at " + std::to_string(item->getPositionX()) + " ";
         }
         return where;
       },
       "beside beside "},
  };
  bool first = true;
  for (const HudCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    open();
    ASSERT_FALSE(HasFatalFailure());
    c.play();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(c.shown(), c.expected);
  }
}

}  // namespace
