/*
 * Runs the harvester's work cycle on top of the soldier's fighting: mine a field, carry the load
 * to a refinery, unload, return to ore, and in between construct or repair buildings. setTarget
 * records what a target means for the work, setFightStatus ends the running jobs, and attackLogic
 * redirects the harvester when its target no longer suits its load. mine and unLoadMineral close
 * the cycle by calling the two searches, findFactoryLogic and findMineralLogic. The remembered
 * field and the building in making are held by retained pointers, while the field and the building
 * point back to their harvester, so both sides must be cleared together.
 */
#include "battle/unit/Harvester.h"

#include <cmath>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/StateHasher.h"
#include "battle/unit/Building.h"
#include "battle/unit/Mineral.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGUnit.h"
#include "foundation/LogicMath.h"

namespace {

// Squared tile reach of the field search after construction and the wrong-kind penalty.
constexpr float kFieldReach = 900.0f;
// One more than the largest score within reach, so a field of the other kind loses to one of the
// wanted kind at any allowed distance.
constexpr float kOtherKindPenalty = 901.0f;
// A refinery serves a field strictly within this squared tile distance.
constexpr float kRefineryReach = 625.0f;
// Squared tile reach of the field search while mining, and its penalties.
constexpr float kMiningReach = 400.0f;
constexpr float kMiningPenalty = 401.0f;

float squaredTiles(const engine::Vec2& a, const engine::Vec2& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Retains the new unit before releasing the old one, so the slot owns exactly one reference to
// whatever it points at. Storing the same unit again changes nothing.
void holdRetained(Unit*& slot, Unit* unit) {
  if (slot == unit) return;
  if (unit != nullptr) unit->retain();
  if (slot != nullptr) slot->release();
  slot = unit;
}

Mineral* fieldOf(Unit* unit) {
  return unit != nullptr && unit->getUnitClass() == kUnitClassMineral ? static_cast<Mineral*>(unit) : nullptr;
}

Building* buildingOf(Unit* unit) {
  return unit != nullptr && unit->getUnitClass() == kUnitClassBuilding ? static_cast<Building*>(unit->asBuilding())
                                                                        : nullptr;
}

}  // namespace

Harvester::Harvester() {
  setType(unittype::kHarvester);
  setResourceFolder("Harvester");
  setRadius(kAgentRadius);
  setSelectCircleSize(kSelectCircleSize);
}

bool Harvester::init() {
  if (!Soldier::init()) return false;
  goodsFlag_ = engine::Sprite::create();
  goodsFlag_->setVisible(false);
  addChild(goodsFlag_);
  return true;
}

// The factor 3 tests for a third without dividing. With a capacity of 300, 100 gold shows no flag
// and 101 does. Each kind is tested alone, so 90 gold and 90 crystal show none.
const char* Harvester::goodsFlagFor(int32_t gold, int32_t crystal, int32_t capacity) {
  if (3 * gold <= capacity && 3 * crystal <= capacity) return nullptr;
  return gold > crystal ? "%s/%s/%d/flag_%%d.png" : "%s/%s/%d/flag1_%%d.png";
}

void Harvester::updateGoods(int mode, float frameDelay) {
  if (goodsFlag_ == nullptr || !isPresentationOn()) return;
  const char* pattern = goodsFlagFor(goldCarried_, crystalCarried_, getLoadCapacity());
  if (pattern == nullptr) {
    goodsFlag_->stopAllActions();
    goodsFlag_->setVisible(false);
    return;
  }
  playAction(goodsFlag_, getDirection(), pattern, mode, frameDelay, 0.0f);
  goodsFlag_->setVisible(true);
}

// Gives back the retained references and clears the field's and building's pointers to this
// harvester, which would otherwise dangle.
Harvester::~Harvester() { free(); }

Harvester* Harvester::create() { return initAutoreleased(new Harvester()); }

int32_t Harvester::getMineralType(const Unit* unit) {
  if (unit == nullptr) return 0;
  const int32_t type = unit->getUnitType();
  if (type >= 1101 && type <= 1199) return 1;
  if (type >= 1201 && type <= 1299) return 2;
  return 0;
}

int32_t Harvester::getLoadCapacity() const {
  const CFGUnit* row = getConfig();
  return row != nullptr ? row->loadCapacity : 0;
}

bool Harvester::isFull() const { return goldCarried_ + crystalCarried_ >= getLoadCapacity(); }

void Harvester::setMineral(Unit* mineral) { holdRetained(mineral_, mineral); }

// A logic unit that is no battle unit is treated like null and empties the slot.
void Harvester::setBuildingMaking(LogicUnit* building) {
  holdRetained(buildingMaking_, building != nullptr && building->isBattleUnit() ? Unit::fromLogic(building) : nullptr);
}

void Harvester::dropConstruction() {
  if (Building* building = buildingOf(buildingMaking_)) {
    // The back pointer is cleared while the reference is still held. A building that has meanwhile
    // been given another builder keeps that one.
    if (building->getBuildHarvester() == this) building->setBuildHarvester(nullptr);
  }
  setBuildingMaking(nullptr);
}

// Touches the claim only when it is this harvester's, since several harvesters can remember the
// same field.
void Harvester::releaseClaim() {
  Mineral* field = fieldOf(mineral_);
  if (field != nullptr && field->getHarvester() == this) field->setHarvester(nullptr);
}

void Harvester::free() {
  // Must come before the field is forgotten, because the claim is found through mineral_.
  releaseClaim();
  setMineral(nullptr);
  dropConstruction();
}

void Harvester::detachFromBattle() {
  free();
  Soldier::detachFromBattle();
}

void Harvester::giveUpBuild() {
  Building* building = buildingOf(buildingMaking_);
  if (building == nullptr) return;
  BattleLogic* logic = getBattleLogic();
  if (building->isBeforeBuildStart()) {
    const CFGUnit* row = building->getConfig();
    if (getPlayer() != nullptr && row != nullptr) {
      // A refund, like the building's own ones: not counted as income.
      getPlayer()->addGold(row->gold, true);
      getPlayer()->addCrystal(row->crystal, true);
    }
    // dropConstruction gives up this harvester's reference, so an extra one keeps the building
    // alive through sell().
    building->retain();
    dropConstruction();
    building->sell();
    building->release();
  } else if (logic != nullptr) {
    logic->robots().abortBuild(getPlayer(), building);
  }
}

// giveUpBuild needs buildingMaking_ and therefore runs before dropConstruction. The remembered
// field survives, so a later search still knows its kind. The repair flag is cleared here, so one
// raised by setTarget lasts only until the next status change.
void Harvester::setFightStatus(int32_t status) {
  releaseClaim();
  giveUpBuild();
  dropConstruction();
  stopMoveAround();
  repair_ = false;
  Soldier::setFightStatus(status);
}

void Harvester::setTarget(LogicUnit* target, int slot) {
  Soldier::setTarget(target, slot);
  if (slot != 0 || target == nullptr || !target->isBattleUnit()) return;
  Unit* unit = Unit::fromLogic(target);
  if (unit->getUnitClass() == kUnitClassMineral) {
    setMineral(unit);
    return;
  }
  Building* building = buildingOf(unit);
  if (building == nullptr) return;
  // A building site is measured against its HP built so far, a finished building against its full
  // HP. A refinery also counts as needing nothing when the harvester carries a load: at 400 of 500
  // HP it raises the repair flag for an empty harvester but not for a loaded one.
  bool needsNothing;
  if (building->isUnderConstruction()) {
    needsNothing = building->getHp() >= building->getBuiltHp();
  } else if (building->getUnitType() == unittype::kMineralFactory) {
    needsNothing = building->getHp() >= building->getHpMax() || goldCarried_ + crystalCarried_ > 0;
  } else {
    needsNothing = building->getHp() >= building->getHpMax();
  }
  if (!needsNothing) repair_ = true;
}

void Harvester::onBuildFinish() {
  stopMoveAround();
  dropConstruction();
  BattleLogic* logic = getBattleLogic();
  if (logic == nullptr) return;
  // Still known here, because dropConstruction leaves the remembered field alone. With no such
  // field the kind is 0 and both kinds compete by distance only.
  const int32_t kind = getMineralType(mineral_);
  std::vector<Unit*> refineries;
  Unit* field = nullptr;
  float best = 0.0f;
  // One pass collects the own finished refineries and finds the best field. They are matched
  // afterwards, since a refinery may come later in the list than the field it serves.
  for (LogicUnit* listed : logic->getUnits()) {
    if (!listed->isBattleUnit() || listed->getHp() <= 0) continue;
    Unit* unit = Unit::fromLogic(listed);
    if (unit->getUnitType() == unittype::kMineralFactory && unit->getPlayer() == getPlayer() &&
        !unit->isUnderConstruction()) {
      refineries.push_back(unit);
    }
    if (unit->getUnitClass() != kUnitClassMineral) continue;
    float score = squaredTiles(getTile(), unit->getTile());
    // Tested before the penalty is added, so a field of the other kind within 30 tiles stays a
    // candidate.
    if (score > kFieldReach) continue;
    if (kind != 0 && getMineralType(unit) != kind) score += kOtherKindPenalty;
    if (field == nullptr || score < best) {
      field = unit;
      best = score;
    }
  }
  Unit* refinery = nullptr;
  if (field != nullptr) {
    // Takes the first refinery in unit order that lies less than 25 tiles from the field, not the
    // nearest. If the chosen field has none, no other field is tried and the harvester goes to
    // normal status.
    for (Unit* candidate : refineries) {
      if (squaredTiles(candidate->getTile(), field->getTile()) < kRefineryReach) {
        refinery = candidate;
        break;
      }
    }
  }
  if (refinery == nullptr) {
    setTarget(nullptr, 0);
    setFightStatus(kFightNormal);
    return;
  }
  if (isFull()) {
    // Only remembered, not targeted, so that unLoadMineral can send the harvester there after the
    // load is delivered.
    setMineral(field);
    setTarget(refinery, 0);
  } else {
    setTarget(field, 0);
  }
  setFightStatus(kFightAttack);
}

void Harvester::moveAround() {
  ++moveAroundCount_;
  if (moveAroundCount_ % kHitsPerWalk != 0 || buildingMaking_ == nullptr) return;
  // The eight points lie on the block widened by one tile on each side. A block of 3 by 3 at (10,
  // 10) gives x0 = 9 and w = 5, so the walk uses x values 9, 11.5 and 14.
  const engine::Rect block = buildingMaking_->getBlockRect();
  const float x0 = block.origin.x - 1.0f;
  const float y0 = block.origin.y - 1.0f;
  const float w = static_cast<float>(static_cast<int32_t>(block.size.width + 2.0f));
  const float h = static_cast<float>(static_cast<int32_t>(block.size.height + 2.0f));
  const engine::Vec2 around[8] = {{x0, y0},         {x0 + w / 2, y0},     {x0 + w, y0}, {x0 + w, y0 + h / 2},
                                  {x0 + w, y0 + h}, {x0 + w / 2, y0 + h}, {x0, y0 + h}, {x0, y0 + h / 2}};
  // Hit 4 leads to point 1, hit 8 to point 2, and hit 32 wraps round to point 0.
  const engine::Vec2 tile = around[(moveAroundCount_ / kHitsPerWalk) % 8];
  // The walk goes through the road the crowd follows (the crowd moves every
  // soldier); it takes the straight tile distance at the move speed, and fire
  // holds meanwhile.
  getRoad().clear();
  getRoad().push_back(tileToPoint(tile));
  setUnitStatus(UnitStatus(kUnitStatusMove));
  setLastShotDirection(-1);
  const float speed = getMoveSpeed();
  const float walk = std::sqrt(squaredTiles(getTile(), tile));
  // 5 tiles at a speed of 2 take 2500 ms. A speed of 0 gives no walking time, and the end stays 0,
  // which means no walk and avoids the division.
  const int32_t walkMs = speed > 0.0f ? logicmath::toInt(walk / speed * 1000.0f) : 0;
  moveAroundEnd_ = walkMs > 0 ? getBattleTime() + walkMs : 0;
}

bool Harvester::isMovingAround() const {
  // Ends at the computed time or as soon as the road is empty, whichever comes first.
  return moveAroundEnd_ != 0 && getBattleTime() < moveAroundEnd_ && !getRoad().empty();
}

bool Harvester::findTargetCompare(const Unit* a, const Unit* b) const {
  const bool aField = a->getUnitClass() == kUnitClassMineral;
  const bool bField = b->getUnitClass() == kUnitClassMineral;
  if (aField != bField) return aField;
  const engine::Vec2& back = getComeBackPoint();
  const engine::Vec2 reference = back.x == 0.0f && back.y == 0.0f ? getTile() : pointToTile(back);
  return squaredTiles(a->getTile(), reference) < squaredTiles(b->getTile(), reference);
}

bool Harvester::canAttack(const Unit* target) const { return canAttackForHarvester(target, false); }

// Enemy soldiers and buildings go to the soldier's own rules first. What remains is decided as
// work: fields to mine, own sites to construct, and damaged buildings of the own team to repair. A
// soldier or building without a player does not count as own team.
bool Harvester::canAttackForHarvester(const Unit* target, bool byOrder) const {
  if (target == nullptr || target == this) return false;
  const int32_t targetClass = target->getUnitClass();
  const bool fighting = targetClass == kUnitClassSoldier || targetClass == kUnitClassBuilding;
  const bool ownTeam = fighting && target->getPlayer() != nullptr && getPlayer() != nullptr &&
                       target->getOwnerTeam() == getOwnerTeam();
  if (fighting && !ownTeam) return Soldier::canAttack(target);
  // While moving with attack the harvester picks no work for itself. Enemies were already decided
  // above, and a player's order still passes.
  if (getFightStatus() == kFightMoveWithAttack && !byOrder) return false;
  if (ownTeam) {
    if (targetClass == kUnitClassSoldier) return false;
    const Building* building = static_cast<const Building*>(target);
    // A building of another player on the team can only be repaired, never constructed or used for
    // unloading.
    if (target->getPlayer() != getPlayer()) return target->getHp() > 0 && target->getHp() < target->getHpMax();
    if (target->getHp() <= 0) return false;
    if (building->isUnderConstruction()) {
      // One builder per site: it is open to a harvester only while it has no builder or this one.
      return building->getBuildHarvester() == nullptr || building->getBuildHarvester() == this;
    }
    if (byOrder) return target->getHp() < target->getHpMax();
    // An undamaged refinery is accepted as the harvester's own choice, but an order needs damage.
    return target->getHp() < target->getHpMax() || target->getUnitType() == unittype::kMineralFactory;
  }
  return targetClass == kUnitClassMineral && target->getHp() > 0 && target->getExpectHp() > 0;
}

// Checks first whether the target still makes sense for the load. Where it does not, a search may
// set a new target and the call returns false without firing.
bool Harvester::attackLogic() {
  Unit* target = getTarget(0);
  if (Mineral* field = fieldOf(target)) {
    if (isFull()) {
      findFactoryLogic();
      return false;
    }
    if (field->getHarvester() != nullptr && field->getHarvester() != this) {
      findMineralLogic(0);
      return false;
    }
    // Claims the field, so that findMineralLogic of other harvesters ranks it lower and their
    // attackLogic turns away from it.
    field->setHarvester(this);
  } else if (target != nullptr && target->getUnitType() == unittype::kMineralFactory && !target->isUnderConstruction() &&
             goldCarried_ + crystalCarried_ == 0 && target->getHp() >= target->getHpMax()) {
    // An empty harvester has nothing to unload at an intact refinery, so it looks for ore.
    findMineralLogic(0);
    return false;
  }
  if (isMovingAround()) return false;
  stopMoveAround();
  return Soldier::attackLogic();
}

void Harvester::fightStatusNormal() { comeBack(); }

void Harvester::onAttackGiveUp() {
  const Unit* target = getTarget(0);
  if (target != nullptr && target->getUnitClass() == kUnitClassMineral) {
    findMineralLogic(0);
    return;
  }
  Soldier::onAttackGiveUp();
}

void Harvester::mine(Unit* field, int amount, BattlePlayer* bulletPlayer) {
  // Amount and kind are read up front, since the field is not touched again after
  // dieAndRemoveSelf. A hit of 50 on a field with 30 left kills it and loads 30.
  const int32_t left = field->getHp();
  const int32_t kind = getMineralType(field);
  if (amount < left) {
    field->setHp(left - amount);
    addLoadMineral(kind, amount);
    return;
  }
  field->setHp(0);
  field->onDie(this, bulletPlayer);
  field->dieAndRemoveSelf();
  addLoadMineral(kind, left);
}

void Harvester::addLoadMineral(int32_t kind, int32_t amount) {
  int32_t* added = kind == 1 ? &goldCarried_ : kind == 2 ? &crystalCarried_ : nullptr;
  if (added == nullptr) return;
  *added += amount;
  const int32_t capacity = getLoadCapacity();
  // Only the kind just added is cut back. With a capacity of 100, 60 gold and 30 crystal, adding
  // 20 gold makes 110, and gold is set to 70.
  if (goldCarried_ + crystalCarried_ >= capacity) {
    const int32_t other = kind == 1 ? crystalCarried_ : goldCarried_;
    *added = capacity - other;
  }
  if (isFull()) {
    // The claim is released at once, so other harvesters can mine while this one drives to unload.
    releaseClaim();
    if (buildingMaking_ == nullptr) findFactoryLogic();
  }
  updateGoods(kPlayStill, 0.0f);
}

void Harvester::unLoadMineral(Unit* /*refinery*/) {
  const BattleLogic* logic = getBattleLogic();
  if (logic != nullptr && getPlayer() != nullptr && getPlayer() == logic->getSelf()) {
    if (goldCarried_ > 0) showDigingAnimate(goldCarried_, true);
    if (crystalCarried_ > 0) showDigingAnimate(crystalCarried_, false);
  }
  if (BattlePlayer* owner = getPlayer()) {
    owner->addGold(goldCarried_, false);
    owner->addCrystal(crystalCarried_, false);
  }
  // Chosen before the load is cleared: the kind carried in the larger amount, gold on a tie. It is
  // used only when no field is remembered.
  const int32_t next = goldCarried_ < crystalCarried_ ? 2 : 1;
  goldCarried_ = 0;
  crystalCarried_ = 0;
  if (mineral_ == nullptr) {
    findMineralLogic(next);
  } else if (mineral_->getHp() > 0) {
    setTarget(mineral_, 0);
  } else {
    // The remembered field is exhausted but still held, so kind 0 lets the search continue with
    // its kind.
    findMineralLogic(0);
  }
  updateGoods(kPlayStill, 0.0f);
}

void Harvester::onRepairFinish() {
  setTarget(nullptr, 0);
  setFightStatus(kFightNormal);
}

// Scores are squared distances within 20 tiles, at most 400. Another kind and another harvester's
// claim add 401 each, so free fields of the wanted kind come first and claimed fields of the other
// kind last. On equal scores the first in unit order wins.
void Harvester::findMineralLogic(int32_t kind) {
  BattleLogic* logic = getBattleLogic();
  if (logic == nullptr) return;
  if (kind == 0) kind = getMineralType(mineral_);
  Unit* chosen = nullptr;
  float best = 0.0f;
  for (LogicUnit* listed : logic->getUnits()) {
    if (!listed->isBattleUnit()) continue;
    Unit* unit = Unit::fromLogic(listed);
    if (unit->getUnitClass() != kUnitClassMineral || unit->getHp() <= 0 || unit->getExpectHp() <= 0) continue;
    float score = squaredTiles(getTile(), unit->getTile());
    if (score > kMiningReach) continue;
    if (getMineralType(unit) != kind) score += kMiningPenalty;
    const Unit* claim = static_cast<Mineral*>(unit)->getHarvester();
    if (claim != nullptr && claim != this) score += kMiningPenalty;
    if (chosen == nullptr || score < best) {
      chosen = unit;
      best = score;
    }
  }
  if (chosen != nullptr) {
    setTarget(chosen, 0);
  } else if (goldCarried_ + crystalCarried_ > 0) {
    // With nothing left to mine in reach, a partial load is still delivered. Only an empty
    // harvester goes to normal status.
    findFactoryLogic();
  } else {
    setTarget(nullptr, 0);
    setFightStatus(kFightNormal);
  }
}

void Harvester::findFactoryLogic() {
  BattleLogic* logic = getBattleLogic();
  if (logic == nullptr) return;
  Unit* chosen = nullptr;
  float best = 0.0f;
  for (LogicUnit* listed : logic->getUnits()) {
    if (!listed->isBattleUnit()) continue;
    Unit* unit = Unit::fromLogic(listed);
    if (unit->getUnitType() != unittype::kMineralFactory || unit->getPlayer() != getPlayer() || unit->getHp() <= 0 ||
        unit->isUnderConstruction()) {
      continue;
    }
    const float d = distance(unit);
    if (chosen == nullptr || d < best) {
      chosen = unit;
      best = d;
    }
  }
  // Without a suitable refinery the present target stays as it is.
  if (chosen != nullptr) setTarget(chosen, 0);
}

void Harvester::onDie(Unit* killer, BattlePlayer* killerPlayer) {
  // Comes before free(), which forgets the building that has to be refunded or aborted.
  giveUpBuild();
  free();
  Soldier::onDie(killer, killerPlayer);
}

void Harvester::hashLogicState(StateHasher& hasher) const {
  Soldier::hashLogicState(hasher);
  // The allocation mark stays out: only the client that pressed the
  // refinery's harvester button sets it before the echo, and only that
  // button reads it, so the battle state of every client is the same without it.
  hasher.add(repair_, moveAroundCount_, moveAroundEnd_, goldCarried_, crystalCarried_);
  // Units enter the hash by id, because pointer values differ between clients. An empty slot
  // counts as -1.
  hasher.add(mineral_ == nullptr ? int32_t{-1} : mineral_->getUnitId(),
             buildingMaking_ == nullptr ? int32_t{-1} : buildingMaking_->getUnitId());
}
