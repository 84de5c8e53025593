#include "battle/unit/SupplyDepot.h"

#include "battle/logic/BattlePlayer.h"
#include "battle/logic/StateHasher.h"
#include "foundation/CFGUnit.h"

SupplyDepot::SupplyDepot() {
  setType(unittype::kSupplyDepot);
  setResourceFolder("SupplyDepot");
}

SupplyDepot* SupplyDepot::create() { return initAutoreleased(new SupplyDepot()); }

int SupplyDepot::population() const {
  const CFGUnit* row = getConfig();
  return row != nullptr ? row->population : 0;
}

void SupplyDepot::buildFinish() {
  if (getPlayer() != nullptr) {
    getPlayer()->addPopulationMax(population());
    raised_ = true;
  }
  Building::buildFinish();
}

// Only what the completion gave is taken back (a depot lost under
// construction, or one standing from the start, gave nothing).
void SupplyDepot::onDie(Unit* killer, BattlePlayer* killerPlayer) {
  Building::onDie(killer, killerPlayer);
  if (raised_ && getPlayer() != nullptr) getPlayer()->addPopulationMax(-population());
  raised_ = false;
}

// The flag is hashed once set: depots that never raised the limit hash as
// any building does.
void SupplyDepot::hashLogicState(StateHasher& hasher) const {
  if (raised_) hasher.add(raised_);
  Building::hashLogicState(hasher);
}
