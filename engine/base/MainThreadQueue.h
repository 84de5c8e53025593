#pragma once
// Work handed to the main thread. Any thread may post; the director runs the
// items once per frame, in posting order. Items posted while the queue runs
// wait for the next frame, so a handler that posts again cannot loop forever.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  void post(Task task);
  // Runs the items posted before this call; returns how many ran.
  size_t runPending();
  size_t pendingCount() const;
  // Drops what is waiting (at shutdown).
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Task> pending_;
  std::vector<Task> running_;
};

}  // namespace engine
