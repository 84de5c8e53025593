#pragma once
// Calls a member function of an object at every step of its run with the
// elapsed fraction t (0 to 1), not a time step: the typewriter printers reveal
// their text with it. The object is kept alive by the action.
#include "engine/actions/IntervalAction.h"
#include "engine/base/RefPtr.h"

class CallFuncInterval : public engine::IntervalAction {
 public:
  using Function = void (engine::Object::*)(float fraction);

  // Null when the duration is refused.
  static CallFuncInterval* create(float duration, engine::Object* object, Function function);
  template <class T>
  static CallFuncInterval* create(float duration, T* object, void (T::*function)(float)) {
    return create(duration, object, static_cast<Function>(function));
  }
  // Keeps `object` (taken before the previous one is let go).
  bool initWithTarget(engine::Object* object);

  void update(float t) override;

 private:
  engine::RefPtr<engine::Object> object_;
  Function function_ = nullptr;
};
