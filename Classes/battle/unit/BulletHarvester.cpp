/*
 * Sends the damage of a harvester's bullet to different work, depending on who owns the victim and
 * what the harvester is doing. Ore is mined and enemies are hurt through the base, while the
 * harvester's own buildings are built, repaired or used for unloading.
 */
#include "battle/unit/BulletHarvester.h"

#include "battle/logic/BattlePlayer.h"
#include "battle/unit/Building.h"
#include "battle/unit/Harvester.h"

void BulletHarvester::countTargetExpectHp() {
  const Unit* target = getTarget(0);
  // Friendly buildings take no damage from this bullet, so a booking would lower their expected
  // hit points for nothing. A target without a player is booked as usual.
  if (target != nullptr && target->getUnitClass() == kUnitClassBuilding && getPlayer() != nullptr &&
      target->getPlayer() != nullptr && target->getOwnerTeam() == getOwnerTeam()) {
    return;
  }
  Bullet::countTargetExpectHp();
}

void BulletHarvester::unitDamage(Unit* victim, int damage) {
  Unit* source = getSrcUnit();
  // The unit type is checked before the cast; a source of another type gives null, and the hit
  // then does nothing.
  Harvester* harvester = source != nullptr && source->getUnitType() == unittype::kHarvester
                             ? static_cast<Harvester*>(source->asHarvester())
                             : nullptr;
  if (victim == nullptr || harvester == nullptr || victim->getHp() <= 0 || harvester->getHp() <= 0) return;
  if (victim->getPlayer() != harvester->getPlayer()) {
    if (victim->getUnitClass() == kUnitClassMineral) {
      // Ore is tested before teams, so it needs no player. Units of a teammate fall through both
      // tests untouched.
      harvester->mine(victim, damage, getPlayer());
    } else if (victim->getPlayer() != nullptr && victim->getOwnerTeam() != harvester->getOwnerTeam()) {
      Bullet::unitDamage(victim, damage);
    }
    return;
  }
  if (victim->getUnitClass() != kUnitClassBuilding) return;  // other own units are never hurt
  Building* building = static_cast<Building*>(victim->asBuilding());
  if (building == nullptr) return;
  // One job is done per hit, with building first, then repair, then unloading.
  if (harvester->getBuildingMaking() != nullptr) {
    building->buildingAddHp(harvester, harvester->getAttackSpeed(false));
    building->updateHP();
  } else if (harvester->getRepair()) {
    const int32_t most = building->getHpMax();
    // Capped at the maximum: 980 of 1000 plus 50 gives 1030, so 1000 is set and the repair
    // finishes.
    const int32_t raised = building->getHp() + damage;
    building->setHp(raised < most ? raised : most);
    building->updateHP();
    if (building->getHp() >= most) harvester->onRepairFinish();
  } else if (building->getUnitType() == unittype::kMineralFactory) {
    harvester->unLoadMineral(building);
  }
  building->resetExpectHp();
}
