#pragma once
// A table scrolled from its end to its start, 40 points a step, as a finger
// drawing it down would; the number of steps taken.
#include "Common/component/Qmx_TableView.h"
#include "engine/base/Director.h"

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

// A table scrolled from where it stands to its end, `step` points at a time,
// the frame's autoreleased objects let go after each step; the steps taken.
inline int scrollToEndDraining(Qmx_TableView* table, float step) {
  int steps = 0;
  for (float y = table->getContentOffset().y; y <= table->maxContainerOffset().y; y += step) {
    table->setContentOffset(engine::Vec2(0, y), false);
    engine::Director::getInstance()->drainAutoreleasePool();
    ++steps;
  }
  return steps;
}
