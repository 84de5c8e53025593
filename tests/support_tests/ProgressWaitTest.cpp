#include "support/ProgressWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;
using testsupport::StallWatch;

// A wait whose work moves on at every turn lasts far longer than its stall
// bound and still ends well: a loaded machine makes a wait long, not failed.
// (Each turn moves the probe, so the outcome does not hang on how fast the
// turns come.)
TEST(ProgressWait, AWaitThatKeepsMovingOutlastsItsStallBound) {
  int64_t moved = 0;
  const auto began = std::chrono::steady_clock::now();
  EXPECT_TRUE(testsupport::waitWithProgress([&moved] { return moved == 200; }, [&moved] { return moved; },
                                            milliseconds(20), [&moved] { ++moved; }));
  EXPECT_GE(std::chrono::steady_clock::now() - began, milliseconds(200)) << "200 turns of at least 1 ms";
}

// Work that stands still fails the wait, once the stall bound has passed.
TEST(ProgressWait, AWaitOnWorkThatStandsStillFailsAfterTheStallBound) {
  int turns = 0;
  const auto began = std::chrono::steady_clock::now();
  EXPECT_FALSE(testsupport::waitWithProgress([] { return false; }, testsupport::nothingToWatch(), milliseconds(50),
                                             [&turns] { ++turns; }));
  EXPECT_GE(std::chrono::steady_clock::now() - began, milliseconds(50));
  EXPECT_GT(turns, 0);
}

// A wait that holds at once neither steps nor waits.
TEST(ProgressWait, AWaitThatHoldsAtOnceTakesNoTurn) {
  int turns = 0;
  EXPECT_TRUE(testsupport::waitWithProgress([] { return true; }, testsupport::nothingToWatch(), milliseconds(0),
                                            [&turns] { ++turns; }));
  EXPECT_EQ(turns, 0);
}

// The watch on a clock of the test's own: the readings at each look, the
// clock's time then, and whether the watch still sees progress.
struct Look {
  int64_t at;  // ms
  int64_t reading;
  bool progressing;
};
struct WatchCase {
  const char* name;
  std::vector<Look> looks;  // the reading before the first look is 0, at time 0
};

class StallWatchTest : public ::testing::TestWithParam<WatchCase> {};

TEST_P(StallWatchTest, SeesProgressUntilTheReadingStandsStillForTheBound) {
  std::chrono::steady_clock::time_point now{};
  int64_t reading = 0;
  StallWatch watch([&reading] { return reading; }, milliseconds(100), [&now] { return now; });
  for (const Look& look : GetParam().looks) {
    now = std::chrono::steady_clock::time_point{} + milliseconds(look.at);
    reading = look.reading;
    EXPECT_EQ(watch.progressing(), look.progressing) << "at " << look.at << " ms";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Readings, StallWatchTest,
    ::testing::Values(
        WatchCase{"still_within_the_bound", {{50, 0, true}, {99, 0, true}}},
        WatchCase{"still_for_the_bound", {{60, 0, true}, {100, 0, false}}},
        WatchCase{"each_move_starts_the_bound_again", {{90, 1, true}, {180, 2, true}, {270, 3, true}, {369, 3, true}}},
        WatchCase{"a_long_wait_that_keeps_moving", {{1000, 1, true}, {5000, 2, true}, {60000, 3, true}}},
        WatchCase{"a_move_back_is_a_move", {{90, 5, true}, {180, 0, true}, {279, 0, true}}},
        WatchCase{"still_after_a_move", {{90, 1, true}, {189, 1, true}, {190, 1, false}}}),
    [](const ::testing::TestParamInfo<WatchCase>& info) { return std::string(info.param.name); });

// How long a failed wait waited and stood still, for its report.
TEST(StallWatch, TellsHowLongItWaitedAndStoodStill) {
  std::chrono::steady_clock::time_point now{};
  int64_t reading = 0;
  StallWatch watch([&reading] { return reading; }, milliseconds(100), [&now] { return now; });
  now += milliseconds(40);
  reading = 1;
  EXPECT_TRUE(watch.progressing());
  now += milliseconds(100);
  EXPECT_FALSE(watch.progressing());
  EXPECT_EQ(watch.waited(), milliseconds(140));
  EXPECT_EQ(watch.stalled(), milliseconds(100));
}

}  // namespace
