#include "battle/unit/Bullet.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSound.h"
#include "battle/logic/StateHasher.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGUnit.h"
#include "foundation/LogicMath.h"

namespace {

// float(battle time) is exact below 2^24 ms (about 4.6 hours of battle).
[[maybe_unused]] constexpr int32_t kExactFloatTime = 1 << 24;
// A tracking bullet's hit waits for its arrival; until then there is no hit time.
constexpr int32_t kNoHitTime = 2147483647;

float length(const engine::Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// factor^power by repeated single-precision multiplication (power 0 gives 1).
float raised(float factor, int power) {
  float result = 1.0f;
  for (int i = 0; i < power; ++i) result *= factor;
  return result;
}

}  // namespace

Bullet::Bullet() { setUnitClass(kUnitClassBullet); }

Bullet::~Bullet() {
  Unit* source = source_;
  source_ = nullptr;
  if (source != nullptr) source->release();
  setTarget(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Creation and birth

void Bullet::initWith(Unit* source, Unit* target, int bulletId, const MuzzleData& muzzle, const engine::Vec2& point,
                      int power) {
  if (source != nullptr) {
    source->retain();
    source_ = source;
    setBattleLogic(source->getBattleLogic());
    setPlayer(source->getPlayer());
    setHeight(source->getHeight());
    setScale(source->getScaleX());
    setLogicalScale(source->getLogicalScale());
  }
  muzzle_ = muzzle;
  setPosition(muzzle.position);
  setRotation(muzzle.rotation);
  setTarget(target, 0);
  bulletId_ = bulletId;
  config_ = CFGBullet::getConfig(bulletId);
  char folder[16];
  std::snprintf(folder, sizeof folder, "%d", bulletId);
  setResourceFolder(folder);
  recordedPoint_ = point;
  const int32_t now = getBattleTime();
  assert(now < kExactFloatTime);
  fireTime_ = logicmath::toInt(static_cast<float>(now) + getBulletPrepare() * 1000.0f);
  damage_ = logicmath::toInt(static_cast<float>(getDamage()) * raised(getMultipleAttackAttenuation(), power));
  const int16_t gun = source != nullptr ? source->getDirectionGun() : int16_t{0};
  initDirections(gun, gun);
  fired_ = false;
  setHp(1);
  if (source != nullptr) setLocalZOrder(source->getLocalZOrder());
  setVisible(false);
}

void Bullet::onBorn() {
  setHp(1);
  if (BattleLogic* logic = getBattleLogic(); logic != nullptr && logic->getOpenFogTwo()) setVisible(false);
  onPrepare(getBulletPrepare());
}

// ---------------------------------------------------------------------------
// Think tick: wait, fire, fly, hit

void Bullet::battleUpdate(int /*index*/) {
  if (getHp() <= 0) return;
  const int32_t now = getBattleTime();
  BattleLogic* logic = getBattleLogic();
  const bool firesNow = !fired_;
  if (firesNow) {
    if (now < fireTime_) return;
    if (isFireInterrupt()) {
      onFireFailed();
      return;
    }
    countTargetExpectHp();
    fire();
    if (logic != nullptr) logic->services().playUnitVoice(this, kSoundShot);
  }
  // The tick that fired goes on: an instant bullet hits in it.
  if (hitDone_) return;
  switch (getBulletType()) {
    case kTimed:
      hitCheckXY();
      break;
    case kTracking:
      if (!firesNow) hitCheckTrack();  // the track starts in the firing tick: no time has passed yet
      break;
    case kTimedBooked:
      hitCheckTrack2();
      break;
    default:
      break;
  }
  if (now < hitTime_) return;
  hitDone_ = true;
  hit();
  if (logic != nullptr) logic->services().playUnitVoice(this, kSoundHit);
  onDestory();
}

bool Bullet::isFireInterrupt() {
  if (source_ == nullptr) return false;
  if (source_->getHp() <= 0) return true;
  // Paralysed, mind-controlled or time-stopped sources do not fire.
  return source_->getEffectInfo().disabled;
}

void Bullet::countTargetExpectHp() {
  const int16_t type = getBulletType();
  Unit* target = getTarget(0);
  if ((type != kTimedBooked && type != kInstant) || target == nullptr) return;
  const int booked = calculateDamageByTarget(target, damage_);
  target->setExpectHp(std::max(0, target->getExpectHp() - booked));
}

void Bullet::fire() {
  fired_ = true;
  const int32_t now = getBattleTime();
  Unit* target = getTarget(0);
  const float speed = getBulletSpeed();
  switch (getBulletType()) {
    case kTimed:
    case kTimedBooked: {
      // A bullet of speed 0 (or without a target) has no flight: it hits in its
      // firing tick instead of after an infinity.
      float flight = 0.0f;
      if (target != nullptr && speed > 0.0f) flight = logicalDistance3D(target) / speed;
      hitTime_ = now + logicmath::toInt(flight * 1000.0f);
      if (target != nullptr) recordedPoint_ = getAttackTile(target);
      onFire(flight);
      break;
    }
    case kInstant:
      onFire(0.0f);
      hitTime_ = now;
      break;
    case kTracking: {
      trackPosition_ = getTile();
      trackStep_ = target != nullptr ? target->getTile() - trackPosition_ : engine::Vec2();
      trackElapsed_ = 0;
      trackTime_ = speed > 0.0f ? logicmath::toInt(length(trackStep_) / speed * 1000.0f) : 0;
      // It hits once its track time has passed, from the next think tick on;
      // a track of no time (speed 0, or a target on its tile) hits at once.
      hitTime_ = trackTime_ > 0 ? kNoHitTime : now;
      break;
    }
    default:
      break;
  }
}

// Moves the bullet along its track by the time since the previous think tick;
// at the end of the track it hits.
void Bullet::hitCheckTrack() {
  const BattleLogic* logic = getBattleLogic();
  if (hitTime_ != kNoHitTime || trackTime_ <= 0 || logic == nullptr) return;
  trackElapsed_ += logic->getThinkElapsed();
  const float done = std::min(1.0f, static_cast<float>(trackElapsed_) / static_cast<float>(trackTime_));
  const engine::Vec2 tile = trackPosition_ + trackStep_ * done;
  const engine::Vec2 point = tileToPoint(tile);
  updatePosition(tile.x, tile.y, point.x, point.y, false);
  if (trackElapsed_ / trackTime_ >= 1) hitTime_ = getBattleTime();
}

// ---------------------------------------------------------------------------
// Damage

int Bullet::getDamage() {
  const int base = config_ != nullptr ? config_->damage : 0;
  if (source_ == nullptr) return base;
  const Unit* target = getTarget(0);
  const bool air = target != nullptr ? target->isFlying() : source_->getAttackType() == kAttackAir;
  const TechnologyEffect& technology = source_->getTechnologyEffect();
  const UpgradeEffect& upgrade = source_->getUpgradeEffect();
  if (air) {
    return logicmath::toInt(static_cast<float>(base + technology.airAttack) + upgrade.airAttackBonus());
  }
  return logicmath::toInt(static_cast<float>(base + technology.groundAttack) + upgrade.groundAttackBonus());
}

float Bullet::getArmorEffect(int armourType) const {
  assert(armourType >= 0 && armourType < 6);
  float factor = config_ != nullptr ? config_->armourFactors[armourType] : 0.0f;
  if (source_ != nullptr) {
    factor = factor + source_->getTechnologyEffect().armour[armourType];
    factor = factor + source_->getUpgradeEffect().armourBonus(armourType);
  }
  return factor;
}

int Bullet::calculateDamageByTarget(const Unit* target, int damage) const {
  if (target == nullptr || target->isInvincible() || target->getEffectInfo().shielded) return 0;
  const CFGUnit* row = target->getConfig();
  int armourType = row != nullptr ? row->armourType : 0;
  if (armourType < 1 || armourType > 5) armourType = 0;
  return logicmath::toInt(std::ceil(static_cast<float>(damage) * getArmorEffect(armourType)));
}

void Bullet::hit() {
  const int16_t radius = getBombRange();
  if (radius >= 1) {
    hitArea(radius);
    return;
  }
  // The shooter chose the target by its own rules; a dead or invincible one
  // is ignored by the damage itself.
  if (Unit* target = getTarget(0)) unitDamage(target, calculateDamageByTarget(target, damage_));
}

void Bullet::hitArea(int16_t radius) {
  BattleLogic* logic = getBattleLogic();
  if (logic == nullptr) return;
  const engine::Vec2 centre = getBombTileFromRecord();
  const float reach = static_cast<float>(radius);
  const float attenuation = getBombAttenuation();
  // The units near the blast as the list stands now, in its order: units that
  // die in the loop keep their place, so no later one is skipped; units added
  // meanwhile are not hit. The list is this walk's own: the hits it deals
  // look for allies through the shared ones.
  static thread_local std::vector<LogicUnit*> nearby;
  gatherNear(centre, reach, nearby);
  for (LogicUnit* listed : nearby) {
    Unit* victim = fromLogic(listed);
    if (victim == nullptr || !canAttack(victim)) continue;
    const CFGUnit* row = victim->getConfig();
    const float width = row != nullptr ? static_cast<float>(row->blockWidth) : 0.0f;
    const float height = row != nullptr ? static_cast<float>(row->blockHeight) : 0.0f;
    const engine::Vec2 tile = victim->getTile();
    const engine::Rect footprint(tile.x - width / 2.0f, tile.y - height / 2.0f, width, height);
    const engine::Rect grown(footprint.origin.x - reach, footprint.origin.y - reach, width + 2.0f * reach,
                             height + 2.0f * reach);
    if (!grown.containsPoint(centre)) continue;
    const float away = length(countAttackTile(centre, footprint, false) - centre);
    if (away > reach) continue;
    int damage = damage_;
    if (attenuation > 0.0f && attenuation != 1.0f && away >= 1.0f) {
      // Once per started tile of distance, in single precision.
      float factor = 1.0f;
      for (int tiles = 1; static_cast<float>(tiles - 1) < away && tiles <= radius; ++tiles) factor *= attenuation;
      damage = logicmath::toInt(std::ceil(static_cast<float>(damage_) * factor));
    }
    unitDamage(victim, calculateDamageByTarget(victim, damage));
  }
}

void Bullet::unitDamage(Unit* victim, int damage) {
  if (victim == nullptr || victim->getHp() <= 0 || victim->isInvincible()) return;
  const int before = victim->getHp();
  const int after = std::max(0, before - damage);
  victim->setHp(after);
  const int removed = before - after;
  if (source_ != nullptr && source_->getPlayer() != nullptr) {
    BattlePlayer* player = source_->getPlayer();
    player->setCumulativeDamage(player->getCumulativeDamage() + static_cast<uint32_t>(removed));
  }
  // A hit that takes nothing off (armour 0, a shield) is still a hit.
  victim->beAttacked(removed, source_, getPlayer());
  if (victim->getHp() == 0) {
    victim->onDie(source_, getPlayer());
    victim->dieAndRemoveSelf();
  }
}

bool Bullet::canAttack(const Unit* target) const {
  if (target == nullptr || target == this) return false;
  const int32_t targetClass = target->getUnitClass();
  if (targetClass != kUnitClassSoldier && targetClass != kUnitClassBuilding) return false;
  if (target->getHp() <= 0 || target->isInvincible()) return false;
  const BattlePlayer* own = getPlayer();
  const BattlePlayer* theirs = target->getPlayer();
  if (own != nullptr && theirs != nullptr && own->getTeam() == theirs->getTeam()) return false;
  return attackTypeReaches(attackType_, target);
}

// ---------------------------------------------------------------------------
// End

void Bullet::onDestory() {
  setHp(0);
  onDie(nullptr, nullptr);
  dieAndRemoveSelf();
}

void Bullet::onFireFailed() {
  setHp(0);
  onDie(nullptr, nullptr);
  removeFromParentAndCleanup(true);  // no impact picture
}

void Bullet::onDie(Unit* /*killer*/, BattlePlayer* /*killerPlayer*/) {
  stopAllBattleAction();
  clearEffectList();
}

void Bullet::dieAndRemoveSelf() { removeFromParentAndCleanup(true); }

void Bullet::updatePosition(float tx, float ty, float px, float py, bool /*updateMap*/) {
  storeTile(engine::Vec2(tx, ty), engine::Rect(tx, ty, 1.0f, 1.0f));
  engine::Node::setPosition(engine::Vec2(px, py));
  onPositionUpdated();
}

// ---------------------------------------------------------------------------
// Row values

int16_t Bullet::getBulletType() const { return config_ != nullptr ? config_->bulletType : int16_t{kTimed}; }
float Bullet::getBulletPrepare() const { return config_ != nullptr ? config_->prepareTime : 0.0f; }
float Bullet::getBulletSpeed() const { return config_ != nullptr ? config_->speed : 0.0f; }
int16_t Bullet::getMultipleAttack() const { return config_ != nullptr ? config_->multipleCount : int16_t{0}; }
int16_t Bullet::getMultipleAttackRange() const { return config_ != nullptr ? config_->multipleRange : int16_t{0}; }
float Bullet::getMultipleAttackAttenuation() const { return config_ != nullptr ? config_->multipleAttenuation : 0.0f; }
int16_t Bullet::getBombRange() const { return config_ != nullptr ? config_->bombRange : int16_t{0}; }
float Bullet::getBombAttenuation() const { return config_ != nullptr ? config_->bombAttenuation : 0.0f; }

// ---------------------------------------------------------------------------
// State hash

void Bullet::hashLogicState(StateHasher& hasher) const {
  hasher.add(bulletId_, damage_, attackType_, fired_, hitDone_, fireTime_, hitTime_);
  hasher.add(source_ == nullptr ? int32_t{-1} : source_->getUnitId(), recordedPoint_.x, recordedPoint_.y);
  hasher.add(trackPosition_.x, trackPosition_.y, trackStep_.x, trackStep_.y, trackElapsed_, trackTime_);
  Unit::hashLogicState(hasher);
}
