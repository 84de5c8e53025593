// The replay runner's check of a recording before anything is played.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "StreamTestKit.h"
#include "battle/logic/BattleReplay.h"
#include "support/RecordingRobots.h"
#include "foundation/SingletonClear.h"
#include "info/PlayerInfo.h"
#include "support/TempDir.h"

using namespace streamtest;

namespace {

void append(std::vector<uint8_t>& recording, const std::vector<uint8_t>& message) {
  const uint32_t length = static_cast<uint32_t>(message.size());
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&length);
  recording.insert(recording.end(), bytes, bytes + 4);
  recording.insert(recording.end(), message.begin(), message.end());
}

std::vector<uint8_t> recordingOf(int frames, int skipFrame = 0) {
  std::vector<uint8_t> recording;
  append(recording, twoPlayerStart().encode());
  for (int f = 1; f <= frames; ++f) {
    if (f != skipFrame) append(recording, headOnly(80800, f, f * 100));
  }
  return recording;
}

TEST(StreamReplay, DamagedRecordingsAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, "empty"});
  std::vector<uint8_t> cutLength = recordingOf(3);
  cutLength.resize(cutLength.size() - 14);  // ends inside the last record's length
  cases.push_back({"cut inside a length", cutLength, "inside its length"});
  std::vector<uint8_t> cutRecord = recordingOf(3);
  cutRecord.pop_back();
  cases.push_back({"cut inside a record", cutRecord, "cut short"});
  cases.push_back({"a frame missing", recordingOf(5, 3), "frame 4 follows frame 2"});
  std::vector<uint8_t> noStart;
  append(noStart, headOnly(80800, 1, 100));
  cases.push_back({"no start message", noStart, "start message"});
  std::vector<uint8_t> huge = recordingOf(1);
  const uint32_t lie = 0x7fffffff;
  std::memcpy(huge.data(), &lie, 4);
  cases.push_back({"impossible length", huge, "impossible length"});
  std::vector<uint8_t> badStart;
  std::vector<uint8_t> start = twoPlayerStart().encode();
  const int32_t players = 12;
  std::memcpy(start.data() + 31, &players, 4);
  append(badStart, start);
  cases.push_back({"lying start message", badStart, "start message is damaged"});

  // Mutations of a sound recording that probes found: a time field changed,
  // extreme values in the start message.
  const auto stamped = [](const std::vector<int32_t>& times) {
    std::vector<uint8_t> recording;
    append(recording, twoPlayerStart().encode());
    for (size_t f = 0; f < times.size(); ++f) {
      append(recording, headOnly(80800, static_cast<int32_t>(f) + 1, times[f]));
    }
    return recording;
  };
  cases.push_back({"a frame at 1,000,000,000 ms", stamped({100, 200, 1000000000}), "beyond the longest battle"});
  cases.push_back({"battle time going back", stamped({100, 300, 200}), "goes back from 300 ms to 200 ms"});
  cases.push_back({"battle time INT_MIN", stamped({100, INT32_MIN}), "goes back"});
  cases.push_back({"battle time INT_MAX", stamped({100, INT32_MAX}), "beyond the longest battle (7200000 ms)"});
  const auto startWith = [](const std::function<void(BattleStartMessage&)>& change) {
    BattleStartMessage start = twoPlayerStart();
    change(start);
    std::vector<uint8_t> recording;
    append(recording, start.encode());
    append(recording, headOnly(80800, 1, 100));
    return recording;
  };
  cases.push_back({"gold INT_MAX", startWith([](BattleStartMessage& m) { m.players[0].gold = INT32_MAX; }),
                   "gold or crystal outside"});
  cases.push_back({"crystal INT_MIN", startWith([](BattleStartMessage& m) { m.players[1].crystal = INT32_MIN; }),
                   "gold or crystal outside"});
  cases.push_back({"a unit at tile 1e30", startWith([](BattleStartMessage& m) { m.units[0].tileX = 1e30f; }),
                   "outside the largest map"});
  cases.push_back({"a unit at a NaN tile", startWith([](BattleStartMessage& m) { m.units[1].tileY = std::nanf(""); }),
                   "outside the largest map"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BattleReplayResult result = BattleReplay::run(c.bytes, nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    EXPECT_EQ(result.frames, 0);
  }
}

// The replay maker opens a recording with a checksum notice and ends it in a
// checksum record: a changed byte anywhere is refused before anything plays; a
// recording without either (made by another writer) still plays, reported as
// unchecked.
TEST(StreamReplay, TheChecksumRecordRefusesAChangedByteAndOldRecordingsStillPlay) {
  PoolDrain drain;
  StreamTables tables;
  const std::vector<uint8_t> plain = recordingOf(20);
  const std::vector<uint8_t> checked = BattleReplay::withChecksum(plain);
  ASSERT_EQ(checked.size(), plain.size() + 16 + 20);

  const BattleReplayResult sound = BattleReplay::run(checked, nullptr);
  ASSERT_TRUE(sound.ok) << sound.error;
  EXPECT_TRUE(sound.checksummed);
  EXPECT_EQ(sound.messages, 21);  // the checksum record is no message
  const BattleReplayResult old = BattleReplay::run(plain, nullptr);
  ASSERT_TRUE(old.ok) << old.error;
  EXPECT_FALSE(old.checksummed);
  EXPECT_EQ(old.finalHash, sound.finalHash);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<uint8_t> changedValue = checked;
  changedValue[16 + 20] ^= 0x04;  // inside the start message: a value, not a length
  std::vector<uint8_t> secondNotice = checked;
  secondNotice.insert(secondNotice.begin() + 16, checked.begin(), checked.begin() + 16);
  // The first form the replay maker wrote: the checksum record alone, still checked.
  std::vector<uint8_t> recordOnly(checked.begin() + 16, checked.end());
  const uint32_t recordsBefore = 21;
  std::memcpy(&recordOnly[recordOnly.size() - 8], &recordsBefore, 4);
  const uint32_t sum = static_cast<uint32_t>(crc32(0L, recordOnly.data(), static_cast<uInt>(plain.size())));
  std::memcpy(&recordOnly[recordOnly.size() - 4], &sum, 4);
  const BattleReplayResult first = BattleReplay::run(recordOnly, nullptr);
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_TRUE(first.checksummed);
  std::vector<uint8_t> changedFirst = recordOnly;
  changedFirst[20] ^= 0x04;
  std::vector<uint8_t> changedSum = checked;
  changedSum.back() ^= 0x01;
  std::vector<uint8_t> notLast = checked;
  const std::vector<uint8_t> extra = recordingOf(21);
  notLast.insert(notLast.end(), extra.end() - 16, extra.end());  // one more frame after the checksum
  const Case cases[] = {{"a changed value", changedValue, "checksum does not match"},
                        {"a changed checksum", changedSum, "checksum does not match"},
                        {"a record after the checksum", notLast, "not the last one"},
                        {"a second notice", secondNotice, "not the first record"},
                        {"a changed value under the record alone", changedFirst, "checksum does not match"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BattleReplayResult result = BattleReplay::run(c.bytes, nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    EXPECT_EQ(result.frames, 0);
  }
}

// The bundled recording cut after any of its records (the notice, the start
// message, any frame, up to the record before its checksum) is refused with
// the reason before anything plays.
TEST(StreamReplay, TheBundledRecordingCutAtAnyRecordIsRefused) {
  std::vector<uint8_t> bundled;
  std::string error;
  ASSERT_TRUE(BattleReplay::readFile(testsupport::sourceDir() + "/Resources/replay/BattleMessage.data", bundled, error))
      << error;
  std::vector<std::vector<uint8_t>> messages;
  bool checksummed = false;
  ASSERT_TRUE(BattleReplay::split(bundled, messages, error, &checksummed)) << error;
  ASSERT_TRUE(checksummed);
  int cuts = 0;
  for (size_t at = 0; at < bundled.size(); ++cuts) {
    const std::vector<uint8_t> prefix(bundled.begin(), bundled.begin() + static_cast<std::ptrdiff_t>(at));
    const BattleReplayResult result = BattleReplay::run(prefix, nullptr);
    ASSERT_FALSE(result.ok) << "cut after " << at << " bytes";
    EXPECT_FALSE(result.error.empty());
    if (at > 0) {
      EXPECT_NE(result.error.find("it was cut"), std::string::npos) << at << ": " << result.error;
    }
    uint32_t length = 0;
    std::memcpy(&length, bundled.data() + at, 4);
    at += 4 + length;
  }
  EXPECT_EQ(cuts, static_cast<int>(messages.size()) + 2) << "every record: the notice, the messages, the checksum";
}

// Echoes whose every field holds an extreme value (all bits set, the lowest
// and highest int32, floats at the edge of their range) pass the recording
// check; they play to the end without a wrapped sum or an out-of-range
// conversion (the sanitizer build stops on either).
TEST(StreamReplay, EchoesOfExtremeValuesPlayWithoutOverflow) {
  PoolDrain drain;
  StreamTables tables;
  const int32_t ids[] = {80101, 80102, 80105, 80106, 80107, 80108, 80109, 80110, 80112, 80113, 80114,
                         80115, 80116, 80117, 80128, 80133, 80136, 80137, 80138, 80139, 80700};
  std::vector<uint8_t> recording;
  append(recording, twoPlayerStart().encode());
  int32_t fps = 0;
  for (const uint8_t fill : {uint8_t{0xff}, uint8_t{0x80}, uint8_t{0x7f}, uint8_t{0x00}}) {
    for (const int32_t id : ids) {
      ++fps;
      std::vector<uint8_t> message = echo(id, fps, fps * 100, fill == 0x00 ? kFirst : -1);
      message.insert(message.end(), 60, fill);
      append(recording, message);
    }
  }
  ++fps;
  append(recording, headOnly(80800, fps, fps * 100));
  const BattleReplayResult result = BattleReplay::run(recording, nullptr);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.battleTime, fps * 100);
}

TEST(StreamReplay, ASoundRecordingPlaysToItsLastFrame) {
  PoolDrain drain;
  StreamTables tables;
  const BattleReplayResult result = BattleReplay::run(recordingOf(40), nullptr);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.messages, 41);
  EXPECT_EQ(result.lastFrame, 40);
  EXPECT_EQ(result.endTime, 4000);
  EXPECT_EQ(result.battleTime, 4000);
  EXPECT_EQ(result.frames, 160);
  EXPECT_FALSE(result.ended);
  // The same recording gives the same hash every time.
  EXPECT_EQ(BattleReplay::run(recordingOf(40), nullptr).finalHash, result.finalHash);
}

TEST(StreamReplay, TheAccountAReplayCreatesIsLeftToTheClearList) {
  // A replay watched before the hall: no account object exists yet, so the
  // replay creates it; a relogin or soft restart must still clear it.
  Singleton<PlayerInfo>::singletonClearFunc();
  {
    PoolDrain drain;
    StreamTables tables;
    ASSERT_TRUE(BattleReplay::run(recordingOf(3), nullptr).ok);
  }
  ASSERT_EQ(PlayerInfo::instance(true)->getRoomId(), 7);
  SingletonClear::singleton_clear_funs.run();
  EXPECT_EQ(PlayerInfo::instance(true)->getRoomId(), 0) << "the clear list made a fresh account";
}

}  // namespace

namespace {

// A replay of a battle with a robot player needs the robots' engine: without
// one it fails with the reason instead of playing as if the robot stood idle.
TEST(StreamReplay, ARobotBattleWithoutARobotEngineIsRefused) {
  PoolDrain drain;
  BattleStartMessage start = twoPlayerStart();
  start.players[1].robotFlag = 1;
  std::vector<uint8_t> recording;
  append(recording, start.encode());
  for (int f = 1; f <= 3; ++f) append(recording, headOnly(80800, f, f * 100));
  const BattleReplayResult refused = BattleReplay::run(recording, nullptr);
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.startRefused);
  EXPECT_NE(refused.error.find("no robot engine"), std::string::npos);
  static RobotCalls calls;
  const BattleReplayResult played = BattleReplay::run(recording, nullptr, {}, {}, [](BattleLogic& logic) {
    RecordingRobots::install(logic, calls);
  });
  EXPECT_TRUE(played.ok) << played.error;
  EXPECT_EQ(calls.robotInits, 1);
}

}  // namespace
