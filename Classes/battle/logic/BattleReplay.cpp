/*
 * Turns a stream of length-prefixed records into a finished headless battle and its result. The
 * split step checks sizes, order, frame numbers and checksum; only if it succeeds does the run
 * parse the start message, build logic, map and network, deliver every message up front and step
 * the logic up to the last recorded time. The checksum writer frames a recording with the two
 * records that the split step looks for, so their layout and the bytes under the CRC must change
 * on both sides together.
 */
#include "battle/logic/BattleReplay.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/logic/BattleStart.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/logic/BattleWire.h"
#include "engine/base/AutoreleasePool.h"
#include "network/NetManager.h"

namespace {

// Caps one payload at 1,048,576 bytes, so a corrupt length is reported as impossible instead of as
// a huge missing record.
constexpr uint32_t kMaxRecord = 1 << 20;
// No battle lasts longer than two hours of battle time; a recording whose frames
// claim more is damaged (and would play for minutes frame by frame).
constexpr int32_t kLongestBattleMs = 2 * 60 * 60 * 1000;
constexpr int32_t kMinuteMs = 60000;
// Long enough for any recording: the replay ends with its last frame instead.
constexpr int kOpenEndSeconds = 2000000;

// Takes at most three ints, so the longer errors below are pieced together from two calls. Text
// beyond 159 characters is cut off by snprintf, not written past the buffer.
std::string describe(const char* format, int a, int b = 0, int c = 0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

}  // namespace

// A failed open leaves the old contents of `bytes` in place, while a read error leaves the part
// read so far; only a true result means the whole file is there.
bool BattleReplay::readFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot open " + path;
    return false;
  }
  bytes.clear();
  uint8_t chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart and must
  // be asked before fclose.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) error = "read error in " + path;
  return !failed;
}

namespace {

// Length of the payload alone; with its length field the record takes 20 bytes.
constexpr uint32_t kChecksumRecordLength = 16;

// zlib takes lengths as uInt, so a longer range goes in pieces of at most 1 GiB, each call
// continuing from the previous value: 2.5 GiB takes three calls and gives the same CRC as one
// pass.
uint32_t checksumOf(const uint8_t* bytes, size_t length) {
  uLong crc = crc32(0L, Z_NULL, 0);
  while (length > 0) {
    const uInt chunk = length > (1u << 30) ? (1u << 30) : static_cast<uInt>(length);
    crc = crc32(crc, bytes, chunk);
    bytes += chunk;
    length -= chunk;
  }
  return static_cast<uint32_t>(crc);
}

}  // namespace

// Expects well-formed records, since the lengths are followed here without checks. Framing a
// recording twice makes one that `split` refuses, because the older notice is no longer the first
// record.
std::vector<uint8_t> BattleReplay::withChecksum(std::vector<uint8_t> recording) {
  BattleWireWriter notice(4 + battlewire::kHeadSize);
  notice.put<uint32_t>(0, battlewire::kHeadSize).put<int32_t>(4, kChecksumNoticeId);
  notice.put<int32_t>(8, battlewire::kNoFrame).put<int32_t>(12, 0);
  recording.insert(recording.begin(), notice.bytes().begin(), notice.bytes().end());
  // Counted after the notice went in, so it is included: a start message and two frames give 4.
  uint32_t records = 0;
  for (size_t at = 0; at + 4 <= recording.size(); ++records) {
    at += 4 + static_cast<size_t>(BattleWireReader(recording.data() + at, 4).u32(0));
  }
  BattleWireWriter record(4 + kChecksumRecordLength);
  record.put<uint32_t>(0, kChecksumRecordLength).put<int32_t>(4, kChecksumRecordId).put<int32_t>(8, battlewire::kNoFrame);
  // Computed before this record is appended, so the CRC covers the notice and all messages with
  // their length fields, but not the checksum record.
  record.put<uint32_t>(12, records).put<uint32_t>(16, checksumOf(recording.data(), recording.size()));
  recording.insert(recording.end(), record.bytes().begin(), record.bytes().end());
  return recording;
}

// `messages` fills while the records are being checked, so after a false result it may hold the
// records before the damaged one.
bool BattleReplay::split(const std::vector<uint8_t>& recording, std::vector<std::vector<uint8_t>>& messages,
                         std::string& error, bool* checksummed) {
  messages.clear();
  if (checksummed != nullptr) *checksummed = false;
  size_t at = 0;
  int32_t lastFrame = 0;
  int32_t lastTime = 0;
  // Records read so far, the checksum notice among them.
  uint32_t records = 0;
  bool announced = false;
  bool verified = false;
  while (at < recording.size()) {
    const int record = static_cast<int>(++records);
    if (recording.size() - at < 4) {
      error = describe("record %d: the recording ends inside its length", record);
      return false;
    }
    const uint32_t length = BattleWireReader(recording.data() + at, 4).u32(0);
    // The lower bound also keeps the reads of id, frame number and battle time at payload offsets
    // 0, 4 and 8 inside the record.
    if (length < battlewire::kHeadSize || length > kMaxRecord) {
      error = describe("record %d: impossible length %d", record, static_cast<int>(length));
      return false;
    }
    // Cannot wrap below zero, as at least 4 bytes are known to remain. At offset 100 of 150 bytes,
    // 46 are left for the payload, so a length of 60 is 14 bytes short.
    if (recording.size() - at - 4 < length) {
      error = describe("record %d: cut short (%d bytes missing)", record,
                       static_cast<int>(length - (recording.size() - at - 4)));
      return false;
    }
    const uint8_t* payload = recording.data() + at + 4;
    const BattleWireReader in(payload, length);
    if (in.i32(0) == kChecksumNoticeId) {
      if (at != 0 || length != battlewire::kHeadSize) {
        error = describe("record %d: a checksum notice that is not the first record of 12 bytes", record);
        return false;
      }
      announced = true;
      at += 4 + length;
      continue;
    }
    if (in.i32(0) == kChecksumRecordId) {
      if (at + 4 + length != recording.size() || length != kChecksumRecordLength) {
        error = describe("record %d: a checksum record that is not the last one of 16 bytes", record);
        return false;
      }
      // `records` already includes this record, hence the minus one: notice, start message, two
      // frames and this record make 5, and 4 is stored. The CRC range ends at `at`, where this
      // record's length field begins.
      if (in.u32(8) != records - 1 || in.u32(12) != checksumOf(recording.data(), at)) {
        error = "the checksum does not match: the recording was changed after it was made";
        return false;
      }
      verified = true;
      break;
    }
    if (messages.empty() && in.i32(0) != BattleStartMessage::kMessageId) {
      error = "the recording does not begin with a battle start message";
      return false;
    }
    const int32_t fpsId = in.i32(4);
    // Records marked kNoFrame, such as the checksum notice, carry no frame number; messages so
    // marked may stand between frames without breaking the sequence.
    if (fpsId != battlewire::kNoFrame) {
      // Numbering starts at 1, as lastFrame starts at 0. Repeats are refused as well as gaps:
      // after frame 7 only frame 8 passes.
      if (fpsId != lastFrame + 1) {
        error = describe("record %d: frame %d follows frame %d", record, fpsId, lastFrame);
        error += " (frames are missing)";
        return false;
      }
      const int32_t battleTime = in.i32(8);
      // Equal times pass; a negative time on the first frame is refused, since lastTime starts at
      // 0.
      if (battleTime < lastTime) {
        error = describe("record %d: the battle time of frame %d goes back from %d ms", record, fpsId, lastTime);
        error += describe(" to %d ms", battleTime);
        return false;
      }
      if (battleTime > kLongestBattleMs) {
        error = describe("record %d: frame %d at %d ms", record, fpsId, battleTime);
        error += describe(" is beyond the longest battle (%d ms)", kLongestBattleMs);
        return false;
      }
      lastFrame = fpsId;
      lastTime = battleTime;
    }
    messages.emplace_back(payload, payload + length);
    at += 4 + length;
  }
  if (announced && !verified) {
    error = describe("the recording opens with a checksum notice and ends after record %d without its checksum "
                     "record: it was cut",
                     static_cast<int>(records));
    return false;
  }
  if (checksummed != nullptr) *checksummed = verified;
  if (messages.empty()) {
    error = "the recording is empty";
    return false;
  }
  return true;
}

BattleReplayResult BattleReplay::run(const std::vector<uint8_t>& recording, BattleLogicServices* services,
                                     const MinuteListener& onMinute, const TickListener& onTick,
                                     RobotInstaller installRobots) {
  return run(recording, services, 0, onMinute, onTick, installRobots);
}

BattleReplayResult BattleReplay::run(const std::vector<uint8_t>& recording, BattleLogicServices* services,
                                     int32_t mapId, const MinuteListener& onMinute, const TickListener& onTick,
                                     RobotInstaller installRobots, const BattleKind& kind) {
  BattleReplayResult result;
  std::vector<std::vector<uint8_t>> messages;
  if (!split(recording, messages, result.error, &result.checksummed)) return result;
  BattleStartMessage start;
  // `split` compared only the id of this message; its contents are checked here. front() is valid
  // because `split` fails when there are no messages.
  const BattleStartMessage::Status status =
      BattleStartMessage::parse(messages.front().data(), messages.front().size(), start);
  if (status != BattleStartMessage::Status::Ok) {
    result.error = std::string("the start message is damaged: ") + BattleStartMessage::statusText(status);
    return result;
  }
  result.messages = static_cast<int>(messages.size());
  // The last frame wins, and it also has the latest time because `split` refused times that go
  // back. Without frames endTime stays 0.
  for (const std::vector<uint8_t>& message : messages) {
    const BattleWireReader in(message.data(), message.size());
    if (in.i32(4) != battlewire::kNoFrame) {
      result.lastFrame = in.i32(4);
      result.endTime = in.i32(8);
    }
  }

  std::unique_ptr<BattleLogic> logic = kind.makeLogic(result.error);
  if (logic == nullptr) {
    result.mapMissing = true;
    return result;
  }
  if (services != nullptr) logic->setServices(services);
  if (installRobots != nullptr) installRobots(*logic);
  // As milliseconds this would be 2,000,000,000, still within int32_t and far beyond the 7,200,000
  // that `split` admits.
  logic->replayGame(kOpenEndSeconds);
  kind.prepare(*logic, true);
  // A replay builds its map before the recording plays, as the replay screen does.
  HeadlessBattleHost host(*logic, mapId, kind.roomType());
  host.initMap();
  host.initTriangles();
  if (!host.isMapReady()) {
    result.error = host.getMapError();
    result.mapMissing = true;
    return result;
  }
  NetManager socket("Replay");  // never started: the recording stands in for the server
  auto network = std::make_unique<BattleNetwork>(logic.get(), socket, &host);
  network->setOwnPlayerId(0);

  uint64_t lastHash = 0;
  int minute = 0;
  // Writes to the local lastHash by reference, so after the loop it holds the hash of the latest
  // think tick.
  logic->setThinkTickListener([&](const BattleLogic& l) {
    lastHash = BattleStateHash::compute(l);
    if (onTick) onTick(l, lastHash);
  });
  for (std::vector<uint8_t>& message : messages) {
    network->deliver(message.data(), static_cast<unsigned>(message.size()));
  }
  if (!network->getStartError().empty()) {
    result.error = network->getStartError();
    result.startRefused = true;
    return result;
  }
  // Covers a replay that ends before its next think tick: finalHash is then the state right after
  // delivery.
  lastHash = BattleStateHash::compute(*logic);
  engine::AutoreleasePool& pool = engine::AutoreleasePool::getInstance();
  // Ends at the last recorded time, or earlier when the logic declines another frame.
  while (logic->getBattleTime() < result.endTime && logic->runOneFrame()) {
    // What the frames autoreleased (bullets that have hit, the actions of
    // finished walks) goes at every think tick, as in a live battle: kept to
    // the end, a long replay would hold every object its battle ever made.
    if (logic->getBattleTime() % BattleLogic::kThinkMs == 0) pool.drain();
    // Fires only when the time lands exactly on a multiple of 60000, so 120000 ms reports minute
    // 2.
    if (logic->getBattleTime() % kMinuteMs == 0) {
      minute = logic->getBattleTime() / kMinuteMs;
      if (onMinute) onMinute(minute, *logic);
    }
  }
  result.frames = logic->getBattleTime() / BattleLogic::kFrameMs;
  // Set only here, so each early return reports failure. It does not promise that endTime was
  // reached; compare battleTime for that.
  result.ok = true;
  result.battleTime = logic->getBattleTime();
  result.ended = logic->isEnded();
  result.winnerTeam = logic->getWinnerTeam();
  result.finalHash = lastHash;
  // Built on the logic, socket and host, the network goes first, while all three still exist.
  network.reset();
  return result;
}
