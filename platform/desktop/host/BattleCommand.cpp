// `ironvale battle --robots N --map ID [--level L] [--minutes M] [--record FILE]`:
// a battle of N robot players headless, the host standing in for the battle
// server without a socket. It seats a robot on each of the map's first N
// start-layout bases, feeds a frame end every 100 ms of battle time through
// the battle network as a client receives them (the robots' commands stay in
// the local queue they use on every client), and prints the replay runner's
// lines: every battle minute, the result (the winner team, or none when the
// time limit ends the battle), the frames and the final state hash. With
// --record it writes what it fed, with its checksum, for `ironvale replay
// FILE --map ID`. Exit code 1 with the reason on any set-up failure.
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BattleOutput.h"
#include "HostCommand.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/BattleStart.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/logic/RecordingWriter.h"
#include "battle/map/MapManager.h"
#include "battle/robot/BattleRobot.h"
#include "battle/robot/RobotStartLayout.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "foundation/CFGMap.h"
#include "network/NetManager.h"

namespace {

const char* const kUsage = "--robots N --map ID [--level L] [--minutes M] [--record FILE] [--resources DIR]";
constexpr int32_t kThinkMs = 100;
constexpr int32_t kMinuteMs = 60000;
constexpr int32_t kDefaultMinutes = 20;
constexpr int32_t kMostMinutes = 24 * 60;
constexpr int32_t kDefaultLevel = 3;
constexpr int32_t kMostLevel = 65535;

struct BattleOptions {
  int32_t robots = 0;
  int32_t mapId = 0;
  int32_t level = kDefaultLevel;
  int32_t minutes = kDefaultMinutes;
  std::string record;
  std::string resources;
};

// 0 when the options are sound, else the exit code (the message printed).
int readOptions(const std::vector<std::string>& arguments, BattleOptions& options) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    bool ok = i + 1 < arguments.size();  // every option takes a value
    if (!ok) {
      // reported below
    } else if (name == "--robots") {
      ok = host::readPositive("battle", name, arguments[++i], options.robots);
    } else if (name == "--map") {
      ok = host::readPositive("battle", name, arguments[++i], options.mapId);
    } else if (name == "--level") {
      ok = host::readPositive("battle", name, arguments[++i], options.level) && options.level <= kMostLevel;
    } else if (name == "--minutes") {
      ok = host::readPositive("battle", name, arguments[++i], options.minutes) && options.minutes <= kMostMinutes;
    } else if (name == "--record") {
      options.record = arguments[++i];
    } else if (name == "--resources") {
      options.resources = arguments[++i];
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "usage: ironvale battle %s\n", kUsage);
      return 2;
    }
  }
  if (options.robots == 0 || options.mapId == 0) {
    std::fprintf(stderr, "usage: ironvale battle %s\n", kUsage);
    return 2;
  }
  return 0;
}

// The start message of the robots on the map's start layout.
bool composeStart(const BattleOptions& options, BattleStartMessage& start, std::string& error) {
  CFGMap::load(false);
  const CFGMap* row = CFGMap::getConfig(options.mapId);
  if (row == nullptr) {
    error = "map " + std::to_string(options.mapId) + " is not in the map table";
    return false;
  }
  RobotStartLayout layout;
  if (!layout.load(row->mapDataId, error)) return false;
  MapManager map;
  map.init(row->mapDataId);
  if (map.getTilesPerSide() <= 0) {
    error = "the data of map " + std::to_string(options.mapId) + " could not be loaded";
    return false;
  }
  start.roomId = options.mapId;
  start.battleNumber = 1;
  start.revealSwitch = 0;
  return robotstart::compose(map, layout, options.robots, static_cast<uint16_t>(options.level), start, error);
}

bool writeRecording(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

int runBattle(const std::vector<std::string>& arguments) {
  BattleOptions options;
  if (const int code = readOptions(arguments, options); code != 0) return code;
  engine::FileUtils::getInstance().setSearchPaths(host::resourceFolders(options.resources));
  if (!ReplayBattleServices::loadBattleTables()) {
    std::fprintf(stderr, "ironvale battle: the battle tables were not found (try --resources DIR)\n");
    return 1;
  }
  BattleStartMessage start;
  std::string error;
  if (!composeStart(options, start, error)) {
    std::fprintf(stderr, "ironvale battle: %s\n", error.c_str());
    return 1;
  }
  std::printf("battle: %d robots on map %d at level %d, at most %d battle minutes\n", options.robots,
              options.mapId, options.level, options.minutes);
  std::fflush(stdout);

  RecordingWriter writer;
  writer.add(start.encode());
  ReplayBattleServices services;
  auto logic = std::make_unique<BattleLogic>();
  logic->setServices(&services);
  BattleRobot::install(*logic);
  HeadlessBattleHost host(*logic, options.mapId);
  host.initMap();
  host.initTriangles();
  if (!host.isMapReady()) {
    std::fprintf(stderr, "ironvale battle: %s\n", host.getMapError().c_str());
    return 1;
  }
  NetManager socket("Robots");  // never started: the host stands in for the server
  auto network = std::make_unique<BattleNetwork>(logic.get(), socket, &host);
  network->setOwnPlayerId(0);
  uint64_t lastHash = 0;
  logic->setThinkTickListener([&lastHash](const BattleLogic& battle) { lastHash = BattleStateHash::compute(battle); });
  // Fed as the server sends it: the start message, then one frame end a think
  // tick, each closing its own battle time.
  size_t fed = 0;
  const auto feedNew = [&]() {  // the records written since the last feed, one message each
    const std::vector<uint8_t>& bytes = writer.bytes();
    while (fed + 4 <= bytes.size()) {
      const uint32_t length = static_cast<uint32_t>(bytes[fed]) | static_cast<uint32_t>(bytes[fed + 1]) << 8 |
                              static_cast<uint32_t>(bytes[fed + 2]) << 16 | static_cast<uint32_t>(bytes[fed + 3]) << 24;
      std::vector<uint8_t> message(bytes.begin() + static_cast<std::ptrdiff_t>(fed + 4),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(fed + 4 + length));
      fed += 4 + length;
      network->deliver(message.data(), static_cast<unsigned>(message.size()));
    }
  };
  feedNew();
  if (!network->getStartError().empty()) {
    std::fprintf(stderr, "ironvale battle: %s\n", network->getStartError().c_str());
    return 1;
  }
  lastHash = BattleStateHash::compute(*logic);
  const int32_t limit = options.minutes * kMinuteMs;
  int messages = 1;
  int32_t lastFrame = 0;
  for (int32_t time = kThinkMs; time <= limit && !logic->isEnded(); time += kThinkMs) {
    writer.frameEnd(time);
    ++messages;
    ++lastFrame;
    feedNew();
    while (logic->getBattleTime() + BattleLogic::kFrameMs <= logic->getServerTime() && logic->runOneFrame()) {
      if (logic->getBattleTime() % kMinuteMs == 0) host::printMinute(logic->getBattleTime() / kMinuteMs, *logic);
      if (logic->getBattleTime() % kThinkMs == 0) engine::AutoreleasePool::getInstance().drain();
    }
  }
  host::printOutcome(logic->isEnded(), logic->getWinnerTeam(), logic->getBattleTime(),
                     logic->getBattleTime() / BattleLogic::kFrameMs, messages, lastFrame, lastHash);
  network.reset();
  logic.reset();
  engine::AutoreleasePool::getInstance().drain();
  if (!options.record.empty()) {
    if (!writeRecording(options.record, BattleReplay::withChecksum(writer.bytes()))) {
      std::fprintf(stderr, "ironvale battle: could not write the recording \"%s\"\n", options.record.c_str());
      return 1;
    }
    std::printf("recording: %s (replay it with: ironvale replay %s --map %d)\n", options.record.c_str(),
                options.record.c_str(), options.mapId);
  }
  return 0;
}

const host::HostCommandRegistration battleCommand(
    {"battle", kUsage,
     "plays a battle of computer players headless to its end or time limit and prints its progress, result and "
     "final state hash; --record writes it for `replay`",
     &runBattle});

}  // namespace
