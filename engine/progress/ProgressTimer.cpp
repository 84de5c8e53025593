/*
 * Turns a percentage into draw requests for a sprite that the timer holds but does not add as a
 * child. The setters clamp their input, so the bar geometry can rely on fractions in [0, 1]:
 * `barFraction` works in those fractions, `getBarRects` scales them to node space, and `draw`
 * sends one request per visible rectangle. Texture, blend and program state come from the sprite;
 * transform, colour, opacity and order come from the timer.
 */
#include "engine/progress/ProgressTimer.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

// NaN comes out as 0, because std::max returns its first argument when the comparison is false.
float clamp01(float value) { return std::min(1.0f, std::max(0.0f, value)); }

}  // namespace

// A failed init releases the new timer and gives null. A null sprite is no failure: the timer then
// has no size and draws nothing until `setSprite` supplies one.
ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  ProgressTimer* timer = new ProgressTimer();
  if (!timer->initWithSprite(sprite)) {
    timer->release();
    return nullptr;
  }
  timer->autorelease();
  return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setSprite(sprite);
  return true;
}

// The size is copied at this moment; the timer does not follow a later resize of the sprite by
// itself.
void ProgressTimer::setSprite(Sprite* sprite) {
  sprite_ = sprite;
  setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::min(100.0f, std::max(0.0f, percentage)); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) { midpoint_ = Vec2(clamp01(midpoint.x), clamp01(midpoint.y)); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { barChangeRate_ = Vec2(clamp01(rate.x), clamp01(rate.y)); }

void ProgressTimer::setColor(const Color3B& color) {
  Node::setColor(color);
  if (sprite_) sprite_->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
  Node::setOpacity(opacity);
  if (sprite_) sprite_->setOpacity(opacity);
}

// The grown rectangle in fractions: each axis spans (1 - rate) + rate × alpha
// around the midpoint, pushed back inside [0, 1] when it crosses an edge.
Rect ProgressTimer::barFraction() const {
  const float alpha = percentage_ / 100.0f;
  const float spans[2] = {(1.0f - barChangeRate_.x) + barChangeRate_.x * alpha,
                          (1.0f - barChangeRate_.y) + barChangeRate_.y * alpha};
  const float mids[2] = {midpoint_.x, midpoint_.y};
  float low[2];
  float high[2];
  for (int axis = 0; axis < 2; ++axis) {
    low[axis] = mids[axis] - spans[axis] / 2.0f;
    high[axis] = mids[axis] + spans[axis] / 2.0f;
    // Shifting rather than cutting keeps the span's length. At 25 % with rate 1 and midpoint 0,
    // the span -0.125 to 0.125 becomes 0 to 0.25, so the bar grows from the edge at full speed.
    if (low[axis] < 0.0f) {
      high[axis] += -low[axis];
      low[axis] = 0.0f;
    }
    // The mirror case: midpoint 1 at 25 % gives 0.875 to 1.125, moved to 0.75 to 1. No span
    // exceeds 1, so the shift cannot push the low end below 0 beyond rounding.
    if (high[axis] > 1.0f) {
      low[axis] -= high[axis] - 1.0f;
      high[axis] = 1.0f;
    }
  }
  return Rect(low[0], low[1], high[0] - low[0], high[1] - low[1]);
}

std::vector<Rect> ProgressTimer::getBarRects() const {
  const Size size = getContentSize();
  const Rect f = barFraction();
  const auto toNode = [&size](float x0, float y0, float x1, float y1) {
    return Rect(x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height);
  };
  std::vector<Rect> rects;
  if (!reverse_) {
    if (f.size.width > 0.0f && f.size.height > 0.0f) rects.push_back(toNode(f.getMinX(), f.getMinY(), f.getMaxX(), f.getMaxY()));
    return rects;
  }
  // The complement of the grown rectangle: full-height strips left and right
  // of it, and the parts above and below it.
  const Rect parts[4] = {toNode(0, 0, f.getMinX(), 1), toNode(f.getMaxX(), 0, 1, 1),
                         toNode(f.getMinX(), 0, f.getMaxX(), f.getMinY()), toNode(f.getMinX(), f.getMaxY(), f.getMaxX(), 1)};
  // Empty strips are dropped. Reversed at 25 % from the left edge with rate (1, 0), only the right
  // strip remains, from 0.25 to 1 of the width.
  for (const Rect& part : parts) {
    if (part.size.width > 0.0f && part.size.height > 0.0f) rects.push_back(part);
  }
  return rects;
}

// 25 % gives 90 degrees, or -90 when reversed.
float ProgressTimer::getSweepDegrees() const {
  const float degrees = percentage_ * 3.6f;
  return reverse_ ? -degrees : degrees;
}

void ProgressTimer::draw(Renderer* renderer) {
  if (!renderer || !sprite_ || sprite_->isMissing()) return;
  std::vector<Rect> parts;
  char detail[64];
  if (type_ == Type::Bar) {
    parts = getBarRects();
    std::snprintf(detail, sizeof detail, "bar %.2f%%", static_cast<double>(percentage_));
  } else {
    // The bounds are the whole content rectangle at every percentage above 0; the sector is told
    // by the angle in the detail text.
    if (percentage_ > 0.0f) parts.push_back(Rect(0, 0, getContentSize().width, getContentSize().height));
    std::snprintf(detail, sizeof detail, "radial %.2f deg", static_cast<double>(getSweepDegrees()));
  }
  for (const Rect& part : parts) {
    DrawRequest request;
    request.source = this;
    request.kind = "ProgressTimer";
    request.name = getName();
    request.tag = getTag();
    request.transform = getNodeToWorldTransform();
    request.localBounds = part;
    request.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    request.detail = detail;
    request.globalZOrder = getGlobalZOrder();
    request.programState = sprite_->getProgramState();
    request.blend = sprite_->getBlendFunc();
    request.texture = sprite_->getTexture();
    request.textureRect = sprite_->getTextureRect();
    renderer->draw(request);
  }
}

}  // namespace engine
