/*
 * Takes a census of the battle into each player's robot state and orders soldiers, research and
 * buildings from it. prepare must run first in a tick, since the later checks read its unit
 * counts, money and refineries instead of the battle itself. Commands take effect only at their
 * stamped time, so every order is also booked at once: its cost leaves the cached money, and a
 * building keeps its site reserved. Later decisions in the same tick therefore see what earlier
 * ones used up. trainLoopCheck joins the parts by ordering whatever a soldier type still lacks.
 */
#include "battle/robot/RobotReact.h"

#include <algorithm>
#include <map>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/LogicUnit.h"
#include "battle/logic/StateHasher.h"
#include "battle/unit/Mineral.h"
#include "battle/unit/MineralFactory.h"
#include "battle/unit/SoldierMake.h"
#include "battle/unit/TechnologyResearch.h"
#include "battle/unit/Unit.h"
#include "foundation/CFGRobotMap.h"
#include "foundation/CFGRobotOrder.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGUnit.h"
#include "foundation/LogicMath.h"
#include "foundation/UnitTypeIds.h"

namespace {

constexpr int32_t kMiningArea = 2;  // kind of the mining-area points of the robot map table

bool isLab(int32_t type) {
  return type == unittype::kBarrackLab || type == unittype::kChariotLab || type == unittype::kAircommandLab;
}

int32_t countOf(const std::vector<int32_t>& values, int32_t value) {
  return static_cast<int32_t>(std::count(values.begin(), values.end(), value));
}

}  // namespace

// Battle time at which a delayed command runs: at 5000 with a reaction time of 300 it is 5300.
int32_t RobotReact::getReactTime(const BattlePlayer* player) const {
  return battleLogic_->getBattleTime() + player->robotState().reactTime;
}

// Reads prepare's census, so a building under construction is not counted. A type without an entry
// counts as 0.
int32_t RobotReact::getRotbotUnitNum(const BattlePlayer* player, int32_t type) const {
  const FlatMap<int32_t, int32_t>& counts = player->robotState().robot.unitNum;
  const auto found = counts.find(type);
  return found == counts.end() ? 0 : found->second;
}

// toBeBuilt holds ordered buildings and soldiers alike, told apart by their type ids alone.
// prepare does not empty it.
int32_t RobotReact::getRotbotBuildMakingNum(const BattlePlayer* player, int32_t type) const {
  return countOf(player->robotState().robot.toBeBuilt, type);
}

int32_t RobotReact::getRotbotSoldierMakingNum(const BattlePlayer* player, int32_t type) const {
  return countOf(player->robotState().robot.toBeBuilt, type);
}

// Drops the lists gathered during a battle. The map id and the map flag are kept.
void RobotReact::clearup() {
  pendingSites_.clear();
  mineralAreas_.clear();
  triggers_.clear();
  enemyByTeam_.clear();
}

_RobotTaskStatus RobotReact::taskOf(const CFGRobotOrder& order, int16_t kind, int32_t readyTime, int32_t target,
                                    int32_t need) {
  _RobotTaskStatus status;
  status.orderId = order.orderId;
  status.actionCode = order.actionCode;
  status.repeat = order.repeatFlag != 0;
  status.readyTime = readyTime;
  status.target = target;
  status.need = need;
  status.kind = kind;
  return status;
}

// Ignores the reserve, so it tells whether something is payable at all. With 1000 gold, 300 of it
// reserved, a price of 800 passes here but fails in affordableBeyondReserve, which asks for 1100.
bool RobotReact::affordable(const BattlePlayer* player, int32_t gold, int32_t crystal) {
  const _CacheRobot& robot = player->robotState().robot;
  return robot.gold >= gold && robot.crystal >= crystal;
}

bool RobotReact::affordableBeyondReserve(const BattlePlayer* player, int32_t gold, int32_t crystal) {
  const _CacheRobot& robot = player->robotState().robot;
  return robot.gold >= gold + robot.reserveGold && robot.crystal >= crystal + robot.reserveCrystal;
}

// Changes only the cached money, which prepare loads afresh from the player.
void RobotReact::spend(BattlePlayer* player, int32_t gold, int32_t crystal) {
  _CacheRobot& robot = player->robotState().robot;
  robot.gold -= gold;
  robot.crystal -= crystal;
}

// Resets the per-tick part of every player's state, then fills it in a single pass over all units.
// Explored cells, the base tile and toBeBuilt are not reset and carry over from tick to tick.
void RobotReact::prepare() {
  BattleLogic& logic = *battleLogic_;
  // True only when the battle time is an exact multiple of 10000.
  tenSecondTick_ = logic.getBattleTime() % 10000 == 0;
  for (BattlePlayer& listed : logic.getPlayers()) {
    BattlePlayer* player = &listed;
    _CacheRobot& robot = player->robotState().robot;
    robot.unitNum.clear();
    robot.researching.clear();
    robot.factories.clear();
    robot.idleHarvesters.clear();
    robot.armyNum = robot.engagedNum = robot.idleNum = robot.buildingNum = 0;
    robot.gold = player->getGold();
    robot.crystal = player->getCrystal();
    robot.reserveGold = robot.reserveCrystal = 0;
    // Assumed true on a ten-second tick until a refinery below disproves it, and false on all
    // other ticks.
    robot.needNewMineral = tenSecondTick_;
  }
  // Only the sums are zeroed. An exhausted area keeps its entry and tile, and getNewMineralTile
  // passes it over for its low sum.
  for (auto& entry : mineralAreas_) entry.second.gold = entry.second.crystal = 0;

  for (LogicUnit* unit : logic.getUnits()) {
    if (unit->getHp() < 0) continue;
    const int32_t unitClass = unit->getUnitClass();
    const engine::Vec2 tile = unit->getTile();
    const int32_t tileX = logicmath::toInt(tile.x);
    const int32_t tileY = logicmath::toInt(tile.y);
    BattlePlayer* owner = unit->getPlayer();
    if (unitClass == kUnitClassMineral) {
      const auto* field = static_cast<const Mineral*>(Unit::fromLogic(unit));  // minerals by their class
      if (field == nullptr) continue;
      const int32_t key = areaKeyOf(field->getRobotAreaX(), field->getRobotAreaY());
      auto found = mineralAreas_.find(key);
      if (found == mineralAreas_.end()) {
        found = mineralAreas_.emplace(key, MineralArea{field->getRobotAreaX(), field->getRobotAreaY(), 0, 0}).first;
      }
      // Types below 1200 are gold, the rest crystal, and hit points serve as the amount left.
      if (unit->getUnitType() < 1200) {
        found->second.gold += unit->getHp();
      } else {
        found->second.crystal += unit->getHp();
      }
      continue;
    }
    if (owner == nullptr || (unitClass != kUnitClassSoldier && unitClass != kUnitClassBuilding)) continue;
    _CacheRobot& robot = owner->robotState().robot;
    robot.exploredCells.insert(cellOf(tileX, tileY));
    const int32_t type = unit->getUnitType();
    if (unitClass == kUnitClassSoldier) {
      ++robot.unitNum[type];
      const bool harvester = type == unittype::kHarvester;
      if (!harvester) ++robot.armyNum;
      const Unit* soldier = Unit::fromLogic(unit);
      const int16_t mark = soldier == nullptr ? 0 : soldier->getRobotMark();
      if (unit->getFightStatus() != kFightNormal) {
        // Busy soldiers count as engaged only with mark 2 and while moving with attack. Other busy
        // ones enter neither engagedNum nor idleNum.
        if (unit->getFightStatus() == kFightMoveWithAttack && mark == 2) ++robot.engagedNum;
      } else if (harvester) {
        robot.idleHarvesters.push_back(unit->getUnitId());
      } else if (mark == 2) {
        // A soldier with mark 2 that stands still again moves on to 3, and one with mark 4 goes
        // back to 0. Neither counts as idle in this tick, but both do in the next if they still
        // stand.
        unit->setRobotMark(3);
      } else if (mark == 4) {
        unit->setRobotMark(0);
      } else {
        ++robot.idleNum;
      }
      continue;
    }
    // Unfinished buildings stay out of the counts, so nothing that depends on them is ordered yet.
    // A refinery under construction is still listed below, which keeps its mining area taken.
    if (!unit->isUnderConstruction()) {
      ++robot.unitNum[type];
      ++robot.buildingNum;
      if (isLab(type)) {
        if (LogicResearcher* lab = unit->asResearcher()) {
          for (const ResearchData& queued : lab->getQueue()) robot.researching.insert(queued.technologyId);
        }
      }
    }
    if (type == unittype::kMineralFactory) {
      // Zero stands for not set, so the first refinery found fixes the base for good.
      if (robot.baseX == 0) {
        robot.baseX = tileX;
        robot.baseY = tileY;
      }
      _MfactoryItem item;
      item.factoryId = unit->getUnitId();
      item.tileX = tile.x;
      item.tileY = tile.y;
      if (tenSecondTick_) {
        if (const auto* refinery = dynamic_cast<const MineralFactory*>(unit)) {
          refinery->getHarvesterNum(item.goldWant, item.goldHave, item.crystalWant, item.crystalHave);
        }
        // One refinery with both numbers above 2 is enough to clear the flag.
        if (item.goldWant > 2 && item.crystalWant > 2) robot.needNewMineral = false;
      }
      const engine::Vec2 area = CFGRobotMap::getNearestPoint(mapId_, kMiningArea, tile);
      // This key must match those built from the mineral fields' area tiles, since
      // getNewMineralTile compares the two to find taken areas.
      item.areaKey = areaKeyOf(logicmath::toInt(area.x), logicmath::toInt(area.y));
      robot.factories.push_back(item);
    }
  }
}

// Tests the requirements in a fixed order and reports only the first missing one. The out values
// are written on failure alone, so callers must start them at 0. Lack of money or room leaves all
// three at 0, which tells trainLoopCheck that there is nothing to build or research.
bool RobotReact::canMakeSoldier(BattlePlayer* player, const CFGUnit* row, int32_t& missingProducer,
                                int32_t& missingKind, int32_t& missingId) {
  if (row->buildingType > 0 && getRotbotUnitNum(player, row->buildingType) < 1) {
    missingProducer = row->buildingType;
    return false;
  }
  if (row->needId > 0 && row->needType == 1 && getRotbotUnitNum(player, row->needId) < 1) {
    missingKind = 1;
    missingId = row->needId;
    return false;
  }
  if (row->needId > 0 && row->needType == 3 && !player->hasTechnology(row->needId)) {
    missingKind = 3;
    missingId = row->needId;
    return false;
  }
  if (row->needType == -1) return false;
  if (!affordable(player, row->gold, row->crystal)) return false;
  // Filling the population exactly to its maximum is allowed.
  return player->getPopulation() + row->population <= player->getPopulationMax();
}

int32_t RobotReact::makeSoldier(BattlePlayer* player, int32_t type, int32_t n) {
  const CFGUnit* row = CFGUnit::getConfig(type);
  if (row == nullptr) return 0;
  int32_t producer = 0;
  int32_t kind = 0;
  int32_t id = 0;
  if (!canMakeSoldier(player, row, producer, kind, id)) return 0;
  return makeSoldier(player, row, n);
}

// Queues one training command per soldier, each to the producer with the shortest queue, and
// returns how many were sent. It stops early when population, money beyond the reserve or queue
// space runs out. Apart from those it checks no requirement, so canMakeSoldier has to come first.
int32_t RobotReact::makeSoldier(BattlePlayer* player, const CFGUnit* row, int32_t n) {
  // Units this call gave each producer, by producer unit id.
  std::map<int32_t, int32_t> given;
  int32_t sent = 0;
  for (int32_t k = 1; k <= n; ++k) {
    // The player's population does not change while commands wait, hence the factor k. At 95 of
    // 100 with 2 per soldier, k = 2 gives 99 and passes, and k = 3 gives 101 and stops.
    if (player->getPopulationMax() < player->getPopulation() + row->population * k) break;
    if (!affordableBeyondReserve(player, row->gold, row->crystal)) break;
    LogicUnit* best = nullptr;
    int32_t bestLoad = 0;
    for (LogicUnit* unit : battleLogic_->getUnits()) {
      if (unit->getPlayer() != player || unit->getUnitType() != row->buildingType) continue;
      const auto* queue = dynamic_cast<const SoldierMake*>(unit->asProducer());
      if (queue == nullptr || unit->getHp() <= 0 || unit->isUnderConstruction()) continue;
      const int32_t mine = given[unit->getUnitId()];
      // Soldiers given in this call are not in the producer's queue yet, so they are added by
      // hand. Loads of 1 and 3 with three soldiers become 2, then 3, and the tie goes to the
      // earlier unit in the list.
      if (queue->getMakingSoldierNum() + mine >= queue->getQueueSize()) continue;
      const int32_t load = mine + queue->getMakingSoldierNum();
      if (best == nullptr || load < bestLoad) {
        best = unit;
        bestLoad = load;
      }
    }
    if (best == nullptr) break;
    BattleMessage message;
    message.action = kActionTrain;
    message.battleTime = getReactTime(player);
    message.playerId = player->getPlayerId();
    message.unitId = best->getUnitId();
    message.unitType = row->id;
    message.unitIds = {0};
    sendRobotMsg(message);
    ++given[best->getUnitId()];
    spend(player, row->gold, row->crystal);
    player->robotState().robot.toBeBuilt.push_back(row->id);
    ++sent;
  }
  return sent;
}

// Returns 2 when the technology is already known, 1 when research was ordered now, and 0 when it
// is running, unknown or not possible yet.
int32_t RobotReact::technologyResearch(BattlePlayer* player, int32_t technologyId) {
  if (player->robotState().robot.researching.count(technologyId) != 0) return 0;
  if (player->hasTechnology(technologyId)) return 2;
  const CFGTechnology* row = CFGTechnology::getConfig(technologyId);
  if (row == nullptr) return 0;
  int32_t missingLab = 0;
  if (!canResearch(player, row, missingLab)) return 0;
  return research(player, technologyId);
}

// Money is tested first, so a missing lab is reported only once the technology itself could be
// paid. A null row is accepted and gives false.
bool RobotReact::canResearch(BattlePlayer* player, const CFGTechnology* row, int32_t& missingLab) {
  if (row == nullptr || !affordable(player, row->gold, row->crystal)) return false;
  if (row->buildingType == 0 || getRotbotUnitNum(player, row->buildingType) > 0) return true;
  missingLab = row->buildingType;
  return false;
}

// Gives the technology to the player's least loaded lab that accepts it, counting running and
// waiting research. Money is not tested here, so callers run canResearch before it.
int32_t RobotReact::research(BattlePlayer* player, int32_t technologyId) {
  const CFGTechnology* row = CFGTechnology::getConfig(technologyId);
  if (row == nullptr) return 0;
  LogicUnit* best = nullptr;
  int32_t bestLoad = 0;
  for (LogicUnit* unit : battleLogic_->getUnits()) {
    if (unit->getPlayer() != player || unit->getUnitType() != row->buildingType) continue;
    const auto* lab = dynamic_cast<const TechnologyResearch*>(unit->asResearcher());
    if (lab == nullptr || lab->canAddResearch(technologyId) != 0) continue;
    const int32_t load = lab->getResearchNum() + lab->getFutureResearchNum();
    if (best == nullptr || load < bestLoad) {
      best = unit;
      bestLoad = load;
    }
  }
  if (best == nullptr) return 0;
  BattleMessage message;
  message.action = kActionTechUpgrade;
  message.battleTime = battleLogic_->getBattleTime() + 100;
  message.playerId = player->getPlayerId();
  message.unitId = best->getUnitId();
  message.technologyId = technologyId;
  sendRobotMsg(message);
  spend(player, row->gold, row->crystal);
  return 1;
}

// Feeds the hasher every list with its size in front, so that the same values split differently
// between lists do not look alike.
void RobotReact::hashReactState(StateHasher& hasher) const {
  hasher.add(tenSecondTick_, isMap1001_, mapId_);
  hasher.add(static_cast<int64_t>(pendingSites_.size()));
  hasher.addBlocks(pendingSites_.data(), pendingSites_.size());
  hasher.add(static_cast<int64_t>(mineralAreas_.size()));
  hasher.addBlocks(mineralAreas_.data(), mineralAreas_.size());  // each key, then its area
  hasher.add(static_cast<int64_t>(triggers_.size()));
  for (const _TriggerPoint& event : triggers_) {
    // The player's id is hashed instead of the pointer, whose value differs from one client to
    // another. An event without a player gives -1.
    const int64_t playerId = event.player == nullptr ? int64_t{-1} : event.player->getPlayerId();
    hasher.add(event.type, playerId, event.tileX, event.tileY, event.attackerId, event.value,
               static_cast<int64_t>(event.eventUnitIds.size()));
    for (const int32_t id : event.eventUnitIds) hasher.add(id);
  }
  hasher.add(static_cast<int64_t>(enemyByTeam_.size()));
  for (const auto& entry : enemyByTeam_) hasher.add(entry.first, entry.second);
}

// Orders a building near the point and returns 1, or 0 if a condition fails, in which case nothing
// has been booked or queued. It needs a harvester, money beyond the reserve, the required unit and
// a free place. (0, 0) means no place, both for the point passed in and for the search result.
int32_t RobotReact::build(BattlePlayer* player, int32_t type, const engine::Vec2& point, const CFGRobotOrder* order) {
  if (point.x == 0.0f && point.y == 0.0f) return 0;
  if (getRotbotUnitNum(player, unittype::kHarvester) < 1) return 0;
  const CFGUnit* row = CFGUnit::getConfig(type);
  if (row == nullptr || !affordableBeyondReserve(player, row->gold, row->crystal)) return 0;
  if (row->needId > 0 && getRotbotUnitNum(player, row->needId) < 1) return 0;
  const engine::Vec2 tile = findBuildTile(player, row, point);
  if (tile.x == 0.0f && tile.y == 0.0f) return 0;
  const int32_t now = battleLogic_->getBattleTime();
  // Reserved before the command runs, so that findBuildTile keeps later buildings off this site.
  pendingSites_.push_back(RobotBuild{logicmath::toInt(tile.x), logicmath::toInt(tile.y), row->height, row->width, type,
                                     now, player->getPlayerId()});
  spend(player, row->gold, row->crystal);
  // The id is drawn now because both the command and the task status need it to refer to the same
  // building.
  const int32_t unitId = battleLogic_->getOnlyUnitId();
  BattleMessage message;
  message.action = kActionBuild;
  message.battleTime = getReactTime(player);
  message.playerId = player->getPlayerId();
  message.unitId = unitId;
  message.unitType = type;
  message.point = tile;
  sendRobotMsg(message);
  RobotPlayerState& state = player->robotState();
  // A status already stored for this task stays untouched.
  if (order != nullptr && state.taskStatus.count(order->taskKey) == 0) {
    _RobotTaskStatus status = taskOf(*order, 2, getReactTime(player), type, 1);
    status.buildingUnitId = unitId;
    state.taskStatus[order->taskKey] = status;
  }
  // trainLoopCheck counts this entry to avoid ordering a second building of the type.
  state.robot.toBeBuilt.push_back(type);
  return 1;
}

// Returns true only if the soldier can be trained right now. Otherwise it orders at most the first
// missing thing and returns false, so a long chain is worked off over several calls: first the
// producer, then the required building or technology.
bool RobotReact::trainLoopCheck(BattlePlayer* player, const CFGUnit* row) {
  int32_t missingProducer = 0;
  int32_t missingKind = 0;
  int32_t missingId = 0;
  if (canMakeSoldier(player, row, missingProducer, missingKind, missingId)) return true;
  const auto buildMissing = [&](int32_t type) {
    // Nothing is ordered while one of the type is in toBeBuilt. The null order makes getBornTile
    // answer with the base.
    if (getRotbotBuildMakingNum(player, type) == 0) build(player, type, getBornTile(player, nullptr), nullptr);
  };
  if (missingProducer > 0) {
    buildMissing(missingProducer);
  } else if (missingKind == 1) {
    buildMissing(missingId);
  } else if (missingKind == 3 && player->robotState().robot.researching.count(missingId) == 0) {
    const CFGTechnology* technology = CFGTechnology::getConfig(missingId);
    int32_t missingLab = 0;
    if (canResearch(player, technology, missingLab)) {
      research(player, missingId);
    } else if (missingLab > 0) {
      // The lab comes first here, and the research follows on a later call once the lab is
      // finished.
      buildMissing(missingLab);
    }
  }
  return false;
}
