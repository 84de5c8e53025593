// The worker pool runs every item of a job exactly once, never two items on
// one lane at a time, and returns only when all have run; a pool of one
// thread runs the job on the caller in item order.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

#include "engine/base/WorkerPool.h"

namespace {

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
  pool.run(laneOf.size(), [&](size_t item, int lane) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    laneOf[item] = lane;
  });
  // The caller takes items too; with items this long the pool's threads do.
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

TEST(WorkerPool, TheMachinesDefaultIsSmall) {
  const int threads = engine::WorkerPool::threadsForThisMachine();
  EXPECT_GE(threads, 1);
  EXPECT_LE(threads, engine::WorkerPool::kMostDefaultThreads);
}

}  // namespace
