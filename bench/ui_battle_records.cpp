// The battle history's costs: 1,000 records paged in as the server sends
// them (50 pages of 20), each page read from its reply, appended and the
// list refreshed keeping its rows in place; then scrolled through to its
// last row one step at a time (rows are recycled, each step fills the rows
// that come into view).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchScreens.h"
#include "TableScroll.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/widgets/TableView.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordList.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordUI.h"

namespace {

constexpr float kRowHeight = 160.0f;
const engine::Size kView(1480.0f, 800.0f);
constexpr int kPages = 50;
constexpr int kPageRows = 20;

// Page `page` (from 0): end times fall with the page, results and room types cycle.
std::string pageReply(int page) {
  std::string list;
  for (int i = 0; i < kPageRows; ++i) {
    const long long n = static_cast<long long>(page) * kPageRows + i;
    if (!list.empty()) list += ",";
    list += R"({"I":)" + std::to_string(5000000000LL + n) + R"(,"R":)" + std::to_string(1 + n % 3) + R"(,"T":)" +
            std::to_string(n % 2 ? 101 : 201) + R"(,"M":)" + std::to_string(n % 5 == 0) + R"(,"N":)" +
            std::to_string(100 + n) + R"(,"E":)" + std::to_string(1735600000 - n * 600) +
            R"(,"L":[[21001,3],[21002,2],[22001,1],[23001,4],[21005,1]],"S":2})";
  }
  return R"({"status":1,"data":{"List":[)" + list + "]}}";
}

void BM_BattleHistoryPageInAndScroll(benchmark::State& state) {
  // The rows' pictures are not packaged: debug lines only.
  usePackagedTexts();
  engine::Director& director = *engine::Director::getInstance();
  std::vector<std::string> pages;
  for (int page = 0; page < kPages; ++page) pages.push_back(pageReply(page));
  double pagingSeconds = 0.0;
  double stepSeconds = 0.0;
  int steps = 0;
  int rows = 0;
  for (auto _ : state) {
    BattleRecordList* list = BattleRecordList::create();
    list->retain();
    layOutList(list, kView, kRowHeight);
    const auto start = std::chrono::steady_clock::now();
    long long cursor = 0;
    for (const std::string& page : pages) {
      std::vector<BattleRecordCell::BattleRecordCellInfo> records;
      BattleRecordUI::readPage(page, records);
      for (const auto& record : records) list->addCellDatas(record);
      list->Refresh(list->getDataCount(), cursor);
      cursor = list->getRecords().back().endTime;
    }
    director.drainAutoreleasePool();
    const auto pagedIn = std::chrono::steady_clock::now();
    pagingSeconds += std::chrono::duration<double>(pagedIn - start).count();

    const int runSteps = scrollToEndDraining(list->getMainTableView(), kRowHeight * 0.5f);
    stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - pagedIn).count();
    steps += runSteps;
    rows = list->getDataCount();
    list->release();
    director.drainAutoreleasePool();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["page in ms"] = pagingSeconds * 1000.0 / runs;
  state.counters["us per page"] = pagingSeconds * 1e6 / runs / kPages;
  state.counters["us per scroll step"] = steps > 0 ? stepSeconds * 1e6 / steps : 0.0;
  state.counters["scroll steps"] = steps / runs;
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BattleHistoryPageInAndScroll)->Unit(benchmark::kMillisecond);

}  // namespace
