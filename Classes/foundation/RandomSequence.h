#pragma once
// The game's repeatable number sequence: a fixed table of twenty values read
// in order from a process-wide position. Every client that made the same draws
// since the same reset gets the same numbers. Main thread only.
#include <cstdint>

// Sets the position (taken as unsigned, so a negative value is out of range).
void Unil_setSrand(int position);

// The value at the position, which then moves on; an out-of-range position
// (20 after the twentieth draw, or any other) gives the first value and moves
// to the second.
int Util_random();
