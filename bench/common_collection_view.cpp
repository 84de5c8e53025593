// The collection view and its item cells: scrolling a 10,000-item grid one
// row at a time (items recycled, none made after the first screen), and an
// item cell read from its layout and filled, as a grid's data source makes
// each new cell. Allocations per step are reported beside the time.
#include <benchmark/benchmark.h>

#include "BenchAllocations.h"
#include "BenchScreens.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/CollectionView.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"

namespace {

class Grid : public CollectionViewDataSource {
 public:
  engine::Size itemSizeForTable(CollectionView*) override { return engine::Size(100, 100); }
  CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int /*index*/) override {
    CollectionViewItem* item = view->dequeueItem();
    if (item) return item;
    ++made;
    item = CollectionViewItem::create();
    item->setContentSize(engine::Size(100, 100));
    return item;
  }
  int numberOfItemsInCollectionView(CollectionView*) override { return 10000; }
  int made = 0;
};

void BM_CollectionViewScrollOneRow(benchmark::State& state) {
  engine::Director& director = *engine::Director::getInstance();
  Grid grid;
  CollectionView* view = CollectionView::create(&grid, engine::Size(480, 600));
  view->retain();
  view->setMinSpace(engine::Size(14, 14));
  view->setBounceable(false);
  view->reloadData();
  const float top = view->getContentOffset().y;
  const int firstScreen = grid.made;
  float offset = top;
  uint64_t allocations = 0;
  for (auto _ : state) {
    offset += 114.0f;
    if (offset > 0.0f) offset = top;
    const uint64_t before = benchalloc::allocations.load();
    view->setContentOffset(engine::Vec2(0, offset), false);
    allocations += benchalloc::allocations.load() - before;
    director.drainAutoreleasePool();
  }
  state.counters["allocations/step"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["items made after the first screen"] = static_cast<double>(grid.made - firstScreen);
  state.counters["items in sight"] = static_cast<double>(view->getItemsInUse().size());
  view->release();
  director.drainAutoreleasePool();
}
BENCHMARK(BM_CollectionViewScrollOneRow);

void BM_ItemCellReadAndFilled(benchmark::State& state) {
  // The item sheets are not packaged: the icon keeps its picture, which a debug line reports.
  const engine::LogLevel level = engine::logLevel();
  usePackagedFiles();
  engine::Director& director = *engine::Director::getInstance();
  for (auto _ : state) {
    CollectionViewCommonItem* item =
        CollectionViewCommonItem::createWithCCB(engine::Size(120, 150), ItemStyle_HaveName);
    item->setItemData(ItemData{ItemTypeCoin, 3, true, true, "", 250});
    benchmark::DoNotOptimize(item);
    director.drainAutoreleasePool();
  }
  Singleton<PopUpViewManager>::singletonClearFunc();
  engine::setLogLevel(level);
}
BENCHMARK(BM_ItemCellReadAndFilled);

}  // namespace
