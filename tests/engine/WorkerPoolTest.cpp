// The worker pool runs every item of a job exactly once, never two items on
// one lane at a time, and returns only when all have run; a pool of one
// thread runs the job on the caller in item order. A thread that cannot start
// leaves the pool smaller; an item that throws ends the job, and run hands on
// the lowest item's exception once no thread works on the job any more.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/WorkerPool.h"
#include "support/FailingThreadStarts.h"
#include "support/ProgressWait.h"

namespace {

// Every item once, each on a lane of the pool.
void expectEveryItemOnce(engine::WorkerPool& pool, size_t count) {
  std::vector<int> runs(count, 0);
  std::atomic<bool> offLanes{false};
  pool.run(count, [&](size_t item, int lane) {
    if (lane < 0 || lane >= pool.threads()) offLanes = true;
    ++runs[item];
  });
  EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), static_cast<std::ptrdiff_t>(count));
  EXPECT_FALSE(offLanes);
}

TEST(WorkerPool, RunsEveryItemOnceOnItsLanesAndReturnsWhenAllHaveRun) {
  engine::WorkerPool pool(4);
  ASSERT_EQ(pool.threads(), 4);
  std::vector<std::atomic<int>> lanesBusy(4);
  for (const size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{7}, size_t{300}}) {
    // Jobs one after the other on the same threads, small and large.
    for (int round = 0; round < 20; ++round) {
      std::vector<int> runs(count, 0);
      std::vector<int> laneOf(count, -1);
      std::atomic<bool> sharedLane{false};
      pool.run(count, [&](size_t item, int lane) {
        if (lane < 0 || lane >= 4) return;
        if (lanesBusy[static_cast<size_t>(lane)].fetch_add(1) != 0) sharedLane = true;
        ++runs[item];
        laneOf[item] = lane;
        if (item % 16 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
        lanesBusy[static_cast<size_t>(lane)].fetch_sub(1);
      });
      // Read after run returned: every write of the items is seen.
      EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), static_cast<std::ptrdiff_t>(count)) << count;
      EXPECT_EQ(std::count(laneOf.begin(), laneOf.end(), -1), 0) << count;
      EXPECT_FALSE(sharedLane) << count;
    }
  }
}

TEST(WorkerPool, ShareTheItemsOfALongJob) {
  engine::WorkerPool pool(3);
  std::vector<int> laneOf(64, -1);
  // The caller's items wait until a pool thread has begun one, however long
  // the system takes to give that thread a core.
  std::atomic<bool> poolBegan{false};
  std::atomic<bool> stalled{false};
  pool.run(laneOf.size(), [&](size_t item, int lane) {
    if (lane > 0) poolBegan = true;
    if (lane == 0 && !testsupport::waitWithProgress([&] { return poolBegan.load(); }, testsupport::nothingToWatch(),
                                                    testsupport::kLoneEventLimit)) {
      stalled = true;
    }
    laneOf[item] = lane;
  });
  ASSERT_FALSE(stalled) << "no pool thread began an item";
  // The caller takes items too, and so do the pool's threads.
  EXPECT_GT(std::count(laneOf.begin(), laneOf.end(), 0), 0);
  EXPECT_GT(std::count_if(laneOf.begin(), laneOf.end(), [](int lane) { return lane > 0; }), 0);
}

TEST(WorkerPool, OneThreadRunsTheJobOnTheCallerInItemOrder) {
  for (const int threads : {1, 0, -3}) {
    engine::WorkerPool pool(threads);
    EXPECT_EQ(pool.threads(), 1);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<size_t> order;
    bool elsewhere = false;
    pool.run(10, [&](size_t item, int lane) {
      order.push_back(item);
      elsewhere = elsewhere || lane != 0 || std::this_thread::get_id() != caller;
    });
    EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(elsewhere);
  }
}

TEST(WorkerPool, AThreadThatCannotStartLeavesThePoolToTheThreadsThatDid) {
  for (const int failFrom : {1, 2, 3}) {
    SCOPED_TRACE(failFrom);
    const testsupport::FailingThreadStarts failing(failFrom);
    engine::WorkerPool pool(4);
    // The threads before the failed one, and the caller; no start is tried
    // after a failed one.
    EXPECT_EQ(pool.threads(), failFrom);
    EXPECT_EQ(failing.calls(), failFrom);
    for (int round = 0; round < 20; ++round) expectEveryItemOnce(pool, 64);
  }
}

TEST(WorkerPool, AnItemThatThrowsEndsTheJobAndRunHandsOnTheLowestThrownOnceEveryThreadHasLeftIt) {
  engine::WorkerPool pool(4);
  ASSERT_EQ(pool.threads(), 4);
  constexpr size_t kItems = 16;
  struct Thrown : std::runtime_error {
    Thrown(size_t item, int lane) : std::runtime_error("item"), item(item), lane(lane) {}
    size_t item;
    int lane;
  };
  // The caller's first item waits until a pool thread runs an item, the
  // first item of a pool thread waits until the caller's item throws, then
  // throws too; the pool threads' other items wait until the caller has
  // begun one, so that items are left for it.
  std::atomic<int> progress{0};
  std::vector<std::atomic<int>> begun(kItems), ended(kItems);
  std::atomic<long> callerItem{-1}, poolItem{-1};
  std::atomic<bool> callerThrows{false}, poolItemEnded{false}, stalled{false};
  // A thread that the job waits for stopped when the items begun and ended
  // stand still.
  const auto wait = [&](const std::function<bool()>& done) {
    if (!testsupport::waitWithProgress(done, [&] { return int64_t{progress.load()}; })) stalled = true;
  };
  size_t thrownItem = kItems;
  int thrownLane = -1;
  try {
    pool.run(kItems, [&](size_t item, int lane) {
      ++begun[item];
      ++progress;
      if (lane == 0 && callerItem.load() < 0) {
        callerItem = static_cast<long>(item);
        wait([&] { return poolItem.load() >= 0; });
        callerThrows = true;
        ++progress;
        throw Thrown(item, lane);
      }
      long none = -1;
      if (lane != 0 && poolItem.compare_exchange_strong(none, static_cast<long>(item))) {
        wait([&] { return callerThrows.load(); });
        poolItemEnded = true;  // after the caller's item threw: run has not returned yet
        ++progress;
        throw Thrown(item, lane);
      }
      if (lane != 0) wait([&] { return callerItem.load() >= 0; });
      ++ended[item];
      ++progress;
    });
    ADD_FAILURE() << "run returned without the items' exception";
  } catch (const Thrown& thrown) {
    thrownItem = thrown.item;
    thrownLane = thrown.lane;
  }
  ASSERT_FALSE(stalled) << "the job stopped progressing";
  ASSERT_GE(callerItem.load(), 0);
  ASSERT_GE(poolItem.load(), 0);
  // The exception the serial path throws: the lowest item's.
  const size_t lowest = static_cast<size_t>(std::min(callerItem.load(), poolItem.load()));
  EXPECT_EQ(thrownItem, lowest);
  EXPECT_EQ(thrownLane == 0, lowest == static_cast<size_t>(callerItem.load()));
  // No thread was inside the job when run returned: every item begun ended
  // or threw, the pool thread's late one included.
  EXPECT_TRUE(poolItemEnded);
  for (size_t item = 0; item < kItems; ++item) {
    EXPECT_LE(begun[item].load(), 1) << item;
    const bool threw = static_cast<long>(item) == callerItem.load() || static_cast<long>(item) == poolItem.load();
    EXPECT_EQ(ended[item].load() + (threw ? 1 : 0), begun[item].load()) << item;
  }
  // The job is closed: the next one runs whole on the same threads.
  for (int round = 0; round < 20; ++round) expectEveryItemOnce(pool, kItems);
}

TEST(WorkerPool, TheMachinesDefaultIsSmall) {
  const int threads = engine::WorkerPool::threadsForThisMachine();
  EXPECT_GE(threads, 1);
  EXPECT_LE(threads, engine::WorkerPool::kMostDefaultThreads);
}

}  // namespace
