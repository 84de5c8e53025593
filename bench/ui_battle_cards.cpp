// The HUD's card refresh: every 0.15 s each card of the open panels scans the
// battle's units (and the queues of its producing buildings) for its count
// and progress. Two full panels of six cards in a 400-unit battle whose
// barracks each have two units queued; the time is one refresh of all twelve.
// Counter: the allocations of one refresh once warm (none expected: the scan
// reuses nothing it must allocate).
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchAllocations.h"
#include "BenchBattle.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/unit/SoldierMake.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/battleUI/MenuItemBattleCard.h"

namespace {

void BM_CardRefreshTwoPanels(benchmark::State& state) {
  benchbattle::Battle battle(static_cast<int>(state.range(0)));
  for (CFGUnit& row : CFGUnit::array) {
    if (row.id / 10000 == 2) row.buildingType = 11003;
    row.buildTime = 60000;
  }
  BattleLogic& logic = battle.logic();
  BattlePlayer* own = &logic.getPlayers().front();
  logic.setSelf(own);
  own->addGold(1000000, true);
  for (LogicUnit* unit : logic.getUnits()) {
    if (unit->getPlayer() != own || unit->asProducer() == nullptr) continue;
    unit->asProducer()->addSoldier(21001, 0);
    unit->asProducer()->addSoldier(22001, 0);
  }
  engine::RefPtr<BattleUI> hud(BattleUI::create(own));
  std::vector<engine::RefPtr<MenuItemBattleCard>> cards;
  for (int i = 0; i < 6; ++i) {
    cards.emplace_back(MenuItemBattleCard::create(MenuItemBattleCard::kBuildingCard, nullptr, 11003, hud.get(), nullptr));
    cards.emplace_back(MenuItemBattleCard::create(MenuItemBattleCard::kSoldierCard, nullptr, i % 2 == 0 ? 21001 : 22001,
                                                  hud.get(), nullptr));
  }
  engine::AutoreleasePool::getInstance().drain();
  for (auto& card : cards) card->updateProgress();  // warm: the labels' texts are set once
  const uint64_t before = benchalloc::allocations.load();
  int64_t refreshes = 0;
  for (auto _ : state) {
    for (auto& card : cards) card->updateProgress();
    ++refreshes;
  }
  state.counters["allocs_per_refresh"] =
      static_cast<double>(benchalloc::allocations.load() - before) / static_cast<double>(refreshes > 0 ? refreshes : 1);
  cards.clear();
  hud = engine::RefPtr<BattleUI>();
  engine::AutoreleasePool::getInstance().drain();
}

}  // namespace

BENCHMARK(BM_CardRefreshTwoPanels)->Arg(400);
