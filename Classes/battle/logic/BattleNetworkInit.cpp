// The battle start message 80021: players, upgrades and technologies, starting
// units, logs and interfaces. Every client builds the same state from the same
// message, so the order of every step is part of the lockstep contract.
#include <cstdio>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleNetworkHost.h"
#include "battle/logic/BattleStart.h"
#include "battle/logic/BattleWire.h"
#include "battle/logic/LogicUnit.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "foundation/CFGBattleOther.h"
#include "foundation/CFGRobotLevel.h"
#include "foundation/CFGTechnologyEffect.h"
#include "foundation/CFGUnit.h"
#include "foundation/Md5.h"
#include "foundation/TimeLog.h"
#include "foundation/UnitTypeIds.h"
#include "info/PlayerInfo.h"

namespace {

constexpr const char* kTag = "BattleNetwork";
constexpr int32_t kRadarDelay = 300000;
constexpr int32_t kNeutralMissile = 1001;
constexpr float kFallbackStartSeconds = 10.0f;
constexpr float kReplayStartSeconds = 0.1f;

using UpgradeList = std::vector<BattlePlayer::UnitUpgrade>;

// A linear search; the type alone identifies an entry, whatever its effect values are.
bool hasUpgrade(const UpgradeList& list, int32_t type) {
  for (const BattlePlayer::UnitUpgrade& entry : list) {
    if (entry.type == type) return true;
  }
  return false;
}

// Adds an entry with default effect values when the type is missing. An existing entry is left
// untouched, so percentages taken from the start message are never overwritten. The push may move
// the vector's storage, so callers must not hold references to entries across this call.
void ensureUpgrade(UpgradeList& list, int32_t type) {
  if (hasUpgrade(list, type)) return;
  BattlePlayer::UnitUpgrade entry;
  entry.type = type;
  list.push_back(entry);
}

}  // namespace

// A refused message adds no player, so a later valid one is still accepted. Once `buildPlayers`
// has run, the list holds at least the neutral player and every further start message is ignored.
void BattleNetwork::recvInit(void* data, unsigned size) {
  if (!logic_->getPlayers().empty()) return;  // a repeated start message does nothing
  if (data == nullptr) return;
  BattleStartMessage start;
  const BattleStartMessage::Status status = BattleStartMessage::parse(data, size, start);
  if (status != BattleStartMessage::Status::Ok) {
    ++refusedCount_;
    IV_LOGE(kTag, "battle start message of %u bytes refused: %s", size, BattleStartMessage::statusText(status));
    TimeLog::saveLogSysFormat("battle start refused (%u bytes): %s", size, BattleStartMessage::statusText(status));
    return;
  }
  applyStart(start);
}

// The order is fixed by what each step needs: upgrades look players up by id, starting units need
// their owners, and the triangles are updated after the starting buildings have set their
// obstacles. The interface comes after that, and loading is reported complete only at the end.
void BattleNetwork::applyStart(const BattleStartMessage& start) {
  logic_->setServerTime(0);
  if (start.revealSwitch == 0 || logic_->getViewedPlayerId() >= 0) logic_->setRevealTime(0);

  PlayerInfo* info = PlayerInfo::instance(true);
  info->setRoomId(start.roomId);
  TimeLog::tempLogVector.clear();
  char name[96];
  // The name is room, battle number, own id and a last digit: 0 for a live battle, 1 for a replay,
  // and 2 for the system log below. Room 12, battle 3 and player 77 give 12_3_77_0. The room id
  // must be stored in `info` first, as it is read back from there.
  std::snprintf(name, sizeof name, "%d_%d_%lld_%d", info->getRoomId(), start.battleNumber,
                static_cast<long long>(getOwnPlayerId()), logic_->isReplay() ? 1 : 0);
  TimeLog::logFileName = name;
  std::snprintf(name, sizeof name, "%d_%d_%lld_%d", info->getRoomId(), start.battleNumber,
                static_cast<long long>(getOwnPlayerId()), 2);
  TimeLog::logFileNameSys = name;
  logStartFiles(start);

  buildPlayers(start);
  logic_->setRoomClass(start.roomClass);
  buildUpgrades(start);
  buildStartUnits(start);
  logic_->updateTriangles();

  // `buildPlayers` sets the viewed id to 0 for an observer, so observers take this branch without
  // a separate flag.
  if (logic_->getViewedPlayerId() >= 0 || logic_->isReplay()) {
    host_->initViewerUI(*logic_);
  } else if (logic_->getSelf() != nullptr) {
    host_->initBattleUI(*logic_->getSelf());
  }
  // A robot player needs the robots' engine: without it the battle would
  // run as if the robot stood idle, and a replay would not be the battle.
  bool listsRobot = false;
  for (const BattlePlayer& player : logic_->getPlayers()) listsRobot = listsRobot || player.getRobotFlag() > 0;
  if (listsRobot && !logic_->hasRobotEngine()) {
    startError_ = "the battle lists a robot player but no robot engine is installed";
    IV_LOGE(kTag, "%s: the start is ended", startError_.c_str());
    // Leaves before `initDone_` is set, so no completed loading is reported and no start is
    // scheduled. The players and units built so far stay in the logic.
    return;
  }
  logic_->robots().init();

  initDone_ = true;
  sendLoading(100);
  scheduleStart(logic_->isReplay() ? kReplayStartSeconds : kFallbackStartSeconds);
}

void BattleNetwork::logStartFiles(const BattleStartMessage& /*start*/) {
  if (!TimeLog::logOpen) return;  // the digests cost a read of every file
  engine::FileUtils& files = engine::FileUtils::getInstance();
  static const char* const kTables[] = {"CFGBullet", "CFGUnit", "CFGBattleOther",
                                        "CFGRobotOrder", "CFGRobotCombination", "CFGRobotMap"};
  char path[128];
  for (const char* table : kTables) {
    std::snprintf(path, sizeof path, "csv/%s.data", table);
    const std::string full = files.fullPathForFilename(path);
    TimeLog::saveLogFormat("%s md5:%s", full.c_str(), getFileMD5(full).c_str());
  }
  std::snprintf(path, sizeof path, "mapData/%d.publishData", logic_->getMapDataId());
  TimeLog::saveLogFormat("mapPublishData md5:%s", getFileMD5(files.fullPathForFilename(path)).c_str());
  TimeLog::saveLogFormat("MainUrl:%s client(%s)", PlayerInfo::instance(true)->getMainServerUrl().c_str(),
                         PlayerInfo::g_loginVersion.c_str());
}

// Adds the players in message order and the neutral player last, then settles whose view the
// battle is shown from.
void BattleNetwork::buildPlayers(const BattleStartMessage& start) {
  const int64_t ownId = getOwnPlayerId();
  int64_t firstListedId = 0;
  bool firstRemembered = false;
  const int16_t populationStart = CFGBattleOther::row().populationStart;
  for (size_t k = 0; k < start.players.size(); ++k) {
    const BattleStartPlayer& record = start.players[k];
    BattlePlayer player;
    player.setLogic(logic_);
    player.setPlayerId(record.playerId);
    player.setRecordValue(record.recordValue);
    player.setRobotFlag(record.robotFlag);
    if (record.robotFlag != 0) {
      RobotPlayerState& robot = player.robotState();
      robot.robotGroup = record.robotGroup;
      const CFGRobotLevel* level = CFGRobotLevel::getConfig(record.robotLevel);
      // Without a row for the level, the robot keeps the default values of its state and only its
      // group is set.
      if (level != nullptr) {
        robot.robotLevel = level->id;
        robot.pickMode = level->eventMode;
        robot.allyHelp = level->allyHelp;
        robot.counterTrain = static_cast<int16_t>(level->counterTrain);
        robot.muster = static_cast<int16_t>(level->muster);
        // The reaction time is derived from the player's index and the room id, both taken from
        // the start message, so each client passes the same inputs.
        robot.reactTime = level->getReactTime(static_cast<int>(k), start.roomId);
      }
      TimeLog::saveLogFormat("ROBOT>> robotLv(%d) reactTime(%d) ", record.robotLevel, robot.reactTime);
    }
    player.setName(record.name);
    player.addGold(record.gold, false);
    player.addCrystal(record.crystal, false);
    player.setTeam(record.team);
    // Keeps the colour within nine values: id 11 becomes 2.
    player.setColor(record.colorId % 9);
    player.setMissileType(record.missileType);
    int32_t chosen[10];
    for (int i = 0; i < 10; ++i) chosen[i] = record.choices[i].unitType;
    player.setSelectUnitType(chosen, 10);
    player.setHeadId(record.headId);
    player.setHeadWindow(record.headFrame);
    player.addPopulationMax(populationStart);
    // Both times count from the start delay, so the radar's first 300000 units of waiting begin
    // when that delay has passed.
    player.setNextRadarTime(logic_->getStartDelay() + kRadarDelay);
    player.setNextRallyTime(logic_->getStartDelay());
    logic_->addPlayer(player);
    if (record.playerId == ownId) PlayerInfo::instance(true)->setTeam(record.team);
    if (!firstRemembered && record.playerId != 0) {
      firstListedId = record.playerId;
      firstRemembered = true;
    }
  }
  // Created without an id, name or team from the message. It is not part of `start.players`, so
  // `buildUpgrades` gives it no entries.
  BattlePlayer neutral;
  neutral.setLogic(logic_);
  neutral.setMissileType(kNeutralMissile);
  logic_->addPlayer(neutral);

  // Looked up only after the last `addPlayer`, so the pointer stored as self is taken from the
  // complete list. An own id of 0 counts as an observer even if the lookup finds a player under
  // it.
  BattlePlayer* self = logic_->getPlayer(ownId);
  if (self == nullptr || ownId == 0) {
    // An observer watches the first listed player.
    logic_->setViewedPlayerId(0);
    // With no listed player of a non-zero id there is nobody to watch, and self stays null.
    self = firstRemembered ? logic_->getPlayer(firstListedId) : nullptr;
  }
  logic_->setSelf(self);
}

// Fills each listed player's upgrade list in stages: the chosen units with their percentages, the
// labs those units need, then the remaining buildings. The technology effects are collected last,
// because they are looked up for every type in the finished list.
void BattleNetwork::buildUpgrades(const BattleStartMessage& start) {
  for (const BattleStartPlayer& record : start.players) {
    BattlePlayer* player = logic_->getPlayer(record.playerId);
    if (player == nullptr) continue;
    UpgradeList& list = player->getUpgrades();
    for (const BattleStartChoice& choice : record.choices) {
      if (choice.unitType <= 0) continue;
      BattlePlayer::UnitUpgrade entry;
      entry.type = choice.unitType;
      // Percentages become factors: 120 gives 1.2. `percentA` fills both entries of `factors`.
      entry.effect.moveSpeed = static_cast<float>(choice.percentC) / 100.0f;
      entry.effect.hpMax = static_cast<float>(choice.percentB) / 100.0f;
      entry.effect.factors[0] = static_cast<float>(choice.percentA) / 100.0f;
      entry.effect.factors[1] = entry.effect.factors[0];
      list.push_back(entry);
    }
    // Each unit type produced in a barrack, factory or air command needs its lab.
    bool barrackLab = false;
    bool airLab = false;
    bool chariotLab = false;
    // Walks by index and reads the size anew each round, because `ensureUpgrade` may append to the
    // same list. A range loop would be left with invalid iterators. The appended labs are visited
    // too; the three flags only save repeated searches.
    for (size_t i = 0; i < list.size(); ++i) {
      const CFGUnit* row = CFGUnit::getConfig(list[i].type);
      if (row == nullptr || row->buildingType <= 0) continue;
      const int32_t producer = row->buildingType;
      if ((producer == unittype::kBarrack || producer == unittype::kBarrackLab) && !barrackLab) {
        barrackLab = true;
        ensureUpgrade(list, unittype::kBarrackLab);
      } else if ((producer == unittype::kAirCommand || producer == unittype::kAircommandLab) && !airLab) {
        airLab = true;
        ensureUpgrade(list, unittype::kAircommandLab);
      } else if ((producer == unittype::kChariotFactory || producer == unittype::kChariotLab) && !chariotLab) {
        chariotLab = true;
        ensureUpgrade(list, unittype::kChariotLab);
      }
    }
    for (const CFGUnit& row : CFGUnit::rows()) {
      const bool building = row.id >= unittype::kBuildingFirst && row.id <= unittype::kBuildingLast;
      const bool lab = row.id == unittype::kBarrackLab || row.id == unittype::kChariotLab ||
                       row.id == unittype::kAircommandLab;
      // Labs are left out because the loop above adds them only for players whose units need them.
      if (!building || lab) continue;
      if (row.needType < 0) continue;
      ensureUpgrade(list, row.id);
    }
    std::vector<int32_t> effects = player->getTechnologyEffectIds();
    for (const BattlePlayer::UnitUpgrade& entry : list) {
      for (const CFGTechnologyEffect& row : CFGTechnologyEffect::rows()) {
        if (row.unitType != entry.type) continue;
        bool known = false;
        // Several types can lead to the same technology, so each id is added once, after those the
        // player already had. The order follows the upgrade list and then the table.
        for (const int32_t id : effects) known = known || id == row.technologyId;
        if (!known) effects.push_back(row.technologyId);
      }
    }
    player->setTechnologyEffectIds(effects);
  }
}

// Unit ids are handed out in message order, so creating the units in another order would give them
// other ids than on the other clients.
void BattleNetwork::buildStartUnits(const BattleStartMessage& start) {
  for (const BattleStartUnit& record : start.units) {
    LogicUnit* unit = logic_->services().createUnit(record.unitType);
    // A type that cannot be created is skipped before an id is drawn, so it leaves no gap in the
    // numbering.
    if (unit == nullptr) continue;
    // Owner 0 means no player at all, not the neutral player added in `buildPlayers`.
    BattlePlayer* owner = record.ownerId != 0 ? logic_->getPlayer(record.ownerId) : nullptr;
    unit->setPlayer(owner);
    unit->setUnitId(logic_->getOnlyUnitId());
    logic_->addUnit(unit, engine::Vec2(record.tileX, record.tileY));
    if (unit->getUnitClass() == kUnitClassBuilding && unit->asBuilding() != nullptr) {
      unit->asBuilding()->addObstacle();
    }
    // A unit without an owner is on the map already, but has no population or training count to
    // update.
    if (owner == nullptr) continue;
    const CFGUnit* row = CFGUnit::getConfig(record.unitType);
    const int population = row != nullptr ? row->population : 0;
    if (unit->getUnitClass() == kUnitClassSoldier) owner->addPopulation(population);
    // The same table column is read two ways: for a soldier it is the population used, for a
    // supply depot the amount by which the limit rises.
    if (record.unitType == unittype::kSupplyDepot) owner->addPopulationMax(population);
    owner->recordTrainCount(unit, 1, true);
  }
}

