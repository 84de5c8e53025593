// The fight-status state machine of a unit and its movement: how an order's
// waypoints become roads, how a unit chases a target, returns to its post and
// runs from an attacker it cannot answer, and the turns of body and gun. The
// road itself is walked by the soldier's path following; this file fills the
// road and schedules the planning, only on think ticks.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "battle/logic/BattleLogic.h"
#include "battle/map/MapManager.h"
#include "battle/map/TileData.h"
#include "battle/unit/Unit.h"
#include "battle/unit/UnitCallFunc.h"
#include "battle/unit/UnitSequence.h"
#include "battle/unit/UnitTurn.h"
#include "foundation/LogicMath.h"
#include "foundation/MergeSort.h"
#include "foundation/TimeLog.h"

namespace {

// A search that found nothing is not repeated for this long.
constexpr int32_t kBackOffMs = 200;
constexpr int32_t kComeBackIntervalMs = 2000;
// An escape with nowhere to stand waits this long before the next one.
constexpr int32_t kEscapeRetryMs = 2000;
constexpr float kEscapeFar = 12.0f;
constexpr float kEscapeNear = 4.0f;
// A separate gun turns this much faster than the body.
constexpr float kGunTurnFactor = 1.2222f;
// Soldiers of a crowd radius up to this stand on a tile's centre.
constexpr float kSmallRadius = 18.0f;
constexpr float kTileDistanceTolerance = 1.6f;
// Heights are in pixels; one unit of the third axis of a distance is 56 of them.
constexpr int32_t kHeightPerTile = 56;
// A chase or an escape reaches tiles the unit may stand on in the walking sense.
constexpr int kStandMode = 1;

// Bits of `cleanSlots`: the check codes whose targets a handler drops.
constexpr unsigned bit(int code) { return 1u << code; }
constexpr unsigned kNormalDrops =
    bit(Unit::kCheckDead) | bit(Unit::kCheckNotAttackable) | bit(Unit::kCheckOutOfReach) | bit(Unit::kCheckOutOfRange);
constexpr unsigned kAllDrops = kNormalDrops | bit(Unit::kCheckBeyondView);

// The (0, 0) that stands for "none" in standing tiles and come-back points.
const engine::Vec2 kUnset(0.0f, 0.0f);

float length(const engine::Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Scratch of one planning step; a think tick plans one road at a time.
struct PlanningLists {
  std::vector<engine::Vec2> road;
  std::vector<Unit::TileWithDistance> standingTiles;
  std::vector<Unit::TileWithDistance> scratch;
};
PlanningLists& planningLists() {
  static thread_local PlanningLists lists;
  return lists;
}

}  // namespace

// ---------------------------------------------------------------------------
// Handler steps

bool Unit::beforeNextThink() const { return getBattleTime() < nextThinkTime_; }

void Unit::backOff() { nextThinkTime_ = getBattleTime() + kBackOffMs; }

bool Unit::cleanSlots(unsigned codes, int firstSlot) {
  bool lostDeadOrForbidden = false;
  const int slots = std::min(getTargetsMax(), static_cast<int>(kTargetSlots));
  for (int slot = firstSlot; slot < slots; ++slot) {
    const int code = checkTarget(targets_[slot]);
    if ((codes & bit(code)) == 0) continue;
    if (code == kCheckDead || code == kCheckNotAttackable) lostDeadOrForbidden = true;
    setTarget(nullptr, slot);
  }
  reorganizeTargets();
  return lostDeadOrForbidden;
}

void Unit::fillSlots(const std::vector<Unit*>& found) {
  size_t next = 0;
  const int slots = getTargetsMax();
  for (int slot = 0; slot < kTargetSlots && slot < slots && next < found.size(); ++slot) {
    if (targets_[slot] == nullptr) setTarget(found[next++], slot);
  }
}

void Unit::fightOrderedTarget() {
  chaseTime_ = 0;
  if (getTargetsMax() > 1) {
    cleanSlots(kAllDrops, 1);
    fillSlots(findTarget(true));  // slot 0 stays the ordered target
  }
  if (isInFiringRange(targets_[0])) attackLogic();
}

// ---------------------------------------------------------------------------
// Fight-status handlers

void Unit::fightStatusNormal() {
  if (beforeNextThink()) return;
  if (!canMove()) {
    fightStatusHold();
    return;
  }
  if (!canAttack()) return;
  // A target beyond view is kept: the chase goes on until its time is up.
  if (cleanSlots(kNormalDrops, 0) && targets_[0] == nullptr) {
    chaseTime_ = 0;
    stand();
  }
  const std::vector<Unit*> found = findTarget(true);
  if (found.empty()) {
    backOff();
  } else {
    fillSlots(found);
  }
  Unit* target = targets_[0];
  if (target == nullptr || stealth_) {
    comeBack();
  } else if (isInFiringRange(target)) {
    attackLogic();
    chaseTime_ = 0;
  } else if (chaseTime_ != 0) {
    if (getBattleTime() >= chaseTime_) {
      setTarget(nullptr, 0);
      chaseTime_ = 0;
    }
  } else {
    catchUp(nullptr);
  }
}

Unit::MarchStep Unit::marchStep() const {
  if (beforeNextThink()) return MarchStep::kWait;
  if (fightStatus_ == kFightMoveWithAttack) {
    if (!canMove()) return MarchStep::kHold;
    return canAttack() ? MarchStep::kSeekTargets : MarchStep::kMove;
  }
  return canMove() ? MarchStep::kMove : MarchStep::kStop;
}

void Unit::fightStatusMove() {
  switch (marchStep()) {
    case MarchStep::kMove:
      moveLogic();
      break;
    case MarchStep::kStop:
      setFightStatus(kFightNormal);
      break;
    default:
      break;
  }
}

void Unit::pursueTarget0(void (Unit::*giveUp)()) {
  const bool chaseRunning = chaseTime_ != 0 && getBattleTime() < chaseTime_;
  switch (checkTarget(targets_[0])) {
    case kCheckBeyondView:
      if (!canMove()) {
        (this->*giveUp)();
      } else if (chaseTime_ == 0) {
        catchUp(nullptr);
      } else if (!chaseRunning) {
        (this->*giveUp)();  // one chase, and the target is still out of sight
      }
      break;
    case kCheckOutOfReach:
    case kCheckOutOfRange:
      if (!canMove()) {
        (this->*giveUp)();
      } else if (!chaseRunning) {
        catchUp(nullptr);
      }
      break;
    case kCheckInRange:
      fightOrderedTarget();
      break;
    default:
      (this->*giveUp)();  // a lost slot 0 is cleaned by the next handler
      break;
  }
}

void Unit::fightStatusAttack() {
  if (beforeNextThink()) return;
  if (!canAttack()) {
    setFightStatus(kFightNormal);
    return;
  }
  pursueTarget0(&Unit::onAttackGiveUp);
}

void Unit::fightStatusHold() {
  if (beforeNextThink()) return;
  if (!canAttack()) return;
  if (cleanSlots(kAllDrops, 0) && targets_[0] == nullptr) stand();
  const std::vector<Unit*> found = findTarget(true);  // no chase list on Hold
  if (found.empty()) {
    backOff();
  } else {
    fillSlots(found);
  }
  Unit* target = targets_[0];
  if (target != nullptr && !stealth_ && isInFiringRange(target)) attackLogic();
}

void Unit::fightStatusRevengeAttack() {
  if (beforeNextThink()) return;
  // Every way out resumes the march: the waypoint queue still holds it, or
  // the point where the unit was hit.
  if (!canAttack()) {
    resumeMarch();
    return;
  }
  pursueTarget0(&Unit::resumeMarch);
}

void Unit::fightStatusMoveWithAttack() {
  switch (marchStep()) {
    case MarchStep::kHold:
      fightStatusHold();
      return;
    case MarchStep::kMove:
      moveLogic();
      return;
    case MarchStep::kSeekTargets:
      break;
    default:
      return;
  }
  cleanSlots(kAllDrops, 0);
  const std::vector<Unit*> found = findTarget(false);  // in range only, never chasing
  if (found.empty()) {
    backOff();
  } else {
    fillSlots(found);
  }
  Unit* target = targets_[0];
  if (target == nullptr) {
    moveLogic();
  } else if (isInFiringRange(target)) {
    attackLogic();
    chaseTime_ = 0;
  }
}

void Unit::onAttackGiveUp() {
  chaseTime_ = 0;
  setTarget(nullptr, 0);
  if (unitStatus_ == kUnitStatusMove) {
    setFightStatus(kFightMoveWithAttack);
  } else {
    setFightStatus(kFightNormal);
    stand();
  }
}

// ---------------------------------------------------------------------------
// Planning and walking

void Unit::moveLogic() {
  if (!movePending_) return;
  movePending_ = false;
  const engine::Vec2 position = engine::Node::getPosition();
  // Already there: nothing to plan.
  waypoints_.erase(waypoints_.begin(), waypoints_.begin() + static_cast<std::ptrdiff_t>(waypointsReached()));
  if (waypoints_.empty()) {
    setFightStatus(kFightNormal);
    onMoveLogicFinish();
    return;
  }
  std::vector<engine::Vec2>& road = planningLists().road;
  findRoad(road, waypoints_.front());
  if (road.size() < 2) {
    // No road: the next think tick finds the queue empty.
    waypoints_.clear();
    return;
  }
  // The road may end short of the waypoint; its end is where the unit goes.
  const engine::Vec2 destination = road.back();
  waypoints_.front() = destination;
  // A kind that jumps clears its waypoints in `move`: the log reads the copy.
  move(road);
  TimeLog::saveLogFormat("%d,moveLogic unitid(%d) unittype(%d) (%f,%f) -> (%f,%f)", getBattleTime(), unitId_, type_,
                         static_cast<double>(position.x), static_cast<double>(position.y),
                         static_cast<double>(destination.x), static_cast<double>(destination.y));
}

size_t Unit::waypointsReached() const {
  const engine::Vec2 position = engine::Node::getPosition();
  size_t reached = 0;
  while (reached < waypoints_.size() && waypoints_[reached] == position) ++reached;
  return reached;
}

bool Unit::asksMeshRoads() const {
  return unitClass_ == kUnitClassSoldier && getMoveType() != kMoveAir && getMap() != nullptr;
}

bool Unit::nextRoadQuestion(RoadQuestion& question) const {
  if (!movePending_ || getHp() < 1 || !asksMeshRoads()) return false;
  if (fightStatus_ != kFightMove && fightStatus_ != kFightMoveWithAttack) return false;
  const MarchStep step = marchStep();
  // Seeking targets while firing: the think most likely fires again instead;
  // otherwise it finds none in range and marches on.
  if (step != MarchStep::kMove && (step != MarchStep::kSeekTargets || unitStatus_ == kUnitStatusAttack)) {
    return false;
  }
  const size_t reached = waypointsReached();
  if (reached == waypoints_.size()) return false;
  question.from = engine::Node::getPosition();
  question.to = waypoints_[reached];
  question.soldier = this;
  question.exactOnly = false;
  return true;
}

void Unit::findRoad(std::vector<engine::Vec2>& road, const engine::Vec2& to) {
  road.clear();
  const engine::Vec2 from = engine::Node::getPosition();
  if (getMoveType() == kMoveAir) {
    road.push_back(from);
    road.push_back(to);
    return;
  }
  if (asksMeshRoads()) getMap()->findRoad(road, from, to, this, false);
}

float Unit::move(const std::vector<engine::Vec2>& road) {
  if (road.size() < 2) {
    if (unitStatus_ == kUnitStatusMove) stand();
    return 0.0f;
  }
  setUnitStatus(kUnitStatusMove);
  stopBattleAction(bodyTurnAction_);
  bodyTurnAction_ = nullptr;
  lastShotDirection_ = -1;
  stopBattleAction(gunTurnAction_);
  gunTurnAction_ = nullptr;

  const float turnSpeed = getTurnSpeed();
  if (turnSpeed > 0.0f) {
    const int16_t bodyTo = directionByTagetPos(road[1], road[0]);
    UnitAction* body = UnitSequence::create(
        {UnitTurn::create(UnitTurn::BODY, direction_, bodyTo, turnSpeed, sixteenDirections_, true),
         UnitCallFunc::create([this] { bodyTurnAction_ = nullptr; })});
    bodyTurnAction_ = body;
    runBattleAction(body);
    if (hasSeparateGun_) {
      const int16_t gunTo = directionByTagetPos(road.back(), road[0]);
      UnitAction* gun = UnitSequence::create(
          {UnitTurn::create(UnitTurn::GUN, gunDirection_, gunTo, turnSpeed * kGunTurnFactor, sixteenDirections_, true),
           UnitCallFunc::create([this] { gunTurnAction_ = nullptr; })});
      gunTurnAction_ = gun;
      runBattleAction(gun);
    }
  }
  slowCheckTime_ = getBattleTime() + kSlowCheckMs;
  moveStartPoint_ = engine::Node::getPosition();
  road_.assign(road.begin(), road.end());

  // Travel time over the tiles: from the unit's tile through every road point.
  float tiles = 0.0f;
  engine::Vec2 from = tile_;
  for (const engine::Vec2& point : road) {
    const engine::Vec2 to = pointToTile(point);
    tiles += length(to - from);
    from = to;
  }
  const float speed = getMoveSpeed();
  // A unit of speed 0 never gets there; its travel time is none rather than
  // an infinity that processors turn into different integers.
  return speed > 0.0f ? tiles / speed : 0.0f;
}

float Unit::turnGun(int16_t direction) {
  stopBattleAction(gunTurnAction_);
  gunTurnAction_ = nullptr;
  const float turnSpeed = getTurnSpeed();
  if (turnSpeed <= 0.0f) {
    setDirectionGun(direction);
    return 0.0f;
  }
  const UnitTurn::FLAG flag = hasSeparateGun_ ? UnitTurn::GUN : UnitTurn::BODY;
  const float speed = hasSeparateGun_ ? turnSpeed * kGunTurnFactor : turnSpeed;
  UnitAction* turn =
      UnitSequence::create({UnitTurn::create(flag, getDirectionGun(), direction, speed, sixteenDirections_, true),
                            UnitCallFunc::create([this] { gunTurnAction_ = nullptr; })});
  gunTurnAction_ = turn;
  runBattleAction(turn);
  return turn->getDuration();
}

bool Unit::catchUp(Unit* target) {
  const int32_t now = getBattleTime();
  if (now < chaseTime_ || !canMove()) return false;
  // A unit of speed 0 would chase for ever: it does not chase at all.
  if (getMoveSpeed() <= 0.0f) return false;
  if (target == nullptr) target = targets_[0];
  if (target == nullptr) return false;
  const engine::Vec2 tile = findNearestTileFromTarget(target);
  if (tile == kUnset) return false;
  std::vector<engine::Vec2>& road = planningLists().road;
  findRoad(road, tileToPoint(tile));
  if (road.size() < 2) return false;
  const float seconds = move(road);
  assert(now < (1 << 24));
  chaseTime_ = logicmath::toInt(static_cast<float>(now) + seconds * 1000.0f);
  return true;
}

bool Unit::tileDistanceCompare(const TileWithDistance& a, const TileWithDistance& b) {
  if (std::fabs(a.first - b.first) < kTileDistanceTolerance) return a.second < b.second;  // nearer to the unit
  return a.first > b.first;  // farther from the target's tile
}

engine::Vec2 Unit::findNearestTileFromTarget(const Unit* target) const {
  const float rangeMin = static_cast<float>(getFiringRangeMin());
  const engine::Vec2 targetTile = target->getTile();
  const int32_t targetClass = target->getUnitClass();
  if (rangeMin < 1.0f && (targetClass == kUnitClassSoldier || targetClass == kUnitClassMineral)) {
    return engine::Vec2(std::floor(targetTile.x) + 0.5f, std::floor(targetTile.y) + 0.5f);
  }
  return findStandingTile(target, static_cast<float>(std::min<int>(getFiringRangeMax(), getFiringRangeMin() + 2)));
}

engine::Vec2 Unit::findStandingTile(const Unit* target, float reach) const {
  const MapManager* map = getMap();
  if (map == nullptr) return kUnset;
  const float rangeMin = static_cast<float>(getFiringRangeMin());
  const engine::Vec2 targetTile = target->getTile();
  const engine::Rect block = target->getBlockRect();
  const int32_t firstY = logicmath::toInt(block.getMinY() - reach);
  const int32_t endY = logicmath::toInt(block.getMaxY() + reach);
  const int32_t firstX = logicmath::toInt(block.getMinX() - reach);
  const int32_t endX = logicmath::toInt(block.getMaxX() + reach);
  PlanningLists& lists = planningLists();
  std::vector<TileWithDistance>& found = lists.standingTiles;
  found.clear();
  for (int32_t y = firstY; y < endY; ++y) {
    for (int32_t x = firstX; x < endX; ++x) {
      if (!map->canStand(x, y, this, kStandMode)) continue;
      const engine::Vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float toTarget = length(countAttackTile(centre, block, false) - centre);
      if (toTarget < rangeMin || toTarget > reach) continue;
      TileWithDistance record;
      record.tile = centre;
      record.first = std::max(std::fabs(targetTile.x - centre.x), std::fabs(targetTile.y - centre.y));
      record.second = length(centre - tile_);
      found.push_back(record);
    }
  }
  if (found.empty()) return kUnset;
  stableMergeSort(found, &Unit::tileDistanceCompare, lists.scratch);
  return found.front().tile;
}

engine::Vec2 Unit::getAttackTile(const Unit* target) const {
  const engine::Rect block = target->getBlockRect();
  const engine::Vec2 targetTile = target->getTile();
  if (block.size.width <= 3.0f && block.size.height <= 3.0f) return targetTile;
  // A large target is aimed at its inner part, or at the line through its tile.
  engine::Rect narrowed;
  if (block.size.width > 3.0f) {
    narrowed.origin.x = block.origin.x + 1.0f;
    narrowed.size.width = block.size.width - 2.0f;
  } else {
    narrowed.origin.x = targetTile.x - 0.5f;
    narrowed.size.width = 1.0f;
  }
  if (block.size.height > 3.0f) {
    narrowed.origin.y = block.origin.y + 1.0f;
    narrowed.size.height = block.size.height - 2.0f;
  } else {
    narrowed.origin.y = targetTile.y - 0.5f;
    narrowed.size.height = 1.0f;
  }
  return countAttackTile(tile_, narrowed, false);
}

// The logical scale, never the node's: a selection pulse on one client must
// not move an aim point.
engine::Vec2 Unit::getAttackPosition(const Unit* target) const {
  engine::Vec2 point = tileToPoint(getAttackTile(target));
  point.y += static_cast<float>(target->aimOffset_) + static_cast<float>(target->height_) * target->logicalScale_;
  return point;
}

float Unit::logicalDistance3D(const Unit* target) const {
  const engine::Vec2 aim = getAttackTile(target);
  const float dx = aim.x - tile_.x;
  const float dy = aim.y - tile_.y;
  const float dz = static_cast<float>(target->height_ / kHeightPerTile) - static_cast<float>(height_ / kHeightPerTile);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float Unit::logicalDistance3D(float tileX, float tileY, float z) const {
  const float dx = tileX - tile_.x;
  const float dy = tileY - tile_.y;
  const float dz = z - static_cast<float>(height_) / static_cast<float>(kHeightPerTile);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// ---------------------------------------------------------------------------
// Coming back and escaping

void Unit::comeBack() {
  if (flying_) return;
  const int32_t now = getBattleTime();
  if (now < nextComeBackTime_) return;
  nextComeBackTime_ = now + kComeBackIntervalMs;
  if (comeBackPoint_ == kUnset || comeBackPoint_ == engine::Node::getPosition()) return;
  if (!stealth_) setFightStatus(kFightMoveWithAttack);
  road_.clear();
  waypoints_.clear();
  waypoints_.push_back(comeBackPoint_);
  comeBackPoint_ = kUnset;
}

void Unit::escape(Unit* attacker) {
  if (fightStatus_ != kFightNormal || attacker == nullptr) return;
  if (targets_[0] != nullptr && targets_[0]->getHp() >= 1) return;
  const int32_t now = getBattleTime();
  if (now < chaseTime_ || !canMove() || unitClass_ != kUnitClassSoldier) return;
  MapManager* map = getMap();
  if (map == nullptr) return;

  // Away from the attacker: twelve tiles, or four when there is nowhere to stand.
  const engine::Vec2 away = tile_ - attacker->tile_;
  const float awayLength = length(away);
  const engine::Vec2 unit = awayLength > 0.0f ? engine::Vec2(away.x / awayLength, away.y / awayLength) : kUnset;
  const auto tileAt = [this, &unit](float reach) {
    return engine::Vec2(std::floor(tile_.x + reach * unit.x), std::floor(tile_.y + reach * unit.y));
  };
  const auto standable = [this, map](const engine::Vec2& tile, engine::Vec2& chosen) {
    if (map->canStand(logicmath::toInt(tile.x), logicmath::toInt(tile.y), this, kStandMode)) {
      chosen = tile;
      return true;
    }
    if (const TileData* free = map->findCanStandTile(tile, this, kStandMode)) {
      chosen = engine::Vec2(free->tileX, free->tileY);
      return true;
    }
    return false;
  };
  engine::Vec2 destination = tileAt(kEscapeFar);
  if (!standable(tileAt(kEscapeFar), destination) && !standable(tileAt(kEscapeNear), destination)) {
    chaseTime_ = now + kEscapeRetryMs;
    destination = tileAt(kEscapeFar);
  }
  if (getAgentRadius() <= kSmallRadius) destination = destination + engine::Vec2(0.5f, 0.5f);
  std::vector<engine::Vec2>& road = planningLists().road;
  findRoad(road, tileToPoint(destination));
  if (road.size() < 2) return;
  comeBackPoint_ = road.back();
  const float seconds = move(road);
  chaseTime_ = logicmath::toInt(static_cast<float>(now) + seconds * 1000.0f);
}
