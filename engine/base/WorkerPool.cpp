#include "engine/base/WorkerPool.h"

#include <algorithm>
#include <cassert>
#include <utility>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

namespace {

// How often the caller, its own items done, gives its core away before it
// sleeps until the items the pool's threads took are done: each is a road
// search of a few microseconds, and on a core the caller shares with one of
// them that thread runs meanwhile.
constexpr int kYieldsBeforeSleep = 64;

// A thread that begins a job wakes another while this many items are left.
constexpr size_t kItemsToWakeAnother = 4;

std::atomic<WorkerPool::ThreadStart> threadStart{nullptr};

std::thread startThread(std::function<void()> body) { return std::thread(std::move(body)); }

}  // namespace

WorkerPool::ThreadStart WorkerPool::setThreadStart(ThreadStart start) { return threadStart.exchange(start); }

WorkerPool::WorkerPool(int threads) {
  const int extra = std::max(threads, 1) - 1;
  workers_.reserve(static_cast<size_t>(extra));
  ThreadStart start = threadStart.load();
  if (start == nullptr) start = &startThread;
  for (int lane = 1; lane <= extra; ++lane) {
    try {
      workers_.push_back(start([this, lane] { workerLoop(lane); }));
    } catch (const std::exception&) {
      break;  // the system gives no more threads: the ones started share the work
    }
  }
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
    failed_.store(false, std::memory_order_relaxed);
    failure_ = nullptr;
    ++generation_;
  }
  // One thread is woken; each that comes while items are left wakes the
  // next, so the caller pays for one wake-up, and a short job for none more.
  wake_.notify_one();
  drain(0);
  // Every item is taken; the job ends when no worker runs one any more. A
  // worker that comes after that finds no job and sleeps again.
  for (int k = 0; k < kYieldsBeforeSleep && inside_.load(std::memory_order_acquire) != 0; ++k) {
    std::this_thread::yield();
  }
  std::exception_ptr failure;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    callerWaiting_ = true;
    finished_.wait(lock, [this] { return inside_.load(std::memory_order_relaxed) == 0; });
    callerWaiting_ = false;
    call_ = nullptr;
    context_ = nullptr;
    count_ = 0;
    failure = std::exchange(failure_, nullptr);
  }
  if (failure != nullptr) std::rethrow_exception(failure);
}

void WorkerPool::workerLoop(int lane) {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this, seen] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    // A job that has ended, or whose items are all taken, needs no one more.
    if (call_ == nullptr || next_.load(std::memory_order_relaxed) >= count_ ||
        failed_.load(std::memory_order_relaxed)) {
      continue;
    }
    inside_.fetch_add(1, std::memory_order_relaxed);
    lock.unlock();
    if (count_ - std::min(count_, next_.load(std::memory_order_relaxed)) >= kItemsToWakeAnother) wake_.notify_one();
    drain(lane);
    lock.lock();
    if (inside_.fetch_sub(1, std::memory_order_release) == 1 && callerWaiting_) finished_.notify_one();
  }
}

// The job's fields were written under the mutex before this thread took it,
// and stay as they are while any thread is inside the job.
void WorkerPool::drain(int lane) {
  while (!failed_.load(std::memory_order_relaxed)) {
    const size_t item = next_.fetch_add(1, std::memory_order_relaxed);
    if (item >= count_) return;
    try {
      call_(context_, item, lane);
    } catch (...) {
      fail(item);
    }
  }
}

// Called while an item's exception is handled.
void WorkerPool::fail(size_t item) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (failure_ == nullptr || item < failedItem_) {
    failedItem_ = item;
    failure_ = std::current_exception();
  }
  failed_.store(true, std::memory_order_relaxed);
}

}  // namespace engine
