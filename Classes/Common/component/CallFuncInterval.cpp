#include "Common/component/CallFuncInterval.h"

CallFuncInterval* CallFuncInterval::create(float duration, engine::Object* object, Function function) {
  auto* action = new CallFuncInterval();
  action->initWithTarget(object);
  action->function_ = function;
  if (!action->initWithDuration(duration)) {
    action->release();
    return nullptr;
  }
  action->autorelease();
  return action;
}

bool CallFuncInterval::initWithTarget(engine::Object* object) {
  object_ = object;  // the RefPtr retains the new object before it releases the old one
  return true;
}

void CallFuncInterval::update(float t) {
  if (object_ && function_) (object_.get()->*function_)(t);
}
