#pragma once
// What a finished battle's result screen is made of, read from either form a
// result arrives in: the battle server's packed report 80026 at the end of a
// live battle, or the result JSON the game server keeps for an old battle
// (the battle history, the end of a replay). Both give rows of players; the
// rest of this file turns rows into the outcome, the two sides, the MVP of
// each side, the wonderful-battle test and the rank-point change.
//
// Both readers take outside bytes: the report's head is read only when the
// message holds all 36 bytes of it, records only as far as whole 38-byte
// records go; the JSON goes through the nesting-limited reader and a missing
// member reads as its default.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace battleresult {

constexpr int32_t kReportMessage = 80026;
constexpr size_t kReportHeadSize = 36;
constexpr size_t kPlayerRecordSize = 38;
// The map of a stored result whose "MID" is 0.
constexpr int32_t kDefaultReplayMap = 133;

// One player's row of the result list, copied by value into the row views.
struct BattleResultData {
  int64_t playerId = 0;
  int32_t serverId = 0;
  std::string name;
  int16_t headId = 0;
  int32_t headFrameId = 0;
  int16_t team = 0;
  int32_t colorId = 0;
  int16_t missileType = 0;
  bool isMvp = false;
  bool showMvpBadge = false;
  int32_t score = 0;
  int32_t obtainedGold = 0;
  int32_t killCount = 0;
  int32_t lossCount = 0;
  int32_t valueH = 0;
  bool isSelf = false;
  bool isMyTeam = false;
  int16_t robotKind = 0;  // 0 a person; 1 or more a robot
  int32_t buildKillValue = 0;
  int32_t killValue = 0;
  int32_t beKilledValue = 0;
};

// --- The packed report (80026) ---

struct ReportHead {
  int16_t winTeam = 0;  // 0: a draw
  int32_t battleTime = 0;  // seconds
  int16_t roomType = 0;
  int32_t roomId = 0;
  int32_t roomCreateTime = 0;
};

// One player's figures of the report; the rest of the row comes from the battle's player.
struct PlayerReport {
  int64_t playerId = 0;
  int32_t obtainedGold = 0;
  int16_t killCount = 0;
  int16_t lossCount = 0;
  int32_t score = 0;
  int16_t valueH = 0;
  int32_t buildKillValue = 0;
  int32_t killValue = 0;
  int32_t beKilledValue = 0;
};

struct ResBattleReport {
  bool hasHead = false;  // false: shorter than the head; no record either
  ReportHead head;
  std::vector<PlayerReport> players;
};

ResBattleReport readBattleReport(const void* data, size_t size);

// --- The stored result JSON ---

struct StoredResult {
  bool valid = false;  // "data" is an object
  int32_t r = 0;  // the viewer's outcome as stored: 1 win, 3 draw, else a loss
  int32_t roomId = 0;
  int32_t roomCreateTime = 0;
  int32_t team = 0;  // the viewer's team
  std::vector<BattleResultData> rows;  // in "List" order, `isMyTeam` set from "T"
  bool hasReplay = false;  // "VL" present
  std::string replayUrl;
  int32_t replayFog = 0;
  int32_t replayMapId = 0;  // 0 stands for kDefaultReplayMap
  int32_t length = 0;  // seconds ("L")
};

StoredResult readStoredResult(const std::string& text);

// The stored "R" as an outcome: 1 win, 0 draw, 2 loss.
int16_t outcomeOfStored(int32_t r);

// --- Outcome and sides of a live battle ---

struct LiveOutcome {
  int16_t outcome = 2;
  int16_t referenceTeam = 0;
};

// The own player's outcome against `winTeam`; the reference team is its own.
LiveOutcome ownOutcome(int16_t winTeam, int16_t ownTeam);
// A watched battle (a spectator or a replay) seen from the watched player's
// team `watchedTeam` (0 when it has none): a draw makes team 1 the reference.
LiveOutcome watchedOutcome(int16_t winTeam, int16_t watchedTeam);

// Splits rows into the reference team's and the others, each in row order.
void splitSides(const std::vector<BattleResultData>& rows, std::vector<BattleResultData>& reference,
                std::vector<BattleResultData>& others);

// --- MVP, wonderful battle, rank points ---

// Marks the best row of one side: the highest score (unsigned), ties to the
// lower colour id, ties again to the earlier row; a side of one row gets no badge.
void markMvp(std::vector<BattleResultData>& side);
// The signed-in player is the MVP of the reference side; the MVP timeline plays
// only when that side holds more than one row.
struct OwnMvp {
  bool isMyMvp = false;
  bool playMvpTimeline = false;
};
OwnMvp checkIsMyMvp(const std::vector<BattleResultData>& reference);

// Two of three conditions of the "WonderfulBattle" setting (`config`, its JSON
// value; empty: no setting, never wonderful) over both sides.
bool checkIsWonderful(const std::vector<BattleResultData>& reference, const std::vector<BattleResultData>& others,
                      int64_t selfId, const std::string& config);

struct RankChange {
  bool configured = false;  // the "BattlePhase" setting exists
  int32_t mvp = 0;  // the parts of the change shown on the screen
  int32_t wonderful = 0;
  int32_t base = 0;
  bool protectedLoss = false;  // the loss was stopped at the minimum
  int32_t minPhase = 0;
  int32_t change = 0;  // end - start of a protected loss
  int32_t startRank = 0;
  int32_t endRank = 0;
};
// The rank points after the battle from the "BattlePhase" setting (`config`).
RankChange rankChange(int16_t outcome, bool isMyMvp, bool wonderful, int32_t startRank, const std::string& config);

// 1 when the badge changes upwards, 0 downwards, -1 when it stays.
int rankStep(int32_t startRank, int32_t endRank);
// 1 when the end's upgrade value is higher, -1 when equal, 0 when lower.
int levelStep(int32_t startRank, int32_t endRank);

// People and robots of kind 1 are offered add friend and report.
inline bool isPlayerKnowRobot(int robotKind) { return static_cast<unsigned>(robotKind) <= 1u; }

}  // namespace battleresult
