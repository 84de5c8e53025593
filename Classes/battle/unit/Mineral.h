#pragma once
// An ore field, gold or crystal. Its hit points are its ore amount.
#include "battle/unit/Unit.h"

class Harvester;

class Mineral : public Unit {
 public:
  static constexpr int32_t kBattleZOrder = -2000;

  // The tile of the robot players' mining-area point nearest to the field.
  int32_t getRobotAreaX() const { return robotAreaX_; }
  int32_t getRobotAreaY() const { return robotAreaY_; }
  void setRobotArea(int32_t x, int32_t y) {
    robotAreaX_ = x;
    robotAreaY_ = y;
  }

 protected:
  explicit Mineral(UnitType type);

 private:
  int32_t robotAreaX_ = -1;
  int32_t robotAreaY_ = -1;
};
