#pragma once
// Shakes a node around where it stood at the start, growing from nothing to
// full strength over the run; when the action stops the node is back exactly
// where it was. The offsets are drawn from the process's lrand48 (not the
// battle's seeded sequence: a shake is presentation only).
#include "engine/actions/IntervalAction.h"
#include "engine/base/Vec2.h"

class Shake : public engine::IntervalAction {
 public:
  static Shake* create(float duration, float strength);
  // Null when the duration is refused.
  static Shake* createWithStrength(float duration, float strengthX, float strengthY);
  bool initWithDuration(float duration, float strengthX, float strengthY);

  void startWithTarget(engine::Node* target) override;
  void update(float t) override;
  void stop() override;
  // A shake is not copied or reversed.
  engine::Action* clone() const override { return nullptr; }
  engine::Action* reverse() const override { return nullptr; }

 private:
  engine::Vec2 initialPosition_;
  engine::Node* shaken_ = nullptr;
  float strengthX_ = 0.0f;
  float strengthY_ = 0.0f;
};
