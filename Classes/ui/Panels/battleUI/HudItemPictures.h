#pragma once
// Helpers of the HUD's dragged items: the frame of a typed picture and the
// drop distance test.
#include <cstdio>
#include <string>

#include "engine/base/Vec2.h"

namespace huditems {

// "<prefix>%d.png" or, checked, "<prefix>%d_2.png" with the type.
inline std::string typedFrame(const char* prefix, int type, bool checked) {
  char name[96];
  std::snprintf(name, sizeof name, checked ? "%s%d_2.png" : "%s%d.png", prefix, type);
  return name;
}

// Whether `point` lies more than `distance` from `centre`.
inline bool isBeyond(const engine::Vec2& point, const engine::Vec2& centre, float distance) {
  const engine::Vec2 offset = point - centre;
  return offset.x * offset.x + offset.y * offset.y > distance * distance;
}

}  // namespace huditems
