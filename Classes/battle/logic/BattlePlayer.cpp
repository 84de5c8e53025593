/*
 * Keeps one side's books during a battle: resources, population, upgrades, technologies, the idle
 * mark, tiles under attack and the counters behind the battle report. Callers push changes in as
 * they happen, while battleUpdate advances the two parts that depend on time. Ownership queries
 * and events go through logic_, which reset() clears, so setLogic must follow a reset before they
 * can work. The record functions fill the counters and keyed statistics; setReqBattleReportResult
 * later turns them into report rows, and hashLogicState feeds them to the state hash. Functions
 * that only read must therefore not add entries to those collections.
 */
#include "battle/logic/BattlePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattleMessage.h"
#include "battle/logic/LogicUnit.h"
#include "battle/logic/StateHasher.h"
#include "engine/base/Object.h"
#include "foundation/CFGBattleOther.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGTechnologyEffect.h"
#include "foundation/CFGUnit.h"
#include "foundation/LogicMath.h"
#include "foundation/UnitTypeIds.h"

namespace {

// Milliseconds of battle time: 180000 / 1000 / 60 = 3 minutes.
constexpr int32_t kIdleGap = 180000;
// Measured in tiles, while the two durations below are in seconds; updateBattlingTile converts its
// milliseconds before using them.
constexpr float kBattlingTileRadius = 40.0f;
constexpr float kBattlingTileLife = 3.0f;
constexpr float kBattlingNoticeCooldown = 5.0f;

int atLeastZero(int value) { return value < 0 ? 0 : value; }

// The resource value of a unit type: gold plus crystal cost; 0 without a row.
int32_t resourceValue(int32_t type) {
  const CFGUnit* row = CFGUnit::getConfig(type);
  return row == nullptr ? 0 : row->gold + row->crystal;
}

// Population one unit of the type takes; 0 without a row.
int32_t populationCost(int32_t type) {
  const CFGUnit* row = CFGUnit::getConfig(type);
  return row == nullptr ? 0 : row->population;
}

// reset() copies this into populationMaxLimit_, so a later change of the table reaches a player
// only through another reset.
int32_t highestPopulationLimit() {
  return CFGBattleOther::row().populationLimit;
}

// a + b held at the ends of the int32 range: the counters take amounts that
// start in messages from outside, and a wrapped counter would be undefined.
int32_t saturatedSum(int32_t a, int32_t b) {
  // Adding in 64 bits first makes 2147483647 + 1 a real 2147483648, which the clamp then brings
  // back to 2147483647.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Null belongs to neither class, so the record functions accept a null killer, victim or unit.
bool isSoldier(const LogicUnit* unit) { return unit != nullptr && unit->getUnitClass() == kUnitClassSoldier; }
bool isBuilding(const LogicUnit* unit) { return unit != nullptr && unit->getUnitClass() == kUnitClassBuilding; }

}  // namespace

// Goes through reset() because the population limit comes from the config table; the member
// initialisers alone would leave it at 0, and addPopulationMax would then move every gain into the
// overflow.
BattlePlayer::BattlePlayer() { reset(); }

// Restores scalar fields and the death records. Collections such as upgrades_, technologies_ and
// the keyed statistics keep their contents.
void BattlePlayer::reset() {
  logic_ = nullptr;
  playerId_ = 0;
  recordValue_ = 0;
  name_.clear();
  team_ = 0;
  robotFlag_ = 0;
  gold_ = 0;
  crystal_ = 0;
  population_ = 0;
  populationMax_ = 0;
  populationOverflow_ = 0;
  cumulativeDamage_ = 0;
  killUnitSum_ = 0;
  missilesUsed_ = 0;
  lossesUnitSum_ = 0;
  missileType_ = 0;
  countObtainedGold_ = 0;
  dieUnitRecords_.clear();
  headId_ = 1;
  exposeMiniMap_ = false;
  populationMaxLimit_ = highestPopulationLimit();
  builtValue_ = 0;
  trainedValue_ = 0;
  lostBuildingValue_ = 0;
  lostSoldierValue_ = 0;
  killedBuildingValue_ = 0;
  killedSoldierValue_ = 0;
  nextRadarTime_ = 0;
  nextRallyTime_ = 0;
  dazed_ = false;
  lastActionTime_ = 0;
}

// Drops the references of this copy only; a plan still held by another copy of the player stays
// alive.
void BattlePlayer::destory() { buildingPlans_.clear(); }

void BattlePlayer::addBuildingPlan(engine::Object* plan) {
  if (plan != nullptr) {
    buildingPlans_.emplace_back(plan);
  }
}

// A player without a logic counts as not recovering.
bool BattlePlayer::isRecovering() const { return logic_ != nullptr && logic_->isRecovering(); }

// Compared by address, so a copy of the viewed player is not itself the viewed player.
bool BattlePlayer::isBattleSelf() const { return logic_ != nullptr && logic_->getSelf() == this; }

bool BattlePlayer::sameTeamAsSelf() const {
  const BattlePlayer* self = logic_ == nullptr ? nullptr : logic_->getSelf();
  return self != nullptr && self->team_ == team_;
}

void BattlePlayer::sendEvent(const char* name, void* data) {
  // isBattleSelf() is true only with a logic set, so the dispatch below needs no null test of its
  // own.
  if (!isBattleSelf() || isRecovering()) {
    return;
  }
  logic_->services().dispatchEvent(name, data);
}

// A negative n spends and never lowers the income counter: +50 and then -30 leave the balance 20
// higher and countObtainedGold_ 50 higher. The balance is not held at zero here.
void BattlePlayer::addGold(int n, bool notIncome) {
  gold_ = saturatedSum(gold_, n);
  if (n > 0 && !notIncome) {
    countObtainedGold_ = saturatedSum(countObtainedGold_, n);
  }
  sendEvent(kMoneyEvent, this);
}

void BattlePlayer::addCrystal(int n, bool notIncome) {
  crystal_ = saturatedSum(crystal_, n);
  // Crystal feeds the same income counter as gold, so 50 gold and 20 crystal earned are reported
  // as an income of 70.
  if (n > 0 && !notIncome) {
    countObtainedGold_ = saturatedSum(countObtainedGold_, n);
  }
  sendEvent(kMoneyEvent, this);
}

void BattlePlayer::addPopulation(int n) {
  population_ = saturatedSum(population_, n);
  sendEvent(kPopulationEvent, this);
}

void BattlePlayer::addPopulationMax(int n) {
  // The overflow is added back before the split, so a later loss eats the overflow first. With a
  // limit of 200 and a maximum of 190, +30 gives 220, stored as 200 and 20 over; a following -25
  // gives 195 and no overflow.
  const int total = saturatedSum(saturatedSum(populationOverflow_, populationMax_), n);
  if (total > populationMaxLimit_) {
    populationMax_ = populationMaxLimit_;
    populationOverflow_ = total - populationMaxLimit_;
  } else {
    populationMax_ = total;
    populationOverflow_ = 0;
  }
  sendEvent(kPopulationEvent, this);
}

bool BattlePlayer::hasUnit(int32_t type, bool finishedOnly) const {
  if (logic_ == nullptr) {
    return false;
  }
  for (const LogicUnit* unit : logic_->getUnits()) {
    // Units at zero hit points may still be in the logic's list, so they are skipped before type
    // and owner are compared.
    if (unit->getHp() <= 0 || unit->getUnitType() != type || unit->getPlayer() != this) {
      continue;
    }
    // Only buildings can be unfinished for this test; finishedOnly makes no difference for units
    // of other classes.
    if (finishedOnly && unit->getUnitClass() == kUnitClassBuilding && unit->isUnderConstruction()) {
      continue;
    }
    return true;
  }
  return false;
}

bool BattlePlayer::bringUnit(int32_t type) const {
  if (type < 1) {
    return true;
  }
  for (const UnitUpgrade& upgrade : upgrades_) {
    if (upgrade.type == type) {
      return true;
    }
  }
  return false;
}

void BattlePlayer::initUnitUpgrade(LogicUnit* unit) const {
  if (unit == nullptr) {
    return;
  }
  for (const UnitUpgrade& upgrade : upgrades_) {
    if (upgrade.type == unit->getUnitType()) {
      unit->addUpgradeEffect(upgrade.effect);
    }
  }
}

bool BattlePlayer::hasTechnology(int32_t id) const {
  for (const int32_t known : technologies_) {
    if (known == id) {
      return true;
    }
  }
  return false;
}

int BattlePlayer::getTechNumByUnitType(int32_t type) const {
  const auto found = techCountByUnitType_.find(type);
  return found == techCountByUnitType_.end() ? 0 : found->second;
}

void BattlePlayer::techUpgradeSuc(const CFGTechnology* technology) {
  if (technology == nullptr) {
    return;
  }
  const int32_t id = technology->id;
  // A series (ids with the same id / 10) counts once per unit type.
  bool seriesKnown = false;
  // This must run before the new id is appended below, as the id would otherwise always match its
  // own series.
  for (const int32_t known : technologies_) {
    seriesKnown = seriesKnown || known / 10 == id / 10;
  }
  for (const CFGTechnologyEffect& row : CFGTechnologyEffect::rows()) {
    // Only the first row of a (technology, unit type) pair counts, as only it applies.
    if (row.technologyId != id || CFGTechnologyEffect::getConfig(id, row.unitType) != &row) {
      continue;
    }
    const auto found = techCountByUnitType_.find(row.unitType);
    // A type met for the first time starts at 1 even if the series is known, since an earlier
    // member of the series may have had no row for it. After 101, technology 102 (both 10 when
    // divided by 10) leaves a type at 1, while 111 raises it to 2.
    if (found == techCountByUnitType_.end()) {
      techCountByUnitType_[row.unitType] = 1;
    } else if (!seriesKnown) {
      found->second += 1;
    }
  }
  // Appended before the walk over the units because initUnitTechnology only applies ids it finds
  // in technologies_; in the other order the units would get nothing.
  technologies_.push_back(id);
  if (logic_ == nullptr) {
    return;
  }
  for (LogicUnit* unit : logic_->getUnits()) {
    if (unit->getPlayer() == this) {
      initUnitTechnology(unit, id);
    }
  }
}

void BattlePlayer::initUnitTechnology(LogicUnit* unit, int32_t technologyId) const {
  if (unit == nullptr) {
    return;
  }
  for (const int32_t known : technologies_) {
    // An id of 1 or more narrows the walk to that technology, which lets techUpgradeSuc add the
    // new one without applying the older ones a second time.
    if (technologyId >= 1 && known != technologyId) {
      continue;
    }
    if (const CFGTechnologyEffect* row = CFGTechnologyEffect::getConfig(known, unit->getUnitType())) {
      unit->addTechnologyEffect(*row);
    }
  }
}

// For condition 1, kind 1 asks for a finished unit of type id itself, while any other kind asks
// for the type named by needId in the row of id. A missing row, a needId or id below 1, and
// conditions other than 1 and 3 all count as met.
bool BattlePlayer::checkPrev(int kind, int32_t id, int condition) const {
  if (condition == 1 && id > 0) {
    if (kind == 1) {
      return hasUnit(id, true);
    }
    const CFGUnit* row = CFGUnit::getConfig(id);
    return row == nullptr || row->needId <= 0 || hasUnit(row->needId, true);
  }
  if (condition == 3 && id > 0) {
    return hasTechnology(id);
  }
  return true;
}

// Replaces the previous choice and keeps the given order, which becomes the order of the soldier
// rows in the report. With a count of 0 or less the list ends up empty and types is not read.
void BattlePlayer::setSelectUnitType(const int32_t* types, int16_t count) {
  selectUnitType_.clear();
  for (int16_t i = 0; i < count; ++i) {
    if (types[i] > 0) {
      selectUnitType_.push_back(types[i]);
    }
  }
}

// A frame end is no sign of the player acting, so it must not refresh lastActionTime_.
bool BattlePlayer::isDazeAction(const BattleMessage& message) { return message.action != kActionFrameEnd; }

// Marks the player idle when two actions lie too far apart; the first action is measured from time
// 0. After an action at 10000, one at 190000 is a gap of exactly 180000 and passes, while one at
// 190001 sets the mark. Once set, the mark stays until reset() and lastActionTime_ no longer
// moves.
void BattlePlayer::checkDaze(const BattleMessage& message) {
  if (dazed_ || message.playerId != playerId_ || !isDazeAction(message)) {
    return;
  }
  // Widened to 64 bits so that the subtraction cannot overflow; the absolute value makes a jump
  // back in time count like one forward.
  const int64_t gap = std::llabs(static_cast<int64_t>(message.battleTime) - lastActionTime_);
  lastActionTime_ = message.battleTime;
  if (gap > kIdleGap) {
    dazed_ = true;
  }
}

bool BattlePlayer::isDaze() const {
  // A lastActionTime_ of 0 stands for no action yet. Here a battle time of exactly 180000 is
  // already enough, unlike in checkDaze.
  return dazed_ || (lastActionTime_ == 0 && logic_ != nullptr && logic_->getBattleTime() >= kIdleGap);
}

// Uses logic_ without a test: callers first check sameTeamAsSelf(), which is false when there is
// no logic.
void BattlePlayer::dispatchNotice(const char* kind, const engine::Vec2& tile) const {
  char tileX[16];
  char tileY[16];
  std::snprintf(tileX, sizeof tileX, "%d", logicmath::toInt(tile.x));
  std::snprintf(tileY, sizeof tileY, "%d", logicmath::toInt(tile.y));
  std::map<std::string, std::string> notice{{"nt", kind}, {"tileX", tileX}, {"tileY", tileY}};
  // The map lives on this stack frame, so a receiver that needs it after the dispatch has to copy
  // it.
  logic_->services().dispatchEvent(kNoticeSignalEvent, &notice);
}

// Groups hits into areas: a hit near a known tile only renews that entry, whose position stays
// that of the first hit, and sends no notice.
void BattlePlayer::setBattlingTile(const engine::Vec2& tile) {
  for (BattlingTile& entry : battlingTiles_) {
    const float dx = entry.tile.x - tile.x;
    const float dy = entry.tile.y - tile.y;
    // The comparison is strict, so a hit exactly 40 tiles away opens an entry of its own.
    if (std::sqrt(dx * dx + dy * dy) < kBattlingTileRadius) {
      entry.life = kBattlingTileLife;
      return;
    }
  }
  // The cooldown starts at 0, so the next updateBattlingTile that finds the entry alive sends its
  // "5" notice right away, after the "4" sent here.
  battlingTiles_.push_back({tile, kBattlingTileLife, 0.0f});
  if (sameTeamAsSelf()) {
    dispatchNotice("4", tile);
  }
}

// Ages the entries and repeats the notice while fighting goes on. Without new hits an entry ends
// after 3 seconds, before the 5-second cooldown can run out again, so repeats come only where hits
// keep renewing its life.
void BattlePlayer::updateBattlingTile(int ms) {
  const float seconds = static_cast<float>(ms) / 1000.0f;
  for (size_t i = 0; i < battlingTiles_.size();) {
    BattlingTile& entry = battlingTiles_[i];
    entry.life -= seconds;
    entry.noticeCooldown -= seconds;
    if (entry.life <= 0.0f) {
      // Erasing moves the next entry to index i, so the loop continues without advancing; entry is
      // invalid from here on.
      battlingTiles_.erase(battlingTiles_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (entry.noticeCooldown <= 0.0f) {
      // Restarted for other teams' players too, although only the viewed player's team gets the
      // notice.
      entry.noticeCooldown = kBattlingNoticeCooldown;
      if (sameTeamAsSelf()) {
        dispatchNotice("5", entry.tile);
      }
    }
    ++i;
  }
}

void BattlePlayer::battleUpdate(int ms) {
  if (!dazed_ && isDaze()) {
    dazed_ = true;  // no action for the first three minutes
  }
  // The idle mark above is part of the state hash and so is kept up during recovery; battling
  // tiles only serve notices, are not hashed and can pause.
  if (!isRecovering()) {
    updateBattlingTile(ms);
  }
}

void BattlePlayer::recordKill(const LogicUnit* victim, int n) {
  if (isSoldier(victim)) {
    killSoldiers_[victim->getUnitType()] += n;
  } else if (isBuilding(victim)) {
    killBuildings_[victim->getUnitType()] += n;
  }
}

void BattlePlayer::recordKillCount(const LogicUnit* killer, const LogicUnit* victim, int n) {
  recordKill(victim, 1);
  if (isSoldier(victim)) {
    killedSoldierValue_ += n * resourceValue(victim->getUnitType());
  } else if (isBuilding(victim)) {
    killedBuildingValue_ += n * resourceValue(victim->getUnitType());
  }
  // The victim's value has been credited by now whatever the killer was; the per-type kill record
  // is for soldier killers only.
  if (!isSoldier(killer)) {
    return;
  }
  const int32_t killerType = killer->getUnitType();
  // FlatMap is a sorted vector, so inserting another key can move its elements. This reference
  // holds only as long as nothing else is inserted into soldierStatistics_.
  SoldierRecord& record = soldierStatistics_[killerType];
  record.type = killerType;
  record.kills += n;
  if (!isSoldier(victim)) {
    return;
  }
  std::vector<KillPair>& pairs = killDetails_[killerType];
  for (KillPair& pair : pairs) {
    if (pair.victimType == victim->getUnitType()) {
      pair.count += 1;
      return;
    }
  }
  // Pairs stay in the order of each victim type's first death, and hashLogicState feeds them in
  // that order, so sorting them would change the hash.
  pairs.push_back({victim->getUnitType(), 1});
}

void BattlePlayer::recordLossCount(const LogicUnit* unit, int n) {
  if (isSoldier(unit)) {
    SoldierRecord& record = soldierStatistics_[unit->getUnitType()];
    record.type = unit->getUnitType();
    record.losses += n;
    lostSoldierValue_ += n * resourceValue(unit->getUnitType());
  } else if (isBuilding(unit)) {
    // Buildings are keyed by unit id, not type: two buildings of one type have separate records,
    // each with its own level and losses.
    BuildingRecord& record = buildingStatistics_[unit->getUnitId()];
    record.unitId = unit->getUnitId();
    record.type = unit->getUnitType();
    record.losses += n;
    lostBuildingValue_ += n * resourceValue(unit->getUnitType());
  }
}

void BattlePlayer::recordTrainCount(const LogicUnit* unit, int n, bool initial) {
  if (isSoldier(unit)) {
    SoldierRecord& record = soldierStatistics_[unit->getUnitType()];
    record.type = unit->getUnitType();
    record.trained += n;
    // Units a player starts with count as trained or built, so survivor counts come out right, but
    // add no value and so do not raise the production score.
    if (!initial) {
      trainedValue_ += n * resourceValue(unit->getUnitType());
    }
  } else if (isBuilding(unit)) {
    BuildingRecord& record = buildingStatistics_[unit->getUnitId()];
    record.unitId = unit->getUnitId();
    record.type = unit->getUnitType();
    record.built += n;
    if (!initial) {
      builtValue_ += n * resourceValue(unit->getUnitType());
    }
  }
}

void BattlePlayer::recordSoldierLevel(int32_t /*type*/, int /*level*/) {}

// Changes an existing record only. The building must have been entered before, normally by
// recordTrainCount; for an unknown unit id or a type outside 10001 to 19998 the level is dropped.
void BattlePlayer::recordBuildingLevel(int32_t unitId, int32_t type, int level) {
  if (type < 10001 || type > 19998) {
    return;
  }
  const auto found = buildingStatistics_.find(unitId);
  if (found != buildingStatistics_.end()) {
    found->second.level = static_cast<int16_t>(level);
  }
}

void BattlePlayer::recordDieUnit(const _DieUnitRecord& record) { dieUnitRecords_.push_back(record); }

bool BattlePlayer::checkRecordDieUnit(int32_t unitId, int32_t battleTime) const {
  for (const _DieUnitRecord& record : dieUnitRecords_) {
    if (record.unitId == unitId && record.battleTime == battleTime) {
      return true;
    }
  }
  return false;
}

int BattlePlayer::getTotalKillCount() const {
  int total = 0;
  for (const auto& entry : killSoldiers_) total += entry.second;
  return atLeastZero(total);
}

int BattlePlayer::getTotalLossCount() const {
  int total = 0;
  for (const auto& entry : soldierStatistics_) total += entry.second.losses;
  return atLeastZero(total);
}

int BattlePlayer::getTotalKillBuildCount() const {
  int total = 0;
  for (const auto& entry : killBuildings_) total += entry.second;
  return total;
}

// A type with no kills is looked up with find and yields 0, so asking leaves the hashed maps as
// they are.
int BattlePlayer::getKillUnitCount(int32_t type) const {
  const auto soldiers = killSoldiers_.find(type);
  const auto buildings = killBuildings_.find(type);
  return (soldiers == killSoldiers_.end() ? 0 : soldiers->second) +
         (buildings == killBuildings_.end() ? 0 : buildings->second);
}

// Soldiers are found directly by type, while building records are keyed by unit id and have to be
// walked. Three buildings of a type built and one lost give 2. The result is not held at zero.
int BattlePlayer::getSurviveUnitCount(int32_t type) const {
  int survivors = 0;
  const auto soldier = soldierStatistics_.find(type);
  if (soldier != soldierStatistics_.end()) {
    survivors += soldier->second.trained - soldier->second.losses;
  }
  for (const auto& entry : buildingStatistics_) {
    if (entry.second.type == type) {
      survivors += entry.second.built - entry.second.losses;
    }
  }
  return survivors;
}

int BattlePlayer::getTotalKillPopulationCount() const {
  int total = 0;
  // The map key is the victim type: 3 kills of a type that takes 2 population add 6. Types without
  // a config row add 0.
  for (const auto& entry : killSoldiers_) total += entry.second * populationCost(entry.first);
  return atLeastZero(total);
}

int BattlePlayer::getTotalLossPopulationCount() const {
  int total = 0;
  for (const auto& entry : soldierStatistics_) total += entry.second.losses * populationCost(entry.first);
  return atLeastZero(total);
}

namespace {

// Building values count a fifth, soldier values a half; each product is taken
// in float and truncated before the sum.
int32_t weightedScore(int32_t buildingValue, int32_t soldierValue) {
  // Truncating each part matters: values of 999 and 333 give 199 + 166 = 365, whereas truncating
  // the sum 366.3 would give 366.
  return logicmath::toInt(static_cast<float>(buildingValue) * 0.2f) +
         logicmath::toInt(static_cast<float>(soldierValue) * 0.5f);
}

}  // namespace

// Only appends to the three lists, since several players share them; the playerId in each row
// tells whose it is. It can run at any moment of the battle, so it must leave hashed state
// unchanged.
void BattlePlayer::setReqBattleReportResult(ReqBattleReport::PlayerResult& result,
                                            std::vector<ReqBattleReport::SoldierInfo>& soldiers,
                                            std::vector<ReqBattleReport::BuildInfo>& buildings,
                                            std::vector<ReqBattleReport::KillDetailInfo>& killDetails) {
  result.playerId = playerId_;
  result.income = countObtainedGold_;
  result.soldiersKilled = static_cast<int16_t>(getTotalKillCount());
  result.soldiersLost = static_cast<int16_t>(getTotalLossCount());
  result.missileType = static_cast<int16_t>(missileType_);
  result.productionScore = weightedScore(builtValue_, trainedValue_);
  result.killScore = weightedScore(killedBuildingValue_, killedSoldierValue_);
  result.lossScore = weightedScore(lostBuildingValue_, lostSoldierValue_);
  // The loss score is reported separately and does not lower the total.
  result.totalScore = result.productionScore + result.killScore;
  // Looked up with find because operator[] would insert an entry for a missing type, and
  // killBuildings_ is part of the state hash.
  const auto bases = killBuildings_.find(unittype::kMineralFactory);
  result.baseBuildingsDestroyed = static_cast<int16_t>(bases == killBuildings_.end() ? 0 : bases->second);
  result.missilesLaunched = static_cast<int16_t>(missilesUsed_);
  result.idle = isDaze() ? 1 : 0;

  // Soldier rows follow the chosen types, not the statistics: a chosen type without a record still
  // gets a row at level 1, and a recorded type that was not chosen gets none, nor any kill
  // details.
  for (const int32_t type : selectUnitType_) {
    ReqBattleReport::SoldierInfo info;
    info.playerId = playerId_;
    info.unitType = type;
    const auto record = soldierStatistics_.find(type);
    if (record == soldierStatistics_.end()) {
      info.level = 1;
      soldiers.push_back(info);
      continue;
    }
    info.level = record->second.level;
    info.trained = record->second.trained;
    info.kills = record->second.kills;
    info.losses = record->second.losses;
    soldiers.push_back(info);
    const auto pairs = killDetails_.find(type);
    if (pairs == killDetails_.end()) {
      continue;
    }
    for (const KillPair& pair : pairs->second) {
      ReqBattleReport::KillDetailInfo detail;
      detail.playerId = playerId_;
      detail.killerType = type;
      detail.victimType = pair.victimType;
      detail.count = static_cast<int16_t>(pair.count);
      killDetails.push_back(detail);
    }
  }
  // Buildings are not filtered by the choice; each record gives one row, in unit id order.
  for (const auto& entry : buildingStatistics_) {
    ReqBattleReport::BuildInfo info;
    info.playerId = playerId_;
    info.unitId = entry.second.unitId;
    info.unitType = entry.second.type;
    info.level = entry.second.level;
    info.built = entry.second.built;
    info.reserved = entry.second.reserved;
    info.losses = entry.second.losses;
    buildings.push_back(info);
  }
}

// The fields and their order make up the hash input, so changing either changes the hash of an
// identical battle. Display state such as battlingTiles_ and the fog buffer is left out.
void BattlePlayer::hashLogicState(StateHasher& hasher) const {
  hasher.add(playerId_, team_, gold_, crystal_, population_, populationMax_, populationOverflow_,
             populationMaxLimit_, nextRadarTime_, nextRallyTime_, killUnitSum_, lossesUnitSum_, missileType_, missilesUsed_,
             countObtainedGold_, cumulativeDamage_, dazed_, lastActionTime_);
  hasher.add(static_cast<int64_t>(upgrades_.size()));
  for (const UnitUpgrade& upgrade : upgrades_) {
    const UpgradeEffect& effect = upgrade.effect;
    hasher.add(upgrade.type, effect.word, effect.moveSpeed, effect.turnSpeed, static_cast<int32_t>(effect.view),
               static_cast<int32_t>(effect.firingRangeMin), static_cast<int32_t>(effect.firingRangeMax), effect.hpMax);
    hasher.addEach(effect.factors, std::size(effect.factors));
    hasher.add(effect.attackIntervalReduction);
    hasher.addEach(effect.further, std::size(effect.further));
  }
  // The size marks where the list ends. Without sizes, technologies {1, 2} with a selection of {3}
  // could feed the same numbers as {1} with {2, 3}.
  hasher.add(static_cast<int64_t>(technologies_.size()));
  hasher.addEach(technologies_.data(), technologies_.size());
  // Each keyed collection as its entries in key order, without its size.
  hasher.addBlocks(techCountByUnitType_.data(), techCountByUnitType_.size());
  hasher.add(static_cast<int64_t>(selectUnitType_.size()));
  hasher.addEach(selectUnitType_.data(), selectUnitType_.size());
  hasher.addBlocks(killSoldiers_.data(), killSoldiers_.size());
  hasher.addBlocks(killBuildings_.data(), killBuildings_.size());
  // Added field by field because the 16-bit level between 32-bit fields leaves padding bytes,
  // whose content is not defined. KillPair has no such gap and can go in as a block.
  for (const auto& entry : soldierStatistics_) {
    const SoldierRecord& record = entry.second;
    hasher.add(entry.first, record.level, record.trained, record.losses, record.kills);
  }
  for (const auto& entry : buildingStatistics_) {
    const BuildingRecord& record = entry.second;
    hasher.add(entry.first, record.type, record.level, record.built, record.losses);
  }
  for (const auto& entry : killDetails_) {
    hasher.add(entry.first);
    hasher.addBlocks(entry.second.data(), entry.second.size());
  }
  hasher.add(builtValue_, trainedValue_, lostBuildingValue_, lostSoldierValue_, killedBuildingValue_,
             killedSoldierValue_);
  for (const _DieUnitRecord& record : dieUnitRecords_) {
    hasher.add(record.unitId, record.unitType, record.killerPlayerId, record.battleTime);
  }
}

bool BattlePlayer::robotTaskOrder(const CFGRobotOrder& first, const CFGRobotOrder& second) {
  return CFGRobotOrder::runsBefore(first, second);
}

// Only the first matching status is credited. With a training status for type 5, then two building
// statuses for type 7, a call for 7 sets lastCountedType to 7 at the first, raises done on the
// second and never reaches the third.
void BattlePlayer::updateRobotTaskStatus(int32_t /*kind*/, int32_t unitType) {
  _CacheRobot& robot = robotState_.robot;
  for (auto& entry : robotState_.taskStatus) {
    _RobotTaskStatus& status = entry.second;
    // Every training status the walk meets counts the type, credited or not.
    if (status.kind == 1) robot.lastCountedType = unitType;
    if ((status.kind != 1 && status.kind != 2) || status.target != unitType) continue;
    ++status.done;
    break;
  }
  // Exactly one entry of the type is on its way no more.
  robotState_.dropToBeBuilt(unitType);
}
