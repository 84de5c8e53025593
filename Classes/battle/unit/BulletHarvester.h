#pragma once
// The harvester's tool: its "damage" mines ore fields into the harvester's
// load, builds, repairs or unloads at the harvester's own buildings, and hurts
// enemies like any bullet.
#include "battle/unit/Bullet.h"

class BulletHarvester : public Bullet {
 public:
  // No booking when the target is a building of the shooter's team.
  void countTargetExpectHp() override;
  void unitDamage(Unit* victim, int damage) override;

 protected:
  friend class BulletManager;
  BulletHarvester() = default;
};
