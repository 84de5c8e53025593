/*
 * Engine log lines reach lines_ through a sink that the constructor installs and the destructor
 * replaces with an empty one. The sink and the readers share one mutex, so lines may arrive from
 * other threads.
 */
#include "support/LogCapture.h"

namespace testsupport {

LogCapture::LogCapture() {
  engine::setLogSink([this](engine::LogLevel level, const std::string& tag, const std::string& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back({level, tag, message});
  });
}

LogCapture::~LogCapture() { engine::setLogSink({}); }

// Returns a copy, so a test can walk it while new lines still arrive.
std::vector<LogCapture::Line> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

size_t LogCapture::count(const std::string& text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t found = 0;
  for (const Line& line : lines_) {
    if (line.message.find(text) != std::string::npos) ++found;
  }
  return found;
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
}

}  // namespace testsupport
