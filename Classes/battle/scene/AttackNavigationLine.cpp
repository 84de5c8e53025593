/*
 * Draws a nine-slice band from one map point to another. The two-point updateLine moves the node
 * to `b` and hands angle and length to the other overload, which turns and stretches the band
 * without moving the node.
 */
#include "battle/scene/AttackNavigationLine.h"

#include "battle/scene/NavigationLineSpan.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

using navigationline::kDegreesPerRadian;

}  // namespace

AttackNavigationLine* AttackNavigationLine::create() {
  auto* line = new AttackNavigationLine();
  if (!line->init()) {
    line->release();
    return nullptr;
  }
  line->autorelease();
  return line;
}

bool AttackNavigationLine::init() {
  if (!engine::Node::init()) return false;
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
  cache.addSpriteFramesWithFile(kSheet);
  if (cache.getSpriteFrameByName(kBandFrame) == nullptr) return false;
  band_ = engine::NineSliceSprite::createWithSpriteFrameName(kBandFrame);
  if (band_ == nullptr) return false;
  // The left middle is the pivot, so turning and stretching keep the band's start on the node's
  // origin.
  band_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  band_->setInsetLeft(kBandInset);
  band_->setInsetRight(kBandInset);
  addChild(band_);
  return true;
}

void AttackNavigationLine::updateLine(const engine::Vec2& a, const engine::Vec2& b) {
  if (a == b) return;
  setPosition(b);
  const navigationline::Span span = navigationline::spanBetween(a, b);
  updateLine(span.angle, span.length);
}

void AttackNavigationLine::updateLine(float angle, float length) {
  // The band lies along the x axis; node rotation turns clockwise.
  band_->setRotation(-angle * kDegreesPerRadian);
  // Only the length changes; the insets set in init keep both ends from stretching.
  band_->setPreferredSize(engine::Size(length, band_->getContentSize().height));
}
