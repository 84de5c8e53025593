/*
 * Checks how times are read, shifted by the server's time zone and turned into text. The fixture
 * stops the clock at one instant and fills the language pack with short templates, so a result
 * shows which template was chosen and what was put into it. The language pack and the settings are
 * shared singletons, so both are cleared before and after each test. Most tests walk a table of
 * inputs and expected texts, chosen around the points where the format changes.
 */
#include "foundation/TimeUtils.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Clock.h"
#include "foundation/LanguageManager.h"
#include "info/SettingInfo.h"

namespace {

// 2026-12-31 01:02:03 UTC, plus 456789 microseconds.
constexpr int64_t kFixedSeconds = 1798678923;
// The fraction makes truncation visible: 456789 microseconds must read as 456 milliseconds, not
// 457.
constexpr int64_t kFixedMicroseconds = kFixedSeconds * 1000000 + 456789;

// Runs at a fixed instant with a pack whose texts show their placeholders.
class TimeUtilsTest : public ::testing::Test {
 protected:
  // Clearing comes before the texts are set, so the pack holds nothing from another test and no
  // time zone is left over.
  void SetUp() override {
    engine::setWallClock(&clock_);
    Singleton<LanguageManager>::singletonClearFunc();
    Singleton<SettingInfo>::singletonClearFunc();
    LanguageManager* language = Singleton<LanguageManager>::instance(false);
    // Angle brackets mark the rich variants, so a wrong choice shows in the result. The second
    // date pattern repeats fields and holds an unknown one, {x}.
    const std::vector<std::pair<const char*, const char*>> texts = {
        {"procure_timedh", "{S0}d{S1}h"},        {"procure_timehm", "{S0}h{S1}m"},
        {"procure_timem", "{S0}m"},              {"procure_times", "{S0}s"},
        {"common_time4", "{S0}s"},               {"EfRich_procure_timedh", "<{S0}d{S1}h>"},
        {"EfRich_procure_timehm", "<{S0}h{S1}m>"}, {"EfRich_procure_timem", "<{S0}m>"},
        {"EfRich_procure_times", "<{S0}s>"},     {"FrinedOfflineTImeDay", "{S0} days ago"},
        {"FrinedOfflineTImeHour", "{S0} hours ago"}, {"FrinedOfflineTImeMin", "{S0} minutes ago"},
        {"time_format_1", "{y}-{m}-{d} {h}:{min}:{s}"},
        {"time_format_2", "{h}:{min} {h}{m}{min}|{x}"},
        {"time_format_3", "no fields"},
    };
    for (const auto& entry : texts) language->setLanguage(entry.first, entry.second);
  }
  void TearDown() override {
    Singleton<LanguageManager>::singletonClearFunc();
    Singleton<SettingInfo>::singletonClearFunc();
    // The clock is a member of this fixture, so it is taken out of use before it is destroyed.
    engine::setWallClock(nullptr);
  }

  engine::ManualClock clock_{kFixedMicroseconds};
};

TEST_F(TimeUtilsTest, ClocksReadTheInjectedWallClock) {
  EXPECT_EQ(TimeUtils::time(), kFixedSeconds);
  EXPECT_EQ(TimeUtils::millsecond(), kFixedSeconds * 1000 + 456);
  EXPECT_EQ(TimeUtils::microsecond(), kFixedMicroseconds);
  EXPECT_EQ(TimeUtils::getServerMillisecond(), TimeUtils::millsecond());
  EXPECT_EQ(TimeUtils::getServerTime(), kFixedSeconds);
  // Starting from .456789 of a second, 1544 ms reach 2.000789, so two seconds have passed. With
  // 1543 ms it would be 1.999789 and only one.
  clock_.advanceMilliseconds(1544);
  EXPECT_EQ(TimeUtils::getServerTime(), kFixedSeconds + 2);
}

// The zone is an offset in seconds that is added to a stamp: 1000 + 28800 gives 29800, and a
// negative zone moves it back.
TEST_F(TimeUtilsTest, ServerTimeZoneShiftsStamps) {
  EXPECT_EQ(TimeUtils::getTimeByServerTimeZone(1000), 1000) << "no zone before the login reply";
  Singleton<SettingInfo>::instance(true)->setTimeZone(28800);
  EXPECT_EQ(TimeUtils::getTimeByServerTimeZone(1000), 29800);
  EXPECT_EQ(TimeUtils::getNativeTime(), kFixedSeconds + 28800);
  Singleton<SettingInfo>::instance(true)->setTimeZone(-3600);
  EXPECT_EQ(TimeUtils::getNativeTime(), kFixedSeconds - 3600);
}

struct ClockTextCase {
  int32_t seconds;
  bool hideHours;
  bool secondsOnly;
  const char* expected;
};

// Negative input counts as zero. Hours can be hidden only below 3600 seconds, and seconds can
// stand alone only below 60. With both flags set, 59 gives "00:59" but -1 gives "00". Hours never
// turn into days: 90061 is 25 * 3600 + 61, shown as 25:01:01.
TEST_F(TimeUtilsTest, HourMinSecCounter) {
  const std::vector<ClockTextCase> cases = {
      {-1, false, true, "00"},       {-1, true, true, "00"},         {-1, true, false, "00:00"},
      {-1, false, false, "00:00:00"}, {0, false, false, "00:00:00"},  {59, false, true, "59"},
      {60, false, true, "00:01:00"}, {59, true, true, "00:59"},       {3599, true, false, "59:59"},
      {3600, true, false, "01:00:00"}, {3661, false, false, "01:01:01"}, {86399, false, false, "23:59:59"},
      {90061, true, true, "25:01:01"}, {360000, false, false, "100:00:00"},
  };
  for (const ClockTextCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.seconds << " hide=" << c.hideHours << " only=" << c.secondsOnly);
    EXPECT_EQ(TimeUtils::Util_getHourMinSec(c.seconds, c.hideHours, c.secondsOnly), c.expected);
  }
}

struct DurationCase {
  int32_t seconds;
  const char* expected;
};

// Shows the two largest units and drops the rest: 90061 seconds are 1 day, 1 hour, 1 minute and 1
// second, shown as "1d1h". Zero reads "0m0s" although 1 reads "1s". Division truncates toward
// zero, so -61 carries a minus in both parts.
TEST_F(TimeUtilsTest, DurationDownToSeconds) {
  const std::vector<DurationCase> cases = {
      {0, "0m0s"},       {1, "1s"},          {45, "45s"},          {59, "59s"},
      {60, "1m0s"},      {61, "1m1s"},       {3599, "59m59s"},     {3600, "1h0m"},
      {86399, "23h59m"}, {86400, "1d0h"},    {90061, "1d1h"},      {864000, "10d0h"},
      {-61, "-1m-1s"},
  };
  for (const DurationCase& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(TimeUtils::Util_getTimeToDayHourMinSec(c.seconds), c.expected);
  }
}

// Seconds appear only from 1 to 59. Above that they are cut off, not rounded, so 3599 gives "59m",
// and zero gives "0m".
TEST_F(TimeUtilsTest, DurationDownToMinutes) {
  const std::vector<DurationCase> plain = {
      {0, "0m"}, {1, "1s"}, {59, "59s"}, {60, "1m"}, {3599, "59m"}, {3600, "1h0m"}, {86399, "23h59m"}, {86400, "1d0h"},
      {90061, "1d1h"},
  };
  for (const DurationCase& c : plain) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(TimeUtils::Util_getTimeToDayHourMin(c.seconds, false), c.expected);
  }
  // The flag changes only which templates are used; the limits between units stay the same.
  const std::vector<DurationCase> rich = {{0, "<0m>"}, {59, "<59s>"}, {3600, "<1h0m>"}, {86400, "<1d0h>"}};
  for (const DurationCase& c : rich) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(TimeUtils::Util_getTimeToDayHourMin(c.seconds, true), c.expected);
  }
}

// The unit is chosen before rounding up, so 3599 seconds become 60 minutes rather than 1 hour, and
// 86399 become 24 hours. Days stop at 7, however long the time.
TEST_F(TimeUtilsTest, OfflineTimeIsRoundedUp) {
  const std::vector<DurationCase> cases = {
      {0, "0 minutes ago"},   {1, "1 minutes ago"},   {60, "1 minutes ago"},  {61, "2 minutes ago"},
      {3599, "60 minutes ago"}, {3600, "1 hours ago"}, {3601, "2 hours ago"}, {86399, "24 hours ago"},
      {86400, "1 days ago"},  {86401, "2 days ago"},  {604799, "7 days ago"}, {604800, "7 days ago"},
      {99999999, "7 days ago"},
  };
  for (const DurationCase& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(TimeUtils::Util_getFormatOfflineTime(c.seconds), c.expected);
  }
}

struct DateCase {
  int32_t stamp;
  int32_t pattern;
  bool serverZone;
  int32_t timeZone;
  const char* expected;
};

// The zone counts only when serverZone is set, as the first three rows show. Adding 82800 seconds,
// 23 hours, to 01:02:03 passes midnight and the year's end. Pattern 2 fills repeated fields and
// leaves {x} as written, a number without a pattern gives an empty text, and -1 falls one second
// before 1970.
TEST_F(TimeUtilsTest, CalendarDatesFromPatterns) {
  const std::vector<DateCase> cases = {
      {0, 1, false, 0, "1970-01-01 00:00:00"},
      {0, 1, false, 28800, "1970-01-01 00:00:00"},
      {0, 1, true, 28800, "1970-01-01 08:00:00"},
      {static_cast<int32_t>(kFixedSeconds), 1, false, 0, "2026-12-31 01:02:03"},
      {static_cast<int32_t>(kFixedSeconds), 1, true, 82800, "2027-01-01 00:02:03"},
      {static_cast<int32_t>(kFixedSeconds), 2, false, 0, "01:02 011202|{x}"},
      {951782400, 1, false, 0, "2000-02-29 00:00:00"},
      {-1, 1, false, 0, "1969-12-31 23:59:59"},
      {0, 3, false, 0, "no fields"},
      {0, 99, false, 0, ""},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stamp << " pattern " << c.pattern << " zone " << c.timeZone);
    // Set for every case, including 0, because the setting would otherwise carry over from the row
    // before.
    Singleton<SettingInfo>::instance(true)->setTimeZone(c.timeZone);
    EXPECT_EQ(TimeUtils::Util_getFormatTime(c.stamp, c.pattern, c.serverZone), c.expected);
  }
}

}  // namespace
