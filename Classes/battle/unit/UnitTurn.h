#pragma once
// Turns a unit's body, gun or both through the directions between two
// directions, the shorter way round, at a speed in direction steps per second.
#include <cstdint>
#include <vector>

#include "battle/unit/UnitAction.h"

class UnitTurn : public UnitAction {
 public:
  enum FLAG : int32_t { BODY = 1, GUN = 2, BOTH = 3 };

  static UnitTurn* create(FLAG flag, int16_t from, int16_t to, float speed, bool allDirections, bool forward);
  // The duration of such a turn (and, through `directions`, its steps).
  static float countDuration(int16_t from, int16_t to, float speed, bool allDirections, bool forward,
                             std::vector<int16_t>* directions);
  void update(float progress) override;
  const std::vector<int16_t>& getDirections() const { return directions_; }

 protected:
  UnitTurn(FLAG flag, float duration, std::vector<int16_t> directions)
      : UnitAction(duration), flag_(flag), directions_(std::move(directions)) {}

 private:
  FLAG flag_;
  std::vector<int16_t> directions_;
  int16_t lastIndex_ = -1;
};
