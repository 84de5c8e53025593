#pragma once
// Difficulty levels of the robot players: reaction times and the switches
// copied into the robot player.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGRobotLevel {
 public:
  short id = 0;  // robot level; rows with 0 are dropped
  int reactMin = 0;  // shortest reaction time in ms
  int reactMax = 0;  // longest reaction time in ms
  short eventMode = 0;  // copied into the robot player (which events it reacts to)
  short allyHelp = 0;  // copied into the robot player (helps allies)
  short value5 = 0;  // kept with the row
  int value6 = 0;  // kept with the row
  int counterTrain = 0;  // copied into the robot player (trains counter units)
  int muster = 0;  // copied into the robot player (musters its army)
  int value9 = 0;  // kept with the row

  // Rows in file order, filled by load.
  static std::vector<CFGRobotLevel> array;
  static bool loaded;
  // Reads "csv/CFGRobotLevel.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // The first row of a level, loading the table first; null when none.
  static const CFGRobotLevel* getConfig(int level);
  // Reaction time of the robot player at `playerIndex` of the battle's player
  // list, with `seed` the number the battle's init message carries:
  // reactMin + ((k * k * seed) mod ((reactMax - reactMin) / 25)) * 25, the
  // product wrapping in 32 bits and the remainder taken non-negative, so the
  // time never falls below reactMin. A row whose reactMax does not exceed
  // reactMin by 25 ms or more gives reactMin.
  int getReactTime(int playerIndex, int seed) const;

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
