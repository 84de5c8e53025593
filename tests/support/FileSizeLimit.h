#pragma once
// A full disk for the writes of this process while alive: the soft file size
// limit (RLIMIT_FSIZE) drops to `bytes`, so every write that would reach past
// it fails with EFBIG instead of raising SIGXFSZ (which is ignored meanwhile).
// Reads go on as before. The earlier limit and signal action come back when
// it goes. Writes of other threads fail too: hold it only around the writes
// a test means to fail.
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>

namespace testsupport {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(uint64_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &savedAction_);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = static_cast<rlim_t>(bytes);
    applied_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    sigaction(SIGXFSZ, &savedAction_, nullptr);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool applied() const { return applied_; }

 private:
  rlimit saved_{};
  struct sigaction savedAction_ {};
  bool applied_ = false;
};

}  // namespace testsupport
