#pragma once
// The base of every action: something that changes a node over time while the
// action manager steps it. `step(dt)` advances by the (scaled) frame time;
// `update(t)` applies the state at fraction t of the action (0 = start,
// 1 = end). Actions are presentation only and move on the engine clock.
#include "engine/base/Object.h"

namespace engine {

class Node;

class Action : public Object {
 public:
  static constexpr int kInvalidTag = -1;

  // Binds the action to its node and captures the start state.
  virtual void startWithTarget(Node* target);
  // Called once when the action ends or is removed by its owner.
  virtual void stop();
  virtual void step(float dt) = 0;
  virtual void update(float t);
  virtual bool isDone() const = 0;

  // Copies and reversed copies are not supported by default: the base logs
  // the assertion line and yields null.
  virtual Action* clone() const;
  virtual Action* reverse() const;

  Node* getTarget() const { return target_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  Node* target_ = nullptr;

 private:
  int tag_ = kInvalidTag;
};

}  // namespace engine
