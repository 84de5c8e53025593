/*
 * Passes start, progress and end on to two inner actions. Both receive the same progress value,
 * which is correct only because creation first makes their durations equal. Lists are folded into
 * nested pairs, so an inner action may itself be a spawn.
 */
#include "battle/unit/UnitSpawn.h"

#include <cstddef>

#include "battle/unit/UnitDelay.h"
#include "battle/unit/UnitExtra.h"
#include "battle/unit/UnitSequence.h"

UnitSpawn::UnitSpawn(float duration, UnitAction* first, UnitAction* second)
    : UnitAction(duration), first_(first), second_(second) {
  if (first_ != nullptr) first_->retain();
  if (second_ != nullptr) second_->retain();
}

UnitSpawn::~UnitSpawn() {
  if (first_ != nullptr) first_->release();
  if (second_ != nullptr) second_->release();
}

UnitSpawn* UnitSpawn::createWithTwoActions(UnitAction* first, UnitAction* second) {
  if (first == nullptr || second == nullptr) return nullptr;
  const float d1 = first->getDuration();
  const float d2 = second->getDuration();
  // Durations 2 and 0.5 turn the second action into a sequence of itself and a delay of 1.5. At
  // progress 0.25 that sequence has then just completed its first part, as it would alone after
  // 0.5.
  if (d1 > d2) {
    second = UnitSequence::create({second, UnitDelay::create(d1 - d2)});
  } else if (d2 > d1) {
    first = UnitSequence::create({first, UnitDelay::create(d2 - d1)});
  }
  return autoreleased(new UnitSpawn(d1 > d2 ? d1 : d2, first, second));
}

UnitSpawn* UnitSpawn::create(const std::vector<UnitAction*>& actions) {
  std::vector<UnitAction*> present;
  for (UnitAction* action : actions) {
    if (action != nullptr) present.push_back(action);
  }
  if (present.empty()) return autoreleased(new UnitSpawn(0.0f, nullptr, nullptr));
  // A pair needs two actions, as createWithTwoActions returns null otherwise; the extra action
  // fills the second place.
  if (present.size() == 1) return createWithTwoActions(present[0], UnitExtra::create());
  UnitSpawn* spawn = createWithTwoActions(present[0], present[1]);
  // Three actions a, b and c become a spawn of (a with b) and c, with padding added again at each
  // level where the durations differ.
  for (size_t i = 2; i < present.size(); ++i) spawn = createWithTwoActions(spawn, present[i]);
  return spawn;
}

void UnitSpawn::startWithTarget(Unit* target) {
  if (first_ != nullptr) first_->startWithTarget(target);
  if (second_ != nullptr) second_->startWithTarget(target);
  UnitAction::startWithTarget(target);
}

void UnitSpawn::update(float progress) {
  if (first_ != nullptr) first_->update(progress);
  if (second_ != nullptr) second_->update(progress);
}

void UnitSpawn::setEnded(bool ended) {
  if (first_ != nullptr) first_->setEnded(ended);
  if (second_ != nullptr) second_->setEnded(ended);
  UnitAction::setEnded(ended);
}
