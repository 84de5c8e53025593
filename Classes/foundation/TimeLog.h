#pragma once
// A stopwatch, and the two line logs kept during a battle (the replay log and
// the system log), each written whole to a plain-text file under the writable
// folder: writable + "debug/replaylog_" + the log's name suffix, every line
// followed by "\n". Lines are collected only while logOpen is true. Main
// thread only; the static logs are not locked.
#include <cstdint>
#include <string>
#include <vector>

class TimeLog {
 public:
  // Starts the stopwatch at the current time.
  TimeLog();
  // Restarts it at the current time.
  void reset();

  // Time since the start, truncated to whole units. The label is only a
  // caller's note and does not change the result.
  int64_t elapsed(const std::string& label = std::string()) const;  // milliseconds
  int64_t elapsed_micro(const std::string& label = std::string()) const;
  int64_t elapsed_nano(const std::string& label = std::string()) const;
  int64_t elapsed_seconds(const std::string& label = std::string()) const;
  int64_t elapsed_minutes(const std::string& label = std::string()) const;
  int64_t elapsed_hours(const std::string& label = std::string()) const;

  // Appends a copy of the line to the replay (system) log while logOpen is
  // true; otherwise does nothing.
  static void saveLog(const std::string& line);
  static void saveLogSys(const std::string& line);
  // The same with a printf-style line that is formatted only while logOpen is
  // true, so closed logs cost no formatting.
  static void saveLogFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void saveLogSysFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

  // Writes the replay (system) log file anew when the log has lines and a name;
  // with clear set, then empties the log and its name, whether or not the
  // write succeeded. Without lines or a name nothing is written or cleared.
  static void wirteFile(bool clear);
  static void wirteFileSys(bool clear);

  static bool logOpen;
  static std::vector<std::string> tempLogVector;     // replay log, oldest first
  static std::vector<std::string> tempLogVectorSys;  // system log, oldest first
  static std::string logFileName;                    // replay log file's name suffix
  static std::string logFileNameSys;                 // system log file's name suffix

 private:
  int64_t nanosecondsSinceStart() const;

  int64_t start_;  // nanoseconds since the UNIX epoch
};
