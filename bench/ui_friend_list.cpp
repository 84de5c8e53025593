// The friend list's costs: a list of 1,000 entries built and reloaded once,
// then scrolled through to its last row one step at a time, as a player
// flicks through a long friend list (rows are recycled, each step refills
// the rows that come into view).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchScreens.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/widgets/TableView.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendList.h"

namespace {

constexpr float kRowHeight = 150.0f;
const engine::Size kView(880.0f, 750.0f);

SocialFriendList::Entry friendEntry(int i) {
  SocialFriendList::Entry entry;
  entry.type = i % 17 == 0 ? SocialFriendCell::kApplication : SocialFriendCell::kFriend;
  entry.playerId = std::to_string(7000000000LL + i);
  entry.serverId = 1;
  entry.nickname = "friend " + std::to_string(i);
  entry.rankLevel = 1000 + i;
  entry.offlineTime = (i % 3) * 3600;
  entry.intimacy = i % 100;
  return entry;
}

void BM_FriendListOpenAndScrollToTheEnd(benchmark::State& state) {
  // The rows' pictures are not packaged: debug lines only.
  usePackagedTexts();
  engine::Director& director = *engine::Director::getInstance();
  double buildSeconds = 0.0;
  double stepSeconds = 0.0;
  int steps = 0;
  size_t rows = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    SocialFriendList* list = SocialFriendList::create();
    list->retain();
    layOutList(list, kView, kRowHeight);
    for (int i = 0; i < state.range(0); ++i) list->addCellDatas(friendEntry(i));
    list->refreshList();
    director.drainAutoreleasePool();
    const auto built = std::chrono::steady_clock::now();
    buildSeconds += std::chrono::duration<double>(built - start).count();

    Qmx_TableView* table = list->getMainTableView();
    const float from = table->getContentOffset().y;
    const float to = table->maxContainerOffset().y;
    int runSteps = 0;
    for (float y = from; y <= to; y += kRowHeight * 0.5f) {
      table->setContentOffset(engine::Vec2(0, y), false);
      director.drainAutoreleasePool();
      ++runSteps;
    }
    stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count();
    steps += runSteps;
    rows = list->getRows().size();
    list->release();
    director.drainAutoreleasePool();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["build ms"] = buildSeconds * 1000.0 / runs;
  state.counters["us per scroll step"] = steps > 0 ? stepSeconds * 1e6 / steps : 0.0;
  state.counters["scroll steps"] = steps / runs;
  state.counters["rows created"] = static_cast<double>(rows);
}
BENCHMARK(BM_FriendListOpenAndScrollToTheEnd)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
