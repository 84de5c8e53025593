/*
 * Tests the replaceable wall clock and the log: unit conversion, long messages, level filtering
 * and writes from several threads. Clock and log level are both global settings, so a test that
 * changes one puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "support/LogCapture.h"

TEST(WallClock, ManualClockIsReadEverywhere) {
  engine::ManualClock clock(5'000'000);
  engine::setWallClock(&clock);
  EXPECT_EQ(engine::nowMicroseconds(), 5'000'000);
  // 5,000,000 microseconds plus 1500 milliseconds is 6,500,000, read as 6500 milliseconds and,
  // with the fraction cut off, 6 seconds.
  clock.advanceMilliseconds(1500);
  EXPECT_EQ(engine::nowMilliseconds(), 6'500);
  EXPECT_EQ(engine::nowSeconds(), 6);
  // Null brings back the real clock, whose seconds since 1970 are far above the manual value.
  engine::setWallClock(nullptr);
  EXPECT_GT(engine::nowSeconds(), 1'600'000'000);
}

TEST(Log, FormatsLongLinesAndFiltersByLevel) {
  testsupport::LogCapture capture;
  const std::string longText(2000, 'x');
  IV_LOGI("test", "value %d %s", 42, longText.c_str());
  engine::setLogLevel(engine::LogLevel::Warning);
  IV_LOGI("test", "dropped");
  IV_LOGE("test", "kept");
  engine::setLogLevel(engine::LogLevel::Debug);
  const auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].message, "value 42 " + longText);
  EXPECT_EQ(lines[0].tag, "test");
  EXPECT_EQ(lines[1].level, engine::LogLevel::Error);
}

TEST(Log, ManyThreadsWriteWholeLines) {
  testsupport::LogCapture capture;
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < 200; ++i) IV_LOGD("thread", "writer %d line %d", t, i);
    });
  }
  // All writers are joined before counting; four threads with 200 lines each give 800.
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(capture.count("writer"), 800u);
}
