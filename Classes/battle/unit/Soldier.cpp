#include "battle/unit/Soldier.h"

#include <algorithm>
#include <cmath>

#include "battle/logic/StateHasher.h"

namespace {

// Path following in map pixels: a road point is reached within √2 pixels;
// a soldier near its next point but not on it (within the larger of twice its
// radius and one tile's width, squared) gives that point up after 2 s.
constexpr float kReachedLimit = 2.0f;
constexpr float kNearLimitMin = 70.0f;
constexpr int32_t kStuckGiveUpMs = 2000;
// A point counts as passed 10 pixels beyond it.
constexpr float kCrossMargin = 10.0f;
// The isometric view squashes the ground vertically by this much.
constexpr float kVerticalSquash = 0.6f;
constexpr float kFrameMs = 25.0f;
// Moves of at most 2^-23 pixels on both axes change nothing.
constexpr float kNoMove = 1.0f / 8388608.0f;
// A move longer than this on an axis points the soldier along it.
constexpr float kTurnMove = 2.0f;

}  // namespace

Soldier::Soldier() {
  setUnitClass(kUnitClassSoldier);
  setAimOffset(kAimOffset);
  setDisplayScale(kDisplayScale);
  setLogicalScale(kDisplayScale);
}

bool Soldier::init() {
  if (!Unit::init()) return false;
  setScale(getDisplayScale());
  return true;
}

bool Soldier::isReached(const engine::Vec2& point, float limit) const {
  const engine::Vec2 d = point - getPosition();
  return d.x * d.x + d.y * d.y <= limit;
}

bool Soldier::isCrossed(const engine::Vec2& point) const {
  const engine::Vec2 start = getMoveStartPoint();
  const engine::Vec2 segment = point - start;
  const float segmentLength = std::sqrt(segment.x * segment.x + segment.y * segment.y);
  if (segmentLength == 0.0f) return true;
  const engine::Vec2 walked = getPosition() - start;
  const float along = (walked.x * segment.x + walked.y * segment.y) / segmentLength;
  return along >= segmentLength + kCrossMargin;
}

void Soldier::calculatePrefVelocity() {
  const int32_t now = getBattleTime();
  if (!canMove() || getUnitStatus() == kUnitStatusAttack || getFightStatus() == kFightHold) {
    maxSpeed_ = 0.0f;
    prefVelocity_ = engine::Vec2();
    setMovePending(true);
    setSlowCounter(0);
    return;
  }
  maxSpeed_ = getMoveSpeed() * kPixelsPerTile;

  // Consume the road points reached or passed.
  std::deque<engine::Vec2>& road = getRoad();
  const float nearLimit = std::max(2.0f * radius_, kNearLimitMin);
  while (!road.empty()) {
    const engine::Vec2 next = road.front();
    if (isReached(next, kReachedLimit)) {
      road.pop_front();
      setMoveStartPoint(next);
      setSlowCheckTime(now + kSlowCheckMs);
      setPosition(next);
      stuckSince_ = 0;
      continue;
    }
    if (isCrossed(next)) {
      road.pop_front();
      setMoveStartPoint(getPosition());
      setSlowCheckTime(now + kSlowCheckMs);
      stuckSince_ = 0;
      continue;
    }
    if (!isReached(next, nearLimit)) break;
    // Near the point but not on it: wait two seconds, then give it up.
    if (stuckSince_ == 0) {
      stuckSince_ = now;
      break;
    }
    if (now - stuckSince_ <= kStuckGiveUpMs) break;
    road.pop_front();
    setMoveStartPoint(getPosition());
    stuckSince_ = 0;
    setSlowCheckTime(now + kSlowCheckMs);
    if (road.empty()) setComeBackPoint(getPosition());
  }

  if (isWait_) {
    prefVelocity_ = engine::Vec2();
    setMovePending(false);
    return;
  }
  if (road.empty()) {
    prefVelocity_ = engine::Vec2();
    setSlowCounter(0);
    setMovePending(true);
    return;
  }
  // Steer at speed s in the unsquashed ground plane, never past the point in
  // one frame.
  const engine::Vec2 next = road.front();
  const engine::Vec2 position = getPosition();
  const float speed = formationSpeed_ > 0.0f ? formationSpeed_ : maxSpeed_;
  const float dx = next.x - position.x;
  const float dy = next.y - position.y;
  const float dyGround = dy / kVerticalSquash;
  const float n = std::sqrt(dx * dx + dyGround * dyGround);
  float vx = dx / n * speed;
  float vy = dyGround / n * speed * kVerticalSquash;
  if (std::fabs(vx * kFrameMs * 0.001f) > std::fabs(dx)) vx = dx * 1000.0f / kFrameMs;
  if (std::fabs(vy * kFrameMs * 0.001f) > std::fabs(dy)) vy = dy * 1000.0f / kFrameMs;
  prefVelocity_ = engine::Vec2(vx, vy);
}

void Soldier::setPositionAgent(const engine::Vec2& position) {
  const engine::Vec2 old = getPosition();
  const float movedX = std::fabs(position.x - old.x);
  const float movedY = std::fabs(position.y - old.y);
  if (movedX <= kNoMove && movedY <= kNoMove) return;
  const int32_t status = getUnitStatus();
  if (movedX > kTurnMove || movedY > kTurnMove) {
    const int16_t direction = directionByTagetPos(position, old);
    if (status != getPreviousUnitStatus() || direction != getDirection()) {
      setPreviousUnitStatus(status);
      if (getBodyTurnAction() == nullptr) setDirection(direction);
    }
  } else if (status != getPreviousUnitStatus()) {
    // Refreshes the picture for the new status.
    setPreviousUnitStatus(status);
    if (getBodyTurnAction() == nullptr) setDirection(getDirection());
  }
  setPosition(position);
}

void Soldier::onMove() {
  if (getUnitStatus() != kUnitStatusStand) return;
  setUnitStatus(kUnitStatusMove);
  playMoveAction();
}

void Soldier::onStop() {
  if (getUnitStatus() != kUnitStatusMove) return;
  setUnitStatus(kUnitStatusStand);
  playStandAction();
}

void Soldier::hashLogicState(StateHasher& hasher) const {
  hasher.add(stuckSince_, isWait_, formationId_, formationSpeed_, maxSpeed_, radius_);
  hasher.add(prefVelocity_.x, prefVelocity_.y, velocity_.x, velocity_.y);
  Unit::hashLogicState(hasher);
}
