// A think tick of two armies in sight of each other, idle: riflemen of both
// sides stand in two blocks, every enemy within view but beyond firing and
// hate range, so each unit in Normal searches the battle's unit list for a
// target, finds none and backs off 200 ms. One iteration is one think tick
// with the three logic frames before it; a unit searches every other tick.
// The search walks every unit, so the time per unit grows with the army.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Unit.h"
#include "battle/unit/UnitTypes.h"
#include "engine/base/AutoreleasePool.h"
#include "foundation/CFGBattleOther.h"
#include "BenchTables.h"
#include "TwoPlayers.h"

namespace {

constexpr int kRifle = 901;
constexpr int kColumns = 10;
// The east block starts this many tiles right of the west block's last column.
constexpr float kGap = 12.0f;

void prepareTables() {
  benchbattle::clearUnitTables();
  CFGBattleOther::loaded = true;  // its defaults
  CFGUnit& row = benchbattle::addUnitRow(unittype::kAmericanSoldier, 125, 1);
  row.speed = 2.5f;
  row.viewRange = 60;  // every enemy in sight
  row.hateRange = 7;
  row.maxRange = 4;
  row.airBulletId = row.groundBulletId = kRifle;
  // The armies never come within firing range: the rifle's other fields stay empty.
  CFGBullet rifle;
  rifle.id = kRifle;
  rifle.damage = 12;
  rifle.speed = 10.0f;
  rifle.attackInterval = 1.0f;
  rifle.actionTime = 0.3f;
  CFGBullet::array.push_back(rifle);
}

class Armies {
 public:
  explicit Armies(int unitCount) : logic_(std::make_unique<BattleLogic>()) {
    prepareTables();
    logic_->setStartDelay(0);
    const auto players = benchbattle::addTwoPlayers(*logic_);
    BattleUnitManager* manager = BattleUnitManager::instance(true);
    // Alternating sides, so the unit list interleaves the armies.
    for (int i = 0; i < unitCount; ++i) {
      const int side = i % 2;
      const int k = i / 2;
      Unit* unit = manager->createUnit(unittype::kAmericanSoldier);
      unit->setPlayer(players[side]);
      unit->setUnitId(logic_->getOnlyUnitId());
      const float x = static_cast<float>(k % kColumns) + (side == 0 ? 0.0f : kColumns - 1 + kGap);
      const float y = static_cast<float>(k / kColumns);
      logic_->addUnit(unit, engine::Vec2(x + 0.5f, y + 0.5f));
    }
    engine::AutoreleasePool::getInstance().drain();
  }

  ~Armies() { benchbattle::endBattle(logic_); }

  Armies(const Armies&) = delete;
  Armies& operator=(const Armies&) = delete;

  void runThinkTick() { benchbattle::runThinkTick(*logic_); }

  const BattleLogic& logic() const { return *logic_; }

 private:
  std::unique_ptr<BattleLogic> logic_;
};

void BM_IdleArmiesThinkTick(benchmark::State& state) {
  const int unitCount = static_cast<int>(state.range(0));
  Armies armies(unitCount);
  for (int warm = 0; warm < 10; ++warm) armies.runThinkTick();
  if (armies.logic().getBullets().size() != 0) state.SkipWithError("the armies are not idle: a shot was fired");
  for (auto _ : state) {
    armies.runThinkTick();
  }
  state.SetItemsProcessed(state.iterations() * unitCount);
}

}  // namespace

BENCHMARK(BM_IdleArmiesThinkTick)->Arg(50)->Arg(100)->Arg(200)->Arg(400);
