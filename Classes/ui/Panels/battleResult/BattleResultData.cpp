/*
 * Decodes a battle result from packed bytes or from JSON and derives from its rows what the result
 * screen shows. The functions keep no state; they hand values on, so the order of calls matters.
 * Rows need isMyTeam before splitSides, markMvp must run on each side before checkIsMyMvp, and the
 * answers of checkIsMyMvp and checkIsWonderful feed rankChange. rankStep and levelStep then
 * compare the start and end ranks to choose the animation.
 */
#include "ui/Panels/battleResult/BattleResultData.h"

#include <cstdlib>

#include <rapidjson/document.h>

#include "battle/logic/BattleWire.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/MilitaryRankUtils.h"
#include "foundation/TextBound.h"

namespace battleresult {

namespace {

constexpr const char* kTag = "BattleResult";

int32_t intOf(const rapidjson::Value& object, const char* name) { return JsonSafeGetUtil<int>::get(object, name); }

// "PID" is the decimal id as text; a number is taken as well.
int64_t idOf(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* member = jsonMember(object, name);
  if (member == nullptr) return 0;
  // Text that does not start with a number gives 0, and one too large for 64 bits stops at the
  // limit.
  if (member->IsString()) return std::strtoll(member->GetString(), nullptr, 10);
  if (member->IsInt64()) return member->GetInt64();
  return 0;
}

bool parseObject(const std::string& text, rapidjson::Document& document) {
  // Empty text stands for a setting that does not exist, so it fails without a log line; other
  // unusable text is logged.
  if (text.empty()) return false;
  std::string error;
  if (!engine::JsonReader::parse(text, document, &error) || !document.IsObject()) {
    IV_LOGW(kTag, "a result setting or reply that is no JSON object (%s)", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

ResBattleReport readBattleReport(const void* data, size_t size) {
  ResBattleReport report;
  const BattleWireReader in(data, size);
  // This check also protects the subtraction below, which is unsigned and would wrap to a huge
  // count for a message under 36 bytes.
  if (!in.has(0, kReportHeadSize)) return report;
  report.hasHead = true;
  // Fields are read at byte offsets because the message has no padding: the 32-bit time sits at
  // 22, right after the 16-bit team at 20. The first 20 bytes are not used here.
  report.head.winTeam = in.i16(20);
  report.head.battleTime = in.i32(22);
  report.head.roomType = in.i16(26);
  report.head.roomId = in.i32(28);
  report.head.roomCreateTime = in.i32(32);
  // The division drops a cut-off last record: 120 bytes leave 84 after the head, which is 2
  // records and 8 spare bytes.
  const size_t count = (in.size() - kReportHeadSize) / kPlayerRecordSize;
  report.players.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    const size_t at = kReportHeadSize + k * kPlayerRecordSize;
    PlayerReport player;
    player.playerId = in.i64(at);
    player.obtainedGold = in.i32(at + 8);
    player.killCount = in.i16(at + 12);
    player.lossCount = in.i16(at + 14);
    player.score = in.i32(at + 18);
    player.valueH = in.i16(at + 22);
    player.buildKillValue = in.i32(at + 26);
    player.killValue = in.i32(at + 30);
    player.beKilledValue = in.i32(at + 34);
    report.players.push_back(player);
  }
  return report;
}

StoredResult readStoredResult(const std::string& text) {
  StoredResult result;
  rapidjson::Document document;
  if (!parseObject(text, document)) return result;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (data == nullptr) return result;
  // The result counts as valid from here on, even when "List" is missing and no rows follow.
  result.valid = true;
  result.r = intOf(*data, "R");
  result.roomId = intOf(*data, "RID");
  result.roomCreateTime = intOf(*data, "RCT");
  // The viewer's team has to be read before the list, because each row's isMyTeam is compared with
  // it.
  result.team = intOf(*data, "T");
  if (const rapidjson::Value* list = jsonArrayMember(*data, "List")) {
    for (const rapidjson::Value& member : list->GetArray()) {
      if (!member.IsObject()) continue;
      BattleResultData row;
      row.playerId = idOf(member, "PID");
      row.serverId = intOf(member, "SID");
      row.headId = static_cast<int16_t>(intOf(member, "P"));
      row.headFrameId = intOf(member, "PF");
      row.name = kNicknameBound.member(member, "E");
      row.team = static_cast<int16_t>(intOf(member, "T"));
      row.colorId = intOf(member, "C");
      row.missileType = static_cast<int16_t>(intOf(member, "S"));
      row.score = intOf(member, "F");
      row.obtainedGold = intOf(member, "G");
      row.killCount = intOf(member, "K");
      row.lossCount = intOf(member, "D");
      row.isSelf = intOf(member, "M") != 0;
      row.robotKind = static_cast<int16_t>(intOf(member, "RB"));
      row.valueH = intOf(member, "H");
      row.beKilledValue = intOf(member, "LP");
      row.buildKillValue = intOf(member, "BP");
      row.killValue = intOf(member, "KP");
      row.isMyTeam = row.team == result.team;
      result.rows.push_back(std::move(row));
    }
  }
  const rapidjson::Value* url = jsonMember(*data, "VL");
  // The presence of "VL" alone sets hasReplay; the address may still be empty, which the screen
  // checks when replay is pressed.
  if (url != nullptr) {
    result.hasReplay = true;
    result.replayUrl = JsonSafeGetUtil<std::string>::individualityGetValue(*url);
    result.replayFog = intOf(*data, "FOG");
    result.replayMapId = intOf(*data, "MID");
  }
  // Read outside the replay block, since the screen shows the length as battle time with or
  // without a recording.
  result.length = intOf(*data, "L");
  return result;
}

// The stored coding differs from the screen's: 3 becomes 0 for a draw, while a stored 0 falls
// through to 2, a loss.
int16_t outcomeOfStored(int32_t r) {
  if (r == 1) return 1;
  if (r == 3) return 0;
  return 2;
}

LiveOutcome ownOutcome(int16_t winTeam, int16_t ownTeam) {
  LiveOutcome seen;
  seen.outcome = winTeam == 0 ? 0 : (winTeam == ownTeam ? 1 : 2);
  seen.referenceTeam = ownTeam;
  return seen;
}

// With team 2 winning, watching team 1 gives a loss seen from team 1, while watching team 2, or no
// team at all, gives a win seen from team 2.
LiveOutcome watchedOutcome(int16_t winTeam, int16_t watchedTeam) {
  LiveOutcome seen;
  if (winTeam == 0) {
    seen.outcome = 0;
    seen.referenceTeam = 1;
    return seen;
  }
  seen.outcome = watchedTeam == 0 || watchedTeam == winTeam ? 1 : 2;
  seen.referenceTeam = watchedTeam != 0 && watchedTeam != winTeam ? watchedTeam : winTeam;
  return seen;
}

void splitSides(const std::vector<BattleResultData>& rows, std::vector<BattleResultData>& reference,
                std::vector<BattleResultData>& others) {
  for (const BattleResultData& row : rows) (row.isMyTeam ? reference : others).push_back(row);
}

void markMvp(std::vector<BattleResultData>& side) {
  uint32_t bestScore = 0;
  // Starting at score 0 and colour 9 lets a row with score 0 win only with a colour id below 9.
  // With scores 0 and 0 and colours 5 and 3, the second row is best.
  uint32_t bestColour = 9;
  BattleResultData* best = nullptr;
  for (BattleResultData& row : side) {
    const auto score = static_cast<uint32_t>(row.score);
    const auto colour = static_cast<uint32_t>(row.colorId);
    if (score > bestScore || (score == bestScore && colour < bestColour)) {
      bestScore = score;
      bestColour = colour;
      best = &row;
    }
  }
  if (best == nullptr) return;
  best->isMvp = true;
  best->showMvpBadge = side.size() >= 2;
}

OwnMvp checkIsMyMvp(const std::vector<BattleResultData>& reference) {
  OwnMvp own;
  for (const BattleResultData& row : reference) {
    if (row.isMvp && row.isSelf) {
      own.isMyMvp = true;
      own.playMvpTimeline = reference.size() > 1;
      break;
    }
  }
  return own;
}

bool checkIsWonderful(const std::vector<BattleResultData>& reference, const std::vector<BattleResultData>& others,
                      int64_t selfId, const std::string& config) {
  rapidjson::Document settings;
  if (!parseObject(config, settings)) return false;
  std::vector<const BattleResultData*> rows;
  for (const BattleResultData& row : reference) rows.push_back(&row);
  for (const BattleResultData& row : others) rows.push_back(&row);
  // Team 0 remains when the player has no row, as for a spectator; rows of teams 1 and 2 then all
  // count as the other side.
  int16_t myTeam = 0;
  for (const BattleResultData* row : rows) {
    if (row->playerId == selfId) {
      myTeam = row->team;
      break;
    }
  }
  const int64_t everyoneScore = intOf(settings, "EveryoneScore");
  const int64_t score = intOf(settings, "Score");
  const int64_t scoreNum = intOf(settings, "ScoreNum");
  const int64_t teamScore = intOf(settings, "TeamScore");
  int64_t mySum = 0;
  int64_t otherSum = 0;
  int64_t myCount = 0;
  int64_t otherCount = 0;
  bool everyone = true;
  for (const BattleResultData* row : rows) {
    const bool mine = row->team == myTeam;
    (mine ? mySum : otherSum) += row->score;
    if (row->score >= score) ++(mine ? myCount : otherCount);
    if (row->score < everyoneScore) everyone = false;
  }
  // Example with TeamScore 1000 and ScoreNum 2: sums of 1200 and 900 fail the first test, three
  // good scores on each side pass the second, and nobody under EveryoneScore passes the third, so
  // two are met and the battle is wonderful.
  const int met = (otherSum >= teamScore && mySum >= teamScore ? 1 : 0) +
                  (otherCount >= scoreNum && myCount >= scoreNum ? 1 : 0) + (everyone ? 1 : 0);
  return met >= 2;
}

RankChange rankChange(int16_t outcome, bool isMyMvp, bool wonderful, int32_t startRank, const std::string& config) {
  RankChange rank;
  rank.startRank = startRank;
  rank.endRank = startRank;
  rapidjson::Document settings;
  if (!parseObject(config, settings)) return rank;
  rank.configured = true;
  const char* key = outcome == 1 ? "Win" : (outcome == 0 ? "Drawn" : "Fail");
  const int32_t mvp = JsonSafeGetUtil<int>::get(settings, key, "Mvp");
  const int32_t bonus = JsonSafeGetUtil<int>::get(settings, key, "Wonderful");
  rank.base = JsonSafeGetUtil<int>::get(settings, key, "Default");
  rank.minPhase = intOf(settings, "MinPhase");
  rank.mvp = isMyMvp ? mvp : 0;
  rank.wonderful = wonderful ? bonus : 0;
  // Summed in 64 bits so that three large settings cannot overflow.
  const int64_t delta = int64_t{rank.base} + rank.mvp + rank.wonderful;
  if (delta >= 0) {
    rank.endRank = static_cast<int32_t>(startRank + delta);
    return rank;
  }
  const int64_t raw = startRank + delta;
  rank.protectedLoss = raw < rank.minPhase;
  // A player already under the minimum loses nothing: with minimum 100 and start 90, the end stays
  // 90 and change stays 0.
  if (startRank < rank.minPhase) return rank;
  // The loss stops at the minimum: start 110, delta -25 and minimum 100 give raw 85, end 100 and
  // change -10. From start 200 the full -25 is taken and protectedLoss is false.
  rank.endRank = static_cast<int32_t>(raw < rank.minPhase ? rank.minPhase : raw);
  rank.change = rank.endRank - startRank;
  return rank;
}

// Badges are compared by image name, so points can rise or fall without a step as long as the
// image is the same.
int rankStep(int32_t startRank, int32_t endRank) {
  const std::string from = getMilitaryRankSpriteNameByLv(static_cast<unsigned>(startRank), false);
  const std::string to = getMilitaryRankSpriteNameByLv(static_cast<unsigned>(endRank), false);
  if (from == to) return -1;
  return endRank >= startRank ? 1 : 0;
}

int levelStep(int32_t startRank, int32_t endRank) {
  const int from = getMilitaryUpgradeValue(static_cast<unsigned>(startRank));
  const int to = getMilitaryUpgradeValue(static_cast<unsigned>(endRank));
  if (from < to) return 1;
  return from == to ? -1 : 0;
}

}  // namespace battleresult
