#pragma once
// Small helpers the robots' choices share: squared tile distances (float32,
// as every client computes them), the robot mark of a unit, unit ids.
#include <cstdint>
#include <vector>

#include "battle/logic/LogicUnit.h"
#include "battle/unit/Unit.h"
#include "engine/base/Vec2.h"

namespace robotunits {

inline float squared(const engine::Vec2& a, const engine::Vec2& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy;
}

inline int16_t markOf(const LogicUnit* unit) {
  const Unit* body = Unit::fromLogic(unit);
  return body == nullptr ? 0 : body->getRobotMark();
}

inline std::vector<int32_t> idsOf(const std::vector<LogicUnit*>& units) {
  std::vector<int32_t> ids;
  ids.reserve(units.size());
  for (const LogicUnit* unit : units) ids.push_back(unit->getUnitId());
  return ids;
}

}  // namespace robotunits
