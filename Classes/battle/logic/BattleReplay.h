#pragma once
// Plays a recorded battle ("BattleMessage.data": [int32 LE length][payload] per
// message, the start message first, then every frame in order) headless through
// a `BattleLogic` at full speed. The recording is checked whole before the
// battle runs: a record cut short, an impossible length, a missing start
// message, a gap in the frame numbers, a frame whose battle time goes back or
// lies beyond the longest battle (two hours), or a start message with values
// outside their range makes it damaged, and nothing is played.
//
// The replay maker opens a recording with a checksum notice (12 bytes: int32
// 900002, int32 -1, int32 0) and ends it in a checksum record (16 bytes: int32
// 900001, int32 -1, uint32 count of the records before it, uint32 CRC-32 of
// all bytes before it). A recording with the record is refused when a byte was
// changed; one that opens with the notice and lacks the record was cut and is
// refused; one with neither (made by another writer) still plays, unchecked.
// A checksum record without the notice (the replay maker's first recordings)
// is checked as well. Battle links that meet either record treat it as an
// unknown message and skip it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/logic/BattleKind.h"

class BattleLogic;
class BattleLogicServices;

struct BattleReplayResult {
  bool ok = false;
  bool checksummed = false;   // the recording ended in a checksum record that matched
  std::string error;          // what is damaged (or the map that is missing), when not ok
  bool mapMissing = false;    // the named map (or campaign stage) could not be loaded
  bool startRefused = false;  // the battle's start was ended (a robot player without a robot engine)
  int messages = 0;           // records in the recording
  int32_t lastFrame = 0;      // the last frame number
  int32_t endTime = 0;        // battle time of the last frame (ms)
  int32_t frames = 0;         // logic frames run
  int32_t battleTime = 0;     // logic time reached
  bool ended = false;         // the battle found its winner
  int32_t winnerTeam = 0;
  uint64_t finalHash = 0;     // state hash after the last think tick
};

class BattleReplay {
 public:
  using MinuteListener = std::function<void(int minute, const BattleLogic& logic)>;
  using TickListener = std::function<void(const BattleLogic& logic, uint64_t hash)>;
  // Gives the replay's logic its robot engine (the robot module's
  // `BattleRobot::install`); without one a battle with robots is refused.
  using RobotInstaller = void (*)(BattleLogic& logic);

  static constexpr int32_t kChecksumRecordId = 900001;
  static constexpr int32_t kChecksumNoticeId = 900002;

  // Splits a recording into its messages (the checksum notice and record are
  // checked and left out); false (with `error`) when damaged.
  static bool split(const std::vector<uint8_t>& recording, std::vector<std::vector<uint8_t>>& messages,
                    std::string& error, bool* checksummed = nullptr);
  // The recording opened by the checksum notice and ended by its checksum record.
  static std::vector<uint8_t> withChecksum(std::vector<uint8_t> recording);
  static bool readFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

  // `services` supplies the unit factory (may be null: no units are made).
  // The autorelease pool is drained at every think tick, as a live battle's
  // runner drains it: what the caller autoreleased before must be retained
  // to outlive the call.
  static BattleReplayResult run(const std::vector<uint8_t>& recording, BattleLogicServices* services,
                                const MinuteListener& onMinute = MinuteListener(),
                                const TickListener& onTick = TickListener(), RobotInstaller installRobots = nullptr);
  // The same on the map of the map table row `mapId` (0: no map), with the
  // logic of the battle's kind prepared as its headless run was. A map that
  // cannot be loaded or a stage without a row stops the replay before it
  // starts, with the reason.
  static BattleReplayResult run(const std::vector<uint8_t>& recording, BattleLogicServices* services,
                                int32_t mapId, const MinuteListener& onMinute = MinuteListener(),
                                const TickListener& onTick = TickListener(), RobotInstaller installRobots = nullptr,
                                const BattleKind& kind = BattleKind());
};
