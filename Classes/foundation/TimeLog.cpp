#include "foundation/TimeLog.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

const char kTag[] = "TimeLog";

int64_t nowNanoseconds() { return engine::nowMicroseconds() * 1000; }

std::string formatLine(const char* format, va_list arguments) {
  va_list measure;
  va_copy(measure, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length <= 0) return std::string();
  std::string line(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(&line[0], line.size(), format, arguments);
  line.resize(static_cast<size_t>(length));
  return line;
}

void writeLogFile(std::vector<std::string>& lines, std::string& name, bool clear) {
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string writable = files.getWritablePath();
  if (lines.empty() || name.empty()) return;

  const std::string folder = writable + "debug";
  if (!files.isDirectoryExist(folder)) files.createDirectory(folder);

  size_t total = 0;
  for (const std::string& line : lines) total += line.size() + 1;
  std::string content;
  content.reserve(total);
  for (const std::string& line : lines) {
    content += line;
    content += '\n';
  }

  const std::string path = writable + "debug/replaylog_" + name;
  if (files.isFileExist(path)) files.removeFile(path);
  if (!files.writeStringToFile(content, path)) IV_LOGW(kTag, "could not write %s", path.c_str());

  if (clear) {
    lines.clear();
    name.clear();
  }
}

}  // namespace

bool TimeLog::logOpen = false;
std::vector<std::string> TimeLog::tempLogVector;
std::vector<std::string> TimeLog::tempLogVectorSys;
std::string TimeLog::logFileName;
std::string TimeLog::logFileNameSys;

TimeLog::TimeLog() : start_(nowNanoseconds()) {}

void TimeLog::reset() { start_ = nowNanoseconds(); }

int64_t TimeLog::nanosecondsSinceStart() const { return nowNanoseconds() - start_; }

int64_t TimeLog::elapsed(const std::string&) const { return nanosecondsSinceStart() / 1000000; }
int64_t TimeLog::elapsed_micro(const std::string&) const { return nanosecondsSinceStart() / 1000; }
int64_t TimeLog::elapsed_nano(const std::string&) const { return nanosecondsSinceStart(); }
int64_t TimeLog::elapsed_seconds(const std::string&) const { return nanosecondsSinceStart() / 1000000000; }
int64_t TimeLog::elapsed_minutes(const std::string&) const { return nanosecondsSinceStart() / 60000000000LL; }
int64_t TimeLog::elapsed_hours(const std::string&) const { return nanosecondsSinceStart() / 3600000000000LL; }

void TimeLog::saveLog(const std::string& line) {
  if (logOpen) tempLogVector.push_back(line);
}

void TimeLog::saveLogSys(const std::string& line) {
  if (logOpen) tempLogVectorSys.push_back(line);
}

void TimeLog::saveLogFormat(const char* format, ...) {
  if (!logOpen) return;
  va_list arguments;
  va_start(arguments, format);
  tempLogVector.push_back(formatLine(format, arguments));
  va_end(arguments);
}

void TimeLog::saveLogSysFormat(const char* format, ...) {
  if (!logOpen) return;
  va_list arguments;
  va_start(arguments, format);
  tempLogVectorSys.push_back(formatLine(format, arguments));
  va_end(arguments);
}

void TimeLog::wirteFile(bool clear) { writeLogFile(tempLogVector, logFileName, clear); }

void TimeLog::wirteFileSys(bool clear) { writeLogFile(tempLogVectorSys, logFileNameSys, clear); }
