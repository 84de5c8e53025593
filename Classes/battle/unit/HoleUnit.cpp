/*
 * Turns a unit's block rect into an eight-point outline by converting the four rect corners to
 * scene points and replacing each with two points beside it. getHole() builds the outline when the
 * cache is empty, while setHole() rebuilds it, which is needed after the block rect or the unit's
 * place changes.
 */
#include "battle/unit/HoleUnit.h"

#include "battle/unit/Unit.h"
#include "foundation/LogicMath.h"

namespace {

// Half the width and the height of each cut corner, in pixels.
constexpr float kCutX = 15.0f;
constexpr float kCutY = 9.0f;

MapIntPoint truncated(float x, float y) { return MapIntPoint{logicmath::toInt(x), logicmath::toInt(y)}; }

}  // namespace

const MapPolygon& HoleUnit::getHole() const {
  if (hole_.empty()) buildHole();
  return hole_;
}

void HoleUnit::buildHole() const {
  // HoleUnit does not derive from Unit, so this casts across to the object's other base; without
  // one the outline stays as it was.
  const Unit* unit = dynamic_cast<const Unit*>(this);
  if (unit == nullptr) return;
  hole_.clear();
  const engine::Rect block = unit->getBlockRect();
  const engine::Vec2 p1 = unit->tileToPoint(engine::Vec2(block.getMinX(), block.getMinY()));
  const engine::Vec2 p2 = unit->tileToPoint(engine::Vec2(block.getMaxX(), block.getMinY()));
  const engine::Vec2 p3 = unit->tileToPoint(engine::Vec2(block.getMaxX(), block.getMaxY()));
  const engine::Vec2 p4 = unit->tileToPoint(engine::Vec2(block.getMinX(), block.getMaxY()));
  // Bottom corner, right corner, top corner, left corner; two points each.
  hole_.push_back(truncated(p1.x - kCutX, p1.y + kCutY));
  hole_.push_back(truncated(p1.x + kCutX, p1.y + kCutY));
  hole_.push_back(truncated(p2.x - kCutX, p2.y - kCutY));
  hole_.push_back(truncated(p2.x - kCutX, p2.y + kCutY));
  hole_.push_back(truncated(p3.x + kCutX, p3.y - kCutY));
  hole_.push_back(truncated(p3.x - kCutX, p3.y - kCutY));
  hole_.push_back(truncated(p4.x + kCutX, p4.y + kCutY));
  hole_.push_back(truncated(p4.x + kCutX, p4.y - kCutY));
}
