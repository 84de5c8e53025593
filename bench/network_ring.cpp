// Throughput of the frame ring (one write and one read per transfer, wrapping
// through a 1 MiB ring) next to a plain memory copy of the same size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "network/DataBuffer.h"

namespace {

constexpr int kRingCapacity = 1 << 20;

void BM_RingWriteRead(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  DataBuffer ring(kRingCapacity);
  std::vector<char> source(size, 'r');
  std::vector<char> target(size);
  // Start off the storage's start so that transfers keep wrapping.
  std::vector<char> offset(kRingCapacity / 3);
  ring.write(offset.data(), static_cast<int>(offset.size()));
  ring.skipBytes(static_cast<int>(offset.size()));
  for (auto _ : state) {
    ring.write(source.data(), size);
    ring.read(target.data(), size);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_RingWriteRead)->Arg(16)->Arg(256)->Arg(4096)->Arg(65536)->Arg(512 * 1024);

void BM_MemcpyTwice(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  std::vector<char> source(size, 'm');
  std::vector<char> middle(size);
  std::vector<char> target(size);
  for (auto _ : state) {
    std::memcpy(middle.data(), source.data(), size);
    std::memcpy(target.data(), middle.data(), size);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}
BENCHMARK(BM_MemcpyTwice)->Arg(16)->Arg(256)->Arg(4096)->Arg(65536)->Arg(512 * 1024);

void BM_Memcpy(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  std::vector<char> source(size, 'm');
  std::vector<char> target(size);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), size);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}
BENCHMARK(BM_Memcpy)->Arg(16)->Arg(256)->Arg(4096)->Arg(65536)->Arg(512 * 1024);

}  // namespace
