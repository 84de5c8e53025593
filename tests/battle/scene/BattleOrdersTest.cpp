// The orders of the battle scene as the bytes that leave on the battle link:
// the golden layout of every request, and what the scene puts into them (the
// flying units' move target, the building harvester, the radar's tile centre,
// a rally request per building, boarding and pick-up), played through taps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "LiveSceneKit.h"
#include "battle/logic/BattleWire.h"
#include "battle/scene/BattleOrderRequests.h"
#include "battle/unit/MissileCenter.h"
#include "support/ScenarioTables.h"

namespace {

using namespace scenetest;

// Renders bytes as two-digit lower-case hex with single spaces between them, so a mismatch prints
// as a readable byte row. The first byte gets no leading space because the text is still empty
// then. No bytes give an empty string.
std::string hex(const std::vector<uint8_t>& bytes) {
  std::string text;
  // Four characters are exactly enough for a space, two hex digits and the terminator that
  // snprintf adds.
  char byte[4];
  for (const uint8_t value : bytes) {
    std::snprintf(byte, sizeof byte, text.empty() ? "%02x" : " %02x", value);
    text += byte;
  }
  return text;
}

// One row of the layout table. The name becomes the last part of the test's name through the
// lambda at the end of the instantiation, so it has to be unique there and hold only letters,
// digits and underscores.
struct GoldenCase {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* expected;
};

// Here the unit id comes first and the tile second, but on the wire the tile leads. The first
// target packs as 00 00 c0 3f (1.5), 00 00 20 40 (2.5), then 11 27 00 00 (10001), which makes 12
// bytes a target.
const std::vector<MoveTarget> kThreeTargets = {{10001, {1.5f, 2.5f}}, {10002, {3.0f, 4.0f}}, {10003, {5.25f, 6.0f}}};

// A map of `tiles` open tiles a side: one record holding the grid block.
void loadOpenMap(MapManager& map, int32_t tiles) {
  std::vector<uint8_t> bytes{8, 0, 0, 0, 1, 0, 0, 0};
  // Appends the side as four bytes, lowest first: 200 becomes c8 00 00 00. The cast to unsigned
  // comes before the shift, so the shift works on plain bits.
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>((static_cast<uint32_t>(tiles) >> shift) & 0xff));
  map.initWithData(900, bytes.data(), bytes.size());
}

// Runs a map point through pointToTile and then the radar encoder, which replaces the fractions of
// a tile by the tile's middle. The grid size is asserted first, because the expected tiles hold
// for a side of 200 only.
TEST(RadarRequestTest, ATileCentreOfTheMapPointOnAMapOf200TilesASide) {
  MapManager map;
  loadOpenMap(map, 200);
  ASSERT_EQ(map.getTilesPerSide(), 200);
  struct Row {
    const char* name;
    engine::Vec2 point;
    engine::Vec2 tile;
    const char* bytes;
  };
  // The first point sits on a tile corner, where the smallest error in the conversion could tip
  // the result into a neighbouring tile. The second lies well inside its tile, so it checks the
  // plain case.
  const Row rows[] = {
      {"(735, 441) lies on the corner of tile (21, 100)", {735.0f, 441.0f}, {21.5f, 100.5f},
       "fa 11 01 00 00 00 ac 41 00 00 c9 42"},
      {"(700, 400) lies inside tile (19, 99)", {700.0f, 400.0f}, {19.5f, 99.5f}, "fa 11 01 00 00 00 9c 41 00 00 c7 42"},
  };
  for (const Row& row : rows) {
    const std::vector<uint8_t> request = battleorders::encodeRadar(map.pointToTile(row.point));
    EXPECT_EQ(request.size(), 12u) << row.name;
    EXPECT_EQ(hex(request), row.bytes) << row.name;
    float x = 0.0f;
    float y = 0.0f;
    // The floats start at byte 4, behind the four-byte request id. Copying them out with memcpy
    // avoids reading a float through a byte pointer. It also relies on the host being
    // little-endian, like the wire.
    std::memcpy(&x, request.data() + 4, 4);
    std::memcpy(&y, request.data() + 8, 4);
    EXPECT_EQ(engine::Vec2(x, y), row.tile) << row.name;
  }
}

class GoldenRequestTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenRequestTest, IsPackedLittleEndianWithTheSizeOfItsFields) { EXPECT_EQ(hex(GetParam().bytes), GetParam().expected); }

// Each row starts with its request id in four bytes, lowest first: db 11 01 00 is 70107. Field
// widths differ between requests. Produce packs 21001 into two bytes (09 52) and ends at 10 bytes,
// while research gives 31001 four and ends at 12. Unload carries four zero bytes before its ids,
// hence 8 bytes for none and 20 for three.
INSTANTIATE_TEST_SUITE_P(
    Requests, GoldenRequestTest,
    ::testing::Values(
        GoldenCase{"move_of_three_is_42_bytes", battleorders::encodeMove(false, kThreeTargets),
                   "db 11 01 00 00 00 00 00 c0 3f 00 00 20 40 11 27 00 00 00 00 40 40 00 00 80 40 12 27 00 00 00 00 "
                   "a8 40 00 00 c0 40 13 27 00 00"},
        GoldenCase{"attack_move_of_three_is_46_bytes", battleorders::encodeMoveWithAttack(true, kThreeTargets),
                   "de 11 01 00 00 00 00 00 01 00 00 00 c0 3f 00 00 20 40 11 27 00 00 00 00 40 40 00 00 80 40 12 27 "
                   "00 00 00 00 a8 40 00 00 c0 40 13 27 00 00"},
        GoldenCase{"attack", battleorders::encodeAttack(10009, {10001, 10002}),
                   "dc 11 01 00 19 27 00 00 11 27 00 00 12 27 00 00"},
        GoldenCase{"missile", battleorders::encodeMissile({7.5f, 8.5f}, 1001, 10020),
                   "f0 11 01 00 00 00 f0 40 00 00 08 41 e9 03 24 27 00 00"},
        GoldenCase{"build", battleorders::encodeBuild(11003, {12.0f, 13.0f}, 0),
                   "d5 11 01 00 fb 2a 00 00 40 41 00 00 50 41 00 00 00 00"},
        GoldenCase{"radar_goes_to_the_tile_centre", battleorders::encodeRadar({3.9f, 4.1f}),
                   "fa 11 01 00 00 00 60 40 00 00 90 40"},
        GoldenCase{"rally_point", battleorders::encodeRallyPoint(10007, {2.0f, 1.0f}, 0),
                   "e3 11 01 00 17 27 00 00 00 00 00 40 00 00 80 3f 00 00 00 00"},
        GoldenCase{"load", battleorders::encodeLoad(10030, {10001}), "e4 11 01 00 2e 27 00 00 11 27 00 00"},
        GoldenCase{"sell_is_8_bytes", battleorders::encodeSell(10009), "e2 11 01 00 19 27 00 00"},
        GoldenCase{"unload_of_none_is_8_bytes", battleorders::encodeUnload({}), "e5 11 01 00 00 00 00 00"},
        GoldenCase{"unload_of_three_is_20_bytes", battleorders::encodeUnload({10001, 10002, 10003}),
                   "e5 11 01 00 00 00 00 00 11 27 00 00 12 27 00 00 13 27 00 00"},
        GoldenCase{"rally_signal_is_24_bytes_with_the_tile_not_rounded",
                   battleorders::encodeTeamSignal(11, kTeamSignalRally, 1, {19.52f, 99.52f}),
                   "ef 11 01 00 0b 00 00 00 00 00 00 00 03 00 01 00 f6 28 9c 41 3d 0a c7 42"},
        GoldenCase{"hold_of_two_is_12_bytes", battleorders::encodeHold(true, {10001, 10002}),
                   "dd 11 01 00 11 27 00 00 12 27 00 00"},
        GoldenCase{"back_to_normal_of_two_is_12_bytes", battleorders::encodeHold(false, {10001, 10002}),
                   "f5 11 01 00 11 27 00 00 12 27 00 00"},
        GoldenCase{"produce_is_10_bytes", battleorders::encodeProduce(false, 21001, 10009),
                   "d9 11 01 00 09 52 19 27 00 00"},
        GoldenCase{"produce_cancel_is_10_bytes", battleorders::encodeProduce(true, 21001, 10009),
                   "da 11 01 00 09 52 19 27 00 00"},
        GoldenCase{"research_is_12_bytes", battleorders::encodeResearch(false, 31001, 10009),
                   "e0 11 01 00 19 79 00 00 19 27 00 00"},
        GoldenCase{"research_cancel_is_12_bytes", battleorders::encodeResearch(true, 31001, 10009),
                   "e1 11 01 00 19 79 00 00 19 27 00 00"},
        GoldenCase{"set_main_is_8_bytes", battleorders::encodeSetMain(10009), "f8 11 01 00 19 27 00 00"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

// A missile centre that answers as charged or not, with a missile type.
class ChargedMissileCentre final : public MissileCenter {
 public:
  // The object is handed over through initAutoreleased, so a test must not delete it.
  static ChargedMissileCentre* create() { return initAutoreleased(new ChargedMissileCentre()); }
  // The getters return plain public fields, so a test can switch the centre between charging and
  // charged from one order to the next without running battle time.
  int32_t getChargeCountdown() const override { return countdown; }
  int32_t getMissileType() const override { return missileType; }
  void setAttackTile(const engine::Vec2& /*tile*/) override {}
  int32_t countdown = 0;
  int32_t missileType = 1003;
};

class BattleOrdersTest : public LiveSceneFixture {
 protected:
  // The order of the indices is fixed, but a selection or a formation may list the same units
  // differently. Tests that check record order therefore compare with the selection or the
  // records, not with this list.
  std::vector<Unit*> riflemen() const {
    return {unitOf(kOwn, kRifleman, 0), unitOf(kOwn, kRifleman, 1), unitOf(kOwn, kRifleman, 2)};
  }
  // Uses at(), so asking for a request that was not sent throws and fails the test instead of
  // reading beyond the list.
  BattleWireReader sent(size_t index) const { return BattleWireReader(requests.at(index).data(), requests.at(index).size()); }
  engine::Vec2 recordTile(const BattleWireReader& in, size_t at) const { return {in.f32(at), in.f32(at + 4)}; }

  // Owner, id and hit points are set before addUnit, so the logic receives a finished centre. The
  // id 30001 is the one the missile request has to name later.
  ChargedMissileCentre* addMissileCentre(const engine::Vec2& tile) {
    ChargedMissileCentre* centre = ChargedMissileCentre::create();
    centre->setPlayer(scene->getOwnPlayer());
    centre->setUnitId(30001);
    centre->setHp(1000);
    scene->getBattleLogic()->addUnit(centre, tile);
    return centre;
  }
};

TEST_F(BattleOrdersTest, AThreeUnitMoveIs42BytesAndAnAttackMove46WithOneRecordPerUnitInTargetOrder) {
  startBattle();
  const std::vector<Unit*> group = riflemen();
  const engine::Vec2 point = kGround;
  // The expected records are taken from the revised point, while the two sends below get the raw
  // point. The tiles can agree only if sending revises the point itself, which the check of the
  // last move target confirms.
  const std::vector<MoveRecord> records = scene->getMoveOperating(group, scene->revisePosition(point, group));
  scene->sendMoveOperating(group, point, true);
  scene->sendMoveWithAttackOperating(group, point, true);
  ASSERT_EQ(requestIds(), (std::vector<int32_t>{70107, 70110}));
  ASSERT_EQ(requests[0].size(), 42u);
  ASSERT_EQ(requests[1].size(), 46u);
  const BattleWireReader move = sent(0);
  // The attack move carries four more bytes ahead of the formation flag, so everything behind them
  // shifts by four. Record k has its tile at 6 + 12k in the move and at 10 + 12k in the attack
  // move, with the unit id eight bytes further on. For k = 2 the move's id is at 38 and ends at
  // 42, the full size.
  const BattleWireReader attackMove = sent(1);
  EXPECT_EQ(move.i16(4), 0);
  EXPECT_EQ(attackMove.i32(4), 0);
  EXPECT_EQ(attackMove.i16(8), 0);
  ASSERT_EQ(records.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(recordTile(move, 6 + 12 * k), records[k].tile) << k;
    EXPECT_EQ(move.i32(14 + 12 * k), records[k].unit->getUnitId()) << k;
    EXPECT_EQ(recordTile(attackMove, 10 + 12 * k), records[k].tile) << k;
    EXPECT_EQ(attackMove.i32(18 + 12 * k), records[k].unit->getUnitId()) << k;
  }
  EXPECT_EQ(scene->getLastMoveTarget(), scene->revisePosition(point, group));

  // The formation switch travels in both.
  setSwitch(1, true);
  scene->sendMoveOperating(group, point, false);
  scene->sendMoveWithAttackOperating(group, point, false);
  EXPECT_EQ(sent(2).i16(4), 1);
  EXPECT_EQ(sent(3).i16(8), 1);
  // Nothing leaves for no unit.
  scene->sendMoveOperating({}, point, false);
  scene->sendMoveWithAttackOperating({}, point, false);
  scene->sendAttackOperating({}, unitOf(kEnemy, kRifleman));
  EXPECT_EQ(requests.size(), 4u);
}

TEST_F(BattleOrdersTest, AFlyingUnitsMoveTargetIsTheOrderedPointOnlyInAPlainMove) {
  startBattle();
  Unit* flyer = unitOf(kOwn, kFlyMan);
  // A point beyond the riflemen, so the flyer is not given the front slot.
  const engine::Vec2 point(1400.0f, 1300.0f);
  const std::vector<Unit*> group = {unitOf(kOwn, kRifleman, 0), flyer, unitOf(kOwn, kRifleman, 1)};
  const engine::Vec2 revised = scene->revisePosition(point, group);
  const std::vector<MoveRecord> records = scene->getMoveOperating(group, revised);
  ASSERT_EQ(records.size(), 3u);
  size_t flyerAt = 0;
  while (records[flyerAt].unit != flyer) ++flyerAt;
  const engine::Vec2 ordered = map().pointToTile(revised);
  // A precondition of the test: if the formation had put the flyer on the ordered point anyway,
  // both requests would carry the same tile and the difference below would prove nothing.
  ASSERT_NE(records[flyerAt].tile, ordered);
  scene->sendMoveOperating(group, point, false);
  scene->sendMoveWithAttackOperating(group, point, false);
  for (size_t k = 0; k < 3; ++k) {
    // In the plain move the flyer's formation tile is replaced by the ordered one, while the two
    // riflemen keep theirs. The attack move, checked after the loop, leaves the flyer its
    // formation tile.
    EXPECT_EQ(recordTile(sent(0), 6 + 12 * k), k == flyerAt ? ordered : records[k].tile) << k;
  }
  EXPECT_EQ(recordTile(sent(1), 10 + 12 * flyerAt), records[flyerAt].tile);
}

TEST_F(BattleOrdersTest, ATapOnAnEnemyTheSelectedUnitsCanHitAttacksIt) {
  startBattle();
  driver->select(riflemen());
  Unit* enemy = unitOf(kEnemy, kRifleman);
  driver->attack(enemy);
  ASSERT_EQ(requestIds(), (std::vector<int32_t>{70108}));
  // Four bytes of request id, four of target id and three unit ids of four bytes each make 20. The
  // attackers follow in the order the unit manager holds them.
  ASSERT_EQ(requests[0].size(), 20u);
  const BattleWireReader attack = sent(0);
  EXPECT_EQ(attack.i32(4), enemy->getUnitId());
  const std::vector<Unit*>& selected = units().getSelectedUnits();
  ASSERT_EQ(selected.size(), 3u);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(attack.i32(8 + 4 * k), selected[k]->getUnitId()) << k;
  EXPECT_EQ(screens.calls.back(), "hud.closeCardPanels");
}

TEST_F(BattleOrdersTest, TheMissileFiresFromTheOwnChargedCentreAndNeverWithoutOne) {
  startBattle();
  const engine::Vec2 tile(48.25f, 51.75f);
  scene->toMissileOperating(tile);
  EXPECT_TRUE(requests.empty()) << "no missile centre";
  ChargedMissileCentre* centre = addMissileCentre({36.0f, 50.0f});
  // Each obstacle is tried alone: first a running countdown with the valid type 1003, then a
  // finished countdown with type -1. Only when both are right does a request leave.
  centre->countdown = 500;
  scene->toMissileOperating(tile);
  centre->countdown = 0;
  centre->missileType = -1;
  scene->toMissileOperating(tile);
  EXPECT_TRUE(requests.empty()) << "charging, then a negative missile type";
  centre->missileType = 1003;
  scene->toMissileOperating(tile);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(hex(requests[0]), hex(battleorders::encodeMissile(tile, 1003, 30001)));

  // Through the armed missile item: the tap's tile, and the item is off again.
  requests.clear();
  hud()->missileBuilding = centre;
  hud()->missileOn = true;
  driver->tapMap(kGround);
  driver->settle();
  ASSERT_EQ(requestIds(), (std::vector<int32_t>{70128}));
  // The tap reaches the scene in screen coordinates, so the expected tile takes the same way to
  // the screen and back. Converting kGround directly could differ in the last bits of a float, and
  // this comparison is exact.
  EXPECT_EQ(recordTile(sent(0), 4), map().pointToTile(scene->screenToMap(driver->screenOf(kGround))));
  EXPECT_FALSE(hud()->missileOn);
}

TEST_F(BattleOrdersTest, TheBuildRequestNamesTheHarvesterOnlyWhenItIsTheOneUnitSelected) {
  startBattle();
  Unit* harvester = unitOf(kOwn, kHarvester);
  const engine::Vec2 tile(40.0f, 60.0f);
  units().setSelectUnit(harvester);
  scene->buildTickCallBack(kBarrack, tile);
  // The harvester is still selected here, but not alone, and that is enough for its id to be left
  // out. A lone rifleman, tried next, gives 0 as well.
  units().setSelectUnits({harvester, unitOf(kOwn, kRifleman)}, true);
  ASSERT_EQ(units().getSelectedUnits().size(), 2u);
  scene->buildTickCallBack(kBarrack, tile);
  units().setSelectUnit(unitOf(kOwn, kRifleman));
  scene->buildTickCallBack(kBarrack, tile);
  // The cross adds no request, which is why the count below is three and not four.
  scene->buildCrossCallBack(kBarrack, tile);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(hex(requests[0]), hex(battleorders::encodeBuild(kBarrack, tile, harvester->getUnitId())));
  // The harvester's id sits at byte 14, behind the request id (4), the building type (2) and the
  // tile (8).
  EXPECT_EQ(sent(1).i32(14), 0);
  EXPECT_EQ(sent(2).i32(14), 0);
}

TEST_F(BattleOrdersTest, TheArmedRadarGoesToTheCentreOfTheTappedTileOnce) {
  startBattle();
  hud()->radarOn = true;
  const engine::Vec2 point = kGround + engine::Vec2(11.0f, 7.0f);
  driver->tapMap(point);
  driver->settle();
  // The same tap again, now with the radar already used. The single id expected below shows that
  // the first tap switched it off.
  driver->tapMap(point);
  driver->settle();
  ASSERT_EQ(requestIds(), (std::vector<int32_t>{70138}));
  const engine::Vec2 tile = map().pointToTile(scene->screenToMap(driver->screenOf(point)));
  EXPECT_EQ(recordTile(sent(0), 4), engine::Vec2(std::floor(tile.x) + 0.5f, std::floor(tile.y) + 0.5f));
  EXPECT_FALSE(hud()->radarOn);
}

TEST_F(BattleOrdersTest, TheRallyCheckSendsOneRequestPerSelectedOwnBuildingWithTheTappedUnit) {
  startBattle();
  Unit* barrack = unitOf(kOwn, kBarrack);
  Unit* refinery = unitOf(kOwn, kRefinery);
  Unit* enemy = unitOf(kEnemy, kRifleman);
  // The rifleman stands between the two buildings on purpose: it has to be skipped without
  // disturbing the order of the buildings, so two taps give four requests and not six.
  units().setSelectUnits({barrack, unitOf(kOwn, kRifleman), refinery}, true);
  hud()->rallyChecked = true;
  driver->tapUnit(enemy);
  driver->settle();
  // The check is set again for the second tap, because a handled tap turns it off, as the last
  // expectation shows. On open ground the unit field at byte 16 is 0 instead of an id.
  hud()->rallyChecked = true;
  driver->tapMap(kGround);
  driver->settle();
  ASSERT_EQ(requestIds(), (std::vector<int32_t>{70115, 70115, 70115, 70115}));
  EXPECT_EQ(sent(0).i32(4), barrack->getUnitId());
  EXPECT_EQ(sent(1).i32(4), refinery->getUnitId());
  EXPECT_EQ(sent(0).i32(16), enemy->getUnitId());
  EXPECT_EQ(sent(1).i32(16), enemy->getUnitId());
  EXPECT_EQ(sent(2).i32(16), 0);
  EXPECT_EQ(recordTile(sent(2), 8), map().pointToTile(scene->screenToMap(driver->screenOf(kGround))));
  EXPECT_FALSE(hud()->rallyChecked);
}

// Transport planes, with the row the test gives them.
class BattleLoadTest : public BattleOrdersTest {
 protected:
  // The tables are held before the plane's row is added, and they are let go only after the base
  // fixture has torn the battle down. Any new setup that touches the unit table belongs behind the
  // emplace.
  void SetUp() override {
    BattleOrdersTest::SetUp();
    held.emplace();
    addTransportPlaneRow();
  }
  void TearDown() override {
    BattleOrdersTest::TearDown();
    held.reset();
  }
  static constexpr int16_t kPlane = kTransportPlane;
  // An optional, so that SetUp and TearDown choose when the hold begins and ends, rather than the
  // fixture's own construction and destruction.
  std::optional<testsupport::HeldTables<CFGUnit>> held;
};

TEST_F(BattleLoadTest, SoldiersBoardTheTappedPlaneAndPlanesPickUpTheTappedSoldierNearestFirst) {
  std::vector<StartUnit> start = defaultUnits();
  // Two planes as far from the second rifleman, a third farther off.
  start.push_back({kOwn, kPlane, 47.0f, 56.0f});
  start.push_back({kOwn, kPlane, 41.0f, 56.0f});
  start.push_back({kOwn, kPlane, 38.0f, 62.0f});
  startBattle(start);
  Unit* first = unitOf(kOwn, kPlane, 0);
  Unit* second = unitOf(kOwn, kPlane, 1);
  Unit* third = unitOf(kOwn, kPlane, 2);
  ASSERT_NE(third, nullptr);
  hud()->loadOn = true;

  const std::vector<Unit*> boarding = {unitOf(kOwn, kRifleman, 0), unitOf(kOwn, kRifleman, 2)};
  units().setSelectUnits(boarding, true);
  // The tapped plane is the farthest of the three, so distance plays no part when soldiers board.
  // The request names the plane first and then the soldiers in the order selected.
  driver->tapUnit(third);
  driver->settle();
  ASSERT_EQ(requestIds(), (std::vector<int32_t>{70116}));
  EXPECT_EQ(hex(requests[0]),
            hex(battleorders::encodeLoad(third->getUnitId(), {boarding[0]->getUnitId(), boarding[1]->getUnitId()})));

  requests.clear();
  Unit* soldier = unitOf(kOwn, kRifleman, 1);
  // The farthest plane is listed first, so simply taking the first selected one would fail. Of the
  // two equally near, the second plane is listed before the first, so a later plane at the same
  // distance must not displace an earlier one.
  units().setSelectUnits({third, second, first}, true);
  driver->tapUnit(soldier);
  driver->settle();
  ASSERT_EQ(requestIds(), (std::vector<int32_t>{70116}));
  // The second and the first stand as near; the first listed of them goes.
  EXPECT_EQ(hex(requests[0]), hex(battleorders::encodeLoad(second->getUnitId(), {soldier->getUnitId()})));
}

}  // namespace
