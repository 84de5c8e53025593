#include "engine/base/WorkerPool.h"

#include <algorithm>
#include <cassert>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

namespace {

// How many steps a thread watches for a change before it sleeps: about
// 100 us, a frame of a battle's catch-up, where a step takes 25 ns (as on
// the x86 cores the game is built for here); shorter on cores whose step is
// shorter. Counted, not timed: nothing in the game reads the system clock.
constexpr int kWatchSteps = 4096;

// One step of watching: lets the other hardware thread of the core run.
inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// Watches until `done` holds or the watch is over; true when it holds.
template <typename Done>
bool watch(const Done& done) {
  for (int k = 0; k < kWatchSteps; ++k) {
    if (done()) return true;
    relax();
  }
  return done();
}

}  // namespace

WorkerPool::WorkerPool(int threads) {
  const int extra = std::max(threads, 1) - 1;
  workers_.reserve(static_cast<size_t>(extra));
  for (int lane = 1; lane <= extra; ++lane) workers_.emplace_back([this, lane] { workerLoop(lane); });
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_.store(true, std::memory_order_relaxed);
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

int WorkerPool::threadsForThisMachine() {
  int cores = 0;
#if defined(__linux__)
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
#endif
  if (cores <= 0) cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, kMostDefaultThreads);
}

void WorkerPool::runItems(size_t count, Call call, const void* context) {
  if (workers_.empty() || count <= 1) {
    for (size_t item = 0; item < count; ++item) call(context, item, 0);
    return;
  }
  bool wakeSleepers = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    assert(call_ == nullptr);  // not re-entered, not shared between threads
    call_ = call;
    context_ = context;
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    wakeSleepers = sleepers_ > 0;
  }
  if (wakeSleepers) wake_.notify_all();
  drain(0);
  // Every item is taken; the job ends when no worker runs one any more. A
  // worker that comes after that finds no job and watches for the next.
  watch([this] { return inside_.load(std::memory_order_acquire) == 0; });
  std::unique_lock<std::mutex> lock(mutex_);
  callerWaiting_ = true;
  finished_.wait(lock, [this] { return inside_.load(std::memory_order_relaxed) == 0; });
  callerWaiting_ = false;
  call_ = nullptr;
  context_ = nullptr;
  count_ = 0;
}

void WorkerPool::workerLoop(int lane) {
  uint64_t seen = 0;
  for (;;) {
    watch([this, seen] {
      return stopping_.load(std::memory_order_relaxed) || generation_.load(std::memory_order_acquire) != seen;
    });
    std::unique_lock<std::mutex> lock(mutex_);
    ++sleepers_;
    wake_.wait(lock, [this, seen] {
      return stopping_.load(std::memory_order_relaxed) || generation_.load(std::memory_order_relaxed) != seen;
    });
    --sleepers_;
    if (stopping_.load(std::memory_order_relaxed)) return;
    seen = generation_.load(std::memory_order_relaxed);
    if (call_ == nullptr) continue;  // that job has ended already
    inside_.fetch_add(1, std::memory_order_relaxed);
    lock.unlock();
    drain(lane);
    lock.lock();
    if (inside_.fetch_sub(1, std::memory_order_release) == 1 && callerWaiting_) finished_.notify_one();
  }
}

// The job's fields were written under the mutex before this thread took it,
// and stay as they are while any thread is inside the job.
void WorkerPool::drain(int lane) {
  for (;;) {
    const size_t item = next_.fetch_add(1, std::memory_order_relaxed);
    if (item >= count_) return;
    call_(context_, item, lane);
  }
}

}  // namespace engine
