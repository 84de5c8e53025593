#pragma once
// The two sides of the benchmark battles: players 1 and 2 on teams 1 and 2,
// added to the logic in that order, with the unit manager pointed at it.
#include <array>

#include "battle/logic/BattleLogic.h"
#include "battle/unit/BattleUnitManager.h"

namespace benchbattle {

inline std::array<BattlePlayer*, 2> addTwoPlayers(BattleLogic& logic) {
  BattlePlayer first;
  first.setPlayerId(1);
  first.setTeam(1);
  BattlePlayer second = first;
  second.setPlayerId(2);
  second.setTeam(2);
  const std::array<BattlePlayer*, 2> players = {logic.addPlayer(first), logic.addPlayer(second)};
  BattleUnitManager::instance(true)->setBattleLogic(&logic);
  return players;
}

}  // namespace benchbattle
