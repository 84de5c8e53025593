#pragma once
// "Now" for the whole client, the shift of a time stamp into the server's time
// zone, and the wording of durations and dates from the language pack.
// The local clock is the engine's injectable wall clock.
#include <cstdint>
#include <string>

class TimeUtils {
 public:
  TimeUtils() = delete;

  // Local clock at the last server time synchronisation, and the server's
  // clock at that moment (milliseconds). Nothing sets them yet, so the
  // server-adjusted clock equals the local one.
  static int64_t client_lastest_time;
  static int64_t server_lastest_time;

  // Whole seconds since the UNIX epoch.
  static int32_t time();
  static int64_t millsecond();
  static int64_t microsecond();
  static int64_t getServerMillisecond();
  static int64_t getServerTime();

  // `time` plus the server's time-zone offset of the settings (SettingSource).
  static int32_t getTimeByServerTimeZone(int32_t time);
  static int32_t getNativeTime();

  // "HH:MM:SS" (hours not reduced by days), "MM:SS" below an hour with
  // hideHours, "SS" below a minute with secondsOnly.
  static std::string Util_getHourMinSec(int32_t seconds, bool hideHours, bool secondsOnly);
  // Duration in words down to seconds.
  static std::string Util_getTimeToDayHourMinSec(int32_t seconds);
  // Duration in words down to minutes (seconds only below a minute); `rich`
  // reads the rich-text variants of the same texts.
  static std::string Util_getTimeToDayHourMin(int32_t seconds, bool rich);
  // How long a friend has been offline, rounded up, at most seven days.
  static std::string Util_getFormatOfflineTime(int32_t seconds);
  // Calendar date and time from the pattern "time_format_<patternIndex>" with
  // the placeholders {y} {m} {d} {h} {min} {s}.
  static std::string Util_getFormatTime(int32_t timeStamp, int32_t patternIndex, bool useServerZone);
};
