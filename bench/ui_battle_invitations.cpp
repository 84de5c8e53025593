// The room invitation list's cost: a "1130%d" reply of N players read and the
// table rebuilt, then scrolled through from top to bottom, each row refilled
// from the entries as it comes into view; and one countdown tick, which
// refreshes every cell made so far.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchScreens.h"
#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationList.h"

namespace {

constexpr float kRowHeight = 130.0f;

// A load reply of `count` players: online and free, waiting, offline, in a battle.
std::string players(int count) {
  std::string reply = "{\"status\":{\"flag\":0},\"data\":{\"FL\":[";
  for (int i = 0; i < count; ++i) {
    if (i > 0) reply += ",";
    reply += "{\"PId\":" + std::to_string(9000000000LL + i) + ",\"NN\":\"friend " + std::to_string(i) +
             "\",\"SX\":1,\"HP\":2,\"PF\":3,\"PP\":" + std::to_string(100 * (i % 20)) +
             ",\"ON\":" + std::to_string(i % 3 == 2 ? 0 : 1) + ",\"BS\":" + std::to_string(i % 4 == 3 ? 2 : 0) +
             ",\"BT\":" + std::to_string(i * 7) + ",\"SId\":7,\"IT\":" + std::to_string(i % 5 == 1 ? 30 : 0) + "}";
  }
  return reply + "]}}";
}

void BM_InvitationListBuiltAndScrolledThrough(benchmark::State& state) {
  usePackagedTexts();
  engine::Director& director = *engine::Director::getInstance();
  const std::string reply = players(static_cast<int>(state.range(0)));
  HallBattleInvitationList* list = HallBattleInvitationList::create();
  list->retain();
  list->initTable(engine::Size(740.0f, 340.0f), engine::Size(740.0f, kRowHeight));
  list->setPeopleLimit(6);
  int steps = 0;
  for (auto _ : state) {
    list->onLoadReply(reply);
    list->commitSettings();
    Qmx_TableView* inner = list->getMainTableView();
    const float from = inner->minContainerOffset().y;
    const float to = inner->maxContainerOffset().y;
    steps = 0;
    for (float y = from; y <= to; y += kRowHeight / 2.0f) {
      inner->setContentOffset(engine::Vec2(0, y), false);
      ++steps;
      director.drainAutoreleasePool();
    }
    list->timeCount(1.0f);
  }
  state.counters["entries"] = static_cast<double>(list->getEntries().size());
  state.counters["scroll steps"] = steps;
  state.counters["cells made"] = static_cast<double>(list->getCellNodes().size());
  list->release();
  director.drainAutoreleasePool();
  Singleton<PopUpViewManager>::singletonClearFunc();
}
BENCHMARK(BM_InvitationListBuiltAndScrolledThrough)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
