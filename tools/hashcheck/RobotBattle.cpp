/*
 * Builds recordings of robot battles and plays them back, live or as a replay, into a
 * RobotOutcome. The three recording functions compose a start message on a temporary map, and
 * recordingOf appends the frame ends that let time advance. playLive and playReplay both go
 * through play, which stores the time and state hash of each think tick, so two runs of one
 * recording can be compared. PackagedTables swaps the global configuration tables for the length
 * of each such call, so these calls must not overlap.
 */
#include "RobotBattle.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/BattleStart.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/logic/LogicUnit.h"
#include "battle/logic/RecordingWriter.h"
#include "battle/map/MapManager.h"
#include "battle/map/TileData.h"
#include "battle/robot/BattleRobot.h"
#include "battle/robot/RobotStartLayout.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "foundation/CFGBattleOther.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGMap.h"
#include "foundation/CFGPve.h"
#include "foundation/CFGRobotCombination.h"
#include "foundation/CFGRobotLevel.h"
#include "foundation/CFGRobotMap.h"
#include "foundation/CFGRobotOrder.h"
#include "foundation/CFGSound.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGTechnologyEffect.h"
#include "foundation/CFGUnit.h"
#include "foundation/UnitTypeIds.h"
#include "network/NetManager.h"

namespace {

constexpr int64_t kWest = RobotBattle::kFirstSeat;
constexpr int64_t kEast = 95002;
constexpr int32_t kMapData = 1001;
constexpr int32_t kThinkMs = 100;
constexpr int kHarvesters = 2;
constexpr int32_t kGold = 3000;
constexpr int32_t kCrystal = 1500;
constexpr int16_t kGroup = 1;
constexpr uint16_t kLevel = 2;

// The packaged tables of the build's Resources, in place of whatever was
// loaded; afterwards the tables are empty and unloaded again.
class PackagedTables {
 public:
  // The old search paths are copied before they are replaced. The reset comes before the loads, so
  // that no table still marked as loaded keeps its earlier rows.
  PackagedTables() : searchPaths_(engine::FileUtils::getInstance().getSearchPaths()) {
    engine::FileUtils::getInstance().setSearchPaths({IRONVALE_BUILD_RESOURCES});
    reset();
    ok_ = ReplayBattleServices::loadBattleTables();
    CFGMap::load(false);
    CFGRobotOrder::load(false);
    CFGRobotMap::load(false);
    CFGRobotCombination::load(false);
  }
  // Only the search paths are put back; code that needs its earlier tables after this must load
  // them again.
  ~PackagedTables() {
    reset();
    engine::FileUtils::getInstance().setSearchPaths(searchPaths_);
  }
  // A copy's destructor would empty the tables while the first object still relies on them.
  PackagedTables(const PackagedTables&) = delete;
  PackagedTables& operator=(const PackagedTables&) = delete;
  bool ok() const { return ok_; }

 private:
  template <class Table>
  static void unload() {
    Table::array.clear();
    Table::loaded = false;
  }
  static void reset() {
    unload<CFGUnit>();
    unload<CFGBullet>();
    unload<CFGTechnology>();
    unload<CFGTechnologyEffect>();
    unload<CFGRobotLevel>();
    unload<CFGRobotOrder>();
    unload<CFGRobotMap>();
    unload<CFGRobotCombination>();
    unload<CFGMap>();
    unload<CFGSound>();
    unload<CFGPve>();
    CFGBattleOther::loaded = false;
  }

  std::vector<std::string> searchPaths_;
  bool ok_ = false;
};

// After each think tick: the state hash, and at the end what stands.
RobotOutcome play(const std::vector<uint8_t>& recording, bool replay, const BattleKind& kind, int32_t mapId,
                  int64_t ownPlayerId) {
  RobotOutcome outcome;
  // Declared ahead of the services and the logic, so it is destroyed after them and the tables
  // stay filled throughout their lives.
  const PackagedTables tables;
  if (!tables.ok()) {
    outcome.error = "the packaged tables were not found";
    return outcome;
  }
  ReplayBattleServices services;
  const auto finish = [&outcome](const BattleLogic& logic) {
    for (const LogicUnit* unit : logic.getUnits()) {
      const BattlePlayer* owner = unit->getPlayer();
      // Units without an owner and dead units don't count. Team 1 goes to index 0 and every other
      // team to index 1, while the technologies below are summed over all players.
      if (owner == nullptr || unit->getHp() <= 0) continue;
      const int side = owner->getTeam() == 1 ? 0 : 1;
      if (unit->getUnitClass() == kUnitClassBuilding && !unit->isUnderConstruction()) ++outcome.buildings[side];
      if (unit->getUnitClass() == kUnitClassSoldier) ++outcome.soldiers[side];
    }
    for (const BattlePlayer& player : logic.getPlayers()) {
      outcome.technologies += static_cast<int>(player.getTechnologies().size());
    }
  };
  if (replay) {
    const BattleReplayResult result = BattleReplay::run(
        recording, &services, mapId, {},
        [&](const BattleLogic& logic, uint64_t hash) {
          outcome.ticks.push_back({logic.getBattleTime(), hash});
          // A replay is counted at the tick that falls exactly on kEndTime, the live branch after
          // its last message.
          if (logic.getBattleTime() == RobotBattle::kEndTime) finish(logic);
        },
        &BattleRobot::install, kind);
    engine::AutoreleasePool::getInstance().drain();
    if (!result.ok) outcome.error = result.error;
    return outcome;
  }
  std::vector<std::vector<uint8_t>> messages;
  if (!BattleReplay::split(recording, messages, outcome.error)) return outcome;
  {
    // The logic is declared before the host and the network that are built on it, so an early
    // return destroys them first.
    std::unique_ptr<BattleLogic> logic = kind.makeLogic(outcome.error);
    if (logic == nullptr) return outcome;
    logic->setServices(&services);
    BattleRobot::install(*logic);
    kind.prepare(*logic, true);
    HeadlessBattleHost host(*logic, mapId, kind.roomType());
    NetManager socket("Robots");  // never started: the recording stands in for the server
    auto network = std::make_unique<BattleNetwork>(logic.get(), socket, &host);
    network->setOwnPlayerId(ownPlayerId);
    // The map and its triangles are set up before the first message is delivered, and a map that
    // failed to load ends the play here with the host's error.
    host.initMap();
    host.initTriangles();
    if (!host.isMapReady()) {
      outcome.error = host.getMapError();
      return outcome;
    }
    // Set before any message is delivered, so that the first think tick is recorded too.
    logic->setThinkTickListener([&outcome](const BattleLogic& battle) {
      outcome.ticks.push_back({battle.getBattleTime(), BattleStateHash::compute(battle)});
    });
    for (std::vector<uint8_t>& message : messages) {
      network->deliver(message.data(), static_cast<unsigned>(message.size()));
      if (!network->getStartError().empty()) {
        outcome.error = network->getStartError();
        return outcome;
      }
      // A frame runs only if it ends no later than the server time: at server time 200 the battle
      // stops at 200 and waits for the next message. The time test comes first because runOneFrame
      // has the side effect of advancing the battle.
      while (logic->getBattleTime() + BattleLogic::kFrameMs <= logic->getServerTime() && logic->runOneFrame()) {
        // Draining at each think tick keeps autoreleased objects from piling up over the whole
        // battle.
        if (logic->getBattleTime() % kThinkMs == 0) engine::AutoreleasePool::getInstance().drain();
      }
    }
    finish(*logic);
    // Read while the logic still exists, since its map manager holds the statistics. The replay
    // branch does not fill these three fields.
    outcome.roadsSolvedAhead = logic->getMapManager().getRoadStatistics().solvedAhead;
    outcome.roadsTakenAhead = logic->getMapManager().getRoadStatistics().prepared;
    outcome.sharedBatches = logic->getMapManager().getRoadStatistics().sharedBatches;
    // The network was built with a raw pointer to the logic, so it has to go first.
    network.reset();
    logic.reset();
  }
  // Drained after the teardown but before the services and tables go, so objects still in the pool
  // are released while both exist.
  engine::AutoreleasePool::getInstance().drain();
  return outcome;
}

// The start message and a frame end every think tick up to `endTime`.
std::vector<uint8_t> recordingOf(const BattleStartMessage& start, int32_t endTime) {
  RecordingWriter writer;
  writer.add(start.encode());
  // An end time of 1000 gives ten frame ends, 100 to 1000; with 1050 the last would still be at
  // 1000.
  for (int32_t time = kThinkMs; time <= endTime; time += kThinkMs) writer.frameEnd(time);
  return writer.bytes();
}

}  // namespace

std::vector<uint8_t> RobotBattle::recording() {
  const PackagedTables tables;
  MapManager map;
  map.init(kMapData);
  BattleStartMessage start;
  start.roomId = 52;
  start.battleNumber = 7;
  start.revealSwitch = 0;
  start.players.push_back(robotstart::robotSeat(kWest, 1, "West", kGold, kCrystal, kGroup, kLevel));
  start.players.push_back(robotstart::robotSeat(kEast, 2, "East", kGold, kCrystal, kGroup, kLevel));
  // Each base beside its mining point of the robot map table.
  if (!robotstart::addBase(map, start, kWest, 30, 66, kHarvesters) ||
      !robotstart::addBase(map, start, kEast, 66, 32, kHarvesters)) {
    // An empty recording is the only sign of failure the caller gets, here and in the two
    // functions below.
    return {};
  }
  return recordingOf(start, kEndTime);
}

std::vector<uint8_t> RobotBattle::campaignRecording() {
  const PackagedTables tables;
  MapManager map;
  map.init(kMapData);
  // The robot battle's bases and funds.
  RobotStartLayout layout;
  layout.gold = kGold;
  layout.crystal = kCrystal;
  layout.harvesters = kHarvesters;
  // The same two tiles that recording() passes to addBase, west first.
  layout.seats = {engine::Vec2(30, 66), engine::Vec2(66, 32)};
  std::string error;
  BattleStartMessage start;
  start.roomId = kMapId;
  start.battleNumber = 8;
  start.revealSwitch = 0;
  if (!robotstart::composeCampaign(map, layout, kLevel, start, error)) return {};
  return recordingOf(start, kCampaignEndTime);
}

std::vector<uint8_t> RobotBattle::trainingRecording() {
  const PackagedTables tables;
  // The map data id comes from the map table here, so the lookup depends on the tables loaded just
  // above.
  const CFGMap* row = CFGMap::getConfig(BattleKind::kTrainingMapId);
  if (row == nullptr) return {};
  MapManager map;
  map.init(row->mapDataId);
  BattleStartMessage start;
  start.roomId = BattleKind::kTrainingMapId;
  start.battleNumber = 9;
  start.revealSwitch = 0;
  std::string error;
  if (!robotstart::composeTraining(map, kTrainingArmy, static_cast<int16_t>(unittype::kAmericanSoldier),
                                   static_cast<int16_t>(unittype::kGrizzlyTank), 3, start, error)) {
    return {};
  }
  return recordingOf(start, kTrainingEndTime);
}

RobotOutcome RobotBattle::playLive(const std::vector<uint8_t>& recording, const BattleKind& kind, int32_t mapId,
                                   int64_t ownPlayerId) {
  return play(recording, false, kind, mapId, ownPlayerId);
}

RobotOutcome RobotBattle::playReplay(const std::vector<uint8_t>& recording, const BattleKind& kind, int32_t mapId) {
  // A replay is always played from the west's seat; to compare it with a live run, pass playLive
  // the same own player.
  return play(recording, true, kind, mapId, kWest);
}
