// Once warm, a crowd step allocates nothing: soldiers walking back and forth
// over the same tiles reuse their lists, the simulator's scratch lists and the
// map's occupancy lists. Every allocation of this test program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "CrowdTestKit.h"

namespace {

std::atomic<uint64_t> allocations{0};

[[gnu::noinline]] void releaseMemory(void* memory) noexcept { std::free(memory); }

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { releaseMemory(memory); }
void operator delete[](void* memory) noexcept { releaseMemory(memory); }
void operator delete(void* memory, std::size_t) noexcept { releaseMemory(memory); }
void operator delete[](void* memory, std::size_t) noexcept { releaseMemory(memory); }

namespace {

using crowdtest::TestSoldier;
using RVO::Vector2;

TEST(CrowdAllocation, AWarmStepAllocatesNothing) {
  MapManager map;
  crowdtest::loadOpenMap(map);
  RVO::RVOSimulator sim;
  sim.setMap(&map);
  sim.setTimeStep(crowdtest::kFrameSeconds);
  ASSERT_EQ(sim.addObstacle({{680, 300}, {720, 300}, {720, 460}, {680, 460}}, true), 0);
  // Two groups of six cross each other past the wall, then walk back.
  std::vector<std::unique_ptr<TestSoldier>> soldiers;
  std::vector<Vector2> ends[2];
  for (int k = 0; k < 12; ++k) {
    const float row = 300.0f + 40.0f * static_cast<float>(k % 6);
    const Vector2 west(520, row), east(880, row);
    soldiers.push_back(std::make_unique<TestSoldier>(map, 10001 + k, 1 + k / 6, k < 6 ? west : east));
    sim.addAgent(soldiers.back().get());
    ends[0].push_back(k < 6 ? east : west);
    ends[1].push_back(k < 6 ? west : east);
  }
  const auto walk = [&](int leg) {
    for (int frame = 0; frame < 240; ++frame) {
      for (size_t k = 0; k < soldiers.size(); ++k) {
        TestSoldier& s = *soldiers[k];
        s.setMaxSpeed(105.0f);
        s.setPrefVelocity(crowdtest::toward(s.getPositionAgent(), ends[leg % 2][k], 105.0f));
      }
      sim.doStep();
    }
  };
  walk(0);
  walk(1);  // the same tiles once more: every list has its working size
  const uint64_t before = allocations.load();
  walk(0);
  walk(1);
  EXPECT_EQ(allocations.load() - before, 0u);
  // The walk did meet neighbours and obstacles.
  size_t withNeighbours = 0;
  for (const auto& s : soldiers) withNeighbours += s->getAgentNeighbors().empty() ? 0 : 1;
  EXPECT_GT(withNeighbours, 0u);
}

}  // namespace
