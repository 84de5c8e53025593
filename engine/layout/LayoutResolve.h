#pragma once
// Turns layout values into engine values: positions and sizes against the
// parent's size, and sprite-frame references into frames of the cache.
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/layout/LayoutProperty.h"

namespace engine {

class SpriteFrame;

// Percent units take that share of the parent's width or height; a corner
// other than bottom-left measures from that corner towards the inside.
Vec2 resolveLayoutPosition(const LayoutPosition& position, const Size& parentSize);
Size resolveLayoutSize(const LayoutSize& size, const Size& parentSize);

// Loads the reference's sheet into the sprite-frame cache when it names one
// (a missing sheet is logged) and answers the frame, or null when the frame
// is not in the cache or the reference names a picture file.
SpriteFrame* resolveLayoutSpriteFrame(const LayoutFrameRef& reference);

}  // namespace engine
