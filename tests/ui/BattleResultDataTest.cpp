// The result of a finished battle as both forms deliver it: the packed report
// 80026 and the stored result JSON, then the sides, the MVP of each, the
// wonderful-battle test and the rank points.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/LoopbackBattleServer.h"
#include "ui/Panels/battleResult/BattleResultData.h"

namespace {

using namespace battleresult;

// Copies byte by byte because fields such as the 32-bit one at offset 22 are not aligned. Callers
// name the type, since it decides how many bytes are written. There is no bounds check: `at` plus
// that size must lie within the vector.
template <typename T>
void put(std::vector<uint8_t>& bytes, size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// A report of `players` records (ids 101, 102, ...) and `extra` trailing bytes.
std::vector<uint8_t> report(int players, size_t extra) {
  // The buffer starts as zeros, so the gaps between the fields written below, such as bytes 4 to
  // 19 of the head, read as 0.
  std::vector<uint8_t> bytes(kReportHeadSize + kPlayerRecordSize * static_cast<size_t>(players) + extra, 0);
  put<int32_t>(bytes, 0, kReportMessage);
  put<int16_t>(bytes, 20, 2);
  put<int32_t>(bytes, 22, 754);
  put<int16_t>(bytes, 26, 150);
  put<int32_t>(bytes, 28, 88001);
  put<int32_t>(bytes, 32, 1767225600);
  for (int k = 0; k < players; ++k) {
    // Records follow the head without padding, each one `kPlayerRecordSize` after the last. Bytes
    // 16-17 and 24-25 of a record are not written here and stay 0.
    const size_t at = kReportHeadSize + kPlayerRecordSize * static_cast<size_t>(k);
    put<int64_t>(bytes, at, 101 + k);
    // Values that depend on `k` differ between records, so reading the wrong record shows up: the
    // second has gold 1201 and score 899.
    put<int32_t>(bytes, at + 8, 1200 + k);
    // Negative on purpose, to show that the 16-bit counts are read as signed.
    put<int16_t>(bytes, at + 12, -3);
    put<int16_t>(bytes, at + 14, 7);
    put<int32_t>(bytes, at + 18, 900 - k);
    put<int16_t>(bytes, at + 22, -1);
    put<int32_t>(bytes, at + 26, 31);
    put<int32_t>(bytes, at + 30, 32);
    put<int32_t>(bytes, at + 34, 33);
  }
  return bytes;
}

TEST(BattleResultDataTest, APackedReportGivesWholeRecordsOnlyAndNoHeadWhenShort) {
  // The 10 trailing bytes are too few for a third record and must be dropped, not read as a
  // partial player.
  const std::vector<uint8_t> two = report(2, 10);
  const ResBattleReport read = readBattleReport(two.data(), two.size());
  ASSERT_TRUE(read.hasHead);
  EXPECT_EQ(read.head.winTeam, 2);
  EXPECT_EQ(read.head.battleTime, 754);
  EXPECT_EQ(read.head.roomType, 150);
  EXPECT_EQ(read.head.roomId, 88001);
  EXPECT_EQ(read.head.roomCreateTime, 1767225600);
  ASSERT_EQ(read.players.size(), 2u);
  // The second record is the one checked, since it is right only if both the head size and the
  // record size are.
  EXPECT_EQ(read.players[1].playerId, 102);
  EXPECT_EQ(read.players[1].obtainedGold, 1201);
  EXPECT_EQ(read.players[1].killCount, -3);
  EXPECT_EQ(read.players[1].lossCount, 7);
  EXPECT_EQ(read.players[1].score, 899);
  EXPECT_EQ(read.players[1].valueH, -1);
  EXPECT_EQ(read.players[1].buildKillValue, 31);
  EXPECT_EQ(read.players[1].killValue, 32);
  EXPECT_EQ(read.players[1].beKilledValue, 33);

  const std::vector<uint8_t> head = report(0, 0);
  // Thirty bytes end inside the room id at 28 to 31 but hold the whole winning team at 20. That
  // team still reads as 0, so the head is taken entirely or not at all.
  const ResBattleReport short30 = readBattleReport(head.data(), 30);
  EXPECT_FALSE(short30.hasHead);
  EXPECT_EQ(short30.head.winTeam, 0);
  EXPECT_EQ(short30.head.roomId, 0);
  EXPECT_TRUE(short30.players.empty());
  // A null pointer is refused even when the given length would be enough for a head.
  EXPECT_FALSE(readBattleReport(nullptr, 400).hasHead);
}

// The bytes come from the loopback server's own packer instead of the offsets in `report`, so this
// fails if packer and reader stop agreeing on the layout.
TEST(BattleResultDataTest, TheLoopbackBattleServersReportReadsBackRecordForRecord) {
  testsupport::LoopbackBattleServer server({}, {});
  testsupport::LoopbackBattleServer::BattleReport sent;
  sent.winTeam = 2;
  sent.battleSeconds = 301;
  sent.roomType = 150;
  sent.roomId = 77;
  sent.roomCreateTime = 1767225600;
  // The first id is 2^33 + 1, which does not fit 32 bits; cut short it would read as 1.
  sent.players = {{8589934593LL, 10, -1, 2, 900, 3, 4, 5, 6}, {202, 0, 0, 0, 0, 0, 0, 0, 0}};
  const std::vector<uint8_t> bytes = server.packReport(sent);
  ASSERT_EQ(bytes.size(), kReportHeadSize + 2 * kPlayerRecordSize);
  const ResBattleReport read = readBattleReport(bytes.data(), bytes.size());
  ASSERT_TRUE(read.hasHead);
  EXPECT_EQ(read.head.winTeam, 2);
  EXPECT_EQ(read.head.battleTime, 301);
  EXPECT_EQ(read.head.roomId, 77);
  ASSERT_EQ(read.players.size(), 2u);
  EXPECT_EQ(read.players[0].playerId, 8589934593LL);
  EXPECT_EQ(read.players[0].killCount, -1);
  EXPECT_EQ(read.players[0].score, 900);
  EXPECT_EQ(read.players[0].beKilledValue, 6);
  EXPECT_EQ(read.players[1].playerId, 202);
}

// The list has three entries, but the last is the number 7 and gives no row. Ids arrive as
// strings, which keeps 8589934593 exact.
TEST(BattleResultDataTest, AStoredResultReadsEveryMemberAndDefaultsTheMissingOnes) {
  const std::string text =
      R"({"status":{"flag":0},"data":{"R":3,"RID":7,"RCT":99,"T":2,"L":610,"VL":"https://rec.example/a/b.data",)"
      R"("FOG":1,"MID":0,"List":[{"PID":"8589934593","SID":4,"P":3,"PF":5,"E":"Ada","T":2,"C":1,"S":2,)"
      R"("F":500,"G":60,"K":7,"D":8,"M":1,"RB":0,"H":9,"LP":10,"BP":11,"KP":12},{"PID":"12","T":1},7]}})";
  const StoredResult stored = readStoredResult(text);
  ASSERT_TRUE(stored.valid);
  // A stored "R" of 3 stands for outcome 0, the draw, while 1 and 2 keep their values, as the
  // checks further down show.
  EXPECT_EQ(outcomeOfStored(stored.r), 0);
  EXPECT_EQ(stored.roomId, 7);
  EXPECT_EQ(stored.roomCreateTime, 99);
  EXPECT_EQ(stored.length, 610);
  EXPECT_TRUE(stored.hasReplay);
  EXPECT_EQ(stored.replayUrl, "https://rec.example/a/b.data");
  EXPECT_EQ(stored.replayFog, 1);
  // Map id 0 is a usable value and does not cancel the replay.
  EXPECT_EQ(stored.replayMapId, 0);
  ASSERT_EQ(stored.rows.size(), 2u);
  const BattleResultData& ada = stored.rows[0];
  EXPECT_EQ(ada.playerId, 8589934593LL);
  EXPECT_EQ(ada.serverId, 4);
  EXPECT_EQ(ada.headId, 3);
  EXPECT_EQ(ada.headFrameId, 5);
  EXPECT_EQ(ada.name, "Ada");
  EXPECT_EQ(ada.colorId, 1);
  EXPECT_EQ(ada.missileType, 2);
  EXPECT_EQ(ada.score, 500);
  EXPECT_EQ(ada.obtainedGold, 60);
  EXPECT_EQ(ada.killCount, 7);
  EXPECT_EQ(ada.lossCount, 8);
  EXPECT_TRUE(ada.isSelf);
  EXPECT_TRUE(ada.isMyTeam);
  EXPECT_EQ(ada.valueH, 9);
  EXPECT_EQ(ada.beKilledValue, 10);
  EXPECT_EQ(ada.buildKillValue, 11);
  EXPECT_EQ(ada.killValue, 12);
  // "M" absent: not the signed-in player, whatever its id.
  EXPECT_FALSE(stored.rows[1].isSelf);
  // `isMyTeam` compares the row's "T" with the "T" of the data: 1 against 2 here, 2 against 2 for
  // Ada.
  EXPECT_FALSE(stored.rows[1].isMyTeam);

  // An empty list is still a valid result; only the missing members fall back to zero, false or
  // empty text.
  const StoredResult plain = readStoredResult(R"({"data":{"R":1,"T":1,"List":[]}})");
  ASSERT_TRUE(plain.valid);
  EXPECT_FALSE(plain.hasReplay);
  EXPECT_TRUE(plain.replayUrl.empty());
  EXPECT_EQ(plain.length, 0);
  EXPECT_EQ(outcomeOfStored(plain.r), 1);
  EXPECT_EQ(outcomeOfStored(2), 2);

  // Covers empty text, a top level or "data" of the wrong type, and text cut off midway. Each has
  // to come back as not valid.
  for (const char* broken : {"", "[]", R"({"data":[1]})", R"({"data":)", "{\"data\":{\"List\":[[[[[[[["}) {
    EXPECT_FALSE(readStoredResult(broken).valid) << broken;
  }
  // Deep nesting has to be refused as well; a parser that recursed once per bracket would go
  // 100000 levels down.
  EXPECT_FALSE(readStoredResult(std::string(100000, '[')).valid);
}

// The outcome is seen from the reference team: 0 draw, 1 win, 2 loss. An own battle keeps the
// player's team even in a draw, while a watched draw falls back to team 1. A watcher of team 0
// takes the winner's side, so winner 2 gives outcome 1 for team 2.
TEST(BattleResultDataTest, OutcomesOfOwnAndWatchedBattles) {
  struct Case {
    const char* name;
    bool watched;
    int16_t winTeam;
    int16_t team;
    int16_t outcome;
    int16_t reference;
  };
  const Case cases[] = {
      {"own win", false, 1, 1, 1, 1},
      {"own loss", false, 2, 1, 2, 1},
      {"own draw", false, 0, 2, 0, 2},
      {"watched draw takes team 1", true, 0, 2, 0, 1},
      {"watched winner", true, 2, 2, 1, 2},
      {"watched loser", true, 1, 2, 2, 2},
      {"watched nobody sees the winner", true, 2, 0, 1, 2},
  };
  for (const Case& c : cases) {
    const LiveOutcome seen = c.watched ? watchedOutcome(c.winTeam, c.team) : ownOutcome(c.winTeam, c.team);
    EXPECT_EQ(seen.outcome, c.outcome) << c.name;
    EXPECT_EQ(seen.referenceTeam, c.reference) << c.name;
  }
}

// Sets only what the MVP and wonderful-battle tests vary; the remaining members keep their
// defaults.
BattleResultData row(int64_t id, int16_t team, int32_t score, int32_t colour, bool self = false) {
  BattleResultData made;
  made.playerId = id;
  made.team = team;
  made.score = score;
  made.colorId = colour;
  made.isSelf = self;
  return made;
}

TEST(BattleResultDataTest, TheMvpOfASideIsTheBestScoreThenTheLowerColourThenTheEarlierRow) {
  // All three score 300, so colour decides: 2 beats 4, and of the two rows with colour 2 the
  // earlier one is chosen.
  std::vector<BattleResultData> side = {row(1, 1, 300, 4), row(2, 1, 300, 2), row(3, 1, 300, 2)};
  markMvp(side);
  EXPECT_FALSE(side[0].isMvp);
  EXPECT_TRUE(side[1].isMvp && side[1].showMvpBadge);
  EXPECT_FALSE(side[2].isMvp);

  // A score above 2^31 counts as the higher one (compared unsigned).
  std::vector<BattleResultData> wide = {row(1, 1, 5, 0), row(2, 1, -1, 3)};
  markMvp(wide);
  EXPECT_TRUE(wide[1].isMvp);

  // All zero: only a colour below 9 is chosen.
  std::vector<BattleResultData> zero = {row(1, 1, 0, 9), row(2, 1, 0, 10)};
  markMvp(zero);
  EXPECT_FALSE(zero[0].isMvp || zero[1].isMvp);

  // A player alone on a side is still its MVP, but gets neither the badge nor the timeline.
  std::vector<BattleResultData> alone = {row(1, 1, 10, 1, true)};
  markMvp(alone);
  EXPECT_TRUE(alone[0].isMvp);
  EXPECT_FALSE(alone[0].showMvpBadge);
  // Called after `markMvp`, which sets the marks on the rows in place.
  const OwnMvp lonely = checkIsMyMvp(alone);
  EXPECT_TRUE(lonely.isMyMvp);
  EXPECT_FALSE(lonely.playMvpTimeline);

  // A second player on the side is enough for the timeline to play.
  std::vector<BattleResultData> pair = {row(1, 1, 10, 1, true), row(2, 1, 5, 2)};
  markMvp(pair);
  EXPECT_TRUE(checkIsMyMvp(pair).playMvpTimeline);
}

// The conditions are a team sum of 100, two scores of 50 on a side, and at least 10 from everyone;
// both sides have to meet a condition for it to hold.
TEST(BattleResultDataTest, TwoOfThreeConditionsMakeABattleWonderful) {
  const std::string config = R"({"EveryoneScore":10,"Score":50,"ScoreNum":2,"TeamScore":100})";
  // The sum is 110, and the score of exactly 50 counts towards the two that are needed.
  const std::vector<BattleResultData> mine = {row(1, 1, 60, 0), row(2, 1, 50, 1)};
  // Team sums and counts hold, one score is below 10.
  std::vector<BattleResultData> theirs = {row(3, 2, 95, 2), row(4, 2, 50, 3), row(5, 2, 5, 4)};
  EXPECT_TRUE(checkIsWonderful(mine, theirs, 1, config));
  // Only the team sums hold.
  theirs = {row(3, 2, 95, 2), row(4, 2, 5, 3)};
  EXPECT_FALSE(checkIsWonderful(mine, theirs, 1, config));
  // Sums and everyone's score.
  theirs = {row(3, 2, 90, 2), row(4, 2, 20, 3)};
  EXPECT_TRUE(checkIsWonderful(mine, theirs, 1, config));
  // The same rows without a setting are not wonderful.
  EXPECT_FALSE(checkIsWonderful(mine, theirs, 1, ""));
}

// A win by the MVP in a wonderful battle adds 30 + 20 + 10, taking 1500 to 1560. Without the two
// flags only the default 10 is added.
TEST(BattleResultDataTest, RankPointsAddTheirPartsAndALossStopsAtTheMinimum) {
  const std::string config =
      R"({"Win":{"Mvp":30,"Wonderful":20,"Default":10},"Fail":{"Default":-40},"MinPhase":1000})";
  RankChange win = rankChange(1, true, true, 1500, config);
  EXPECT_TRUE(win.configured);
  EXPECT_EQ(win.mvp + win.wonderful + win.base, 60);
  EXPECT_EQ(win.endRank, 1560);
  EXPECT_FALSE(win.protectedLoss);

  RankChange plainWin = rankChange(1, false, false, 1500, config);
  EXPECT_EQ(plainWin.mvp, 0);
  EXPECT_EQ(plainWin.wonderful, 0);
  EXPECT_EQ(plainWin.endRank, 1510);

  // 1020 - 40 would be 980, so the loss stops at 1000 and `change` holds the -20 really taken, not
  // the configured -40.
  RankChange stopped = rankChange(2, false, false, 1020, config);
  EXPECT_TRUE(stopped.protectedLoss);
  EXPECT_EQ(stopped.endRank, 1000);
  EXPECT_EQ(stopped.change, -20);

  // A rank already under the minimum is neither lowered further nor lifted to 1000.
  RankChange below = rankChange(2, false, false, 900, config);
  EXPECT_TRUE(below.protectedLoss);
  EXPECT_EQ(below.endRank, 900);
  EXPECT_EQ(below.change, 0);

  // A draw without its member changes nothing; no setting changes nothing.
  EXPECT_EQ(rankChange(0, true, true, 1200, config).endRank, 1200);
  // `configured` tells a missing setting apart from a result that is merely worth no points.
  RankChange none = rankChange(1, true, true, 1200, "");
  EXPECT_FALSE(none.configured);
  EXPECT_EQ(none.endRank, 1200);
}

// Both neighbours of the accepted pair are tried, so a check for "not 0" or "at most 1" would
// fail.
TEST(BattleResultDataTest, OnlyPeopleAndRobotsOfKindOneAreKnown) {
  EXPECT_TRUE(isPlayerKnowRobot(0));
  EXPECT_TRUE(isPlayerKnowRobot(1));
  EXPECT_FALSE(isPlayerKnowRobot(2));
  EXPECT_FALSE(isPlayerKnowRobot(-1));
}

}  // namespace
