#pragma once
// One technology in a laboratory's research queue; the front entry is the one
// in progress once started.
#include <cstdint>

struct ResearchData {
  int32_t technologyId = 0;
  int32_t remainingMs = 0;
  int32_t totalMs = 0;
  bool started = false;
};
