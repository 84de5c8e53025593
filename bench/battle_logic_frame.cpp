// Time per battle logic frame, from an empty battle to a busy one: players
// (2 to 10 plus the neutral one) and echoed commands due at every think tick
// (none to 200), run headless through the frame-step entry as a catch-up does.
// Three frames in four are plain frames, the fourth is a think tick; the time
// shown is the mean over both kinds.
#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleMessage.h"

namespace {

std::unique_ptr<BattleLogic> makeBattle(int playerCount) {
  auto logic = std::make_unique<BattleLogic>();
  logic->setStartDelay(0);
  for (int i = 0; i < playerCount; ++i) {
    BattlePlayer player;
    player.setPlayerId(1000 + i);
    player.setTeam(static_cast<int16_t>(1 + i % 2));
    BattlePlayer* added = logic->addPlayer(player);
    if (i == 0) logic->setSelf(added);
  }
  logic->addPlayer(BattlePlayer());  // the neutral player
  logic->setServerTime(0);
  logic->start();
  return logic;
}

// The echoes of one server frame: orders of every kind the players send most,
// naming units that are not on the field (the choosers still walk the list).
void echoCommands(BattleLogic& logic, int count, int32_t battleTime, int playerCount, int32_t& nextFrame) {
  static constexpr int32_t kKinds[] = {kActionMove, kActionAttack, kActionHold, kActionTrain, kActionMoveWithAttack};
  BattleMessage message;
  message.battleTime = battleTime;
  message.unitIds = {10001, 10002, 10003, 10004};
  message.points.assign(4, engine::Vec2(40.0f, 30.0f));
  for (int i = 0; i < count; ++i) {
    message.action = kKinds[i % 5];
    message.fpsId = nextFrame++;
    message.playerId = 1000 + i % playerCount;
    logic.addServerCommand(message);
  }
  message = BattleMessage();
  message.fpsId = nextFrame++;
  message.battleTime = battleTime;
  logic.addServerCommand(message);  // the frame end marker
}

void BM_LogicFrame(benchmark::State& state) {
  const int playerCount = static_cast<int>(state.range(0));
  const int commandsPerTick = static_cast<int>(state.range(1));
  std::unique_ptr<BattleLogic> logic = makeBattle(playerCount);
  int32_t nextFrame = 1;
  for (auto _ : state) {
    const int32_t next = logic->getBattleTime() + BattleLogic::kFrameMs;
    if (next % BattleLogic::kThinkMs == 0) {
      echoCommands(*logic, commandsPerTick, next, playerCount, nextFrame);
    }
    logic->setServerTime(next);
    logic->runOneFrame();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_LogicFrame)
    ->ArgNames({"players", "commands"})
    ->Args({2, 0})
    ->Args({2, 10})
    ->Args({4, 40})
    ->Args({10, 200});

}  // namespace
