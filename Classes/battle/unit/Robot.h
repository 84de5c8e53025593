#pragma once
// The robot infantry: one gun for ground targets, another for fliers. Its
// attack look (which arm it raises) is presentation only: set when an attack
// is shown, never hashed, never read by the logic.
#include "battle/unit/Soldier.h"

class Robot : public Soldier {
 public:
  // The attack looks: none yet, the ground arm, the air arm.
  static constexpr int kLookNone = 0;
  static constexpr int kLookGround = 1;
  static constexpr int kLookAir = 2;

  static Robot* create();

  // The air table for its air bullet, the ground table for its ground bullet.
  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  // Attack frames from "attack" for the ground look, "attack1" otherwise.
  std::string getFormat(const char* pattern, int16_t direction) const override;
  // The look is forgotten with every new target and every status but Attack.
  void setTarget(LogicUnit* target, int slot) override;
  void setUnitStatus(const UnitStatus& status) override;
  // Raises the arm for the kind of its first target, only when it changes.
  void playAttackAction() override;
  // The vehicles' wreck; its effect layer stays as it is.
  void dieAndRemoveSelf() override;
  int getAttackLook() const { return attackLook_; }

 protected:
  Robot();

 private:
  int attackLook_ = kLookNone;
};
