// The unit selection's costs: a flood of match chat lines appended one by one
// (each line measured once, the whole table rebuilt on every append) and the
// list then scrolled through from top to bottom; and the selection's refill
// after a swap echo (40402) with ten players' groups of ten units in the
// player list.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "BenchScreens.h"
#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/widgets/TableView.h"
#include "foundation/CFGUnit.h"
#include "foundation/LanguageManager.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "ui/Panels/hallUI/SoldiersGroup/MatchChatList.h"
#include "ui/Panels/hallUI/SoldiersGroup/PlayerList.h"
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupUI.h"

namespace {

constexpr int64_t kSelf = 7000000001LL;

void BM_MatchChatAppendThousandAndScrollThrough(benchmark::State& state) {
  // The unit art is not packaged for the bench's unit types: debug lines only.
  usePackagedFiles();
  engine::Director& director = *engine::Director::getInstance();
  int measured = 0;
  for (auto _ : state) {
    MatchChatList* list = MatchChatList::create();
    list->retain();
    list->initTable(engine::Size(520, 340), engine::Size(520, 50));
    for (int i = 0; i < state.range(0); ++i) {
      list->insertData(MatchChatList::ChatInfo{"#fdc=108#player" + std::to_string(i % 6) + ": line " +
                                                   std::to_string(i) + " of the flood#/fdc#",
                                               {}});
      // One line a frame: the frame's end frees the lines' throw-away cells.
      director.drainAutoreleasePool();
    }
    Qmx_TableView* table = list->getMainTableView();
    const float from = table->minContainerOffset().y;
    const float to = table->maxContainerOffset().y;
    for (float y = from; y <= to; y += 170.0f) {
      table->setContentOffset(engine::Vec2(0, y), false);
      director.drainAutoreleasePool();
    }
    measured = list->getMeasureCount();
    list->release();
    director.drainAutoreleasePool();
  }
  state.counters["lines measured"] = measured;
  state.counters["appends/s"] = benchmark::Counter(static_cast<double>(state.range(0) * state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MatchChatAppendThousandAndScrollThrough)->Arg(100)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SelectionRefillAfterSwap(benchmark::State& state) {
  usePackagedTexts();
  PlayerInfo::instance(true)->setPlayerId(kSelf);
  CFGUnit::array.clear();
  for (int i = 0; i < 20; ++i) {
    CFGUnit row;
    row.id = 51001 + i;
    row.gold = 50 * (i % 7);
    row.crystal = 10 * (i % 3);
    row.buildingType = i % 4;
    row.population = 1;
    CFGUnit::array.push_back(row);
  }
  CFGUnit::loaded = true;
  std::vector<ResMatchSelectList::MatchPlayer> players(10);
  for (size_t p = 0; p < players.size(); ++p) {
    players[p].playerId = p == 0 ? kSelf : kSelf + static_cast<int64_t>(p);
    players[p].nickname = "player" + std::to_string(p);
    players[p].skillId = 1001;
    for (int u = 0; u < 10; ++u) players[p].units[u] = 51001 + (u + static_cast<int>(p)) % 20;
  }
  std::vector<ResMatchSelectList::SkillInfo> skills(3);
  for (int s = 0; s < 3; ++s) skills[s].skillId = static_cast<uint16_t>(1001 + s);
  std::vector<ResMatchSelectList::UnitInfo> units(20);
  for (int u = 0; u < 20; ++u) units[u].unitType = 51001 + u;
  engine::Director& director = *engine::Director::getInstance();
  SoldiersGroupUI* screen = SoldiersGroupUI::showUI();
  if (!screen) {
    state.SkipWithError("the selection's layout cannot be read");
    return;
  }
  screen->retain();
  screen->setData(players, skills, units, 30);
  // The own group swaps 51001 and 51011 back and forth, as the echoes come.
  int32_t out = 51001;
  int32_t in = 51011;
  for (auto _ : state) {
    std::vector<uint8_t> echo(MatchMessages::kUnitSwappedSize);
    const int32_t id = MatchMessages::kUnitSwapped;
    std::memcpy(echo.data(), &id, 4);
    std::memcpy(echo.data() + 4, &kSelf, 8);
    std::memcpy(echo.data() + 12, &in, 4);
    std::memcpy(echo.data() + 16, &out, 4);
    screen->recvSelectUnit(echo.data(), static_cast<unsigned>(echo.size()));
    std::swap(in, out);
    director.drainAutoreleasePool();
  }
  state.counters["player rows"] = static_cast<double>(screen->getPlayerList()->getCellCount());
  state.counters["group cards"] = static_cast<double>(screen->overviewCards().size());
  screen->release();
  director.drainAutoreleasePool();
  Singleton<PopUpViewManager>::singletonClearFunc();
}
BENCHMARK(BM_SelectionRefillAfterSwap)->Unit(benchmark::kMicrosecond);

}  // namespace
