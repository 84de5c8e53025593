#pragma once
// Where a muzzle flash appears for one art direction: the flash's rotation in
// degrees and its offset from the unit's ground point in pixels.
#include "engine/base/Vec2.h"

class MuzzleSparkInfo {
 public:
  MuzzleSparkInfo() = default;
  MuzzleSparkInfo(float rotation, const engine::Vec2& offset) : rotation_(rotation), offset_(offset) {}
  virtual ~MuzzleSparkInfo() = default;
  MuzzleSparkInfo(const MuzzleSparkInfo&) = default;
  MuzzleSparkInfo& operator=(const MuzzleSparkInfo&) = default;

  virtual float getRotation() const { return rotation_; }
  virtual void setRotation(float rotation) { rotation_ = rotation; }
  virtual const engine::Vec2& getOffset() const { return offset_; }
  virtual void setOffset(const engine::Vec2& offset) { offset_ = offset; }

  // The entry for the mirrored directions 9 to 15: rotation 180 - r, offset (-x, y).
  MuzzleSparkInfo filpX() const { return MuzzleSparkInfo(180.0f - rotation_, engine::Vec2(-offset_.x, offset_.y)); }

 private:
  float rotation_ = 0.0f;
  engine::Vec2 offset_;
};

// The result of `Unit::getMuzzleData`: the flash's rotation and scene position.
struct MuzzleData {
  float rotation = 0.0f;
  engine::Vec2 position;
};
