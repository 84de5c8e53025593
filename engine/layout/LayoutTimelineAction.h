#pragma once
// The action that plays one timeline of a layout on its root node: each step
// hands the elapsed time to the timeline player.
#include "engine/actions/IntervalAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

class LayoutTimeline;

class LayoutTimelineAction : public IntervalAction {
 public:
  static LayoutTimelineAction* create(LayoutTimeline* timeline, float duration, unsigned generation);

  void update(float t) override;
  void stop() override;

  bool init(LayoutTimeline* timeline, float duration, unsigned generation);

 private:
  RefPtr<LayoutTimeline> timeline_;
  unsigned generation_ = 0;
};

}  // namespace engine
