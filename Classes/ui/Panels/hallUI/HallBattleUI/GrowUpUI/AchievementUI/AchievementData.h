#pragma once
// The data of the achievements page: one list entry per achievement of the
// table, merged with the game server's "20501" reply, and the next
// achievement chest from the public constants row "TotalAchieveStarReward".
// Everything read from the server or the tables is checked: a reply that is
// not JSON, members of the wrong kind and unknown ids change nothing.
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "foundation/CommonAwardInfo.h"

struct AchievementTableViewCellData {
  int32_t achieveId = 0;    // "AC"
  int32_t stars = 0;        // levels finished, 0 to 3 ("S")
  int32_t progress = 0;     // "AN": a count or a military value
  bool claimable = false;   // "ST" non-zero
  int32_t rankProgress = 0; // 1 when the progress is a military value
  int32_t target = 0;       // of the level in work
  std::string progressText = "PlaceHolder";
  std::string description = "PlaceHolder";
  std::vector<CommonAwardInfo> awards;  // of the level in work
  int32_t jumpId = 0;

  // stars + 1, at most 3: with three stars the entry keeps showing level 3.
  int32_t levelInWork() const { return stars + 1 > 3 ? 3 : stars + 1; }
  bool isComplete() const { return stars > 2; }
  // Claimable first, then in progress, then complete; by id within each.
  bool operator<(const AchievementTableViewCellData& other) const;
};

struct AchievementChestUIData {
  int32_t takenCount = 0;  // "TGL"
  int32_t starCount = 0;   // "TS"
  int32_t targetStar = 0;  // "TotalStar" of the next chest
  bool canReceive = false; // "TST" non-zero
  bool noMore = false;     // every chest is taken
  std::vector<CommonAwardInfo> awards;  // offered by the next chest, groups 1 to 3 in order
};

namespace achievementdata {

constexpr const char* kChestRow = "TotalAchieveStarReward";

// One entry per achievement id of the table, from the first row of each id,
// in ascending id; rows of id 0 list nothing.
std::vector<AchievementTableViewCellData> buildFromTable();
// Merges the reply's "L" array into the entries (objects of unknown ids are skipped).
void mergeReplyList(std::vector<AchievementTableViewCellData>& entries, const rapidjson::Value& list);
// Reads the reply's "TT" object and the chest definitions (the JSON value of
// the public constants row; not an object: no chests, so noMore).
void decodeChest(AchievementChestUIData& chest, const rapidjson::Value& tt, const std::string& definitions);
// The whole "20501" reply: the list rebuilt from the table, the reply's "L"
// merged and its "TT" read, the list sorted. A reply that does not parse or
// has no object "data" leaves the list as the table builds it and the chest unchanged.
void applyListReply(const std::string& reply, std::vector<AchievementTableViewCellData>& entries,
                    AchievementChestUIData& chest);
// Whether a claim is left: a claimable entry or a receivable chest.
bool anythingToClaim(const std::vector<AchievementTableViewCellData>& entries, const AchievementChestUIData& chest);

// The filled share of the progress bar: progress / target held to 0..1, full for a target of 0 or less.
float progressRatio(int32_t progress, int32_t target);
// The hall tab route of a jump id (1 to 7); empty for any other.
std::vector<int> jumpRoute(int32_t jumpId);

}  // namespace achievementdata
