/*
 * Repeats a zero-duration step around one retained action, passing progress straight through to
 * it.
 */
#include "battle/unit/UnitRepeatForever.h"

UnitRepeatForever::UnitRepeatForever(UnitAction* inner) : UnitAction(0.0f), inner_(inner) { inner_->retain(); }

UnitRepeatForever::~UnitRepeatForever() { inner_->release(); }

UnitRepeatForever* UnitRepeatForever::create(UnitAction* inner) {
  if (inner == nullptr) return nullptr;
  return autoreleased(new UnitRepeatForever(inner));
}

void UnitRepeatForever::startWithTarget(Unit* target) {
  UnitAction::startWithTarget(target);
  inner_->startWithTarget(target);
}

bool UnitRepeatForever::step(float dt) {
  if (ended_) return true;
  UnitAction::step(dt);
  // Without a stop through setEnded(true), the ended flag and the elapsed time are cleared here,
  // so the next step runs again instead of returning early.
  if (!stopped_) {
    ended_ = false;
    elapsed_ = 0.0f;
  }
  return ended_;
}

void UnitRepeatForever::update(float progress) { inner_->update(progress); }

void UnitRepeatForever::setEnded(bool ended) {
  stopped_ = ended;
  UnitAction::setEnded(ended);
}
