/*
 * Runs the battle behaviour that movable units share: walking a road inside the crowd, keeping
 * formation, carrying passengers, birth, death and the hit-point bar. calculatePrefVelocity trims
 * the road and hands the crowd a wanted velocity; the crowd answers through setPositionAgent and
 * onMove, onStop or onSlow, and onSlow may plan a new road. stepFormation steers that path through
 * isWait_ and formationSpeed_. A passenger goes from loadTargets_ to loadedSoldiers_ and leaves
 * through unloadQueue_, while loadedNum_ follows the population aboard. These fields enter the
 * state hash, so they must change alike whether or not the battle is drawn.
 */
#include "battle/unit/Soldier.h"

#include <algorithm>
#include <cmath>

#include "battle/crowd/RVOSimulator.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/StateHasher.h"
#include "battle/map/MapManager.h"
#include "battle/map/TileData.h"
#include "battle/unit/HPBar.h"
#include "battle/unit/Spider.h"
#include "battle/unit/UnitFadeTo.h"
#include "battle/unit/UnitHide.h"
#include "battle/unit/UnitScaleTo.h"
#include "battle/unit/UnitSequence.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGUnit.h"
#include "info/SettingInfo.h"

namespace {

// Path following in map pixels: a road point is reached within √2 pixels;
// a soldier near its next point but not on it (within the larger of twice its
// radius and one tile's width, squared) gives that point up after 2 s.
constexpr float kReachedLimit = 2.0f;
constexpr float kNearLimitMin = 70.0f;
constexpr int32_t kStuckGiveUpMs = 2000;
// A point counts as passed 10 pixels beyond it.
constexpr float kCrossMargin = 10.0f;
// The isometric view squashes the ground vertically by this much.
constexpr float kVerticalSquash = 0.6f;
// Length of one logic frame, used to turn a speed into the distance covered before the next
// steering decision.
constexpr float kFrameMs = 25.0f;
// Moves of at most 2^-23 pixels on both axes change nothing.
constexpr float kNoMove = 1.0f / 8388608.0f;
// A move longer than this on an axis points the soldier along it.
constexpr float kTurnMove = 2.0f;

// A crowd move of these distances on the two axes leaves the soldier where it stands.
bool staysPut(float movedX, float movedY) { return movedX <= kNoMove && movedY <= kNoMove; }

// Getting unstuck: a road around blockers goes straight to a point at most
// this many tiles away, else toward one this many tiles along the way.
constexpr float kPassAgentReach = 20.0f;
// Shorter than the reach above, so the intermediate goal lies nearer than a point that would be
// taken directly.
constexpr float kPassAgentStep = 18.0f;
// A tile's centre lies this far below its top corner.
constexpr float kTileCentreDrop = 21.0f;
// Soldiers larger than this look two tiles around for blockers, and land on a
// tile corner when unloaded.
constexpr float kLargeRadius = 18.0f;

// Formations: a member waits while a slower member heading close to its own
// point is not yet this far ahead of it.
constexpr float kFormationAhead = 80.0f;
constexpr float kFormationGoalsApart = 300.0f;

// Transports.
constexpr int kUnloadSearchMode = 3;
constexpr int32_t kUnloadPauseMs = 300;
constexpr float kBoardSeconds = 0.1f;
constexpr float kBoardStretch = 1.2f;

// Presentation.
constexpr float kHpFadeSeconds = 0.5f;
constexpr float kDeathFadeSeconds = 0.9f;
constexpr float kTeamBadgeGap = 20.0f;

float lengthOf(const engine::Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// A unit without a config row counts as 0, both when it boards and when it leaves, so loadedNum_
// stays balanced.
int32_t populationOf(const Soldier* soldier) {
  const CFGUnit* row = soldier->getConfig();
  return row == nullptr ? 0 : row->population;
}

}  // namespace

// These are defaults: the constructor of a derived kind runs afterwards and can replace them.
Soldier::Soldier() {
  setUnitClass(kUnitClassSoldier);
  setAimOffset(kAimOffset);
  setDisplayScale(kDisplayScale);
  setLogicalScale(kDisplayScale);
  setMaxNeighbors(kDefaultMaxNeighbors);
  setNeighborDist(kDefaultNeighborDist);
  setRadius(kDefaultRadius);
  setTimeHorizon(1.0f);
  setTimeHorizonObst(0.5f);
}

// Gives back the references held on load targets, passengers and the displays that live outside
// the soldier. The bar, badge and layers are children, so they are not released here.
Soldier::~Soldier() {
  releaseLoadTargets();
  for (Soldier* carried : loadedSoldiers_) carried->release();
  for (engine::Node* display : {static_cast<engine::Node*>(selectCircle_), static_cast<engine::Node*>(selectLine_),
                                firingRangeNode_, stealthFoundNode_}) {
    if (display != nullptr) display->release();
  }
}

bool Soldier::init() {
  if (!Unit::init()) return false;
  setScale(getDisplayScale());
  // Hidden until born: the fog and the alliance decide then.
  setVisible(false);
  initLayers();
  return true;
}

// The agent's copy of the position is stored before the base class reacts, so the crowd and the
// unit agree on where the soldier stands.
void Soldier::onPositionUpdated() {
  const engine::Vec2 position = getPosition();
  storePositionAgent(RVO::Vector2(position.x, position.y));
  Unit::onPositionUpdated();
}

void Soldier::setTile(float tx, float ty, bool updateMap) { Unit::setTile(tx, ty, updateMap); }

// loaded() locks operation and unloaded() unlocks it, so a passenger cannot be hurt while aboard.
// Its death with the transport therefore sets the hit points directly in onDie.
bool Soldier::isInvincible() const { return !canOperating() || Unit::isInvincible(); }

engine::Vec2 Soldier::getBodyCenterPosition() const {
  const engine::Rect box = getBoundingBox();
  return engine::Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

// ---------------------------------------------------------------------------
// Path following

bool Soldier::isReached(const engine::Vec2& point, float limit) const {
  // No square root is taken, so the limit is in squared pixels: a limit of 2 means about 1.41
  // pixels.
  const engine::Vec2 d = point - getPosition();
  return d.x * d.x + d.y * d.y <= limit;
}

bool Soldier::isCrossed(const engine::Vec2& point) const {
  const engine::Vec2 start = getMoveStartPoint();
  const engine::Vec2 segment = point - start;
  const float segmentLength = lengthOf(segment);
  // The start lies on the point itself, so there is no direction to project on; counting it as
  // crossed also avoids dividing by zero.
  if (segmentLength == 0.0f) return true;
  const engine::Vec2 walked = getPosition() - start;
  // Projects the walked way onto the segment, so a sideways offset does not matter. From (0,0) to
  // (100,0), a soldier at (110,30) has gone 110 along and has crossed; at (109,0) it has not.
  const float along = (walked.x * segment.x + walked.y * segment.y) / segmentLength;
  return along >= segmentLength + kCrossMargin;
}

// Works in three stages: a soldier that may not walk is stopped, the road is trimmed, and the
// velocity toward the remaining front point is set. Trimming comes before the formation wait, so a
// waiting soldier still uses up points it stands on.
void Soldier::calculatePrefVelocity() {
  if (getID() == RVO::Agent::kNoId) return;  // not in the crowd
  const int32_t now = getBattleTime();
  // An attacking or holding soldier keeps its road; only its speed is zeroed, so it can walk on
  // once the status changes.
  if (!canMove() || getUnitStatus() == kUnitStatusAttack || getFightStatus() == kFightHold) {
    setMaxSpeed(0.0f);
    setPrefVelocity(RVO::Vector2());
    setMovePending(true);
    setSlowCounter(0);
    return;
  }
  setMaxSpeed(getMoveSpeed() * kPixelsPerTile);

  // Consume the road points reached or passed.
  std::deque<engine::Vec2>& road = getRoad();
  // Also passed to isReached as a squared distance: with a radius of 17 the limit is 70, which is
  // about 8.4 pixels.
  const float nearLimit = std::max(2.0f * getRadius(), kNearLimitMin);
  // Several points can go in one frame, because the loop goes on after a reached, crossed or
  // abandoned point and ends at the first one still ahead.
  while (!road.empty()) {
    const engine::Vec2 next = road.front();
    if (isReached(next, kReachedLimit)) {
      road.pop_front();
      setMoveStartPoint(next);
      setSlowCheckTime(now + kSlowCheckMs);
      // Snaps the soldier onto the point, so the next segment starts exactly where the road bends
      // and no error is carried along.
      setPosition(next);
      stuckSince_ = 0;
      continue;
    }
    if (isCrossed(next)) {
      road.pop_front();
      setMoveStartPoint(getPosition());
      setSlowCheckTime(now + kSlowCheckMs);
      stuckSince_ = 0;
      continue;
    }
    if (!isReached(next, nearLimit)) break;
    // Near the point but not on it: wait two seconds, then give it up.
    if (stuckSince_ == 0) {
      // Zero means that no wait is running, so the first frame near the point only starts the
      // clock.
      stuckSince_ = now;
      break;
    }
    // The comparison lets exactly 2000 ms pass as still waiting; the point is dropped on the first
    // frame after that.
    if (now - stuckSince_ <= kStuckGiveUpMs) break;
    road.pop_front();
    setMoveStartPoint(getPosition());
    stuckSince_ = 0;
    setSlowCheckTime(now + kSlowCheckMs);
    // Giving up the last point makes the present place the one to come back to, since the goal
    // itself was not reached.
    if (road.empty()) setComeBackPoint(getPosition());
  }

  if (isWait_) {
    setPrefVelocity(RVO::Vector2());
    setMovePending(false);
    return;
  }
  if (road.empty()) {
    setPrefVelocity(RVO::Vector2());
    setSlowCounter(0);
    setMovePending(true);
    return;
  }
  // Steer at speed s in the unsquashed ground plane, never past the point in
  // one frame.
  const engine::Vec2 next = road.front();
  const engine::Vec2 position = getPosition();
  // A formation speed of 0 or below is not in force: stepFormation resets it to -1, and the
  // soldier then uses its own maximum.
  const float speed = formationSpeed_ > 0.0f ? formationSpeed_ : getMaxSpeed();
  const float dx = next.x - position.x;
  const float dy = next.y - position.y;
  const float dyGround = dy / kVerticalSquash;
  // Cannot be zero: the loop above leaves a front point only when it is more than √2 pixels away.
  const float n = std::sqrt(dx * dx + dyGround * dyGround);
  // At speed 70 with dx 30 and dy 24, the ground dy is 24 / 0.6 = 40 and n is 50, so vx is 42 and
  // vy is 40 / 50 * 70 * 0.6 = 33.6. Vertical movement looks slower on screen but is equal on the
  // ground.
  float vx = dx / n * speed;
  float vy = dyGround / n * speed * kVerticalSquash;
  // Each axis is capped on its own. With 1 pixel left the cap is 1 * 1000 / 25 = 40 pixels per
  // second, which lands on the point in one frame instead of overshooting and turning back.
  if (std::fabs(vx * kFrameMs * 0.001f) > std::fabs(dx)) vx = dx * 1000.0f / kFrameMs;
  if (std::fabs(vy * kFrameMs * 0.001f) > std::fabs(dy)) vy = dy * 1000.0f / kFrameMs;
  setPrefVelocity(RVO::Vector2(vx, vy));
}

// ---------------------------------------------------------------------------
// Feedback of the crowd

void Soldier::describeOwner(RVO::OwnerState& state) const {
  const engine::Vec2 tile = getTile();
  state.tile = RVO::Vector2(tile.x, tile.y);
  state.hp = getHp();
  state.unitId = getUnitId();
  state.team = getOwnerTeam();
  state.flying = isFlying();
  state.moving = getUnitStatus() == kUnitStatusMove;
  state.hasWaypoints = !getWaypoints().empty();
  state.workingHarvester = getUnitType() == unittype::kHarvester && getFightStatus() == kFightAttack;
  // The type is tested first because the cast itself checks nothing; a unit of kind kSpider must
  // therefore be a Spider object.
  state.leaping = getUnitType() == unittype::kSpider && static_cast<const Spider*>(this)->isLeaping();
}

// Predicts what setPositionAgent will do, without doing it. Both use staysPut, so a road asked for
// ahead of the update starts from the same position; change the two together.
engine::Vec2 Soldier::positionAfterMove(const RVO::Vector2& agentPosition) const {
  const engine::Vec2 position(agentPosition.x, agentPosition.y);
  const engine::Vec2 old = getPosition();
  return staysPut(std::fabs(position.x - old.x), std::fabs(position.y - old.y)) ? old : position;
}

void Soldier::setPositionAgent(const RVO::Vector2& agentPosition) {
  const engine::Vec2 position(agentPosition.x, agentPosition.y);
  const engine::Vec2 old = getPosition();
  const float movedX = std::fabs(position.x - old.x);
  const float movedY = std::fabs(position.y - old.y);
  if (staysPut(movedX, movedY)) return;
  const int32_t status = getUnitStatus();
  // Small shoves from neighbours fall below this threshold and leave the facing alone, which keeps
  // a crowded soldier from jittering between directions.
  if (movedX > kTurnMove || movedY > kTurnMove) {
    const int16_t direction = directionByTagetPos(position, old);
    if (status != getPreviousUnitStatus() || direction != getDirection()) {
      setPreviousUnitStatus(status);
      // A turn already running keeps control of the direction, but the new status is still
      // recorded above.
      if (getBodyTurnAction() == nullptr) setDirection(direction);
    }
  } else if (status != getPreviousUnitStatus()) {
    // Refreshes the picture for the new status.
    setPreviousUnitStatus(status);
    if (getBodyTurnAction() == nullptr) setDirection(getDirection());
  }
  setPosition(position);
}

void Soldier::onMove() {
  // Only a standing soldier starts to walk here, so movement reported by the crowd cannot
  // overwrite an attack or death status. onStop is guarded the same way from the moving side.
  if (getUnitStatus() != kUnitStatusStand) return;
  setUnitStatus(kUnitStatusMove);
  playMoveAction();
}

void Soldier::onStop() {
  if (getUnitStatus() != kUnitStatusMove) return;
  setUnitStatus(kUnitStatusStand);
  playStandAction();
}

bool Soldier::arrivedAt(const std::deque<engine::Vec2>& road, const engine::Vec2& position) const {
  if (road.size() != 1) return false;
  // Unlike in calculatePrefVelocity, the limit is squared below, so it is a true distance: 70
  // pixels for a radius of 17, and 80 for a radius of 40.
  const float nearLimit = std::max(2.0f * getRadius(), kNearLimitMin);
  const engine::Vec2 d = road.front() - position;
  return d.x * d.x + d.y * d.y < nearLimit * nearLimit;
}

bool Soldier::slowCheckDue() const { return getBattleTime() > getSlowCheckTime(); }

// Decides without changing anything, so nextReplanQuestion can ask it in advance and onSlow can
// ask it again when acting.
Soldier::SlowStep Soldier::slowStep(const engine::Vec2& position) const {
  const std::deque<engine::Vec2>& road = getRoad();
  // Blocked next to the last point: the soldier has arrived.
  if (arrivedAt(road, position)) return SlowStep::kArrive;
  if (getMoveType() == kMoveAir || !slowCheckDue()) return SlowStep::kNone;
  // Past this line the road has a point and the map exists; replanWhenSlow and nextReplanQuestion
  // rely on that without testing again.
  if (road.empty() || getMap() == nullptr) return SlowStep::kCheckOnly;
  // The slow counter alternates the ordinary road with one through agents
  // (when blockers stand around).
  return getSlowCounter() <= 0 && soldiersStandAround() ? SlowStep::kReplanThroughAgents : SlowStep::kReplan;
}

bool Soldier::nextReplanQuestion(RoadQuestion& question) const {
  // onSlow's step at the position the update moves the soldier to, when the
  // update finds it slowed; most soldiers are not due to replan in a given
  // frame, so that is asked first.
  if (!slowCheckDue() || getID() == RVO::Agent::kNoId) return false;
  const RVO::Vector2 velocity = velocityOfUpdate();
  if (!slowedAt(velocity)) return false;
  const engine::Vec2 from = positionAfterMove(positionOfUpdate(velocity));
  // A road through agents is not asked for in advance; it has its own search and goal in
  // replanWhenSlow.
  if (slowStep(from) != SlowStep::kReplan) return false;
  // The start, goal and soldier must match the findRoad call in replanWhenSlow, or the answer
  // prepared here would not fit the road asked for later.
  question.from = from;
  question.to = getRoad().back();
  question.soldier = this;
  question.exactOnly = false;
  return true;
}

void Soldier::onSlow() {
  const SlowStep step = slowStep(getPosition());
  if (step == SlowStep::kNone) return;
  if (step == SlowStep::kArrive) {
    std::deque<engine::Vec2>& road = getRoad();
    setUnitStatus(kUnitStatusStand);
    playStandAction();
    std::deque<engine::Vec2>& waypoints = getWaypoints();
    // A waypoint equal to the reached point is done and must go too, or the soldier would still
    // have it as a goal. The comparison needs the road's front, so it comes before the road is
    // cleared.
    if (!waypoints.empty() && waypoints.front() == road.front()) waypoints.pop_front();
    road.clear();
    setComeBackPoint(getPosition());
    return;
  }
  // The next check is put off even when no road can be planned, so a soldier without a road or map
  // does not repeat the test every frame.
  setSlowCheckTime(getBattleTime() + kSlowCheckMs);
  if (step == SlowStep::kCheckOnly) return;
  replanWhenSlow(step == SlowStep::kReplanThroughAgents);
}

// Needs a map and a road that is not empty, both ensured by slowStep. The new road is built in a
// separate list, since the old one is still read while planning.
void Soldier::replanWhenSlow(bool passAgents) {
  MapManager* map = getMap();
  const std::deque<engine::Vec2>& road = getRoad();
  const engine::Vec2 from = getPosition();
  std::vector<engine::Vec2> plan;
  // Flips between 0 and 1. With blockers around, a counter of 0 gives a road through agents and
  // becomes 1; the next check then takes the ordinary road and returns it to 0.
  setSlowCounter(getSlowCounter() > 0 ? 0 : getSlowCounter() + 1);
  if (!passAgents) {
    map->findRoad(plan, from, road.back(), this, false);
  } else {
    const engine::Vec2 front = road.front();
    const engine::Vec2 frontTile = pointToTile(front);
    const engine::Vec2 d = frontTile - getTile();
    size_t keepFrom = 0;
    engine::Vec2 goal;
    if (std::fabs(d.x) <= kPassAgentReach && std::fabs(d.y) <= kPassAgentReach) {
      goal = front;
      // The detour already ends on the front point, so copying the old road starts at the second
      // one. In the other case the detour stops short and the front point must be kept.
      keepFrom = 1;
    } else {
      // At least one axis exceeds 20 tiles here, so the length is not zero. For d = (30, 40) it is
      // 50, and the step of 18 tiles goes (10.8, 14.4) along the way.
      const float length = lengthOf(d);
      const engine::Vec2 tile = getTile() + d * (kPassAgentStep / length);
      // Rounds down to a whole tile and aims at its centre, rather than at some spot near a tile's
      // edge.
      goal = map->tileToPoint(engine::Vec2(std::floor(tile.x), std::floor(tile.y))) +
             engine::Vec2(0.0f, kTileCentreDrop);
    }
    map->findRoadPassAgent(plan, from, goal, this, false);
    for (size_t i = keepFrom; i < road.size(); ++i) plan.push_back(road[i]);
  }
  const float seconds = move(plan);
  // The time move() returns is in seconds, while battle time counts milliseconds.
  setChaseTime(getBattleTime() + static_cast<int32_t>(seconds * 1000.0f));
}

bool Soldier::soldiersStandAround() const {
  const MapManager* map = getMap();
  if (map == nullptr) return false;
  // One step around checks the 4 diagonal tiles; two steps check 16, since the soldier's own row
  // and column are skipped.
  const int k = getRadius() > kLargeRadius ? 2 : 1;
  const int tx = static_cast<int>(getTile().x);
  const int ty = static_cast<int>(getTile().y);
  for (int i = -k; i <= k; ++i) {
    for (int j = -k; j <= k; ++j) {
      if (i == 0 || j == 0) continue;  // the soldier's own row and column
      const TileData* tile = map->getTileData(tx + i, ty + j);
      if (tile == nullptr) continue;
      for (MapUnit* other : tile->units) {
        if (other == this || other->isFlying()) continue;
        // A neighbour blocks if it attacks, holds, cannot move or belongs to another team. A
        // moving comrade does not count, as it may clear the way by itself.
        if (other->getUnitStatus() == kUnitStatusAttack || other->getFightStatus() == kFightHold ||
            !other->canMove() || (other->hasPlayer() && other->getTeam() != getOwnerTeam())) {
          return true;
        }
      }
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Formations

void Soldier::stepFormation(const std::vector<LogicUnit*>& soldiers) {
  formationSpeed_ = -1.0f;
  isWait_ = false;
  if (formationId_ <= 0) return;
  const std::deque<engine::Vec2>& road = getRoad();
  for (LogicUnit* listed : soldiers) {
    if (road.empty()) return;
    Unit* unit = Unit::fromLogic(listed);
    Soldier* other = unit != nullptr ? unit->asSoldier() : nullptr;
    if (other == nullptr || other == this || other->formationId_ != formationId_) continue;
    const engine::Vec2 heading = road.front() - getPosition();
    const float headingLength = lengthOf(heading);
    const engine::Vec2 apart = other->getPosition() - getPosition();
    // On its own point the soldier has no heading, and nobody is behind it.
    const float ahead = headingLength == 0.0f
                            ? 0.0f
                            : (heading.x * apart.x + heading.y * apart.y) / headingLength - kFormationAhead;
    const std::deque<engine::Vec2>& otherRoad = other->getRoad();
    // A member 50 pixels ahead gives 50 - 80 = -30, so the soldier waits if its own priority
    // number is higher. At 80 pixels or more it walks on. The priority test keeps two members from
    // waiting for each other.
    if (ahead < 0.0f && getFormationPriority() > other->getFormationPriority() && !otherRoad.empty() &&
        lengthOf(road.front() - otherRoad.front()) < kFormationGoalsApart) {
      isWait_ = true;
      return;
    }
    if (!isWait_ && !other->isWait_) {
      // Starts from the soldier's own maximum and drops to the slowest member met: with 140
      // against 105 and 70 it ends at 70.
      if (formationSpeed_ < 0.0f) formationSpeed_ = getMaxSpeed();
      if (formationSpeed_ > other->getMaxSpeed()) formationSpeed_ = other->getMaxSpeed();
    }
  }
}

// ---------------------------------------------------------------------------
// Transports

void Soldier::addLoadTarget(LogicUnit* unit) {
  Unit* listed = Unit::fromLogic(unit);
  Soldier* soldier = listed != nullptr ? listed->asSoldier() : nullptr;
  // Capacity is not checked here; fightStatusLoad does that through canLoad when it picks a
  // passenger, as the free room may have changed by then.
  if (soldier == nullptr || soldier->getPlayer() != getPlayer() || soldier->isFlying() || soldier->getHp() < 1) return;
  soldier->retain();
  loadTargets_.push_back(soldier);
}

bool Soldier::canLoad(const Soldier* soldier) const {
  if (soldier == nullptr || soldier == this || soldier->getPlayer() != getPlayer() || soldier->getHp() <= 0 ||
      soldier->isFlying() || !soldier->canOperating() || getLoadage() <= 0) {
    return false;
  }
  // The load is counted in population, not in heads: with a capacity of 5 and 3 aboard, a soldier
  // of population 2 still fits and one of 3 does not.
  return getLoadage() >= loadedNum_ + populationOf(soldier);
}

// Takes over a reference the caller already holds and does not retain again. That reference is
// given back in removeSoldierLoaded, onDie or the destructor.
void Soldier::addSoldierLoaded(Soldier* soldier) {
  loadedNum_ += populationOf(soldier);
  loadedSoldiers_.push_back(soldier);
  updateLoadBar();
}

void Soldier::removeSoldierLoaded(Soldier* soldier) {
  const auto found = std::find(loadedSoldiers_.begin(), loadedSoldiers_.end(), soldier);
  // Count and reference change only for a soldier that is really aboard, so a second call for the
  // same one does no harm. The release may be the last one, so a caller that still needs the
  // soldier must retain it first.
  if (found != loadedSoldiers_.end()) {
    loadedNum_ -= populationOf(soldier);
    loadedSoldiers_.erase(found);
    soldier->release();
  }
  updateLoadBar();
}

void Soldier::addNeedToUnload(int32_t unitId) {
  // An id of 0 queues everyone aboard in boarding order and replaces the earlier queue. Other ids
  // are added once, and only if that soldier is carried.
  if (unitId == 0) {
    unloadQueue_.clear();
    for (const Soldier* carried : loadedSoldiers_) unloadQueue_.push_back(carried->getUnitId());
    return;
  }
  if (std::find(unloadQueue_.begin(), unloadQueue_.end(), unitId) != unloadQueue_.end()) return;
  for (const Soldier* carried : loadedSoldiers_) {
    if (carried->getUnitId() == unitId) {
      unloadQueue_.push_back(unitId);
      return;
    }
  }
}

void Soldier::releaseLoadTargets() {
  for (Soldier* target : loadTargets_) target->release();
  loadTargets_.clear();
}

void Soldier::fightStatusLoad() {
  // Targets that cannot board any more go; the nearest of the others boards.
  Soldier* candidate = nullptr;
  size_t candidateAt = 0;
  float best = 0.0f;
  for (size_t i = 0; i < loadTargets_.size();) {
    Soldier* target = loadTargets_[i];
    // Checked again on each call, because a target may have died, boarded elsewhere or become too
    // large for the room left. The index stays put after an erase, since the next target has moved
    // into it.
    if (target->getHp() <= 0 || target->isFlying() || !canLoad(target)) {
      target->release();
      loadTargets_.erase(loadTargets_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const engine::Vec2 d = target->getTile() - getTile();
    const float squared = d.x * d.x + d.y * d.y;
    // On equal distances the earlier target wins. Later erases happen behind candidateAt, so the
    // index remains right until it is used below.
    if (candidate == nullptr || squared < best) {
      candidate = target;
      candidateAt = i;
      best = squared;
    }
    ++i;
  }
  if (candidate == nullptr) {
    releaseLoadTargets();
    setFightStatus(kFightNormal);
    stand();
    return;
  }
  // Compares in whole hundredths of a tile: with a range of 2, a distance of 2.005 becomes 200 and
  // boards, while 2.5 becomes 250 and is followed.
  if (getFiringRangeMax() * 100 < static_cast<int32_t>(distance(candidate) * 100.0f)) {
    catchUp(candidate);
    return;
  }
  // The target list's reference passes to the carried list.
  loadTargets_.erase(loadTargets_.begin() + static_cast<std::ptrdiff_t>(candidateAt));
  addSoldierLoaded(candidate);
  candidate->loaded();
  setChaseTime(0);
  if (BattlePlayer* owner = getPlayer()) owner->sendEvent(kEventSoldierLoad, this);
}

void Soldier::loaded() {
  // Locked before it leaves the map, so the passenger takes no orders and no harm while the
  // boarding pictures run.
  setOperatingLock(true);
  if (MapManager* map = getMap()) map->updateMap(this, false);
  runBattleAction(UnitSequence::create({UnitFadeTo::create(kBoardSeconds, 0), UnitHide::create()}));
  runBattleAction(UnitScaleTo::create(kBoardSeconds, getScaleX(), getScaleX() * kBoardStretch));
}

// Puts down at most one passenger per call and then pauses for 300 ms. When nobody is left or
// queued, the transport goes back to kFightMove.
void Soldier::fightStatusUnload() {
  const int32_t now = getBattleTime();
  if (now < getNextThinkTime()) return;
  if (loadedNum_ <= 0 || unloadQueue_.empty()) {
    setFightStatus(kFightMove);
    return;
  }
  const int32_t unitId = unloadQueue_.front();
  Soldier* carried = nullptr;
  for (Soldier* soldier : loadedSoldiers_) {
    if (soldier->getUnitId() == unitId) {
      carried = soldier;
      break;
    }
  }
  // A queued id may belong to a soldier no longer aboard. It is dropped without a pause, and the
  // next id is taken on a later call.
  if (carried == nullptr) {
    unloadQueue_.pop_front();
    return;
  }
  MapManager* map = getMap();
  const TileData* free = map == nullptr ? nullptr : map->findCanStandTile(getTile(), carried, kUnloadSearchMode);
  if (free == nullptr) {
    BattleLogic* logic = getBattleLogic();
    if (logic != nullptr && !logic->isRecovering()) logic->showBattleTip(kNoUnloadTileTip);
    return;  // tried again on the next think step
  }
  // Taken off the queue only after a tile was found, so a passenger that had no room stays first
  // in line.
  unloadQueue_.pop_front();
  carried->retain();  // kept across its removal from the carried list
  removeSoldierLoaded(carried);
  engine::Vec2 tile(free->tileX, free->tileY);
  // Smaller soldiers land in the tile's centre: a radius of 17 on tile (12, 7) gives (12.5, 7.5),
  // while a radius above 18 gives the corner (12, 7).
  if (carried->getRadius() <= kLargeRadius) tile = tile + engine::Vec2(0.5f, 0.5f);
  carried->unloaded(tile);
  carried->release();
  setNextThinkTime(now + kUnloadPauseMs);
  if (BattlePlayer* owner = getPlayer()) owner->sendEvent(kEventSoldierUnload, this);
}

void Soldier::unloaded(const engine::Vec2& tile) {
  setFightStatus(kFightNormal);
  stand();
  // The position must be set before the next line, which takes it as the place to come back to.
  setTile(tile);
  setComeBackPoint(getPosition());
  setOperatingLock(false);
  setVisible(true);
  setOpacity(0);
  // Starts where loaded() ended, transparent and stretched to 1.2 times its width scale, and plays
  // the boarding backwards. The horizontal scale is not changed by either, so it serves as the
  // normal value.
  setScaleY(getScaleX() * kBoardStretch);
  runBattleAction(UnitFadeTo::create(kBoardSeconds, 255));
  runBattleAction(UnitScaleTo::create(kBoardSeconds, getScaleX(), getScaleX()));
}

// ---------------------------------------------------------------------------
// Birth and death

void Soldier::onBorn() {
  Unit::onBorn();
  BattleLogic* logic = getBattleLogic();
  if (logic == nullptr) return;
  if (!logic->getOpenFogTwo()) {
    setVisible(true);
  } else {
    // With this fog setting on, an enemy starts hidden, and only allied soldiers are shown at
    // birth.
    setVisible(isAllianceUnit());
  }
  // In a live battle (a viewed player chosen) enemies show their circle.
  if (!isAllianceUnit() && logic->getViewedPlayerId() != 0) showSelectCircle();
  setMaxSpeed(getMoveSpeed() * kPixelsPerTile);
  // Joins the crowd after its maximum speed is set, so the agent does not enter with an unset
  // speed.
  logic->getRvoSimulator().addAgent(this);
  if (BattlePlayer* owner = getPlayer()) owner->sendEvent(kEventSoldierBorn, this);
}

void Soldier::onDie(Unit* killer, BattlePlayer* killerPlayer) {
  if (RVO::RVOSimulator* crowd = getSim()) crowd->removeAgent(this);
  BattlePlayer* owner = getPlayer();
  if (owner != nullptr) owner->addPopulation(-populationOf(this));
  // The carried soldiers die with their transport; nobody is credited.
  std::vector<Soldier*> carried;
  // The list is emptied before anyone dies, so neither the destructor nor a nested call can
  // release a passenger twice.
  carried.swap(loadedSoldiers_);
  loadedNum_ = 0;
  for (Soldier* soldier : carried) {
    soldier->setHp(0);
    // Runs the full death of the passenger, which returns its own population, leaves the crowd and
    // in turn kills anyone it carries. Without a killer, neither a kill nor a loss is counted.
    soldier->onDie(nullptr, nullptr);
    soldier->removeFromParentAndCleanup(true);
    soldier->release();
  }
  updateLoadBar();
  if (killer != nullptr) {
    if (killerPlayer != nullptr) killerPlayer->addKillUnitSum(1);
    if (owner != nullptr) owner->addlossesUnitSum(1);
  }
  Unit::onDie(killer, killerPlayer);
  if (owner != nullptr) owner->sendEvent(kEventSoldierDie, this);
}

void Soldier::dieAndRemoveSelf() {
  hideDisplays();
  // Comes before the test for drawing, because the status is part of the battle state and must not
  // depend on the effects setting.
  enterDeathStatus();
  if (deathShown() && SettingInfo::instance(true)->getEffectsOpen()) {
    playDeathSound();
    playDieFrames(getDirectionGun());
    // The node removes itself once the fade of 0.9 s has ended; without effects it is removed at
    // once below.
    runAction(engine::Sequence::create({engine::FadeOut::create(kDeathFadeSeconds), engine::RemoveSelf::create()}));
    return;
  }
  removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------------------
// Hit-point bar

void Soldier::selected() {
  Unit::selected();
  showSelectCircle();
  showHP();
  // Must follow showHP: updateHP skips a hidden bar, so one made earlier may still hold the values
  // from its last display.
  updateHP();
}

void Soldier::unselected() {
  Unit::unselected();
  // A visible enemy keeps its circle.
  if (isAllianceUnit() || isStealth()) hideSelectCircle();
  hideHP(false);
  firingRangeHide();
}

void Soldier::setHp(int32_t hp) {
  Unit::setHp(hp);
  updateHP();
}

void Soldier::showHP() {
  // Pictures only in a battle shown by a scene, and not while catching up.
  BattleLogic* logic = getBattleLogic();
  if (logic == nullptr || logic->isRecovering() || logic->getScene() == nullptr) return;
  if (hpBar_ == nullptr) {
    hpBar_ = HPBar::create(HPBar::kSoldierBar, hpBarWidth_, getResourceFolder(), !isAllianceUnit());
    if (hpBar_ == nullptr) return;
    hpBar_->setPosition(0.0f, static_cast<float>(getHeight() + hpBarOffset_));
    hpBar_->setHpMax(getHpMax());
    hpBar_->setHp(getHp());
    hpBar_->update();
    hpBar_->setVisible(false);
    addChild(hpBar_);
  }
  // An earlier hideHP may have faded the bar to nothing, so the opacity is restored as well as the
  // visibility.
  hpBar_->setOpacity(255);
  hpBar_->setVisible(true);
  showTeamId(getTeamId());
}

void Soldier::hideHP(bool fade) {
  if (hpBar_ == nullptr) return;
  BattleLogic* logic = getBattleLogic();
  if (logic != nullptr && !logic->isRecovering() && fade && SettingInfo::instance(true)->getEffectsOpen()) {
    // Stops a fade still running, so that two of them do not work on the bar at the same time.
    hpBar_->stopAllActions();
    hpBar_->setOpacity(255);
    hpBar_->runAction(engine::Sequence::create({engine::FadeOut::create(kHpFadeSeconds), engine::Hide::create()}));
  } else {
    hpBar_->setVisible(false);
  }
  showTeamId(0);
}

void Soldier::updateHP() {
  BattleLogic* logic = getBattleLogic();
  if ((logic != nullptr && logic->isRecovering()) || hpBar_ == nullptr || !hpBar_->isVisible()) return;
  hpBar_->setHpMax(getHpMax());
  hpBar_->setHp(getHp());
  hpBar_->update();
}

void Soldier::showTeamId(const int16_t& group) {
  BattleLogic* logic = getBattleLogic();
  if (logic == nullptr || getPlayer() == nullptr || getPlayer() != logic->getSelf()) return;
  setTeamId(group);
  // Badge pictures are used for groups 1 to 4; another number, such as the 0 passed by hideHP,
  // just hides the badge.
  if (group < 1 || group > 4) {
    if (teamIdSprite_ != nullptr) teamIdSprite_->setVisible(false);
    return;
  }
  if (hpBar_ == nullptr) return;  // the badge sits beside the bar
  const std::string picture = getResourceFolder() + "/append/team_" + std::to_string(group) + ".png";
  if (teamIdSprite_ == nullptr) {
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(picture);
    if (badge == nullptr) return;
    // Placed left of the bar: with a width of 52 its x is -26 - 20 = -46.
    badge->setPosition(-(static_cast<float>(hpBarWidth_) / 2) - kTeamBadgeGap, hpBar_->getPosition().y);
    addChild(badge);
    teamIdSprite_ = badge;
  } else if (auto* badge = dynamic_cast<engine::Sprite*>(teamIdSprite_)) {
    badge->setSpriteFrame(picture);
  }
  teamIdSprite_->setVisible(true);
}

// ---------------------------------------------------------------------------

void Soldier::hashLogicState(StateHasher& hasher) const {
  // The order and number of values shape the hash, so compared battles must feed them alike.
  // Fields that only serve the pictures stay out, since a battle without a scene does not have
  // them.
  hasher.add(stuckSince_, isWait_, formationId_, formationSpeed_, loadedNum_);
  // The size goes in before the ids, so that lists (1, 2), (3) and (1), (2, 3) do not feed the
  // same sequence. Unit ids are used because pointers differ from run to run.
  hasher.add(static_cast<int32_t>(loadTargets_.size()));
  for (const Soldier* target : loadTargets_) hasher.add(target->getUnitId());
  hasher.add(static_cast<int32_t>(loadedSoldiers_.size()));
  for (const Soldier* carried : loadedSoldiers_) hasher.add(carried->getUnitId());
  hasher.add(static_cast<int32_t>(unloadQueue_.size()));
  for (const int32_t id : unloadQueue_) hasher.add(id);
  Unit::hashLogicState(hasher);
}
