#pragma once
// A table scrolled from its end to its start, 40 points a step, as a finger
// drawing it down would; the number of steps taken.
#include "Common/component/Qmx_TableView.h"

inline int scrollEndToStart(Qmx_TableView* table) {
  int steps = 0;
  const float from = table->maxContainerOffset().y;
  const float to = table->minContainerOffset().y;
  for (float y = from; y >= to; y -= 40.0f) {
    table->setContentOffset(engine::Vec2(0, y), false);
    ++steps;
  }
  return steps;
}
