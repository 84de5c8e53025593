/*
 * Runs the production queue of one building, from the paid order to the finished unit on its way
 * to a rally target. initSoldierMake has to come first, since the other methods rest on the
 * building and player it binds. addSoldier takes the money and appends an entry; makeSoldier,
 * called once per think tick, takes the population through startFront, counts the front entry down
 * and hands it to produce. Cancelling therefore returns money for an entry, but population only if
 * it had started. The rally unit and the born building are held by reference count, the building
 * and the player as plain pointers.
 */
#include "battle/unit/SoldierMake.h"

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSound.h"
#include "battle/logic/StateHasher.h"
#include "battle/map/MapManager.h"
#include "battle/map/TileData.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Building.h"
#include "battle/unit/Soldier.h"
#include "engine/base/Log.h"
#include "foundation/CFGUnit.h"
#include "foundation/LanguageManager.h"
#include "foundation/TimeLog.h"

namespace {

constexpr const char* kTag = "SoldierMake";
// Robot trigger of a unit that came out of a queue, and the task kind of training.
constexpr int32_t kRobotSoldierMade = 5;
constexpr int32_t kTaskTrain = 1;
// Soldiers up to this crowd radius stand on a tile centre, larger ones on a corner.
constexpr float kTileCentreRadius = 18.0f;
// The free-tile search around the born building's footprint.
constexpr int kStandSearchMode = 2;
constexpr const char* kPopulationMaxSound = "sound/battle/announcer/populationMax.mp3";
constexpr const char* kTrainCompleteSound = "sound/battle/announcer/trainComplete.mp3";

// Gives an empty name for type 0 or below; addSoldier passes 0 when the ordered type has no config
// row.
std::string unitName(int32_t type) {
  return type > 0 ? LanguageManager::instance(true)->getSoldiersLanguageByUnitType(type) : std::string();
}

// The language key is built from the id, so id 12 looks up "Tech_Name_12".
std::string technologyName(int32_t id) {
  return id > 0 ? LanguageManager::instance(true)->getLanguage("Tech_Name_" + std::to_string(id)) : std::string();
}

}  // namespace

SoldierMake::SoldierMake() = default;

// Goes through the setters with null so that each retained unit is released exactly once.
SoldierMake::~SoldierMake() {
  setRallyUnit(nullptr);
  setBuildingBorn(nullptr);
}

// The player must be stored before the born building is chosen, because setBuildingBorn compares
// the candidate's owner with player_.
void SoldierMake::initSoldierMake(Building* building, BattlePlayer* player) {
  building_ = building;
  player_ = player;
  initBuildingBorn();
}

// Without a main building of this type the producer uses its own building, so its units appear
// beside itself.
void SoldierMake::initBuildingBorn() {
  Building* main = getCurMainBuilding();
  setBuildingBorn(main != nullptr ? main : building_);
}

Building* SoldierMake::getCurMainBuilding() const {
  if (building_ == nullptr || player_ == nullptr) return nullptr;
  const BattleLogic* logic = building_->getBattleLogic();
  if (logic == nullptr) return nullptr;
  for (LogicUnit* listed : logic->getUnits()) {
    // A destroyed building may still be in the list, so hit points are tested too. The class test
    // is also what makes the cast to Building below valid.
    if (listed->getUnitClass() != kUnitClassBuilding || listed->getHp() <= 0 ||
        listed->getUnitType() != building_->getUnitType() || listed->getPlayer() != player_) {
      continue;
    }
    const LogicProducer* producer = listed->asProducer();
    if (producer != nullptr && producer->isMainBuilding()) return static_cast<Building*>(Unit::fromLogic(listed));
  }
  return nullptr;
}

// The new unit is retained before the old one is released, and setting the same unit again leaves
// its count alone. Null just drops the current one.
void SoldierMake::setRallyUnit(LogicUnit* unit) {
  Unit* next = Unit::fromLogic(unit);
  if (next == rallyUnit_) return;
  if (next != nullptr) next->retain();
  if (rallyUnit_ != nullptr) rallyUnit_->release();
  rallyUnit_ = next;
}

// A rally unit is asked for its position at each call, so the point follows it as it moves. The
// stored rally point is kept meanwhile and counts again once the unit is cleared.
engine::Vec2 SoldierMake::getRallyPoint() const {
  return rallyUnit_ != nullptr ? rallyUnit_->getPosition() : rallyPoint_;
}

// A unit that is not a building is treated like null and clears the field.
void SoldierMake::setBuildingBorn(LogicUnit* building) {
  Unit* unit = Unit::fromLogic(building);
  Building* next = unit != nullptr && unit->getUnitClass() == kUnitClassBuilding ? static_cast<Building*>(unit) : nullptr;
  if (next == buildingBorn_) return;
  // The field is emptied before the release, so code run by that release no longer finds the old
  // building here.
  if (buildingBorn_ != nullptr) {
    Building* old = buildingBorn_;
    buildingBorn_ = nullptr;
    old->release();
  }
  // A building of another player leaves the field null after the old one was dropped;
  // findCanStandTile and produce then fall back to building_.
  if (next != nullptr && next->getPlayer() == player_) {
    next->retain();
    buildingBorn_ = next;
  }
}

// Held at zero because addSoldier subtracts one for each order, counted beforehand or not: 0 with
// a delta of -1 stays 0.
void SoldierMake::addFutureMakeNum(int32_t delta) {
  futureMakeNum_ += delta;
  if (futureMakeNum_ < 0) futureMakeNum_ = 0;
}

// ---------------------------------------------------------------------------
// Orders

int32_t SoldierMake::canAddSoldier(UnitType type) const {
  // The tests run in a fixed order and the first failure gives the code, so a full queue is
  // reported even when gold is short as well.
  if (building_ == nullptr || player_ == nullptr) return kNotBound;
  if (building_->getHp() < 1 || building_->isUnderConstruction()) return kNotReady;
  // The front entry in production counts too: with the default size of 8, one in work and seven
  // waiting refuse a ninth.
  if (static_cast<int32_t>(queue_.size()) >= getQueueSize()) return kQueueFull;
  const CFGUnit* row = CFGUnit::getConfig(type);
  if (row == nullptr || row->buildingType != building_->getUnitType()) return kNotProducedHere;
  if (row->gold > 0 && player_->getGold() < row->gold) return kNoGold;
  if (row->crystal > 0 && player_->getCrystal() < row->crystal) return kNoCrystal;
  // Only kind 3 names a technology; other kinds than 1 and 3 require nothing.
  if (row->needType == 1 && !player_->hasUnit(row->needId, true)) return kNoRequiredUnit;
  if (row->needType == 3 && !player_->hasTechnology(row->needId)) return kNoRequiredTechnology;
  return kAllowed;
}

// Returns 1 when the order was queued and 0 when it was refused, in which case nothing has been
// paid. The future count drops before the check, so a refused order leaves it too.
int32_t SoldierMake::addSoldier(int32_t unitType, int32_t reservedId) {
  addFutureMakeNum(-1);
  const int32_t code = canAddSoldier(unitType);
  if (code != kAllowed) {
    BattleLogic* logic = building_ != nullptr ? building_->getBattleLogic() : nullptr;
    if (logic != nullptr && player_ != nullptr) logic->robots().abortTrain(player_, unitType);
    // A type without a row has neither producer nor requirement to name.
    const CFGUnit* row = CFGUnit::getConfig(unitType);
    showTips(player_, code, row != nullptr ? row->buildingType : 0, row != nullptr ? row->needId : 0);
    return 0;
  }
  const CFGUnit* row = CFGUnit::getConfig(unitType);
  // Money is taken at order time, population only when the entry starts.
  if (row->gold > 0) player_->addGold(-row->gold, false);
  if (row->crystal > 0) player_->addCrystal(-row->crystal, false);
  const BattleLogic* logic = building_->getBattleLogic();
  const bool novice = logic != nullptr && logic->isNoviceSpecial();
  SoldierMakeData entry;
  entry.unitType = unitType;
  entry.reservedUnitId = reservedId;
  // These times stand while the entry waits; startFront sets both again when production begins.
  entry.remainingMs = novice ? kNoviceMakeMs : row->buildTime;
  entry.totalMs = entry.remainingMs;
  queue_.push_back(entry);
  return 1;
}

// Searches from the back, so the latest order of the type goes first. With A, B, A queued,
// removing A takes the third entry and leaves the A at the front in production.
void SoldierMake::removeSoldier(int32_t unitType) {
  if (player_ == nullptr) return;
  for (auto entry = queue_.rbegin(); entry != queue_.rend(); ++entry) {
    if (entry->unitType != unitType) continue;
    // Copied because the erase destroys the entry, and its started flag is needed afterwards.
    const SoldierMakeData removed = *entry;
    // The base of a reverse iterator points one element further on, so it is advanced by one
    // first: for the last entry, base() is end(), and after std::next it is the entry itself.
    queue_.erase(std::next(entry).base());
    if (queue_.empty()) populationWarned_ = false;
    const CFGUnit* row = CFGUnit::getConfig(unitType);
    if (row == nullptr) return;
    // Only a started entry has taken population; a waiting one has none to give back.
    if (removed.started) player_->addPopulation(-row->population);
    // A refund is not income.
    player_->addGold(row->gold, true);
    player_->addCrystal(row->crystal, true);
    return;
  }
}

void SoldierMake::removeAllSoldier() {
  if (player_ == nullptr) return;
  BattleLogic* logic = building_ != nullptr ? building_->getBattleLogic() : nullptr;
  // An entry whose type has no config row is passed over here, but still leaves the queue with the
  // clear below.
  for (const SoldierMakeData& entry : queue_) {
    const CFGUnit* row = CFGUnit::getConfig(entry.unitType);
    if (row == nullptr) continue;
    if (entry.started) player_->addPopulation(-row->population);
    if (logic != nullptr) logic->robots().abortTrain(player_, entry.unitType);
  }
  queue_.clear();
}

// ---------------------------------------------------------------------------
// Production

void SoldierMake::makeSoldier() {
  if (player_ == nullptr || building_ == nullptr || building_->getHp() < 1) return;
  BattleLogic* logic = building_->getBattleLogic();
  if (logic == nullptr) return;
  // Starting an entry uses up the tick. With a build time of 1000 ms and 100 ms ticks, tick 1
  // starts it, ticks 2 to 11 count down to 0, and tick 12 produces the unit and starts the next
  // entry.
  while (!queue_.empty()) {
    // A hook that declines is asked again on the next tick; production goes on regardless.
    if (!making_ && startMakingAction()) making_ = true;
    SoldierMakeData& front = queue_.front();
    if (!front.started) {
      startFront();
      return;
    }
    // The last step may go below zero, and the excess is not credited to the next entry.
    if (front.remainingMs > 0) {
      front.remainingMs -= logic->getThinkElapsed();
      return;
    }
    // The type is copied out because pop_front destroys the entry that front refers to.
    const UnitType type = front.unitType;
    queue_.pop_front();
    produce(type);
    // The next entry starts in this same tick.
  }
  if (making_ && endMakingAction()) making_ = false;
}

// The caller ends its tick whatever this returns; a waiting entry stays at the front and holds up
// those behind it.
bool SoldierMake::startFront() {
  SoldierMakeData& front = queue_.front();
  const CFGUnit* row = CFGUnit::getConfig(front.unitType);
  if (row == nullptr) return false;  // production of this building stops here
  // Filling the maximum exactly is allowed: at 48 of 50, a unit of 2 starts and a unit of 3 waits.
  if (player_->getPopulation() + row->population > player_->getPopulationMax()) {
    // One tip per stall, not one per tick. The flag is cleared when an entry starts or when
    // removeSoldier empties the queue.
    if (!populationWarned_) {
      populationWarned_ = true;
      stallTip();
    }
    return false;
  }
  populationWarned_ = false;
  player_->addPopulation(row->population);
  front.started = true;
  const BattleLogic* logic = building_->getBattleLogic();
  front.remainingMs = logic->isNoviceSpecial() ? kNoviceMakeMs : row->buildTime;
  front.totalMs = front.remainingMs;
  return true;
}

// While the maximum can still grow the tip points to the supply depot; at the limit it only states
// the fact.
void SoldierMake::stallTip() {
  const int32_t code = player_->getPopulationMax() < player_->getPopulationMaxLimit() ? kPopulationBelowLimit
                                                                                       : kPopulationAtLimit;
  showTips(player_, code, 0, 0);
  building_->getBattleLogic()->services().playBattleSound(kPopulationMaxSound, player_);
}

// The population was already taken in startFront. The id and owner are set before the unit joins
// the battle, and the rally order comes last, when it has its tile.
void SoldierMake::produce(UnitType type) {
  BattleLogic* logic = building_->getBattleLogic();
  Unit* unit = BattleUnitManager::instance(true)->createUnit(type);
  if (unit == nullptr) return;
  unit->setUnitId(logic->getOnlyUnitId());
  unit->setPlayer(player_);
  // Must come before the tile search, which looks around the born building: if that one has been
  // destroyed, this building takes its place.
  if (buildingBorn_ == nullptr || buildingBorn_->getHp() < 1) setBuildingBorn(building_);
  const Soldier* soldier = unit->asSoldier();
  const engine::Vec2 tile = soldier != nullptr ? findCanStandTile(soldier) : building_->getTile();
  logic->addUnit(unit, tile);
  logic->services().playUnitVoice(unit, kSoundMakeComplete);
  logic->services().playBattleSound(kTrainCompleteSound, player_);
  player_->recordTrainCount(unit, 1, false);
  logic->robots().updateRobotTaskStatus(player_, kTaskTrain, type);
  RobotCommandRecord record;
  record.trigger = kRobotSoldierMade;
  record.owner = player_;
  record.building = unit;  // the record's one unit: the new one
  record.unitType = type;
  logic->robots().recordRobotCommand(record);
  TimeLog::saveLogFormat("%d, SoldierMake unitid: %d, type: %d at(%f,%f)", logic->getBattleTime(), unit->getUnitId(),
                         type, static_cast<double>(unit->getTile().x), static_cast<double>(unit->getTile().y));
  sendToRally(unit);
}

void SoldierMake::sendToRally(Unit* unit) const {
  engine::Vec2 point = getRallyPoint();
  Unit* rallyUnit = rallyUnit_;
  // When units are born at another building, that building's rally target replaces this one's. If
  // its producer is not a SoldierMake the cast gives null and the own target stays.
  if (buildingBorn_ != nullptr && buildingBorn_ != building_) {
    if (const SoldierMake* main = dynamic_cast<const SoldierMake*>(buildingBorn_->asProducer())) {
      point = main->getRallyPoint();
      rallyUnit = main->getRallyUnit();
    }
  }
  // A harvester takes the rally unit as its target without the attack test. Another unit that
  // cannot attack it goes on to the point below, which is then the rally unit's position.
  if (rallyUnit != nullptr && (unit->getUnitType() == unittype::kHarvester || unit->canAttack(rallyUnit))) {
    unit->setFightStatus(kFightAttack);
    unit->setTarget(rallyUnit, 0);
    return;
  }
  // Both coordinates at kNoPoint mean that no rally point was set, and the unit stays where it was
  // born.
  if (point.x == kNoPoint && point.y == kNoPoint) return;
  unit->setFightStatus(kFightMoveWithAttack);
  unit->addWaypoint(point);
  unit->setMovePending(true);
  unit->setSlowCounter(0);
}

engine::Vec2 SoldierMake::findCanStandTile(const Soldier* soldier) const {
  const Building* born = buildingBorn_ != nullptr ? buildingBorn_ : building_;
  const engine::Rect block = born->getBlockRect();
  const MapManager* map = born->getMap();
  const TileData* free = map != nullptr ? map->findCanStandTile(block, soldier, kStandSearchMode) : nullptr;
  // With no map or no free tile the unit is put half a tile outside the block's lowest corner: a
  // block starting at (10, 20) gives (9.5, 19.5).
  if (free == nullptr) return engine::Vec2(block.getMinX() - 0.5f, block.getMinY() - 0.5f);
  const engine::Vec2 tile(static_cast<float>(free->tileX), static_cast<float>(free->tileY));
  // On tile (4, 7) a radius of 18 stands at (4.5, 7.5), a radius of 19 at (4, 7).
  return soldier->getRadius() <= kTileCentreRadius ? tile + engine::Vec2(0.5f, 0.5f) : tile;
}

// ---------------------------------------------------------------------------
// Tips (a name that is missing leaves its place empty)

void SoldierMake::showTips(BattlePlayer* player, int32_t code, int32_t buildingType, int32_t requirementId) {
  BattleLogic* logic = player != nullptr ? player->getLogic() : nullptr;
  if (logic == nullptr || player != logic->getSelf() || logic->isRecovering() || code == kAllowed) return;
  const LanguageManager* language = LanguageManager::instance(true);
  BattleTipGo go = BattleTipGo::kNone;
  int32_t data = 0;
  std::string text;
  switch (code) {
    case kNotReady:
    case kNotProducedHere:
      text = language->getLanguage("AddSoldierError2", std::vector<std::string>{unitName(buildingType)});
      break;
    case kQueueFull:
    case kNoGold:
    case kNoCrystal:
    case kPopulationAtLimit:
      // The refusal code is part of the language key, so renumbering the enum would change the
      // texts: kNoGold reads "AddSoldierError5".
      text = language->getLanguage("AddSoldierError" + std::to_string(code));
      break;
    case kNoRequiredUnit:
      text = language->getLanguage("AddSoldierError7", std::vector<std::string>{unitName(requirementId)});
      go = BattleTipGo::kNoBuilding;
      data = requirementId;
      break;
    case kNoRequiredTechnology:
      text = language->getLanguage("AddSoldierError8", std::vector<std::string>{technologyName(requirementId)});
      go = BattleTipGo::kNoTechnology;
      data = requirementId;
      break;
    case kPopulationBelowLimit:
      text = language->getLanguage("AddSoldierError9");
      go = BattleTipGo::kNoBuilding;
      data = unittype::kSupplyDepot;
      IV_LOGD(kTag, "buildingType 0 %d %d", buildingType, requirementId);
      break;
    default:
      text = "AddSoldier error.";
      break;
  }
  logic->showBattleTip(text, go, data);
}

// ---------------------------------------------------------------------------
// State hash

void SoldierMake::hashProduction(StateHasher& hasher) const {
  // The making flag follows the animation hooks, which decline while a client
  // recovers: it is presentation, like the future count.
  hasher.add(populationWarned_, mainBuilding_, rallyPoint_.x, rallyPoint_.y);
  // Units enter the hash by id, since pointers differ between clients; -1 stands for none.
  hasher.add(rallyUnit_ != nullptr ? rallyUnit_->getUnitId() : int32_t{-1},
             buildingBorn_ != nullptr ? buildingBorn_->getUnitId() : int32_t{-1}, static_cast<int32_t>(queue_.size()));
  for (const SoldierMakeData& entry : queue_) {
    hasher.add(entry.unitType, entry.reservedUnitId, entry.remainingMs, entry.totalMs, entry.started);
  }
}
