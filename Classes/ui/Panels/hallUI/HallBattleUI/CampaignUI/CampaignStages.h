#pragma once
// The campaign stages as the campaign screens hold them: the stage table's
// rows (all of them, or one chapter's) with the states of the game server's
// progress reply "11702", and the readings of a stage's reward list.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Object;
}  // namespace engine

struct CampaignStageInfo {
  int stageId = 0;      // sent as "StageId", matched against "Id"
  int nextStageId = 0;  // 0: none
  int state = 0;        // "S": 0 not cleared, 1 cleared with its box waiting, 2 box claimed
  int chapterId = 0;    // 1 to 5
  std::string rewards;  // JSON array of {"T", "ID", "N"}; may be empty
  bool isCurrent = false;
};

namespace campaign {

// The progress request, its stage box claim and the chapter map's events.
constexpr const char* kProgressRequest = "11702";
constexpr const char* kBoxRequest = "11703";
constexpr const char* kMapEvent = "event_campaignMap";
constexpr const char* kChapterEvent = "event_campaignChapter";
// Reward item types that stand for a unit type; the screens show 4 as 51.
constexpr int kUnitReward = 51;
constexpr int kOldUnitReward = 4;

// The stage table's rows in table order, state 0 and not current; chapter 0
// takes every row, another chapter only its own rows.
std::vector<CampaignStageInfo> stagesOfTable(int chapter);

// Takes the states of a "11702" reply into the stages: each element of
// "data"."L" sets "S" on the first stage whose id is its "Id" (a missing
// member reads 0; an id that names no stage is passed over). False, and the
// stages as they were, when "data" is not an object.
bool readProgress(const std::string& reply, std::vector<CampaignStageInfo>& stages);

// Refills `stages` from the stage table (chapter as for stagesOfTable) and
// asks the game server for the progress ("11702", empty body, no cover) on
// behalf of `target`, which owns `stages`; its reply, when it has a "data"
// object, is read into them and `redraw` runs.
void requestProgress(engine::Object* target, int chapter, std::vector<CampaignStageInfo>& stages,
                     std::function<void()> redraw);

struct Reward {
  int type = 0;  // "T", 4 shown as 51
  int id = 0;    // "ID"
};
// The elements of a reward list that have "T", in order. An empty text gives
// none; a text that is not a JSON array gives none with a log line.
std::vector<Reward> rewardsOf(const std::string& rewards);
// The unit types of a reward list (types 4 and 51), in order.
std::vector<int> unitRewardsOf(const std::string& rewards);

}  // namespace campaign

namespace campaign {
// Loads the sheets of the pattern numbered from 0 until one fails to load.
void loadNumberedSheets(const char* pattern);
}  // namespace campaign
