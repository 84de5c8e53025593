#include "ScriptedBattle.h"

#include <memory>

#include "ProbeUnit.h"
#include "battle/robot/BattleRobot.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleMessage.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/logic/RecordingSendSink.h"
#include "foundation/CFGBattleOther.h"
#include "foundation/CFGUnit.h"
#include "support/ScenarioTables.h"

namespace {

constexpr int64_t kFirstPlayer = 1001;
constexpr int64_t kSecondPlayer = 1002;
constexpr int32_t kWaveInterval = 2000;

// Wall-clock steps of a device frame, cycled.
constexpr float kFrameSteps[] = {0.016f, 0.017f, 0.033f, 0.016f, 0.050f, 0.008f, 0.016f};

void spawnWave(BattleLogic& logic, int wave) {
  for (int side = 0; side < 2; ++side) {
    BattlePlayer* owner = logic.getPlayer(side == 0 ? kFirstPlayer : kSecondPlayer);
    for (int i = 0; i < 3; ++i) {
      const float speed = 1.5f + 0.25f * static_cast<float>((wave + i) % 4);
      const float range = 2.0f + 0.5f * static_cast<float>(i);
      auto* unit = new ProbeUnit(logic.getOnlyUnitId(), 1001 + i, owner, speed, range);
      const float x = side == 0 ? 5.0f : 45.0f;
      const float y = 10.0f + 7.3f * static_cast<float>(i) + 0.37f * static_cast<float>(wave);
      logic.addUnit(unit, engine::Vec2(x, y));
      unit->releaseUnit();  // the logic holds it now
    }
  }
}

// The echo stream: one frame end marker per 100 ms of server time, with a pause
// pair and a move order now and then. Each message is stamped with its frame.
void echoUpTo(BattleLogic& logic, int32_t serverTime, int32_t& nextFrame, int32_t& stampedUpTo) {
  while (stampedUpTo + 100 <= serverTime) {
    stampedUpTo += 100;
    if (stampedUpTo % 3700 == 0) {
      BattleMessage pause;
      pause.action = kActionPause;
      pause.fpsId = nextFrame++;
      pause.battleTime = stampedUpTo;
      pause.playerId = (stampedUpTo / 3700) % 2 == 0 ? kFirstPlayer : kSecondPlayer;
      logic.addServerCommand(pause);
    }
    BattleMessage marker;
    marker.action = kActionFrameEnd;
    marker.fpsId = nextFrame++;
    marker.battleTime = stampedUpTo;
    logic.addServerCommand(marker);
    if (stampedUpTo % 1100 == 0) {
      logic.addServerCommand(marker);  // a repeated echo: must be dropped
    }
  }
}

// The script brings its own table rows, so its hashes do not depend on which
// table files a build finds; the loaded tables are put back afterwards.
class ScriptTables {
 public:
  ScriptTables() {
    CFGUnit::array.clear();
    for (int i = 0; i < 3; ++i) {
      CFGUnit row;
      row.id = 1001 + i;
      row.gold = 100 + 50 * i;
      row.crystal = 25 * i;
      row.population = static_cast<short>(1 + i);
      CFGUnit::array.push_back(row);
    }
    CFGUnit::loaded = true;
    CFGBattleOther::single = CFGBattleOther();
    CFGBattleOther::single.populationLimit = 200;
    CFGBattleOther::loaded = true;
  }

 private:
  testsupport::HeldTables<CFGUnit, CFGBattleOther> held_;
};

}  // namespace

std::vector<TickHash> ScriptedBattle::run(int32_t battleMilliseconds) {
  const ScriptTables tables;
  std::vector<TickHash> hashes;
  RecordingSendSink sink;
  auto logic = std::make_unique<BattleLogic>();
  BattleRobot::install(*logic);
  logic->setSendSink(&sink);
  logic->setStartDelay(1000);
  BattlePlayer first;
  first.setPlayerId(kFirstPlayer);
  first.setTeam(1);
  logic->setSelf(logic->addPlayer(first));
  BattlePlayer second;
  second.setPlayerId(kSecondPlayer);
  second.setTeam(2);
  logic->addPlayer(second);
  BattlePlayer neutral;
  logic->addPlayer(neutral);

  int wave = 0;
  logic->setThinkTickListener([&hashes, &wave](const BattleLogic& l) {
    hashes.push_back({l.getBattleTime(), BattleStateHash::compute(l)});
    if (l.getBattleTime() % kWaveInterval == 0) {
      wave += 1;
    }
  });
  logic->setServerTime(0);
  logic->start();

  int32_t serverTime = 0;
  int32_t nextFrame = 1;
  int32_t stampedUpTo = 0;
  int spawnedWaves = 0;
  size_t step = 0;
  while (logic->getBattleTime() < battleMilliseconds && !logic->isEnded()) {
    // The server runs ahead in bursts: 0 to 275 ms per device frame.
    serverTime += static_cast<int32_t>((step * 7919) % 12) * 25;
    echoUpTo(*logic, serverTime, nextFrame, stampedUpTo);
    logic->setServerTime(stampedUpTo);
    if (step % 9 == 0) {
      BattleMessage robotOrder;
      robotOrder.action = kActionHold;
      robotOrder.playerId = kSecondPlayer;
      robotOrder.battleTime = logic->getBattleTime() + 300;
      logic->addLocalCommand(robotOrder);
    }
    logic->update(kFrameSteps[step % (sizeof kFrameSteps / sizeof kFrameSteps[0])]);
    // New units enter between frames, as the battle start and production would.
    while (spawnedWaves < wave && spawnedWaves < 12) {
      spawnWave(*logic, spawnedWaves++);
    }
    ++step;
  }
  return hashes;
}
