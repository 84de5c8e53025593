/*
 * Carries out a move order as a timed jump and shows the wait that follows. findRoad() reduces an
 * order to a start and an end point, move() turns the distance between them into a ready time and
 * queues unit actions, and those actions call land() and later showAtDestination(), which read the
 * destination that move() stored. battleUpdate() then counts down from the two times move() set.
 * Position, times and actions are battle state and run with presentation off as well; effects and
 * cooldown nodes exist only with it on.
 */
#include "battle/unit/SpacetimeMan.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "Common/component/ActionFactory.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/StateHasher.h"
#include "battle/map/MapManager.h"
#include "battle/unit/BulletHoldBeam.h"
#include "battle/unit/MuzzleTables.h"
#include "battle/unit/UnitCallFunc.h"
#include "battle/unit/UnitDelay.h"
#include "battle/unit/UnitFadeTo.h"
#include "battle/unit/UnitSequence.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/label/Label.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "foundation/LogicMath.h"
#include "foundation/TimeLog.h"

namespace {

// The shortest jump still costs this long.
constexpr float kShortestJumpSeconds = 0.25f;
constexpr int32_t kSlowCheckMs = 300;
// The jump's look: hidden at once, shown after the delay, faded in.
constexpr float kHiddenSeconds = 0.25f;
constexpr float kFadeInSeconds = 0.25f;
constexpr float kMoveEffectFrameSeconds = 0.04f;
// The cooldown display: for jumps longer than a second.
constexpr int32_t kShowCooldownAboveMs = 1000;
constexpr float kCooldownScale = 1.2f;
constexpr float kCooldownAbove = 32.0f;
constexpr float kCooldownFontSize = 20.0f;
constexpr int kStandMode = 1;
// Half a tile's height: a tile's map point moved up by it is the tile's centre.
constexpr float kHalfTileHeight = 21.0f;

float tileLength(const engine::Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Takes the pointer by reference so the member itself becomes null, which makes a second call
// harmless. The retain held here keeps the node alive while its parent lets go of it; release()
// comes after.
template <class T>
void dropNode(T*& node) {
  if (node == nullptr) return;
  node->removeFromParentAndCleanup(true);
  node->release();
  node = nullptr;
}

}  // namespace

SpacetimeMan::SpacetimeMan() {
  setType(unittype::kSpacetimeMan);
  setResourceFolder("SpacetimeMan");
  setHpBarOffset(80);
}

// Gives back the retains taken in updateCooldown(); any of the three may be null, as they are
// built only for longer jumps.
SpacetimeMan::~SpacetimeMan() {
  if (cooldownFrame_ != nullptr) cooldownFrame_->release();
  if (cooldownBar_ != nullptr) cooldownBar_->release();
  if (cooldownLabel_ != nullptr) cooldownLabel_->release();
}

SpacetimeMan* SpacetimeMan::create() { return initAutoreleased(new SpacetimeMan()); }

bool SpacetimeMan::canAttack(const Unit* target) const {
  if (target == nullptr || target == this) return false;
  const Bullet* holder = target->getEffectInfo().timeStopHolder;
  // A holder fired by this very soldier passes, so its own beam does not make its target
  // forbidden.
  if (holder != nullptr && holder->getSrcUnit() != this) return false;
  return Unit::canAttack(target);
}

const std::vector<MuzzleSparkInfo>& SpacetimeMan::getMuzzleArray(int /*bulletId*/) const {
  return muzzletables::spacetimeMan();
}

// ---------------------------------------------------------------------------
// The jump

void SpacetimeMan::findRoad(std::vector<engine::Vec2>& road, const engine::Vec2& to) {
  // Emptied first, because move() reads a road of fewer than two points as no jump.
  road.clear();
  const MapManager* map = getMap();
  if (map == nullptr) return;
  const engine::Vec2 tile = map->pointToTile(to);
  const int x = static_cast<int>(tile.x);
  const int y = static_cast<int>(tile.y);
  if (map->canStand(x, y, this, kStandMode)) {
    road.push_back(getPosition());
    road.push_back(to);
    return;
  }
  const TileData* nearest = map->findCanStandTile(engine::Vec2(static_cast<float>(x), static_cast<float>(y)), this,
                                                  kStandMode);
  // With nowhere to stand the road stays empty, and move() then answers 0.
  if (nearest == nullptr) return;
  road.push_back(getPosition());
  road.push_back(map->tileToPoint(engine::Vec2(nearest->tileX, nearest->tileY)) + engine::Vec2(0.0f, kHalfTileHeight));
}

float SpacetimeMan::move(const std::vector<engine::Vec2>& road) {
  clearWaypoints();
  const float speed = getMoveSpeed();
  // Written as a negated comparison so that a NaN speed is refused along with zero and negative
  // ones; the division below needs a positive speed.
  if (road.size() < 2 || !(speed > 0.0f)) {
    // Only a soldier in the move status is put back to standing, so a refused order does not
    // interrupt an attack.
    if (getUnitStatus() == kUnitStatusMove) stand();
    return 0.0f;
  }
  const int32_t now = getBattleTime();
  setUnitStatus(kUnitStatusMove);
  setLastShotDirection(-1);
  const engine::Vec2 from = getPosition();
  // Kept in fields because land() and showAtDestination() run later as actions and read them then.
  // Only the road's last point matters.
  jumpDestination_ = road.back();
  jumpDirection_ = directionByTagetPos(jumpDestination_, from);
  setSlowCheckTime(now + kSlowCheckMs);
  setMoveStartPoint(from);
  getRoad().clear();

  // Measured in tiles, not map points: an offset of (3, 4) is 5 tiles, and at speed 4 that gives
  // 1.25 s. One tile at speed 8 would give 0.125 s and is raised to 0.25 s.
  float seconds = tileLength(pointToTile(jumpDestination_) - getTile()) / speed;
  if (seconds < kShortestJumpSeconds) seconds = kShortestJumpSeconds;
  // From 1.25 s this gives 1250 ms, so a jump at battle time 10000 is ready at 11250. Near the top
  // of the range it is cut: at 2147483000 only 647 ms are left.
  int32_t length = logicmath::toInt(seconds * 1000.0f);
  // The ready time is a battle time: now + length stays an int32.
  if (length > std::numeric_limits<int32_t>::max() - now) length = std::numeric_limits<int32_t>::max() - now;
  cooldownLength_ = length;
  readyTime_ = now + length;
  // The next think falls on the moment the cooldown ends.
  setNextThinkTime(readyTime_);

  const BattleLogic* logic = getBattleLogic();
  if (isPresentationOn() && getParent() != nullptr && isViewExpose(logic->getSelf())) {
    playMoveEffect(from, getLocalZOrder());
  }
  // The same actions on every client (they are stepped and hashed); only
  // what they show depends on the viewer.
  runBattleAction(UnitSequence::create({UnitCallFunc::create([this] { land(); }), UnitDelay::create(kHiddenSeconds),
                                        UnitCallFunc::create([this] { showAtDestination(); }),
                                        UnitFadeTo::create(kFadeInSeconds, 255)}));
  // Computed from the final length, so the caller's wait agrees with readyTime_ even after the
  // cut.
  return static_cast<float>(length) / 1000.0f;
}

// The position changes here whoever is watching; only the effect depends on the view. The soldier
// is made invisible as well as transparent: zero opacity gives the later fade its starting point,
// and visibility waits for showAtDestination().
void SpacetimeMan::land() {
  setVisible(false);
  setOpacity(0);
  setPosition(jumpDestination_);
  setDirection(jumpDirection_);
  const BattleLogic* logic = getBattleLogic();
  if (isPresentationOn() && getParent() != nullptr && logic != nullptr && isViewExpose(logic->getSelf())) {
    playMoveEffect(jumpDestination_, getLocalZOrder() - 1);
  }
}

void SpacetimeMan::showAtDestination() {
  const BattleLogic* logic = getBattleLogic();
  if (logic == nullptr || !isPresentationOn()) return;
  const engine::Vec2 tile = pointToTile(jumpDestination_);
  // The view is tested against the single tile landed on: a destination at tile (12.6, 7.3) gives
  // the square from (12, 7) to (13, 8). Without a self player the soldier is simply shown.
  const engine::Rect oneTile(std::floor(tile.x), std::floor(tile.y), 1.0f, 1.0f);
  if (logic->getSelf() == nullptr || isViewExpose(logic->getSelf(), oneTile)) setVisible(true);
}

void SpacetimeMan::playMoveEffect(const engine::Vec2& at, int z) {
  engine::Node* parent = getParent();
  engine::Sprite* effect = parent != nullptr ? engine::Sprite::create() : nullptr;
  if (effect == nullptr) return;
  effect->setPosition(at);
  // Added to the parent, not to the soldier, so the effect stays where it was played and is not
  // hidden with him.
  parent->addChild(effect, z);
  effect->runAction(
      ActionFactory::createAnimateWithRemoveSelf("", "SpacetimeMan/moveEffect/%d.png", kMoveEffectFrameSeconds));
}

engine::Vec2 SpacetimeMan::findNearestTileFromTarget(const Unit* target) const {
  // A default-constructed vector means no tile was found; it is returned without a log entry.
  const engine::Vec2 chosen = findStandingTile(target, static_cast<float>(getFiringRangeMax()));
  if (chosen != engine::Vec2()) {
    const engine::Vec2 own = getTile();
    TimeLog::saveLogFormat("%d, SpacetimeMan %d (%f,%f) %d, stable_sort ret(%f,%f)", getBattleTime(), getUnitId(),
                           static_cast<double>(own.x), static_cast<double>(own.y), static_cast<int>(getDirection()),
                           static_cast<double>(chosen.x), static_cast<double>(chosen.y));
  }
  return chosen;
}

// ---------------------------------------------------------------------------
// The cooldown display

void SpacetimeMan::battleUpdate(int index) {
  BeamSoldier::battleUpdate(index);
  // Checked after the base step, which may have changed the hit points.
  if (getHp() <= 0) return;
  updateCooldown();
}

void SpacetimeMan::updateCooldown() {
  if (cooldownLength_ == 0) {
    removeCooldown();
    return;
  }
  const int32_t remaining = readyTime_ - getBattleTime();
  // This reset comes before the presentation check because cooldownLength_ is hashed and must fall
  // to 0 at the same tick on each client.
  if (remaining < 1) {
    cooldownLength_ = 0;  // the display goes at the next tick
    return;
  }
  if (!isPresentationOn()) return;
  const engine::Vec2 place(0.0f, static_cast<float>(getHpBarOffset()) + kCooldownAbove);
  // Builds the display once. It starts only with more than a second left, but then stays through
  // the last second, since the updates below ask only whether the frame exists.
  if (remaining > kShowCooldownAboveMs && cooldownFrame_ == nullptr) {
    const std::string folder = getResourceFolder();
    cooldownFrame_ = engine::Sprite::createWithSpriteFrameName(folder + "/append/cd/CDBg.png");
    // The frame pointer also marks the display as built, so an empty sprite stands in for a
    // missing picture; left null, this block would run again each tick.
    if (cooldownFrame_ == nullptr) cooldownFrame_ = engine::Sprite::create();
    cooldownFrame_->retain();
    cooldownFrame_->setScale(kCooldownScale);
    cooldownFrame_->setPosition(place);
    addChild(cooldownFrame_);
    if (engine::Sprite* fill = engine::Sprite::createWithSpriteFrameName(folder + "/append/cd/CD.png")) {
      cooldownBar_ = engine::ProgressTimer::create(fill);
      if (cooldownBar_ != nullptr) {
        cooldownBar_->retain();
        cooldownBar_->setScale(kCooldownScale);
        cooldownBar_->setPosition(place);
        addChild(cooldownBar_);
      }
    }
    cooldownLabel_ = engine::Label::createWithSystemFont("", "", kCooldownFontSize);
    if (cooldownLabel_ != nullptr) {
      cooldownLabel_->retain();
      cooldownLabel_->setPosition(place);
      cooldownLabel_->setTextColor(engine::Color4B(47, 179, 255, 255));
      addChild(cooldownLabel_);
    }
  }
  if (cooldownFrame_ == nullptr) return;
  if (cooldownBar_ != nullptr) {
    // The bar fills as the wait runs out: with 1000 ms left of 4000 it stands at 75 percent.
    cooldownBar_->setPercentage(100.0f - static_cast<float>(remaining) * 100.0f / static_cast<float>(cooldownLength_));
  }
  if (cooldownLabel_ != nullptr) {
    char seconds[16];
    // Rounded to the nearest second: 1500 ms shows 2, 1499 shows 1, and below 500 it shows 0.
    std::snprintf(seconds, sizeof seconds, "%d", static_cast<int>(std::lround(static_cast<double>(remaining) / 1000.0)));
    cooldownLabel_->setString(seconds);
  }
}

void SpacetimeMan::removeCooldown() {
  dropNode(cooldownFrame_);
  dropNode(cooldownBar_);
  dropNode(cooldownLabel_);
}

// The display pointers stay out of the hash, as they depend on whether presentation is on.
void SpacetimeMan::hashLogicState(StateHasher& hasher) const {
  hasher.add(jumpDestination_.x, jumpDestination_.y, jumpDirection_, readyTime_, cooldownLength_);
  BeamSoldier::hashLogicState(hasher);
}
