#include "battle/unit/ResearchBuilding.h"

void ResearchBuilding::onBorn() {
  Building::onBorn();
  initTechnologyResearch(this, getPlayer());
}

void ResearchBuilding::battleUpdate(int index) {
  Building::battleUpdate(index);
  research();
}

void ResearchBuilding::hashLogicState(StateHasher& hasher) const {
  Building::hashLogicState(hasher);
  hashResearch(hasher);
}
