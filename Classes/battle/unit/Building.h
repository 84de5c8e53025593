#pragma once
// Every structure a player places: production buildings, laboratories, the
// refinery, the supply depot, the missile buildings and the prism tower. Its
// footprint outline (the second base) is cut out of the walkable ground.
#include "battle/unit/HoleUnit.h"
#include "battle/unit/Unit.h"

class Building : public Unit, public HoleUnit {
 public:
  static constexpr float kBaseScale = 0.875f;
  static constexpr int32_t kAimOffset = 12;

  bool init() override;
  using HoleUnit::getHole;
  bool getHole(MapPolygon* hole) const override;

 protected:
  Building();
};
