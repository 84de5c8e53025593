// `ironvale battle --robots N --map ID [--level L] [--minutes M] [--record FILE]`:
// a battle of N robot players headless, the host standing in for the battle
// server without a socket. It seats a robot on each of the map's first N
// start-layout bases. `--campaign STAGE` plays the stage's logic instead: a
// person (who gives no orders) on the first base against a robot on the
// second, on the map of --map (map 1 when none is named); `--training` the
// training camp on its map, two armies that fight to the end; `--novice`
// fixes the tutorial's novice mode. It feeds a frame end every 100 ms of battle time through
// the battle network as a client receives them (the robots' commands stay in
// the local queue they use on every client), and prints the replay runner's
// lines: every battle minute, the result (the winner team, or none when the
// time limit ends the battle), the frames and the final state hash. With
// --record it writes what it fed, with its checksum, for `ironvale replay
// FILE --map ID`. Exit code 1 with the reason on any set-up failure.
// `--player --robots N --map ID --touches FILE` seats a player on the first
// base and N robots on the next ones, and plays the battle through the battle
// scene by the touch script to its result screen, then its replay from the
// stored result (BattlePlayerSeat.h).
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BattleOutput.h"
#include "BattlePlayerSeat.h"
#include "HostCommand.h"
#include "battle/logic/BattleKind.h"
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
#include "foundation/UnitTypeIds.h"
#include "network/NetManager.h"

namespace {

const char* const kUsage =
    "(--robots N --map ID | --campaign STAGE [--map ID] | --training) [--novice] [--level L] [--minutes M] "
    "[--record FILE] [--resources DIR] | --player --robots N --map ID --touches FILE [--minutes M] [--record FILE]";
constexpr int32_t kThinkMs = 100;
constexpr int32_t kMinuteMs = 60000;
constexpr int32_t kDefaultMinutes = 20;
constexpr int32_t kMostMinutes = 24 * 60;
constexpr int32_t kDefaultLevel = 3;
constexpr int32_t kMostLevel = 65535;
constexpr int32_t kCampaignMap = 1;
constexpr uint16_t kSeatMissileType = 1001;  // the player seat's missile (a CFGBullet row)
// The training camp's armies: riflemen against tanks, a square and a round ring.
constexpr int kTrainingArmy = 12;
constexpr int16_t kTrainingOwnType = static_cast<int16_t>(unittype::kAmericanSoldier);
constexpr int16_t kTrainingEnemyType = static_cast<int16_t>(unittype::kGrizzlyTank);
constexpr int kTrainingGap = 3;

struct BattleOptions {
  int32_t robots = 0;
  int32_t mapId = 0;
  int32_t level = kDefaultLevel;
  int32_t minutes = kDefaultMinutes;
  std::string record;
  std::string resources;
  BattleKind kind;
  // The player's seat and its touch script.
  bool player = false;
  std::string touches;
};

// 0 when the options are sound, else the exit code (the message printed).
int readOptions(const std::vector<std::string>& arguments, BattleOptions& options) {
  int32_t stage = 0;
  bool training = false;
  bool novice = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    bool ok = i + 1 < arguments.size();  // every other option takes a value
    if (name == "--training") {
      training = ok = true;
    } else if (name == "--novice") {
      novice = ok = true;
    } else if (name == "--player") {
      options.player = ok = true;
    } else if (ok && name == "--touches") {
      options.touches = arguments[++i];
    } else if (!ok) {
      // reported below
    } else if (name == "--robots") {
      ok = host::readPositive("battle", name, arguments[++i], options.robots);
    } else if (name == "--map") {
      ok = host::readPositive("battle", name, arguments[++i], options.mapId);
    } else if (name == "--campaign") {
      ok = host::readPositive("battle", name, arguments[++i], stage);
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
  // One kind of battle: robots, a campaign stage or the training camp.
  const int kinds = (options.robots != 0 ? 1 : 0) + (stage != 0 ? 1 : 0) + (training ? 1 : 0);
  if (stage != 0) {
    options.kind = BattleKind::campaign(stage);
    if (options.mapId == 0) options.mapId = kCampaignMap;
  } else if (training) {
    options.kind = BattleKind::training();
    if (options.mapId == 0) options.mapId = BattleKind::kTrainingMapId;
  }
  options.kind.novice = novice;
  const bool seatSound = !options.player || (options.robots != 0 && !options.touches.empty());
  if (kinds != 1 || options.mapId == 0 || (training && options.mapId != BattleKind::kTrainingMapId) || !seatSound ||
      (!options.player && !options.touches.empty())) {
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
  const uint16_t level = static_cast<uint16_t>(options.level);
  switch (options.kind.type) {
    case BattleKind::Type::kCampaign:
      return robotstart::composeCampaign(map, layout, level, start, error);
    case BattleKind::Type::kTraining:
      return robotstart::composeTraining(map, kTrainingArmy, kTrainingOwnType, kTrainingEnemyType, kTrainingGap,
                                         start, error);
    case BattleKind::Type::kNormal:
      break;
  }
  if (!options.player) return robotstart::compose(map, layout, options.robots, level, start, error);
  // The player takes the first seat the robots' start gives, with its base.
  if (!robotstart::compose(map, layout, options.robots + 1, level, start, error)) return false;
  start.players.front().robotFlag = 0;
  start.players.front().robotGroup = 0;
  start.players.front().robotLevel = 0;
  start.players.front().name = "Commander";
  // The player brings the high-explosive bomb (the missile table's first
  // row), as a player's loadout names one; the robots bring none.
  start.players.front().missileType = kSeatMissileType;
  return true;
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
  if (options.player) {
    std::printf("battle: a player against %d robots on map %d at level %d, at most %d battle minutes, played by touches\n",
                options.robots, options.mapId, options.level, options.minutes);
    std::fflush(stdout);
    host::PlayerSeatOptions seat;
    seat.mapId = options.mapId;
    seat.minutes = options.minutes;
    seat.start = start.encode();
    seat.playerId = start.players.front().playerId;
    for (const BattleStartPlayer& player : start.players) seat.teams.emplace_back(player.playerId, player.team);
    seat.touches = options.touches;
    seat.record = options.record;
    seat.resourceFolders = host::resourceFolders(options.resources);
    return host::runPlayerSeat(seat);
  }
  switch (options.kind.type) {
    case BattleKind::Type::kCampaign:
      std::printf("battle: campaign stage %d against a robot on map %d at level %d, at most %d battle minutes\n",
                  options.kind.stage, options.mapId, options.level, options.minutes);
      break;
    case BattleKind::Type::kTraining:
      std::printf("battle: training camp on map %d, at most %d battle minutes\n", options.mapId, options.minutes);
      break;
    case BattleKind::Type::kNormal:
      std::printf("battle: %d robots on map %d at level %d, at most %d battle minutes\n", options.robots,
                  options.mapId, options.level, options.minutes);
      break;
  }
  std::fflush(stdout);

  RecordingWriter writer;
  writer.add(start.encode());
  ReplayBattleServices services;
  std::unique_ptr<BattleLogic> logic = options.kind.makeLogic(error);
  if (logic == nullptr) {
    std::fprintf(stderr, "ironvale battle: %s\n", error.c_str());
    return 1;
  }
  logic->setServices(&services);
  BattleRobot::install(*logic);
  options.kind.prepare(*logic, true);
  HeadlessBattleHost host(*logic, options.mapId, options.kind.roomType());
  host.initMap();
  host.initTriangles();
  if (!host.isMapReady()) {
    std::fprintf(stderr, "ironvale battle: %s\n", host.getMapError().c_str());
    return 1;
  }
  NetManager socket("Robots");  // never started: the host stands in for the server
  auto network = std::make_unique<BattleNetwork>(logic.get(), socket, &host);
  // Robots only: an observer; a campaign stage or the training camp: the person.
  network->setOwnPlayerId(options.kind.type == BattleKind::Type::kNormal ? 0 : robotstart::kPersonId);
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
    std::printf("recording: %s (replay it with: ironvale replay %s --map %d%s)\n", options.record.c_str(),
                options.record.c_str(), options.mapId, options.kind.replayOptions().c_str());
  }
  return 0;
}

const host::HostCommandRegistration battleCommand(
    {"battle", kUsage,
     "plays a battle of computer players, a campaign stage or the training camp headless to its end or time limit and prints its progress, result and "
     "final state hash; --record writes it for `replay`",
     &runBattle});

}  // namespace
