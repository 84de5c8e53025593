/*
 * Hands out the waiting action already autoreleased.
 */
#include "battle/unit/UnitDelay.h"

UnitDelay* UnitDelay::create(float duration) { return autoreleased(new UnitDelay(duration)); }
