#pragma once
// Eases with one of the standard curves chosen by type number (`TweenType`).
#include "engine/actions/ActionEase.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

class EaseTween : public ActionEase {
 public:
  static EaseTween* create(IntervalAction* action, TweenType type);
  bool init(IntervalAction* action, TweenType type);

 protected:
  float ease(float t) const override;

 private:
  TweenType type_ = TweenType::Linear;
};

}  // namespace engine
