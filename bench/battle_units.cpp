// Logic frames of a battle full of units, headless: every unit runs a turn and
// a move (re-armed when they end) and carries a shield, and one in ten detects
// stealth, so the cost of action stepping, the think tick and the stealth scan
// per unit count shows. Three frames in four step actions only; the fourth is
// a think tick too.
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/logic/BattleLogic.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/InvincibleEffect.h"
#include "battle/unit/Unit.h"
#include "battle/unit/UnitMove.h"
#include "battle/unit/UnitTurn.h"
#include "engine/base/AutoreleasePool.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGUnit.h"

namespace {

void prepareTables() {
  CFGUnit::array.clear();
  CFGBullet::array.clear();
  for (const int type : {21001, 22001, 11003}) {
    CFGUnit row;
    row.id = type;
    row.hp = 500;
    row.width = row.height = row.blockWidth = row.blockHeight = 1;
    row.moveType = type == 11003 ? 0 : 1;
    row.maxRange = 6;
    CFGUnit::array.push_back(row);
  }
  CFGUnit::loaded = true;
  CFGBullet::loaded = true;
}

void arm(Unit* unit, int i) {
  const float x = static_cast<float>((i * 37) % 900);
  unit->runBattleAction(UnitMove::create(1.0f, engine::Vec2(x, 300.0f)));
  unit->runBattleAction(UnitTurn::create(UnitTurn::BOTH, 0, static_cast<int16_t>(i % 16), 24.0f, true, true));
}

void BM_UnitFrames(benchmark::State& state) {
  prepareTables();
  const int unitCount = static_cast<int>(state.range(0));
  auto logic = std::make_unique<BattleLogic>();
  logic->setStartDelay(0);
  BattlePlayer red;
  red.setPlayerId(1);
  red.setTeam(1);
  BattlePlayer blue = red;
  blue.setPlayerId(2);
  blue.setTeam(2);
  BattlePlayer* players[2] = {logic->addPlayer(red), logic->addPlayer(blue)};
  BattleUnitManager* manager = BattleUnitManager::instance(true);
  manager->setBattleLogic(logic.get());
  std::vector<Unit*> units;
  for (int i = 0; i < unitCount; ++i) {
    Unit* unit = manager->createUnit(i % 7 == 0 ? 11003 : (i % 2 == 0 ? 21001 : 22001));
    unit->setPlayer(players[i % 2]);
    unit->setUnitId(logic->getOnlyUnitId());
    if (i % 10 == 0) unit->getTechnologyEffect().counterStealth = 11;
    logic->addUnit(unit, engine::Vec2(static_cast<float>(i % 30), static_cast<float>(i / 30)));
    unit->gainEffect(InvincibleEffect::create(1 << 30));
    units.push_back(unit);
  }
  engine::AutoreleasePool::getInstance().drain();
  for (auto _ : state) {
    logic->setServerTime(logic->getBattleTime() + BattleLogic::kFrameMs);
    logic->runOneFrame();
    for (size_t i = 0; i < units.size(); ++i) {
      if (units[i]->getBattleActions().empty()) arm(units[i], static_cast<int>(i));
    }
    engine::AutoreleasePool::getInstance().drain();
  }
  state.SetItemsProcessed(state.iterations() * unitCount);
  manager->setBattleLogic(nullptr);
  logic.reset();
  engine::AutoreleasePool::getInstance().drain();
}

}  // namespace

BENCHMARK(BM_UnitFrames)->Arg(50)->Arg(200)->Arg(800);
