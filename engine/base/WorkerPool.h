#pragma once
// A small pool of threads for pure work that is handed out and taken back at
// once. `run(count, work)` calls `work(item, lane)` for every item 0 ..
// count - 1, on the calling thread and on the pool's threads, and returns when
// every call has returned.
//
// Which thread runs which item is not fixed, so the work must be a function of
// its item and of state nobody writes while it runs, and each call may write
// only what belongs to its item. `lane` (0 .. threads() - 1, the caller's is
// 0) names the thread's own scratch; no two calls run on one lane at once.
// A pool of one thread runs every item on the caller, in item order.
//
// Jobs come in bursts (a battle's catch-up runs a frame every fraction of a
// millisecond, each with a job or two), so a thread that finished a job
// watches for the next one for a moment before it sleeps, and the caller
// watches its job end for a moment before it waits: a job then costs no
// wake-up of a sleeping thread.
//
// The threads start with the pool and are joined when it is destroyed. `run`
// is called from one thread at a time and never from inside a work item.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  // The most threads a pool is given by default: the work handed out is a
  // few hundred small searches, which more threads would not share better.
  static constexpr int kMostDefaultThreads = 4;

  // `threads` in all, the caller's included (at least 1).
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int threads() const { return static_cast<int>(workers_.size()) + 1; }

  template <typename Work>
  void run(size_t count, const Work& work) {
    const Call call = [](const void* context, size_t item, int lane) {
      (*static_cast<const Work*>(context))(item, lane);
    };
    runItems(count, call, &work);
  }

  // The threads a pool should have here: the cores this process may run on,
  // one left to the rest of the system, at least 1 and at most
  // kMostDefaultThreads.
  static int threadsForThisMachine();

 private:
  using Call = void (*)(const void* context, size_t item, int lane);

  void runItems(size_t count, Call call, const void* context);
  void workerLoop(int lane);
  // Runs items of the current job until none is left.
  void drain(int lane);

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;      // a job was posted, or the pool stops
  std::condition_variable finished_;  // the last worker left the job
  // The job, written under the mutex while no worker is inside it.
  Call call_ = nullptr;
  const void* context_ = nullptr;
  size_t count_ = 0;
  // Written under the mutex; read without it only to watch for a change.
  std::atomic<uint64_t> generation_{0};  // one per job
  std::atomic<int> inside_{0};           // workers running items of the job
  std::atomic<bool> stopping_{false};
  int sleepers_ = 0;            // workers waiting on wake_ (under the mutex)
  bool callerWaiting_ = false;  // the caller waits on finished_ (under the mutex)
  std::atomic<size_t> next_{0};  // the next item to take
};

}  // namespace engine
