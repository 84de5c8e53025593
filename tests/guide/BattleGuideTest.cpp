// The battle tutorial: the columns, owner groups and unit filters its steps
// read, the tiles and byte layouts of its commands, and its helpers and step
// kinds on a live campaign battle on the loopback battle server (the landed
// units, HUD and map view), driven frame by frame in the screen-test harness.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "CampaignSceneFixture.h"
#include "battle/logic/CampaignBattleLogic.h"
#include "battle/logic/RobotEngine.h"
#include "battle/scene/BattleMiniMap.h"
#include "battle/unit/InvincibleUnAniEffect.h"
#include "battle/unit/SoldierMake.h"
#include "battle/unit/UnitEffect.h"
#include "battle/logic/BattleWire.h"
#include "guide/AnnouncerUI.h"
#include "guide/ArrowTipUI.h"
#include "guide/BattleGuide.h"
#include "guide/BattleGuideRules.h"
#include "guide/DialogUI.h"
#include "guide/FingerSlideUI.h"
#include "guide/TargetBoxUI.h"
#include "engine/platform/SettingsStore.h"
#include "ui/Panels/battleUI/MenuItemFormation.h"

namespace {

using namespace guidetest;
using battleguide::UnitFilter;

// --- Columns, groups and filters ---------------------------------------------

TEST(BattleGuideRulesTest, EveryColumnReadsItsOwnField) {
  // The numbers stored here match their column index, except for id (100) and nextId (102), so a
  // reader that picked a neighbouring field would return a visibly wrong value.
  CFGGuide row;
  row.id = 100;
  row.text = "one";
  row.nextId = 102;
  row.param3 = 3;
  row.param4 = 4;
  row.param5 = 5;
  row.param6 = 6;
  row.param7 = 7;
  row.param8 = 8;
  row.param9 = 9;
  row.text10 = "ten";
  row.param11 = 11;
  row.param12 = 12;
  row.param13 = 13;
  row.param14 = 14;
  row.text15 = "fifteen";
  row.text16 = "sixteen";
  row.param17 = 17;
  // Both readers run on every row: column() must give 0 for a text column and textColumn() an
  // empty text for a number column. The last two rows, 18 and -1, lie just outside the columns 0
  // to 17 and must give both defaults.
  struct Case {
    const char* name;
    int index;
    int32_t number;
    const char* text;
  };
  const Case cases[] = {
      {"c0 id", 0, 100, ""},      {"c1 text", 1, 0, "one"},       {"c2 next", 2, 102, ""},
      {"c3 kind", 3, 3, ""},      {"c4 mask", 4, 4, ""},          {"c5 lock", 5, 5, ""},
      {"c6 x", 6, 6, ""},         {"c7 y", 7, 7, ""},             {"c8 type", 8, 8, ""},
      {"c9 number", 9, 9, ""},    {"c10 text", 10, 0, "ten"},     {"c11 group", 11, 11, ""},
      {"c12 sub-mode", 12, 12, ""}, {"c13 rollback", 13, 13, ""}, {"c14 switch", 14, 14, ""},
      {"c15 list", 15, 0, "fifteen"}, {"c16 list", 16, 0, "sixteen"}, {"c17 report", 17, 17, ""},
      {"out of range", 18, 0, ""},  {"negative", -1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(battleguide::column(row, c.index), c.number);
    EXPECT_EQ(battleguide::textColumn(row, c.index), c.text);
  }
}

// Builds one list of seven units owned by three players, which the group and filter rules are then
// run on. The numbers beside the add() calls are list indexes; the expected results below are
// written in them, so a new unit belongs at the end.
class BattleGuideUnitsTest : public ::testing::Test {
 protected:
  // The test's references go before the unit manager is torn down. The raw pointers in `units`
  // must not be used after this.
  void TearDown() override {
    held.clear();
    Singleton<BattleUnitManager>::singletonClearFunc();
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works on a list that
    // was never filled.
    ASSERT_TRUE(ReplayBattleServices::loadBattleTables());
    // Two players share team 1 and one stands in team 2. That is the least needed to tell "mine",
    // "my team's others" and "another team" apart.
    own.setPlayerId(1);
    own.setTeam(1);
    ally.setPlayerId(2);
    ally.setTeam(1);
    enemy.setPlayerId(3);
    enemy.setTeam(2);
    add(unittype::kAmericanSoldier, &own, true);  // 0
    add(unittype::kHarvester, &own, true);        // 1
    add(unittype::kBarrack, &own, true);          // 2
    add(unittype::kGrizzlyTank, &enemy, true);    // 3
    add(unittype::kAmericanSoldier, &ally, true); // 4
    add(unittype::kAmericanSoldier, &own, false); // 5, dead
    add(unittype::kAmericanSoldier, &own, true);  // 6
  }
  // Appends one unit. Its id is the list size before the append plus one, so index 0 gets id 1 and
  // index 6 gets id 7. A unit that is not live stays in the list with 0 health, which lets the
  // tests see that it is passed over.
  void add(int32_t type, BattlePlayer* player, bool live) {
    Unit* unit = BattleUnitManager::instance(true)->createUnit(type);
    ASSERT_NE(unit, nullptr) << type;
    // This reference keeps the raw pointer stored in `units` valid for the whole test.
    held.emplace_back(unit);
    unit->setPlayer(player);
    unit->setUnitId(static_cast<int32_t>(units.size()) + 1);
    unit->setHp(live ? unit->getHpMax() : 0);
    units.push_back(unit);
  }
  // Turns picked units back into list indexes by undoing the id rule of add(): the unit with id 7
  // is index 6. The order of the picks is kept, so comparing with the expected list checks order
  // as well as membership.
  std::vector<int> indexesOf(const std::vector<LogicUnit*>& picked) const {
    std::vector<int> found;
    for (const LogicUnit* unit : picked) found.push_back(unit->getUnitId() - 1);
    return found;
  }

  // Declared first, so it is built before the players and units and destroyed after them.
  testsupport::ScreenHarness harness;  // the packaged tables
  BattlePlayer own;
  BattlePlayer ally;
  BattlePlayer enemy;
  std::vector<engine::RefPtr<Unit>> held;
  std::vector<LogicUnit*> units;
  // Player id first, then team: the same pair that `own` is given in SetUp.
  const battleguide::Owner self{1, 1};
};

// The owner group is applied together with the type filter: 1 is the own player, 2 the other
// teams, 3 the own team without the own player, 0 everybody. Index 5 is dead and so appears in no
// expected list.
TEST_F(BattleGuideUnitsTest, OwnerGroupsAndFiltersPickLiveUnitsInListOrder) {
  struct Case {
    const char* name;
    int group;
    UnitFilter filter;
    int32_t c8;
    std::vector<int> expected;
  };
  // The meaning of c8 depends on the filter. With Wide, 1 to 3 name a class of units and a larger
  // value is a unit type. Wide 2 for group 1, for example, starts from the live own units 0, 1, 2
  // and 6, drops the barrack (2) and the harvester (1), and leaves 0 and 6. The harvester counts
  // as a soldier wherever it is not left out by name.
  const Case cases[] = {
      {"group 1, F-type rifleman", 1, UnitFilter::Type, unittype::kAmericanSoldier, {0, 6}},
      {"group 2, every unit of another team", 2, UnitFilter::Soldier, 0, {3}},
      {"group 3, the own team's other players", 3, UnitFilter::Soldier, 0, {4}},
      {"group 0, every soldier", 0, UnitFilter::Soldier, 2, {0, 1, 3, 4, 6}},
      {"F-soldier-no-harvester 2 leaves the harvester out", 1, UnitFilter::SoldierNoHarvester, 2, {0, 6}},
      {"F-soldier-no-harvester 0 takes every unit", 1, UnitFilter::SoldierNoHarvester, 0, {0, 1, 2, 6}},
      {"F-wide 1 soldiers and buildings", 1, UnitFilter::Wide, 1, {0, 1, 2, 6}},
      {"F-wide 2 soldiers but the harvester", 1, UnitFilter::Wide, 2, {0, 6}},
      {"F-wide-all-soldiers 2 keeps the harvester", 1, UnitFilter::WideAllSoldiers, 2, {0, 1, 6}},
      {"F-wide 3 buildings", 1, UnitFilter::Wide, 3, {2}},
      {"F-wide of one type", 0, UnitFilter::Wide, unittype::kGrizzlyTank, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(indexesOf(battleguide::pickUnits(units, c.group, c.filter, c.c8, self)), c.expected);
  }
  EXPECT_EQ(battleguide::lastLiveOfType(units, unittype::kAmericanSoldier, 1, self)->getUnitId(), 7)
      << "the dead rifleman between them is skipped";
  EXPECT_EQ(battleguide::firstLiveOfType(units, unittype::kAmericanSoldier, 0, self)->getUnitId(), 1);
  // Of the four riflemen in the list, index 4 belongs to the ally and index 5 is dead, which
  // leaves 0 and 6.
  EXPECT_EQ(battleguide::countLiveOfType(units, unittype::kAmericanSoldier, 1, self), 2);
  // No depot is in the list; the result is null, so callers have to test it before use.
  EXPECT_EQ(battleguide::lastLiveOfType(units, unittype::kSupplyDepot, 0, self), nullptr);
}

// --- Tiles and commands --------------------------------------------------------

TEST(BattleGuideRulesTest, NineUnitsStandOnRingOneAndTheFirstTileOfRingTwo) {
  // The centre tile itself is never handed out. Ring one gives its four straight neighbours first
  // and then its four corners, eight tiles in all, so the ninth unit opens ring two at (10, 22).
  // The order matters because the tiles go into the command in this order.
  const std::vector<engine::Vec2> tiles = battleguide::ringTiles(10, 20, 9);
  const std::vector<engine::Vec2> expected = {{10, 21}, {10, 19}, {11, 20}, {9, 20}, {11, 21},
                                              {9, 19},  {11, 19}, {9, 21},  {10, 22}};
  EXPECT_EQ(tiles, expected);
  EXPECT_TRUE(battleguide::ringTiles(10, 20, 0).empty());

  // The command is a 12-byte head (4 bytes of command id, 8 of player id) and 10 bytes a unit (2
  // of type, 4 each for x and y). Nine units make 12 + 9 * 10 = 102 bytes, with no padding between
  // the fields.
  const std::vector<uint8_t> units = battleguide::encodeCreateUnits(7000000001LL, 21001, tiles);
  ASSERT_EQ(units.size(), 102u);
  const BattleWireReader in(units.data(), units.size());
  EXPECT_EQ(in.i32(0), 70137);
  EXPECT_EQ(in.i64(4), 7000000001LL);
  EXPECT_EQ(in.i16(12), 21001);
  EXPECT_EQ(in.f32(14), 10.0f);
  EXPECT_EQ(in.f32(18), 21.0f);
  // The ninth record starts at 12 + 8 * 10 = 92, so this also proves that the records follow each
  // other without gaps.
  EXPECT_EQ(in.i16(92), 21001);
  EXPECT_EQ(in.f32(94), 10.0f);
  EXPECT_EQ(in.f32(98), 22.0f);

  // Here the owner's id comes last, at offset 18, and ends the 26 bytes. The position keeps its
  // fraction: 40.5 must come back as 40.5, not as a whole tile.
  const std::vector<uint8_t> building = battleguide::encodeBuildFor(12006, engine::Vec2(40.5f, 60.0f), 42);
  ASSERT_EQ(building.size(), 26u);
  const BattleWireReader b(building.data(), building.size());
  EXPECT_EQ(b.i32(0), 70139);
  EXPECT_EQ(b.i16(4), 12006);
  EXPECT_EQ(b.f32(6), 40.5f);
  EXPECT_EQ(b.f32(10), 60.0f);
  EXPECT_EQ(b.i32(14), 0);
  EXPECT_EQ(b.i64(18), 42);

  // The pause command is its id and nothing else: 0x0001142c, low byte first, is 70700. It carries
  // no on or off value, so whoever sends it has to know the present state.
  EXPECT_EQ(battleguide::encodePause(), (std::vector<uint8_t>{0x2c, 0x14, 0x01, 0x00}));

  // The time goes in as milliseconds and is stored as whole seconds. 65999 is chosen because
  // rounding would give 66, while cutting gives 65.
  const std::vector<uint8_t> report = battleguide::encodeLocalReport(65999);
  ASSERT_EQ(report.size(), battleguide::kLocalReportSize);
  const BattleWireReader r(report.data(), report.size());
  EXPECT_EQ(r.i32(0), 80026);
  EXPECT_EQ(r.i32(4), -1);
  EXPECT_EQ(r.i32(8), -1);
  EXPECT_EQ(r.i64(12), 0);
  EXPECT_EQ(r.i16(20), 1);
  EXPECT_EQ(r.i32(22), 65) << "whole seconds, truncated";
  EXPECT_EQ(r.i16(26), 0);
}

TEST(BattleGuideRulesTest, AreaTextsKeepOnlyPairsOfNumbers) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<engine::Vec2> expected;
  };
  // Areas are split at the bar and count only when they hold exactly two numbers. In the third row
  // "5" has one part, "a,b" has no numbers and "1,2,3" has three parts, so only (7, 8) is left. A
  // bad area is dropped by itself and does not spoil those after it.
  const Case cases[] = {
      {"two areas", "100,200|300.5,-4", {{100, 200}, {300.5f, -4}}},
      {"empty", "", {}},
      {"a lone number and words are skipped", "5|a,b|1,2,3|7,8", {{7, 8}}},
      {"a trailing separator", "1,2|", {{1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(battleguide::readPoints(c.text), c.expected);
  }
}

// --- On a live campaign battle ----------------------------------------------------

constexpr int kGuideStage = kFirstTestStage + 7;
// The row at which enter() starts the tutorial. The tests number their other rows as offsets from
// it.
constexpr int kFirst = kFirstTestStep + 1;
constexpr int kWaitKind = 14;  // a step that does nothing until moved on

// Runs a tutorial made of rows the test writes itself. A test adds its rows, calls enter() to land
// in a battle whose guide starts at `kFirst`, plays some time, and then reads the current step,
// the units or the commands that were sent. A row whose next id is 0 is the last one.
class BattleGuideSceneTest : public CampaignSceneTest {
 public:
  // Needs a shown scene, so it may be called only after enter() has succeeded.
  BattleLogic& battle() const { return *scene->getBattleLogic(); }
  bool mapViewHeld() const { return scene->getMapViewHold(); }

  // A step row; `fill` sets its columns.
  static void addRow(int id, int next, int kind, const std::function<void(CFGGuide&)>& fill = nullptr) {
    // `fill` runs after the id, next id and kind are set and before the row is copied into the
    // table. Values known only once the battle has landed, such as positions near the base, are
    // written into the table's own rows later.
    CFGGuide row;
    row.id = id;
    row.nextId = next;
    row.param3 = static_cast<short>(kind);
    if (fill) fill(row);
    CFGGuide::array.push_back(row);
  }
  // Enters a commanded campaign stage whose tutorial begins at `kFirst`; the
  // server runs it as a guide battle unless told otherwise.
  BattleGuide* enter(int guideMode = 1) {
    // Gives null both when the scene does not come up and when its guide is of another class, so
    // the tests assert the result before they use it.
    CampaignScene* shown = campaign(addStage(kGuideStage, guideMode, 2000, kFirst));
    if (shown == nullptr) return nullptr;
    return dynamic_cast<BattleGuide*>(shown->getCampaignGuide(0));
  }
  // Moves the tutorial to the row `id` and plays until the step has started.
  void startAt(BattleGuide* guide, int id) {
    // The roll-back only marks the step as due; getExecute() stays true until a frame has started
    // it. The loop therefore stops at the first frame in which the step runs, which lets a test
    // look at the battle before the server's answer is carried out. A step not started within 50
    // frames fails the test.
    guide->rollBackStep(id);
    for (int i = 0; i < 50 && guide->getExecute(); ++i) liveFrame();
    ASSERT_FALSE(guide->getExecute());
  }
  int stepOf(const BattleGuide* guide) const {
    // 0 stands for "no guide" or "no current row", so a comparison with a real row id simply fails
    // instead of reading through null.
    return guide != nullptr && guide->getConfig() != nullptr ? guide->getConfig()->id : 0;
  }
  BattlePlayer* self() const { return scene->getBattleLogic()->getSelf(); }
  // A point in the own base (an own unit's position).
  engine::Vec2 ownBase() const {
    // Takes the first own building in list order. Without one the result is (0, 0).
    for (LogicUnit* unit : scene->getBattleLogic()->getUnits()) {
      if (unit->getPlayer() == self() && unit->getUnitClass() == kUnitClassBuilding) return unit->getPosition();
    }
    return engine::Vec2();
  }
  int ownLive(int32_t type) const {
    return battleguide::countLiveOfType(scene->getBattleLogic()->getUnits(), type, 1,
                                        battleguide::Owner{kPerson, self()->getTeam()});
  }
  std::vector<std::vector<uint8_t>> sent(int32_t id) const {
    // Filters every request recorded since the list was last cleared by its leading four-byte id
    // and keeps the sending order. The id is copied out because the bytes need not be aligned for
    // an int; a request shorter than four bytes counts as id 0.
    std::vector<std::vector<uint8_t>> found;
    for (const auto& request : requests) {
      int32_t each = 0;
      if (request.size() >= 4) std::memcpy(&each, request.data(), 4);
      if (each == id) found.push_back(request);
    }
    return found;
  }
};

TEST_F(BattleGuideSceneTest, CameraHelpersPlaceTheViewAndTheLockSwitchesItsThreeControls) {
  guideBattle = true;
  addRow(kFirst, 0, kWaitKind);
  BattleGuide* guide = enter();
  ASSERT_NE(guide, nullptr);
  play(0.3);
  engine::ScrollView* view = scene->getMapView();
  ASSERT_NE(view, nullptr);
  // The lower limit goes down first, so that the zoom of 0.8 set next lies inside the allowed
  // range.
  view->setMinScale(0.5f);
  view->setZoomScale(0.8f);
  const engine::Size size = view->getViewSize();
  const engine::Size map = view->getContainer()->getContentSize();
  // The fractions are there on purpose: they give the whole-number cut below something to drop.
  const engine::Vec2 point(map.width * 0.5f + 0.3f, map.height * 0.5f + 0.7f);
  guide->setCameraPos(point, 0.0f);
  const engine::Vec2 offset = view->getContentOffset();
  // The offset is the scaled point less half the view, cut to a whole number and then negated. For
  // a point at 1000.3, zoom 0.8 and a view 960 wide: 800.24 - 480 = 320.24, so the offset is -320.
  EXPECT_EQ(offset.x, -static_cast<float>(static_cast<int>(point.x * 0.8f - size.width * 0.5f)));
  EXPECT_EQ(offset.y, -static_cast<float>(static_cast<int>(point.y * 0.8f - size.height * 0.5f)));
  const engine::Rect rect = guide->getCameraRect();
  // The rectangle is the way back from screen to map units. With the offset -320 and the width 960
  // of the same example it starts at 400 and is 1200 wide.
  EXPECT_EQ(rect.origin.x, static_cast<float>(static_cast<int>(-offset.x / 0.8f)));
  EXPECT_EQ(rect.origin.y, static_cast<float>(static_cast<int>(-offset.y / 0.8f)));
  EXPECT_EQ(rect.size.width, static_cast<float>(static_cast<int>(size.width / 0.8f)));
  EXPECT_EQ(rect.size.height, static_cast<float>(static_cast<int>(size.height / 0.8f)));
  // The centre is worked out from values already cut to whole numbers, so it comes back near the
  // point and not equal to it: 1000 for 1000.3 in the example.
  EXPECT_NEAR(guide->getCameraCentre().x, point.x, 1.5f);
  EXPECT_NEAR(guide->getCameraCentre().y, point.y, 1.5f);

  auto* home = dynamic_cast<MenuItemBase*>(testsupport::find(hud(), "guide_battle_home"));
  ASSERT_NE(home, nullptr);
  // Dragging the view, the home button and the mini map can each move the camera, so the lock must
  // reach all three, and taking it off must give all three back.
  guide->setCameraLock(true);
  EXPECT_FALSE(view->isTouchEnabled());
  EXPECT_FALSE(home->isEnabled());
  ASSERT_NE(scene->getMiniMap(), nullptr);
  EXPECT_FALSE(scene->getMiniMap()->isTouchEnabled());
  guide->setCameraLock(false);
  EXPECT_TRUE(view->isTouchEnabled());
  EXPECT_TRUE(home->isEnabled());
  EXPECT_TRUE(scene->getMiniMap()->isTouchEnabled());
}

TEST_F(BattleGuideSceneTest, CreatedUnitsArriveThroughTheEchoedCommandAndADeathCountsAgainstTheStep) {
  guideBattle = true;
  addRow(kFirst, 0, kWaitKind);
  // Two riflemen for the own player, then two more, then a wait.
  addRow(kFirst + 1, kFirst + 5, 2);
  addRow(kFirst + 2, kFirst + 3, 2);
  addRow(kFirst + 3, 0, kWaitKind);
  addRow(kFirst + 5, 0, kWaitKind);
  BattleGuide* guide = enter();
  ASSERT_NE(guide, nullptr);
  play(0.3);
  const engine::Vec2 base = ownBase();
  // The rows are completed only now because the base's position is not known before the battle has
  // landed. Both create steps ask for two riflemen for the own player, 300 units to the right of
  // the base.
  for (CFGGuide& row : CFGGuide::array) {
    if (row.id != kFirst + 1 && row.id != kFirst + 2) continue;
    row.param6 = static_cast<int>(base.x) + 300;
    row.param7 = static_cast<int>(base.y);
    row.param8 = static_cast<short>(unittype::kAmericanSoldier);
    row.param9 = 2;
    row.param11 = 1;
  }
  startAt(guide, kFirst + 1);
  play(1.0);
  ASSERT_EQ(stepOf(guide), kFirst + 5) << "two new riflemen passed the first step";
  startAt(guide, kFirst + 2);
  const std::vector<std::vector<uint8_t>> units = sent(battleguide::kCreateUnitsCommand);
  ASSERT_FALSE(units.empty());
  // A head of 12 bytes and two records of 10, as in the layout test above: 32 bytes.
  EXPECT_EQ(units[0].size(), 12u + 10u * 2u);
  EXPECT_EQ(BattleWireReader(units[0].data(), units[0].size()).i64(4), kPerson);
  // The second step counts the two at its start; one of them dies before
  // the next two arrive, so only one counts as new.
  ASSERT_EQ(guide->getCount(), 2);
  // One of the first two riflemen dies after the step has taken its starting count of 2 and before
  // its own two arrive. The step compares the live count with that start, so the death has to be
  // made up for: 2 - 1 + 2 = 3 live, of which only 1 counts as new.
  for (LogicUnit* unit : scene->getBattleLogic()->getUnits()) {
    if (unit->getPlayer() == self() && unit->getUnitType() == unittype::kAmericanSoldier) {
      dynamic_cast<Unit*>(unit)->setHp(0);
      break;
    }
  }
  play(1.0);
  EXPECT_EQ(ownLive(unittype::kAmericanSoldier), 3);
  EXPECT_EQ(stepOf(guide), kFirst + 2) << "3 live - 2 at the start = 1 < 2";
}

TEST_F(BattleGuideSceneTest, TutorialCommandsAreNeverSentOutsideGuideModeAndTheServerDropsThemOutsideAGuideBattle) {
  // `guideBattle` is left alone in this test and the stage is entered with guide mode 0, so
  // neither the client nor the server treats the battle as a tutorial.
  addRow(kFirst, 0, 2, [](CFGGuide& row) {
    row.param8 = static_cast<short>(unittype::kAmericanSoldier);
    row.param9 = 2;
    row.param11 = 1;
  });
  // Guide mode 0: the logic is not in guide mode, the tutorial sends nothing.
  BattleGuide* guide = enter(0);
  ASSERT_NE(guide, nullptr);
  play(1.0);
  EXPECT_TRUE(sent(battleguide::kCreateUnitsCommand).empty());

  // A client that sends one anyway, to a battle that is not a guide battle.
  const std::vector<uint8_t> units =
      battleguide::encodeCreateUnits(kPerson, static_cast<int16_t>(unittype::kAmericanSoldier), {{40, 60}});
  // Goes straight to the network and past the guide, which has just been shown to send nothing.
  // This puts the server's own check to the test.
  scene->getBattleNetwork()->sendToBattleServer(units.data(), units.size());
  const std::vector<uint8_t> pause = battleguide::encodePause();
  scene->getBattleNetwork()->sendToBattleServer(pause.data(), pause.size());
  // Waiting for both drops to be counted shows that the server has read the commands. Without it
  // the checks below could pass merely because they ran too early.
  ASSERT_TRUE(server->waitUntil([this] { return server->tutorialCommandsDropped() == 2; }));
  play(0.5);
  EXPECT_EQ(ownLive(unittype::kAmericanSoldier), 0);
  EXPECT_FALSE(scene->getBattleLogic()->isPaused());
}

TEST_F(BattleGuideSceneTest, ASwitchableStepStartsHiddenAndTheSwitchButtonShowsItsElements) {
  guideBattle = true;
  // Column 14 makes the step switchable. Its elements exist from the start but are not in use
  // until the button is tapped.
  addRow(kFirst, 0, kWaitKind, [](CFGGuide& row) { row.param14 = 1; });
  BattleGuide* guide = enter();
  ASSERT_NE(guide, nullptr);
  play(0.3);
  ASSERT_TRUE(guide->isGuiding());
  ASSERT_NE(guide->getSwitchButton(), nullptr);
  EXPECT_TRUE(guide->getSwitchButton()->isVisible());
  for (GuideElementBase* element : std::initializer_list<GuideElementBase*>{
           guide->getDialog(), guide->getAnnouncer(), guide->getArrow(), guide->getFingerSlide()}) {
    ASSERT_NE(element, nullptr);
    EXPECT_FALSE(element->isUser());
  }
  // One tap turns on all four elements together and is remembered in the guide's own flag, checked
  // last.
  ASSERT_TRUE(tap(guide->getSwitchButton()));
  for (GuideElementBase* element : std::initializer_list<GuideElementBase*>{
           guide->getDialog(), guide->getAnnouncer(), guide->getArrow(), guide->getFingerSlide()}) {
    EXPECT_TRUE(element->isUser());
  }
  EXPECT_TRUE(guide->getElementUserFlag());
}

TEST_F(BattleGuideSceneTest, TheBattleStartsRestartJumpsToColumnThirteenAndAStepWithoutItRunsAgain) {
  guideBattle = true;
  addRow(kFirst, 0, kWaitKind, [](CFGGuide& row) { row.param13 = kFirst + 5; });
  addRow(kFirst + 5, 0, kWaitKind);
  addRow(kFirst + 6, 0, kWaitKind, [](CFGGuide& row) { row.param13 = kFirst; });
  BattleGuide* guide = enter();
  ASSERT_NE(guide, nullptr);
  // The first step started before the battle; the restart at the first
  // 100 ms step of the battle rolled it back to its column 13.
  play(0.6);
  EXPECT_EQ(stepOf(guide), kFirst + 5);
  ASSERT_FALSE(guide->getExecute());
  // This row has no column 13, so the restart happens on the spot: nothing is left due, and the
  // same step is still there 0.2 seconds later.
  guide->run(GuideBase::RunType_RecoverEnd);
  EXPECT_FALSE(guide->getExecute());
  play(0.2);
  EXPECT_EQ(stepOf(guide), kFirst + 5);
  EXPECT_TRUE(guide->isGuiding());
  // A restart of a row with column 13 set jumps there on the next tick.
  startAt(guide, kFirst + 6);
  ASSERT_EQ(stepOf(guide), kFirst + 6);
  // With column 13 set, the restart only marks the jump as due, which is why getExecute() is true
  // here, and the next tick carries it out. `kFirst` then stays the current step although it has a
  // column 13 itself, because only a restart follows that column.
  guide->run(GuideBase::RunType_RecoverEnd);
  EXPECT_TRUE(guide->getExecute());
  play(0.2);
  EXPECT_EQ(stepOf(guide), kFirst);
}

TEST_F(BattleGuideSceneTest, UnitStepsChangeTheLandedUnitsInsideTheThinkTick) {
  // `fill` writes the columns of the step under test, and `check` looks at the battle after two
  // seconds. A step that has passed shows as `kFirst + 1`, one still waiting as `kFirst + 2`.
  struct Case {
    const char* name;
    int kind;
    std::function<void(CFGGuide&)> fill;
    std::function<void(BattleGuideSceneTest&, BattleGuide&)> check;
  };
  const Case cases[] = {
      {"25 sets the health of the own harvesters to c9 %", 25,
       [](CFGGuide& row) {
         row.param8 = static_cast<short>(unittype::kHarvester);
         row.param9 = 40;
         row.param11 = 1;
       },
       [](BattleGuideSceneTest& test, BattleGuide& guide) {
         EXPECT_EQ(test.stepOf(&guide), kFirst + 1);
         for (LogicUnit* unit : test.battle().getUnits()) {
           if (unit->getPlayer() != test.self() || unit->getUnitType() != unittype::kHarvester) continue;
           const auto* body = dynamic_cast<Unit*>(unit);
           // Whole-number arithmetic, multiplied before it is divided: 40 % of a maximum of 1255
           // is 50200 / 100 = 502.
           EXPECT_EQ(unit->getHp(), 40 * body->getHpMax() / 100);
         }
       }},
      {"20 makes the enemy's units invincible and passes once they all are", 20,
       [](CFGGuide& row) {
         row.param8 = 1;
         row.param11 = 2;
       },
       [](BattleGuideSceneTest& test, BattleGuide& guide) {
         EXPECT_EQ(test.stepOf(&guide), kFirst + 1);
         int enemies = 0;
         for (LogicUnit* unit : test.battle().getUnits()) {
           // Units without a player belong to nobody and are left out, as are those of the own
           // team. Next, everything but soldiers and buildings is passed over.
           if (unit->getPlayer() == nullptr || unit->getPlayer()->getTeam() == test.self()->getTeam()) continue;
           if (unit->getUnitClass() != kUnitClassSoldier && unit->getUnitClass() != kUnitClassBuilding) continue;
           ++enemies;
           EXPECT_TRUE(dynamic_cast<Unit*>(unit)->haveEffect(UnitEffect::kInvincibleUnAni));
         }
         // Without this count the loop would also pass on a map with no enemy at all.
         EXPECT_GT(enemies, 0);
       }},
      {"44 sets the rally point of the own producers and advances", 44,
       [](CFGGuide& row) {
         row.param6 = 1234;
         row.param7 = 567;
         row.param8 = 0;
         row.param11 = 1;
       },
       [](BattleGuideSceneTest& test, BattleGuide& guide) {
         EXPECT_EQ(test.stepOf(&guide), kFirst + 1);
         EXPECT_EQ(guide.getTarget(), engine::Vec2(1234, 567));
       }},
      {"9 with c9 = 0 waits while an own harvester is left", 9,
       [](CFGGuide& row) {
         row.param8 = static_cast<short>(unittype::kHarvester);
         row.param9 = 0;
         row.param11 = 1;
       },
       [](BattleGuideSceneTest& test, BattleGuide& guide) { EXPECT_EQ(test.stepOf(&guide), kFirst + 2); }},
      {"13 stops the robots and switches the win check off", 13,
       [](CFGGuide& row) {
         // The opening row of each case is of the same kind with c9 = 1, so what is checked here
         // comes from c9 = 0. Only the win check goes off; ending the battle stays allowed.
         row.param9 = 0;
         row.param11 = 1;
       },
       [](BattleGuideSceneTest& test, BattleGuide& guide) {
         auto* logic = dynamic_cast<CampaignBattleLogic*>(&test.battle());
         EXPECT_FALSE(logic->getWinCheckOn());
         EXPECT_TRUE(logic->getEndAllowed());
         EXPECT_EQ(test.stepOf(&guide), kFirst + 1);
         EXPECT_TRUE(test.mapViewHeld());
       }},
      {"19 switches ending back on", 19, [](CFGGuide& row) { row.param11 = 2; },
       [](BattleGuideSceneTest& test, BattleGuide& guide) {
         EXPECT_TRUE(dynamic_cast<CampaignBattleLogic*>(&test.battle())->getEndAllowed());
         EXPECT_EQ(test.stepOf(&guide), kFirst + 1);
       }},
      {"36 sends 70139 with the opponent's id", 36,
       [](CFGGuide& row) {
         row.param6 = 2000;
         row.param7 = 1500;
         row.param8 = static_cast<short>(unittype::kSupplyDepot);
         row.param11 = 2;
       },
       [](BattleGuideSceneTest& test, BattleGuide& guide) {
         const auto sent = test.sent(battleguide::kBuildForCommand);
         ASSERT_EQ(sent.size(), 1u);
         ASSERT_EQ(sent[0].size(), battleguide::kBuildForSize);
         const BattleWireReader in(sent[0].data(), sent[0].size());
         // The owner's id in the command must not be the own player's. The same id is used below
         // to find the depot, which ties the sent command to the building that the echo put up.
         EXPECT_NE(in.i64(18), kPerson);
         EXPECT_EQ(in.i16(4), unittype::kSupplyDepot);
         // It passed once the echo had put the opponent's depot on the map.
         int depots = 0;
         for (LogicUnit* unit : test.battle().getUnits()) {
           if (unit->getUnitType() == unittype::kSupplyDepot && unit->getPlayer() != nullptr &&
               unit->getPlayer()->getPlayerId() == in.i64(18)) {
             ++depots;
           }
         }
         EXPECT_EQ(depots, 1);
         EXPECT_EQ(test.stepOf(&guide), kFirst + 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // True for all but the first case: each later one needs a battle of its own, since the steps
    // change health, effects and switches that would leak into the next check.
    if (&c != cases) restart();
    // sent() searches everything recorded, and case 36 expects exactly one command, so requests of
    // earlier cases have to go.
    requests.clear();
    requestIds.clear();
    guideBattle = true;
    // The battle's own opening step waits for the command loading to end.
    addRow(kFirst, kFirst + 2, 13, [](CFGGuide& row) { row.param9 = 1; });
    // The row under test sits between the opening row and the final wait: the path is `kFirst`,
    // `kFirst + 2`, `kFirst + 1`. The ids are out of order on purpose, so that only the next-id
    // column can lead there.
    addRow(kFirst + 2, kFirst + 1, c.kind, c.fill);
    addRow(kFirst + 1, 0, kWaitKind);
    BattleGuide* guide = enter();
    ASSERT_NE(guide, nullptr);
    play(2.0);
    c.check(*this, *guide);
  }
}

TEST_F(BattleGuideSceneTest, TheEndStepReportsTheWinnerAndSendsTheBattleStraightToTheHall) {
  guideBattle = true;
  addRow(kFirst, kFirst + 1, 13, [](CFGGuide& row) { row.param9 = 1; });
  addRow(kFirst + 1, 0, 21, [](CFGGuide& row) {
    row.param9 = 1;
    row.param11 = 1;
  });
  BattleGuide* guide = enter();
  ASSERT_NE(guide, nullptr);
  play(2.0);
  EXPECT_TRUE(GuideManage::instance(true)->getEndBackHall());
  const auto ends = sent(kReqBattleEndNotice);
  ASSERT_EQ(ends.size(), 1u);
  // Six bytes: the four-byte id and then the winning team as a 16-bit number at offset 4.
  ASSERT_EQ(ends[0].size(), 6u);
  EXPECT_EQ(BattleWireReader(ends[0].data(), 6).i16(4), self()->getTeam());
  EXPECT_TRUE(scene->getBattleLogic()->isEnded());
  EXPECT_EQ(scene->getBattleLogic()->getWinnerTeam(), self()->getTeam());
}

TEST_F(BattleGuideSceneTest, TheAnnouncerQueuesItsLinesWithAVoiceOnlyWhereTheListNamesOne) {
  guideBattle = true;
  addRow(kFirst, 0, 6, [](CFGGuide& row) {
    // The three lists are matched by position. The second line has the voice "0", which means
    // none, and no time at all, which is read as 0. So the queues hold the n2_1 sound and an empty
    // name, and the times 1500 and 0.
    row.text10 = "n2_1,n2_2";
    row.text15 = "n2_1,0";
    row.text16 = "1500";
  });
  BattleGuide* guide = enter();
  ASSERT_NE(guide, nullptr);
  AnnouncerUI* announcer = guide->getAnnouncer();
  ASSERT_NE(announcer, nullptr);
  play(0.15);
  ASSERT_TRUE(guide->isGuiding());
  ASSERT_FALSE(announcer->isExit());
  std::vector<std::string> voices(announcer->voiceList.begin(), announcer->voiceList.end());
  std::vector<int32_t> times(announcer->timeList.begin(), announcer->timeList.end());
  // The first line is already on screen; its voice and time went with it.
  EXPECT_LE(voices.size(), 2u);
  // Whether the first line has already left the queue depends on the frame, so both states are
  // accepted: two entries still waiting, or only the silent second one.
  if (voices.size() == 2u) {
    EXPECT_EQ(voices[0], "sound/battle/campaign/n2_1.mp3");
    EXPECT_EQ(voices[1], "");
    EXPECT_EQ(times, (std::vector<int32_t>{1500, 0}));
  } else {
    EXPECT_EQ(voices, (std::vector<std::string>{""}));
  }
}

}  // namespace

namespace {

TEST_F(BattleGuideSceneTest, TheArrowsTapActsByItsClickActionAndARecoveringStartPassesOnlyTheTapToNext) {
  struct Case {
    const char* name;
    int action;
    bool tapArea;   // the arrow's button shows
    int afterTap;   // the step once the arrow is tapped
  };
  // Action 1 leaves the arrow as a mere pointer: its button is hidden, nothing is tapped and the
  // step keeps waiting. The other two show the button, and a tap on it moves the tutorial on.
  const Case cases[] = {
      {"1 no tap handling", 1, false, kFirst + 2},
      {"3 a tap moves on", 3, true, kFirst + 1},
      {"6 a map tap at the arrow, then on", 6, true, kFirst + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != cases) restart();
    guideBattle = true;
    addRow(kFirst, kFirst + 2, 13, [](CFGGuide& row) { row.param9 = 1; });
    addRow(kFirst + 2, kFirst + 1, 4, [&c](CFGGuide& row) {
      row.param8 = static_cast<short>(unittype::kMineralFactory);
      row.param11 = 1;
      row.param9 = 2;
      row.param12 = static_cast<short>(c.action);
    });
    addRow(kFirst + 1, 0, kWaitKind);
    BattleGuide* guide = enter();
    ASSERT_NE(guide, nullptr);
    play(2.0);
    ASSERT_EQ(stepOf(guide), kFirst + 2);
    ArrowTipUI* arrow = guide->getArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->isVisible());
    // The arrow points at the own refinery's body centre.
    LogicUnit* refinery = battleguide::lastLiveOfType(battle().getUnits(), unittype::kMineralFactory, 1,
                                                      battleguide::Owner{kPerson, self()->getTeam()});
    ASSERT_NE(refinery, nullptr);
    const auto* body = dynamic_cast<Unit*>(refinery);
    // The arrow and the unit hang under different parents, so their positions can be compared only
    // after both are turned into world coordinates.
    const engine::Vec2 centre = body->getParent()->convertToWorldSpace(body->getBodyCenterPosition());
    const engine::Vec2 at = arrow->getParent()->convertToWorldSpace(arrow->getPosition());
    EXPECT_NEAR(at.x, centre.x, 0.5f);
    EXPECT_NEAR(at.y, centre.y, 0.5f);
    ASSERT_NE(arrow->m_clickBtn, nullptr);
    EXPECT_EQ(arrow->m_clickBtn->isVisible(), c.tapArea);
    if (c.tapArea) {
      EXPECT_TRUE(tap(arrow->m_clickBtn));
    }
    play(0.3);
    EXPECT_EQ(stepOf(guide), c.afterTap);
    // Started again while recovering, the step passes at once only with click action 3.
    guide->rollBackStep(kFirst + 2);
    // Gives the rolled-back step time to start, so that the recovering run below acts on a running
    // step. getExecute() turning true then means that the step has let go and the next one is due.
    play(0.3);
    guide->run(GuideBase::RunType_Recover);
    EXPECT_EQ(guide->getExecute(), c.action == 3);
  }
}

}  // namespace

namespace {

TEST_F(BattleGuideSceneTest, TheResultStepShowsAWonLocalResultInTheBattleAndItsNextButtonGoesOn) {
  guideBattle = true;
  addRow(kFirst, kFirst + 2, 13, [](CFGGuide& row) { row.param9 = 1; });
  addRow(kFirst + 2, kFirst + 1, 43);
  addRow(kFirst + 1, 0, kWaitKind);
  BattleGuide* guide = enter();
  ASSERT_NE(guide, nullptr);
  play(2.0);
  CampaignResultUI* result = nullptr;
  // The result view hangs directly under the scene and is found by its class among the scene's
  // children.
  for (engine::Node* child : scene->getChildren()) {
    if (auto* shown = dynamic_cast<CampaignResultUI*>(child)) result = shown;
  }
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getLocalZOrder(), 2);
  EXPECT_TRUE(result->isVisible());
  EXPECT_EQ(result->isWin(), self()->getTeam() == 1) << "the local report names team 1 the winner";
  // The step holds while the result is on screen; only the next button lets it go on.
  EXPECT_EQ(stepOf(guide), kFirst + 2);
  play(1.5);  // the animation enables the next button
  ASSERT_NE(result->getNextButton(), nullptr);
  ASSERT_TRUE(tap(result->getNextButton()));
  play(0.3);
  EXPECT_EQ(stepOf(guide), kFirst + 1);
}

}  // namespace

namespace {

TEST_F(BattleGuideSceneTest, TheFormationStepLeadsThroughArrowTapsAndEndsWhenEveryListedUnitIsIn) {
  guideBattle = true;
  addRow(kFirst, 0, kWaitKind);
  addRow(kFirst + 1, kFirst + 2, 2);
  addRow(kFirst + 2, kFirst + 3, 27, [](CFGGuide& row) {
    row.param8 = static_cast<short>(unittype::kAmericanSoldier);
    row.param9 = 1;
  });
  addRow(kFirst + 3, 0, kWaitKind);
  BattleGuide* guide = enter();
  ASSERT_NE(guide, nullptr);
  play(0.3);
  const engine::Vec2 base = ownBase();
  // Only the create step needs a place. It makes the two riflemen which the formation step after
  // it is to collect, and which the count at the end expects.
  for (CFGGuide& row : CFGGuide::array) {
    if (row.id != kFirst + 1) continue;
    row.param6 = static_cast<int>(base.x) + 300;
    row.param7 = static_cast<int>(base.y);
    row.param8 = static_cast<short>(unittype::kAmericanSoldier);
    row.param9 = 2;
    row.param11 = 1;
  }
  startAt(guide, kFirst + 1);
  play(1.0);
  ASSERT_EQ(stepOf(guide), kFirst + 2);
  auto* formation = dynamic_cast<MenuItemFormation*>(testsupport::find(hud(), "battle_item_formation_1"));
  ASSERT_NE(formation, nullptr);
  int taps = 0;
  // Each tap on the arrow does one part of the job and the arrow then moves to the next place. The
  // number of taps is left open; the limit of 8 only keeps a step that never ends from looping for
  // ever.
  for (; taps < 8 && stepOf(guide) == kFirst + 2; ++taps) {
    ArrowTipUI* arrow = guide->getArrow();
    ASSERT_TRUE(arrow->isVisible());
    ASSERT_TRUE(arrow->hasClickFunc()) << "tap " << taps;
    ASSERT_TRUE(tap(arrow->m_clickBtn));
    play(0.3);
  }
  EXPECT_EQ(stepOf(guide), kFirst + 3);
  EXPECT_EQ(formation->getUnits().size(), 2u);
  // The step must clear its arrow away when it ends, because the wait step that follows shows none
  // of its own.
  EXPECT_FALSE(guide->getArrow()->isVisible());
}

}  // namespace

namespace {

TEST_F(BattleGuideSceneTest, CameraAndZoomStepsMoveTheViewOverTheirTimeAndPassWhenItIsThere) {
  guideBattle = true;
  addRow(kFirst, 0, kWaitKind);
  addRow(kFirst + 1, kFirst + 2, 1);
  // The zoom is written in thousandths, so 600 becomes the scale 0.6 checked at the end. Column 9
  // is the time in milliseconds, as it is for the camera step.
  addRow(kFirst + 2, kFirst + 3, 28, [](CFGGuide& row) {
    row.param6 = 600;
    row.param9 = 400;
  });
  addRow(kFirst + 3, 0, kWaitKind);
  BattleGuide* guide = enter();
  ASSERT_NE(guide, nullptr);
  play(0.3);
  const engine::Size map = scene->getMapView()->getContainer()->getContentSize();
  const engine::Vec2 target(map.width * 0.5f, map.height * 0.5f);
  for (CFGGuide& row : CFGGuide::array) {
    if (row.id != kFirst + 1) continue;
    row.param6 = static_cast<int>(target.x);
    row.param7 = static_cast<int>(target.y);
    row.param9 = 500;
  }
  startAt(guide, kFirst + 1);
  EXPECT_EQ(stepOf(guide), kFirst + 1);
  play(0.2);
  // 0.2 of the 0.5 seconds have gone by, so a step that passed without waiting for the movement
  // would be caught here.
  EXPECT_EQ(stepOf(guide), kFirst + 1) << "the view is still on its way";
  play(1.0);
  EXPECT_NEAR(guide->getCameraCentre().x, target.x, 20.0f);
  EXPECT_NEAR(guide->getCameraCentre().y, target.y, 20.0f);
  // Says only that the camera step is over. After 1.2 seconds the zoom step, which needs 0.4 more
  // after the camera's 0.5, may be finished too, so either later row is right.
  EXPECT_NE(stepOf(guide), kFirst + 1);
  play(1.0);
  EXPECT_EQ(stepOf(guide), kFirst + 3);
  EXPECT_NEAR(scene->getMapView()->getZoomScale(), 0.6f, 0.01f);
  // With the lowest and the highest scale both at 0.6, no other zoom is left to the player.
  EXPECT_FLOAT_EQ(scene->getMapView()->getMinScale(), 0.6f) << "the zoom step's end holds the zoom";
  EXPECT_FLOAT_EQ(scene->getMapView()->getMaxScale(), 0.6f);
}

}  // namespace

namespace {

TEST_F(BattleGuideSceneTest, MarksAreAddedOnceAndTheCountDownWritesTheTrackedUnitsLabelUntilItsTimeIsUp) {
  guideBattle = true;
  // Builds the columns for a mark step on the own harvesters: sub-mode 1 is the flag and 2 the
  // count-down, and `on` adds or removes the mark. The values are captured by copy because the
  // returned function is used after this one has ended.
  const auto onHarvesters = [](short subMode, int on) {
    return [subMode, on](CFGGuide& row) {
      row.param8 = static_cast<short>(unittype::kHarvester);
      row.param11 = 1;
      row.param12 = subMode;
      row.param9 = on;
    };
  };
  addRow(kFirst, kFirst + 2, 13, [](CFGGuide& row) { row.param9 = 1; });
  // The chain adds the flag, adds it again, adds the count-down mark, runs the count-down for 3000
  // ms and at last removes the flag. The repeated row is what tests that a mark is not doubled.
  addRow(kFirst + 2, kFirst + 3, 45, onHarvesters(1, 1));
  addRow(kFirst + 3, kFirst + 4, 45, onHarvesters(1, 1));
  addRow(kFirst + 4, kFirst + 5, 45, onHarvesters(2, 1));
  addRow(kFirst + 5, kFirst + 6, 5, [](CFGGuide& row) {
    row.param8 = static_cast<short>(unittype::kHarvester);
    row.param11 = 1;
    row.param9 = 3000;
  });
  addRow(kFirst + 6, kFirst + 1, 45, onHarvesters(1, 0));
  addRow(kFirst + 1, 0, kWaitKind);
  BattleGuide* guide = enter();
  ASSERT_NE(guide, nullptr);
  // Long enough to get through the quick mark steps and into the count-down, but shorter than its
  // three seconds, so the marks can be examined while it runs.
  play(2.5);
  ASSERT_EQ(stepOf(guide), kFirst + 5);
  std::vector<Unit*> harvesters;
  for (LogicUnit* unit : battle().getUnits()) {
    if (unit->getPlayer() == self() && unit->getUnitType() == unittype::kHarvester && unit->getHp() > 0) {
      harvesters.push_back(dynamic_cast<Unit*>(unit));
    }
  }
  ASSERT_FALSE(harvesters.empty());
  for (Unit* harvester : harvesters) {
    engine::Node* overlay = harvester->getReplicationNodeWithLayerIndex(2);
    ASSERT_NE(overlay, nullptr);
    int flags = 0;
    // The children are counted because a search by tag returns a single node and would not show a
    // second flag.
    for (const engine::Node* child : overlay->getChildren()) flags += child->getTag() == BattleGuide::kFlagTag ? 1 : 0;
    EXPECT_EQ(flags, 1) << "two flag steps add one flag";
    ASSERT_NE(overlay->getChildByTag(BattleGuide::kCountDownTag), nullptr);
  }
  // The first harvester is tracked: its count-down label shows the time left.
  auto* label = dynamic_cast<engine::Label*>(harvesters.front()
                                                 ->getReplicationNodeWithLayerIndex(2)
                                                 ->getChildByTag(BattleGuide::kCountDownTag)
                                                 ->getChildByTag(BattleGuide::kCountDownLabelTag));
  ASSERT_NE(label, nullptr);
  play(0.5);
  EXPECT_FALSE(label->getString().empty());
  EXPECT_EQ(stepOf(guide), kFirst + 5);
  // Together with the half second above this goes past the 3000 ms, so the count-down ends and the
  // step that removes the flags runs as well.
  play(3.0);
  EXPECT_EQ(stepOf(guide), kFirst + 1) << "the count-down ended and the flags went";
  for (Unit* harvester : harvesters) {
    EXPECT_EQ(harvester->getReplicationNodeWithLayerIndex(2)->getChildByTag(BattleGuide::kFlagTag), nullptr);
  }
}

}  // namespace

namespace {

TEST_F(BattleGuideSceneTest, AFullPopulationLeadsToASupplyDepotAndExplainsItOncePerDevice) {
  for (const bool firstTime : {true, false}) {
    SCOPED_TRACE(firstTime ? "first time on the device" : "already explained");
    if (!firstTime) restart();
    guideBattle = true;
    addRow(kFirst, 0, kWaitKind);
    addRow(kFirst + 1, 0, 8, [](CFGGuide& row) {
      row.param8 = static_cast<short>(unittype::kAmericanSoldier);
      row.param9 = 1;
      row.text10 = "3,4";
    });
    BattleGuide* guide = enter();
    ASSERT_NE(guide, nullptr);
    play(0.3);
    // The stored mark decides whether the announcer speaks. It is set by hand after the battle has
    // landed and before the step starts, so the result does not depend on what an earlier run left
    // in the settings.
    engine::SettingsStore::getInstance().setStringForKey(BattleGuide::kSettingPopulationMax, firstTime ? "" : "1");
    BattlePlayer* own = self();
    // The maximum must still be able to grow, or a supply depot would be no answer to a full
    // population.
    ASSERT_LT(own->getPopulationMax(), own->getPopulationMaxLimit());
    // Adds exactly what is missing to the maximum: with 12 of 50 it would add 38.
    own->addPopulation(own->getPopulationMax() - own->getPopulation());
    startAt(guide, kFirst + 1);
    play(0.3);
    // Holds in both rounds: the step writes the mark in the first and leaves it standing in the
    // second.
    EXPECT_EQ(engine::SettingsStore::getInstance().getStringForKey(BattleGuide::kSettingPopulationMax), "1");
    EXPECT_EQ(guide->getAnnouncer()->isExit(), !firstTime) << "the announcer explains it the first time only";
    TargetBoxUI* box = guide->getTargetBox();
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->getBoxType(), 2);
    engine::Node* icon = testsupport::find(hud(), "guide_ico_population");
    ASSERT_NE(icon, nullptr);
    const engine::Size size = icon->getContentSize();
    // The box is set off from the icon's centre by 40 to the right and 2 down, measured in world
    // coordinates because the icon and the box have different parents.
    const engine::Vec2 expected =
        icon->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f)) + engine::Vec2(40.0f, -2.0f);
    const engine::Vec2 at = box->getParent()->convertToWorldSpace(box->getPosition());
    EXPECT_NEAR(at.x, expected.x, 0.5f);
    EXPECT_NEAR(at.y, expected.y, 0.5f);
    // Once the announcer is done the arrow points at the building tab.
    play(firstTime ? 12.0 : 0.3);
    engine::Node* tab = testsupport::find(hud(), "guide_battle_tabBuilding");
    ASSERT_NE(tab, nullptr);
    ArrowTipUI* arrow = guide->getArrow();
    EXPECT_TRUE(arrow->isVisible());
    // The arrow only points here: the player has to press the real tab beneath it.
    EXPECT_FALSE(arrow->hasClickFunc());
    const engine::Size tabSize = tab->getContentSize();
    const engine::Vec2 tabCentre = tab->convertToWorldSpace(engine::Vec2(tabSize.width * 0.5f, tabSize.height * 0.5f));
    const engine::Vec2 arrowAt = arrow->getParent()->convertToWorldSpace(arrow->getPosition());
    EXPECT_NEAR(arrowAt.x, tabCentre.x, 0.5f);
    EXPECT_NEAR(arrowAt.y, tabCentre.y, 0.5f);
    // Showing the hints does not complete the step; it still waits in both rounds.
    EXPECT_EQ(stepOf(guide), kFirst + 1);
  }
}

}  // namespace

// The tutorial's pause toggles the battle's pause through the server's echo:
// the pause step sends one 70700 and passes once the echo has paused the
// battle, the resume step sends one more and passes once it runs again. A
// restart of the step while its echo is still on the way (the restart at the
// battle's first step after a start, say) sends no second toggle, which would
// undo the first and leave the step waiting for ever.
TEST_F(BattleGuideSceneTest, ThePauseAndResumeStepsToggleThePauseOnceEachThroughTheEcho) {
  guideBattle = true;
  addRow(kFirst, 0, kWaitKind);
  // Column 9 picks the wanted state, 0 for paused and 1 for running. Both steps send the same
  // command, which only toggles, so each has to send it exactly once.
  addRow(kFirst + 5, kFirst + 6, 33, [](CFGGuide& row) { row.param9 = 0; });
  addRow(kFirst + 6, kFirst + 7, 33, [](CFGGuide& row) { row.param9 = 1; });
  addRow(kFirst + 7, 0, kWaitKind);
  BattleGuide* guide = enter();
  ASSERT_NE(guide, nullptr);
  play(1.0);
  // Returns in the frame in which the step started, when the command has gone out but its echo has
  // not been carried out. This is the gap in which the restart below is tried.
  startAt(guide, kFirst + 5);
  ASSERT_EQ(sent(battleguide::kPauseCommand).size(), 1u);
  EXPECT_EQ(sent(battleguide::kPauseCommand)[0], battleguide::encodePause());
  ASSERT_FALSE(battle().isPaused()) << "the echo is still on its way";
  guide->run(GuideBase::RunType_RecoverEnd);
  EXPECT_EQ(sent(battleguide::kPauseCommand).size(), 1u) << "a restart before the echo sends no second toggle";

  ASSERT_TRUE(playUntil([this] { return battle().isPaused(); }, 100)) << "the echo pauses the battle";
  EXPECT_EQ(stepOf(guide), kFirst + 6) << "the pause step passed in the tick that carried it out";
  const int32_t pausedAt = battle().getBattleTime();
  ASSERT_TRUE(playUntil([this] { return !battle().isPaused(); }, 100)) << "the resume step's echo lets it run again";
  // Two toggles in all, one for each step. A third would turn the pause back on.
  EXPECT_EQ(sent(battleguide::kPauseCommand).size(), 2u);
  EXPECT_GT(battle().getBattleTime(), pausedAt) << "battle time goes on under the pause";
  play(0.3);
  EXPECT_EQ(stepOf(guide), kFirst + 7);
  EXPECT_FALSE(battle().isPaused());
  EXPECT_EQ(sent(battleguide::kPauseCommand).size(), 2u);
}

// A small tutorial battle played twice, with the same taps at the same battle
// times, hashes alike at every think tick: the command loading is waited for,
// the robots play, the battle begins, three riflemen come through the echoed
// 70137, the arrow's tap selects them all and its next tap sends them off.
TEST_F(BattleGuideSceneTest, ATutorialBattlePlayedTwiceWithTheSameTapsHashesAlikeAtEveryThinkTick) {
  // The taps are tied to battle time, not to frames or real time, because both runs must give
  // their input at the same think tick to come out alike.
  constexpr int32_t kSelectTapAt = 2000;
  constexpr int32_t kMoveTapAt = 3000;
  constexpr int32_t kPlayedTo = 5000;
  std::vector<std::vector<TickHash>> runs;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    if (run > 0) restart();
    guideBattle = true;
    addRow(kFirst, kFirst + 1, 13, [](CFGGuide& row) { row.param9 = 1; });
    addRow(kFirst + 1, kFirst + 2, 32);
    addRow(kFirst + 2, kFirst + 3, 2, [](CFGGuide& row) {
      row.param8 = static_cast<short>(unittype::kAmericanSoldier);
      row.param9 = 3;
      row.param11 = 1;
    });
    addRow(kFirst + 3, kFirst + 4, 12);
    addRow(kFirst + 4, kFirst + 5, 4, [](CFGGuide& row) { row.param12 = 2; });
    addRow(kFirst + 5, 0, kWaitKind);
    BattleGuide* guide = enter();
    ASSERT_NE(guide, nullptr);
    // The riflemen come beside the own base, and go a little way off.
    const engine::Vec2 base = ownBase();
    // The riflemen arrive 150 units to the right of the base and are sent to a point 400 to the
    // right, both 100 below its y. That leaves 250 units to walk, so the later hashes cover moving
    // units.
    for (CFGGuide& row : CFGGuide::array) {
      if (row.id == kFirst + 2 || row.id == kFirst + 4) {
        row.param6 = static_cast<int>(base.x) + (row.id == kFirst + 2 ? 150 : 400);
        row.param7 = static_cast<int>(base.y) - 100;
      }
    }
    // Both conditions are needed: the step shows that the riflemen have arrived and the arrow is
    // out, and the time fixes the tick of the tap however early the step was reached.
    ASSERT_TRUE(playUntil([&] { return stepOf(guide) == kFirst + 3 && battle().getBattleTime() >= kSelectTapAt; }));
    ASSERT_EQ(ownLive(unittype::kAmericanSoldier), 3);
    ASSERT_TRUE(guide->getArrow()->isVisible());
    ASSERT_TRUE(tap(guide->getArrow()->m_clickBtn));
    ASSERT_TRUE(playUntil([&] { return stepOf(guide) == kFirst + 4 && battle().getBattleTime() >= kMoveTapAt; }));
    EXPECT_FALSE(BattleUnitManager::instance(true)->getSelSoldier().empty()) << "the tap selected the soldiers";
    ASSERT_TRUE(tap(guide->getArrow()->m_clickBtn));
    ASSERT_TRUE(playUntil([&] { return battle().getBattleTime() >= kPlayedTo; }));
    EXPECT_EQ(stepOf(guide), kFirst + 5) << "the soldiers are on their way";
    runs.push_back(hashes);
  }
  ASSERT_EQ(runs.size(), 2u);
  // 5000 ms at 100 ms a tick are 50 ticks; the comparison is given 49, one less than that.
  expectSameTicks(runs[0], runs[1], static_cast<size_t>(kPlayedTo / 100) - 1);
}

namespace {

// A tutorial that ends between think ticks (a tap on its last step's arrow)
// switches the robots back on at the next tick, not at the tap: played with
// frames of 20 ms and of 30 ms, the runs hash alike at every think tick and
// the robots come on at the same tick.
TEST_F(BattleGuideSceneTest, ATutorialEndedBetweenTicksResumesTheRobotsAtTheNextTickWhateverTheFrames) {
  // Not a multiple of 100, so the tap falls between two think ticks. That is the case in question:
  // the robots must not come on at the moment of the tap.
  constexpr int32_t kTapAt = 3050;
  constexpr int32_t kPlayedTo = 5000;
  // The two frame lengths reach the tap through different frames, so a resume tied to the frame
  // and not to the tick would show up as a difference between the runs.
  const float frames[] = {0.02f, 0.03f};
  std::vector<std::vector<TickHash>> runs;
  std::vector<int32_t> resumedAt;
  for (const float frame : frames) {
    SCOPED_TRACE("frames of " + std::to_string(frame) + " s");
    if (frame != frames[0]) restart();
    guideBattle = true;
    addRow(kFirst, kFirst + 1, 13, [](CFGGuide& row) { row.param9 = 0; });  // the robots stop
    addRow(kFirst + 1, 0, 4, [](CFGGuide& row) { row.param12 = 3; });       // the last step: a tap goes on
    BattleGuide* guide = enter();
    ASSERT_NE(guide, nullptr);
    const auto running = [](const BattleLogic& logic) {
      return dynamic_cast<const BattleRobot&>(logic.robots()).isRunning();
    };
    // The robots may be running before the first step stops them. `firstRunning` therefore takes a
    // time only after a stopped tick has been seen, and keeps the first one.
    bool stopped = false;
    int32_t firstRunning = 0;
    // Runs at each think tick and does two jobs: it records the hash for the comparison at the end
    // and watches for the tick at which the robots come back on. It is set after enter(), since
    // the battle does not exist before.
    battle().setThinkTickListener([&](const BattleLogic& logic) {
      hashes.push_back({logic.getBattleTime(), BattleStateHash::compute(logic)});
      if (!running(logic)) stopped = true;
      if (stopped && firstRunning == 0 && running(logic)) firstRunning = logic.getBattleTime();
    });
    ASSERT_TRUE(playUntil(
        [&] {
          return stepOf(guide) == kFirst + 1 && guide->getArrow()->isVisible() && battle().getBattleTime() >= kTapAt;
        },
        1000, frame));
    ASSERT_TRUE(stopped);
    ASSERT_FALSE(running(battle()));
    ASSERT_TRUE(tap(guide->getArrow()->m_clickBtn));
    EXPECT_TRUE(guide->getIsEnd());
    EXPECT_FALSE(running(battle())) << "the tap came between ticks: the robots wait for the next";
    const int32_t tappedAt = battle().getBattleTime();
    ASSERT_TRUE(playUntil([&] { return battle().getBattleTime() >= kPlayedTo; }, 1000, frame));
    // The next full tick after the tap. A tap at 3060 gives (30 + 1) * 100 = 3100, because the
    // whole-number division drops the 60.
    EXPECT_EQ(firstRunning, (tappedAt / 100 + 1) * 100);
    resumedAt.push_back(firstRunning);
    runs.push_back(hashes);
  }
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(resumedAt[0], resumedAt[1]);
  expectSameTicks(runs[0], runs[1], static_cast<size_t>(kPlayedTo / 100) - 1);
}

// A guide that the manager removes with its scene hands nothing to its
// battle's next tick: the robots it had stopped stay off.
TEST_F(BattleGuideSceneTest, AGuideRemovedWithItsSceneLeavesTheRobotsAsTheyAre) {
  guideBattle = true;
  addRow(kFirst, kFirst + 1, 13, [](CFGGuide& row) { row.param9 = 0; });
  addRow(kFirst + 1, 0, kWaitKind);
  BattleGuide* guide = enter();
  ASSERT_NE(guide, nullptr);
  // Holds the guide past its removal, so that it can still be asked afterwards whether it has
  // ended.
  const engine::RefPtr<BattleGuide> kept(guide);
  const auto running = [this] { return dynamic_cast<const BattleRobot&>(battle().robots()).isRunning(); };
  // The robots have to be off before the guide goes, or the last check would say nothing about the
  // removal.
  ASSERT_TRUE(playUntil([&] { return !running(); }));
  GuideManage::instance(true)->remveGuide(guide);
  EXPECT_TRUE(guide->getIsEnd());
  // About ten think ticks, more than enough for a resume left over for the next tick to show
  // itself. The guide counts as ended here too, but unlike an end reached by a tap it must not
  // switch the robots on.
  play(1.0);
  EXPECT_FALSE(running());
}

}  // namespace
