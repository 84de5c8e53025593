#pragma once
// An integer boxed as an engine object, for callbacks and events that hand
// an `Object*` on (a list's selection, an event's user data).
#include "engine/base/Object.h"

namespace engine {

class Integer : public Object {
 public:
  static Integer* create(int value) {
    auto* boxed = new Integer(value);
    boxed->autorelease();
    return boxed;
  }
  int getValue() const { return value_; }

 private:
  explicit Integer(int value) : value_(value) {}
  int value_;
};

}  // namespace engine
