#pragma once
// One pass of StackBlur over an RGBA picture of 8 bits per channel, rows packed
// without padding. Each output channel is the triangle-weighted mean of the
// 2 * radius + 1 pixels around it along the row (step 1) or the column
// (step 2), the edge pixels repeated beyond the picture; the division by the
// weight (radius + 1)^2 is a multiplication and a shift from the algorithm's
// tables. A full blur is step 1 over every row band, then step 2 over every
// column band. Bands touch only their own rows or columns, so the bands of one
// step may run on separate threads.
#include <array>
#include <cstdint>

// Step 1 blurs rows core * height / cores up to (core + 1) * height / cores,
// step 2 the columns core * width / cores up to (core + 1) * width / cores;
// any other step does nothing. `stack` is scratch space of (2 * radius + 1) * 4
// bytes. The radius is at most 254 (a larger one is a caller's error and does
// nothing); 0 leaves the picture as it is.
void stackblurJob(unsigned char* pixels, unsigned int width, unsigned int height, unsigned int radius, int cores,
                  int core, int step, unsigned char* stack);

constexpr unsigned int kStackBlurMaxRadius = 254;
// The multiplier and shift for each radius: (sum * multiplier) >> shift
// divides a sum of weights by (radius + 1)^2.
extern const std::array<uint16_t, kStackBlurMaxRadius + 1> kStackBlurMultipliers;
extern const std::array<uint8_t, kStackBlurMaxRadius + 1> kStackBlurShifts;
