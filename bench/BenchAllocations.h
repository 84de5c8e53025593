#pragma once
// Counts every allocation of the program, so a benchmark can report its own.
// Replaces the global operator new: include it in one file of a benchmark
// program only.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace benchalloc {

inline std::atomic<uint64_t> allocations{0};

// The one place that frees what the counting operator new below allocated.
[[gnu::noinline]] inline void releaseMemory(void* memory) noexcept { std::free(memory); }

}  // namespace benchalloc

void* operator new(std::size_t size) {
  benchalloc::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { benchalloc::releaseMemory(memory); }
void operator delete[](void* memory) noexcept { benchalloc::releaseMemory(memory); }
void operator delete(void* memory, std::size_t) noexcept { benchalloc::releaseMemory(memory); }
void operator delete[](void* memory, std::size_t) noexcept { benchalloc::releaseMemory(memory); }
