#include "engine/layout/LayoutTimelineAction.h"

#include "engine/layout/LayoutTimeline.h"

namespace engine {

LayoutTimelineAction* LayoutTimelineAction::create(LayoutTimeline* timeline, float duration, unsigned generation) {
  return createAutoreleased<LayoutTimelineAction>(timeline, duration, generation);
}

bool LayoutTimelineAction::init(LayoutTimeline* timeline, float duration, unsigned generation) {
  if (!timeline) return false;
  timeline_ = timeline;
  generation_ = generation;
  return initWithDuration(duration);
}

void LayoutTimelineAction::update(float t) {
  const bool finished = t >= 1.0f;
  const double time = finished ? static_cast<double>(getDuration()) : getElapsed();
  // Keep the player alive through callbacks that may stop this action.
  RefPtr<LayoutTimeline> timeline = timeline_;
  timeline->advance(generation_, time, finished);
}

void LayoutTimelineAction::stop() {
  // A stop that the player did not ask for (the root's actions were cleaned
  // up) ends the timeline without completing it.
  RefPtr<LayoutTimeline> timeline = timeline_;
  timeline->actionStopped(generation_);
  IntervalAction::stop();
}

}  // namespace engine
