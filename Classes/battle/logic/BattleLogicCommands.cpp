// The battle commands: dispatch by kind, the unit choosers and every executor.
// All of them run inside a think tick and read only the command, the logic's
// state and the tables, so every client drops or carries out the same commands.
#include <algorithm>
#include <cassert>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattleSceneLink.h"
#include "battle/logic/LogicUnit.h"
#include "battle/map/MapManager.h"
#include "engine/base/Log.h"
#include "foundation/CFGUnit.h"
#include "foundation/MergeSort.h"
#include "foundation/TimeLog.h"
#include "foundation/UnitTypeIds.h"

namespace {

constexpr const char* kTag = "BattleCommands";
// Compared with a strict less-than against getPosition() distances, so two units exactly 500 apart
// do not link directly.
constexpr float kFormationReach = 500.0f;
constexpr float kGuideLineSeconds = 3.0f;
constexpr int kOrderVoice = 4;
constexpr int32_t kRobotTrain = 4;
constexpr int32_t kRobotAttack = 7;
constexpr int32_t kRobotMove = 8;
constexpr int32_t kRobotMoveWithAttack = 9;
// Written as the rally point when a rally command names the producing building itself, which
// clears the rally.
const engine::Vec2 kNoRallyPoint(-9999.0f, -9999.0f);

// Accepts null, so lookup results can be passed straight in and a true answer also proves the
// pointer is set.
bool isSoldier(const LogicUnit* unit) { return unit != nullptr && unit->getUnitClass() == kUnitClassSoldier; }

// Checks both the class and asBuilding(), so after a true answer the executors call asBuilding()->
// without another null test.
bool isBuilding(LogicUnit* unit) {
  return unit != nullptr && unit->getUnitClass() == kUnitClassBuilding && unit->asBuilding() != nullptr;
}

// A building snaps per axis: odd sizes to the middle of a tile, even sizes to a
// tile corner (halves away from zero).
float snapToFootprint(float coordinate, int size) {
  // Size 3 at 12.7 gives 12.5, and at -0.2 gives -0.5, because floor goes down and not towards
  // zero.
  if (size % 2 != 0) {
    return std::floor(coordinate) + 0.5f;
  }
  // Size 2 at 12.4 gives 12, at 12.5 gives 13 and at -12.5 gives -13.
  return std::round(coordinate);
}

float distanceBetween(const LogicUnit* a, const LogicUnit* b) {
  const engine::Vec2 offset = a->getPosition() - b->getPosition();
  return std::sqrt(offset.x * offset.x + offset.y * offset.y);
}

// Pulls into the group every unit of `working` within reach of `grower`, each
// of which then grows the group in turn; the scan starts over after each join.
void growFormation(LogicUnit* grower, std::vector<LogicUnit*>& working, std::vector<LogicUnit*>& group) {
  // Reach is chained from member to member. With same-kind units at x = 0, 400 and 800, the outer
  // two are 800 apart but still share a group through the middle one. Flying and ground units
  // never link.
  size_t i = 0;
  while (i < working.size()) {
    LogicUnit* candidate = working[i];
    if (distanceBetween(grower, candidate) < kFormationReach && grower->isFlying() == candidate->isFlying()) {
      // The candidate leaves `working` before the recursion starts. Otherwise it would find itself
      // at distance 0 again and the recursion would not end.
      working.erase(working.begin() + static_cast<std::ptrdiff_t>(i));
      group.push_back(candidate);
      growFormation(candidate, working, group);
      // The recursive call may have erased entries on either side of i, so the index no longer
      // marks what has been scanned and the walk restarts.
      i = 0;
    } else {
      ++i;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Dispatch and choosers

void BattleLogic::msgExecute(const BattleMessage& message) {
  switch (message.action) {
    case kActionPause: messagePause(message); break;
    case kActionBuild: messageBuild(message); break;
    case kActionBuildCancel: messageBuildCancel(message); break;
    case kActionTrain: messageTrain(message); break;
    case kActionTrainCancel: messageTrainCancel(message); break;
    case kActionMove: messageMove(message); break;
    case kActionAttack: messageAttack(message); break;
    case kActionHold: messageHold(message); break;
    case kActionMoveWithAttack: messageMoveWithAttack(message); break;
    case kActionTechUpgrade: messageTechUpgrade(message); break;
    case kActionTechUpgradeCancel: messageTechUpgradeCancel(message); break;
    case kActionBuildingSell: messageBuildingSell(message); break;
    case kActionUnitTransform: messageUnitTransform(message); break;
    case kActionRallyPoint: messageRallyPoint(message); break;
    case kActionLoad: messageLoad(message); break;
    case kActionUnload: messageUnload(message); break;
    case kActionMissileAttack: messageMissileAttack(message); break;
    case kActionNormal: messageNormal(message); break;
    case kActionSetBuildingMain: messageSetBuildingMain(message); break;
    case kActionMissonAddSoldier: messageMissonAddSoldier(message); break;
    case kActionRadar: messageRadar(message); break;
    case kActionMusterSignal: messageMusterSignal(message); break;
    default: break;  // the frame end marker, 10, 16 and unknown kinds carry out nothing
  }
}

LogicUnit* BattleLogic::getUnitById(int32_t id) const {
  // When several units share an id, the one earliest in units_ is meant. Debug builds check the
  // index against a plain walk of the list, including the null answer for an unknown id.
  LogicUnit* const found = unitIndex_.firstWithId(id);
#ifndef NDEBUG
  const auto listed =
      std::find_if(units_.begin(), units_.end(), [id](const LogicUnit* unit) { return unit->getUnitId() == id; });
  assert(found == (listed == units_.end() ? nullptr : *listed));
#endif
  return found;
}

void BattleLogic::getUnitsNear(const engine::Vec2& tile, float range, std::vector<LogicUnit*>& out) const {
  // When the index cannot answer, `out` becomes the whole unit list, so it can hold units beyond
  // `range`. Callers that need an exact radius must measure the distance themselves.
  if (!unitIndex_.gatherNear(tile, range, out)) out = units_;
}

// For an id named k times, the first k eligible units of the list with that
// id; all of them in list order. A walk of the list that takes each eligible
// unit whose id is still named (and crosses the name off) chooses the same.
std::vector<LogicUnit*> BattleLogic::chooseListed(std::vector<int32_t>& ids, bool (*eligible)(const LogicUnit*)) const {
  // Sorting brings equal ids together so each run can be counted once. The bounds are inclusive,
  // so an empty list passes -1 as its end. The caller's vector is reordered, which is why the
  // public choosers take their ids by value.
  Util_MergeSort(ids, 0, static_cast<int>(ids.size()) - 1, [](int32_t a, int32_t b) { return a < b; });
  // The scratch vectors are members shared by every call, even though the method is const.
  // `eligible` must therefore not call a chooser, and the result is copied into a fresh vector
  // that later calls cannot overwrite.
  std::vector<UnitIndex::Entry>& chosen = choiceScratch_;
  chosen.clear();
  for (size_t k = 0; k < ids.size();) {
    const int32_t id = ids[k];
    size_t named = 0;
    // Ids 7, 3, 7 are sorted to 3, 7, 7, so id 3 is named once and id 7 twice.
    for (; k < ids.size() && ids[k] == id; ++k) ++named;
    unitIndex_.allWithId(id, sameIdScratch_);
    for (const UnitIndex::Entry& entry : sameIdScratch_) {
      if (named == 0) break;
      // A unit that is not eligible does not use up a name, so a dead unit does not hide a living
      // one with the same id.
      if (!eligible(entry.second)) continue;
      chosen.push_back(entry);
      --named;
    }
  }
  // The choices were collected in id order. Sorting by the entry's first value restores the order
  // of the unit list, which the callers then act in.
  Util_MergeSort(chosen, 0, static_cast<int>(chosen.size()) - 1,
                 [](const UnitIndex::Entry& a, const UnitIndex::Entry& b) { return a.first < b.first; },
                 choiceSortScratch_);
  std::vector<LogicUnit*> units;
  units.reserve(chosen.size());
  for (const auto& entry : chosen) units.push_back(entry.second);
  return units;
}

// Returns living soldiers and buildings in list order, not in the order of the command, so the
// result must not be paired by index with other arrays of the message. Ownership is left to the
// caller.
std::vector<LogicUnit*> BattleLogic::chooseUnitSelected(std::vector<int32_t> ids) const {
  return chooseListed(ids, [](const LogicUnit* unit) {
    const int32_t unitClass = unit->getUnitClass();
    return (unitClass == kUnitClassSoldier || unitClass == kUnitClassBuilding) && unit->getHp() > 0;
  });
}

// Applies no filter at all: units without hit points and units of other classes come back too.
std::vector<LogicUnit*> BattleLogic::chooseUnitsById(std::vector<int32_t> ids) const {
  return chooseListed(ids, [](const LogicUnit*) { return true; });
}

// Keeps one slot per id in command order, with null for an unknown or refused unit. Dropping those
// slots would shift later units onto the wrong destinations in onMessageUnitMoveWithAction. An id
// named twice fills two slots.
std::vector<LogicUnit*> BattleLogic::chooseUnitsSequenceById(std::vector<int32_t> ids, int64_t playerId) const {
  std::vector<LogicUnit*> chosen;
  chosen.reserve(ids.size());
  for (const int32_t id : ids) {
    LogicUnit* unit = getUnitById(id);
    if (unit == nullptr) {
      chosen.push_back(nullptr);
      continue;
    }
    const BattlePlayer* owner = unit->getPlayer();
    // A non-zero guide mode lets the sender command units of any owner, including units without
    // one.
    if ((owner != nullptr && owner->getPlayerId() == playerId) || getGuideMode() != 0) {
      chosen.push_back(unit);
      continue;
    }
    TimeLog::saveLogFormat("%d,player 验证错误 chooseUnitsSequenceById %" PRId64, logicTime_, playerId);
    chosen.push_back(nullptr);
  }
  return chosen;
}

bool BattleLogic::ownedBySender(const LogicUnit* unit, const BattleMessage& message) const {
  // A null unit and a unit without a player both count as not owned. After a true answer the unit
  // and its player can both be dereferenced.
  const BattlePlayer* owner = unit == nullptr ? nullptr : unit->getPlayer();
  return owner != nullptr && owner->getPlayerId() == message.playerId;
}

bool BattleLogic::ownedOrGuide(const LogicUnit* unit, const BattleMessage& message) const {
  // In guide mode this is true even for a null unit, so callers must test the pointer first, as
  // messageTrain does through isBuilding.
  return ownedBySender(unit, message) || getGuideMode() != 0;
}

// Robot commands carry sender 0 and command the robot's own units.
bool BattleLogic::senderMayCommand(const LogicUnit* unit, const BattleMessage& message) const {
  // Sender 0 passes before the unit is looked at, so null must be ruled out beforehand. The load
  // and unload executors do that with isSoldier.
  return message.playerId == 0 || ownedOrGuide(unit, message);
}

// The first unit of the most numerous type says its order voice; a type takes
// the lead only with a strictly higher count, so ties go to the earlier type.
void BattleLogic::playOrderVoice(const std::vector<LogicUnit*>& ordered) const {
  std::map<int32_t, std::pair<LogicUnit*, int>> byType;
  LogicUnit* representative = nullptr;
  int bestCount = 0;
  for (LogicUnit* unit : ordered) {
    // The map creates a missing entry as null with count 0, so a zero count marks the first unit
    // of its type.
    std::pair<LogicUnit*, int>& entry = byType[unit->getUnitType()];
    if (entry.second == 0) {
      entry.first = unit;
    }
    entry.second += 1;
    // For types 5, 6, 6, 5 the lead goes to 5, then to 6 at its second unit. The last 5 only draws
    // level and does not win it back, so the first unit of type 6 speaks.
    if (entry.second > bestCount) {
      bestCount = entry.second;
      representative = entry.first;
    }
  }
  if (representative != nullptr) {
    services_->playUnitVoice(representative, kOrderVoice);
  }
}

void BattleLogic::showGuideLineFor(const BattleMessage& message, bool alsoInReplay) {
  // The line is feedback for the player who gave the order, so it appears just on that player's
  // client and not while recovering. In a replay the caller decides: attacks pass true, moves pass
  // false.
  if (selfPlayer_ == nullptr || selfPlayer_->getPlayerId() != message.playerId || recovering_ ||
      (replay_ && !alsoInReplay)) {
    return;
  }
  if (scene_ != nullptr) {
    scene_->showGuideLine();
  }
  services_->setGuideLineTime(kGuideLineSeconds);
}

// ---------------------------------------------------------------------------
// Executors

void BattleLogic::messagePause(const BattleMessage& /*message*/) { paused_ = !paused_; }

void BattleLogic::messageBuild(const BattleMessage& message) {
  BattlePlayer* player = getPlayer(message.playerId);
  if (player == nullptr) {
    return;
  }
  const CFGUnit* row = CFGUnit::getConfig(message.unitType);
  if (row == nullptr) {
    IV_LOGW(kTag, "build of unit type %d without a table row dropped", message.unitType);
    // No building exists at this point, so the robots are told of the abort with null. The later
    // abort hands over the building that was created.
    robots_->abortedBuild(player, nullptr);
    return;
  }
  LogicUnit* building = services_->createUnit(message.unitType);
  if (!isBuilding(building)) {
    return;
  }
  // The id is requested before the cost check, so a refused build asks for one as well. Moving
  // this call would change the order of id requests, which has to match on every client.
  building->setUnitId(message.unitId == 0 ? getOnlyUnitId() : message.unitId);
  building->asBuilding()->setUnderConstruction(true);
  // Every client checks the requirement too: a finished unit of the needed type
  // (kind 1) or the researched technology (kind 3).
  const bool required = (row->needType == 1 && !player->hasUnit(row->needId, true)) ||
                        (row->needType == 3 && !player->hasTechnology(row->needId));
  // `required` is true when a requirement is still unmet. Other needType values ask for nothing
  // here. A price of 500 with exactly 500 gold passes, and gold and crystal must both suffice
  // before either is taken.
  if (required || player->getGold() < row->gold || player->getCrystal() < row->crystal) {
    robots_->abortedBuild(player, building);
    return;  // the factory's new building is let go unplaced
  }
  player->addGold(-row->gold, false);
  player->addCrystal(-row->crystal, false);
  // Width decides the snapping in x and height in y, so a 3 by 2 building asked for at (10.2, 7.6)
  // lands at (10.5, 8).
  const engine::Vec2 tile(snapToFootprint(message.point.x, row->width), snapToFootprint(message.point.y, row->height));
  building->setPlayer(player);
  addUnit(building, tile);
  building->asBuilding()->buildStart(message.targetId);
  // The placement plan belongs to the local screen, so it is touched just on the client whose own
  // player is building.
  if (player == selfPlayer_ && scene_ != nullptr) {
    scene_->openOrCloseBuildingPlan(0);
  }
}

void BattleLogic::messageBuildCancel(const BattleMessage& message) {
  BattlePlayer* player = getPlayer(message.playerId);
  LogicUnit* building = getUnitById(message.unitId);
  if (player == nullptr || !isBuilding(building) || !ownedBySender(building, message)) {
    return;
  }
  const CFGUnit* row = CFGUnit::getConfig(building->getUnitType());
  const int32_t gold = row == nullptr ? 0 : row->gold;
  const int32_t crystal = row == nullptr ? 0 : row->crystal;
  player->addGold(gold, true);
  player->addCrystal(crystal, true);
  // The refund itself runs on every client because it is game state. The animation is local and is
  // skipped during recovery.
  if (player == selfPlayer_ && scene_ != nullptr && !recovering_) {
    if (gold > 0) {
      scene_->playGoldReturnAni(building->getPosition(), false);
    }
    if (crystal > 0) {
      scene_->playGoldReturnAni(building->getPosition(), true);
    }
  }
  building->asBuilding()->sell();
}

void BattleLogic::messageTrain(const BattleMessage& message) {
  TimeLog::saveLogFormat("%d,造兵sTime(%d)", logicTime_, message.battleTime);
  LogicUnit* building = getUnitById(message.unitId);
  // isBuilding comes first because it rules out null, which the calls after it and the guide mode
  // branch of ownedOrGuide rely on.
  if (!isBuilding(building) || building->getHp() <= 0 || building->isUnderConstruction() ||
      !ownedOrGuide(building, message)) {
    return;
  }
  if (LogicProducer* producer = building->asProducer()) {
    producer->addSoldier(message.unitType, 0);
    RobotCommandRecord record;
    record.trigger = kRobotTrain;
    record.owner = building->getPlayer();
    record.building = building;
    record.unitType = message.unitType;
    robots_->recordRobotCommand(record);
  }
  services_->playBattleSound("sound/battle/announcer/trainStart.mp3", building->getPlayer());
}

void BattleLogic::messageTrainCancel(const BattleMessage& message) {
  LogicUnit* unit = getUnitById(message.unitId);
  // ownedBySender is false for null, so this one test also covers an unknown id.
  if (!ownedBySender(unit, message)) {
    return;
  }
  if (LogicProducer* producer = unit->asProducer()) {
    producer->removeSoldier(message.unitType);
  }
}

void BattleLogic::messageTechUpgradeCancel(const BattleMessage& message) {
  LogicUnit* unit = getUnitById(message.unitId);
  if (!ownedBySender(unit, message)) {
    return;
  }
  if (LogicResearcher* researcher = unit->asResearcher()) {
    researcher->removeResearch(message.technologyId);
  }
}

void BattleLogic::messageTechUpgrade(const BattleMessage& message) {
  LogicUnit* unit = getUnitById(message.unitId);
  // Starting research needs a unit with hit points left, while cancelling it checks the owner
  // alone.
  if (unit == nullptr || unit->getHp() <= 0 || !ownedBySender(unit, message)) {
    return;
  }
  if (LogicResearcher* researcher = unit->asResearcher()) {
    researcher->addResearch(message.technologyId);
  }
}

void BattleLogic::messageBuildingSell(const BattleMessage& message) {
  LogicUnit* building = getUnitById(message.unitId);
  if (isBuilding(building) && ownedBySender(building, message)) {
    building->asBuilding()->sell();
  }
}

void BattleLogic::messageUnitTransform(const BattleMessage& /*message*/) {}

void BattleLogic::messageRallyPoint(const BattleMessage& message) {
  LogicUnit* building = getUnitById(message.unitId);
  LogicProducer* producer = building == nullptr ? nullptr : building->asProducer();
  if (producer == nullptr || !ownedBySender(building, message)) {
    return;
  }
  // A target id below 1 means a plain point on the map. The old rally unit is cleared so that it
  // does not stay set beside the new point.
  if (message.targetId < 1) {
    producer->setRallyPoint(message.point);
    producer->setRallyUnit(nullptr);
  } else if (message.targetId == message.unitId) {
    producer->setRallyPoint(kNoRallyPoint);
    producer->setRallyUnit(nullptr);
  } else if (LogicUnit* target = getUnitById(message.targetId)) {
    // The command's point is stored along with the unit. An id that finds no unit leaves both
    // rally values as they were.
    producer->setRallyUnit(target);
    producer->setRallyPoint(message.point);
  }
  services_->playBattleSound("sound/battle/building/rally.mp3", building->getPlayer());
}

void BattleLogic::messageSetBuildingMain(const BattleMessage& message) {
  LogicUnit* chosen = getUnitById(message.unitId);
  if (!isBuilding(chosen) || chosen->getHp() <= 0 || chosen->isUnderConstruction() ||
      chosen->asProducer() == nullptr || !ownedBySender(chosen, message)) {
    return;
  }
  // The command is a toggle. The new state is read once before the loop, because the loop rewrites
  // the chosen building's own flag and a later reading would flip halfway.
  const bool makeMain = !chosen->asProducer()->isMainBuilding();
  for (LogicUnit* unit : units_) {
    LogicProducer* producer = unit->asProducer();
    if (unit->getUnitClass() != kUnitClassBuilding || producer == nullptr ||
        unit->getUnitType() != chosen->getUnitType() || unit->getPlayer() != chosen->getPlayer()) {
      continue;
    }
    if (makeMain) {
      // With buildings A, B and C of one type and owner, choosing B points all three at B and
      // marks B alone as main. Choosing B again points each back at itself with no main building.
      producer->setBuildingBorn(chosen);
      producer->setMainBuilding(unit == chosen);
    } else {
      producer->setBuildingBorn(unit);
      producer->setMainBuilding(false);
    }
  }
  if (makeMain) {
    services_->playBattleSound("sound/battle/building/setMain.mp3", chosen->getPlayer());
  }
}

void BattleLogic::messageAttack(const BattleMessage& message) {
  LogicUnit* target = getUnitById(message.targetId);
  if (target == nullptr) {
    return;
  }
  // These attackers come in unit list order, already limited to living soldiers and buildings.
  // Ownership is checked for each one in the loop.
  const std::vector<LogicUnit*> attackers = chooseUnitSelected(message.unitIds);
  std::vector<LogicUnit*> ordered;
  BattlePlayer* owner = nullptr;
  for (LogicUnit* attacker : attackers) {
    if (!ownedBySender(attacker, message) && getGuideMode() == 0) {
      TimeLog::saveLogFormat("%d,player 验证错误 messageAttack %" PRId64, logicTime_, message.playerId);
      continue;
    }
    // Ends up as the owner of the last accepted attacker and stays null when none was accepted, in
    // which case nothing is recorded for the robots.
    owner = attacker->getPlayer();
    LogicHarvester* builder = nullptr;
    LogicHarvester* const harvester =
        attacker->getUnitType() == unittype::kHarvester ? attacker->asHarvester() : nullptr;
    if (harvester != nullptr) {
      harvester->clearAllocationMark();
      // A harvester sent at its own player's unfinished building is taken as a builder for it.
      if (isBuilding(target) && target->getPlayer() == attacker->getPlayer() && target->isUnderConstruction()) {
        for (LogicUnit* unit : units_) {
          LogicHarvester* other = unit->getUnitType() == unittype::kHarvester ? unit->asHarvester() : nullptr;
          if (other != nullptr && other->getBuildingMaking() == target) {
            return;  // someone already builds it: the whole order ends here
          }
        }
        builder = harvester;
      }
    }
    attacker->setFightStatus(kFightAttack);
    attacker->setTarget(target, 0);
    attacker->setComeBackPoint(target->getPosition());
    ordered.push_back(attacker);
    // One builder is enough, so the loop stops here and attackers later in the list get no order
    // from this command.
    if (builder != nullptr) {
      builder->setBuildingMaking(target);
      break;
    }
  }
  playOrderVoice(ordered);
  showGuideLineFor(message, true);
  if (owner != nullptr) {
    RobotCommandRecord record;
    record.trigger = kRobotAttack;
    record.owner = owner;
    // The record points at a local vector, so the pointer is valid just until this method returns.
    // The list also holds attackers refused in the loop.
    record.units = &attackers;
    record.target = target;
    record.tile = target->getTile();
    robots_->recordRobotCommand(record);
  }
}

void BattleLogic::messageMove(const BattleMessage& message) { onMessageUnitMoveWithAction(message, kFightMove); }

void BattleLogic::messageMoveWithAttack(const BattleMessage& message) {
  onMessageUnitMoveWithAction(message, kFightMoveWithAttack);
}

void BattleLogic::groupFormations(const std::vector<LogicUnit*>& units) {
  std::vector<LogicUnit*> working;
  for (LogicUnit* unit : units) {
    if (unit != nullptr) {
      working.push_back(unit);
    }
  }
  std::vector<LogicUnit*> group;
  // Each pass removes at least the seed, so the loop ends. A lone unit forms a group of its own.
  while (!working.empty()) {
    group.clear();
    LogicUnit* seed = working.front();
    growFormation(seed, working, group);  // the seed joins first, at distance 0
    // One id is requested per group, even for a group without soldiers. Other units can bridge two
    // soldiers into one group but get no formation id themselves.
    const int32_t formationId = getOnlyUnitId();
    for (LogicUnit* member : group) {
      if (isSoldier(member)) {
        member->setFormationId(formationId);
        member->setFormationSpeed(-1.0f);
      }
    }
  }
}

void BattleLogic::onMessageUnitMoveWithAction(const BattleMessage& message, int32_t fightStatus) {
  // Unit i goes to destination i, so this needs the chooser that keeps empty slots, not one that
  // returns list order.
  const std::vector<LogicUnit*> units = chooseUnitsSequenceById(message.unitIds, message.playerId);
  std::string line;
  if (TimeLog::logOpen) {
    char text[96];
    std::snprintf(text, sizeof text, "%d,p(%" PRId64 ") size(%lu)", logicTime_, message.playerId,
                  static_cast<unsigned long>(units.size()));
    line = text;
    for (const int32_t id : message.unitIds) {
      std::snprintf(text, sizeof text, " ,%d", id);
      line += text;
    }
  }
  for (LogicUnit* unit : units) {
    if (isSoldier(unit)) {
      // Earlier formations are dissolved before any regrouping, so a move without the formation
      // flag takes its soldiers out of their old group.
      unit->setFormationId(0);
    }
  }
  if (message.formation) {
    groupFormations(units);
  }

  std::vector<LogicUnit*> ordered;
  LogicUnit* lastSoldier = nullptr;
  for (size_t i = 0; i < units.size(); ++i) {
    LogicUnit* unit = units[i];
    if (unit == nullptr) {
      if (TimeLog::logOpen) {
        char text[32];
        std::snprintf(text, sizeof text, ",ERROR(%zu) ", i);
        line += text;
      }
      continue;
    }
    if (!isSoldier(unit)) {
      continue;
    }
    // Set before the destination tests, so the robots get a record even when no soldier receives a
    // new path.
    lastSoldier = unit;
    // A command with fewer destinations than units leaves the rest alone.
    if (i >= message.points.size()) {
      continue;
    }
    const engine::Vec2 destination = mapManager_->tileToPoint(message.points[i]);
    // A unit that fails this check keeps its previous path, target and fight status.
    if (!checkPosisValid(unit)) {
      continue;
    }
    unit->setRobotMark(unit->getRobotTag());
    // A plain move gives up the current target. A move with attack leaves it in place.
    if (fightStatus == kFightMove) {
      unit->setTarget(nullptr, 0);
    }
    // Old waypoints must go first, or the unit would still have them queued ahead of the new
    // destination.
    unit->clearWaypoints();
    unit->addWaypoint(destination);
    unit->setFightStatus(fightStatus);
    unit->setComeBackPoint(destination);
    unit->setMovePending(true);
    unit->setSlowCounter(0);
    ordered.push_back(unit);
  }
  soldiersOrderedThisTick_ += ordered.size();
  playOrderVoice(ordered);
  if (TimeLog::logOpen) {
    TimeLog::saveLog(line);
  }
  showGuideLineFor(message, false);
  if (lastSoldier != nullptr) {
    RobotCommandRecord record;
    record.trigger = fightStatus == kFightMove ? kRobotMove : kRobotMoveWithAttack;
    record.owner = lastSoldier->getPlayer();
    record.units = &units;
    // Falls back to a default vector because front() on an empty list is undefined.
    record.tile = message.points.empty() ? engine::Vec2() : message.points.front();
    robots_->recordRobotCommand(record);
  }
}

void BattleLogic::messageHold(const BattleMessage& message) {
  for (LogicUnit* unit : chooseUnitSelected(message.unitIds)) {
    if (!ownedBySender(unit, message)) {
      continue;
    }
    unit->setFightStatus(kFightHold);
    if (unit->getUnitStatus() == kUnitStatusMove) {
      unit->stand();
    }
    // Taken after a moving unit has been told to stand, so the point to come back to is where it
    // holds now and not an earlier destination.
    unit->setComeBackPoint(unit->getPosition());
  }
}

void BattleLogic::messageNormal(const BattleMessage& message) {
  for (LogicUnit* unit : chooseUnitsById(message.unitIds)) {
    // Releases just units that are holding, so one that is attacking or moving keeps its order.
    if (ownedBySender(unit, message) && unit->getFightStatus() == kFightHold) {
      unit->setFightStatus(kFightNormal);
    }
  }
}

void BattleLogic::messageLoad(const BattleMessage& message) {
  LogicUnit* transport = getUnitById(message.targetId);
  if (!isSoldier(transport) || !senderMayCommand(transport, message)) {
    return;
  }
  const CFGUnit* row = CFGUnit::getConfig(transport->getUnitType());
  // A negative capacity marks a type that cannot carry; zero passes this test.
  if (row == nullptr || row->loadCapacity < 0) {
    return;
  }
  for (LogicUnit* unit : chooseUnitSelected(message.unitIds)) {
    // A transport never boards itself.
    if (isSoldier(unit) && unit != transport) {
      transport->addLoadTarget(unit);
    }
  }
  transport->setFightStatus(kFightLoad);
}

void BattleLogic::messageUnload(const BattleMessage& message) {
  for (LogicUnit* transport : chooseUnitSelected(message.unitIds)) {
    if (isSoldier(transport) && senderMayCommand(transport, message)) {
      transport->addNeedToUnload(message.targetId);
      transport->setFightStatus(kFightUnload);
    }
  }
}

void BattleLogic::messageMissileAttack(const BattleMessage& message) {
  if (message.unitIds.empty()) {
    return;
  }
  // Just the first id is used; any further ids in the command are ignored.
  LogicUnit* unit = getUnitById(message.unitIds.front());
  LogicMissileCenter* center = unit == nullptr ? nullptr : unit->asMissileCenter();
  // A non-null center implies a non-null unit, and ownedBySender proves it has a player, so
  // useMissile below needs no null test. The countdown must have run out completely.
  if (center == nullptr || unit->getHp() <= 0 || !ownedBySender(unit, message) || unit->isUnderConstruction() ||
      center->getChargeCountdown() > 0) {
    return;
  }
  center->setAttackTile(message.point);
  unit->setFightStatus(kFightAttack);
  unit->getPlayer()->useMissile();
}

void BattleLogic::messageMissonAddSoldier(const BattleMessage& message) {
  BattlePlayer* player = getPlayer(message.playerId);
  if (player == nullptr) {
    return;
  }
  // Types and tiles are read only where the command carries them.
  const size_t count = std::min({message.unitIds.size(), message.unitTypes.size(), message.points.size()});
  for (size_t i = 0; i < count; ++i) {
    LogicUnit* unit = services_->createUnit(message.unitTypes[i]);
    if (unit == nullptr) {
      continue;
    }
    // The ids in the command serve just for the count; each new unit gets a freshly requested id.
    unit->setUnitId(getOnlyUnitId());
    unit->setPlayer(player);
    addUnit(unit, message.points[i]);
    const CFGUnit* row = CFGUnit::getConfig(message.unitTypes[i]);
    player->addPopulation(row == nullptr ? 0 : row->population);
    unit->setFightStatus(kFightNormal);
    // Sent last, so listeners find the unit with its id, owner, place and status already set.
    services_->dispatchEvent(kUnitAddEvent, unit);
  }
}

void BattleLogic::messageRadar(const BattleMessage& message) {
  BattlePlayer* player = getPlayer(message.playerId);
  // The radar is allowed again at exactly the stored time, since just an earlier time is refused.
  if (player == nullptr || logicTime_ < player->getNextRadarTime()) {
    return;
  }
  LogicUnit* radar = services_->createUnit(unittype::kRadar);
  if (radar == nullptr) {
    return;
  }
  radar->setPlayer(player);
  addUnit(radar, message.point);
  const CFGUnit* row = CFGUnit::getConfig(unittype::kRadar);
  // The build time from the radar's table row serves as the cooldown: used at 60000 with a build
  // time of 30000, it is ready at 90000. Without a row there is no wait. A failed creation returns
  // earlier and starts no cooldown.
  player->setNextRadarTime(logicTime_ + (row == nullptr ? 0 : row->buildTime));
}

// The gathering half of a team signal: the robots hear it and the sender's
// gather button stays locked for 10 s, both from the battle time at which it
// runs, the same on every client.
void BattleLogic::messageMusterSignal(const BattleMessage& message) {
  BattlePlayer* sender = getPlayer(message.playerId);
  if (sender == nullptr) return;
  robots_->recordMusterSignal(sender, message.point);
  // Stored as an absolute battle time: a signal that runs at 45000 sets 55000, and a later signal
  // overwrites it.
  sender->setNextRallyTime(logicTime_ + 10000);
}
