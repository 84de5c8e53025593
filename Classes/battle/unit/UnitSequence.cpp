/*
 * Turns the progress of the whole sequence into a local progress for its children, in list order.
 * Children start lazily, when the progress reaches their share, and finished ones are skipped by
 * their ended flag.
 */
#include "battle/unit/UnitSequence.h"

#include <cstdarg>

namespace {

float sumOfDurations(const std::vector<UnitAction*>& actions) {
  float total = 0.0f;
  for (const UnitAction* action : actions) total += action->getDuration();
  return total;
}

}  // namespace

UnitSequence::UnitSequence(const std::vector<UnitAction*>& actions) : UnitAction(sumOfDurations(actions)), actions_(actions) {
  for (UnitAction* action : actions_) action->retain();
}

UnitSequence::~UnitSequence() {
  for (UnitAction* action : actions_) action->release();
}

// Nulls are dropped here, so the constructor can retain without checks. An empty list gives a
// sequence of zero duration.
UnitSequence* UnitSequence::create(const std::vector<UnitAction*>& actions) {
  std::vector<UnitAction*> present;
  for (UnitAction* action : actions) {
    if (action != nullptr) present.push_back(action);
  }
  return autoreleased(new UnitSequence(present));
}

UnitSequence* UnitSequence::create(std::initializer_list<UnitAction*> actions) {
  return create(std::vector<UnitAction*>(actions));
}

UnitSequence* UnitSequence::create(UnitAction* first, ...) {
  std::vector<UnitAction*> actions;
  if (first != nullptr) {
    actions.push_back(first);
    va_list rest;
    va_start(rest, first);
    while (UnitAction* next = va_arg(rest, UnitAction*)) actions.push_back(next);
    va_end(rest);
  }
  return create(actions);
}

void UnitSequence::finishChild(UnitAction* child, float progress) {
  child->update(progress);
  child->setEnded(true);
}

void UnitSequence::update(float progress) {
  const float total = duration_;
  // Without a total there are no shares to divide by, so the unfinished children start and finish
  // in order within this one call.
  if (total <= 0.0f) {
    for (UnitAction* child : actions_) {
      if (child->isEnded()) continue;
      child->startWithTarget(target_);
      finishChild(child, 1.0f);
    }
    return;
  }
  float before = 0.0f;  // durations of the children before the current one
  for (UnitAction* child : actions_) {
    // This child's share begins later than the current progress, and so do those of the children
    // after it.
    if (before / total > progress) break;
    if (!child->isEnded()) {
      if (!child->isStarted()) child->startWithTarget(target_);
      const float share = child->getDuration() / total;
      if (share <= 0.0f) {
        finishChild(child, 1.0f);
      } else {
        // With durations 1 and 3 at progress 0.5, the first child gets 0.5 / 0.25 = 2 and is
        // finished with 1; the second gets (0.5 - 0.25) / 0.75, a third of its way.
        const float local = (progress - before / total) / share;
        if (local > 1.0f) {
          finishChild(child, 1.0f);
        } else {
          child->update(local);
          if (local >= 1.0f) child->setEnded(true);
        }
      }
    }
    before += child->getDuration();
  }
}
