#include "battle/unit/UnitEaseIn.h"

#include <cmath>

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

void UnitEaseIn::update(float progress) { inner_->update(std::pow(progress, rate_)); }
