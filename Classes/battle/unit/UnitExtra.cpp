/*
 * Hands out the empty action already autoreleased.
 */
#include "battle/unit/UnitExtra.h"

UnitExtra* UnitExtra::create() { return autoreleased(new UnitExtra()); }
