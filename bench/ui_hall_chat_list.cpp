// The hall chat list's costs on a busy channel: 10,000 lines fed one by one
// to an open list (each arrival stores the line, rebuilds the last 50 rows
// from the size cache, measuring only what is new, and redraws the table),
// then the list scrolled from its end to its start, one step a frame. The
// counters give the rows measured and the size cache's hits.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchScreens.h"
#include "Common/component/Qmx_TableView.h"
#include "TableScroll.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"

namespace {

HallChatList::ChatInfo line(int i) {
  HallChatList::ChatInfo info;
  info.playerId = 1000 + i % 7;
  info.name = "player" + std::to_string(i % 7);
  info.time = 1700000000 + i * 30;
  // A busy channel repeats itself: one text in four is new.
  info.message = i % 4 == 0 ? "line " + std::to_string(i) + " of the channel#img=101#" : "gg#img=102#";
  if (i % 25 == 0) {
    info.type = HallChatList::ChatInfo::kNotice;
    info.playerId = 0;
    info.message = R"({"Type":1,"Data":{"Name":"Bo"}})";
  }
  return info;
}

HallChatList* openList() {
  HallChatList* list = HallChatList::create();
  list->retain();
  list->initTableView(engine::Size(1000, 620), engine::ScrollView::Direction::Vertical,
                      engine::TableView::VerticalFillOrder::TopDown, nullptr);
  list->setDefaultCellSize(engine::Size(1000, 124));
  list->setNumOfCellsToShow(620.0f / 124.0f);
  list->setIgnoreAnchorPointForPosition(false);
  list->setParentMode(HallChatList::ParentMode_Club);
  list->commitSettings();
  return list;
}

void setUp() {
  // The list's arrow art is not packaged here: its missing-frame lines are left out.
  usePackagedTexts(engine::LogLevel::Error);
}

void BM_HallChatListFeedLines(benchmark::State& state) {
  setUp();
  engine::Director& director = *engine::Director::getInstance();
  int measured = 0;
  int hits = 0;
  for (auto _ : state) {
    HallChatList* list = openList();
    for (int i = 0; i < state.range(0); ++i) {
      list->insertData(line(i));
      list->refresh(true);
      director.drainAutoreleasePool();
    }
    measured = list->getMeasureCount();
    hits = list->getSizeCacheHits();
    list->release();
    director.drainAutoreleasePool();
  }
  const double refreshes = static_cast<double>(state.range(0) * state.iterations());
  state.counters["inserts/s"] = benchmark::Counter(refreshes, benchmark::Counter::kIsRate);
  state.counters["rows measured"] = measured;
  state.counters["cache hits"] = hits;
}
BENCHMARK(BM_HallChatListFeedLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_HallChatListScrollEndToStart(benchmark::State& state) {
  setUp();
  engine::Director& director = *engine::Director::getInstance();
  HallChatList* list = openList();
  for (int i = 0; i < 10000; ++i) list->insertData(line(i));
  list->refresh(true);
  Qmx_TableView* table = list->getMainTableView();
  int steps = 0;
  for (auto _ : state) {
    steps += scrollEndToStart(table);
    director.drainAutoreleasePool();
  }
  state.counters["steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
  list->release();
  director.drainAutoreleasePool();
}
BENCHMARK(BM_HallChatListScrollEndToStart)->Unit(benchmark::kMillisecond);

}  // namespace
