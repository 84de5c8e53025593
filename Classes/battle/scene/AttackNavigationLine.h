#pragma once
// A plain red band on the battle map from one point to another: the guide
// line of an attack order. Presentation only.
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class NineSliceSprite;
}

class AttackNavigationLine : public engine::Node {
 public:
  static constexpr const char* kSheet = "battle/groundLayer/groundLayer.plist";
  static constexpr const char* kBandFrame = "navLine/nav_line_red.png";
  static constexpr float kBandInset = 10.0f;

  // Null when the band's picture is not loaded.
  static AttackNavigationLine* create();

  bool init() override;
  // In the parent's coordinates: the band starts at `b` (the node moves there)
  // and reaches `a`; equal points leave it as it is.
  virtual void updateLine(const engine::Vec2& a, const engine::Vec2& b);
  // Angle (radians, counter-clockwise from the x axis) and length.
  virtual void updateLine(float angle, float length);

  engine::NineSliceSprite* getBand() const { return band_; }

 protected:
  AttackNavigationLine() = default;
  ~AttackNavigationLine() override = default;

 private:
  engine::NineSliceSprite* band_ = nullptr;  // child
};
