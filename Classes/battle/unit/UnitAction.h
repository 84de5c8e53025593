#pragma once
// The battle's own timed actions on units. They advance only with the logic
// clock: every logic frame the unit steps each listed action by exactly the
// frame's seconds, in float arithmetic, so an action started in a given frame
// reaches the same state in the same frame on every client whatever the
// display rate. Created autoreleased; a unit retains what it runs.
#include "engine/base/Object.h"

class Unit;

class UnitAction : public engine::Object {
 public:
  virtual void startWithTarget(Unit* target);
  // Advances by dt seconds and answers whether the action has ended.
  virtual bool step(float dt);
  // Applies progress 0 to 1.
  virtual void update(float progress);
  virtual void setEnded(bool ended);

  Unit* getTarget() const { return target_; }
  float getDuration() const { return duration_; }
  float getElapsed() const { return elapsed_; }
  bool isStarted() const { return started_; }
  bool isEnded() const { return ended_; }

 protected:
  explicit UnitAction(float duration) : duration_(duration) {}
  ~UnitAction() override = default;
  // Creation helper of the subclasses: hands the new action to the pool.
  template <class T>
  static T* autoreleased(T* action) {
    action->autorelease();
    return action;
  }

  Unit* target_ = nullptr;  // not retained: the unit owns its action list
  float elapsed_ = 0.0f;
  float duration_ = 0.0f;
  bool started_ = false;
  bool ended_ = false;
};
