// The HUD's orders played by touches on the loopback battle server: the
// select-all item, the three formations with their add items, saving and
// restoring them per room, and emptying a formation by dragging it away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "Common/component/CharacterNode.h"
#include "battle/scene/LiveSceneKit.h"
#include "engine/events/EventDispatcher.h"
#include "support/NodeTaps.h"
#include "ui/Panels/battleUI/BattleScreenSet.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/battleUI/MenuItemFormation.h"
#include "ui/Panels/battleUI/MenuItemMissile.h"
#include "battle/unit/MissileCenter.h"
#include "battle/unit/Building.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "battle/scene/BattleOrderRequests.h"
#include "battle/unit/Soldier.h"
#include "foundation/CFGUnit.h"
#include "support/PictureFrames.h"
#include "support/ScenarioTables.h"

#include <functional>
#include <optional>

namespace {

using namespace scenetest;

// The room that open() starts the battle in. The recovery test stores kRoom + 1 (7002) to stand
// for a room saved earlier.
constexpr int kRoom = 7001;

class BattleHudOrdersTest : public LiveSceneFixture {
 protected:
  void SetUp() override {
    LiveSceneFixture::SetUp();
    BattleScreenSet::install();
    // The battle's room, which the start message gives.
    editStart = [](BattleStartMessage& start) { start.roomId = kRoom; };
    // The settings store is a singleton that outlives a test, so formations saved by one test
    // would otherwise be there for the next. The fourth team key goes too, as the recovery test
    // writes it.
    for (const char* key : {"CURR_PRE_TEAM_ROOMID", "CURR_PRE_TEAM_TEAM_1", "CURR_PRE_TEAM_TEAM_2",
                            "CURR_PRE_TEAM_TEAM_3", "CURR_PRE_TEAM_TEAM_4"}) {
      engine::SettingsStore::getInstance().deleteValueForKey(key);
    }
  }
  void TearDown() override {
    // The select-all test ends with switch 4 on, which changes what that item selects, so it is
    // put back before the next test.
    setSwitch(4, false);
    PlayerInfo::instance(true)->setRoomId(0);
    LiveSceneFixture::TearDown();
  }
  // Connects and plays past the HUD's opening, the bottom bar in place.
  void open(const std::vector<StartUnit>& units = defaultUnits()) {
    connect(units);
    // A fatal assertion inside connect() leaves connect() but not its caller, so the failure flag
    // is checked here before the scene is used.
    if (HasFatalFailure()) return;
    advanceBattleTo(1000);
    LiveSceneFixture::play(10.0);
    ASSERT_NE(battleUI(), nullptr);
  }
  BattleUI* battleUI() const { return dynamic_cast<BattleUI*>(scene->getBattleUI()); }
  engine::Node* named(const std::string& name) const { return testsupport::find(battleUI(), name); }
  void tapNamed(const std::string& name) {
    testsupport::tap(named(name));
    LiveSceneFixture::play(0.4);
  }
  void tapFormation(int id) { tapNamed("battle_item_formation_" + std::to_string(id)); }
  void tapAdd(int id) { tapNamed("battle_item_formation_add_" + std::to_string(id)); }
  MenuItemFormation* formation(int id) const { return battleUI()->getFormationItem(id); }
  std::vector<Unit*> selected() const { return units().getSelectedUnits(); }
  // In the order of their index. The tests compare whole vectors, so the order of the units counts
  // as well as their membership.
  std::vector<Unit*> riflemen() const {
    return {unitOf(kOwn, kRifleman, 0), unitOf(kOwn, kRifleman, 1), unitOf(kOwn, kRifleman, 2)};
  }
  static std::string saved(int id) {
    return engine::SettingsStore::getInstance().getStringForKey("CURR_PRE_TEAM_TEAM_" + std::to_string(id), "<none>");
  }
  // The text a filled formation is saved as: a leading 0, then each unit id after a space, so
  // units 5 and 9 give "0 5 9". An emptied formation is saved as "" and not as "0", so this helper
  // does not describe that case.
  static std::string textOf(const std::vector<Unit*>& units) {
    std::string text = "0";
    for (const Unit* unit : units) text += " " + std::to_string(unit->getUnitId());
    return text;
  }
};

TEST_F(BattleHudOrdersTest, SelectAllTakesTheOperableSoldiersButHarvestersAndCancelsASelection) {
  open();
  const std::vector<Unit*> soldiers = {unitOf(kOwn, kRifleman, 0), unitOf(kOwn, kRifleman, 1),
                                       unitOf(kOwn, kRifleman, 2), unitOf(kOwn, kGrizzly),
                                       unitOf(kOwn, kFlak),        unitOf(kOwn, kFlyMan)};
  // The item selects in the order of the battle's unit list, and the comparison below is by order,
  // so the expected soldiers are sorted by walking that list. Harvesters are left out of the
  // soldiers, so one that got selected would fail the row.
  std::vector<Unit*> inOrder;
  for (LogicUnit* unit : scene->getBattleLogic()->getUnits()) {
    for (Unit* soldier : soldiers) {
      if (Unit::fromLogic(unit) == soldier) inOrder.push_back(soldier);
    }
  }
  // Formation 3 holds the tank: with switch 4 on the select-all item leaves it.
  driver->select({unitOf(kOwn, kGrizzly)});
  tapFormation(3);
  ASSERT_EQ(formation(3)->getUnits(), std::vector<Unit*>{unitOf(kOwn, kGrizzly)});
  std::vector<Unit*> withoutTank = inOrder;
  // The tank has to be in the list here: find() would otherwise return end(), which erase() must
  // not be given.
  withoutTank.erase(std::find(withoutTank.begin(), withoutTank.end(), unitOf(kOwn, kGrizzly)));
  struct Row {
    const char* name;
    bool switch4;
    std::vector<Unit*> expected;
  };
  // The rows depend on each other, because the same item selects when nothing is selected and
  // cancels when something is. The tank is still selected from filling formation 3, so the taps go
  // cancel, select, cancel, select. Adding, dropping or moving a row flips the ones after it.
  const Row rows[] = {
      {"soldiers selected: cancel", false, {}},
      {"nothing selected: every operable soldier in battle order", false, inOrder},
      {"selected again: cancel", false, {}},
      {"switch 4 on: not formation 3", true, withoutTank},
  };
  for (const Row& row : rows) {
    setSwitch(4, row.switch4);
    tapNamed("guide_battle_selectOrCancel");
    EXPECT_EQ(selected(), row.expected) << row.name;
  }
}

TEST_F(BattleHudOrdersTest, FormationsFillFromTheSelectionOrTheirTypesAndRecallByTap) {
  open();
  const std::vector<Unit*> three = riflemen();
  // An empty formation tapped with one rifleman selected takes it.
  driver->select({three[0]});
  tapFormation(1);
  ASSERT_EQ(formation(1)->getUnits(), std::vector<Unit*>{three[0]});
  EXPECT_EQ(saved(1), textOf({three[0]}));
  EXPECT_TRUE(testsupport::isShown(named("battle_item_formation_add_1")));
  // Exactly its units selected: the add item takes the rest of the type and selects the formation.
  tapFormation(1);
  ASSERT_EQ(selected(), std::vector<Unit*>{three[0]});
  tapAdd(1);
  EXPECT_EQ(formation(1)->getUnits(), three);
  EXPECT_EQ(selected(), three);
  EXPECT_TRUE(formation(1)->isChecked());
  EXPECT_EQ(saved(1), textOf(three));
  // The room is saved beside the unit ids, since ids mean something only within their battle;
  // recovery compares it with the current room.
  EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("CURR_PRE_TEAM_ROOMID", 0), kRoom);

  // Formation 2 holds the tank; with nothing selected its add item takes the
  // live units of its types and leaves the selection alone.
  driver->select({unitOf(kOwn, kGrizzly)});
  tapFormation(2);
  // The tank is still selected, so this tap cancels and leaves the empty selection that the add
  // item's other path needs.
  tapNamed("guide_battle_selectOrCancel");
  ASSERT_TRUE(selected().empty());
  // Copied, so that the comparison after the tap is with the earlier contents.
  const std::vector<Unit*> before = formation(2)->getUnits();
  tapAdd(2);
  EXPECT_EQ(formation(2)->getUnits(), before) << "one tank of its type in the battle";
  EXPECT_TRUE(selected().empty());
  EXPECT_FALSE(formation(2)->isChecked());

  // Recall by tap: the selection becomes the formation and it looks checked.
  tapFormation(1);
  EXPECT_EQ(selected(), three);
  EXPECT_TRUE(formation(1)->isChecked());
  EXPECT_FALSE(formation(2)->isChecked());
}

TEST_F(BattleHudOrdersTest, TheAddItemOfAFormationWithNothingSelectedAddsTheLiveUnitsOfItsTypes) {
  open();
  const std::vector<Unit*> three = riflemen();
  // The middle rifleman goes in first so that the order shows: the member keeps its place and the
  // others of its type follow in battle order, giving 1, 0, 2.
  driver->select({three[1]});
  tapFormation(2);
  tapNamed("guide_battle_selectOrCancel");
  ASSERT_TRUE(selected().empty());
  tapAdd(2);
  // The extra parentheses keep the commas of the braced list from being read as separate macro
  // arguments.
  EXPECT_EQ(formation(2)->getUnits(), (std::vector<Unit*>{three[1], three[0], three[2]}));
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(saved(2), textOf({three[1], three[0], three[2]}));
}

TEST_F(BattleHudOrdersTest, SavedFormationsComeBackInTheSameRoomAndAnotherRoomClearsThem) {
  open();
  const std::vector<Unit*> three = riflemen();
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  // The formations are read straight after this call with no frame played between, so the listener
  // has to finish its work within the dispatch.
  const auto recover = [] {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(BattleUI::kFormationRecoveryEvent);
  };
  struct Row {
    const char* name;
    std::string text;
    std::vector<Unit*> expected;
  };
  const std::string first = std::to_string(three[0]->getUnitId());
  const std::string second = std::to_string(three[1]->getUnitId());
  // With ids 5 and 9 the first row reads "0 5 x 9": 0 is below 1 and skipped, 5 is taken, x stops
  // the reading and 9 is not reached. In the third row "5x" does not count as 5, so nothing is
  // added.
  const Row rows[] = {
      {"a word ends the reading", "0 " + first + " x " + second, {three[0]}},
      {"ids below 1 and unknown ids are skipped", "0 -3 999999 " + second, {three[1]}},
      {"a number glued to a word is not one", "0 " + first + "x", {}},
      {"empty", "", {}},
  };
  for (const Row& row : rows) {
    // Without this the units of the row before would still be in the formation and hide what
    // recovery adds. The keys are written afterwards, so the row's text is what recovery finds
    // whatever clearing does to the store.
    formation(1)->clearUnits();
    formation(1)->refresh(-1);
    store.setIntegerForKey("CURR_PRE_TEAM_ROOMID", kRoom);
    store.setStringForKey("CURR_PRE_TEAM_TEAM_1", row.text);
    recover();
    EXPECT_EQ(formation(1)->getUnits(), row.expected) << row.name;
  }
  // Another room: all four keys go, the room id stays.
  store.setStringForKey("CURR_PRE_TEAM_TEAM_4", "0 1");
  store.setIntegerForKey("CURR_PRE_TEAM_ROOMID", kRoom + 1);
  formation(1)->clearUnits();
  recover();
  EXPECT_TRUE(formation(1)->getUnits().empty());
  // The keys are removed, not emptied: an empty text would read "" here.
  for (int id = 1; id <= 4; ++id) EXPECT_EQ(saved(id), "<none>") << id;
  EXPECT_EQ(store.getIntegerForKey("CURR_PRE_TEAM_ROOMID", 0), kRoom + 1);
  // The first save in this room takes the room.
  driver->select({three[2]});
  tapFormation(3);
  EXPECT_EQ(store.getIntegerForKey("CURR_PRE_TEAM_ROOMID", 0), kRoom);
  EXPECT_EQ(saved(3), textOf({three[2]}));
}

TEST_F(BattleHudOrdersTest, DraggingAFormationBeyond110PointsEmptiesItAndSavesAnEmptyText) {
  open();
  const std::vector<Unit*> three = riflemen();
  driver->select(three);
  tapFormation(1);
  ASSERT_EQ(formation(1)->getUnits(), three);
  struct Row {
    const char* name;
    float distance;
    bool cancel;
    bool emptied;
  };
  // All rows drag the same formation, so the one that empties it has to come last. The limit
  // itself still slides back: 110 keeps the units, 111 drops them.
  const Row rows[] = {{"110 points slides back", 110.0f, false, false},
                      {"cancelled at 110 slides back", 110.0f, true, false},
                      {"111 points empties it", 111.0f, false, true}};
  for (const Row& row : rows) {
    MenuItemFormation* item = formation(1);
    const engine::Vec2 from = testsupport::worldCentre(item);
    const engine::Vec2 to = from + engine::Vec2(0.0f, -row.distance);
    touches().touchBegan(7, from);
    touches().touchMoved(7, from + engine::Vec2(0.0f, -20.0f));
    touches().touchMoved(7, to);
    // The dragged icon stands 100 points from the finger along y, measured in the item's own
    // space.
    EXPECT_EQ(item->getSoldierIcon()->getPosition(), item->convertToNodeSpace(to) + engine::Vec2(0.0f, 100.0f))
        << row.name;
    // This flash is the warning during the drag, visible while a release would empty the
    // formation, and hidden again once the finger is gone.
    EXPECT_EQ(item->getDeleteFlash()->isVisible(), row.emptied) << row.name;
    if (row.cancel) {
      touches().touchCancelled(7);
    } else {
      touches().touchEnded(7, to);
    }
    EXPECT_FALSE(item->getDeleteFlash()->isVisible()) << row.name;
    // A different node from the warning above: it is there after a release that emptied the
    // formation, at the place where the icon was dropped. It is looked up before more time is
    // played.
    engine::Node* flash = testsupport::find(item, "battle_formation_delete_flash");
    EXPECT_EQ(flash != nullptr, row.emptied) << row.name;
    if (flash != nullptr) {
      EXPECT_EQ(flash->getPosition(), item->convertToNodeSpace(to) + engine::Vec2(0.0f, 100.0f)) << row.name;
    }
    EXPECT_EQ(item->getUnits().empty(), row.emptied) << row.name;
    // Time for the icon to slide back; the check below wants it exactly in the item's centre.
    LiveSceneFixture::play(0.4);
    if (!row.emptied) {
      EXPECT_EQ(item->getSoldierIcon()->getPosition(),
                engine::Vec2(item->getContentSize().width / 2.0f, item->getContentSize().height / 2.0f))
          << row.name;
      EXPECT_EQ(saved(1), textOf(three)) << row.name;
    }
  }
  EXPECT_EQ(saved(1), "");
  EXPECT_TRUE(testsupport::isShown(formation(1)->getAddIcon()));
  EXPECT_FALSE(testsupport::isShown(named("battle_item_formation_add_1")));
}

TEST_F(BattleHudOrdersTest, AFormationShowsItsCommonestTypeAndLooksCheckedOnlyWhileItIsTheSelection) {
  std::vector<StartUnit> army = defaultUnits();
  // Four tanks and four flak tanks (three of each more than the default battle).
  for (int k = 0; k < 3; ++k) {
    army.push_back({kOwn, kGrizzly, 36.0f + 2.0f * static_cast<float>(k), 46.0f});
    army.push_back({kOwn, kFlak, 36.0f + 2.0f * static_cast<float>(k), 62.0f});
  }
  open(army);
  std::vector<Unit*> tanks;
  // Each flak tank goes in before its grizzly, so a rule that showed the first type added would
  // give kFlak and fail the tie check below.
  for (int k = 0; k < 4; ++k) {
    tanks.push_back(unitOf(kOwn, kFlak, k));
    tanks.push_back(unitOf(kOwn, kGrizzly, k));
  }
  EXPECT_EQ(formation(2)->addUnits(tanks), 8);
  EXPECT_EQ(formation(2)->getShownType(), kGrizzly) << "a tie shows the smaller type id";
  EXPECT_EQ(formation(2)->getCountLabel()->getString(), "8");
  EXPECT_EQ(formation(2)->addUnits({tanks[0], unitOf(kOwn, kBarrack)}), 0) << "a member and a building add nothing";

  const std::vector<Unit*> three = riflemen();
  formation(1)->addUnits(three);
  struct Row {
    const char* name;
    std::vector<Unit*> selection;
    int refreshWith;
    bool checked;
  };
  // The last row has the same selection as the one before but passes 0, so the formation looks
  // unchecked because of the number given to refresh() and not because of the units.
  const Row rows[] = {
      {"its three units", three, 3, true},
      {"a fourth unit as well", {three[0], three[1], three[2], tanks[0]}, 4, false},
      {"two of them", {three[0], three[1]}, 2, false},
      {"its three again", three, 3, true},
      {"refresh(0)", three, 0, false},
  };
  for (const Row& row : rows) {
    units().setSelectUnits(row.selection, 0);
    formation(1)->refresh(row.refreshWith);
    EXPECT_EQ(formation(1)->isChecked(), row.checked) << row.name;
  }
}

// A missile centre whose charge the test sets.
class TestMissileCentre final : public MissileCenter {
 public:
  static TestMissileCentre* create() { return initAutoreleased(new TestMissileCentre()); }
  // Replaces the centre's own countdown, so the charge stands still at the value the test gives
  // while frames are played.
  int32_t getChargeCountdown() const override { return countdown; }
  int32_t countdown = 0;
};

TEST_F(BattleHudOrdersTest, TheMissileItemShowsItsChargeAndADropBeyond100PointsFires) {
  open();
  MenuItemMissile* item = battleUI()->getMissileItem();
  ASSERT_NE(item, nullptr);
  item->setVisible(true);
  LiveSceneFixture::play(0.3);
  EXPECT_TRUE(item->getNormal()->isGrey()) << "no centre";
  EXPECT_FALSE(item->getSecondsLabel()->isVisible());
  TestMissileCentre* centre = TestMissileCentre::create();
  // Owner, id and hit points are set before the centre joins the battle and is announced. The same
  // event reports a finished and a destroyed building, so the hit points decide whether the item
  // attaches it; the id comes back in the expected missile request.
  centre->setPlayer(scene->getOwnPlayer());
  centre->setUnitId(30001);
  centre->setHp(1000);
  scene->getBattleLogic()->addUnit(centre, {36.0f, 50.0f});
  // The HUD hears of the finished centre as the building announces it.
  scene->getOwnPlayer()->sendEvent(Building::kDoneOrDieEvent, static_cast<Building*>(centre));
  ASSERT_EQ(item->getBuilding(), centre);
  const int32_t full = centre->getCooldown();
  // Keeps the countdown of 2999 below a full charge, and the divisor in the percentage below above
  // zero.
  ASSERT_GT(full, 3000);
  centre->countdown = 2999;
  LiveSceneFixture::play(0.3);
  // Whole seconds, rounded down: 2999 milliseconds show as 2. With a cooldown of 60000 the
  // progress would be 100 - 299900 / 60000, about 95.
  EXPECT_EQ(item->getSecondsLabel()->getString(), "2");
  EXPECT_NEAR(item->getProgress()->getPercentage(), 100.0f - 2999.0f * 100.0f / static_cast<float>(full), 1e-3);
  EXPECT_TRUE(item->getNormal()->isGrey());
  EXPECT_TRUE(item->getSecondsLabel()->isVisible());
  centre->countdown = 0;
  LiveSceneFixture::play(0.3);
  EXPECT_FALSE(item->getNormal()->isGrey());
  EXPECT_FALSE(item->getSecondsLabel()->isVisible());

  struct Row {
    const char* name;
    float distance;
    size_t sent;
  };
  const Row rows[] = {{"100 points: nothing", 100.0f, 0}, {"101 points: the missile", 101.0f, 1}};
  for (const Row& row : rows) {
    // Cleared for each row, so that the size counts the requests of this drag alone.
    requests.clear();
    const engine::Vec2 from = testsupport::worldCentre(item);
    const engine::Vec2 to = from + engine::Vec2(row.distance, 0.0f);
    touches().touchBegan(7, from);
    touches().touchMoved(7, from + engine::Vec2(20.0f, 0.0f));
    touches().touchMoved(7, to);
    touches().touchEnded(7, to);
    EXPECT_EQ(requests.size(), row.sent) << row.name;
    if (requests.size() == 1) {
      // The target is the tile under the finger at release: the screen point is taken into the map
      // container's space and then to a tile.
      const engine::Vec2 tile = map().pointToTile(scene->getMapView()->getContainer()->convertToNodeSpace(to));
      EXPECT_EQ(requests[0], battleorders::encodeMissile(tile, static_cast<int16_t>(centre->getMissileType()), 30001))
          << row.name;
    }
    EXPECT_EQ(item->getPreview(), nullptr) << row.name;
  }
  // A destroyed centre greys the item until another is attached.
  centre->setHp(0);
  scene->getOwnPlayer()->sendEvent(Building::kDoneOrDieEvent, static_cast<Building*>(centre));
  LiveSceneFixture::play(0.3);
  EXPECT_EQ(item->getBuilding(), nullptr);
  EXPECT_TRUE(item->getNormal()->isGrey());
  EXPECT_FALSE(item->getSecondsLabel()->isVisible());
}

}  // namespace

namespace {

// Transport planes, with the row the test gives them.
class BattleHudUnloadTest : public BattleHudOrdersTest {
 protected:
  void SetUp() override {
    BattleHudOrdersTest::SetUp();
    // The tables are held before the plane's row is added, and released in TearDown after the
    // battle is gone, so the row lasts as long as the units that use it.
    held.emplace();
    addTransportPlaneRow();
    // Stand-ins for the shortcut items' art, so that they have a size to touch.
    for (const char* frame : {"battleUI/shortcut/load.png", "battleUI/shortcut/load2.png",
                              "battleUI/shortcut/unload.png", "battleUI/shortcut/unload2.png"}) {
      testsupport::addFrame(frame, 80, 80);
    }
  }
  void TearDown() override {
    BattleHudOrdersTest::TearDown();
    held.reset();
  }
  // Plays until `done` holds (at most `seconds`).
  bool playUntil(const std::function<bool()>& done, double seconds) {
    // The condition is tested before each step of 0.1 seconds, so nothing is played when it
    // already holds, and once more at the end, so a change in the last step still counts.
    for (double left = seconds; left > 0.0 && !done(); left -= 0.1) LiveSceneFixture::play(0.1);
    return done();
  }
  static constexpr int16_t kPlane = kTransportPlane;
  std::optional<testsupport::HeldTables<CFGUnit>> held;
};

// Three riflemen board the plane through the load item and a tap on the plane;
// with the loaded plane selected the unload item shows, and its tap sends
// 70117 for the plane, whose echo sets the riflemen down again.
TEST_F(BattleHudUnloadTest, RiflemenBoardByTheLoadItemAndLeaveByTheUnloadItem) {
  std::vector<StartUnit> army = defaultUnits();
  army.push_back({kOwn, kPlane, 47.0f, 56.0f});
  open(army);
  ASSERT_FALSE(HasFatalFailure());
  centreCamera(kMapMiddle);
  auto* plane = dynamic_cast<Soldier*>(unitOf(kOwn, kPlane));
  ASSERT_NE(plane, nullptr);
  const std::vector<Unit*> boarding = riflemen();
  driver->select(boarding);
  ASSERT_EQ(selected(), boarding);
  ASSERT_TRUE(testsupport::isShown(named("battle_item_load")));
  // The load mode has to be on before the plane is touched: with it the tap orders the selected
  // riflemen aboard, while the plain tap further down selects the plane.
  tapNamed("battle_item_load");
  ASSERT_TRUE(battleUI()->isLoadOn());
  requests.clear();
  driver->tapUnit(plane);
  driver->settle();
  ASSERT_EQ(requestIds(), (std::vector<int32_t>{70116}));
  ASSERT_TRUE(playUntil([plane] { return plane->getLoadedNum() == 3; }, 30.0)) << "the riflemen never boarded";

  // With the riflemen deselected and the load mode used up, the tap on the plane makes it the
  // whole selection, which the unload item needs.
  units().unSelectAllUnits();
  driver->tapUnit(plane);
  driver->settle();
  ASSERT_EQ(selected(), std::vector<Unit*>{plane});
  ASSERT_TRUE(testsupport::isShown(named("battle_item_unload")));
  requests.clear();
  tapNamed("battle_item_unload");
  ASSERT_EQ(requestIds(), (std::vector<int32_t>{70117}));
  // Compares the whole message, so the plane's id is checked as well as the request number.
  EXPECT_EQ(requests[0], battleorders::encodeUnload({plane->getUnitId()}));
  EXPECT_TRUE(playUntil([plane] { return plane->getLoadedNum() == 0; }, 10.0)) << "the riflemen never left";
}

}  // namespace
