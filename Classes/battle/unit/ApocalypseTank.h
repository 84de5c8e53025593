#pragma once
// The heavy tank: a cannon for one ground target and two missile launchers
// for two air targets, all fired in one shot in slot order.
#include "battle/unit/Tank.h"

class ApocalypseTank : public Tank {
 public:
  static ApocalypseTank* create();

  // The air table for the air bullet, the ground table for the ground
  // bullet, nothing for any other id.
  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  int getTargetsMax() const override { return 3; }
  int getGroundMax() const override { return 1; }
  int getAirMax() const override { return 2; }
  // The turret follows the first ground target of the slots; with none, slot 0.
  Unit* getDirectionTarget() const override;
  // The cannon fires (and its picture plays) only at a ground target; the
  // launchers shoot air targets without it.
  void playAttackAction() override;
  bool hasGroundSoldier() const;

 protected:
  ApocalypseTank();
};
