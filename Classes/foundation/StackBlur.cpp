#include "foundation/StackBlur.h"

#include <cassert>
#include <cstddef>

const std::array<uint16_t, kStackBlurMaxRadius + 1> kStackBlurMultipliers = {
    512, 512, 456, 512, 328, 456, 335, 512, 405, 328, 271, 456, 388, 335, 292, 512,
    454, 405, 364, 328, 298, 271, 496, 456, 420, 388, 360, 335, 312, 292, 273, 512,
    482, 454, 428, 405, 383, 364, 345, 328, 312, 298, 284, 271, 259, 496, 475, 456,
    437, 420, 404, 388, 374, 360, 347, 335, 323, 312, 302, 292, 282, 273, 265, 512,
    497, 482, 468, 454, 441, 428, 417, 405, 394, 383, 373, 364, 354, 345, 337, 328,
    320, 312, 305, 298, 291, 284, 278, 271, 265, 259, 507, 496, 485, 475, 465, 456,
    446, 437, 428, 420, 412, 404, 396, 388, 381, 374, 367, 360, 354, 347, 341, 335,
    329, 323, 318, 312, 307, 302, 297, 292, 287, 282, 278, 273, 269, 265, 261, 512,
    505, 497, 489, 482, 475, 468, 461, 454, 447, 441, 435, 428, 422, 417, 411, 405,
    399, 394, 389, 383, 378, 373, 368, 364, 359, 354, 350, 345, 341, 337, 332, 328,
    324, 320, 316, 312, 309, 305, 301, 298, 294, 291, 287, 284, 281, 278, 274, 271,
    268, 265, 262, 259, 257, 507, 501, 496, 491, 485, 480, 475, 470, 465, 460, 456,
    451, 446, 442, 437, 433, 428, 424, 420, 416, 412, 408, 404, 400, 396, 392, 388,
    385, 381, 377, 374, 370, 367, 363, 360, 357, 354, 350, 347, 344, 341, 338, 335,
    332, 329, 326, 323, 320, 318, 315, 312, 310, 307, 304, 302, 299, 297, 294, 292,
    289, 287, 285, 282, 280, 278, 275, 273, 271, 269, 267, 265, 263, 261, 259,
};

const std::array<uint8_t, kStackBlurMaxRadius + 1> kStackBlurShifts = {
    9, 11, 12, 13, 13, 14, 14, 15, 15, 15, 15, 16, 16, 16, 16, 17, 17, 17, 17, 17, 17, 17, 18, 18,
    18, 18, 18, 18, 18, 18, 18, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 20, 20, 20,
    20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 21, 21, 21, 21, 21, 21, 21, 21, 21,
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 22, 22, 22, 22, 22, 22,
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22,
    22, 22, 22, 22, 22, 22, 22, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
};

namespace {

constexpr int kChannels = 4;

// Blurs `count` pixels in place, the first at `first`, each `stride` bytes
// after the one before. The stack holds the window's 2 * radius + 1 pixels:
// the sum is their triangle-weighted total; `sumIn` and `sumOut` are the
// plain totals of the pixels ahead of and behind the centre (centre counted
// behind), so moving the window by one pixel changes each sum by a few terms.
void blurLine(unsigned char* first, size_t count, size_t stride, unsigned int radius, unsigned char* stack) {
  const size_t last = count - 1;
  const unsigned int windowSize = 2 * radius + 1;
  const uint64_t multiplier = kStackBlurMultipliers[radius];
  const unsigned int shift = kStackBlurShifts[radius];
  uint32_t sum[kChannels] = {0, 0, 0, 0};
  uint32_t sumIn[kChannels] = {0, 0, 0, 0};
  uint32_t sumOut[kChannels] = {0, 0, 0, 0};

  // The window around pixel 0: the first pixel repeated for the places before
  // it, then the pixels after it, the last one repeated past the end.
  for (unsigned int i = 0; i <= radius; ++i) {
    unsigned char* slot = stack + kChannels * i;
    for (int c = 0; c < kChannels; ++c) {
      slot[c] = first[c];
      sum[c] += first[c] * (i + 1);
      sumOut[c] += first[c];
    }
  }
  const unsigned char* ahead = first;
  for (unsigned int i = 1; i <= radius; ++i) {
    if (i <= last) ahead += stride;
    unsigned char* slot = stack + kChannels * (i + radius);
    for (int c = 0; c < kChannels; ++c) {
      slot[c] = ahead[c];
      sum[c] += ahead[c] * (radius + 1 - i);
      sumIn[c] += ahead[c];
    }
  }

  unsigned int centre = radius;  // the stack slot of the pixel being written
  size_t aheadIndex = radius < last ? radius : last;
  ahead = first + aheadIndex * stride;
  unsigned char* out = first;
  for (size_t x = 0; x < count; ++x, out += stride) {
    for (int c = 0; c < kChannels; ++c) out[c] = static_cast<unsigned char>((sum[c] * multiplier) >> shift);
    // The oldest pixel leaves the window...
    for (int c = 0; c < kChannels; ++c) sum[c] -= sumOut[c];
    unsigned int oldest = centre + windowSize - radius;
    if (oldest >= windowSize) oldest -= windowSize;
    unsigned char* slot = stack + kChannels * oldest;
    for (int c = 0; c < kChannels; ++c) sumOut[c] -= slot[c];
    // ... and the next one ahead takes its slot (pixels ahead are not written yet).
    if (aheadIndex < last) {
      ahead += stride;
      ++aheadIndex;
    }
    for (int c = 0; c < kChannels; ++c) {
      slot[c] = ahead[c];
      sumIn[c] += ahead[c];
      sum[c] += sumIn[c];
    }
    // The centre moves on: its pixel now counts behind.
    if (++centre >= windowSize) centre = 0;
    slot = stack + kChannels * centre;
    for (int c = 0; c < kChannels; ++c) {
      sumOut[c] += slot[c];
      sumIn[c] -= slot[c];
    }
  }
}

}  // namespace

void stackblurJob(unsigned char* pixels, unsigned int width, unsigned int height, unsigned int radius, int cores,
                  int core, int step, unsigned char* stack) {
  assert(radius <= kStackBlurMaxRadius && "the blur tables end at radius 254");
  if (radius > kStackBlurMaxRadius) return;
  if (!pixels || !stack || width == 0 || height == 0 || cores <= 0 || core < 0 || core >= cores) return;
  const size_t rowBytes = static_cast<size_t>(width) * kChannels;
  if (step == 1) {
    const uint64_t begin = static_cast<uint64_t>(core) * height / static_cast<unsigned int>(cores);
    const uint64_t end = static_cast<uint64_t>(core + 1) * height / static_cast<unsigned int>(cores);
    for (uint64_t y = begin; y < end; ++y) blurLine(pixels + y * rowBytes, width, kChannels, radius, stack);
  } else if (step == 2) {
    const uint64_t begin = static_cast<uint64_t>(core) * width / static_cast<unsigned int>(cores);
    const uint64_t end = static_cast<uint64_t>(core + 1) * width / static_cast<unsigned int>(cores);
    for (uint64_t x = begin; x < end; ++x) blurLine(pixels + x * kChannels, height, rowBytes, radius, stack);
  }
}
