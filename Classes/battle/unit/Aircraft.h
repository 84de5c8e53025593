#pragma once
// Flying soldiers: they hover at their height above the ground point.
#include "battle/unit/Soldier.h"

class Aircraft : public Soldier {
 public:
  static constexpr int32_t kHeight = 190;
  static constexpr int32_t kAimOffset = -10;

  bool init() override;
  int32_t getHoverAmplitude() const { return hoverAmplitude_; }

 protected:
  Aircraft();

 private:
  int32_t hoverAmplitude_ = 10;
};
