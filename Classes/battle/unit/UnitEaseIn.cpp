#include "battle/unit/UnitEaseIn.h"

#include <cmath>

#include "foundation/LogicMath.h"

UnitEaseIn::UnitEaseIn(UnitAction* inner, float rate) : UnitAction(inner->getDuration()), inner_(inner), rate_(rate) {
  inner_->retain();
}

UnitEaseIn::~UnitEaseIn() { inner_->release(); }

UnitEaseIn* UnitEaseIn::create(UnitAction* inner, float rate) {
  if (inner == nullptr) return nullptr;
  return autoreleased(new UnitEaseIn(inner, rate));
}

void UnitEaseIn::startWithTarget(Unit* target) {
  inner_->startWithTarget(target);
  UnitAction::startWithTarget(target);
}

// Whole rates multiply out exactly; any other rate takes the logic's own power
// function. Both give the same bits on every client.
void UnitEaseIn::update(float progress) {
  constexpr float kMostWholeRate = 16.0f;
  if (rate_ >= 0.0f && rate_ <= kMostWholeRate && std::floor(rate_) == rate_) {
    float eased = 1.0f;
    for (int i = 0; i < static_cast<int>(rate_); ++i) eased *= progress;
    inner_->update(eased);
    return;
  }
  inner_->update(logicmath::powf(progress, rate_));
}
