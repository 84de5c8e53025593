#include "battle/unit/Mineral.h"

Mineral::Mineral(UnitType type) {
  setUnitClass(kUnitClassMineral);
  setType(type);
  setBattleZOrder(kBattleZOrder);
}
