#include "battle/unit/ProducerBuilding.h"

void ProducerBuilding::onBorn() {
  Building::onBorn();
  initSoldierMake(this, getPlayer());
}

void ProducerBuilding::battleUpdate(int index) {
  Building::battleUpdate(index);
  makeSoldier();
}

void ProducerBuilding::onDie(Unit* killer, BattlePlayer* killerPlayer) {
  setBuildingBorn(nullptr);
  removeAllSoldier();
  // A lost producer sends nobody anywhere; its rally unit is let go.
  setRallyUnit(nullptr);
  Building::onDie(killer, killerPlayer);
}

void ProducerBuilding::hashLogicState(StateHasher& hasher) const {
  Building::hashLogicState(hasher);
  hashProduction(hasher);
}
