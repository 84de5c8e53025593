#pragma once
// The projectile of the battle: every shot of a unit is one bullet, a unit of
// class bullet that carries what its hit needs (source, target or ground
// point, its bullet table row and the damage fixed at creation). It waits its
// preparation time, fires, flies for a time the distance and its speed give,
// hits one target or an area, and ends. Fire and hit happen only in think
// ticks, at battle times, so every client computes the same hits in the same
// order. Bullets are made by `BulletManager`, never targeted, never selected.
#include <cstdint>

#include "battle/unit/Unit.h"

class CFGBullet;

class Bullet : public Unit {
 public:
  // How a bullet decides when it hits (its row's bullet type).
  enum BulletType : int16_t {
    kTimed = 0,        // flight time from the distance; books nothing
    kTracking = 1,     // walks a straight track to the target's tile, hits on arrival
    kTimedBooked = 2,  // as timed, and books the expected hit points
    kInstant = 3,      // hits in its firing tick; books the expected hit points
  };

  // --- Unit overrides ---
  int32_t getAttackType() const override { return attackType_; }
  int32_t getMoveType() const override { return 0; }
  void battleUpdate(int index) override;
  void onBorn() override;
  void onDie(Unit* killer, BattlePlayer* killerPlayer) override;
  void dieAndRemoveSelf() override;
  using Unit::canAttack;
  // An area hit's and a bounce's victims: soldiers and buildings of other
  // teams, alive and not invincible, of the kinds the bullet's attack type hits.
  bool canAttack(const Unit* target) const override;
  // Bullets never enter the map's occupancy.
  void updatePosition(float tx, float ty, float px, float py, bool updateMap) override;
  void hashLogicState(StateHasher& hasher) const override;

  // --- The bullet's own steps, in the order of their slots ---
  // Set-up from the source: place, target, row, fire time and damage.
  virtual void initWith(Unit* source, Unit* target, int bulletId, const MuzzleData& muzzle,
                        const engine::Vec2& point, int power);
  virtual int getTypeId() const { return bulletId_; }
  virtual const CFGBullet* getBulletCFG() const { return config_; }
  // True when the shot is cancelled at fire time (source dead or disabled).
  virtual bool isFireInterrupt();
  // Books the damage against the target's expected hit points (types 2 and 3).
  virtual void countTargetExpectHp();
  // Applies damage to a victim: hit points, the source's cumulative damage,
  // the victim's reaction and its death.
  virtual void unitDamage(Unit* victim, int damage);
  virtual void fire();
  virtual void hit();
  virtual void hitCheckTrack();
  virtual void hitCheckXY() {}
  // The damage before attenuation and armour: the row's plus the source's
  // attack bonuses for the target's kind.
  virtual int getDamage();
  virtual void onPrepare(float /*prepareSeconds*/) {}
  // The centre of an area hit: the bullet's own tile when it hits.
  virtual engine::Vec2 getBombTileFromRecord() { return getTile(); }
  virtual void onFire(float /*flightSeconds*/) {}
  virtual void onDestory();
  virtual void onFireFailed();
  void hitCheckTrack2() {}

  // --- Row values and the armour rule ---
  Unit* getSrcUnit() const { return source_; }
  int16_t getBulletType() const;
  float getBulletPrepare() const;
  float getBulletSpeed() const;
  int16_t getMultipleAttack() const;
  int16_t getMultipleAttackRange() const;
  float getMultipleAttackAttenuation() const;
  int16_t getBombRange() const;
  float getBombAttenuation() const;
  // The damage factor against one armour type: the row's plus the source's
  // technology and upgrade armour bonuses.
  float getArmorEffect(int armourType) const;
  float getArmorEffect0() const { return getArmorEffect(0); }
  float getArmorEffect1() const { return getArmorEffect(1); }
  float getArmorEffect2() const { return getArmorEffect(2); }
  float getArmorEffect3() const { return getArmorEffect(3); }
  float getArmorEffect4() const { return getArmorEffect(4); }
  float getArmorEffect5() const { return getArmorEffect(5); }
  // Damage after the target's armour, rounded up; 0 on an invincible or shielded target.
  int calculateDamageByTarget(const Unit* target, int damage) const;

  // State read by tests, the hash and the bullet kinds.
  int getDamageValue() const { return damage_; }
  const MuzzleData& getMuzzleDataValue() const { return muzzle_; }
  bool isFired() const { return fired_; }
  bool isHitDone() const { return hitDone_; }
  int32_t getFireTime() const { return fireTime_; }
  int32_t getHitTime() const { return hitTime_; }
  const engine::Vec2& getRecordedPoint() const { return recordedPoint_; }
  // A bounced beam fires at its first think tick: it skips its preparation.
  void setFireTimeValue(int32_t time) { fireTime_ = time; }

 protected:
  friend class BulletManager;
  Bullet();
  ~Bullet() override;
  void setAttackTypeValue(int32_t attackType) { attackType_ = attackType; }
  // A kind with its own flight: fired now, hitting at `hitTime`.
  void setFiredWithHitTime(int32_t hitTime) {
    fired_ = true;
    hitTime_ = hitTime;
  }

 private:
  void hitArea(int16_t radius);

  int32_t damage_ = 0;
  MuzzleData muzzle_;
  int32_t attackType_ = kAttackGroundAndAir;
  bool hitDone_ = false;
  bool fired_ = false;
  Unit* source_ = nullptr;  // retained
  int32_t fireTime_ = 0;
  int32_t hitTime_ = 0;
  engine::Vec2 recordedPoint_;
  engine::Vec2 trackPosition_;
  engine::Vec2 trackStep_;
  int32_t trackElapsed_ = 0;
  int32_t trackTime_ = 0;
  int32_t bulletId_ = -1;
  const CFGBullet* config_ = nullptr;
};
