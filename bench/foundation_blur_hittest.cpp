// The picture blur and the pixel hit test. The blur: a full blur (every row
// band, then every column band) of a fog-sized picture (120 x 120, the largest
// packaged map, radius 1 as the fog uses) and of a larger one, on one thread
// and on four. The hit test: one test after the first, on a 64 x 64 picture,
// with the allocations each test makes (the target and read-back node are
// made by the first test and kept).
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchAllocations.h"
#include "engine/base/RefPtr.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "foundation/HitDetectHelper.h"
#include "foundation/StackBlur.h"

namespace {

std::vector<unsigned char> randomPicture(unsigned int width, unsigned int height) {
  std::mt19937 random(42);
  std::vector<unsigned char> picture(static_cast<size_t>(width) * height * 4);
  for (unsigned char& byte : picture) byte = static_cast<unsigned char>(random());
  return picture;
}

// Arguments: picture side, radius, threads.
void BM_StackBlurFullPicture(benchmark::State& state) {
  const unsigned int side = static_cast<unsigned int>(state.range(0));
  const unsigned int radius = static_cast<unsigned int>(state.range(1));
  const int threads = static_cast<int>(state.range(2));
  const std::vector<unsigned char> original = randomPicture(side, side);
  std::vector<unsigned char> picture = original;
  // One scratch stack per thread, each on cache lines of its own: the stacks
  // are written at every pixel, and sharing a line would serialise the bands.
  constexpr size_t kLine = 64;
  const size_t stackStride = ((2 * radius + 1) * 4 + kLine - 1) / kLine * kLine;
  std::vector<unsigned char> scratch(static_cast<size_t>(threads) * stackStride + kLine);
  unsigned char* const firstStack =
      scratch.data() + (kLine - reinterpret_cast<uintptr_t>(scratch.data()) % kLine) % kLine;
  const auto stackOf = [&](int band) { return firstStack + static_cast<size_t>(band) * stackStride; };
  std::vector<std::thread> workers;
  for (auto _ : state) {
    for (const int step : {1, 2}) {
      if (threads == 1) {
        stackblurJob(picture.data(), side, side, radius, 1, 0, step, stackOf(0));
        continue;
      }
      for (int band = 0; band < threads; ++band) {
        workers.emplace_back([&, band, step] {
          stackblurJob(picture.data(), side, side, radius, threads, band, step, stackOf(band));
        });
      }
      for (std::thread& worker : workers) worker.join();
      workers.clear();
    }
    benchmark::DoNotOptimize(picture.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(picture.size()));
}
BENCHMARK(BM_StackBlurFullPicture)
    ->ArgNames({"side", "radius", "threads"})
    ->Args({120, 1, 1})
    ->Args({120, 1, 4})
    ->Args({512, 8, 1})
    ->Args({512, 8, 4})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_HitTestAfterTheFirst(benchmark::State& state) {
  std::vector<uint8_t> rgba(64 * 64 * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i % 4 == 3 ? (i / 4) % 2 * 255 : 128);
  engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithPixels("bench-hit", 64, 64, rgba);
  engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture.get());
  sprite->setPosition(300, 200);
  HitDetectHelper::hitTest(sprite.get(), engine::Vec2(10, 10));  // makes the target and node
  float x = 0.5f;
  const uint64_t before = benchalloc::allocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(HitDetectHelper::hitTest(sprite.get(), engine::Vec2(x, 20.5f)));
    x = x < 62.0f ? x + 1.0f : 0.5f;
  }
  state.counters["allocations_per_test"] =
      static_cast<double>(benchalloc::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitTestAfterTheFirst)->Unit(benchmark::kNanosecond);

}  // namespace
