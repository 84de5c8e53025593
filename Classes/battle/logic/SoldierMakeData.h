#pragma once
// One unit in a production queue. The front entry is the one in production:
// once started its population is taken and its remaining time counts down.
#include <cstdint>

struct SoldierMakeData {
  int32_t unitType = 0;
  // The id given with the order (the train command gives 0); the state report reads it.
  int32_t reservedUnitId = 0;
  int32_t remainingMs = 0;
  // The build time the entry started with (the progress display reads it).
  int32_t totalMs = 0;
  bool started = false;
};
