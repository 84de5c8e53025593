/*
 * Sends walking and dying to the inherited infantry routines and supplies its own muzzle table,
 * adding no state.
 */
#pragma once
// Basic infantry.
#include "battle/unit/Soldier.h"

class AmericanSoldier : public Soldier {
 public:
  static AmericanSoldier* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  void playMoveAction() override { walkAsInfantry(); }
  void dieAndRemoveSelf() override { dieAsInfantry(); }

 protected:
  AmericanSoldier();
};
