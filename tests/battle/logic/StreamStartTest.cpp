// The battle start message: golden bytes in, players, upgrades and starting
// units out; short and lying messages refused without being read past their end.
#include <gtest/gtest.h>

#include "StreamTestKit.h"
#include "support/LogCapture.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"

using namespace streamtest;

namespace {

// Fixture that wires a real BattleLogic and BattleNetwork to recording services and a recording
// host. A test encodes a start message, pushes it through the link, then reads the result from the
// logic, the host's calls and the captured requests.
class StreamStart : public ::testing::Test {
 protected:
  // The unit factory must be in place before a start message arrives, as the starting units come
  // from it. Taking kFirst as the own player is the default here; the observer test overrides it
  // before delivering.
  StreamStart() {
    services.factory = [this](int32_t type) { return factory.make(type); };
    services.install(logic);
    network = std::make_unique<BattleNetwork>(&logic, socket, &host);
    network->setOwnPlayerId(kFirst);
    network->setRequestObserver([this](const std::vector<uint8_t>& r) { requests.push_back(r); });
  }
  // The link holds pointers to the logic and the host, and its observer writes to requests.
  // Dropping it here ends it while all of them are still alive; by member order alone, requests
  // would be destroyed first.
  ~StreamStart() override { network.reset(); }

  void deliverStart(const BattleStartMessage& start) {
    std::vector<uint8_t> bytes = start.encode();
    network->deliver(bytes.data(), static_cast<unsigned>(bytes.size()));
  }

  // Members are destroyed in reverse order, so the pool is drained last, after the logic is gone.
  // Likewise the tables and the factory, which owns the fake units, outlive the logic that uses
  // them.
  PoolDrain drain;
  StreamTables tables;
  UnitFactory factory;
  logictest::RecordingServices services;
  BattleLogic logic;
  NetManager socket{"StartTest"};
  RecordingHost host;
  std::unique_ptr<BattleNetwork> network;
  std::vector<std::vector<uint8_t>> requests;
};

TEST_F(StreamStart, GoldenBytesMatchTheLayout) {
  BattleStartMessage start = twoPlayerStart();
  start.players[1].robotFlag = 1;
  start.players[1].robotLevel = 3;
  const std::vector<uint8_t> bytes = start.encode();
  // The player area has a fixed size: 35 bytes of head plus ten slots of 340 make 3435, and the
  // 4-byte length of the unit list brings it to 3439. Two players therefore take as much room as
  // ten, and only the 36-byte unit records vary.
  ASSERT_EQ(bytes.size(), 3439u + 4 * 36u);
  const BattleWireReader in(bytes.data(), bytes.size());
  EXPECT_EQ(in.i32(0), 80021);
  EXPECT_EQ(in.i32(4), -1);
  EXPECT_EQ(in.i16(20), 42);
  EXPECT_EQ(in.i32(22), 7);
  EXPECT_EQ(in.i32(26), 9);
  EXPECT_EQ(in.i32(31), 2);
  EXPECT_EQ(in.i64(35), kFirst);
  EXPECT_EQ(in.i64(35 + 340), kSecond);
  EXPECT_EQ(in.text(35 + 20, 50), "P1001");
  EXPECT_EQ(in.i16(35 + 72), 10);
  EXPECT_EQ(in.i32(35 + 76), 1500);
  EXPECT_EQ(in.i32(35 + 94), kSoldier);
  EXPECT_EQ(in.u32(35 + 94 + 12), 110u);
  EXPECT_EQ(in.i16(35 + 340 + 90), 1);
  // The robot level fills the last two bytes of the 340-byte record, so a shift in any earlier
  // field shows up here.
  EXPECT_EQ(in.u16(35 + 340 + 338), 3);
  EXPECT_EQ(in.i32(3435), 4 * 36);
  EXPECT_EQ(in.i64(3439), kFirst);
  EXPECT_EQ(in.i16(3439 + 8), kSoldier);
  EXPECT_EQ(in.f32(3439 + 18), 5.0f);

  // Parsing the same bytes back checks that both directions agree, and that the player count, not
  // the ten slots, decides how many players come out.
  BattleStartMessage back;
  ASSERT_EQ(BattleStartMessage::parse(bytes.data(), bytes.size(), back), BattleStartMessage::Status::Ok);
  EXPECT_EQ(back.players.size(), 2u);
  EXPECT_EQ(back.units.size(), 4u);
  EXPECT_EQ(back.players[1].robotLevel, 3);
  EXPECT_EQ(back.units[3].ownerId, 0);
}

TEST_F(StreamStart, BuildsPlayersInMessageOrderWithTheNeutralLast) {
  deliverStart(twoPlayerStart());
  const auto& players = logic.getPlayers();
  ASSERT_EQ(players.size(), 3u);
  EXPECT_EQ(players[0].getPlayerId(), kFirst);
  EXPECT_EQ(players[1].getPlayerId(), kSecond);
  EXPECT_EQ(players[2].getPlayerId(), 0);
  EXPECT_EQ(players[2].getMissileType(), 1001);
  const BattlePlayer& first = players[0];
  EXPECT_EQ(first.getName(), "P1001");
  EXPECT_EQ(first.getColor(), 1);  // colour id 10 modulo 9
  EXPECT_EQ(first.getTeam(), 1);
  EXPECT_EQ(first.getGold(), 1500);
  EXPECT_EQ(first.getCrystal(), 300);
  EXPECT_EQ(first.getRecordValue(), 77);
  EXPECT_EQ(first.getMissileType(), 1002);
  EXPECT_EQ(first.getHeadId(), 4);
  EXPECT_EQ(first.getHeadWindow(), 2);
  ASSERT_FALSE(first.getSelectUnitType().empty());
  EXPECT_EQ(first.getSelectUnitType().front(), kSoldier);
  // The first radar waits a further 300000 beyond the start delay, while a rally is possible as
  // soon as the delay is over.
  EXPECT_EQ(first.getNextRadarTime(), logic.getStartDelay() + 300000);
  EXPECT_EQ(first.getNextRallyTime(), logic.getStartDelay());
  EXPECT_EQ(logic.getSelf(), logic.getPlayer(kFirst));
  EXPECT_EQ(logic.getRoomClass(), 42);
  EXPECT_EQ(logic.getServerTime(), 0);
  EXPECT_EQ(logic.getRevealTime(), 0);  // reveal switch off
  EXPECT_EQ(PlayerInfo::instance(true)->getRoomId(), 7);
  EXPECT_EQ(host.count("initBattleUI 1001"), 1);
  EXPECT_EQ(services.robotInits, 1);
  EXPECT_TRUE(network->isInitDone());
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requestId(requests.back()), 70022);
  // The reader is given just six bytes: the 32-bit id at 0 and the 16-bit value at 4.
  EXPECT_EQ(BattleWireReader(requests.back().data(), 6).i16(4), 100);
  EXPECT_TRUE(logic.isStarted());  // the host runs the fallback delay at once
}

TEST_F(StreamStart, StartingUnitsGetIdsOwnersAndPopulation) {
  deliverStart(twoPlayerStart());
  const auto& units = logic.getUnits();
  ASSERT_EQ(units.size(), 4u);
  // Ids count up from 10001 in message order, and the ownerless mine takes one as well.
  EXPECT_EQ(units[0]->getUnitId(), 10001);
  EXPECT_EQ(units[3]->getUnitId(), 10004);
  EXPECT_EQ(units[0]->getPlayer(), logic.getPlayer(kFirst));
  EXPECT_EQ(units[3]->getPlayer(), nullptr);  // the ownerless mine changes no player
  EXPECT_EQ(units[1]->getTile().x, 40.0f);
  const BattlePlayer* first = logic.getPlayer(kFirst);
  const BattlePlayer* second = logic.getPlayer(kSecond);
  // One soldier costs 2. The depot's population of 10 is not counted as used but added to the
  // starting limit of 20.
  EXPECT_EQ(first->getPopulation(), 2);
  EXPECT_EQ(first->getPopulationMax(), 20 + 10);  // the depot raises the limit
  EXPECT_EQ(second->getPopulationMax(), 20);
}

TEST_F(StreamStart, UpgradesGetOneLabEntryAndEveryBuildingType) {
  BattleStartMessage start = twoPlayerStart();
  start.players[0].choices[1] = {kSoldier, 100, 100, 100};  // a second barrack unit: still one lab entry
  start.players[0].choices[2] = {10002, 0, 0, 0};
  deliverStart(start);
  const auto* list = &logic.getPlayer(kFirst)->getUpgrades();
  std::vector<int32_t> types;
  for (const BattlePlayer::UnitUpgrade& entry : *list) types.push_back(entry.type);
  // The choices come first in slot order, duplicates kept. Then follow the labs, 11007 for the
  // barrack unit and 11008 for the chariot unit, and last the buildings in table order. The hidden
  // 11099 and the mine are left out.
  const std::vector<int32_t> expected = {kSoldier, kSoldier, 10002, 11007, 11008, kBarrack, 11004, kDepot};
  EXPECT_EQ(types, expected);
  // The soldier's choice carries 110, 120 and 130, which are percentages: 110 becomes both factors
  // at 1.1, 120 the hit points at 1.2 and 130 the speed at 1.3.
  EXPECT_FLOAT_EQ((*list)[0].effect.moveSpeed, 1.3f);
  EXPECT_FLOAT_EQ((*list)[0].effect.hpMax, 1.2f);
  EXPECT_FLOAT_EQ((*list)[0].effect.factors[0], 1.1f);
  EXPECT_FLOAT_EQ((*list)[0].effect.factors[1], 1.1f);
  // Technology 501 has rows for both kSoldier and 10002, and this player holds both types, yet it
  // appears once.
  const std::vector<int32_t> effects = {501, 502, 503};
  EXPECT_EQ(logic.getPlayer(kFirst)->getTechnologyEffectIds(), effects);

  // With a single choice filled, the lab entry follows at index 1, so empty choice slots leave no
  // entry.
  EXPECT_EQ(logic.getPlayer(kSecond)->getUpgrades()[1].type, 11007);
}

TEST_F(StreamStart, ComputerPlayersGetTheirReactionDelay) {
  BattleStartMessage start = twoPlayerStart();
  start.players.push_back(player(1003, 2, 0));
  start.players[2].robotFlag = 1;
  start.players[2].robotLevel = 3;
  start.players[0].robotFlag = 1;
  start.players[0].robotLevel = 3;
  start.players[1].robotFlag = 1;
  start.players[1].robotLevel = 99;  // no such row
  deliverStart(start);
  ASSERT_NE(logic.getPlayer(1003), nullptr);
  // The product is 28, which gives 28 * 25 = 700 on top of the row's minimum of 300. The step of
  // 25 is the row's span, 1300 - 300, split into 40 parts.
  EXPECT_EQ(logic.getPlayer(1003)->robotState().reactTime, 1000);  // 300 + ((7*2*2) mod 40) * 25
  // The first listed player has a product of zero and so gets the bare minimum. The next one names
  // a level without a row, and its delay stays at 0.
  EXPECT_EQ(logic.getPlayer(kFirst)->robotState().reactTime, 300);
  EXPECT_EQ(logic.getPlayer(kSecond)->robotState().reactTime, 0);
  EXPECT_EQ(logic.getPlayer(1003)->robotState().muster, 1);
}

TEST_F(StreamStart, ARobotPlayerWithoutARobotEngineEndsTheStart) {
  // The engine has to go before delivery, because the start message is what asks for it.
  logic.setRobotEngine(nullptr);
  BattleStartMessage start = twoPlayerStart();
  start.players[1].robotFlag = 1;
  testsupport::LogCapture log;
  deliverStart(start);
  EXPECT_FALSE(network->isInitDone());
  EXPECT_NE(network->getStartError().find("no robot engine"), std::string::npos);
  int errors = 0;
  for (const testsupport::LogCapture::Line& line : log.lines()) errors += line.level == engine::LogLevel::Error ? 1 : 0;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(services.robotInits, 0);
}

TEST_F(StreamStart, AnObserverWatchesTheFirstListedPlayer) {
  // Id 555 is not among the listed players, which is what makes this client an observer. The
  // viewed id stays 0 even though getSelf answers the first player.
  network->setOwnPlayerId(555);
  deliverStart(twoPlayerStart());
  EXPECT_EQ(logic.getViewedPlayerId(), 0);
  EXPECT_EQ(logic.getSelf(), logic.getPlayer(kFirst));
  EXPECT_EQ(host.count("initViewerUI"), 1);
}

TEST_F(StreamStart, ARepeatedStartMessageDoesNothing) {
  deliverStart(twoPlayerStart());
  BattleStartMessage other = twoPlayerStart();
  // The extra player makes the second message tell itself apart: had it been applied, the player
  // count would no longer be 3, the two listed players plus the neutral one.
  other.players.push_back(player(1003, 3, 0));
  deliverStart(other);
  EXPECT_EQ(logic.getPlayers().size(), 3u);
  EXPECT_EQ(logic.getUnits().size(), 4u);
}

TEST_F(StreamStart, ShortAndLyingMessagesAreRefused) {
  const std::vector<uint8_t> good = twoPlayerStart().encode();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    BattleStartMessage::Status status;
  };
  std::vector<Case> cases;
  // Byte 2000 falls inside the sixth player slot, which spans 1735 to 2075, so the fixed area is
  // incomplete although both real players are there.
  cases.push_back({"cut inside the player records", std::vector<uint8_t>(good.begin(), good.begin() + 2000),
                   BattleStartMessage::Status::Short});
  cases.push_back({"head only", std::vector<uint8_t>(good.begin(), good.begin() + 12),
                   BattleStartMessage::Status::Short});
  std::vector<uint8_t> tooMany = good;
  int32_t eleven = 11;
  // The player count sits at offset 31, which is not aligned for an int32_t, hence memcpy. Eleven
  // is one more than the slots hold.
  std::memcpy(tooMany.data() + 31, &eleven, 4);
  cases.push_back({"eleven players", tooMany, BattleStartMessage::Status::BadPlayerCount});
  std::vector<uint8_t> negative = good;
  int32_t minusOne = -1;
  std::memcpy(negative.data() + 31, &minusOne, 4);
  cases.push_back({"negative player count", negative, BattleStartMessage::Status::BadPlayerCount});
  std::vector<uint8_t> longList = good;
  // Claims 180 bytes of units where 144 follow. The cut list below is the reverse: the length
  // still says 144 but only 134 bytes remain.
  int32_t lying = 5 * 36;
  std::memcpy(longList.data() + 3435, &lying, 4);
  cases.push_back({"unit list longer than sent", longList, BattleStartMessage::Status::BadUnitLength});
  std::vector<uint8_t> cutUnits(good.begin(), good.end() - 10);
  cases.push_back({"last unit cut short", cutUnits, BattleStartMessage::Status::BadUnitLength});
  std::vector<uint8_t> negativeList = good;
  std::memcpy(negativeList.data() + 3435, &minusOne, 4);
  cases.push_back({"negative unit list", negativeList, BattleStartMessage::Status::BadUnitLength});

  int refused = 0;
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    BattleStartMessage out;
    // Exactly the bytes received: a read past the end is caught by the sanitizer.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[c.bytes.size()]);
    std::memcpy(exact.get(), c.bytes.data(), c.bytes.size());
    EXPECT_EQ(BattleStartMessage::parse(exact.get(), c.bytes.size(), out), c.status);
    network->deliver(exact.get(), static_cast<unsigned>(c.bytes.size()));
    // One link and one logic serve every case, so a refused message must leave no players behind,
    // and each one must raise the count by exactly one.
    EXPECT_TRUE(logic.getPlayers().empty());
    EXPECT_EQ(network->getRefusedCount(), ++refused);
  }
  EXPECT_FALSE(network->isInitDone());
  // Trailing bytes that fill no unit record are ignored.
  std::vector<uint8_t> trailing = good;
  trailing.insert(trailing.end(), 7, 0);
  // The length covers the tail too: 151 bytes hold four records of 36 with 7 left over. This
  // delivery also shows that the refusals before it did not use up the link's single start.
  int32_t withTail = 4 * 36 + 7;
  std::memcpy(trailing.data() + 3435, &withTail, 4);
  network->deliver(trailing.data(), static_cast<unsigned>(trailing.size()));
  EXPECT_EQ(logic.getUnits().size(), 4u);
}

}  // namespace
