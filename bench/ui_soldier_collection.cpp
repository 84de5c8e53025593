// The unit collection over a unit table of 300 types (three kinds, a third of
// them owned, sixty held as drawings): building the card list of the
// all-kinds tab as a "10401" reply does (the rows sorted by display order,
// then the three groups), and scrolling the grid of those cards one row at a
// time, the cards read from their packaged layout and filled as they come
// into sight. Allocations per step are reported beside the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "BenchAllocations.h"
#include "BenchScreens.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/CollectionView.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGPve.h"
#include "foundation/CFGUnit.h"
#include "foundation/CFGUnitPack.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierCards.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierCell.h"

namespace {

constexpr int kTypes = 300;

struct Table {
  std::vector<CFGUnit> rows;
  std::vector<CFGUnitPack> packs;
  soldiercards::Holdings held;
};

Table makeTable() {
  Table table;
  for (int i = 0; i < kTypes; ++i) {
    CFGUnit row;
    const int kind = i % 3;
    row.id = 21001 + kind * 1000 + i / 3;
    row.buildingType = 11003 + kind;
    // Display orders repeat, as the packaged table's do.
    row.menuOrder = (i * 37) % 50;
    row.armourType = static_cast<short>(1 + i % 5);
    table.rows.push_back(row);
    if (i % 3 == 0) table.held.owned.push_back(row.id);
    if (i % 5 == 0) {
      CFGUnitPack pack;
      pack.unitType = row.id;
      pack.drawingId = 40001 + i;
      table.packs.push_back(pack);
      table.held.drawings.push_back(pack.drawingId);
    }
  }
  table.held.campaign = {21001, 21002, 21005, 22001, 22002, 22005, 22006, 23001, 23003, 23004};
  table.held.canAssemble = [](int32_t type) { return type % 2 == 0; };
  return table;
}

std::vector<SoldierCell::SoldierCellData> buildCards(const Table& table) {
  std::vector<CFGUnit> rows = table.rows;
  std::stable_sort(rows.begin(), rows.end(), [](const CFGUnit& a, const CFGUnit& b) { return a.menuOrder < b.menuOrder; });
  return soldiercards::fullList(rows, table.packs, table.held);
}

void BM_SoldierCardsOf300Types(benchmark::State& state) {
  const Table table = makeTable();
  uint64_t allocations = 0;
  size_t cards = 0;
  for (auto _ : state) {
    const uint64_t before = benchalloc::allocations.load();
    const std::vector<SoldierCell::SoldierCellData> list = buildCards(table);
    allocations += benchalloc::allocations.load() - before;
    cards = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["cards"] = static_cast<double>(cards);
  state.counters["allocations/build"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SoldierCardsOf300Types);

class Cards : public CollectionViewDataSource {
 public:
  explicit Cards(std::vector<SoldierCell::SoldierCellData> cards) : cards_(std::move(cards)) {}
  engine::Size itemSizeForTable(CollectionView*) override { return engine::Size(330, 422); }
  CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) override {
    auto* card = dynamic_cast<SoldierCell*>(view->dequeueItem());
    if (!card) {
      card = SoldierCell::showUI();
      ++made;
    }
    if (card) card->setCellData(cards_[static_cast<size_t>(index)]);
    return card;
  }
  int numberOfItemsInCollectionView(CollectionView*) override { return static_cast<int>(cards_.size()); }
  int made = 0;

 private:
  std::vector<SoldierCell::SoldierCellData> cards_;
};

void BM_SoldierGridScrollOneRow(benchmark::State& state) {
  // The unit pictures are not packaged: a sprite keeps its picture, which a debug line reports.
  const engine::LogLevel level = engine::logLevel();
  usePackagedFiles();
  const Table table = makeTable();
  CFGUnit::array = table.rows;
  CFGUnit::loaded = true;
  CFGBullet::loaded = true;
  CFGPve::loaded = true;
  engine::Director& director = *engine::Director::getInstance();
  Cards cards(buildCards(table));
  CollectionView* view = CollectionView::create(&cards, engine::Size(1360, 800));
  view->retain();
  view->setDirection(engine::ScrollView::Direction::Vertical);
  view->setMinSpace(engine::Size(18, 36));
  view->setBounceable(false);
  view->reloadData();
  const float top = view->getContentOffset().y;
  const int firstScreen = cards.made;
  float offset = top;
  uint64_t allocations = 0;
  for (auto _ : state) {
    offset += 458.0f;
    if (offset > 0.0f) offset = top;
    const uint64_t before = benchalloc::allocations.load();
    view->setContentOffset(engine::Vec2(0, offset), false);
    allocations += benchalloc::allocations.load() - before;
    director.drainAutoreleasePool();
  }
  state.counters["allocations/step"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["cards made after the first screen"] = static_cast<double>(cards.made - firstScreen);
  state.counters["cards in sight"] = static_cast<double>(view->getItemsInUse().size());
  view->release();
  director.drainAutoreleasePool();
  Singleton<PopUpViewManager>::singletonClearFunc();
  CFGUnit::array.clear();
  CFGUnit::loaded = false;
  engine::setLogLevel(level);
}
BENCHMARK(BM_SoldierGridScrollOneRow);

}  // namespace
