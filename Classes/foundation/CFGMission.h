#pragma once
// The growth-mission table: the missions of the growth line (kind 2), each of
// a growth level and a mission type, with its parameters (a JSON object), the
// name of the parameter member that holds its target, and its awards.
#include <string>

#include "foundation/CFGRowTable.h"

class CSVRowCursor;

class CFGMission : public CFGRowTable<CFGMission> {
 public:
  static constexpr const char* kFile = "csv/CFGMission.data";
  // Missions of this kind belong to the growth line.
  static constexpr int kGrowthKind = 2;

  int missionId = 0;      // the reply's "MC"
  int value1 = 0;         // not used by the screens
  std::string text2;      // not used by the screens
  int level = 0;          // growth level the mission belongs to
  int missionType = 0;    // what the mission asks (2 to 16)
  int kind = 0;           // kGrowthKind for the growth line
  int value6 = 0;         // not used by the screens
  std::string params;     // JSON object of the mission's parameters
  std::string targetKey;  // member of `params` that holds the target
  std::string awards;     // JSON array of {"T", "ID", "N"}

  static bool keepRow(const CFGMission& row) { return row.missionId != 0; }

  void readColumns(CSVRowCursor& cells);
};
