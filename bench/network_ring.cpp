// Throughput of the frame ring (one write and one read per transfer, wrapping
// through a 1 MiB ring; transfers on and off the storage's cache lines) next
// to plain memory copies of the same size, the baseline: one copy
// (BM_Memcpy) and the two copies a transfer makes at the least
// (BM_MemcpyTwice). Every buffer sits in one arena at its own offset modulo
// 4 KiB, so no copy's source and destination alias in the caches' address
// bits and slow the baseline down.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "network/DataBuffer.h"

namespace {

constexpr int kRingCapacity = 1 << 20;
constexpr size_t kPage = 4096;
// Buffer k starts k quarter pages past a page boundary.
constexpr size_t kStagger = kPage / 4;

class StaggeredBuffers {
 public:
  StaggeredBuffers(size_t size, int count) : stride_(((size + kPage - 1) / kPage + 1) * kPage) {
    arena_.assign(stride_ * count + kStagger * count + kPage, 'b');
    const uintptr_t start = reinterpret_cast<uintptr_t>(arena_.data());
    base_ = arena_.data() + ((kPage - start % kPage) % kPage);
  }
  char* operator[](int k) { return base_ + stride_ * k + kStagger * k; }

 private:
  const size_t stride_;
  std::vector<char> arena_;
  char* base_ = nullptr;
};

// Transfers start `misalignment` bytes past a cache line of the ring's
// storage: 0 for frames of whole lines, 4 for a payload behind its length.
void ringTransfers(benchmark::State& state, int misalignment) {
  const int size = static_cast<int>(state.range(0));
  DataBuffer ring(kRingCapacity);
  StaggeredBuffers buffers(static_cast<size_t>(size), 2);
  char* source = buffers[0];
  char* target = buffers[1];
  // Start a third into the storage; transfers keep wrapping past its end.
  std::vector<char> offset(kRingCapacity / 3 / 64 * 64 + misalignment);
  ring.write(offset.data(), static_cast<int>(offset.size()));
  ring.skipBytes(static_cast<int>(offset.size()));
  for (auto _ : state) {
    ring.write(source, size);
    ring.read(target, size);
    benchmark::DoNotOptimize(target);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
}

void BM_RingWriteRead(benchmark::State& state) { ringTransfers(state, 0); }
BENCHMARK(BM_RingWriteRead)->Arg(16)->Arg(256)->Arg(4096)->Arg(65536)->Arg(512 * 1024);

void BM_RingWriteReadOffTheLine(benchmark::State& state) { ringTransfers(state, 4); }
BENCHMARK(BM_RingWriteReadOffTheLine)->Arg(16)->Arg(256)->Arg(4096);

void BM_MemcpyTwice(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  StaggeredBuffers buffers(size, 3);
  char* source = buffers[0];
  char* middle = buffers[1];
  char* target = buffers[2];
  for (auto _ : state) {
    std::memcpy(middle, source, size);
    std::memcpy(target, middle, size);
    benchmark::DoNotOptimize(target);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}
BENCHMARK(BM_MemcpyTwice)->Arg(16)->Arg(256)->Arg(4096)->Arg(65536)->Arg(512 * 1024);

void BM_Memcpy(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  StaggeredBuffers buffers(size, 2);
  char* source = buffers[0];
  char* target = buffers[1];
  for (auto _ : state) {
    std::memcpy(target, source, size);
    benchmark::DoNotOptimize(target);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}
BENCHMARK(BM_Memcpy)->Arg(16)->Arg(256)->Arg(4096)->Arg(65536)->Arg(512 * 1024);

}  // namespace
