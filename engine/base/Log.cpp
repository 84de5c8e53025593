/*
 * Drops a line below the minimum level, formats the rest without a lock, then delivers it under
 * one mutex to the sink, or to standard error when none is set. Lines from several threads
 * therefore come out one at a time.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// Built on first use, as the sink is, so code that logs during static initialization finds both
// ready.
std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

std::atomic<int> minimumLevel{static_cast<int>(LogLevel::Debug)};

}  // namespace

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
  }
  return "?";
}

void setLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  currentSink() = std::move(sink);
}

void setLogLevel(LogLevel minimum) { minimumLevel.store(static_cast<int>(minimum)); }

LogLevel logLevel() { return static_cast<LogLevel>(minimumLevel.load()); }

void logMessage(LogLevel level, const char* tag, const char* format, ...) {
  if (static_cast<int>(level) < minimumLevel.load()) return;
  char small[512];
  va_list args;
  va_start(args, format);
  va_list copy;
  // The first vsnprintf uses up args, so the second pass for a long line needs its own copy.
  va_copy(copy, args);
  const int needed = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string message;
  if (needed < 0) {
    // A formatting failure still leaves a line: the raw format.
    message = format;
  } else if (static_cast<size_t>(needed) < sizeof small) {
    message.assign(small, static_cast<size_t>(needed));
  } else {
    // 511 characters still fit the small buffer with the closing zero; 512 come here.
    std::vector<char> large(static_cast<size_t>(needed) + 1);
    std::vsnprintf(large.data(), large.size(), format, copy);
    message.assign(large.data(), static_cast<size_t>(needed));
  }
  va_end(copy);

  // Held while the sink runs, so a sink must not log or replace the sink itself.
  std::lock_guard<std::mutex> lock(sinkMutex());
  const std::string tagText = tag ? tag : "";
  if (currentSink()) {
    currentSink()(level, tagText, message);
  } else {
    std::fprintf(stderr, "%s/%s: %s\n", logLevelName(level), tagText.c_str(), message.c_str());
  }
}

}  // namespace engine
