// A think tick of an economy: 60 buildings (20 refineries and 40 depots) in 20
// groups, each group a refinery, two depots and a gold field, and 20 to 120
// harvesters shared out among the groups, standing within reach of their field
// and refinery. The first harvester of a group claims the field and mines it,
// carries the full load to the refinery and comes back; the others wait on the
// claimed field and search the battle's unit list again at every think tick,
// so the search cost grows with the harvesters and the units listed. One
// iteration is one think tick with the three logic frames before it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Harvester.h"
#include "battle/unit/Unit.h"
#include "battle/unit/UnitTypes.h"
#include "engine/base/AutoreleasePool.h"
#include "foundation/CFGBattleOther.h"
#include "BenchTables.h"
#include "TwoPlayers.h"

namespace {

constexpr int kTool = 905;
constexpr int kGroups = 20;
constexpr int kDepotsPerGroup = 2;
constexpr float kGroupWidth = 8.0f;
constexpr int32_t kGoldField = unittype::kGoldFirst + 1;

// Every row, buildings and fields too, takes a population of 1 and the ground move type.
CFGUnit& unitRow(int32_t id, int hp, short size) {
  CFGUnit& row = benchbattle::addUnitRow(id, hp, 1, size);
  row.population = 1;
  return row;
}

void prepareTables() {
  benchbattle::clearUnitTables();
  CFGBattleOther::loaded = true;  // its defaults
  CFGUnit& harvester = unitRow(unittype::kHarvester, 300, 1);
  harvester.speed = 2.0f;
  harvester.viewRange = 8;
  harvester.maxRange = 3;
  harvester.loadCapacity = 100;
  harvester.groundBulletId = kTool;
  unitRow(unittype::kMineralFactory, 1000, 2);
  unitRow(unittype::kSupplyDepot, 800, 2);
  unitRow(kGoldField, 1 << 30, 1);
  CFGBullet& tool = benchbattle::addBulletRow(kTool);
  tool.bulletType = 3;
  tool.prepareTime = 0.1f;
  tool.damage = 10;
  tool.attackInterval = 1.0f;
  tool.actionTime = 0.3f;
}

class Economy {
 public:
  explicit Economy(int harvesterCount) : logic_(std::make_unique<BattleLogic>()) {
    prepareTables();
    logic_->setStartDelay(0);
    const auto players = benchbattle::addTwoPlayers(*logic_);
    players_[0] = players[0];
    players_[1] = players[1];
    for (int group = 0; group < kGroups; ++group) {
      const float x0 = static_cast<float>(group) * kGroupWidth;
      BattlePlayer* owner = players_[group % 2];
      place(unittype::kMineralFactory, owner, engine::Vec2(x0 + 1.0f, 1.0f));
      for (int depot = 0; depot < kDepotsPerGroup; ++depot) {
        place(unittype::kSupplyDepot, owner, engine::Vec2(x0 + 6.0f, 1.0f + 4.0f * static_cast<float>(depot)));
      }
      place(kGoldField, nullptr, engine::Vec2(x0 + 1.5f, 4.5f));
    }
    for (int i = 0; i < harvesterCount; ++i) {
      const int group = i % kGroups;
      const int k = i / kGroups;
      const float x0 = static_cast<float>(group) * kGroupWidth;
      const engine::Vec2 tile(x0 + 0.5f + static_cast<float>(k % 3), 2.5f + 0.5f * static_cast<float>(k / 3));
      auto* harvester = static_cast<Harvester*>(place(unittype::kHarvester, players_[group % 2], tile));
      harvesters_.push_back(harvester);
    }
    // As at a battle start: every harvester looks for ore near an own refinery.
    for (Harvester* harvester : harvesters_) {
      harvester->setFightStatus(kFightAttack);
      harvester->onBuildFinish();
    }
    engine::AutoreleasePool::getInstance().drain();
  }

  ~Economy() {
    manager()->setBattleLogic(nullptr);
    logic_.reset();
    engine::AutoreleasePool::getInstance().drain();
  }

  Economy(const Economy&) = delete;
  Economy& operator=(const Economy&) = delete;

  // Logic frames up to and including the next think tick.
  void runThinkTick() {
    for (int frame = 0; frame < BattleLogic::kThinkMs / BattleLogic::kFrameMs; ++frame) {
      logic_->setServerTime(logic_->getBattleTime() + BattleLogic::kFrameMs);
      logic_->runOneFrame();
    }
    engine::AutoreleasePool::getInstance().drain();
  }

  int32_t goldOfBoth() const { return players_[0]->getGold() + players_[1]->getGold(); }

 private:
  static BattleUnitManager* manager() { return BattleUnitManager::instance(true); }

  Unit* place(int32_t type, BattlePlayer* owner, const engine::Vec2& tile) {
    Unit* unit = manager()->createUnit(type);
    unit->setPlayer(owner);
    unit->setUnitId(logic_->getOnlyUnitId());
    logic_->addUnit(unit, tile);
    return unit;
  }

  std::unique_ptr<BattleLogic> logic_;
  BattlePlayer* players_[2] = {nullptr, nullptr};
  std::vector<Harvester*> harvesters_;
};

void BM_EconomyThinkTick(benchmark::State& state) {
  const int harvesterCount = static_cast<int>(state.range(0));
  Economy economy(harvesterCount);
  const int32_t goldBefore = economy.goldOfBoth();
  // Twenty seconds: every working harvester has filled and unloaded once.
  for (int warm = 0; warm < 200; ++warm) economy.runThinkTick();
  if (economy.goldOfBoth() <= goldBefore) state.SkipWithError("no harvester brought gold to its refinery");
  for (auto _ : state) {
    economy.runThinkTick();
  }
  state.SetItemsProcessed(state.iterations() * harvesterCount);
}

}  // namespace

BENCHMARK(BM_EconomyThinkTick)->Arg(20)->Arg(40)->Arg(80)->Arg(120);
