/*
 * Holds the state and default behaviour that battle units share. `init` finds the config rows,
 * `onBorn` applies the owner's bonuses and fills the hit points, and `battleUpdate` then runs
 * timers, fight status, effects and stealth detection each think tick. Tile changes go through
 * `updatePosition`, which keeps map, logic, cached rectangles, draw order and replication nodes in
 * step. Targets, actions, effects and replication nodes are retained here and must be released
 * through their own methods. The logic state ends in a hash, so its results must be equal on every
 * client.
 */
#include "battle/unit/Unit.h"

#include "battle/unit/Bullet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSound.h"
#include "battle/logic/StateHasher.h"
#include "battle/map/MapManager.h"
#include "battle/unit/UnitAction.h"
#include "battle/unit/UnitDieEvent.h"
#include "battle/unit/UnitEffect.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGTechnologyEffect.h"
#include "foundation/CFGUnit.h"
#include "foundation/GeometryUtils.h"
#include "foundation/LogicMath.h"
#include "info/SettingInfo.h"

namespace {

constexpr float kDeathFadeSeconds = 0.36f;
// After this long without renewal, a value set by `setExpectHp` gives way to the real hit points.
constexpr int32_t kExpectedHpLifetimeMs = 1000;
// Time between being detected and losing the stealth.
constexpr int32_t kRevealDelayMs = 5000;
constexpr int32_t kZOrderSpan = 20000;

// Ranges are in tiles and resolved to hundredths: int(distance × 100) against
// range × 100, the same integers on every client.
bool withinRange(float distance, int32_t range) {
  // For range 5, a distance of 5.004 becomes 500 and is inside, while 5.02 becomes 502 and is
  // outside.
  return logicmath::toInt(distance * 100.0f) <= range * 100;
}

// The rectangle of one display sprite in its parent's (the unit's) space.
engine::Rect spriteRect(const engine::Sprite& sprite) {
  const engine::Size size = sprite.getTextureRect().size;
  const engine::Vec2 anchor = sprite.getAnchorPoint();
  // The anchor is a fraction of the size: a width of 100 with anchor 0.5 puts the left edge at
  // -50.
  float x = -size.width * anchor.x;
  float y = -size.height * anchor.y;
  if (const engine::SpriteFrame* frame = sprite.getSpriteFrame()) {
    const engine::Vec2 offset = frame->getOffset();
    // The frame's own offset is mirrored together with the picture, so it changes sign on a
    // flipped axis.
    x += sprite.isFlippedX() ? -offset.x : offset.x;
    y += sprite.isFlippedY() ? -offset.y : offset.y;
  }
  const engine::Vec2 position = sprite.getPosition();
  return engine::Rect(x + position.x, y + position.y, size.width, size.height);
}

engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
  // Plain minimum and maximum, so a rectangle of size 0 still counts as a point; `getRect` depends
  // on that.
  const float minX = std::min(a.getMinX(), b.getMinX());
  const float minY = std::min(a.getMinY(), b.getMinY());
  const float maxX = std::max(a.getMaxX(), b.getMaxX());
  const float maxY = std::max(a.getMaxY(), b.getMaxY());
  return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

// Seconds of a bullet row less two reductions, as whole milliseconds, never negative.
int32_t secondsToMs(float seconds) {
  // Reductions larger than the row's value would give a negative time, which is held at 0.
  const int32_t ms = logicmath::toInt(seconds * 1000.0f);
  return ms < 0 ? 0 : ms;
}

}  // namespace

Unit::Unit() : LogicUnit(BattleUnitKind{}) {}

Unit::~Unit() {
  // Each group of retained objects is given back here; effects leave through `exit`, which still
  // receives this unit.
  releaseTargets();
  for (UnitAction* action : actions_) {
    if (action != nullptr) action->release();
  }
  actions_.clear();
  clearEffectList();
  removeReplicationNodes();
}

// ---------------------------------------------------------------------------
// Initialisation and birth

bool Unit::init() {
  if (!engine::Node::init()) return false;
  // These two classes have no unit row, so they keep a null config. Class and type must therefore
  // be set before `init` runs.
  if (unitClass_ == kUnitClassNone || unitClass_ == kUnitClassBullet) return true;
  // A type without a row keeps a null config; the missing values count 0.
  config_ = CFGUnit::getConfig(type_);
  if (config_ != nullptr) {
    // An id of 0 or less means no bullet of that kind, and its pointer stays null.
    airBulletConfig_ = config_->airBulletId > 0 ? CFGBullet::getConfig(config_->airBulletId) : nullptr;
    groundBulletConfig_ = config_->groundBulletId > 0 ? CFGBullet::getConfig(config_->groundBulletId) : nullptr;
  }
  return true;
}

void Unit::onBorn() {
  if (player_ != nullptr) {
    // Bonuses come before the hit points, because `getHpMax` includes them and a unit should be
    // born full.
    player_->initUnitTechnology(this, 0);
    player_->initUnitUpgrade(this);
  }
  setHp(getHpMax());
  resetExpectHp();
}

void Unit::addTechnologyEffect(const CFGTechnologyEffect& row) {
  // Taken before the bonus is added, since the rescaling below needs both the old and the new
  // maximum.
  const int32_t oldMaximum = getHpMax();
  TechnologyEffect& bonus = technologyBonus_;
  // Only the latest row's kind is kept, while the numbers below add up over all rows.
  bonus.first = row.effectKind;
  bonus.moveSpeed += row.speed;
  bonus.turnSpeed += row.turnSpeed;
  // The sum is computed as int, so the narrowing back to 16 bits is written out.
  bonus.view = static_cast<int16_t>(bonus.view + row.viewRange);
  bonus.firingRangeMin = static_cast<int16_t>(bonus.firingRangeMin + row.minRange);
  bonus.firingRangeMax = static_cast<int16_t>(bonus.firingRangeMax + row.maxRange);
  bonus.hpMax += row.hp;
  bonus.groundAttack += row.value10;
  bonus.airAttack += row.value11;
  bonus.attackIntervalReduction += row.value12;
  bonus.further += row.value13;
  for (int i = 0; i < 6; ++i) bonus.armour[i] += row.armourFactors[i];
  bonus.counterStealth += row.counterStealth;
  // Rows that raise the maximum also rescale the present hit points; the expected value and the
  // bar follow, or they would show the old count.
  if (row.hp > 0) {
    setHp(CFGTechnologyEffect::rescaleHitPoints(hp_, oldMaximum, getHpMax()));
    resetExpectHp();
    updateHP();
  }
  if (row.maxRange > 0) updateFiringRange();
}

// Adds to the bonuses only. Present hit points are not touched, which is why `onBorn` fills them
// after the upgrades.
void Unit::addUpgradeEffect(const UpgradeEffect& upgrade) {
  UpgradeEffect& bonus = upgradeBonus_;
  bonus.word = upgrade.word;
  bonus.moveSpeed += upgrade.moveSpeed;
  bonus.turnSpeed += upgrade.turnSpeed;
  bonus.view = static_cast<uint16_t>(bonus.view + upgrade.view);
  bonus.firingRangeMin = static_cast<uint16_t>(bonus.firingRangeMin + upgrade.firingRangeMin);
  bonus.firingRangeMax = static_cast<uint16_t>(bonus.firingRangeMax + upgrade.firingRangeMax);
  bonus.hpMax += upgrade.hpMax;
  for (int i = 0; i < 2; ++i) bonus.factors[i] += upgrade.factors[i];
  bonus.attackIntervalReduction += upgrade.attackIntervalReduction;
  for (int i = 0; i < 7; ++i) bonus.further[i] += upgrade.further[i];
}

void Unit::detachFromBattle() {
  // Targets hold references to other units, so they are let go here and not only when this unit is
  // destroyed.
  releaseTargets();
  battleLogic_ = nullptr;
}

// ---------------------------------------------------------------------------
// Think tick

void Unit::battleUpdate(int /*index*/) {
  // Dead units do not tick: their timers, effects and detection stand still.
  if (getHp() < 1) return;
  const int32_t now = getBattleTime();
  // A stamp of 0 means that nothing is expected.
  if (expectedHpStamp_ != 0 && now - expectedHpStamp_ > kExpectedHpLifetimeMs) {
    resetExpectHp();
  }
  for (auto& entry : exposure_) {
    // Exposure is counted in think ticks and stops at 0; the entry itself stays in the map.
    entry.second = entry.second - 1 >= 1 ? entry.second - 1 : 0;
  }
  // Outside a battle the nominal tick length stands in for the measured one.
  const int32_t elapsed = battleLogic_ != nullptr ? battleLogic_->getThinkElapsed() : BattleLogic::kThinkMs;
  if (revealCountdown_ > 0) {
    revealCountdown_ -= elapsed;
    // Fires once, on the tick that reaches 0 or below, because the outer test needs a positive
    // countdown.
    if (revealCountdown_ <= 0) setStealth(false);
  }
  if (stealthRegainCountdown_ > 0) {
    stealthRegainCountdown_ -= elapsed;
    if (stealthRegainCountdown_ <= 0) setStealth(true);
  }
  // -1 means no countdown. A selected unit keeps its bar, and `selected` cancels the countdown.
  if (!selected_ && hpBarCountdown_ != -1) {
    hpBarCountdown_ -= elapsed;
    if (hpBarCountdown_ <= 0) {
      hideHP(true);
      hpBarCountdown_ = -1;
    }
  }
  dispatchFightStatus();
  updateEffect(elapsed);
  // Runs last, so the scan uses the position and range left by this tick's fight status and
  // effects.
  if (isGroundCounterStealth() || isAirCounterStealth()) {
    scanCounterStealth();
  }
}

void Unit::dispatchFightStatus() {
  switch (fightStatus_) {
    case kFightNormal:
      fightStatusNormal();
      break;
    case kFightMove:
      fightStatusMove();
      break;
    case kFightAttack:
      fightStatusAttack();
      break;
    case kFightHold:
      fightStatusHold();
      break;
    case kFightRevengeAttack:
      fightStatusRevengeAttack();
      break;
    case kFightMoveWithAttack:
      fightStatusMoveWithAttack();
      break;
    case kFightLoad:
      fightStatusLoad();
      break;
    case kFightUnload:
      fightStatusUnload();
      break;
    default:
      break;  // patrol and transform do nothing; unknown values neither
  }
}

// A detector of only one kind never touches units of the other kind; one that
// detects both kinds reveals both.
void Unit::scanCounterStealth() {
  if (battleLogic_ == nullptr) return;
  const bool detectsGround = isGroundCounterStealth();
  const bool detectsAir = isAirCounterStealth();
  const int16_t ownTeam = getOwnerTeam();
  // The firing range doubles as the detection range.
  const int16_t range = getFiringRangeMax();
  bool revealed = false;
  // Squared distances well outside or well inside the range decide without
  // the square root; near the rim the range test itself decides.
  const float outer = static_cast<float>(range) + 0.5f;
  // With range 5, squared distances above 30.25 are out and below 20.25 are in; only those between
  // need a square root.
  const float inner = static_cast<float>(range) - 0.5f;
  // A negative limit switches a shortcut off or rejects everything: with a range below 0 no
  // squared distance is small enough.
  const float outerSquared = range >= 0 ? outer * outer : -1.0f;
  const float innerSquared = inner > 0.0f ? inner * inner : -1.0f;
  // Only units near the detector can be in range; they come in list order.
  std::vector<LogicUnit*>& nearby = nearbyUnits_;
  // The buffer is a member, so its memory is reused from tick to tick.
  battleLogic_->getUnitsNear(tile_, static_cast<float>(range), nearby);
  for (LogicUnit* listed : nearby) {
    Unit* other = fromLogic(listed);
    if (other == nullptr || other == this) continue;
    const int32_t otherClass = other->getUnitClass();
    if (otherClass != kUnitClassSoldier && otherClass != kUnitClassBuilding) continue;
    // Units without an owner are skipped explicitly, as `getOwnerTeam` would report them as team
    // 0.
    if (other->getPlayer() == nullptr || other->getOwnerTeam() == ownTeam) continue;
    const engine::Vec2 offset = other->tile_ - tile_;
    const float squared = offset.x * offset.x + offset.y * offset.y;
    if (squared > outerSquared) continue;
    if (!(squared < innerSquared) && !withinRange(std::sqrt(squared), range)) continue;
    if (other->isFlying() ? !detectsAir : !detectsGround) continue;
    // Set again on each scan that finds the unit, so the way back to stealth starts counting down
    // in earnest only once it is out of range.
    other->stealthRegainCountdown_ = kStealthRegainMs;
    // A running reveal is not restarted; otherwise a unit that stayed in range would never reach
    // the end of its 5 seconds.
    if (other->stealth_ && other->revealCountdown_ <= 0) {
      other->revealCountdown_ = kRevealDelayMs;
      revealed = true;
    }
  }
  // One display per scan, however many units were newly found.
  if (revealed) counterStealthRangeShowForEnemy();
}

// ---------------------------------------------------------------------------
// Death

void Unit::onDie(Unit* killer, BattlePlayer* killerPlayer) {
  // The map is freed first, while the cached rectangles still describe the place the unit held.
  if (MapManager* map = getMap()) map->updateMap(this, false);
  stopAllBattleAction();
  clearEffectList();
  // Ownerless units end here: no event is sent and no kill or loss is counted.
  if (player_ == nullptr) return;
  // The record lives on the stack, so a listener must copy what it needs before returning.
  UnitDieEvent record{this, killer};
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventUnitDie, &record);
  if (killerPlayer != nullptr) killerPlayer->recordKillCount(killer, this, 1);
  player_->recordLossCount(this, 1);
}

void Unit::dieAndRemoveSelf() {
  hideHP(false);
  // The battle test comes first because `isPresentationOn` is true without one.
  const bool fade = battleLogic_ != nullptr && isPresentationOn() && SettingInfo::instance(true)->getEffectsOpen();
  // Without a parent there is no scene to fade in, so the unit is removed directly.
  if (fade && getParent() != nullptr) {
    runAction(engine::Sequence::create({engine::FadeOut::create(kDeathFadeSeconds), engine::RemoveSelf::create()}));
    return;
  }
  removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------------------
// Position and tile

void Unit::setTile(const engine::Vec2& tile) { setTile(tile.x, tile.y, true); }

void Unit::setTile(float tx, float ty, bool updateMap) {
  // The tile leads here and the point is derived from it; `setPosition` goes the other way round.
  const engine::Vec2 point = tileToPoint(engine::Vec2(tx, ty));
  updatePosition(tx, ty, point.x, point.y, updateMap);
}

void Unit::setPosition(const engine::Vec2& position) {
  // In a battle a new point also means a new tile, so the map has to be told; outside only the
  // node moves.
  if (battleLogic_ != nullptr) {
    const engine::Vec2 tile = pointToTile(position);
    updatePosition(tile.x, tile.y, position.x, position.y, true);
    return;
  }
  engine::Node::setPosition(position);
  onPositionUpdated();
}

void Unit::updatePosition(float tx, float ty, float px, float py, bool updateMap) {
  const engine::Vec2 tile(tx, ty);
  // An unchanged tile needs no map work, which keeps small steps within one position cheap.
  if (tile == tile_) updateMap = false;
  MapManager* map = updateMap ? getMap() : nullptr;
  // A soldier's listings move in one pass once its tile is set (the lists of
  // clearing and marking again); other units are cleared by their old rectangles.
  const bool soldier = map != nullptr && unitClass_ == kUnitClassSoldier;
  if (map != nullptr && !soldier) map->updateMap(this, false);
  // Kept because `moveSoldier` needs the old tile after `tile_` has been overwritten.
  const engine::Vec2 from = tile_;
  const bool moved = tile != tile_;
  tile_ = tile;
  // The logic is told only of real changes, and `tile_` is already the new one when it is called.
  if (moved && battleLogic_ != nullptr) battleLogic_->onUnitTileChanged(this);
  engine::Node::setPosition(engine::Vec2(px, py));
  // Both rectangles are refreshed before the map marks the unit again, or it would mark the old
  // place.
  useRect_ = getUseRectByTile(tile_);
  blockRect_ = getBlockRectByTile(tile_);
  if (soldier) {
    map->moveSoldier(this, from);
  } else if (map != nullptr) {
    map->updateMap(this, true);
  }
  onPositionUpdated();
}

engine::Rect Unit::getUseRectByTile(const engine::Vec2& tile) const {
  if (config_ == nullptr) return engine::Rect(tile.x, tile.y, 0.0f, 0.0f);
  const float width = static_cast<float>(config_->width);
  const float height = static_cast<float>(config_->height);
  // The tile is the centre: a 3 by 3 unit on tile (10, 10) covers 8.5 to 11.5 on both axes.
  return engine::Rect(tile.x - width / 2.0f, tile.y - height / 2.0f, width, height);
}

engine::Rect Unit::getBlockRectByTile(const engine::Vec2& tile) const {
  // Minerals block their whole footprint, whatever block rectangle the row gives.
  if (unitClass_ == kUnitClassMineral) return getUseRectByTile(tile);
  if (config_ == nullptr) return engine::Rect(tile.x, tile.y, 0.0f, 0.0f);
  const engine::Rect use = getUseRectByTile(tile);
  // The block offsets are measured from the footprint's low corner, not from the tile.
  return engine::Rect(use.origin.x + static_cast<float>(config_->blockX),
                      use.origin.y + static_cast<float>(config_->blockY), static_cast<float>(config_->blockWidth),
                      static_cast<float>(config_->blockHeight));
}

engine::Rect Unit::getRect() const {
  const engine::Vec2 corners[4] = {
      tileToPoint(engine::Vec2(blockRect_.getMinX(), blockRect_.getMinY())),
      tileToPoint(engine::Vec2(blockRect_.getMaxX(), blockRect_.getMinY())),
      tileToPoint(engine::Vec2(blockRect_.getMaxX(), blockRect_.getMaxY())),
      tileToPoint(engine::Vec2(blockRect_.getMinX(), blockRect_.getMaxY())),
  };
  // Starts from a real corner, not from an empty rectangle at the origin, which would pull (0, 0)
  // into the bounds.
  engine::Rect bounds(corners[0].x, corners[0].y, 0.0f, 0.0f);
  // A tile rectangle turns into a diamond on screen, so all four corners count. With the
  // conversion used outside a battle, a block from (0, 0) to (2, 2) spans x -70 to 70 and y 0 to
  // 84.
  for (const engine::Vec2& corner : corners) bounds = unite(bounds, engine::Rect(corner.x, corner.y, 0.0f, 0.0f));
  return bounds;
}

void Unit::onPositionUpdated() {
  // The draw order comes first, because the replication nodes copy it.
  updateZOrder();
  updateReplicationNodesPosition();
}

void Unit::updateZOrder() {
  // The sum is held in the int range: a position far off the map must not wrap.
  const int64_t order =
      static_cast<int64_t>(zOrderBase_) + logicmath::toInt(static_cast<float>(kZOrderSpan) - engine::Node::getPosition().y);
  // A lower y gives a higher order, so units nearer the bottom are drawn in front: y 84 gives the
  // base plus 19916, y 0 the base plus 20000.
  setLocalZOrder(static_cast<int>(std::clamp<int64_t>(order, INT32_MIN, INT32_MAX)));
}

MapManager* Unit::getMap() const { return battleLogic_ != nullptr ? &battleLogic_->getMapManager() : nullptr; }

// Outside a battle the grid has no half side: tiles and points still convert.
engine::Vec2 Unit::tileToPoint(const engine::Vec2& tile) const {
  if (const MapManager* map = getMap()) return map->tileToPoint(tile);
  // Tile (3, 1) has m = 2 and lands on point (70, 84).
  const float m = (tile.x + tile.y) / 2.0f;
  return engine::Vec2((tile.x - m) * 70.0f, m * 42.0f);
}

engine::Vec2 Unit::pointToTile(const engine::Vec2& point) const {
  if (const MapManager* map = getMap()) return map->pointToTile(point);
  // The inverse: point (70, 84) gives 2 + 1 = 3 and 2 - 1 = 1, tile (3, 1) again.
  return engine::Vec2(point.y / 42.0f + point.x / 70.0f, point.y / 42.0f - point.x / 70.0f);
}

// ---------------------------------------------------------------------------
// Presentation

bool Unit::isPresentationOn() const {
  // A unit outside any battle is there to be looked at, so its pictures are on.
  if (battleLogic_ == nullptr) return true;
  return !battleLogic_->isRecovering() && battleLogic_->getScene() != nullptr;
}

void Unit::setVisible(bool visible) {
  // The early return also spares the replication nodes a pass when nothing changes.
  if (visible == isVisible()) return;
  engine::Node::setVisible(visible);
  setReplicationNodesVisible(visible);
}

void Unit::removeFromParentAndCleanup(bool cleanup) {
  // Replication nodes hang in the battle's layers and not under this unit, so leaving the scene
  // would not take them along.
  removeReplicationNodes();
  engine::Node::removeFromParentAndCleanup(cleanup);
}

engine::Rect Unit::getBoundingBox() const {
  const engine::Vec2 position = engine::Node::getPosition();
  // With no sprite the box is an empty one at the unit's position.
  if (mainSprite_ == nullptr && secondSprite_ == nullptr) return engine::Rect(position.x, position.y, 0.0f, 0.0f);
  engine::Rect box;
  if (mainSprite_ != nullptr && secondSprite_ != nullptr) {
    box = unite(spriteRect(*mainSprite_), spriteRect(*secondSprite_));
  } else {
    box = spriteRect(mainSprite_ != nullptr ? *mainSprite_ : *secondSprite_);
  }
  // Sprite rectangles are in the unit's own space: they are scaled first and then moved to its
  // position. Rotation is not considered.
  return engine::Rect(box.origin.x * getScaleX() + position.x, box.origin.y * getScaleY() + position.y,
                      box.size.width * getScaleX(), box.size.height * getScaleY());
}

engine::Node* Unit::getReplicationNodeWithLayerIndex(int layerIndex) {
  // An index outside the range gives null, so callers must be ready for it.
  if (layerIndex < 0 || layerIndex >= replicationLayerCount_) return nullptr;
  if (replicationNodes_[layerIndex] != nullptr) return replicationNodes_[layerIndex];
  // Only a battle with a scene has layers to put them in.
  if (battleLogic_ == nullptr || battleLogic_->getScene() == nullptr) return nullptr;
  engine::Node* node = engine::Node::create();
  node->setCascadeOpacityEnabled(true);
  // A node made late starts with the unit's position, order and visibility, since it missed the
  // earlier updates.
  node->engine::Node::setPosition(engine::Node::getPosition());
  node->setLocalZOrder(getLocalZOrder());
  node->setVisible(isVisible());
  // The array owns this reference; `removeReplicationNodes` gives it back.
  node->retain();
  replicationNodes_[layerIndex] = node;
  battleLogic_->addNode(node, layerIndex);
  return node;
}

void Unit::addChildToReplicationNode(engine::Node* child, int layerIndex) {
  if (child == nullptr) return;
  // Without a layer the child is simply not added, and its ownership stays with the caller's side.
  if (engine::Node* node = getReplicationNodeWithLayerIndex(layerIndex)) node->addChild(child);
}

void Unit::setReplicationNodesVisible(bool visible) {
  for (engine::Node* node : replicationNodes_) {
    if (node != nullptr) node->setVisible(visible);
  }
}

void Unit::updateReplicationNodesPosition() {
  for (engine::Node* node : replicationNodes_) {
    if (node == nullptr) continue;
    node->setPosition(engine::Node::getPosition());
    node->setLocalZOrder(getLocalZOrder());
  }
}

void Unit::removeReplicationNodes() {
  for (engine::Node*& node : replicationNodes_) {
    if (node == nullptr) continue;
    node->removeFromParentAndCleanup(true);
    node->release();
    // Cleared slots make a second call harmless; both the removal from the scene and the
    // destructor come through here.
    node = nullptr;
  }
}

void Unit::setUnitColor(int32_t color) {
  const engine::Color3B tint = getColorByColorId(color);
  // Only the overlays carry the owner's colour; the main pictures keep their own.
  if (mainColorOverlay_ != nullptr) mainColorOverlay_->setColor(tint);
  if (secondColorOverlay_ != nullptr) secondColorOverlay_->setColor(tint);
}

void Unit::additive(bool on) {
  const engine::BlendFunc blend = on ? engine::BlendFunc::additive() : engine::BlendFunc::alphaNonPremultiplied();
  for (engine::Sprite* sprite : {mainSprite_, mainColorOverlay_, secondSprite_}) {
    if (sprite != nullptr) sprite->setBlendFunc(blend);
  }
}

engine::Color3B Unit::getColorByColorId(int32_t color) {
  switch (color) {
    case kPlayerColorBlue:
      return engine::Color3B(101, 157, 255);
    case kPlayerColorOrange:
      return engine::Color3B(251, 127, 65);
    case kPlayerColorGreen:
      return engine::Color3B(50, 188, 71);
    case kPlayerColorYellow:
      return engine::Color3B(234, 207, 73);
    case kPlayerColorCyan:
      return engine::Color3B(58, 195, 207);
    case kPlayerColorPurple:
      return engine::Color3B(156, 105, 251);
    case kPlayerColorBrown:
      return engine::Color3B(145, 108, 89);
    case kPlayerColorPink:
      return engine::Color3B(217, 130, 178);
    default:
      return engine::Color3B(255, 255, 255);
  }
}

engine::Color3B Unit::getHighlightColorByColorId(int32_t /*color*/) { return engine::Color3B(255, 255, 255); }

// ---------------------------------------------------------------------------
// Owner, selection, statuses

void Unit::setPlayer(BattlePlayer* player) {
  // Null is ignored, so an owner can be replaced but not taken away here.
  if (player == nullptr) return;
  player_ = player;
  setUnitColor(player->getColor());
}

// Team 0 stands for no owner; a caller that must tell the two apart has to look at the player.
int16_t Unit::getOwnerTeam() const { return player_ == nullptr ? int16_t{0} : player_->getTeam(); }

bool Unit::isAllianceUnit() const {
  const BattlePlayer* self = battleLogic_ != nullptr ? battleLogic_->getSelf() : nullptr;
  // An ownerless unit counts as allied only when there is no local player either.
  if (player_ == nullptr) return self == nullptr;
  if (self == nullptr) return false;
  return player_->getTeam() == self->getTeam();
}

void Unit::selected() {
  selected_ = true;
  // Stops a running countdown, so the bar does not vanish from a selected unit.
  hpBarCountdown_ = -1;
}

void Unit::unselected() { selected_ = false; }

const char* Unit::statusString(int32_t status) {
  switch (status) {
    case kUnitStatusMove:
      return "move";
    case kUnitStatusAttack:
      return "attack";
    case kUnitStatusTransform:
      return "transform";
    case kUnitStatusRest:
      return "rest";
    case kUnitStatusDie:
      return "die";
    default:
      return "stand";
  }
}

void Unit::setFightStatus(int32_t status) {
  // Setting the same status again keeps the chase time running; only a real change starts it from
  // 0.
  if (status == fightStatus_) return;
  fightStatus_ = status;
  chaseTime_ = 0;
}

void Unit::setUnitStatus(const UnitStatus& status) {
  // Repeating the same status overwrites the previous one with it.
  previousUnitStatus_ = unitStatus_;
  unitStatus_ = status;
}

void Unit::stand() {
  setUnitStatus(kUnitStatusStand);
  // The path is dropped along with the status; otherwise a standing unit would still hold
  // waypoints and have them hashed.
  waypoints_.clear();
  road_.clear();
  playStandAction();
}

void Unit::setDirection(int16_t direction) {
  direction_ = direction;
  // Only moving and standing units replay their pictures, so a turn during an attack does not cut
  // its animation short.
  if (unitStatus_ == kUnitStatusMove) {
    playMoveAction();
  } else if (unitStatus_ == kUnitStatusStand) {
    playStandAction();
  }
}

void Unit::setDirectionGun(int16_t direction) {
  // A unit in one piece turns its whole body when asked to turn its gun.
  if (!hasSeparateGun_) {
    setDirection(direction);
    return;
  }
  gunDirection_ = direction;
  playGunAction();
}

void Unit::setFlying(bool flying) {
  flying_ = flying;
  // Only the base is stored; the node's order changes with the next `updateZOrder`.
  zOrderBase_ = flying ? kBattleZOrderFlying : kBattleZOrderGround;
}

int32_t Unit::getBattleTime() const { return battleLogic_ != nullptr ? battleLogic_->getBattleTime() : 0; }

// ---------------------------------------------------------------------------
// Targets and hit points

void Unit::setUnitId(int32_t id) {
  if (id == unitId_) return;
  unitId_ = id;
  // The logic is told after the id has changed, and not at all for an unchanged one.
  if (battleLogic_ != nullptr) battleLogic_->onUnitIdChanged(this);
}

void Unit::setTarget(LogicUnit* listed, int slot) {
  Unit* target = fromLogic(listed);
  // Setting the same target again also leaves its chase time alone.
  if (slot < 0 || slot >= kTargetSlots || targets_[slot] == target) return;
  // The new target is retained before the old one is released, and the slot is switched in
  // between, so code run by the release sees the new target.
  if (target != nullptr) target->retain();
  Unit* previous = targets_[slot];
  targets_[slot] = target;
  // Only slot 0 is chased, so the other slots do not restart the clock.
  if (slot == 0) chaseTime_ = 0;
  if (previous != nullptr) previous->release();
}

Unit* Unit::getTarget(int slot) const {
  if (slot < 0 || slot >= kTargetSlots) return nullptr;
  return targets_[slot];
}

void Unit::releaseTargets() {
  for (Unit*& target : targets_) {
    Unit* held = target;
    // The slot is emptied first, so nothing reached through the release can find the target there.
    target = nullptr;
    if (held != nullptr) held->release();
  }
}

// Held at 0 from below, but there is no upper limit here; callers keep to `getHpMax`.
void Unit::setHp(int32_t hp) { hp_ = std::max(0, hp); }

void Unit::setExpectHp(int32_t hp) {
  expectedHp_ = hp;
  // The stamp starts the lifetime that `battleUpdate` checks.
  expectedHpStamp_ = getBattleTime();
}

void Unit::resetExpectHp() {
  expectedHp_ = hp_;
  expectedHpStamp_ = 0;
}

int64_t Unit::getExposure(int64_t playerId) const {
  const auto found = exposure_.find(playerId);
  // An unknown player reads as 0 and is not entered, so asking does not change the hashed map.
  return found == exposure_.end() ? 0 : found->second;
}

// ---------------------------------------------------------------------------
// Derived values

int32_t Unit::getHpMax() const {
  const int32_t base = config_ != nullptr ? config_->hp : 0;
  // The upgrade part is fractional: it is added as float, and the whole sum is converted once.
  return logicmath::toInt(static_cast<float>(base + technologyBonus_.hpMax) + upgradeBonus_.hpMax);
}

float Unit::getMoveSpeed() const {
  const float base = config_ != nullptr ? config_->speed : 0.0f;
  return base + technologyBonus_.moveSpeed + upgradeBonus_.moveSpeed;
}

float Unit::getTurnSpeed() const {
  // The airship turns at a fixed rate, and bonuses do not change it.
  if (type_ == unittype::kAirShip) return 16.0f;
  return 24.0f + technologyBonus_.turnSpeed + upgradeBonus_.turnSpeed;
}

int16_t Unit::getView() const {
  const int base = config_ != nullptr ? config_->viewRange : 0;
  return static_cast<int16_t>(base + technologyBonus_.view + upgradeBonus_.view);
}

int16_t Unit::getFiringRangeMin() const {
  const int base = config_ != nullptr ? config_->minRange : 0;
  // As with the view and the maximum range, the sum is made as int and then cut to 16 bits.
  return static_cast<int16_t>(base + technologyBonus_.firingRangeMin + upgradeBonus_.firingRangeMin);
}

int16_t Unit::getFiringRangeMax() const {
  const int base = config_ != nullptr ? config_->maxRange : 0;
  return static_cast<int16_t>(base + technologyBonus_.firingRangeMax + upgradeBonus_.firingRangeMax);
}

int16_t Unit::getHate() const { return static_cast<int16_t>(config_ != nullptr ? config_->hateRange : 0); }

int32_t Unit::getLoadage() const { return config_ != nullptr ? config_->loadCapacity : 0; }

int32_t Unit::getFormationPriority() const { return config_ != nullptr ? config_->formationPriority : 0; }

int32_t Unit::getAirBulletId() const { return config_ != nullptr ? config_->airBulletId : 0; }

int32_t Unit::getGroundBulletId() const { return config_ != nullptr ? config_->groundBulletId : 0; }

int32_t Unit::getAttackType() const { return config_ != nullptr ? config_->getAttackType() : kAttackNone; }

int32_t Unit::getMoveType() const { return config_ != nullptr ? config_->moveType : 0; }

int32_t Unit::getAttackSpeed(bool air) const {
  const CFGBullet* bullet = air ? airBulletConfig_ : groundBulletConfig_;
  if (bullet == nullptr) return 0;
  // An interval of 1.5 s less 0.25 s of reductions gives 1250 ms. Both attack times share the same
  // reductions.
  return secondsToMs(bullet->attackInterval - technologyBonus_.attackIntervalReduction -
                     upgradeBonus_.attackIntervalReduction);
}

int32_t Unit::getAttackActionTime(bool air) const {
  const CFGBullet* bullet = air ? airBulletConfig_ : groundBulletConfig_;
  if (bullet == nullptr) return 0;
  return secondsToMs(bullet->actionTime - technologyBonus_.attackIntervalReduction -
                     upgradeBonus_.attackIntervalReduction);
}

bool Unit::getSoundSource(BattleSoundSource& source) const {
  source.unitClass = getUnitClass();
  source.artFolder = getResourceFolder();
  source.position = getPosition();
  source.owner = getPlayer();
  const engine::Node* parent = getParent();
  source.onStage = parent != nullptr;
  if (parent != nullptr) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The middle of the window in the parent's space, the same space as `position`, so the two can
    // be compared. It is left untouched when the unit has no parent.
    source.viewCentre = parent->convertToNodeSpace(engine::Vec2(window.width * 0.5f, window.height * 0.5f));
  }
  return true;
}

// A move type of 0 means immobile; a lock or a disabling effect stops any other type as well.
bool Unit::canMove() const { return getMoveType() != 0 && !operatingLock_ && !effectInfo_.disabled; }

bool Unit::canAttack() const { return getAttackType() != kAttackNone && !operatingLock_ && !effectInfo_.disabled; }

// ---------------------------------------------------------------------------
// Directions and muzzles

int16_t Unit::angleToDirection(float angle) const {
  if (sixteenDirections_) {
    // The sector of direction 12 lies around angle 0, so its part just below 360 needs a test of
    // its own.
    if (angle >= 348.75f) return 12;
    for (int i = 0; i < 16; ++i) {
      const float low = -11.25f + 22.5f * static_cast<float>(i);
      // Angle 90 falls into sector 4, from 78.75 to 101.25, and gives (12 + 4) % 16 = 0.
      if (angle >= low && angle < low + 22.5f) return static_cast<int16_t>((12 + i) % 16);
    }
    // Reached only by an angle below every sector or one that is not a number.
    return 12;
  }
  if (angle >= 337.5f) return 12;
  for (int i = 0; i < 8; ++i) {
    const float low = -22.5f + 45.0f * static_cast<float>(i);
    // Eight directions use the even numbers of the same scale: angle 90 is sector 2 and gives
    // direction 0, angle 45 gives 14, as with sixteen.
    if (angle >= low && angle < low + 45.0f) return static_cast<int16_t>(((6 + i) % 8) * 2);
  }
  return 12;
}

int16_t Unit::directionByTagetPos(const engine::Vec2& to, const engine::Vec2& from) const {
  float angle = getAngleDegrees(from, to);
  // Brings negative angles into the 0 to 360 range that the sectors expect.
  if (angle < 0.0f) angle += 360.0f;
  return angleToDirection(angle);
}

const std::vector<MuzzleSparkInfo>& Unit::baseMuzzleArray() {
  static const std::vector<MuzzleSparkInfo> table = [] {
    std::vector<MuzzleSparkInfo> entries;
    // Nine entries, for directions 0 to 8, from 90 to 270 degrees; the other seven are mirrored
    // from them in `getMuzzleData`.
    for (int d = 0; d <= 8; ++d) entries.emplace_back(90.0f + 22.5f * static_cast<float>(d), engine::Vec2());
    return entries;
  }();
  return table;
}

const std::vector<MuzzleSparkInfo>& Unit::getMuzzleArray(int /*bulletId*/) const { return baseMuzzleArray(); }

MuzzleData Unit::getMuzzleData(int bulletId, int16_t direction, int muzzle) {
  // Directions 9 to 15 borrow their mirror image: direction 10 reads entry 6.
  int index = direction <= 8 ? direction : 16 - direction;
  if (muzzle < 0) {
    const int count = muzzleCount_ > 0 ? muzzleCount_ : 1;
    // A negative muzzle asks for the next one in turn: with two muzzles the calls give 0, 1, 0, 1.
    // This changes `muzzleTurn_`, so the method is not a pure query.
    const int k = muzzleTurn_ % count;
    muzzleTurn_ = k + 1;
    index += 9 * k;
  } else {
    // Each muzzle owns a block of nine entries: muzzle 1 in direction 10 reads entry 6 + 9 = 15.
    index += 9 * muzzle;
  }
  const std::vector<MuzzleSparkInfo>& table = getMuzzleArray(bulletId);
  MuzzleSparkInfo entry;
  // An index outside the table leaves the default entry, so a short table does no harm.
  if (index >= 0 && static_cast<size_t>(index) < table.size()) entry = table[static_cast<size_t>(index)];
  if (direction > 8) entry = entry.filpX();
  const float scale = logicalScale_;
  const engine::Vec2 position = engine::Node::getPosition();
  MuzzleData data;
  data.rotation = entry.getRotation();
  // The height lifts the muzzle and is scaled like the offset.
  data.position = engine::Vec2(position.x + entry.getOffset().x * scale,
                               position.y + static_cast<float>(height_) * scale + entry.getOffset().y * scale);
  return data;
}

// ---------------------------------------------------------------------------
// Unit actions

void Unit::runBattleAction(UnitAction* action) {
  if (action == nullptr) return;
  // Retained before it starts; `actionsUpdate` releases it once it has ended.
  action->retain();
  action->startWithTarget(this);
  actions_.push_back(action);
}

void Unit::stopBattleAction(UnitAction* action) {
  if (action == nullptr) return;
  // Only marks the action; the list stays as it is until the next `actionsUpdate`, so stopping is
  // allowed while actions are stepped. An action that is not listed is ignored.
  if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) action->setEnded(true);
}

void Unit::stopAllBattleAction() {
  for (UnitAction* action : actions_) {
    if (action != nullptr) action->setEnded(true);
  }
}

void Unit::actionsUpdate(float seconds) {
  // Actions started while stepping are stepped from the next frame on.
  const size_t count = actions_.size();
  for (size_t i = 0; i < count; ++i) {
    // Read by index each time, because a step that adds an action may move the vector's memory.
    UnitAction* action = actions_[i];
    if (action != nullptr) action->step(seconds);
  }
  // The finished ones are released after the list is settled: a release may
  // run code (a call action's captures) that looks at the list.
  std::vector<UnitAction*>& finished = finishedActions_;
  finished.clear();
  // Shifts the running actions forward in their order: from A, B (ended), C the list becomes A, C.
  auto kept = actions_.begin();
  for (UnitAction* action : actions_) {
    if (action == nullptr) continue;
    if (action->isEnded()) {
      finished.push_back(action);
    } else {
      *kept++ = action;
    }
  }
  actions_.erase(kept, actions_.end());
  for (UnitAction* action : finished) {
    // The turn pointers are not owners, so they are cleared before the release that may destroy
    // the action.
    if (action == bodyTurnAction_) bodyTurnAction_ = nullptr;
    if (action == gunTurnAction_) gunTurnAction_ = nullptr;
    action->release();
  }
  finished.clear();
}

// ---------------------------------------------------------------------------
// Unit effects

void Unit::gainEffect(UnitEffect* effect) {
  if (effect == nullptr) return;
  if (std::find(effects_.begin(), effects_.end(), effect) != effects_.end()) return;
  for (UnitEffect* listed : effects_) {
    // At most one effect of a type is listed; a second one is merged into it and not retained.
    if (listed->getType() == effect->getType()) {
      listed->superpose(effect);
      return;
    }
  }
  // An effect that refuses to enter leaves no trace here: it is neither retained nor listed, and
  // gets no `exit`.
  if (!effect->enter(this)) return;
  effect->retain();
  effects_.push_back(effect);
}

bool Unit::haveEffect(int type) const {
  return std::any_of(effects_.begin(), effects_.end(),
                     [type](const UnitEffect* effect) { return effect->getType() == type; });
}

void Unit::updateEffect(int elapsedMs) {
  // The size is read on every turn, so effects gained during an update are updated in the same
  // tick.
  for (size_t i = 0; i < effects_.size(); ++i) effects_[i]->update(this, elapsedMs);
  std::vector<UnitEffect*>& ended = endedEffects_;
  ended.clear();
  auto kept = effects_.begin();
  for (UnitEffect* effect : effects_) {
    // A duration below 1 means over; this is tested after all updates, so merging can still
    // prolong an effect.
    if (effect->getDuration() < 1) {
      ended.push_back(effect);
    } else {
      *kept++ = effect;
    }
  }
  effects_.erase(kept, effects_.end());
  // Swapped out first: an exit may gain or end effects of its own.
  std::vector<UnitEffect*> exiting;
  exiting.swap(ended);
  for (UnitEffect* effect : exiting) {
    // `exit` comes before the release, which may destroy the effect.
    effect->exit(this);
    effect->release();
  }
  exiting.clear();
  ended.swap(exiting);  // keeps the buffer
}

void Unit::clearEffectList() {
  std::vector<UnitEffect*> listed;
  // The list is emptied first, so an `exit` that asks `haveEffect` no longer finds the effects
  // being cleared.
  listed.swap(effects_);
  for (UnitEffect* effect : listed) {
    effect->exit(this);
    effect->release();
  }
}

// ---------------------------------------------------------------------------
// State hash: everything the logic reads back; nothing of the presentation
// (selection, hp bar, control group, node scale or visibility).

void Unit::hashUnitState(StateHasher& hasher) const {
  // The effects and actions are objects of their own, away from the unit:
  // their loads start here and overlap the reading of the fields before them.
  for (const UnitEffect* effect : effects_) __builtin_prefetch(effect);
  for (const UnitAction* action : actions_) __builtin_prefetch(action);
  // -1 stands for no owner, which keeps such units in the hash without reading a null player.
  const int64_t ownerId = player_ == nullptr ? int64_t{-1} : player_->getPlayerId();
  hasher.add(getUnitId(), getUnitType(), getUnitClass(), getHp(), ownerId);
  hashLogicState(hasher);
}

// The order and types of these values are part of the result: a change must reach all clients
// together, or equal battles would hash differently.
void Unit::hashLogicState(StateHasher& hasher) const {
  hasher.addBlock(static_cast<const UnitLogicFields&>(*this));
  const engine::Vec2 position = engine::Node::getPosition();
  const TechnologyEffect& technology = technologyBonus_;
  hasher.add(position.x, position.y, effectInfo_.invincible, effectInfo_.shielded, effectInfo_.disabled,
             technology.first, technology.moveSpeed, technology.turnSpeed, technology.view,
             technology.firingRangeMin, technology.firingRangeMax, technology.hpMax, technology.groundAttack,
             technology.airAttack, technology.attackIntervalReduction, technology.counterStealth,
             upgradeBonus_.moveSpeed, upgradeBonus_.hpMax, upgradeBonus_.attackIntervalReduction);
  // Each list is preceded by its length, so points cannot slide from the waypoints into the road
  // unnoticed.
  hasher.add(static_cast<int32_t>(waypoints_.size()));
  for (const engine::Vec2& point : waypoints_) hasher.add(point.x, point.y);
  hasher.add(static_cast<int32_t>(road_.size()));
  for (const engine::Vec2& point : road_) hasher.add(point.x, point.y);
  int32_t targetIds[kTargetSlots];
  for (int slot = 0; slot < kTargetSlots; ++slot) {
    // Targets are hashed by unit id, as addresses differ between clients; -1 marks an empty slot.
    targetIds[slot] = targets_[slot] == nullptr ? int32_t{-1} : targets_[slot]->getUnitId();
  }
  static_assert(kTargetSlots == 3, "one field per target slot");
  hasher.add(targetIds[0], targetIds[1], targetIds[2], static_cast<int32_t>(exposure_.size()));
  for (const auto& entry : exposure_) hasher.add(entry.first, entry.second);
  hasher.add(static_cast<int32_t>(actions_.size()));
  for (const UnitAction* action : actions_) {
    if (action == nullptr) continue;
    hasher.add(action->getElapsed(), action->getDuration(), action->isEnded());
  }
  hasher.add(static_cast<int32_t>(effects_.size()));
  for (const UnitEffect* effect : effects_) hasher.add(effect->getType(), effect->getDuration());
  // The beams holding the unit, by their casters' unit ids (-1 for none);
  // hashed while one holds, so units never held hash as they always did.
  const Bullet* mindControl = effectInfo_.mindControlHolder;
  const Bullet* timeStop = effectInfo_.timeStopHolder;
  if (mindControl != nullptr || timeStop != nullptr) {
    const auto casterId = [](const Bullet* beam) {
      const Unit* caster = beam != nullptr ? beam->getSrcUnit() : nullptr;
      return caster != nullptr ? caster->getUnitId() : int32_t{-1};
    };
    hasher.add(casterId(mindControl), casterId(timeStop));
  }
}
