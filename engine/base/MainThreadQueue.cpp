/*
 * Collects tasks under a mutex and runs each batch outside it, on the thread that calls
 * runPending.
 */
#include "engine/base/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(Task task) {
  if (!task) return;
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back(std::move(task));
}

size_t MainThreadQueue::runPending() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The swap takes the whole batch at once. Tasks then run unlocked, so they may post or clear;
    // clear does not stop this batch.
    running_.swap(pending_);
  }
  const size_t count = running_.size();
  for (Task& task : running_) task();
  running_.clear();
  return count;
}

size_t MainThreadQueue::pendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.size();
}

void MainThreadQueue::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.clear();
}

}  // namespace engine
