#pragma once
// Whether the process runs no thread but the calling one, as a test that
// forks needs: a child inherits every lock another thread held at the fork
// (the sanitizers' allocators too) with nobody left to release it. The
// thread ThreadSanitizer runs for itself does not count.
#include <filesystem>
#include <iterator>

namespace testsupport {

inline bool onlyThisThreadRuns() {
#if defined(__SANITIZE_THREAD__)
  constexpr long kOwnThreads = 2;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
  constexpr long kOwnThreads = 2;
#else
  constexpr long kOwnThreads = 1;
#endif
#else
  constexpr long kOwnThreads = 1;
#endif
  namespace fs = std::filesystem;
  return std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()) <= kOwnThreads;
}

}  // namespace testsupport
