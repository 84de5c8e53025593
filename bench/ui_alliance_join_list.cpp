// The join page's alliance list: a search reply of 1,000 alliances read into
// the join records, the rows built (every row state among them), then the
// list scrolled through to the last row half a row at a time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <rapidjson/document.h>

#include "TableScroll.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/widgets/TableView.h"
#include "foundation/LanguageManager.h"
#include "info/BattleUnionJoinInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinList.h"

namespace {

constexpr float kRowHeight = 150.0f;
const engine::Size kView(880.0f, 660.0f);

// Builds the reply as JSON text. Fields cycle with i at different periods: CPT every 8 entries,
// CJP every 3, JID every 7 and AID every 5. These share no factor, so all their combinations occur
// within 840 entries, which the 1,000 of the benchmark cover. Entry i = 1 has CID 2, the name
// "Alliance 1", CPT 2 and CJP 600.
std::string searchReply(int count) {
  std::string list;
  for (int i = 0; i < count; ++i) {
    list += (list.empty() ? "" : ",") + std::string(R"({"CID":)") + std::to_string(i + 1) + R"(,"CNN":"Alliance )" +
            std::to_string(i) + R"(","CPT":)" + std::to_string(1 + i % 8) + R"(,"CNUM":)" + std::to_string(i % 50) +
            R"(,"CJS":1,"CJP":)" + std::to_string((i % 3) * 600) + R"(,"CCT":0,"JID":)" + std::to_string(i % 7 == 0) +
            R"(,"AID":)" + std::to_string(i % 5 == 0) + R"(,"AVGP":1200})";
  }
  return R"({"LS":[)" + list + R"(],"CFG":{"CN":{"Min":4,"Max":12},"CC":{"1":300},"JP":0},"IT":[]})";
}

void BM_AllianceSearchReplyBuiltAndScrolled(benchmark::State& state) {
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.setDefaultResourceRootPath(IRONVALE_SOURCE_RESOURCES);
  files.setSearchPaths({"universal", "img_zh"});
  engine::setLogLevel(engine::LogLevel::Warning);
  LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
  engine::Director& director = *engine::Director::getInstance();
  // Made once outside the loop, so generating the text is not part of the build time.
  const std::string reply = searchReply(static_cast<int>(state.range(0)));
  double buildSeconds = 0.0;
  double stepSeconds = 0.0;
  int steps = 0;
  for (auto _ : state) {
    BattleUnionJoinList* list = BattleUnionJoinList::create();
    // Keeps the list alive through the pool drains of this pass; the release at its end balances
    // it.
    list->retain();
    list->initTableView(kView, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                        nullptr);
    // 660 / 150 shows 4.4 rows, so a row is cut off at the edge of the view.
    list->setNumOfCellsToShow(kView.height / kRowHeight);
    list->setDefaultCellSize(engine::Size(kView.width, kRowHeight));
    list->reset();
    const auto start = std::chrono::steady_clock::now();
    rapidjson::Document document;
    document.Parse(reply.c_str(), reply.size());
    BattleUnionJoinInfo::instance(true)->initInfo(document);
    list->assignmentList();
    // Draining before the clock is read counts the cost of freeing the build's temporary objects
    // as part of the build.
    director.drainAutoreleasePool();
    const auto built = std::chrono::steady_clock::now();
    buildSeconds += std::chrono::duration<double>(built - start).count();
    Qmx_TableView* table = list->getMainTableView();
    // Scrolling starts from the minimum offset. This jump falls after the build was timed, so it
    // counts towards the scroll time.
    table->setContentOffset(engine::Vec2(0, table->minContainerOffset().y), false);
    steps += scrollToEndDraining(table, kRowHeight * 0.5f);
    stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count();
    list->release();
    director.drainAutoreleasePool();
  }
  const double runs = static_cast<double>(state.iterations());
  // Build time is averaged over passes, while scroll time is averaged over the steps of all passes
  // together. The check on steps avoids dividing by zero.
  state.counters["ms to build"] = buildSeconds * 1000.0 / runs;
  state.counters["us per scroll step"] = steps > 0 ? stepSeconds * 1e6 / steps : 0.0;
}
BENCHMARK(BM_AllianceSearchReplyBuiltAndScrolled)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
