// The tables a battle reads load themselves on their first read: the first
// battle of a process starts exactly as a later battle and its replay do, on
// the packaged tables, with nothing loaded beforehand.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "StreamTestKit.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "network/NetManager.h"
#include "network/UpdateResManager.h"
#include "support/TempDir.h"

using namespace streamtest;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int32_t kFirstTick = 8600;

// Every table back to its state in a fresh process.
void unloadTables() {
  UpdateResManager::instance(false)->toDoClearCallFun();
  CFGBattleOther::loaded = false;
  CFGBattleOther::single = CFGBattleOther();
}

Bytes startOnPackagedUnits() {
  BattleStartMessage start;
  start.roomId = 11;
  for (const int64_t id : {kFirst, kSecond}) {
    BattleStartPlayer p = player(id, id == kFirst ? 1 : 2, id == kFirst ? 1 : 2);
    p.choices[0] = {21001, 100, 100, 100};
    p.choices[1] = {22001, 100, 110, 100};
    start.players.push_back(p);
  }
  start.units.push_back({kFirst, 11010, 8.0f, 8.0f});
  start.units.push_back({kFirst, 21001, 12.0f, 10.0f});
  start.units.push_back({kSecond, 11010, 40.0f, 40.0f});
  start.units.push_back({kSecond, 22001, 38.0f, 36.0f});
  return start.encode();
}

Bytes recording() {
  Bytes bytes;
  const auto append = [&](const Bytes& message) {
    const uint32_t length = static_cast<uint32_t>(message.size());
    const uint8_t* head = reinterpret_cast<const uint8_t*>(&length);
    bytes.insert(bytes.end(), head, head + 4);
    bytes.insert(bytes.end(), message.begin(), message.end());
  };
  append(startOnPackagedUnits());
  for (int32_t f = 1; f * 100 <= kFirstTick; ++f) append(headOnly(80800, f, f * 100));
  return bytes;
}

// What a battle starts with, taken at its first think tick.
struct Beginning {
  std::vector<int> populationMaxima;
  std::vector<std::vector<int32_t>> technologyEffects;
  uint64_t hash = 0;
  bool operator==(const Beginning& other) const {
    return populationMaxima == other.populationMaxima && technologyEffects == other.technologyEffects &&
           hash == other.hash;
  }
};

void PrintTo(const Beginning& b, std::ostream* out) {
  *out << "population maxima";
  for (const int m : b.populationMaxima) *out << " " << m;
  *out << ", technology effects of the first player " << (b.technologyEffects.empty() ? 0 : b.technologyEffects[0].size())
       << ", hash " << std::hex << b.hash << std::dec;
}

Beginning beginningOf(const BattleLogic& logic) {
  Beginning beginning;
  for (const BattlePlayer& p : logic.getPlayers()) {
    beginning.populationMaxima.push_back(p.getPopulationMax());
    beginning.technologyEffects.push_back(p.getTechnologyEffectIds());
  }
  beginning.hash = BattleStateHash::compute(logic);
  return beginning;
}

// A live battle fed the same stream through the battle link.
Beginning liveBattle() {
  PoolDrain drain;
  ReplayBattleServices services;
  BattleLogic logic;
  NetManager socket("TablesTest");
  RecordingHost host;
  BattleNetwork network(&logic, socket, &host);
  network.setOwnPlayerId(0);
  logic.setServices(&services);
  Beginning beginning;
  logic.setThinkTickListener([&](const BattleLogic& l) {
    if (l.getBattleTime() == kFirstTick) beginning = beginningOf(l);
  });
  std::vector<Bytes> messages;
  std::string error;
  EXPECT_TRUE(BattleReplay::split(recording(), messages, error)) << error;
  for (Bytes& message : messages) network.deliver(message.data(), static_cast<unsigned>(message.size()));
  while (logic.getBattleTime() < kFirstTick && logic.runOneFrame()) {
  }
  return beginning;
}

// The packaged tables as the only search path, in their fresh-process state
// before the test and again after it.
class PackagedTables {
 public:
  PackagedTables() : savedPaths_(engine::FileUtils::getInstance().getSearchPaths()) {
    engine::FileUtils::getInstance().setSearchPaths({testsupport::buildResources()});
    unloadTables();
  }
  ~PackagedTables() {
    unloadTables();
    engine::AutoreleasePool::getInstance().drain();
    engine::FileUtils::getInstance().setSearchPaths(savedPaths_);
  }

 private:
  const std::vector<std::string> savedPaths_;
};

TEST(StreamPackagedTables, TheFirstBattleOfAProcessStartsAsTheNextOneAndItsReplay) {
  PackagedTables tables;

  const Beginning first = liveBattle();
  const Beginning second = liveBattle();
  ASSERT_TRUE(ReplayBattleServices::loadBattleTables());
  ReplayBattleServices services;
  Beginning replayed;
  const BattleReplayResult result =
      BattleReplay::run(recording(), &services, {}, [&](const BattleLogic& l, uint64_t) {
        if (l.getBattleTime() == kFirstTick) replayed = beginningOf(l);
      });
  ASSERT_TRUE(result.ok) << result.error;

  // The two players and the neutral one the start message adds.
  ASSERT_EQ(first.populationMaxima.size(), 3u);
  EXPECT_EQ(first.populationMaxima[0], 20);
  EXPECT_EQ(first.populationMaxima[1], 20);
  EXPECT_FALSE(first.technologyEffects[0].empty());
  EXPECT_EQ(second, first);
  EXPECT_EQ(replayed, first);
}

// A replay runs thousands of frames in one call: what they autorelease (the
// bullets that have hit, the actions of every replanned walk) is let go at
// every think tick, as in a live battle, not kept until the replay ends. The
// bundled recording's fight makes many more objects than one think tick's.
TEST(StreamPackagedTables, AReplayLetsGoOfWhatItsFramesAutoreleasedAtEveryThinkTick) {
  PackagedTables tables;
  ASSERT_TRUE(ReplayBattleServices::loadBattleTables());
  std::vector<uint8_t> bundled;
  std::string error;
  ASSERT_TRUE(BattleReplay::readFile(testsupport::sourceDir() + "/Resources/replay/BattleMessage.data", bundled, error))
      << error;
  ReplayBattleServices services;
  const engine::AutoreleasePool& pool = engine::AutoreleasePool::getInstance();
  size_t mostAtATick = 0;
  size_t madeAtTicks = 0;  // what the pool held at each think tick, summed
  constexpr int32_t kTwinRivers = 1;
  const BattleReplayResult result =
      BattleReplay::run(bundled, &services, kTwinRivers, {}, [&](const BattleLogic&, uint64_t) {
        mostAtATick = std::max(mostAtATick, pool.size());
        madeAtTicks += pool.size();
      });
  ASSERT_TRUE(result.ok) << result.error;
  // Nearly a thousand objects in all, a few dozen in one think tick's frames.
  EXPECT_GT(madeAtTicks, 500u) << "the fight autoreleases objects all along";
  EXPECT_LT(mostAtATick, 200u) << "a think tick holds only the objects of its own frames";
}

}  // namespace
