// The end test, the end hook and the exact bytes of the requests the logic
// sends: 70023 end notice, 70035 end request, 70026 battle report and 70131
// verification record.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "LogicTestKit.h"
#include "battle/logic/RecordingSendSink.h"

using namespace logictest;

namespace {

// Two lowercase digits per byte, so byte n of a message starts at character 2n; the substr calls
// below count on that. The third char of pair holds the terminator.
std::string hex(const std::vector<uint8_t>& bytes) {
  std::string text;
  char pair[3];
  for (const uint8_t byte : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", byte);
    text += pair;
  }
  return text;
}

// Player 7 of team 1 is the local player and player 9 of team 2 the enemy. The sink records what
// the logic sends. A test that replaces logic must connect the sink, and the services where it
// needs them, to the new object and make its players again.
class BattleEndTest : public LogicFixture {
 protected:
  BattleEndTest() {
    tables.addUnit(1001, 100, 0, 1);
    tables.addUnit(11003, 300, 100, 0);
    tables.addUnit(11010, 1000, 0, 0);
    logic->setSendSink(&sink);
    logic->setStartDelay(0);
    logic->setServerTime(1000000);
    self = makePlayer(7, 1);
    enemy = makePlayer(9, 2);
    logic->setSelf(self);
  }

  // Besides making the unit, this hands it to the logic, which the end test needs. The report
  // tests use makeUnit alone, since they only feed records. The reference lets a test change hp or
  // the build state afterwards.
  FakeUnit& addBuilding(int32_t id, BattlePlayer* owner) {
    FakeUnit& building = makeUnit(id, 11003, kUnitClassBuilding, owner);
    logic->addUnit(&building);
    return building;
  }

  RecordingSendSink sink;
  BattlePlayer* self = nullptr;
  BattlePlayer* enemy = nullptr;
};

TEST_F(BattleEndTest, TheLastTeamWithBuildingsWins) {
  struct Case {
    const char* name;
    bool enemyBuildingDies;
    bool enemyBuildingNotStarted;
    bool ownBuildingDies;
    bool ends;
    int32_t winner;
  };
  // A building that is placed but not started does not hold its team, even with hp left. When both
  // sides lose their last building in the same check there is no winner, and the battle goes on
  // with winner 0.
  const Case cases[] = {
      {"both stand", false, false, false, false, 0},
      {"enemy destroyed", true, false, false, true, 1},
      {"enemy only placed", false, true, false, true, 1},
      {"own destroyed", false, false, true, true, 2},
      {"nobody left", true, false, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh logic, because an ended battle stays ended. The old logic is
    // replaced before units.clear() destroys the units it was given pointers to.
    logic = std::make_unique<BattleLogic>();
    logic->setServices(&services);
    logic->setSendSink(&sink);
    sink.clear();
    units.clear();
    self = makePlayer(7, 1);
    enemy = makePlayer(9, 2);
    FakeUnit& own = addBuilding(10001, self);
    FakeUnit& theirs = addBuilding(10002, enemy);
    theirs.beforeBuildStart = c.enemyBuildingNotStarted;
    if (c.enemyBuildingDies) theirs.hp = 0;
    if (c.ownBuildingDies) own.hp = 0;
    logic->setStartDelay(0);
    logic->setServerTime(1000);
    runUntil(100);
    EXPECT_EQ(logic->isEnded(), c.ends);
    EXPECT_EQ(logic->getWinnerTeam(), c.winner);
    if (c.ends) {
      // The end notice goes out before the report.
      ASSERT_EQ(sink.messageIds(), (std::vector<int32_t>{70023, 70026}));
      // 70023 is 0x11187, sent low byte first as 87110100; the winning team follows in two bytes.
      EXPECT_EQ(hex(sink.sent()[0]), c.winner == 1 ? "871101000100" : "871101000200");
      // An ended battle runs no further frame, so nothing is sent twice.
      EXPECT_FALSE(logic->runOneFrame());
      logic->update(1.0f);
      EXPECT_EQ(logic->getBattleTime(), 100);
      EXPECT_EQ(sink.sent().size(), 2u);
    } else {
      EXPECT_TRUE(sink.sent().empty());
    }
  }
}

// The enemy has a live soldier but no building, and the other building belongs to team 0, so team
// 1 is the last one standing at the first check.
TEST_F(BattleEndTest, NeutralBuildingsAndSoldiersDoNotHoldATeam) {
  BattlePlayer* neutral = makePlayer(0, 0);
  addBuilding(10001, self);
  addBuilding(10002, neutral);
  FakeUnit& soldier = makeUnit(10003, 1001, kUnitClassSoldier, enemy);
  logic->addUnit(&soldier);
  runUntil(100);
  EXPECT_TRUE(logic->isEnded());
  EXPECT_EQ(logic->getWinnerTeam(), 1);
  EXPECT_EQ(soldier.stands, 1);  // the end hook stops every soldier
  EXPECT_EQ(services.timeScales, std::vector<float>{1.0f});
}

// The message is the bare id, 70035 or 0x11193, with no payload. The battle keeps running after
// the request.
TEST_F(BattleEndTest, LeavingALiveBattleOnlyAsksTheServer) {
  logic->endGame(false);
  EXPECT_EQ(hex(sink.sent().at(0)), "93110100");
  EXPECT_FALSE(logic->isEnded());
}

TEST_F(BattleEndTest, LeavingAReplayEndsItAndReturnsToTheRightScene) {
  // A list player id below 1 leads to scene 3, and 42 leads to scene 6. The calls are cleared in
  // each round so the count can be 1, while the sink is not, so the last check covers both rounds.
  for (const int64_t listPlayer : {int64_t{0}, int64_t{42}}) {
    logic = std::make_unique<BattleLogic>();
    logic->setServices(&services);
    logic->setSendSink(&sink);
    services.calls.clear();
    services.replayListPlayerId = listPlayer;
    logic->replayGame(100);
    logic->endGame(true);
    EXPECT_TRUE(logic->isEnded());
    EXPECT_EQ(services.count(listPlayer < 1 ? "switchScene 3 4" : "switchScene 6 4"), 1);
  }
  EXPECT_TRUE(sink.sent().empty());
}

TEST_F(BattleEndTest, TheBattleReportHasTheExactLayout) {
  const int32_t chosen[] = {1001};
  self->setSelectUnitType(chosen, 1);
  self->setMissileType(2);
  self->useMissile();
  self->addGold(300, false);
  FakeUnit& rifle = makeUnit(10001, 1001, kUnitClassSoldier, self);
  FakeUnit& tower = makeUnit(10005, 11003, kUnitClassBuilding, self);
  FakeUnit& enemyRifle = makeUnit(10003, 1001, kUnitClassSoldier, enemy);
  self->recordTrainCount(&rifle, 2, false);
  self->recordTrainCount(&tower, 1, false);
  // Only the killer's side is recorded here, which is why player 9's record below shows no loss.
  self->recordKillCount(&rifle, &enemyRifle, 1);
  self->checkDaze(command(kActionMove, 1, 500, 7));
  enemy->checkDaze(command(kActionMove, 1, 500, 9));
  // No frame runs in this test, so the winner is set by hand and the last frame in the report is
  // 0.
  logic->setWinnerTeam(1);
  logic->submitBattleReport();

  const std::string expected =
      // id 70026, last frame 0, winner 1, P S B K
      "8a110100" "00000000" "0100" "0200" "0100" "0100" "0100"
      // player 7: income 300, killed 1, lost 0, missile 2, total 230, bases 0,
      // missiles 1, production 180, kill 50, loss 0, not idle
      "0700000000000000" "2c010000" "0100" "0000" "0200" "e6000000" "0000" "0100" "b4000000" "32000000"
      "00000000" "0000"
      // player 9: nothing at all
      "0900000000000000" "00000000" "0000" "0000" "0000" "00000000" "0000" "0000" "00000000" "00000000"
      "00000000" "0000"
      // soldier 1001 of player 7: level 1, trained 2, kills 1, losses 0
      "0700000000000000" "e9030000" "0100" "02000000" "01000000" "00000000"
      // building 10005 (type 11003) of player 7: level 1, built 1, reserved 0, losses 0
      "0700000000000000" "15270000" "fb2a0000" "0100" "01000000" "00000000" "00000000"
      // player 7's 1001 killed one 1001
      "0700000000000000" "e9030000" "e9030000" "0100";
  ASSERT_EQ(sink.sent().size(), 1u);
  // Header 18, two players at 40, one soldier type at 26, one building at 30 and one kill pair at
  // 18 make 172 bytes.
  EXPECT_EQ(sink.sent()[0].size(), 18u + 2 * 40 + 26 + 30 + 18);
  EXPECT_EQ(hex(sink.sent()[0]), expected);
}

TEST_F(BattleEndTest, ReportLengthFollowsTheRecordCounts) {
  // Two players with 3 and 4 chosen types, 2 and 0 buildings, one kill pair.
  const int32_t selfTypes[] = {1001, 1002, 1003};
  const int32_t enemyTypes[] = {1001, 1002, 1003, 1004};
  self->setSelectUnitType(selfTypes, 3);
  enemy->setSelectUnitType(enemyTypes, 4);
  FakeUnit& rifle = makeUnit(10001, 1001, kUnitClassSoldier, self);
  FakeUnit& victim = makeUnit(10002, 1002, kUnitClassSoldier, enemy);
  // Both buildings share type 11003 but have their own ids, and each gets a record of its own.
  // Chosen soldier types get one too, even if none was trained.
  self->recordTrainCount(&makeUnit(10010, 11003, kUnitClassBuilding, self), 1, true);
  self->recordTrainCount(&makeUnit(10011, 11003, kUnitClassBuilding, self), 1, true);
  self->recordKillCount(&rifle, &victim, 1);
  logic->submitBattleReport();
  ASSERT_EQ(sink.sent().size(), 1u);
  // 18 + 2 * 40 + 7 * 26 + 2 * 30 + 18 = 358.
  EXPECT_EQ(sink.sent()[0].size(), 358u);
  // Skips the id, last frame and winner, 10 bytes or 20 digits, to reach the four counts: 2
  // players, 7 soldier types, 2 buildings, 1 kill pair.
  EXPECT_EQ(hex(sink.sent()[0]).substr(20, 16), "0200070002000100");
}

TEST_F(BattleEndTest, AtMostTenPlayersAreReportedAndNeverTheNeutralOne) {
  struct Case {
    int players;  // besides the two of the fixture and the neutral one
    int reported;
  };
  // With 7 extra players there are ten including the neutral one, and nine records follow the
  // header: 18 + 360 = 378 bytes. With one more, the report is still sent, but as the 18-byte
  // header alone.
  for (const Case c : {Case{7, 9}, Case{8, 0}}) {
    logic = std::make_unique<BattleLogic>();
    logic->setSendSink(&sink);
    sink.clear();
    makePlayer(7, 1);
    makePlayer(9, 2);
    for (int i = 0; i < c.players; ++i) makePlayer(100 + i, 1);
    makePlayer(0, 0);
    logic->submitBattleReport();
    ASSERT_EQ(sink.sent().size(), 1u);
    EXPECT_EQ(sink.sent()[0].size(), 18u + 40u * static_cast<unsigned>(c.reported));
  }
}

TEST_F(BattleEndTest, AnIdlePlayerIsReportedIdle) {
  // Neither team has a building, so no winner ends the battle on the way and the report is the
  // first message in the sink. No player gives a command in all that time.
  runUntil(180000);
  logic->submitBattleReport();
  // Idle flag of the first player: the last two bytes of its 40-byte record.
  EXPECT_EQ(hex(sink.sent().at(0)).substr(2 * (18 + 38), 4), "0100");
}

TEST_F(BattleEndTest, VerificationIsSentOnlyForTheLocalPlayersDestroyers) {
  FakeUnit& base = makeUnit(10004, 11010, kUnitClassBuilding, enemy);
  FakeUnit& ownRifle = makeUnit(10001, 1001, kUnitClassSoldier, self);
  FakeUnit& enemyRifle = makeUnit(10002, 1001, kUnitClassSoldier, enemy);
  logic->setServerTime(1500);
  logic->update(1.5f);
  ASSERT_EQ(logic->getBattleTime(), 1500);
  ASSERT_FALSE(logic->isRecovering());
  // The enemy's rifle comes first, while the sink is still empty, so the check shows that its kill
  // sends nothing.
  logic->sendVerifyData(&base, &enemyRifle);
  EXPECT_TRUE(sink.sent().empty());
  logic->sendVerifyData(&base, &ownRifle);
  ASSERT_EQ(sink.sent().size(), 1u);
  // Among the fields are players 7 and 9, the destroyed building 10004 (14270000), its type 11010
  // (022b0000) and, at the end, the battle time 1500 (dc050000).
  EXPECT_EQ(hex(sink.sent()[0]),
            "f3110100" "00000000" "00000000" "0700000000000000" "0900000000000000" "0200" "14270000" "022b0000"
            "00000000" "dc050000");

  // In a replay the same call that was sent a moment ago adds no message, so the count stays at 1.
  logic->replayGame(100);
  logic->sendVerifyData(&base, &ownRifle);
  EXPECT_EQ(sink.sent().size(), 1u);
}

TEST_F(BattleEndTest, WithoutAConnectionRequestsAreDroppedQuietly) {
  // The fixture's sink was connected before, so its staying empty shows the logic has let go of
  // it.
  logic->setSendSink(nullptr);
  logic->endGame(false);
  logic->submitBattleReport();
  EXPECT_TRUE(sink.sent().empty());
}

}  // namespace
