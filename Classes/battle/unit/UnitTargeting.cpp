// How a unit chooses what to shoot, when it may shoot and how it fires; how it
// answers a hit (exposure, strike back or escape, calling allies); and who
// sees it. Every search walks the battle's unit list in its order and sorts
// with the battle's own merge sort, so every client picks the same targets.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/map/MapManager.h"
#include "battle/unit/Bullet.h"
#include "battle/unit/BulletManager.h"
#include "battle/unit/Unit.h"
#include "foundation/CFGUnit.h"
#include "foundation/LogicMath.h"
#include "foundation/MergeSort.h"

namespace {

// Robot triggers of a hit: a soldier or a building of the robot's player was attacked.
constexpr int32_t kRobotSoldierAttacked = 11;
constexpr int32_t kRobotBuildingAttacked = 3;
// float(battle time) is exact below 2^24 ms (about 4.6 hours of battle).
[[maybe_unused]] constexpr int32_t kExactFloatTime = 1 << 24;

// Ranges are in tiles and resolved to hundredths: int(distance × 100) against
// range × 100, the same integers on every client.
int32_t hundredths(float tiles) { return logicmath::toInt(tiles * 100.0f); }

float length(const engine::Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Measured between the two tile points, not to a block's edge as in Unit::distance. The square is
// enough for comparing and saves the root.
float squaredTileDistance(const engine::Vec2& a, const engine::Vec2& b) {
  const engine::Vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

// The candidates of one search. A think tick runs one search at a time, so the
// lists are shared and allocate nothing once they have grown. The allies a hit
// calls have their own list: a hit comes within an area hit's walk.
struct SearchLists {
  std::vector<LogicUnit*> nearby;
  std::vector<LogicUnit*> allies;
  std::vector<Unit*> inRange;
  std::vector<Unit*> chase;
  std::vector<Unit*> scratch;
};
// Each thread has its own lists. The next search overwrites their contents, so results that must
// last are copied into a vector of the caller's.
SearchLists& searchLists() {
  static thread_local SearchLists lists;
  return lists;
}

void sortCandidates(const Unit& searcher, std::vector<Unit*>& candidates, std::vector<Unit*>& scratch) {
  Util_MergeSort(
      candidates, 0, static_cast<int>(candidates.size()) - 1,
      [&searcher](const Unit* a, const Unit* b) { return searcher.findTargetCompare(a, b); }, scratch);
}

}  // namespace

// Finds how far, on one axis, a block in the unit table can extend from its unit's tile. With
// blockX 1 and blockWidth 4, width 4, the block runs from -1 to 3 and the reach is 3. The search
// radius in gatherNear depends on this bound.
float Unit::largestBlockReach() {
  float reach = 0.0f;
  for (const CFGUnit& row : CFGUnit::array) {
    const float halfWidth = static_cast<float>(row.width) / 2.0f;
    const float halfHeight = static_cast<float>(row.height) / 2.0f;
    const float blockLeft = static_cast<float>(row.blockX) - halfWidth;
    const float blockTop = static_cast<float>(row.blockY) - halfHeight;
    const float farthest[] = {halfWidth,
                              halfHeight,
                              std::fabs(blockLeft),
                              std::fabs(blockLeft + static_cast<float>(row.blockWidth)),
                              std::fabs(blockTop),
                              std::fabs(blockTop + static_cast<float>(row.blockHeight)),
                              static_cast<float>(row.blockWidth) / 2.0f,
                              static_cast<float>(row.blockHeight) / 2.0f};
    for (const float value : farthest) reach = std::max(reach, value);
  }
  return reach;
}

// The table is the same through a whole frame (a load may still fill it then,
// which changes its size): a frame walks it once, not at every gathering.
float Unit::frameBlockReach() const {
  struct Kept {
    uint64_t frame = 0;
    const CFGUnit* rows = nullptr;
    size_t rowCount = 0;
    float reach = 0.0f;
  };
  static thread_local Kept kept;
  const uint64_t frame = battleLogic_->frameSerial();
  const std::vector<CFGUnit>& table = CFGUnit::array;
  // Frame 0 is also the initial value of kept.frame, so it cannot mark a kept result and the table
  // is walked afresh.
  if (frame == 0) return largestBlockReach();
  // The row pointer and the count are compared too, so a table that moved or grew during the frame
  // is measured again.
  if (kept.frame != frame || kept.rows != table.data() || kept.rowCount != table.size()) {
    kept = {frame, table.data(), table.size(), largestBlockReach()};
  }
  return kept.reach;
}

// Units are looked up by tile, but ranges are measured to the nearest point of a block. Without
// the added reach, a large building whose edge is in range could be missed. The result is
// therefore too wide, and callers must check the exact distance. battleLogic_ must not be null.
void Unit::gatherNear(const engine::Vec2& tile, float range, std::vector<LogicUnit*>& out) const {
  battleLogic_->getUnitsNear(tile, range + frameBlockReach(), out);
}

// ---------------------------------------------------------------------------
// Target slots

void Unit::reorganizeTargets() {
  // Closes gaps while keeping the order: slots (null, A, B) become (A, B, null). next is the first
  // free slot and never passes slot.
  int next = 0;
  for (int slot = 0; slot < kTargetSlots; ++slot) {
    if (targets_[slot] == nullptr) continue;
    // A target already in its place must be left alone, or the line that empties the old slot
    // would drop it.
    if (slot != next) {
      targets_[next] = targets_[slot];  // the reference moves with the pointer
      targets_[slot] = nullptr;
    }
    ++next;
  }
}

// ---------------------------------------------------------------------------
// Who may be attacked

bool Unit::canAttack(const Unit* target) const {
  // The one test for a possible target, shared by the searches, checkTarget, strikeBack and
  // revengeNotify. It says nothing of distance; callers check that themselves where it matters.
  if (target == nullptr || target == this) return false;
  const int32_t targetClass = target->getUnitClass();
  if (targetClass != kUnitClassSoldier && targetClass != kUnitClassBuilding) return false;
  // Expected hit points used up by bullets on their way: as good as dead.
  if (target->getHp() < 1 || target->getExpectHp() < 1) return false;
  if (target->isInvincible()) return false;
  // The team comparison is skipped for a unit without a player.
  if (player_ != nullptr && target->getOwnerTeam() == getOwnerTeam()) return false;
  if (target->isStealth()) return false;
  // A target held by mind control stays open only to the unit whose bullet holds it.
  const Bullet* holder = target->getEffectInfo().mindControlHolder;
  if (holder != nullptr && holder->getSrcUnit() != this) return false;
  return attackTypeReaches(getAttackType(), target);
}

// Types other than the three listed, such as that of an unarmed unit, reach nothing.
bool Unit::attackTypeReaches(int32_t attackType, const Unit* target) {
  switch (attackType) {
    case kAttackGroundAndAir:
      return true;
    case kAttackGround:
      return !target->isFlying();
    case kAttackAir:
      return target->isFlying();
    default:
      return false;
  }
}

// The order decides which answer is given. A dead target also fails canAttack, so it is tested
// before; a target past the view is reported as such even though it is usually out of firing range
// too. A target closer than the minimum range counts as out of range.
int Unit::checkTarget(const Unit* target) const {
  if (target == nullptr) return kCheckNoTarget;
  if (target->getHp() < 1) return kCheckDead;
  if (!canAttack(target)) return kCheckNotAttackable;
  const int32_t d = hundredths(distance(target));
  if (d > getView() * 100) return kCheckBeyondView;
  if (d < getFiringRangeMin() * 100 || d > getFiringRangeMax() * 100) return kCheckOutOfRange;
  return kCheckInRange;
}

// Clamps the point to the rectangle, so a point inside comes back unchanged. For a rectangle from
// x 4 to 6 and a point at x 9 the result is 6, or 5.5 with inset. If the inset leaves no width,
// the outer max makes the lower edge win.
engine::Vec2 Unit::countAttackTile(const engine::Vec2& point, const engine::Rect& rect, bool inset) {
  const float shrink = inset ? 0.5f : 0.0f;
  const float minX = rect.getMinX() + shrink;
  const float maxX = rect.getMaxX() - shrink;
  const float minY = rect.getMinY() + shrink;
  const float maxY = rect.getMaxY() - shrink;
  return engine::Vec2(std::max(minX, std::min(point.x, maxX)), std::max(minY, std::min(point.y, maxY)));
}

// The distance to the nearest point of the other unit's block, which is 0 when the tile lies
// inside it.
float Unit::distance(const engine::Vec2& tile, const Unit* other) const {
  return length(countAttackTile(tile, other->getBlockRect(), false) - tile);
}

float Unit::distance(const Unit* other) const { return distance(tile_, other); }

// Both limits belong to the range: a distance of 5.004 tiles becomes 500 and still fits a maximum
// of 5.
bool Unit::isInFiringRange(const Unit* target) const {
  const int32_t d = hundredths(distance(target));
  return d >= getFiringRangeMin() * 100 && d <= getFiringRangeMax() * 100;
}

bool Unit::isInHateRange(const Unit* target) const { return hundredths(distance(target)) <= getHate() * 100; }

// ---------------------------------------------------------------------------
// Target search

bool Unit::findTargetCompare(const Unit* a, const Unit* b) const {
  // Ranks armed units before unarmed ones, then those that can hit this unit, then the nearer.
  // Equal candidates give false both ways, as a sort needs.
  const bool aArmed = a->getAttackType() > kAttackNone;
  const bool bArmed = b->getAttackType() > kAttackNone;
  if (aArmed != bArmed) return aArmed;
  const int32_t ownMoveType = getMoveType();
  const auto canHitMe = [ownMoveType](const Unit* x) {
    // Comparing an attack type with a move type works only while the ground and air values of the
    // two agree.
    return x->getAttackType() == kAttackGroundAndAir || x->getAttackType() == ownMoveType;
  };
  const bool aHits = canHitMe(a);
  const bool bHits = canHitMe(b);
  if (aHits != bHits) return aHits;
  return squaredTileDistance(a->tile_, tile_) < squaredTileDistance(b->tile_, tile_);
}

// Proposes targets for the free slots without storing them; targets_ stays as it is. Candidates in
// firing range come first. With none of these and no target held, the result may be one unit
// within the hate range to run after.
std::vector<Unit*> Unit::findTarget(bool allowChase) const {
  std::vector<Unit*> taken;
  if (battleLogic_ == nullptr) return taken;
  const int slots = getTargetsMax();
  const int groundMax = getGroundMax();
  const int airMax = getAirMax();
  int groundHeld = 0;
  int airHeld = 0;
  // Held targets use up the ground and air limits, so they are counted by layer before new ones
  // are picked.
  for (int slot = 0; slot < slots && slot < kTargetSlots; ++slot) {
    if (targets_[slot] == nullptr) continue;
    if (targets_[slot]->isFlying()) {
      ++airHeld;
    } else {
      ++groundHeld;
    }
  }
  if (groundHeld + airHeld >= slots) return taken;
  const bool mayChase = canMove() && fightStatus_ != kFightHold;

  SearchLists& lists = searchLists();
  std::vector<Unit*>& inRange = lists.inRange;
  std::vector<Unit*>& chase = lists.chase;
  inRange.clear();
  chase.clear();
  const int32_t rangeMin = getFiringRangeMin() * 100;
  const int32_t rangeMax = getFiringRangeMax() * 100;
  const int32_t hate = getHate() * 100;
  const bool chasing = allowChase && mayChase;
  // The gathering covers the hate range only when a chase is possible, which keeps the candidate
  // list short for units that stand still.
  const float reach = static_cast<float>(std::max<int>(getFiringRangeMax(), chasing ? getHate() : 0));
  gatherNear(tile_, reach, lists.nearby);
  for (LogicUnit* listed : lists.nearby) {
    Unit* candidate = fromLogic(listed);
    // Targets already held are passed over, or one unit could fill two slots.
    if (candidate == nullptr || candidate == targets_[0]) continue;
    if ((slots >= 2 && candidate == targets_[1]) || (slots >= 3 && candidate == targets_[2])) continue;
    if (!canAttack(candidate)) continue;
    const int32_t d = hundredths(distance(candidate));
    // Once one candidate is in range a chase is out of the question, so the chase list stops
    // growing from there.
    if (d >= rangeMin && d <= rangeMax) {
      inRange.push_back(candidate);
    } else if (chasing && inRange.empty() && hate >= d) {
      chase.push_back(candidate);
    }
  }

  if (inRange.empty()) {
    // A chase takes a single target, and only for a unit that holds none, so a unit that is
    // already fighting is not drawn away.
    if (groundHeld + airHeld == 0 && !chase.empty()) {
      sortCandidates(*this, chase, lists.scratch);
      taken.push_back(chase.front());
    }
    return taken;
  }
  sortCandidates(*this, inRange, lists.scratch);
  // A full layer skips a candidate without ending the walk. With three slots, a ground limit of 2,
  // an air limit of 1 and the order ground, ground, ground, air, the third ground unit is passed
  // over and the air unit taken.
  for (Unit* candidate : inRange) {
    if (groundHeld + airHeld >= slots) break;
    if (candidate->isFlying()) {
      if (airHeld < airMax) {
        taken.push_back(candidate);
        ++airHeld;
      }
    } else if (groundHeld < groundMax) {
      taken.push_back(candidate);
      ++groundHeld;
    }
  }
  return taken;
}

// Searches around a given tile instead of the unit's own, ignoring held targets and slot limits.
// The distance is compared as a float here, not in hundredths. A negative maxCount means no limit.
std::vector<Unit*> Unit::findTarget(const engine::Vec2& tile, int range, int maxCount, const Unit* exclude) const {
  std::vector<Unit*> found;
  if (battleLogic_ == nullptr) return found;
  const float reach = static_cast<float>(range);
  std::vector<LogicUnit*>& nearby = searchLists().nearby;
  gatherNear(tile, reach, nearby);
  for (LogicUnit* listed : nearby) {
    Unit* candidate = fromLogic(listed);
    if (candidate == nullptr || candidate == exclude || !canAttack(candidate)) continue;
    if (distance(tile, candidate) <= reach) found.push_back(candidate);
  }
  // Sorting is needed only to decide who is cut; a list within the limit keeps the battle's order.
  // The ranking uses the distance to this unit, not to the searched tile.
  if (maxCount >= 0 && found.size() > static_cast<size_t>(maxCount)) {
    sortCandidates(*this, found, searchLists().scratch);
    found.resize(static_cast<size_t>(maxCount));
  }
  return found;
}

// ---------------------------------------------------------------------------
// Firing

bool Unit::attackLogic() {
  // Stops, turns and fires when the time has come; true means that shots were fired in this call.
  // A false return may still have stopped the unit, started a turn or moved the next times.
  Unit* aimed = getDirectionTarget();
  Unit* first = targets_[0];
  if (aimed == nullptr || first == nullptr) return false;
  if (unitStatus_ == kUnitStatusMove) {
    setUnitStatus(kUnitStatusStand);
    road_.clear();
    playStandAction();
  }
  const int32_t now = getBattleTime();
  assert(now < kExactFloatTime);
  const engine::Vec2 aim = tileToPoint(getAttackTile(aimed));
  const int16_t direction = directionByTagetPos(aim, engine::Node::getPosition());
  float turnMs = 0.0f;
  if (direction != getDirectionGun()) turnMs = turnGun(direction) * 1000.0f;
  // turnGun answers in seconds, the clock is in milliseconds. A turn of 0.25 s begun at 5000 sets
  // the next thinking to 5250 and holds the attack until at least then, so this call ends without
  // a shot.
  nextThinkTime_ = logicmath::toInt(turnMs + static_cast<float>(now));
  if (nextAttackTime_ < nextThinkTime_) nextAttackTime_ = nextThinkTime_;
  if (now < nextAttackTime_) return false;

  attack();
  // The first slot's layer sets the pace for the whole salvo, even if other slots hold targets of
  // the other layer.
  const bool air = first->isFlying();
  nextThinkTime_ = now + getAttackActionTime(air);
  nextAttackTime_ = now + getAttackSpeed(air);

  // One shot per held target in slot order, within the ground and air limits;
  // then as many more walks as shots are left, so spare shots fall on the held
  // targets in slot order until the limits are used up.
  const int slots = std::min(getTargetsMax(), static_cast<int>(kTargetSlots));
  const int groundMax = getGroundMax();
  const int airMax = getAirMax();
  int groundShots = 0;
  int airShots = 0;
  // The shot counters live outside the walk, so the limits apply to all walks together.
  const auto walkSlots = [&] {
    for (int slot = 0; slot < slots; ++slot) {
      Unit* target = targets_[slot];
      if (target == nullptr) continue;
      if (target->isFlying()) {
        if (airShots < airMax) {
          createBullet(target);
          ++airShots;
        }
      } else if (groundShots < groundMax) {
        createBullet(target);
        ++groundShots;
      }
    }
  };
  walkSlots();
  // With three slots, a ground limit of 3 and two ground targets, the first walk fires two shots
  // and one walk is left. It gives the first target another shot and then meets the limit.
  const int spareWalks = slots - (groundShots + airShots);
  for (int walk = 0; walk < spareWalks; ++walk) walkSlots();
  return true;
}

// Carries out what firing means for the unit itself: status, animation, the end of stealth and the
// restart of its countdown. It makes no bullet; attackLogic and fireChannel do that afterwards.
// The unit is exposed to the player of the first target only.
void Unit::attack() {
  setUnitStatus(kUnitStatusAttack);
  playAttackAction();
  setStealth(false);
  revealCountdown_ = 0;
  stealthRegainCountdown_ = kStealthRegainMs;
  const Unit* first = targets_[0];
  if (first != nullptr && first->getPlayer() != nullptr) setTimeExpose(first->getPlayer()->getPlayerId(), kExposeTicks);
}

// The target's layer selects the bullet. A bullet takes part in the battle only once it is added
// to the unit list; null comes back if the manager made none.
Unit* Unit::createBullet(Unit* target) {
  if (target == nullptr || battleLogic_ == nullptr) return nullptr;
  const int bulletId = target->isFlying() ? getAirBulletId() : getGroundBulletId();
  const MuzzleData muzzle = getMuzzleData(bulletId, getDirectionGun(), -1);
  Bullet* bullet = BulletManager::instance(true)->create(this, bulletId, muzzle, target, 0);
  if (bullet != nullptr) battleLogic_->addUnit(bullet);
  return bullet;
}

Unit* Unit::createBullet(int bulletId, const engine::Vec2& point) {
  if (battleLogic_ == nullptr) return nullptr;
  const MuzzleData muzzle = getMuzzleData(bulletId, getDirectionGun(), -1);
  Bullet* bullet = BulletManager::instance(true)->create(this, bulletId, muzzle, point, 0);
  if (bullet != nullptr) battleLogic_->addUnit(bullet);
  return bullet;
}

// ---------------------------------------------------------------------------
// Being hit

void Unit::beAttacked(int damage, Unit* attacker, BattlePlayer* attackerPlayer) {
  // Handles the display of a hit and the answer to it; the damage is not subtracted here. A unit
  // without hit points left shows no bar, but the steps below still run for it.
  if (getHp() >= 1) {
    if (damage > 0) {
      showHP();
      updateHP();
    }
    if (!selected_) hpBarCountdown_ = kHpBarShowMs;
  }
  if (attacker != nullptr) {
    if (battleLogic_ != nullptr) {
      RobotCommandRecord record;
      record.trigger = unitClass_ == kUnitClassBuilding ? kRobotBuildingAttacked : kRobotSoldierAttacked;
      record.owner = attacker->getPlayer();
      record.building = this;
      record.target = attacker;
      battleLogic_->robots().recordRobotCommand(record);
    }
    attacker->firingRangeShowForEnemy();
    if (attackerPlayer != nullptr) setTimeExpose(attackerPlayer->getPlayerId(), kExposeTicks);
    // Running away is tried only when strikeBack refuses. The allies are called in both cases.
    if (strikeBack(attacker) == 0) escape(attacker);
    revengeNotify(attacker, kRevengeRadius);
  }
  if (battleLogic_ != nullptr && !battleLogic_->isRecovering() && player_ != nullptr && isAllianceUnit()) {
    player_->setBattlingTile(tile_);
  }
}

// Returns 1 if the unit fights on or turns on the attacker, and 0 if its fight status or its
// weapons rule that out.
int Unit::strikeBack(Unit* attacker) {
  if (fightStatus_ != kFightNormal && fightStatus_ != kFightRevengeAttack && fightStatus_ != kFightMoveWithAttack) {
    return 0;
  }
  if (!canAttack() || !canAttack(attacker)) return 0;
  Unit* first = targets_[0];
  if (first != nullptr && first->getHp() >= 1 && first->canAttack(this)) {
    // It keeps fighting the target that can shoot back; in a revenge the
    // nearer attacker takes its place.
    if (fightStatus_ == kFightRevengeAttack &&
        squaredTileDistance(attacker->tile_, tile_) < squaredTileDistance(first->tile_, tile_)) {
      setTarget(attacker, 0);
    }
    return 1;
  }
  // Only a unit in normal status stores its position. One already in a revenge keeps its first
  // return point, and one on an attacking move keeps its route.
  if (fightStatus_ == kFightNormal) {
    // The point to return to after the revenge.
    waypoints_.clear();
    waypoints_.push_back(engine::Node::getPosition());
  }
  setFightStatus(kFightRevengeAttack);
  chaseTime_ = 0;
  setTarget(attacker, 0);
  return 1;
}

// Turns idle soldiers of the same team on the attacker, with the same status, chase time and slot
// as strikeBack sets for the unit itself. Allies that hold a first target are not disturbed.
void Unit::revengeNotify(Unit* attacker, int radius) {
  if (attacker == nullptr || battleLogic_ == nullptr) return;
  const int16_t team = getOwnerTeam();
  const float reach = static_cast<float>(radius);
  std::vector<LogicUnit*>& nearby = searchLists().allies;
  battleLogic_->getUnitsNear(tile_, reach, nearby);  // tiles within the radius on each axis
  for (LogicUnit* listed : nearby) {
    Unit* ally = fromLogic(listed);
    if (ally == nullptr || ally == this || ally->getOwnerTeam() != team) continue;
    if (ally->getUnitClass() != kUnitClassSoldier) continue;
    const int32_t status = ally->getFightStatus();
    if (status != kFightNormal && status != kFightMoveWithAttack) continue;
    if (ally->targets_[0] != nullptr) continue;
    // The area is a square: with a radius of 5 an ally 5 tiles away on both axes is called,
    // although it is about 7.07 tiles off.
    if (std::fabs(ally->tile_.x - tile_.x) > reach || std::fabs(ally->tile_.y - tile_.y) > reach) continue;
    if (!ally->canAttack() || !ally->canMove() || !ally->canAttack(attacker)) continue;
    if (status == kFightNormal) {
      ally->waypoints_.clear();
      ally->waypoints_.push_back(ally->engine::Node::getPosition());
    }
    ally->setFightStatus(kFightRevengeAttack);
    ally->chaseTime_ = 0;
    ally->setTarget(attacker, 0);
  }
}

// ---------------------------------------------------------------------------
// Visibility

bool Unit::isViewExpose(const BattlePlayer* viewer) const { return isViewExpose(viewer, blockRect_); }

// Tells whether the viewer sees some tile of the rectangle. Without fog everything is seen; with
// fog a null viewer sees nothing, and a team sees its own units without a look at the fog.
bool Unit::isViewExpose(const BattlePlayer* viewer, const engine::Rect& rect) const {
  if (battleLogic_ == nullptr || !battleLogic_->getOpenFogTwo()) return true;
  if (viewer == nullptr) return false;
  if (viewer->getTeam() == getOwnerTeam() && viewer->getPlayerId() != 0) return true;
  const int64_t n = battleLogic_->getMapManager().getTilesPerSide();
  // The end tiles x1 and y1 are exclusive, so a rectangle at 3.5 with width 2 covers tiles 3 and
  // 4.
  const int64_t x0 = static_cast<int64_t>(std::floor(rect.origin.x));
  const int64_t y0 = static_cast<int64_t>(std::floor(rect.origin.y));
  const int64_t x1 = x0 + static_cast<int64_t>(std::floor(rect.size.width));
  const int64_t y1 = y0 + static_cast<int64_t>(std::floor(rect.size.height));
  for (const BattlePlayer& player : battleLogic_->getPlayers()) {
    if (player.getPlayerId() == 0) continue;
    // A viewer with player id 0 belongs to no side here and looks through the fog of all players
    // in turn; others use their own team's.
    if (viewer->getPlayerId() != 0 && player.getTeam() != viewer->getTeam()) continue;
    const uint8_t* fog = player.getFogBuffer();
    if (fog == nullptr) continue;  // no fog drawn for this player: nothing in sight
    const int64_t size = static_cast<int64_t>(player.getFogBufferSize());
    for (int64_t x = x0; x < x1; ++x) {
      for (int64_t y = y0; y < y1; ++y) {
        // The buffer has four bytes per tile and begins with the row of the highest y; the fourth
        // byte is tested and 0 means clear. With 4 tiles per side, tile (1, 3) is at 7 and tile
        // (1, 0) at 48 + 7 = 55. The bounds test keeps the read inside the buffer.
        const int64_t index = 4 * n * (n - 1 - y) + 4 * x + 3;
        if (index >= 0 && index < size && fog[index] == 0) return true;
      }
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Channelled attacks

Unit::ChannelStep Unit::aimChannel() {
  // Does the stopping, turning and timing of attackLogic but fires nothing. The caller goes on to
  // fireChannel only on kChannelReady, which also guarantees the target in slot 0 that fireChannel
  // needs.
  Unit* aimed = getDirectionTarget();
  if (aimed == nullptr || getTarget(0) == nullptr) return kChannelNoTarget;
  if (getUnitStatus() == kUnitStatusMove) {
    setUnitStatus(kUnitStatusStand);
    getRoad().clear();
    playStandAction();
  }
  const int32_t now = getBattleTime();
  assert(now < (1 << 24));  // float(battle time) is exact below 2^24 ms
  const engine::Vec2 aim = tileToPoint(getAttackTile(aimed));
  const int16_t direction = directionByTagetPos(aim, getPosition());
  float turnMs = 0.0f;
  // A new direction is stored before the turn, so repeated calls with the same aim ask for no
  // further turn and add no waiting time.
  if (direction != getLastShotDirection()) {
    setLastShotDirection(direction);
    if (direction != getDirectionGun()) turnMs = turnGun(direction) * 1000.0f;
  }
  setNextThinkTime(logicmath::toInt(turnMs + static_cast<float>(now)));
  if (getNextThinkTime() > getNextAttackTime()) setNextAttackTime(getNextThinkTime());
  return now < getNextAttackTime() ? kChannelWaiting : kChannelReady;
}

void Unit::fireChannel(const std::function<bool(Unit* bullet)>& take, int32_t restMs) {
  // Fires one salvo and hands the bullets to take, which returns whether its bullet holds. take
  // must accept null, since createBullet may return it.
  const int32_t now = getBattleTime();
  attack();
  // Nothing new while the lasting bullet holds.
  setNextAttackTime(std::numeric_limits<int32_t>::max());
  setNextThinkTime(now + getAttackActionTime(getTarget(0)->isFlying()));
  const int slots = std::min(getTargetsMax(), static_cast<int>(kTargetSlots));
  int groundShots = 0;
  int airShots = 0;
  bool kept = false;
  // There is a single walk here, without the spare shots of attackLogic, so a slot gets at most
  // one bullet.
  for (int slot = 0; slot < slots; ++slot) {
    Unit* target = getTarget(slot);
    if (target == nullptr) continue;
    // A layer that has reached its limit skips the slot, while later slots of the other layer can
    // still fire.
    if (target->isFlying() ? airShots >= getAirMax() : groundShots >= getGroundMax()) continue;
    if (target->isFlying()) {
      ++airShots;
    } else {
      ++groundShots;
    }
    kept = take(createBullet(target));
  }
  // No bullet holds after the shots (no bullet row): a rest as after a cancelled shot
  // instead of waiting forever for a bullet that never holds.
  if (!kept) {
    setNextThinkTime(now + restMs);
    setNextAttackTime(now + restMs);
  }
}

