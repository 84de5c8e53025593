// The leaderboard's and the competition video list's costs as their pages
// come in: a leaderboard of 1,000 players taken in 100 pages of 10 (each
// page reloads the table and moves the offset by the added height, so the
// rows on screen stay put) and then scrolled through from top to bottom; and
// the video list appending 50 pages of 10 battles (five rows of two cards a
// page), each append keeping the visible rows in place.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "BenchScreens.h"
#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/widgets/TableView.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoList.h"
#include "ui/Panels/hallUI/HallBattleUI/LeaderboardUI/LeaderboardUI.h"

namespace {

constexpr int kPageRows = 10;
const engine::Size kScreen(1704.0f, 958.0f);

// A "2101" page of players placed from `first` on.
std::string playerPage(int first) {
  std::string rows;
  for (int i = 0; i < kPageRows; ++i) {
    const int place = first + i;
    rows += std::string(i ? "," : "") + R"({"PID":")" + std::to_string(7000000000LL + place) +
            R"(","SID":1,"SX":1,"PT":1,"PF":1,"NN":"Commander )" + std::to_string(place) + R"(","CID":)" +
            std::to_string(place % 7) + R"(,"CNN":"Iron","PE":1500,"RK":)" + std::to_string(place) + R"(,"CP":)" +
            std::to_string(place % 11 - 5) + "}";
  }
  return R"({"status":{"flag":1},"data":[)" + rows + "]}";
}

void BM_LeaderboardHundredPagesAndScrollThrough(benchmark::State& state) {
  // The players' heads and medals are not all packaged: debug lines only.
  usePackagedTexts();
  engine::Director& director = *engine::Director::getInstance();
  const int pages = static_cast<int>(state.range(0));
  std::vector<std::string> replies;
  for (int page = 0; page < pages; ++page) replies.push_back(playerPage(page * kPageRows + 1));
  const std::string end = R"({"status":{"flag":1},"data":[]})";
  double appendSeconds = 0.0;
  double scrollSeconds = 0.0;
  int scrollSteps = 0;
  size_t rows = 0;
  bool kept = true;
  for (auto _ : state) {
    LeaderboardUI_MilitaryRank* board =
        LeaderboardUI_MilitaryRank::createWithCCB(kScreen, LeaderboardUI_MilitaryRank::kMilitaryRank);
    if (!board || !board->getTableView()) {
      state.SkipWithError("the leaderboard's layout cannot be read");
      return;
    }
    board->retain();
    engine::TableView* table = board->getTableView();
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& reply : replies) {
      // The top of the rows, which stays where it was once there are rows.
      const auto top = [table] { return table->getContentOffset().y + table->getContainer()->getContentSize().height; };
      const float before = top();
      const bool first = board->getRowCount() == 0;
      board->onDataResponded(reply);
      kept = kept && (first || std::fabs(top() - before) < 0.5f);
      director.drainAutoreleasePool();
    }
    // The empty page ends the list: the scroll to the end asks nothing more.
    board->onDataResponded(end);
    const auto appended = std::chrono::steady_clock::now();
    appendSeconds += std::chrono::duration<double>(appended - start).count();
    const float from = table->minContainerOffset().y;
    const float to = table->maxContainerOffset().y;
    for (float y = from; y <= to; y += LeaderboardUI_MilitaryRank::kRowHeight * 0.5f) {
      table->setContentOffset(engine::Vec2(0, y), false);
      director.drainAutoreleasePool();
      ++scrollSteps;
    }
    scrollSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - appended).count();
    rows = board->getRowCount();
    board->release();
    director.drainAutoreleasePool();
  }
  if (!kept) state.SkipWithError("an appended page moved the rows on screen");
  const double runs = static_cast<double>(state.iterations());
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["us per page"] = appendSeconds * 1e6 / (runs * pages);
  state.counters["scroll ms"] = scrollSeconds * 1000.0 / runs;
  state.counters["us per scroll step"] = scrollSteps > 0 ? scrollSeconds * 1e6 / scrollSteps : 0.0;
  Singleton<PopUpViewManager>::singletonClearFunc();
}
BENCHMARK(BM_LeaderboardHundredPagesAndScrollThrough)->Arg(100)->Unit(benchmark::kMillisecond);

CompetitionVideoData battle(int i) {
  CompetitionVideoData data;
  data.videoType = 0;
  data.name = "Match " + std::to_string(i);
  data.matchId = i;
  data.teamA = {{7000000001LL, "Iron"}, {7000000003LL, "Rust"}};
  data.teamB = {{7000000002LL, "Vale"}};
  return data;
}

void BM_VideoListFiftyPagesKeepingTheOffset(benchmark::State& state) {
  // The players' heads and medals are not all packaged: debug lines only.
  usePackagedTexts();
  engine::Director& director = *engine::Director::getInstance();
  const int pages = static_cast<int>(state.range(0));
  const engine::Size frame(1500.0f, 700.0f);
  double appendSeconds = 0.0;
  bool kept = true;
  size_t rowsShown = 0;
  for (auto _ : state) {
    CompetitionVideoList* list = CompetitionVideoList::create();
    list->retain();
    list->initTableView(frame, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                        nullptr);
    list->setDefaultCellSize(engine::Size(frame.width, CompetitionVideoList::kRowHeight));
    list->setNumOfCellsToShow(frame.height / CompetitionVideoList::kRowHeight);
    list->commitSettings();
    std::vector<CompetitionVideoData> battles;
    const auto start = std::chrono::steady_clock::now();
    for (int page = 0; page < pages; ++page) {
      for (int i = 0; i < kPageRows; ++i) battles.push_back(battle(page * kPageRows + i + 1));
      Qmx_TableView* table = list->getMainTableView();
      // The player has read to the end of what was there: the page comes.
      if (page > 0) table->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
      const float before = page > 0 ? table->getContentOffset().y : 0.0f;
      list->setData(battles);
      if (page > 0) {
        const float moved = before - table->getContentOffset().y;
        kept = kept && std::fabs(moved - (kPageRows / 2) * CompetitionVideoList::kRowHeight) < 0.5f;
      }
      director.drainAutoreleasePool();
    }
    appendSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rowsShown = list->getNumOfCells();
    list->release();
    director.drainAutoreleasePool();
  }
  if (!kept) state.SkipWithError("an appended page moved the rows on screen");
  const double runs = static_cast<double>(state.iterations());
  state.counters["rows"] = static_cast<double>(rowsShown);
  state.counters["us per page"] = appendSeconds * 1e6 / (runs * pages);
  Singleton<PopUpViewManager>::singletonClearFunc();
}
BENCHMARK(BM_VideoListFiftyPagesKeepingTheOffset)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
