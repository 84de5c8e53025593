#pragma once
// The holding beams of the mind controller and the space-time soldier. A beam
// hits once (no booking of expected hit points): its target is then held (it
// stands, its fight status is Normal, it can neither move nor attack) until
// the end time, int(float(time) + float(the target's hit points maximum) /
// float(damage after armour) x 1000), or 10 s for a damage below 1. At the
// end time the mind control converts the target to the caster's player and
// the time stop erases it; a beam that ends earlier frees its target. A
// target held by another beam of the same kind is never taken: the later
// beam ends (its caster stops when it is the caster's beam).
//
// The holder slots of the target's effect info name the beam without
// retaining it; the beam clears every slot naming it when it dies and again
// when it leaves the bullet list, so logic never reads a freed beam.
#include <cstdint>

#include "battle/unit/Bullet.h"

namespace engine {
class Node;
}

class BulletHoldBeam : public Bullet {
 public:
  BulletHoldBeam() { setAttackTypeValue(kAttackGround); }
  ~BulletHoldBeam() override;
  void battleUpdate(int index) override;
  void countTargetExpectHp() override {}
  void hit() override;
  void onFire(float flightSeconds) override;
  void onDestory() override {}
  void onDie(Unit* killer, BattlePlayer* killerPlayer) override;
  void dieAndRemoveSelf() override;
  void leaveLists() override;
  void hashLogicState(StateHasher& hasher) const override;

  // The caster's ending of the beam (through the base end).
  void endBeam();
  int32_t getEndTime() const { return endTime_; }
  // The slot of the target's effect info that this kind of beam sets.
  virtual Bullet*& holderSlot(Unit* target) const = 0;
  // Whether a beam other than this one holds the target (the beam is then
  // not to take it).
  virtual bool heldByAnother(const Unit* target) const;

 protected:
  // The beam's picture: its content width and the frame pattern of its body.
  virtual float beamWidth() const = 0;
  virtual const char* bodyPattern() const = 0;
  // The picture that shows the target held (presentation).
  virtual engine::Node* makeHoldPicture(Unit* target) = 0;
  // At the end time, with the target alive: convert or erase it.
  virtual void finish(Unit* target) = 0;
  // Lets the caster stop when this is its beam; else the beam ends by itself.
  void stopCaster();

 private:
  void freeTarget(Unit* target);
  void showHoldPicture();

  int32_t endTime_ = 0;  // battle ms of the conversion or erasure; 0 = nothing pending
  engine::Node* holdPicture_ = nullptr;  // retained; presentation
};

// Mind control: at the end time the held unit becomes a unit of the caster's
// player (same type, hit points and facing, a new id).
class BulletMindController : public BulletHoldBeam {
 public:
  Bullet*& holderSlot(Unit* target) const override;
  // A unit a time-stop beam holds is not taken either.
  bool heldByAnother(const Unit* target) const override;

 protected:
  float beamWidth() const override { return 144.0f; }
  const char* bodyPattern() const override { return "MindController/bullet/body/%d.png"; }
  engine::Node* makeHoldPicture(Unit* target) override;
  void finish(Unit* target) override;
};

// Time stop: at the end time the held unit is erased; its remaining hit
// points count as the caster's player's damage.
class BulletSpacetimeMan : public BulletHoldBeam {
 public:
  Bullet*& holderSlot(Unit* target) const override;

 protected:
  float beamWidth() const override { return 120.0f; }
  const char* bodyPattern() const override { return "SpacetimeMan/bullet/body/%d.png"; }
  engine::Node* makeHoldPicture(Unit* target) override;
  void finish(Unit* target) override;
};
