/*
 * Stores the chosen curve type and hands it to tweenTo with each time fraction; init does not
 * check the type.
 */
#include "engine/actions/EaseTween.h"

namespace engine {

EaseTween* EaseTween::create(IntervalAction* action, TweenType type) {
  return createAutoreleased<EaseTween>(action, type);
}

bool EaseTween::init(IntervalAction* action, TweenType type) {
  type_ = type;
  return initWithAction(action);
}

float EaseTween::ease(float t) const { return tweenTo(t, type_); }

}  // namespace engine
