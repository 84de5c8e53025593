// Command echoes become server commands; the other server messages of the
// battle: team signals, validation, state reports, check-battle and ready.
#include <gtest/gtest.h>

#include <cstdint>

#include <algorithm>
#include <cmath>

#include "StreamTestKit.h"
#include "battle/map/MapManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "network/NetManager.h"

using namespace streamtest;

namespace {

class StreamEcho : public ::testing::Test {
 protected:
  StreamEcho() {
    services.factory = [this](int32_t type) { return factory.make(type); };
    services.install(logic);
    network = std::make_unique<BattleNetwork>(&logic, socket, &host);
    network->setOwnPlayerId(kFirst);
    network->setRequestObserver([this](const std::vector<uint8_t>& r) { requests.push_back(r); });
  }
  ~StreamEcho() override { network.reset(); }

  void deliver(std::vector<uint8_t> bytes) { network->deliver(bytes.data(), static_cast<unsigned>(bytes.size())); }
  void startBattle(const BattleStartMessage& start = twoPlayerStart()) {
    host.atOnce = true;
    deliver(start.encode());
    requests.clear();
  }
  // The single command queued by an echo (fails when there is none).
  BattleMessage only() {
    EXPECT_EQ(logic.getServerCommands().size(), 1u);
    return logic.getServerCommands().empty() ? BattleMessage() : logic.getServerCommands().back();
  }

  PoolDrain drain;
  StreamTables tables;
  UnitFactory factory;
  logictest::RecordingServices services;
  BattleLogic logic;
  NetManager socket{"EchoTest"};
  RecordingHost host;
  std::unique_ptr<BattleNetwork> network;
  std::vector<std::vector<uint8_t>> requests;
};

TEST_F(StreamEcho, FixedBodiesBecomeTheirCommands) {
  struct Case {
    int32_t id;
    std::vector<uint8_t> body;
    int32_t action;
    int32_t unitId;
    int32_t unitType;
    int32_t technologyId;
    engine::Vec2 point;
  };
  auto build = BattleWireWriter(14).put<int16_t>(0, 11003).put<int32_t>(2, 12345).put<float>(6, 3.5f).put<float>(10, 4.25f).bytes();
  auto train = BattleWireWriter(6).put<int16_t>(0, 10001).put<int32_t>(2, 777).bytes();
  auto unit = BattleWireWriter(4).put<int32_t>(0, 888).bytes();
  auto tech = BattleWireWriter(8).put<int32_t>(0, 3101).put<int32_t>(4, 999).bytes();
  auto radar = BattleWireWriter(8).put<float>(0, 9.0f).put<float>(4, 11.0f).bytes();
  const std::vector<Case> cases = {
      {80800, {}, kActionFrameEnd, 0, 0, 0, {}},
      {80700, {}, kActionPause, 0, 0, 0, {}},
      {80101, build, kActionBuild, 12345, 11003, 0, {3.5f, 4.25f}},
      {80139, build, kActionBuild, 12345, 11003, 0, {3.5f, 4.25f}},
      {80102, unit, kActionBuildCancel, 888, 0, 0, {}},
      {80105, train, kActionTrain, 777, 10001, 0, {}},
      {80106, train, kActionTrainCancel, 777, 10001, 0, {}},
      {80112, tech, kActionTechUpgrade, 999, 0, 3101, {}},
      {80113, tech, kActionTechUpgradeCancel, 999, 0, 3101, {}},
      {80114, unit, kActionBuildingSell, 888, 0, 0, {}},
      {80136, unit, kActionSetBuildingMain, 888, 0, 0, {}},
      {80138, radar, kActionRadar, 0, 0, 0, {9.0f, 11.0f}},
  };
  int32_t fps = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ++fps;
    deliver(echo(c.id, fps, fps * 100, kSecond, c.body));
    ASSERT_EQ(logic.getServerCommands().size(), static_cast<size_t>(fps));
    const BattleMessage m = logic.getServerCommands().back();
    EXPECT_EQ(m.action, c.action);
    EXPECT_EQ(m.fpsId, fps);
    EXPECT_EQ(m.battleTime, fps * 100);
    EXPECT_EQ(m.playerId, c.id == 80800 || c.id == 80700 ? 0 : kSecond);
    EXPECT_EQ(m.unitId, c.unitId);
    EXPECT_EQ(m.unitType, c.unitType);
    EXPECT_EQ(m.technologyId, c.technologyId);
    EXPECT_EQ(m.point.x, c.point.x);
    EXPECT_EQ(m.point.y, c.point.y);
    // Cut one byte short of its fixed part, the same echo reaches its handler and is refused.
    std::vector<uint8_t> cut = echo(c.id, fps + 100, 0, kSecond, c.body);
    cut.resize(c.body.empty() ? 11 : cut.size() - 1);
    const int refused = network->getRefusedCount();
    socket.responseDistribute(cut.data(), static_cast<unsigned>(cut.size()));
    EXPECT_EQ(network->getRefusedCount(), refused + 1);
    EXPECT_EQ(logic.getServerCommands().size(), static_cast<size_t>(fps));
  }
}

TEST_F(StreamEcho, RecordListsCountWholeRecordsOnly) {
  // Move: flag, then {x, y, id} records; a trailing partial record is ignored.
  BattleWireWriter move(2 + 2 * 12 + 5);
  move.put<int16_t>(0, 1).put<float>(2, 1.5f).put<float>(6, 2.5f).put<int32_t>(10, 501);
  move.put<float>(14, 3.5f).put<float>(18, 4.5f).put<int32_t>(22, 502);
  deliver(echo(80107, 1, 100, kFirst, move.bytes()));
  BattleMessage m = only();
  EXPECT_EQ(m.action, kActionMove);
  EXPECT_TRUE(m.formation);
  EXPECT_EQ(m.unitIds, (std::vector<int32_t>{501, 502}));
  ASSERT_EQ(m.points.size(), 2u);
  EXPECT_EQ(m.points[1].y, 4.5f);

  // A move of exactly 22 bytes: empty lists.
  deliver(echo(80107, 2, 200, kFirst, BattleWireWriter(2).bytes()));
  EXPECT_TRUE(logic.getServerCommands().back().unitIds.empty());

  // Attack-move: a skipped int32, the flag at 24, records from 26.
  BattleWireWriter attackMove(6 + 12);
  attackMove.put<int16_t>(4, 0).put<float>(6, 7.0f).put<float>(10, 8.0f).put<int32_t>(14, 601);
  deliver(echo(80110, 3, 300, kFirst, attackMove.bytes()));
  m = logic.getServerCommands().back();
  EXPECT_EQ(m.action, kActionMoveWithAttack);
  EXPECT_FALSE(m.formation);
  EXPECT_EQ(m.unitIds, (std::vector<int32_t>{601}));

  deliver(echo(80108, 4, 400, kFirst, BattleWireWriter(12).put<int32_t>(0, 700).put<int32_t>(4, 701).put<int32_t>(8, 702).bytes()));
  m = logic.getServerCommands().back();
  EXPECT_EQ(m.targetId, 700);
  EXPECT_EQ(m.unitIds, (std::vector<int32_t>{701, 702}));

  deliver(echo(80109, 5, 500, kFirst));  // hold without ids: queued with an empty list
  EXPECT_EQ(logic.getServerCommands().back().action, kActionHold);
  deliver(echo(80133, 6, 600, kFirst, BattleWireWriter(4).put<int32_t>(0, 42).bytes()));
  EXPECT_EQ(logic.getServerCommands().back().action, kActionNormal);
  EXPECT_EQ(logic.getServerCommands().back().unitIds, (std::vector<int32_t>{42}));

  const size_t before = logic.getServerCommands().size();
  deliver(echo(80116, 7, 700, kFirst, BattleWireWriter(4).put<int32_t>(0, 900).bytes()));  // load without ids
  deliver(echo(80117, 8, 800, kFirst, BattleWireWriter(4).put<int32_t>(0, 0).bytes()));    // unload without ids
  EXPECT_EQ(logic.getServerCommands().size(), before);
  deliver(echo(80116, 9, 900, kFirst, BattleWireWriter(8).put<int32_t>(0, 900).put<int32_t>(4, 901).bytes()));
  m = logic.getServerCommands().back();
  EXPECT_EQ(m.action, kActionLoad);
  EXPECT_EQ(m.playerId, kFirst);  // the sender of a load, checked against the transport's owner
  EXPECT_EQ(m.targetId, 900);

  BattleWireWriter reinforcements(2 * 14);
  reinforcements.put<int32_t>(0, 11).put<int16_t>(4, 10001).put<float>(6, 1.0f).put<float>(10, 2.0f);
  reinforcements.put<int32_t>(14, 12).put<int16_t>(18, 10002).put<float>(20, 3.0f).put<float>(24, 4.0f);
  deliver(echo(80137, 10, 1000, kFirst, reinforcements.bytes()));
  m = logic.getServerCommands().back();
  EXPECT_EQ(m.unitIds, (std::vector<int32_t>{11, 12}));
  EXPECT_EQ(m.unitTypes, (std::vector<int32_t>{10001, 10002}));
  EXPECT_EQ(m.points[1].x, 3.0f);

  BattleWireWriter missile(14);
  missile.put<float>(0, 5.0f).put<float>(4, 6.0f).put<int16_t>(8, -3).put<int32_t>(10, 4444);
  deliver(echo(80128, 11, 1100, kFirst, missile.bytes()));
  m = logic.getServerCommands().back();
  EXPECT_EQ(m.action, kActionMissileAttack);
  EXPECT_EQ(m.targetId, -3);  // sign-extended
  EXPECT_EQ(m.unitIds, (std::vector<int32_t>{4444}));
}

TEST_F(StreamEcho, RallyPointsRoundToHalves) {
  // Through the map's tile conversion, then each coordinate to a multiple of 0.5.
  const engine::Vec2 tile(3.0f, 4.0f);
  const engine::Vec2 point = logic.getMapManager().tileToPoint(tile);
  BattleWireWriter rally(16);
  rally.put<int32_t>(0, 321).put<float>(4, tile.x).put<float>(8, tile.y).put<int32_t>(12, 55);
  deliver(echo(80115, 1, 100, kFirst, rally.bytes()));
  const BattleMessage m = only();
  EXPECT_EQ(m.action, kActionRallyPoint);
  EXPECT_EQ(m.unitId, 321);
  EXPECT_EQ(m.targetId, 55);
  EXPECT_EQ(m.point.x, std::trunc(point.x * 2.0f + 0.5f) * 0.5f);
  EXPECT_EQ(m.point.y, std::trunc(point.y * 2.0f + 0.5f) * 0.5f);
  EXPECT_EQ(std::fmod(m.point.x * 2.0f, 1.0f), 0.0f);
}

TEST_F(StreamEcho, TeamSignals) {
  BattleStartMessage start = twoPlayerStart();
  start.units.push_back({kSecond, static_cast<int16_t>(kBarrack), 30.0f, 30.0f});  // both teams stand: no end
  startBattle(start);
  auto signal = [&](int64_t sender, int16_t type, int16_t team) {
    BattleWireWriter out(32);
    out.put<int32_t>(0, 80127).put<int32_t>(4, -1).put<int32_t>(8, 9000).put<int64_t>(12, sender);
    out.put<int16_t>(20, type).put<int16_t>(22, team).put<float>(24, 10.0f).put<float>(28, 20.0f);
    deliver(out.bytes());
  };
  const int32_t lockAtStart = logic.getPlayer(kSecond)->getNextRallyTime();
  signal(kSecond, 3, 2);  // another team's gathering still locks its button and records the trigger
  // ...in the think tick of its battle time (9000), not on arrival.
  EXPECT_TRUE(services.musterSignals.empty());
  EXPECT_EQ(logic.getPlayer(kSecond)->getNextRallyTime(), lockAtStart);
  logic.setServerTime(9000);
  while (logic.getBattleTime() < 9000) ASSERT_TRUE(logic.runOneFrame());
  ASSERT_EQ(services.musterSignals.size(), 1u);
  EXPECT_EQ(services.musterSignals[0].first->getPlayerId(), kSecond);
  EXPECT_EQ(services.musterSignals[0].second.x, 10.0f);
  EXPECT_EQ(logic.getPlayer(kSecond)->getNextRallyTime(), 19000);
  EXPECT_EQ(host.count("map 3"), 0);
  signal(kFirst, 10003, 1);
  EXPECT_EQ(host.count("notice QuickMsgText_3"), 1);
  signal(kFirst, 10008, 1);  // no such quick message
  signal(kFirst, 5, 1);
  EXPECT_EQ(host.count("map 5"), 1);
  EXPECT_EQ(host.count("notice QuickMsgText_8"), 0);
  std::vector<uint8_t> cut(31, 0);
  const int refused = network->getRefusedCount();
  network->recvTeamShareTip(cut.data(), 31);
  EXPECT_EQ(network->getRefusedCount(), refused + 1);
}

TEST_F(StreamEcho, ValidationAnswersFromTheDeathRecord) {
  startBattle();
  BattleWireWriter question(62);
  question.put<int32_t>(0, 80131).put<int32_t>(4, -1).put<int32_t>(20, 66).put<int64_t>(36, kSecond);
  question.put<int32_t>(46, 10002).put<int32_t>(58, 12000);
  deliver(question.bytes());
  ASSERT_EQ(requests.size(), 1u);
  const BattleWireReader answer(requests[0].data(), requests[0].size());
  EXPECT_EQ(requests[0].size(), 10u);
  EXPECT_EQ(answer.i32(0), 70132);
  EXPECT_EQ(answer.i32(4), 66);
  EXPECT_EQ(answer.i16(8), 2);  // no such death on record
  question.resize(61);
  deliver(question.bytes());
  EXPECT_EQ(requests.size(), 1u);
}

TEST_F(StreamEcho, StateReportsComeAtMostEveryFiveSeconds) {
  BattleStartMessage start = twoPlayerStart();
  start.units.push_back({kSecond, static_cast<int16_t>(kBarrack), 30.0f, 30.0f});  // both teams stand: no end
  startBattle(start);
  const std::vector<uint8_t> ask = headOnly(80033, -1, 0);
  // The logic keeps pace with the server (a report is never made while catching up).
  const auto step = [this] {
    logic.setServerTime(logic.getBattleTime() + 25);
    ASSERT_TRUE(logic.runOneFrame());
  };
  while (logic.getBattleTime() < 5000 && !logic.isEnded()) step();
  deliver(ask);
  ASSERT_EQ(requests.size(), 1u);
  const std::vector<uint8_t>& report = requests[0];
  // Players: two filled slots, the neutral player leaves its slot empty; units: all four.
  ASSERT_EQ(report.size(), 1412u + 5 * 40u);
  const BattleWireReader in(report.data(), report.size());
  EXPECT_EQ(in.i32(0), 70033);
  EXPECT_EQ(in.i32(4), 2);
  EXPECT_EQ(in.i32(8), 5000);
  EXPECT_EQ(in.i64(12), kFirst);
  EXPECT_EQ(in.i32(12 + 8), 1500);
  EXPECT_EQ(in.i16(12 + 16), 30);
  EXPECT_EQ(in.i16(12 + 18), 2);
  EXPECT_EQ(in.i64(12 + 140), kSecond);
  EXPECT_EQ(in.i64(12 + 280), 0);
  EXPECT_EQ(in.i64(1412), kFirst);
  EXPECT_EQ(in.i16(1412 + 8), kSoldier);
  EXPECT_EQ(in.i32(1412 + 10), 10001);
  EXPECT_EQ(in.f32(1412 + 14), 5.0f);
  EXPECT_EQ(in.i64(1412 + 3 * 40), 0);  // the ownerless mine

  while (logic.getBattleTime() < 9975 && !logic.isEnded()) step();
  deliver(ask);  // 4975 ms later: no report
  EXPECT_EQ(requests.size(), 1u);
  step();
  deliver(ask);  // 5000 ms later
  EXPECT_EQ(requests.size(), 2u);
}

// The record of a unit that aims at another: owner, type, id, tile, hit
// points, the target's id and tile, and the unit status.
TEST_F(StreamEcho, StateReportUnitRecordCarriesTheTarget) {
  BattleStartMessage start = twoPlayerStart();
  start.units.push_back({kSecond, static_cast<int16_t>(kBarrack), 30.0f, 30.0f});
  startBattle(start);
  logictest::FakeUnit& shooter = *factory.units[0];
  shooter.targets[0] = factory.units[1].get();  // the second player's soldier at (40, 30)
  shooter.hp = 77;
  shooter.unitStatus = 3;
  while (logic.getBattleTime() < 5000 && !logic.isEnded()) {
    logic.setServerTime(logic.getBattleTime() + 25);
    ASSERT_TRUE(logic.runOneFrame());
  }
  deliver(headOnly(80033, -1, 0));
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_GE(requests[0].size(), 1412u + 2 * 40u);
  const std::vector<uint8_t> record(requests[0].begin() + 1412, requests[0].begin() + 1412 + 40);
  const std::vector<uint8_t> golden = {
      0xe9, 0x03, 0, 0, 0, 0, 0, 0,  // owner 1001
      0x11, 0x27,                    // type 10001
      0x11, 0x27, 0, 0,              // unit id 10001
      0, 0, 0xa0, 0x40,              // tile x 5.0
      0, 0, 0xc0, 0x40,              // tile y 6.0
      77, 0, 0, 0,                   // hit points
      0x12, 0x27, 0, 0,              // target unit id 10002
      0, 0, 0x20, 0x42,              // target tile x 40.0
      0, 0, 0xf0, 0x41,              // target tile y 30.0
      3, 0,                          // unit status
  };
  EXPECT_EQ(record, golden);
  // A unit without a target leaves the target fields 0.
  const BattleWireReader second(requests[0].data() + 1412 + 40, 40);
  EXPECT_EQ(second.i32(26), 0);
  EXPECT_EQ(second.f32(30), 0.0f);
  EXPECT_EQ(second.f32(34), 0.0f);
  shooter.targets[0] = nullptr;
}

// Queued soldiers follow their building as records of their own (reserved
// id, the building as target, status -1); queued research of finished labs
// fills the owner's free technology entries with state 0.
TEST_F(StreamEcho, StateReportCarriesQueuedSoldiersAndResearch) {
  constexpr int32_t kLab = 11007;
  BattleStartMessage start = twoPlayerStart();
  start.units.push_back({kSecond, static_cast<int16_t>(kBarrack), 30.0f, 30.0f});  // 10005
  start.units.push_back({kFirst, static_cast<int16_t>(kLab), 12.0f, 12.0f});       // 10006
  start.units.push_back({kFirst, static_cast<int16_t>(kLab), 14.0f, 12.0f});       // 10007, being built
  startBattle(start);
  logictest::FakeUnit& barrack = *factory.units[4];
  barrack.producer = std::make_unique<logictest::FakeProducer>();
  barrack.producer->queue = {{kSoldier, 0, 4900, 5000, true}, {kSoldier, 4321, 5000, 5000, false}};
  logictest::FakeUnit& lab = *factory.units[5];
  lab.researcher = std::make_unique<logictest::FakeResearcher>();
  lab.researcher->queue = {{3101, 200, 500, true}, {3102, 700, 700, false}};
  logictest::FakeUnit& site = *factory.units[6];
  site.building = std::make_unique<logictest::FakeBuilding>();
  site.building->underConstruction = true;
  site.researcher = std::make_unique<logictest::FakeResearcher>();
  site.researcher->queue = {{3999, 100, 100, false}};
  while (logic.getBattleTime() < 5000 && !logic.isEnded()) {
    logic.setServerTime(logic.getBattleTime() + 25);
    ASSERT_TRUE(logic.runOneFrame());
  }
  deliver(headOnly(80033, -1, 0));
  ASSERT_EQ(requests.size(), 1u);
  const std::vector<uint8_t>& report = requests[0];
  ASSERT_EQ(report.size(), 1412u + 9 * 40u) << "seven units and the two queued soldiers";
  // The first player's technology entries: the two queued research ids, state 0.
  const std::vector<uint8_t> technologies(report.begin() + 12 + 20, report.begin() + 12 + 20 + 18);
  const std::vector<uint8_t> goldenTechnologies = {
      0x1d, 0x0c, 0, 0, 0, 0,  // 3101, waiting
      0x1e, 0x0c, 0, 0, 0, 0,  // 3102, waiting
      0, 0, 0, 0, 0, 0,        // the lab being built adds nothing
  };
  EXPECT_EQ(technologies, goldenTechnologies);
  // The barrack's record, then its two queued soldiers.
  const size_t barrackAt = 1412 + 4 * 40;
  EXPECT_EQ(BattleWireReader(report.data() + barrackAt, 40).i32(10), 10005);
  const std::vector<uint8_t> queued(report.begin() + barrackAt + 40, report.begin() + barrackAt + 120);
  const std::vector<uint8_t> goldenQueued = {
      0xea, 0x03, 0, 0, 0, 0, 0, 0,  // owner 1002
      0x11, 0x27,                    // type 10001
      0, 0, 0, 0,                    // reserved id 0
      0, 0, 0, 0, 0, 0, 0, 0,        // no tile
      0, 0, 0, 0,                    // no hit points
      0x15, 0x27, 0, 0,              // target: the barrack 10005
      0, 0, 0, 0, 0, 0, 0, 0,        // target tile 0
      0xff, 0xff,                    // status -1
      0xea, 0x03, 0, 0, 0, 0, 0, 0,  // owner 1002
      0x11, 0x27,                    // type 10001
      0xe1, 0x10, 0, 0,              // reserved id 4321
      0, 0, 0, 0, 0, 0, 0, 0,        //
      0, 0, 0, 0,                    //
      0x15, 0x27, 0, 0,              // target: the barrack
      0, 0, 0, 0, 0, 0, 0, 0,        //
      0xff, 0xff,                    // status -1
  };
  EXPECT_EQ(queued, goldenQueued);
  // The labs' own records follow, the one being built with status -1.
  EXPECT_EQ(BattleWireReader(report.data() + barrackAt + 120, 40).i32(10), 10006);
  EXPECT_EQ(BattleWireReader(report.data() + barrackAt + 160, 40).i16(38), -1);
}

// Places enter the battle's arithmetic where the echo is read: a point that is
// not finite or lies beyond the largest map refuses the command; a stamp at
// the bottom of the int32 range runs after the time already known.
TEST_F(StreamEcho, FarPlacesAreRefusedAndExtremeStampsRunAfterTheKnownTime) {
  startBattle();
  struct Case {
    const char* name;
    float x, y;
    bool queued;
  };
  const Case cases[] = {{"on the map", 900.0f, 400.0f, true},
                        {"1e30", 1e30f, 400.0f, false},
                        {"infinite", 900.0f, -INFINITY, false},
                        {"NaN", std::nanf(""), 400.0f, false},
                        {"just beyond the largest map", 32769.0f, 0.0f, false}};
  int32_t fps = logic.getLastReceivedFpsId();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = logic.getServerCommands().size();
    const int refused = network->getRefusedCount();
    BattleWireWriter body(14);
    body.put<int16_t>(0, 0).put<float>(2, c.x).put<float>(6, c.y).put<int32_t>(10, 10001);
    deliver(echo(80107, ++fps, 500, kFirst, body.bytes()));
    EXPECT_EQ(logic.getServerCommands().size(), before + (c.queued ? 1 : 0));
    EXPECT_EQ(network->getRefusedCount(), refused + (c.queued ? 0 : 1));
  }
  deliver(headOnly(80700, -1, INT32_MIN));  // a pause that is not a frame
  ASSERT_FALSE(logic.getServerCommands().empty());
  EXPECT_EQ(logic.getServerCommands().back().battleTime, logic.getServerTime() + 1);
}

TEST_F(StreamEcho, CheckBattleRunsTheLoadingStepsOrAsksForMissedFrames) {
  host.atOnce = true;
  BattleWireWriter check(24);
  check.put<int32_t>(0, 80028).put<int32_t>(4, -1).put<int32_t>(20, 1);
  deliver(check.bytes());
  std::vector<int32_t> ids;
  for (const auto& r : requests) ids.push_back(requestId(r));
  EXPECT_EQ(ids, (std::vector<int32_t>{70022, 70022, 70022, 70021}));
  EXPECT_EQ(BattleWireReader(requests[2].data(), 6).i16(4), 60);
  EXPECT_EQ(BattleWireReader(requests[3].data(), 16).i64(4), kFirst);
  EXPECT_EQ(BattleWireReader(requests[3].data(), 16).i32(12), -1);
  EXPECT_EQ(host.count("initMap"), 1);
  EXPECT_EQ(host.count("initTriangles"), 1);

  // During the battle (server time set): ask for the missed frames.
  requests.clear();
  logic.setServerTime(400);
  logic.setLastReceivedFpsId(4);
  deliver(check.bytes());
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requestId(requests[0]), 70020);
  EXPECT_EQ(BattleWireReader(requests[0].data(), 8).i32(4), 4);

  // The battle is over: one box, however often it is said.
  check.put<int32_t>(20, 0);
  deliver(check.bytes());
  deliver(check.bytes());
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].content, "战斗已经结束。");
  host.boxes[0].onConfirm();
  EXPECT_TRUE(logic.isEnded());
  EXPECT_EQ(host.count("switchScene 3 4"), 1);
}

TEST_F(StreamEcho, ReadyStartsOnlyOnceTheStartMessageWasBuilt) {
  host.atOnce = true;
  BattleWireWriter ready(21 + 20);
  ready.put<int32_t>(0, 80022).put<int32_t>(4, -1).put<uint8_t>(20, 0);
  ready.put<int64_t>(21, kFirst).put<int16_t>(29, 100).put<int64_t>(31, kSecond).put<int16_t>(39, 100);
  deliver(ready.bytes());
  EXPECT_FALSE(logic.isStarted());  // 80021 not yet processed

  host.atOnce = false;  // the start message's fallback waits on the scheduler
  deliver(twoPlayerStart().encode());
  EXPECT_FALSE(logic.isStarted());
  ready.put<int16_t>(39, 60);  // one player still loading, no start-now flag
  host.atOnce = true;
  deliver(ready.bytes());
  EXPECT_FALSE(logic.isStarted());
  deliver(headOnly(80022, -1, 0));  // no records at all: like everyone at 100 %
  BattleWireWriter noRecords(21);
  noRecords.put<int32_t>(0, 80022).put<int32_t>(4, -1);
  deliver(noRecords.bytes());
  EXPECT_TRUE(logic.isStarted());
  engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(network.get());
}

TEST_F(StreamEcho, TheHandshakeIsDueOnlyWhileAStepWaitsOutItsOwnDelay) {
  // A driver steps time while a step is due and waits for the server while
  // none is: the map and mesh steps and the start after the ready message
  // are due; waiting for the check, the start message or the ready message
  // (with only the long fallback start scheduled) is not.
  host.atOnce = false;
  engine::Scheduler& scheduler = *engine::Director::getInstance()->getScheduler();
  const auto stepUntilNotDue = [&] {
    int frames = 0;
    for (; network->isHandshakeStepDue() && frames < 100; ++frames) scheduler.update(0.02f);
    return frames;
  };
  EXPECT_FALSE(network->isHandshakeStepDue());
  BattleWireWriter check(24);
  check.put<int32_t>(0, 80028).put<int32_t>(4, -1).put<int32_t>(20, 1);
  deliver(check.bytes());
  EXPECT_TRUE(network->isHandshakeStepDue()) << "the map step waits";
  EXPECT_GT(stepUntilNotDue(), 5) << "the map step, then the mesh step";
  EXPECT_EQ(host.count("initTriangles"), 1);
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requestId(requests.back()), 70021) << "the start message is asked for";

  deliver(twoPlayerStart().encode());
  EXPECT_FALSE(network->isHandshakeStepDue()) << "the fallback start waits for the ready message";
  BattleWireWriter ready(21 + 20);
  ready.put<int32_t>(0, 80022).put<int32_t>(4, -1).put<uint8_t>(20, 0);
  ready.put<int64_t>(21, kFirst).put<int16_t>(29, 100).put<int64_t>(31, kSecond).put<int16_t>(39, 100);
  deliver(ready.bytes());
  EXPECT_TRUE(network->isHandshakeStepDue());
  EXPECT_FALSE(logic.isStarted());
  EXPECT_GT(stepUntilNotDue(), 0);
  EXPECT_TRUE(logic.isStarted());
  EXPECT_FALSE(network->isHandshakeStepDue());
  scheduler.unscheduleAllForTarget(network.get());
}

TEST_F(StreamEcho, EveryHandlerReadsOnlyTheBytesItWasGiven) {
  startBattle();
  logic.setServerTime(1000000);
  // Every message id the link handles, at every size up to past its longest
  // fixed part, in a buffer of exactly that size: the sanitizer sees any read
  // beyond it. The bytes come from a fixed generator, so every run is the same.
  const int32_t ids[] = {80020, 80021, 80022, 80023, 80024, 80026, 80028, 80033, 80035, 80123, 80124, 80127,
                         80130, 80131, 80800, 80700, 80101, 80139, 80102, 80105, 80106, 80107, 80108, 80109,
                         80110, 80112, 80113, 80114, 80115, 80116, 80117, 80128, 80133, 80136, 80137, 80138};
  uint32_t seed = 12345;
  for (const int32_t id : ids) {
    for (unsigned size = 0; size <= 72; ++size) {
      std::unique_ptr<uint8_t[]> bytes(new uint8_t[size > 0 ? size : 1]);
      for (unsigned i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<uint8_t>(seed >> 16);
      }
      if (size >= 4) std::memcpy(bytes.get(), &id, 4);
      const int32_t noFrame = -1;
      if (size >= 8) std::memcpy(bytes.get() + 4, &noFrame, 4);
      socket.responseDistribute(size > 0 ? bytes.get() : nullptr, size);
      network->deliver(size > 0 ? bytes.get() : nullptr, size);
    }
  }
  EXPECT_GT(network->getRefusedCount(), 0);
  EXPECT_EQ(logic.getPlayers().size(), 3u);  // the start message was not rebuilt
}

}  // namespace
