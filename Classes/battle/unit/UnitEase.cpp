#include "battle/unit/UnitEase.h"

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

void UnitEase::update(float progress) { inner_->update(engine::tweenTo(progress, type_)); }
