#pragma once
// An infantry that does not shoot but holds one enemy in a channelled beam
// until the beam has done its work (the mind controller, the space-time
// soldier). While the beam holds the soldier fires nothing new; the beam ends
// on a new target, a status change, the soldier's death, or when the beam
// finishes or loses a contest for its target. The soldier may act again 400 ms
// later.
#include "battle/unit/Soldier.h"

class BulletHoldBeam;

class BeamSoldier : public Soldier {
 public:
  // A target other than the current one ends the beam first.
  void setTarget(LogicUnit* target, int slot) override;
  // Every status change ends the beam.
  void setUnitStatus(const UnitStatus& status) override;
  // Stops, aims at its target and casts a beam once the gun is turned and the
  // interval has passed; true when it cast one.
  bool attackLogic() override;
  void onDie(Unit* killer, BattlePlayer* killerPlayer) override;
  void playAttackAction() override;
  void leaveLists() override;
  void hashLogicState(StateHasher& hasher) const override;

  // Ends the beam; the soldier waits 400 ms before it thinks and attacks
  // again. Nothing without a beam.
  void stopAttack();
  // The beam leaves the battle: the soldier no longer holds it.
  void forgetBeam(const BulletHoldBeam* beam);
  BulletHoldBeam* getBeam() const { return beam_; }

 protected:
  BeamSoldier() = default;
  ~BeamSoldier() override;
  // The end of the beam animation (frames 6 to the last).
  void playAttackActionEnd();

 private:
  void playAttack(int firstFrame, int lastFrame);
  void takeBeam(BulletHoldBeam* beam);
  BulletHoldBeam* releaseBeam();

  BulletHoldBeam* beam_ = nullptr;  // retained while it holds
};
