// The mail list's costs: a box of 1,000 mails paged in as the server sends
// them (50 pages of 20, then an empty page that ends the paging), each page
// merged by id, all rows sorted again and the table refilled keeping its
// rows in place; then scrolled through to its last row one step at a time
// (rows are recycled, each step refills the rows that come into view).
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
#include "ui/Panels/hallUI/HallMailUI/HallMailList.h"

namespace {

constexpr float kRowHeight = 160.0f;
const engine::Size kView(1384.0f, 720.0f);
constexpr int kPages = 50;

// Page `page` (from 0) of the box: ids fall with the page, states cycle.
std::string pageReply(int page, int rows) {
  std::string list;
  for (int i = 0; i < rows; ++i) {
    const int mid = 100000 - page * 20 - i;
    if (!list.empty()) list += ",";
    list += R"({"MID":)" + std::to_string(mid) + R"(,"MT":0,"TT":"Supplies )" + std::to_string(mid) + R"(","ST":)" +
            std::to_string(1 + mid % 3) + R"(,"T":)" + std::to_string(mid % 9 * 86400) + R"(,"CanTK":)" +
            (mid % 3 == 2 ? "0" : "1") + "}";
  }
  return R"({"status":{"flag":0},"data":{"URC":700,"L":[)" + list + "]}}";
}

void BM_MailListPageInSortAndScroll(benchmark::State& state) {
  // The rows' pictures are not packaged: debug lines only.
  usePackagedTexts();
  engine::Director& director = *engine::Director::getInstance();
  std::vector<std::string> pages;
  for (int page = 0; page < kPages; ++page) pages.push_back(pageReply(page, 20));
  pages.push_back(pageReply(kPages, 0));
  double pagingSeconds = 0.0;
  double stepSeconds = 0.0;
  int steps = 0;
  size_t rows = 0;
  for (auto _ : state) {
    HallMailList* list = HallMailList::create();
    list->retain();
    layOutList(list, kView, kRowHeight);
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& page : pages) list->onPageReplied(page);
    director.drainAutoreleasePool();
    const auto pagedIn = std::chrono::steady_clock::now();
    pagingSeconds += std::chrono::duration<double>(pagedIn - start).count();

    const int runSteps = scrollToEndDraining(list->getMainTableView(), kRowHeight * 0.5f);
    stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - pagedIn).count();
    steps += runSteps;
    rows = list->getListDataNum();
    list->release();
    director.drainAutoreleasePool();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["page in ms"] = pagingSeconds * 1000.0 / runs;
  state.counters["us per scroll step"] = steps > 0 ? stepSeconds * 1e6 / steps : 0.0;
  state.counters["scroll steps"] = steps / runs;
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_MailListPageInSortAndScroll)->Unit(benchmark::kMillisecond);

}  // namespace
