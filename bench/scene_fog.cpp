// One fog refresh of a battle of 200 units (riflemen, tanks and a barracks in
// seven, half of them on each side) spread over the 100 x 100 two-player map:
// both players' sight discs, the viewed side's texture and the remembered
// units' bookkeeping, as the battle scene runs it every 100 ms of battle time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "TwoPlayers.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/map/MapManager.h"
#include "battle/scene/BattleFogLayer.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/ReplayBattleServices.h"
#include "battle/unit/Unit.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "foundation/CFGMap.h"

namespace {

constexpr int kUnits = 200;
constexpr int32_t kMapId = 1;

void BM_FogRefresh(benchmark::State& state) {
  const std::vector<std::string> searchPaths = engine::FileUtils::getInstance().getSearchPaths();
  const engine::LogLevel logLevel = engine::logLevel();
  engine::setLogLevel(engine::LogLevel::Warning);  // the headless battle's missing pictures
  engine::FileUtils::getInstance().setSearchPaths({IRONVALE_BUILD_RESOURCES "/", IRONVALE_SOURCE_RESOURCES "/universal/"});
  CFGMap::load(false);
  auto logic = std::make_unique<BattleLogic>();
  if (!ReplayBattleServices::loadBattleTables() || !HeadlessBattleHost::setMap(*logic, kMapId) ||
      !HeadlessBattleHost::loadMap(*logic) || logic->getMapManager().getTilesPerSide() != 100) {
    state.SkipWithError("the packaged tables or the map of map 1 were not found under the build's Resources/");
    return;
  }
  const auto players = benchbattle::addTwoPlayers(*logic);
  logic->setSelf(players[0]);
  BattleUnitManager* manager = BattleUnitManager::instance(true);
  // A 15 x 14 grid of tiles six apart, the west half one side's, the east half the other's.
  for (int i = 0; i < kUnits; ++i) {
    Unit* unit = manager->createUnit(i % 7 == 0 ? 11003 : (i % 2 == 0 ? 21001 : 22001));
    const int column = i % 15;
    unit->setPlayer(players[column < 7 ? 0 : 1]);
    unit->setUnitId(logic->getOnlyUnitId());
    logic->addUnit(unit, engine::Vec2(static_cast<float>(8 + column * 6), static_cast<float>(8 + (i / 15) * 6)));
  }
  engine::RefPtr<BattleFogLayer> fog(BattleFogLayer::create());
  fog->setBattleLogic(logic.get());
  fog->initFog();
  fog->initFogData();
  engine::AutoreleasePool::getInstance().drain();
  for (auto _ : state) {
    fog->updatePlayerFogData(false);
  }
  benchmark::DoNotOptimize(fog->getCombinedMap().data());
  state.SetItemsProcessed(state.iterations());
  fog = nullptr;
  BattleUnitManager::singletonClearFunc();
  logic.reset();
  engine::AutoreleasePool::getInstance().drain();
  engine::FileUtils::getInstance().setSearchPaths(searchPaths);
  engine::setLogLevel(logLevel);
}

}  // namespace

BENCHMARK(BM_FogRefresh)->Unit(benchmark::kMicrosecond);
