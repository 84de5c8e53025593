#include "engine/base/WorkerPool.h"

#include <algorithm>
#include <cassert>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

WorkerPool::WorkerPool(int threads) {
  const int extra = std::max(threads, 1) - 1;
  workers_.reserve(static_cast<size_t>(extra));
  for (int lane = 1; lane <= extra; ++lane) workers_.emplace_back([this, lane] { workerLoop(lane); });
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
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
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    assert(call_ == nullptr);  // not re-entered, not shared between threads
    call_ = call;
    context_ = context;
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    ++generation_;
  }
  wake_.notify_all();
  drain(0);
  // Every item is taken; the job ends when no worker runs one any more. A
  // worker that wakes after that finds no job and sleeps again.
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [this] { return inside_ == 0; });
  call_ = nullptr;
  context_ = nullptr;
  count_ = 0;
}

void WorkerPool::workerLoop(int lane) {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this, seen] { return stopping_ || (call_ != nullptr && generation_ != seen); });
    if (stopping_) return;
    seen = generation_;
    ++inside_;
    lock.unlock();
    drain(lane);
    lock.lock();
    if (--inside_ == 0) finished_.notify_one();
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
