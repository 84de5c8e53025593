#pragma once
// The engine's log: leveled, formatted lines delivered to one replaceable sink.
// The default sink writes to standard error (the desktop's stand-in for the
// phone's system log). Safe to call from any thread.
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

using LogSink = std::function<void(LogLevel level, const std::string& tag, const std::string& message)>;

// Replaces the sink; an empty function restores the standard-error sink.
void setLogSink(LogSink sink);
// Lines below this level are dropped before formatting.
void setLogLevel(LogLevel minimum);
LogLevel logLevel();

void logMessage(LogLevel level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
const char* logLevelName(LogLevel level);

}  // namespace engine

#define IV_LOGD(tag, ...) ::engine::logMessage(::engine::LogLevel::Debug, tag, __VA_ARGS__)
#define IV_LOGI(tag, ...) ::engine::logMessage(::engine::LogLevel::Info, tag, __VA_ARGS__)
#define IV_LOGW(tag, ...) ::engine::logMessage(::engine::LogLevel::Warning, tag, __VA_ARGS__)
#define IV_LOGE(tag, ...) ::engine::logMessage(::engine::LogLevel::Error, tag, __VA_ARGS__)
