// The alliance member list's costs: 1,000 members read in pages of 20 (each
// page merged by player id, the list refilled keeping the reading place),
// then scrolled through to the last row one step at a time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <rapidjson/document.h>

#include "BenchScreens.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/widgets/TableView.h"
#include "foundation/LanguageManager.h"
#include "info/BattleUnionInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionList.h"

namespace {

constexpr float kRowHeight = 150.0f;
constexpr int kPageSize = 20;
const engine::Size kView(880.0f, 750.0f);

// Returns the kPageSize members from index first on, so page(20) holds members 20 to 39. The ids
// differ for each index, so pages never overlap, and they start at 7000000000, past 32 bits, hence
// the LL and the JSON string.
std::string page(int first) {
  std::string list;
  for (int i = first; i < first + kPageSize; ++i) {
    list += (list.empty() ? "" : ",") + std::string(R"({"MID":1,"PID":")") + std::to_string(7000000000LL + i) +
            R"(","SID":1,"MJ":)" + std::to_string(1 + i % 4) + R"(,"MS":)" + (i % 50 == 0 ? "2" : "1") +
            R"(,"MI":3,"MON":)" + std::to_string((i % 3) * 3600) + R"(,"PNN":"m)" + std::to_string(i) +
            R"(","PT":1,"PF":1,"PP":1200,"PSX":1,"AID":)" + std::to_string(i) + "}";
  }
  return R"({"LS":[)" + list + "]}";
}

void BM_AllianceMembersPagedInAndScrolled(benchmark::State& state) {
  usePackagedTexts();
  engine::Director& director = *engine::Director::getInstance();
  double pageSeconds = 0.0;
  double stepSeconds = 0.0;
  int steps = 0;
  for (auto _ : state) {
    BattleUnionList* list = BattleUnionList::create();
    // Holds the list across the drains after each page and each scroll step, until the release
    // below.
    list->retain();
    layOutList(list, kView, kRowHeight);
    list->reset();
    const auto start = std::chrono::steady_clock::now();
    // 1,000 members make 50 pages. Each page is read into BattleUnionInfo before the list is
    // refilled, and the time per page also covers generating its JSON text.
    for (int first = 0; first < state.range(0); first += kPageSize) {
      rapidjson::Document reply;
      reply.Parse(page(first).c_str());
      BattleUnionInfo::instance(true)->initInfo(reply);
      list->assignmentList();
      director.drainAutoreleasePool();
    }
    const auto paged = std::chrono::steady_clock::now();
    pageSeconds += std::chrono::duration<double>(paged - start).count();
    Qmx_TableView* table = list->getMainTableView();
    // Moves 75 points a step, half a row. The drain inside the loop charges each step with freeing
    // what it left in the pool.
    for (float y = table->minContainerOffset().y; y <= table->maxContainerOffset().y; y += kRowHeight * 0.5f) {
      table->setContentOffset(engine::Vec2(0, y), false);
      director.drainAutoreleasePool();
      ++steps;
    }
    stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - paged).count();
    list->release();
    director.drainAutoreleasePool();
  }
  const double runs = static_cast<double>(state.iterations());
  // The division is done in double, so a member count that is no multiple of 20 would count its
  // last page as a fraction, although the loop reads it whole.
  state.counters["ms per page"] = pageSeconds * 1000.0 / runs / (static_cast<double>(state.range(0)) / kPageSize);
  state.counters["us per scroll step"] = steps > 0 ? stepSeconds * 1e6 / steps : 0.0;
}
BENCHMARK(BM_AllianceMembersPagedInAndScrolled)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
