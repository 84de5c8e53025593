/*
 * Turns type ids into unit objects and answers questions about the battle's unit list and the
 * local player's selection. The list queries walk the logic's units through listed(), convert each
 * entry with Unit::fromLogic and skip those that convert to null; while no logic is set the list
 * is empty and they find nothing. Selecting a unit retains it, and each path that takes it out of
 * selectedUnits_ releases it once: deselection, the die event and the destructor. The die listener
 * is registered by the constructor and taken back by the destructor.
 */
#include "battle/unit/BattleUnitManager.h"

#include <cmath>
#include <map>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSceneLink.h"
#include "battle/unit/Unit.h"
#include "battle/unit/UnitDieEvent.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "foundation/CFGUnit.h"
#include "battle/unit/AirCommand.h"
#include "battle/unit/AirShip.h"
#include "battle/unit/AircommandLab.h"
#include "battle/unit/AmericanSoldier.h"
#include "battle/unit/ApocalypseTank.h"
#include "battle/unit/ArmoredVehicle.h"
#include "battle/unit/Barrack.h"
#include "battle/unit/BarrackLab.h"
#include "battle/unit/Bomber.h"
#include "battle/unit/ChariotFactory.h"
#include "battle/unit/ChariotLab.h"
#include "battle/unit/Decor.h"
#include "battle/unit/Engineer.h"
#include "battle/unit/FireCar.h"
#include "battle/unit/FlakTank.h"
#include "battle/unit/FlyMan.h"
#include "battle/unit/GrizzlyTank.h"
#include "battle/unit/Harvester.h"
#include "battle/unit/HeavyArmorTank.h"
#include "battle/unit/JFighter.h"
#include "battle/unit/LightTank.h"
#include "battle/unit/MindController.h"
#include "battle/unit/MineralCrystal.h"
#include "battle/unit/MineralFactory.h"
#include "battle/unit/MineralGold.h"
#include "battle/unit/MirageTank.h"
#include "battle/unit/MissileCenter.h"
#include "battle/unit/Missiles.h"
#include "battle/unit/MutantBug.h"
#include "battle/unit/PrismTower.h"
#include "battle/unit/Radar.h"
#include "battle/unit/Robot.h"
#include "battle/unit/Rock.h"
#include "battle/unit/RocketCar.h"
#include "battle/unit/SpacetimeMan.h"
#include "battle/unit/Spider.h"
#include "battle/unit/Spy.h"
#include "battle/unit/StealthFighter.h"
#include "battle/unit/SuicideTank.h"
#include "battle/unit/SupplyDepot.h"
#include "battle/unit/TeslaTrooper.h"
#include "battle/unit/TransportPlane.h"
#include "battle/unit/Tree.h"

namespace {

constexpr const char* kTag = "BattleUnitManager";

// Both ends belong to the range.
bool inRange(UnitType type, UnitType first, UnitType last) { return type >= first && type <= last; }

bool isAlive(const Unit* unit) { return unit != nullptr && unit->getHp() > 0; }

// Integer division keeps the thousands: 11000 to 11999 pass, 10999 and 12000 do not.
bool isProductionFamily(UnitType type) { return type / 1000 == 11; }

// The class of a type id; null for ids that name no unit kind.
Unit* constructUnit(UnitType type) {
  // The range families are tried before the switch and hand the id to create, since one class
  // serves a whole span of ids there. The classes in the switch take no id, so each case stands
  // for exactly one type.
  if (inRange(type, unittype::kGoldFirst, unittype::kGoldLast)) return MineralGold::create(type);
  if (inRange(type, unittype::kCrystalFirst, unittype::kCrystalLast)) return MineralCrystal::create(type);
  if (inRange(type, unittype::kTreeFirst, unittype::kTreeLast)) return Tree::create(type);
  if (inRange(type, unittype::kRockFirst, unittype::kRockLast)) return Rock::create(type);
  if (inRange(type, unittype::kDecorFirst, unittype::kDecorLast)) return Decor::create(type);
  switch (type) {
    case unittype::kRadar:
      return Radar::create();
    case unittype::kBarrack:
      return Barrack::create();
    case unittype::kChariotFactory:
      return ChariotFactory::create();
    case unittype::kAirCommand:
      return AirCommand::create();
    case unittype::kBarrackLab:
      return BarrackLab::create();
    case unittype::kChariotLab:
      return ChariotLab::create();
    case unittype::kAircommandLab:
      return AircommandLab::create();
    case unittype::kMineralFactory:
      return MineralFactory::create();
    case unittype::kMissiles:
      return Missiles::create();
    case unittype::kPrismTower:
      return PrismTower::create();
    case unittype::kSupplyDepot:
      return SupplyDepot::create();
    case unittype::kMissileCenter:
      return MissileCenter::create();
    case unittype::kHarvester:
      return Harvester::create();
    case unittype::kAmericanSoldier:
      return AmericanSoldier::create();
    case unittype::kTeslaTrooper:
      return TeslaTrooper::create();
    case unittype::kMutantBug:
      return MutantBug::create();
    case unittype::kMindController:
      return MindController::create();
    case unittype::kRobot:
      return Robot::create();
    case unittype::kSpacetimeMan:
      return SpacetimeMan::create();
    case unittype::kEngineer:
      return Engineer::create();
    case unittype::kSpy:
      return Spy::create();
    case unittype::kGrizzlyTank:
      return GrizzlyTank::create();
    case unittype::kFlakTank:
      return FlakTank::create();
    case unittype::kLightTank:
      return LightTank::create();
    case unittype::kApocalypseTank:
      return ApocalypseTank::create();
    case unittype::kMirageTank:
      return MirageTank::create();
    case unittype::kHeavyArmorTank:
      return HeavyArmorTank::create();
    case unittype::kSuicideTank:
      return SuicideTank::create();
    case unittype::kRocketCar:
      return RocketCar::create();
    case unittype::kArmoredVehicle:
      return ArmoredVehicle::create();
    case unittype::kSpider:
      return Spider::create();
    case unittype::kFireCar:
      return FireCar::create();
    case unittype::kFlyMan:
      return FlyMan::create();
    case unittype::kBomber:
      return Bomber::create();
    case unittype::kStealthFighter:
      return StealthFighter::create();
    case unittype::kAirShip:
      return AirShip::create();
    case unittype::kTransportPlane:
      return TransportPlane::create();
    case unittype::kJFighter:
      return JFighter::create();
    // An unknown id is no error here; createPicture logs it.
    default:
      return nullptr;
  }
}

}  // namespace

BattleUnitManager::BattleUnitManager() {
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  // The callback captures this, so the listener must not outlive the manager; the destructor takes
  // it back.
  dieListener_ =
      dispatcher->addCustomEventListener(kEventUnitDie, [this](engine::CustomEvent* event) { onUnitDie(event); });
  // The registration number is kept beside the pointer so that the destructor can name the
  // listener without reading the object, which may be gone by then.
  if (dieListener_ != nullptr) dieRegistration_ = dieListener_->getRegistration();
}

BattleUnitManager::~BattleUnitManager() {
  // The director may have dropped every listener since (a reset before the
  // clear list runs): only a registration that still stands is taken back,
  // and the pointer is never followed.
  if (dieListener_ != nullptr) {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(dieListener_, dieRegistration_);
  }
  // Gives back the retain that setSelectUnits took for each selected unit.
  for (Unit* unit : selectedUnits_) unit->release();
  selectedUnits_.clear();
}

// ---------------------------------------------------------------------------
// Factory

Unit* BattleUnitManager::createUnit(UnitType type) {
  // Commands from any player can name a type: an unknown one is refused here,
  // and so is a type whose table row is missing (its unit would be a shell
  // without hit points, sight or footprint).
  Unit* unit = createPicture(type);
  // createPicture has already logged the refusal.
  if (unit == nullptr) return nullptr;
  if (unit->getConfig() == nullptr) {
    IV_LOGW(kTag, "unit type %d has no row in the unit table; not created", type);
    return nullptr;  // the autoreleased unit goes with the pool
  }
  return unit;
}

Unit* BattleUnitManager::createPicture(UnitType type) {
  Unit* unit = constructUnit(type);
  if (unit == nullptr) IV_LOGW(kTag, "unit type %d names no unit kind; not created", type);
  return unit;
}

// ---------------------------------------------------------------------------
// Queries

const std::vector<LogicUnit*>& BattleUnitManager::listed() const {
  // A shared empty vector, so that a reference can be answered while no logic is set and stays
  // valid after the call.
  static const std::vector<LogicUnit*> none;
  return battleLogic_ != nullptr ? battleLogic_->getUnits() : none;
}

BattlePlayer* BattleUnitManager::getMyPlayer() const {
  return battleLogic_ != nullptr ? battleLogic_->getSelf() : nullptr;
}

bool BattleUnitManager::isOwnedBySelf(const Unit* unit) const {
  const BattlePlayer* self = getMyPlayer();
  // The null test matters: without it a unit that has no owner would count as the local player's
  // whenever there is no local player.
  return self != nullptr && unit->getPlayer() == self;
}

// The first unit of the unit tree in the list with the id, through the
// logic's index; only when a listed unit of another kind holds the id first
// is the list walked.
Unit* BattleUnitManager::getUnitById(int id) const {
  if (battleLogic_ == nullptr) return nullptr;
  LogicUnit* first = battleLogic_->getUnitById(id);
  // An unknown id passes null into fromLogic, so fromLogic must go on accepting null.
  if (first == nullptr || first->isBattleUnit()) return Unit::fromLogic(first);
  for (LogicUnit* listedUnit : listed()) {
    Unit* unit = Unit::fromLogic(listedUnit);
    if (unit != nullptr && unit->getUnitId() == id) return unit;
  }
  return nullptr;
}

// Answers the first living match in list order, so with two such buildings the one listed earlier
// wins. The hit points are tested because a dead unit can still be in the list.
Unit* BattleUnitManager::getUnitByPlayer(long long playerId, UnitType type) const {
  for (LogicUnit* listedUnit : listed()) {
    Unit* unit = Unit::fromLogic(listedUnit);
    if (unit == nullptr) continue;
    const BattlePlayer* owner = unit->getPlayer();
    if (isAlive(unit) && unit->getType() == type && owner != nullptr && owner->getPlayerId() == playerId) {
      return unit;
    }
  }
  return nullptr;
}

int BattleUnitManager::getUnitIdByPlayer(long long playerId, UnitType type) const {
  const Unit* unit = getUnitByPlayer(playerId, type);
  // 0 stands for "no such unit", so callers test for it before they use the id.
  return unit != nullptr ? unit->getUnitId() : 0;
}

// Picks one living production building of the player. A mineral factory wins as soon as it is met;
// otherwise the highest type id wins, and the first listed among equals. With types 11002, 11005
// and 11005 in the list, and none of them the mineral factory, the answer is the first 11005. Null
// when the player has no such building.
Unit* BattleUnitManager::getBuildingPreference(long long playerId) const {
  Unit* best = nullptr;
  for (LogicUnit* listedUnit : listed()) {
    Unit* unit = Unit::fromLogic(listedUnit);
    if (unit == nullptr) continue;
    const BattlePlayer* owner = unit->getPlayer();
    if (!isAlive(unit) || unit->getUnitClass() != kUnitClassBuilding || owner == nullptr ||
        owner->getPlayerId() != playerId || !isProductionFamily(unit->getType())) {
      continue;
    }
    if (unit->getType() == unittype::kMineralFactory) return unit;
    if (best == nullptr || unit->getType() > best->getType()) best = unit;
  }
  return best;
}

const std::vector<Soldier*>& BattleUnitManager::getSoldier() const {
  std::vector<Soldier*>& soldiers = soldierList_;
  soldiers.clear();
  for (LogicUnit* listedUnit : listed()) {
    Unit* unit = Unit::fromLogic(listedUnit);
    if (unit == nullptr || !isAlive(unit) || unit->getUnitClass() != kUnitClassSoldier) continue;
    // The unit class alone is not relied on: a unit that asSoldier() does not convert is left out,
    // so the list holds no null.
    if (Soldier* soldier = unit->asSoldier()) soldiers.push_back(soldier);
  }
  return soldiers;
}

// Hit points are not tested here, unlike in getSoldier: a dead unit of the local player is
// answered for as long as it is listed.
const std::vector<Unit*>& BattleUnitManager::getOwnUnits() const {
  std::vector<Unit*>& own = ownList_;
  own.clear();
  for (LogicUnit* listedUnit : listed()) {
    Unit* unit = Unit::fromLogic(listedUnit);
    if (unit != nullptr && isOwnedBySelf(unit)) own.push_back(unit);
  }
  return own;
}

// ---------------------------------------------------------------------------
// Selection

const std::vector<Unit*>& BattleUnitManager::getSelSoldier() const {
  // The selection may also hold buildings or units of other players, since setSelectUnits tests
  // only for life. This filter leaves the player's own living soldiers, in selection order.
  std::vector<Unit*>& soldiers = selectedSoldierList_;
  soldiers.clear();
  for (Unit* unit : selectedUnits_) {
    if (isAlive(unit) && unit->getUnitClass() == kUnitClassSoldier && isOwnedBySelf(unit)) soldiers.push_back(unit);
  }
  return soldiers;
}

void BattleUnitManager::setSelectUnits(const std::vector<Unit*>& units, int feedback) {
  // The old selection goes first, which empties selectedUnits_. The argument must therefore not be
  // the vector getSelectedUnits() answers, or the loop below would find nothing; a caller passes a
  // copy of it.
  unSelectAllUnits();
  std::map<UnitType, int> countByType;
  UnitType leadingType = 0;
  Unit* leadingUnit = nullptr;
  std::map<UnitType, Unit*> firstByType;
  for (Unit* unit : units) {
    if (!isAlive(unit)) continue;
    unit->selected();
    // Balanced by the release in unSelectAllUnits, unselectUnit, onUnitDie or the destructor. A
    // unit given twice is listed and retained twice.
    unit->retain();
    selectedUnits_.push_back(unit);
    const UnitType type = unit->getType();
    // The leading type is found while counting. For types A, B, B the first A leads with 1, then
    // the second B reaches 2 and takes over. Another A after that only draws level at 2, so B
    // keeps the lead.
    const int count = ++countByType[type];
    // emplace does nothing when the type is already there, so the entry stays the first unit of
    // its type, and that unit gives the voice.
    firstByType.emplace(type, unit);
    if (leadingUnit == nullptr) {
      leadingType = type;
      leadingUnit = unit;
    } else if (type != leadingType && count > countByType[leadingType]) {
      // Ties stay with the type that reached the count first.
      leadingType = type;
      leadingUnit = firstByType[type];
    }
  }
  // Only the value 1 brings voice, guide line and event; with any other value the selection
  // changes silently. An empty selection with 1 skips the voice but still restarts the guide line
  // time and sends the event.
  if (feedback != 1) return;
  if (leadingUnit != nullptr && battleLogic_ != nullptr) battleLogic_->services().playUnitVoice(leadingUnit, 0);
  guideLineTime_ = kGuideLineSeconds;
  if (battleLogic_ != nullptr && battleLogic_->getScene() != nullptr) battleLogic_->getScene()->showGuideLine();
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventBattleUnitSelected);
}

void BattleUnitManager::setSelectUnit(Unit* unit) {
  if (unit == nullptr) return;
  // An enemy in stealth cannot be picked; an allied one can.
  if (unit->isStealth() && !unit->isAllianceUnit()) return;
  // Selecting one unit replaces the whole selection and always gives the feedback.
  setSelectUnits({unit}, 1);
  if (unit->getUnitClass() == kUnitClassSoldier) unit->firingRangeShow();
}

void BattleUnitManager::unSelectAllUnits() {
  std::vector<Unit*> previous;
  // The member is emptied before any unit is told, so code reached from unselected() already sees
  // no selection and cannot disturb this loop by changing the list. The release comes last because
  // it may be the one that ends the unit.
  previous.swap(selectedUnits_);
  for (Unit* unit : previous) {
    unit->unselected();
    unit->release();
  }
}

void BattleUnitManager::unSelectAllBuilding() {
  // The first selected unit decides for all: a selection that starts with a soldier stays whole
  // even if a building follows.
  if (!selectedUnits_.empty() && selectedUnits_.front()->getUnitClass() == kUnitClassBuilding) unSelectAllUnits();
}

void BattleUnitManager::unselectUnit(Unit* unit) {
  for (auto it = selectedUnits_.begin(); it != selectedUnits_.end(); ++it) {
    if (*it != unit) continue;
    // The entry leaves the list before the unit is told and released, so the list never holds a
    // unit that is already gone. The erase invalidates the iterator, hence the return; one call
    // takes out one entry. A unit that is not selected, or null, changes nothing.
    selectedUnits_.erase(it);
    unit->unselected();
    unit->release();
    return;
  }
}

void BattleUnitManager::onUnitDie(engine::CustomEvent* event) {
  // Without an event or record nothing is named as dead, and only the hit point test below drops
  // units.
  const UnitDieEvent* record = event != nullptr ? static_cast<const UnitDieEvent*>(event->getUserData()) : nullptr;
  const Unit* dead = record != nullptr ? record->dead : nullptr;
  std::vector<Unit*> dropped;
  // Packs the survivors to the front in their old order while reading the same vector. The write
  // position never passes the read position, so nothing unread is overwritten. From a, b, c with b
  // dead, a and c move to the front and the erase cuts the tail.
  auto kept = selectedUnits_.begin();
  for (Unit* unit : selectedUnits_) {
    // Any selected unit without hit points goes too, not just the one the event names.
    if (unit == dead || unit->getHp() < 1) {
      dropped.push_back(unit);
    } else {
      *kept++ = unit;
    }
  }
  selectedUnits_.erase(kept, selectedUnits_.end());
  // Released only once the list no longer names them, since this may be the last hold on a unit.
  for (Unit* unit : dropped) unit->release();
}

// ---------------------------------------------------------------------------
// Touch picking and rectangles

Unit* BattleUnitManager::getSelectUnitByPos(const engine::Vec2& touch) const {
  // Picks the unit whose body centre is nearest to the touch among those whose box holds it. The
  // box test runs in the parent's space, where the bounding box is given, while the distance is
  // measured in world space, like the touch. The owner is not tested, so units of other players
  // can be answered.
  Unit* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (LogicUnit* listedUnit : listed()) {
    Unit* unit = Unit::fromLogic(listedUnit);
    if (unit == nullptr) continue;
    const engine::Node* parent = unit->getParent();
    const int32_t unitClass = unit->getUnitClass();
    if (parent == nullptr || !unit->canOperating()) continue;
    if (unitClass != kUnitClassSoldier && unitClass != kUnitClassBuilding && unitClass != kUnitClassMineral) continue;
    engine::Rect box = unit->getBoundingBox();
    if (unitClass != kUnitClassMineral) {
      // Widened on both sides: a box from x 200 to 300 becomes 150 to 350, origin 150 and width
      // 200. Minerals keep their exact box.
      box = engine::Rect(box.origin.x - kTouchMargin, box.origin.y - kTouchMargin, box.size.width + 2 * kTouchMargin,
                         box.size.height + 2 * kTouchMargin);
    }
    if (!box.containsPoint(parent->convertToNodeSpace(touch))) continue;
    const engine::Vec2 centre = parent->convertToWorldSpace(unit->getBodyCenterPosition());
    const engine::Vec2 offset = centre - touch;
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // The strict comparison leaves a tie with the unit listed first.
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = unit;
      nearestDistance = distance;
    }
  }
  return nearest;
}

bool BattleUnitManager::isUnitInWindows(const Unit* unit) const {
  if (battleLogic_ == nullptr || unit == nullptr) return false;
  // Only the unit's position point is tested, so a picture that still reaches into the screen does
  // not count once that point is outside.
  return battleLogic_->getCurScreenRect().containsPoint(unit->getPosition());
}

// Appends to out without clearing it, so a caller can gather several types into one vector and
// must empty it when it wants a fresh answer.
void BattleUnitManager::getRectTeamByType(const engine::Rect& rect, UnitType type, std::vector<Unit*>& out) const {
  for (LogicUnit* listedUnit : listed()) {
    Unit* unit = Unit::fromLogic(listedUnit);
    if (unit == nullptr || unit->getType() != type || !isOwnedBySelf(unit) || !isAlive(unit) ||
        !unit->canOperating()) {
      continue;
    }
    if (type == unittype::kHarvester) {
      // A harvester that is putting up a building is left out, so an order to the team does not
      // reach it.
      LogicHarvester* harvester = unit->asHarvester();
      if (harvester != nullptr && harvester->getBuildingMaking() != nullptr) continue;  // constructing
    }
    if (rect.containsPoint(unit->getBodyCenterPosition())) out.push_back(unit);
  }
}

void BattleUnitManager::getRectTeamByType(const engine::Rect& rect, std::vector<Unit*>& out) const {
  for (LogicUnit* listedUnit : listed()) {
    Unit* unit = Unit::fromLogic(listedUnit);
    // Takes every soldier type but the harvester. Units already selected are skipped, so the
    // answer holds only units that could be added to the selection. This one appends to out as
    // well.
    if (unit == nullptr || !isOwnedBySelf(unit) || unit->getUnitClass() != kUnitClassSoldier ||
        unit->getType() == unittype::kHarvester || unit->isSelected() || !unit->canOperating()) {
      continue;
    }
    if (rect.containsPoint(unit->getBodyCenterPosition())) out.push_back(unit);
  }
}

// Answers the units on the screen; the rectangle itself is not tested.
const std::vector<Unit*>& BattleUnitManager::getRectTeam(const engine::Rect& /*rect*/,
                                                         const std::vector<Unit*>& units) const {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Rect screen(0.0f, 0.0f, window.width, window.height);
  std::vector<Unit*>& onScreen = onScreenList_;
  // The answer's own vector is emptied first, so units must not be the list an earlier call
  // answered.
  onScreen.clear();
  for (Unit* unit : units) {
    if (unit == nullptr) continue;
    const engine::Node* parent = unit->getParent();
    const engine::Vec2 centre = unit->getBodyCenterPosition();
    // The centre is given in the parent's space and is brought to world space before it is
    // compared with the window; without a parent it is taken as it is.
    if (screen.containsPoint(parent != nullptr ? parent->convertToWorldSpace(centre) : centre)) onScreen.push_back(unit);
  }
  return onScreen;
}

// Appends the local player's living units of the group; out is not cleared, which the overload
// below does before it calls this one.
void BattleUnitManager::getTeamById(int16_t group, std::vector<Unit*>& out) const {
  for (LogicUnit* listedUnit : listed()) {
    Unit* unit = Unit::fromLogic(listedUnit);
    if (unit != nullptr && isOwnedBySelf(unit) && unit->getTeamId() == group && isAlive(unit)) out.push_back(unit);
  }
}

const std::vector<Unit*>& BattleUnitManager::getTeamById(int16_t group, bool operableOnly) const {
  std::vector<Unit*>& team = teamList_;
  team.clear();
  getTeamById(group, team);
  if (!operableOnly) return team;
  // Packs the operable units to the front in place, as onUnitDie does with the selection, so the
  // group's order is kept.
  auto kept = team.begin();
  for (Unit* unit : team) {
    if (unit->canOperating()) *kept++ = unit;
  }
  team.erase(kept, team.end());
  return team;
}
