/*
 * Draws a line of arrows that run toward its end point, on a strip squashed to look flat on the
 * ground. updateLine turns and sizes the strip and adds or removes arrows to fit the length; each
 * arrow then moves to the base by its own action and is hidden on arrival. Hidden arrows return to
 * the idle pool only in the next updateLine, so the line has to be refreshed, by autoUpdate or by
 * the caller, to stay filled.
 */
#include "battle/scene/MoveNavigationLine.h"

#include <cmath>

#include "battle/scene/NavigationLineSpan.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

using navigationline::kDegreesPerRadian;
using navigationline::kHalfPi;
using navigationline::kPi;

}  // namespace

MoveNavigationLine* MoveNavigationLine::create(const std::string& arrowFrameName) {
  auto* line = new MoveNavigationLine();
  if (!line->init(arrowFrameName)) {
    line->release();
    return nullptr;
  }
  line->autorelease();
  return line;
}

MoveNavigationLine::~MoveNavigationLine() {
  // The arrows' actions end in a callback that captures this, so they are stopped while the line
  // still exists.
  for (engine::Sprite* arrow : moving_) arrow->stopAllActions();
  for (engine::Sprite* arrow : idle_) arrow->stopAllActions();
}

bool MoveNavigationLine::init(const std::string& arrowFrameName) {
  if (!engine::Node::init()) return false;
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
  cache.addSpriteFramesWithFile(kSheet);
  const engine::SpriteFrame* frame = cache.getSpriteFrameByName(arrowFrameName);
  if (frame == nullptr) return false;
  arrowFrameName_ = arrowFrameName;
  container_ = engine::Node::create();
  // The squash sits on the parent of the strip, so it applies after the strip's rotation, as a
  // view of flat ground needs.
  container_->setScaleY(kGroundScaleY);
  addChild(container_);
  strip_ = engine::Node::create();
  // Anchored at the middle of its bottom edge, the strip turns about the line's end point and
  // grows away from it.
  strip_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  strip_->setContentSize(frame->getOriginalSize());
  container_->addChild(strip_);
  halfWidth_ = frame->getOriginalSize().width / 2.0f;
  base_ = kBase;
  return true;
}

void MoveNavigationLine::updateLine(const engine::Vec2& a, const engine::Vec2& b) {
  // Equal points give no direction, so the line keeps its last shape.
  if (a == b) return;
  setPosition(b);
  const navigationline::Span span = navigationline::spanBetween(a, b);
  updateLine(span.angle, span.length);
}

void MoveNavigationLine::updateLine(float angle, float length) {
  angle_ = angle;
  length_ = length;
  const float s = container_->getScaleY();
  // The strip is drawn before the container's squash: its direction on the
  // ground has the screen direction's vertical part divided by s. atan2 keeps
  // the half-plane (a plain arctangent of tan(angle) / s flips a line drawn
  // straight down); the result is brought into [-pi/2, 3pi/2) like the angle.
  const float c = std::cos(angle);
  const float n = std::sin(angle) / s;
  // Example with s = 0.5 and an angle of 45 degrees: c = 0.707 and n = 1.414, so the ground angle
  // is about 63.4 degrees and the rotation 26.6. A length of 100 becomes about 158 on the ground.
  float ground = std::atan2(n, c);
  if (ground < -kHalfPi) ground += 2.0f * kPi;
  strip_->setRotation(90.0f - ground * kDegreesPerRadian);
  // The ground length that the squash brings back to `length` on the screen.
  const float groundLength = std::fabs(length) * std::sqrt(c * c + n * n);
  strip_->setContentSize(engine::Size(strip_->getContentSize().width, groundLength));
  // Also keeps the divisions below from a zero interval.
  if (arrowInterval_ <= 0.0f) return;

  float start = base_;
  float rest = groundLength;
  if (!moving_.empty()) {
    // New arrows are appended further out, so the back of the list is the far end of the row. With
    // the last at 100, a ground length of 158 and an interval of 40, rest is 58 and one arrow is
    // added at 140.
    const float last = moving_.back()->getPositionY();
    start = last + arrowInterval_;
    rest = groundLength - last;
  }
  const int count = static_cast<int>(rest / arrowInterval_);
  if (rest > 0.0f) {
    for (int i = 0; i < count; ++i) {
      const float y = start + static_cast<float>(i) * arrowInterval_;
      engine::Sprite* arrow = takeArrow();
      if (arrow == nullptr) break;
      arrow->setPosition(engine::Vec2(halfWidth_, y));
      arrow->setVisible(true);
      // Time in proportion to distance gives all arrows the same speed and keeps their gaps.
      const float seconds = speed_ > 0.0f ? y / speed_ : 0.0f;
      arrow->runAction(engine::Sequence::create({engine::MoveTo::create(seconds, engine::Vec2(halfWidth_, base_)),
                                                 engine::CallFunc::create([this, arrow] { arrowCallback(arrow); })}));
      moving_.push_back(arrow);
    }
  } else {
    // The last arrow is beyond the new end: it goes back to the pool.
    for (int i = 0; i < 1 - count && !moving_.empty(); ++i) {
      engine::Sprite* arrow = moving_.back();
      moving_.pop_back();
      arrow->stopAllActions();
      arrow->setVisible(false);
      idle_.push_back(arrow);
    }
  }
  // Arrows that have arrived are moved to the pool here and not in their callback, so the lists
  // never change from within an action.
  std::vector<engine::Sprite*> stillMoving;
  for (engine::Sprite* arrow : moving_) {
    if (arrow->isVisible()) {
      stillMoving.push_back(arrow);
    } else {
      idle_.push_back(arrow);
    }
  }
  moving_.swap(stillMoving);
}

// Reuses the arrow that has been idle longest and creates one only when the pool is empty. Returns
// null if the frame is not in the cache.
engine::Sprite* MoveNavigationLine::takeArrow() {
  if (!idle_.empty()) {
    engine::Sprite* arrow = idle_.front();
    idle_.erase(idle_.begin());
    arrow->stopAllActions();
    return arrow;
  }
  if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(arrowFrameName_) == nullptr) return nullptr;
  engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName(arrowFrameName_);
  if (arrow != nullptr) strip_->addChild(arrow);
  return arrow;
}

void MoveNavigationLine::setArrowFrameName(const std::string& name) {
  // The name is kept even if its frame is missing; existing arrows then keep their picture.
  arrowFrameName_ = name;
  engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  if (frame == nullptr) return;
  for (engine::Sprite* arrow : moving_) arrow->setSpriteFrame(frame);
  for (engine::Sprite* arrow : idle_) arrow->setSpriteFrame(frame);
}

void MoveNavigationLine::autoUpdate(float interval) {
  // Ends an earlier loop, so that two never run together. It stops every other action on this node
  // as well.
  stopAllActions();
  runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::CallFunc::create([this] { updateLine(angle_, length_); }), engine::DelayTime::create(interval)})));
}

// Stops only the node's own loop; arrows on their way still run to the base.
void MoveNavigationLine::stopAutoUpdate() { stopAllActions(); }

void MoveNavigationLine::arrowCallback(engine::Sprite* arrow) {
  if (arrow != nullptr) arrow->setVisible(false);
}
