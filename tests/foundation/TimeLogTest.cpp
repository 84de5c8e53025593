/*
 * Checks a log that collects lines in memory and writes them to files, and a stopwatch that reads
 * the wall clock. There are two logs, each with its own lines and file name, behind one shared
 * open flag. A line is kept only while the flag is set, and a write needs both a name and at least
 * one line. This state is static, so the fixture resets it around each test, sends files to a
 * temporary folder and installs a clock that moves only when told to.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "foundation/TimeLog.h"
#include "support/TempDir.h"

namespace {

class TimeLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedWritable_ = engine::FileUtils::getInstance().getWritablePath();
    engine::FileUtils::getInstance().setWritablePath(folder_.path());
    resetLogs();
    // The clock is registered by address, so it must not stay installed after this fixture object
    // is gone.
    engine::setWallClock(&clock_);
  }
  void TearDown() override {
    // Removes the clock while the member still exists; otherwise later code would read a destroyed
    // object.
    engine::setWallClock(nullptr);
    resetLogs();
    engine::FileUtils::getInstance().setWritablePath(savedWritable_);
  }
  // Static members outlive a test, so lines or names left by one would show up in the next.
  static void resetLogs() {
    TimeLog::logOpen = false;
    TimeLog::tempLogVector.clear();
    TimeLog::tempLogVectorSys.clear();
    TimeLog::logFileName.clear();
    TimeLog::logFileNameSys.clear();
  }
  bool exists(const std::string& name) const {
    return engine::FileUtils::getInstance().isFileExist(folder_.file("debug/replaylog_" + name));
  }
  std::string contents(const std::string& name) const { return folder_.read("debug/replaylog_" + name); }

  testsupport::TempDir folder_;
  engine::ManualClock clock_;
  std::string savedWritable_;
};

TEST_F(TimeLogTest, WritesEveryLineWithANewlineAndNothingElse) {
  TimeLog::logOpen = true;
  TimeLog::logFileName = "1001_1767139200_42_7";
  TimeLog::saveLog("one");
  TimeLog::saveLog("two");
  TimeLog::saveLog("three");
  // Passing false keeps the lines and the name in memory after the write.
  TimeLog::wirteFile(false);
  EXPECT_EQ(contents("1001_1767139200_42_7"), "one\ntwo\nthree\n");

  // The lines' bytes are kept as they are: empty lines, Chinese, NULs.
  TimeLog::logFileNameSys = "1001_1767139200_42_2";
  TimeLog::saveLogSys("");
  TimeLog::saveLogSys("慢下");
  // The explicit length keeps the NUL and the b after it; a plain literal would end at "a".
  TimeLog::saveLogSys(std::string("a\0b", 3));
  TimeLog::wirteFileSys(false);
  // The length counts bytes: 1 for the empty line, 7 for the two three-byte characters and their
  // newline, and 4 for the last line, 12 together.
  EXPECT_EQ(contents("1001_1767139200_42_2"), std::string("\n慢下\na\0b\n", 12));
}

TEST_F(TimeLogTest, SecondWriteReplacesTheFileInsteadOfAppending) {
  TimeLog::logOpen = true;
  TimeLog::logFileName = "7_100_1_3";
  TimeLog::saveLog("a");
  TimeLog::saveLog("b");
  TimeLog::wirteFile(false);
  // The lines are still in memory, so this writes all of them again. Appending would give
  // "a\nb\na\nb\n".
  TimeLog::wirteFile(false);
  EXPECT_EQ(contents("7_100_1_3"), "a\nb\n");
  TimeLog::saveLog("c");
  TimeLog::wirteFile(false);
  EXPECT_EQ(contents("7_100_1_3"), "a\nb\nc\n");
}

TEST_F(TimeLogTest, WriteWithClearEmptiesTheLogAndItsName) {
  TimeLog::logOpen = true;
  TimeLog::logFileName = "7_100_1_3";
  TimeLog::saveLog("a");
  TimeLog::wirteFile(true);
  EXPECT_EQ(contents("7_100_1_3"), "a\n");
  EXPECT_TRUE(TimeLog::tempLogVector.empty());
  EXPECT_TRUE(TimeLog::logFileName.empty());

  // Until a battle start names the log again, a write does nothing.
  TimeLog::saveLog("later");
  // Even with clearing requested, a write without a name leaves the collected line in memory.
  TimeLog::wirteFile(true);
  EXPECT_EQ(contents("7_100_1_3"), "a\n");
  EXPECT_EQ(TimeLog::tempLogVector, (std::vector<std::string>{"later"}));
}

TEST_F(TimeLogTest, EmptyNameOrNoLinesWritesNothing) {
  TimeLog::logOpen = true;
  TimeLog::saveLog("kept");
  TimeLog::wirteFile(true);  // no name
  EXPECT_EQ(TimeLog::tempLogVector, (std::vector<std::string>{"kept"}));
  // A skipped write must not create the folder either.
  EXPECT_FALSE(engine::FileUtils::getInstance().isDirectoryExist(folder_.file("debug")));

  TimeLog::logFileNameSys = "1_2_3_2";
  TimeLog::wirteFileSys(true);  // no lines
  EXPECT_FALSE(exists("1_2_3_2"));
  // The name also survives a skipped write, although clearing was asked for.
  EXPECT_EQ(TimeLog::logFileNameSys, "1_2_3_2");
}

TEST_F(TimeLogTest, ClosedLogCollectsAndFormatsNothing) {
  // Both logs get a name, so the missing file below can't be blamed on an empty one.
  TimeLog::logFileName = "1_2_3_4";
  TimeLog::logFileNameSys = "1_2_3_2";
  TimeLog::saveLog("dropped");
  TimeLog::saveLogSys("dropped");
  // A value that formatting could never store, so any change shows that text was formatted while
  // the log was closed.
  int formatted = -1;
  // %n stores how many characters were formatted: it stays untouched when no
  // formatting takes place.
  TimeLog::saveLogFormat("frame %d%n", 25, &formatted);
  TimeLog::saveLogSysFormat("frame %d%n", 25, &formatted);
  EXPECT_EQ(formatted, -1);
  EXPECT_TRUE(TimeLog::tempLogVector.empty());
  EXPECT_TRUE(TimeLog::tempLogVectorSys.empty());
  TimeLog::wirteFile(false);
  EXPECT_FALSE(exists("1_2_3_4"));

  TimeLog::logOpen = true;
  TimeLog::saveLogFormat("frame %d%n", 25, &formatted);
  TimeLog::saveLogSysFormat("unit %s hp %lld", "tank", 1200LL);
  // "frame 25" has 8 characters. The single line expected below also shows that dropped lines
  // don't return once the log is opened.
  EXPECT_EQ(formatted, 8);
  EXPECT_EQ(TimeLog::tempLogVector, (std::vector<std::string>{"frame 25"}));
  EXPECT_EQ(TimeLog::tempLogVectorSys, (std::vector<std::string>{"unit tank hp 1200"}));
}

TEST_F(TimeLogTest, StopwatchTruncatesToWholeUnits) {
  // The stopwatch starts when it is constructed, so the clock moves only after this line.
  TimeLog stopwatch;
  clock_.advanceMicroseconds(1999);
  EXPECT_EQ(stopwatch.elapsed("label"), 1);
  EXPECT_EQ(stopwatch.elapsed_micro(), 1999);
  EXPECT_EQ(stopwatch.elapsed_nano(), 1999000);
  // Adds 2 h 59 min 59 s, or 10799 seconds. Divided by 60 that is 179 whole minutes, and by 3600
  // it is 2 whole hours; rounding would give 180 and 3.
  clock_.advanceMilliseconds(2 * 3600 * 1000 + 59 * 60 * 1000 + 59 * 1000);
  EXPECT_EQ(stopwatch.elapsed_seconds(), 2 * 3600 + 59 * 60 + 59);
  EXPECT_EQ(stopwatch.elapsed_minutes(), 179);
  EXPECT_EQ(stopwatch.elapsed_hours(), 2);
  stopwatch.reset();
  EXPECT_EQ(stopwatch.elapsed(), 0);
  // Counts from the reset: 999 microseconds are not yet a millisecond, while the earlier time
  // carried over would give more than 0.
  clock_.advanceMicroseconds(999);
  EXPECT_EQ(stopwatch.elapsed(), 0);
}

}  // namespace
