#include "battle/unit/UnitEase.h"

#include "foundation/LogicMath.h"

UnitEase::UnitEase(UnitAction* inner, engine::TweenType type)
    : UnitAction(inner->getDuration()), inner_(inner), type_(type) {
  inner_->retain();
}

UnitEase::~UnitEase() { inner_->release(); }

UnitEase* UnitEase::create(UnitAction* inner, engine::TweenType type) {
  if (inner == nullptr) return nullptr;
  return autoreleased(new UnitEase(inner, type));
}

void UnitEase::startWithTarget(Unit* target) {
  inner_->startWithTarget(target);
  UnitAction::startWithTarget(target);
}

// The engine's curves with the logic's own sine and cosine: the same bits on
// every client.
void UnitEase::update(float progress) {
  inner_->update(engine::tweenTo(progress, type_, logicmath::sinf, logicmath::cosf));
}
