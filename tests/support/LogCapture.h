#pragma once
// Collects every engine log line while alive, for assertions on diagnostics.
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testsupport {

class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string tag;
    std::string message;
  };

  LogCapture();
  ~LogCapture();

  std::vector<Line> lines() const;
  // True when some line's message contains `text`.
  bool contains(const std::string& text) const;
  size_t count(const std::string& text) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace testsupport
