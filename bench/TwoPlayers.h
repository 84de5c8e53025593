#pragma once
// The two sides of the benchmark battles: players 1 and 2 on teams 1 and 2,
// added to the logic in that order, with the unit manager pointed at it.
#include <array>
#include <memory>

#include "battle/logic/BattleLogic.h"
#include "battle/unit/BattleUnitManager.h"
#include "engine/base/AutoreleasePool.h"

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

// Logic frames up to and including the next think tick, the server one frame
// ahead (no catch-up); the frames' autoreleased objects go after it.
inline void runThinkTick(BattleLogic& logic) {
  for (int frame = 0; frame < BattleLogic::kThinkMs / BattleLogic::kFrameMs; ++frame) {
    logic.setServerTime(logic.getBattleTime() + BattleLogic::kFrameMs);
    logic.runOneFrame();
  }
  engine::AutoreleasePool::getInstance().drain();
}

// The battle goes: the unit manager lets go of it first.
inline void endBattle(std::unique_ptr<BattleLogic>& logic) {
  BattleUnitManager::instance(true)->setBattleLogic(nullptr);
  logic.reset();
  engine::AutoreleasePool::getInstance().drain();
}

}  // namespace benchbattle
