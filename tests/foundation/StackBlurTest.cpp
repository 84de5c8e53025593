// The picture blur: its tables, both passes against a plain triangle-weighted
// mean written here, and bands on threads against one band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "foundation/StackBlur.h"

namespace {

using Picture = std::vector<unsigned char>;

Picture randomPicture(unsigned int width, unsigned int height, uint32_t seed) {
  std::mt19937 random(seed);
  Picture picture(static_cast<size_t>(width) * height * 4);
  for (unsigned char& byte : picture) byte = static_cast<unsigned char>(random());
  return picture;
}

// One channel of one output: the pixels within the radius along the line,
// weighted radius + 1 - distance, the edge pixels standing in beyond the
// picture, the total divided by the table's multiply and shift.
unsigned char referenceValue(const Picture& picture, unsigned int width, unsigned int height, unsigned int x,
                             unsigned int y, int channel, unsigned int radius, bool alongRows) {
  const int count = static_cast<int>(alongRows ? width : height);
  const int at = static_cast<int>(alongRows ? x : y);
  uint64_t sum = 0;
  for (int offset = -static_cast<int>(radius); offset <= static_cast<int>(radius); ++offset) {
    int index = at + offset;
    if (index < 0) index = 0;
    if (index >= count) index = count - 1;
    const unsigned int px = alongRows ? static_cast<unsigned int>(index) : x;
    const unsigned int py = alongRows ? y : static_cast<unsigned int>(index);
    const uint64_t weight = radius + 1 - static_cast<unsigned int>(std::abs(offset));
    sum += weight * picture[(static_cast<size_t>(py) * width + px) * 4 + static_cast<size_t>(channel)];
  }
  return static_cast<unsigned char>((sum * kStackBlurMultipliers[radius]) >> kStackBlurShifts[radius]);
}

Picture referencePass(const Picture& picture, unsigned int width, unsigned int height, unsigned int radius,
                      bool alongRows) {
  Picture out(picture.size());
  for (unsigned int y = 0; y < height; ++y) {
    for (unsigned int x = 0; x < width; ++x) {
      for (int c = 0; c < 4; ++c) {
        out[(static_cast<size_t>(y) * width + x) * 4 + static_cast<size_t>(c)] =
            referenceValue(picture, width, height, x, y, c, radius, alongRows);
      }
    }
  }
  return out;
}

// Step `step` over `bands` bands, each on a thread of its own with its own stack.
void runBands(Picture& picture, unsigned int width, unsigned int height, unsigned int radius, int bands, int step) {
  std::vector<std::thread> threads;
  for (int band = 0; band < bands; ++band) {
    threads.emplace_back([&picture, width, height, radius, bands, band, step] {
      std::vector<unsigned char> stack((2 * radius + 1) * 4);
      stackblurJob(picture.data(), width, height, radius, bands, band, step, stack.data());
    });
  }
  for (std::thread& thread : threads) thread.join();
}

TEST(StackBlurTest, TablesDivideByTheKernelWeight) {
  EXPECT_EQ(kStackBlurMultipliers[0], 512);
  EXPECT_EQ(kStackBlurMultipliers[1], 512);
  EXPECT_EQ(kStackBlurMultipliers[2], 456);
  EXPECT_EQ(kStackBlurMultipliers[3], 512);
  EXPECT_EQ(kStackBlurMultipliers[254], 259);
  EXPECT_EQ(kStackBlurShifts[0], 9);
  EXPECT_EQ(kStackBlurShifts[1], 11);
  EXPECT_EQ(kStackBlurShifts[2], 12);
  EXPECT_EQ(kStackBlurShifts[3], 13);
  EXPECT_EQ(kStackBlurShifts[254], 24);
  // Every entry: the shift is 9 more than the weight's highest bit, the
  // multiplier the quotient rounded up, so a full white window stays 255.
  for (unsigned int radius = 0; radius <= kStackBlurMaxRadius; ++radius) {
    const uint64_t weight = static_cast<uint64_t>(radius + 1) * (radius + 1);
    const unsigned int shift = 9 + static_cast<unsigned int>(std::floor(std::log2(static_cast<double>(weight))));
    ASSERT_EQ(kStackBlurShifts[radius], shift) << radius;
    ASSERT_EQ(kStackBlurMultipliers[radius], ((uint64_t{1} << shift) + weight - 1) / weight) << radius;
    ASSERT_EQ((255 * weight * kStackBlurMultipliers[radius]) >> shift, 255u) << radius;
  }
}

TEST(StackBlurTest, EachPassIsTheTriangleWeightedMeanWithRepeatedEdges) {
  // 7 x 5: lines shorter than some windows, so the edges repeat on both sides.
  const unsigned int width = 7;
  const unsigned int height = 5;
  for (const unsigned int radius : {0u, 1u, 2u, 3u, 9u}) {
    const Picture original = randomPicture(width, height, 11 + radius);
    std::vector<unsigned char> stack((2 * radius + 1) * 4);
    Picture rows = original;
    stackblurJob(rows.data(), width, height, radius, 1, 0, 1, stack.data());
    EXPECT_EQ(rows, referencePass(original, width, height, radius, true)) << "rows, radius " << radius;
    Picture both = rows;
    stackblurJob(both.data(), width, height, radius, 1, 0, 2, stack.data());
    EXPECT_EQ(both, referencePass(rows, width, height, radius, false)) << "columns, radius " << radius;
  }
  const Picture original = randomPicture(width, height, 3);
  std::vector<unsigned char> stack(4);
  Picture untouched = original;
  stackblurJob(untouched.data(), width, height, 0, 1, 0, 1, stack.data());
  EXPECT_EQ(untouched, original) << "radius 0 keeps the picture";
}

TEST(StackBlurTest, FourBandsOnFourThreadsEqualOneBand) {
  const unsigned int size = 256;
  for (const unsigned int radius : {0u, 1u, 254u}) {
    const Picture original = randomPicture(size, size, 1000 + radius);
    Picture single = original;
    runBands(single, size, size, radius, 1, 1);
    runBands(single, size, size, radius, 1, 2);
    Picture banded = original;
    runBands(banded, size, size, radius, 4, 1);
    runBands(banded, size, size, radius, 4, 2);
    EXPECT_EQ(banded, single) << "radius " << radius;
    if (radius > 0) {
      EXPECT_NE(single, original) << "radius " << radius;
    }
  }
}

TEST(StackBlurTest, OtherStepsBandsAndRadiiDoNothing) {
  const Picture original = randomPicture(8, 8, 5);
  std::vector<unsigned char> stack((2 * 300 + 1) * 4);
  Picture picture = original;
  stackblurJob(picture.data(), 8, 8, 2, 2, 0, 3, stack.data());   // no such step
  stackblurJob(picture.data(), 8, 8, 2, 2, 2, 1, stack.data());   // no such band
  stackblurJob(picture.data(), 8, 8, 2, 0, 0, 1, stack.data());   // no bands
  stackblurJob(picture.data(), 0, 8, 2, 1, 0, 1, stack.data());   // no width
  stackblurJob(nullptr, 8, 8, 2, 1, 0, 1, stack.data());
  // Past the tables: an assertion, and in a release build nothing at all.
  EXPECT_DEBUG_DEATH(stackblurJob(picture.data(), 8, 8, 255, 1, 0, 1, stack.data()), "radius 254");
  EXPECT_EQ(picture, original);
  // One band of two blurs only its own half of the rows.
  stackblurJob(picture.data(), 8, 8, 2, 2, 1, 1, stack.data());
  EXPECT_TRUE(std::equal(original.begin(), original.begin() + 4 * 8 * 4, picture.begin()));
  EXPECT_FALSE(std::equal(original.begin() + 4 * 8 * 4, original.end(), picture.begin() + 4 * 8 * 4));
}

}  // namespace
