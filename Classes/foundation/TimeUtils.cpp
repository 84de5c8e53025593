/*
 * Reads the engine clock in several units, shifts time stamps into the server's zone and turns
 * durations and dates into text. The clock methods build on one another: the server clock is the
 * local millisecond clock plus the difference of the two static marks. Apart from the plain digits
 * of Util_getHourMinSec, the text methods pick a language key, by the size of the duration or by a
 * pattern number, and fill in the numbers worked out here.
 */
#include "foundation/TimeUtils.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/base/Clock.h"
#include "foundation/LanguageManager.h"
#include "foundation/SettingSource.h"
#include "foundation/StrUtils.h"

int64_t TimeUtils::client_lastest_time = 0;
int64_t TimeUtils::server_lastest_time = 0;

namespace {

constexpr int32_t kSecondsPerMinute = 60;
constexpr int32_t kSecondsPerHour = 3600;
constexpr int32_t kSecondsPerDay = 86400;
constexpr int32_t kSecondsPerWeek = 604800;

LanguageManager& language() { return *Singleton<LanguageManager>::instance(true); }

template <typename... Args>
std::string lookUp(const std::string& key, Args... numbers) {
  return language().getLanguage(key, numbers...);
}

// Whole hours, minutes of the hour and seconds of the minute, each truncated
// toward zero (negative for negative durations).
struct DurationParts {
  // The hours are not reduced by the days: 90061 s gives days 1, hours 25, minutes 1 and
  // secondsOfMinute 1. Callers that show days take hours % 24.
  explicit DurationParts(int32_t seconds)
      : days(seconds / kSecondsPerDay),
        hours(seconds / kSecondsPerHour),
        minutes((seconds % kSecondsPerHour) / kSecondsPerMinute),
        secondsOfMinute(seconds % kSecondsPerMinute) {}
  int32_t days;
  int32_t hours;
  int32_t minutes;
  int32_t secondsOfMinute;
};

// A format may use fewer than three numbers, the rest are ignored. Text beyond 47 characters is
// cut by snprintf.
std::string formatted(const char* format, int a, int b = 0, int c = 0) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, format, a, b, c);
  return buffer;
}

// The division must be in floating point for the ceiling to have an effect: 3601 s by 3600 gives
// 2, 3600 s gives 1.
int roundedUp(int32_t seconds, float unit) {
  return static_cast<int>(std::ceil(static_cast<float>(seconds) / unit));
}

}  // namespace

int32_t TimeUtils::time() { return static_cast<int32_t>(engine::nowSeconds()); }

int64_t TimeUtils::millsecond() { return engine::nowMicroseconds() / 1000; }

int64_t TimeUtils::microsecond() { return engine::nowMicroseconds(); }

int64_t TimeUtils::getServerMillisecond() { return millsecond() + server_lastest_time - client_lastest_time; }

int64_t TimeUtils::getServerTime() { return getServerMillisecond() / 1000; }

int32_t TimeUtils::getTimeByServerTimeZone(int32_t time) {
  // The sum is made in 64 bits so that it cannot overflow a signed int32_t; the way back through
  // uint32_t keeps the low 32 bits.
  const int64_t shifted = static_cast<int64_t>(time) + SettingSource::current().getTimeZone();
  return static_cast<int32_t>(static_cast<uint32_t>(shifted));
}

int32_t TimeUtils::getNativeTime() { return getTimeByServerTimeZone(time()); }

// 3725 s becomes "01:02:05": the remainder by 3600 is 125, which holds 2 whole minutes, and the
// remainder by 60 is 5. A negative duration is shown as zero in the shortest form the flags allow.
std::string TimeUtils::Util_getHourMinSec(int32_t seconds, bool hideHours, bool secondsOnly) {
  if (seconds < 0) {
    if (secondsOnly) return "00";
    return hideHours ? "00:00" : "00:00:00";
  }
  const double value = seconds;
  const int minutes = static_cast<int>(std::fmod(value, 3600.0) / 60.0);
  const int secondsOfMinute = static_cast<int>(std::fmod(value, 60.0));
  // Tested before secondsOnly, so 45 s with both flags set gives "00:45".
  if (seconds < kSecondsPerHour && hideHours) return formatted("%.2d:%.2d", minutes, secondsOfMinute);
  if (seconds <= 59 && secondsOnly) return formatted("%.2d", secondsOfMinute);
  return formatted("%.2d:%.2d:%.2d", seconds / kSecondsPerHour, minutes, secondsOfMinute);
}

std::string TimeUtils::Util_getTimeToDayHourMinSec(int32_t seconds) {
  const DurationParts parts(seconds);
  // Zero is left out here on purpose of the range and falls through to the last line, which words
  // it as 0 minutes and 0 seconds.
  if (seconds >= 1 && seconds <= 59) return lookUp("common_time4", parts.secondsOfMinute);
  if (seconds >= kSecondsPerDay) return lookUp("procure_timedh", parts.days, parts.hours % 24);
  if (seconds >= kSecondsPerHour) return lookUp("procure_timehm", parts.hours, parts.minutes);
  return lookUp("procure_timem", parts.minutes) + lookUp("common_time4", parts.secondsOfMinute);
}

// Below a day the seconds are dropped rather than rounded: 125 s is worded as 2 minutes, and 0 s
// as 0 minutes.
std::string TimeUtils::Util_getTimeToDayHourMin(int32_t seconds, bool rich) {
  const std::string prefix = rich ? "EfRich_" : "";
  const DurationParts parts(seconds);
  if (seconds >= 1 && seconds <= 59) return lookUp(prefix + "procure_times", parts.secondsOfMinute);
  if (seconds > kSecondsPerDay - 1) return lookUp(prefix + "procure_timedh", parts.days, parts.hours % 24);
  if (seconds >= kSecondsPerHour) return lookUp(prefix + "procure_timehm", parts.hours, parts.minutes);
  return lookUp(prefix + "procure_timem", parts.minutes);
}

// Each unit is rounded up within its own range, so the top of a range can reach a full larger
// unit: 3599 s gives 60 minutes and 86399 s gives 24 hours. 86401 s gives 2 days.
std::string TimeUtils::Util_getFormatOfflineTime(int32_t seconds) {
  if (seconds >= kSecondsPerWeek) return lookUp("FrinedOfflineTImeDay", 7);
  if (seconds > kSecondsPerDay - 1) return lookUp("FrinedOfflineTImeDay", roundedUp(seconds, 86400.0f));
  if (seconds >= kSecondsPerHour) return lookUp("FrinedOfflineTImeHour", roundedUp(seconds, 3600.0f));
  return lookUp("FrinedOfflineTImeMin", roundedUp(seconds, 60.0f));
}

std::string TimeUtils::Util_getFormatTime(int32_t timeStamp, int32_t patternIndex, bool useServerZone) {
  // The zone shift goes into the stamp itself, which is why the UTC breakdown below yields the
  // server's wall time. Without the shift the text is in UTC.
  const time_t stamp = useServerZone ? getTimeByServerTimeZone(timeStamp) : timeStamp;
  struct tm fields {};
  gmtime_r(&stamp, &fields);

  std::string text = lookUp("time_format_" + std::to_string(patternIndex));
  // Placeholders in byte order of their names; "{m}" cannot match inside "{min}".
  text = StrUtils::replace(text, "{d}", formatted("%02d", fields.tm_mday));
  text = StrUtils::replace(text, "{h}", formatted("%02d", fields.tm_hour));
  // tm_mon counts from 0 and tm_year from 1900, hence the corrections here and for the year.
  text = StrUtils::replace(text, "{m}", formatted("%02d", fields.tm_mon + 1));
  text = StrUtils::replace(text, "{min}", formatted("%02d", fields.tm_min));
  text = StrUtils::replace(text, "{s}", formatted("%02d", fields.tm_sec));
  text = StrUtils::replace(text, "{y}", formatted("%04d", fields.tm_year + 1900));
  return text;
}
