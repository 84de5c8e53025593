#pragma once
// Every movable unit: infantry, vehicles, aircraft and the harvester. A
// soldier follows its road in logic time: every logic frame it turns the head
// of its road into a preferred velocity, the crowd step moves it by the
// velocity it is granted and reports back (`setPositionAgent`, `onMove`,
// `onStop`). Formations, transports and pictures build on this.
#include "battle/unit/Unit.h"

class Soldier : public Unit {
 public:
  static constexpr float kDisplayScale = 0.875f;
  static constexpr int32_t kAimOffset = 25;
  // Crowd speeds are in pixels per second: a tile per second is 70 of them.
  static constexpr float kPixelsPerTile = 70.0f;
  static constexpr float kDefaultRadius = 17.0f;

  bool init() override;
  Soldier* asSoldier() override { return this; }
  float getAgentRadius() const override { return radius_; }
  void hashLogicState(StateHasher& hasher) const override;

  // Path following, every logic frame before the crowd step: consumes the
  // road points reached or passed and sets the maximum speed and the
  // preferred velocity toward the next one.
  void calculatePrefVelocity();
  // Whether the squared pixel distance to the point is at most `limit`
  // (compared with the squared distance itself).
  bool isReached(const engine::Vec2& point, float limit) const;
  // Whether the soldier has passed the point, walking from its move start point.
  bool isCrossed(const engine::Vec2& point) const;

  // Feedback of the crowd step: the new position (the soldier moves and turns
  // toward it), then whether it moved or stopped.
  virtual void setPositionAgent(const engine::Vec2& position);
  void onMove();
  void onStop();

  // What the crowd step reads and writes (pixels, pixels per second).
  float getMaxSpeed() const { return maxSpeed_; }
  void setMaxSpeed(float speed) { maxSpeed_ = speed; }
  const engine::Vec2& getPrefVelocity() const { return prefVelocity_; }
  void setPrefVelocity(const engine::Vec2& velocity) { prefVelocity_ = velocity; }
  const engine::Vec2& getVelocity() const { return velocity_; }
  void setVelocity(const engine::Vec2& velocity) { velocity_ = velocity; }
  float getRadius() const { return radius_; }
  void setRadius(float radius) { radius_ = radius; }
  int32_t getStuckSince() const { return stuckSince_; }

  // Formations: a waiting soldier does not move; a formation speed above 0
  // replaces the soldier's own.
  bool getIsWait() const { return isWait_; }
  void setIsWait(bool wait) { isWait_ = wait; }
  int32_t getFormationId() const { return formationId_; }
  void setFormationId(int32_t id) override { formationId_ = id; }
  float getFormationSpeed() const { return formationSpeed_; }
  void setFormationSpeed(float speed) override { formationSpeed_ = speed; }

 protected:
  Soldier();

 private:
  int32_t stuckSince_ = 0;
  bool isWait_ = false;
  int32_t formationId_ = 0;
  float formationSpeed_ = -1.0f;
  float maxSpeed_ = 0.0f;
  engine::Vec2 prefVelocity_;
  engine::Vec2 velocity_;
  float radius_ = kDefaultRadius;
};
