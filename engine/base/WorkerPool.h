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
// An item that throws ends the job: no item is taken after it, the items
// already taken run to their end, and then `run` throws the exception of the
// lowest item that threw, the one a pool of one thread throws (items are taken
// in item order, so every item below a thrown one has been taken). The pool's
// threads catch what their items throw; nothing runs after `run` has returned.
//
// The caller takes items too and never waits for a thread that has not begun
// one: on cores that other programs keep busy the caller runs the job alone.
// The caller wakes one thread, and each thread that begins a job wakes the
// next while items are left. A thread that finds no work sleeps at once; the
// caller, its own items done, yields its core a few times (to a thread of
// the pool that shares it) before it sleeps until the items the threads took
// are done. Nothing watches for work between jobs.
//
// The threads start with the pool and are joined when it is destroyed. A
// thread that cannot start leaves the pool smaller: it keeps the threads that
// started, down to none (the caller alone). `run` is called from one thread at
// a time and never from inside a work item.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  // The most threads a pool is given by default: the work handed out is a
  // few hundred small searches, which more threads would not share better.
  static constexpr int kMostDefaultThreads = 4;

  // Starts one of a pool's threads running `body`; throws std::system_error
  // when the system gives no thread, as std::thread does.
  using ThreadStart = std::thread (*)(std::function<void()> body);

  // `threads` in all, the caller's included (at least 1); threads() tells how
  // many started.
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

  // Pools made from now on start their threads with `start` (null: as
  // std::thread does); answers the one before. For tests of a system that
  // cannot start threads.
  static ThreadStart setThreadStart(ThreadStart start);

 private:
  using Call = void (*)(const void* context, size_t item, int lane);

  void runItems(size_t count, Call call, const void* context);
  void workerLoop(int lane);
  // Runs items of the current job until none is left or one has thrown.
  void drain(int lane);
  void fail(size_t item);

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;      // a job was posted, or the pool stops
  std::condition_variable finished_;  // the last worker left the job
  // The job, written under the mutex while no worker is inside it.
  Call call_ = nullptr;
  const void* context_ = nullptr;
  size_t count_ = 0;
  uint64_t generation_ = 0;  // one per job (under the mutex)
  // Workers running items of the job: written under the mutex, read
  // without it only to watch for the end.
  std::atomic<int> inside_{0};
  bool stopping_ = false;    // under the mutex
  bool callerWaiting_ = false;  // the caller waits on finished_ (under the mutex)
  std::atomic<size_t> next_{0};  // the next item to take
  std::atomic<bool> failed_{false};  // an item of the job threw
  // The lowest item that threw and what it threw (under the mutex).
  size_t failedItem_ = 0;
  std::exception_ptr failure_;
};

}  // namespace engine
