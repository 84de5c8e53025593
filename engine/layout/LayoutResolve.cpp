/*
 * Turns layout values with units and corners into plain points, and finds sprite frames, loading
 * their sheet when needed.
 */
#include "engine/layout/LayoutResolve.h"

#include "engine/base/Log.h"
#include "engine/textures/SpriteFrameCache.h"

namespace engine {
namespace {

// Percent counts from 0 to 100: 25 percent of 400 gives 100.
float resolveLength(float value, LayoutUnit unit, float parentLength) {
  return unit == LayoutUnit::Percent ? parentLength * value / 100.0f : value;
}

}  // namespace

// Units are resolved before the corner is applied. An x of 10 percent from BottomRight in a parent
// 400 wide gives 40, then 400 - 40 = 360.
Vec2 resolveLayoutPosition(const LayoutPosition& position, const Size& parentSize) {
  float x = resolveLength(position.value.x, position.xUnit, parentSize.width);
  float y = resolveLength(position.value.y, position.yUnit, parentSize.height);
  if (position.corner == LayoutCorner::BottomRight || position.corner == LayoutCorner::TopRight) {
    x = parentSize.width - x;
  }
  if (position.corner == LayoutCorner::TopLeft || position.corner == LayoutCorner::TopRight) {
    y = parentSize.height - y;
  }
  return Vec2(x, y);
}

Size resolveLayoutSize(const LayoutSize& size, const Size& parentSize) {
  return Size(resolveLength(size.width, size.widthUnit, parentSize.width),
              resolveLength(size.height, size.heightUnit, parentSize.height));
}

SpriteFrame* resolveLayoutSpriteFrame(const LayoutFrameRef& reference) {
  // A reference that names only a picture file also ends here.
  if (reference.frame.empty()) return nullptr;
  SpriteFrameCache& cache = SpriteFrameCache::getInstance();
  // A sheet that fails to load is only warned about; the lookup below still runs, because the
  // frame may already be cached.
  if (!reference.sheet.empty() && !cache.isSpriteFramesWithFileLoaded(reference.sheet) &&
      !cache.addSpriteFramesWithFile(reference.sheet)) {
    IV_LOGW("Layout", "sprite sheet \"%s\" is missing (frame \"%s\")", reference.sheet.c_str(),
            reference.frame.c_str());
  }
  return cache.getSpriteFrameByName(reference.frame);
}

}  // namespace engine
