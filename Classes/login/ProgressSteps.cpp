/*
 * Plays stepped bar progress as one tagged action sequence and works out where the marker stands.
 */
#include "login/ProgressSteps.h"

#include <algorithm>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

void runProgressSteps(engine::Node* bar, int tag, int count, float seconds, const std::function<void(int)>& draw) {
  if (!bar || count < 1) return;
  std::vector<engine::FiniteTimeAction*> steps;
  steps.reserve(static_cast<size_t>(count) * 2);
  for (int i = 1; i <= count; ++i) {
    // The lambda copies `draw` and `i`, since it runs after this function has returned.
    steps.push_back(engine::CallFunc::create([draw, i] { draw(i); }));
    steps.push_back(engine::DelayTime::create(seconds));
  }
  engine::Sequence* sequence = engine::Sequence::create(steps);
  sequence->setTag(tag);
  bar->runAction(sequence);
}

// At width 200 a fraction of 0.5 gives 100, and 1.0 gives 185.
float progressMarkerX(float fraction, float width) { return std::min(fraction * width, width - kProgressMarkerEndInset); }
