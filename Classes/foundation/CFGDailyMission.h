#pragma once
// The daily-mission table: one row per daily task, with the count that
// completes it, the tab route of its go button ("a,b", empty for none) and
// its rewards (a JSON array of {"T", "ID", "N"}; type 6 is activity points).
#include <string>
#include <vector>

#include "foundation/CFGRowTable.h"
#include "foundation/CommonAwardInfo.h"

class CSVRowCursor;

class CFGDailyMission : public CFGRowTable<CFGDailyMission> {
 public:
  static constexpr const char* kFile = "csv/CFGDailyMission.data";
  // Award type of activity points.
  static constexpr int kActivityAward = 6;

  int missionId = 0;      // task id, the reply's "DId"
  std::string extraText;  // not used by the screens
  int extraValue = 0;     // not used by the screens
  int targetCount = 0;    // count at which the task is completed
  std::string jumpPath;   // tab route of the go button, "a,b"; empty: none
  std::string awardText;  // JSON array of {"T", "ID", "N"}

  static bool keepRow(const CFGDailyMission& row) { return row.missionId != 0; }
  // The first row of the task id, loading the table first; null when none.
  // The pointer lives until the table is cleared or reloaded.
  static const CFGDailyMission* getConfig(int missionId);
  // Activity points all rows give together (the "N" of every type-6 reward).
  static int totalActivity();

  // The rewards with a type, in order: "ID" and "N" default to 0.
  std::vector<CommonAwardInfo> getAwards() const;
  // The activity points of this row's rewards.
  int activityPoints() const;
  // The go button's route: the pieces between commas as integers, the last
  // piece only when not empty ("5,2" → 5, 2; "3," → 3; ",3" → 0, 3).
  std::vector<int> getJumpRoute() const;

  void readColumns(CSVRowCursor& cells);
};
