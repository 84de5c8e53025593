#pragma once
// While one lives, worker pools start their threads as a system out of threads
// does: from the `failFrom`-th start on (1: the first) each throws
// std::system_error (EAGAIN), as std::thread does when pthread_create fails.
#include <atomic>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/base/WorkerPool.h"

namespace testsupport {

class FailingThreadStarts {
 public:
  explicit FailingThreadStarts(int failFrom) {
    failFrom_ = failFrom;
    calls_ = 0;
    saved_ = engine::WorkerPool::setThreadStart(&start);
  }
  ~FailingThreadStarts() { engine::WorkerPool::setThreadStart(saved_); }
  FailingThreadStarts(const FailingThreadStarts&) = delete;
  FailingThreadStarts& operator=(const FailingThreadStarts&) = delete;

  // Thread starts tried, the failed ones included.
  int calls() const { return calls_; }

 private:
  static std::thread start(std::function<void()> body) {
    if (++calls_ >= failFrom_) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::thread(std::move(body));
  }

  static inline std::atomic<int> calls_{0};
  static inline std::atomic<int> failFrom_{1};
  engine::WorkerPool::ThreadStart saved_ = nullptr;
};

}  // namespace testsupport
