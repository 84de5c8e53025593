#pragma once
// What a researched technology adds to the units of one type: one row per
// (technology, unit type); only the first row of a pair applies.
#include <string>
#include <vector>

class CSVRowCursor;

class CFGTechnologyEffect {
 public:
  int technologyId = 0;  // technology id; rows with 0 are dropped
  int unitType = 0;  // unit type affected
  std::string name;  // text of the row
  int effectKind = 0;  // effect kind stored in the unit (replaces its previous value)
  float speed = 0.0f;  // move speed bonus
  float turnSpeed = 0.0f;  // turn speed bonus
  short viewRange = 0;  // view range bonus
  short minRange = 0;  // minimum firing range bonus
  short maxRange = 0;  // maximum firing range bonus
  int hp = 0;  // maximum hit points bonus
  int value10 = 0;  // further bonus kept by the unit
  int value11 = 0;  // further bonus kept by the unit
  float value12 = 0.0f;  // further bonus kept by the unit
  float value13 = 0.0f;  // further bonus kept by the unit
  float armourFactors[6]{};  // columns 14 to 19: bonus to the damage factor against armour types 0 to 5
  int counterStealth = 0;  // tens digit above 0: sees stealthy air units; units digit above 0: stealthy ground units

  // Rows in file order, filled by load.
  static std::vector<CFGTechnologyEffect> array;
  static bool loaded;
  // Reads "csv/CFGTechnologyEffect.data" unless loaded; a forced load appends the file's rows again.
  static void load(bool force);
  // The first row of (technology, unit type), loading the table first; null
  // when the technology does nothing to that type.
  static const CFGTechnologyEffect* getConfig(int technologyId, int unitType);
  // Every row, loading the table first.
  static const std::vector<CFGTechnologyEffect>& rows();
  bool seesStealthyAir() const { return (counterStealth / 10) % 10 > 0; }
  bool seesStealthyGround() const { return counterStealth % 10 > 0; }
  // Hit points after the maximum changed, keeping their share of it:
  // int(float(hp) / float(oldMax) * float(newMax)), truncated and saturated.
  // An old maximum of 0 or less leaves the hit points as they are.
  static int rescaleHitPoints(int hitPoints, int oldMaximum, int newMaximum);

  // Fills the fields from one table row, in column order.
  void readColumns(CSVRowCursor& cells);
};
