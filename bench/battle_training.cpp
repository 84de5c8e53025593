// One think tick (four logic frames) of a training-camp melee on the packaged
// tables and the training map: 20 to 200 riflemen against as many grizzly
// tanks, set out in their square and round rings at the battle's first think
// tick, then fighting on their own. A play that ends is set up again outside
// the timing; "plays" counts them, "soldiers_left" is the mean of living
// soldiers over the timed ticks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/logic/BattleKind.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleStart.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/logic/LogicUnit.h"
#include "battle/logic/RecordingWriter.h"
#include "battle/logic/TrainingCampBattleLogic.h"
#include "battle/map/MapManager.h"
#include "battle/robot/BattleRobot.h"
#include "battle/robot/RobotStartLayout.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "foundation/CFGMap.h"
#include "foundation/UnitTypeIds.h"
#include "network/NetManager.h"

namespace {

constexpr int32_t kThinkMs = 100;
constexpr int32_t kSetOut = TrainingCampBattleLogic::kStartDelay + kThinkMs;
constexpr int kGap = 6;

// One training battle played as the trainee's client, a frame end fed every think tick.
class Training {
 public:
  explicit Training(int army) {
    const CFGMap* row = CFGMap::getConfig(BattleKind::kTrainingMapId);
    if (row == nullptr) return;
    MapManager map;
    map.init(row->mapDataId);
    BattleStartMessage start;
    start.roomId = BattleKind::kTrainingMapId;
    start.battleNumber = 1;
    std::string error;
    if (!robotstart::composeTraining(map, army, static_cast<int16_t>(unittype::kAmericanSoldier),
                                     static_cast<int16_t>(unittype::kGrizzlyTank), kGap, start, error)) {
      return;
    }
    logic_ = kind_.makeLogic(error);
    logic_->setServices(&services_);
    BattleRobot::install(*logic_);
    kind_.prepare(*logic_, true);
    host_ = std::make_unique<HeadlessBattleHost>(*logic_, BattleKind::kTrainingMapId);
    host_->initMap();
    host_->initTriangles();
    network_ = std::make_unique<BattleNetwork>(logic_.get(), socket_, host_.get());
    network_->setOwnPlayerId(robotstart::kPersonId);
    std::vector<uint8_t> message = start.encode();
    network_->deliver(message.data(), static_cast<unsigned>(message.size()));
    ready_ = network_->getStartError().empty() && host_->isMapReady();
    while (ready_ && logic_->getBattleTime() < kSetOut && thinkTick()) {
    }
  }
  ~Training() {
    network_.reset();
    logic_.reset();
    engine::AutoreleasePool::getInstance().drain();
  }
  Training(const Training&) = delete;
  Training& operator=(const Training&) = delete;

  bool ready() const { return ready_; }
  // One think tick of battle; false once the battle has ended.
  bool thinkTick() {
    time_ += kThinkMs;
    writer_.frameEnd(time_);
    const std::vector<uint8_t>& bytes = writer_.bytes();
    std::vector<uint8_t> message(bytes.begin() + static_cast<std::ptrdiff_t>(fed_ + 4), bytes.end());
    fed_ = bytes.size();
    network_->deliver(message.data(), static_cast<unsigned>(message.size()));
    while (logic_->getBattleTime() + BattleLogic::kFrameMs <= logic_->getServerTime()) {
      if (!logic_->runOneFrame()) return false;
    }
    engine::AutoreleasePool::getInstance().drain();
    return !logic_->isEnded();
  }
  int soldiers() const {
    int count = 0;
    for (const LogicUnit* unit : logic_->getUnits()) {
      count += unit->getUnitClass() == kUnitClassSoldier && unit->getHp() > 0 ? 1 : 0;
    }
    return count;
  }

 private:
  BattleKind kind_ = BattleKind::training();
  ReplayBattleServices services_;
  NetManager socket_{"Training"};
  std::unique_ptr<BattleLogic> logic_;
  std::unique_ptr<HeadlessBattleHost> host_;
  std::unique_ptr<BattleNetwork> network_;
  RecordingWriter writer_;
  size_t fed_ = 0;
  int32_t time_ = 0;
  bool ready_ = false;
};

void BM_TrainingMeleeTick(benchmark::State& state) {
  const std::vector<std::string> searchPaths = engine::FileUtils::getInstance().getSearchPaths();
  const engine::LogLevel logLevel = engine::logLevel();
  engine::setLogLevel(engine::LogLevel::Warning);  // the headless battle's missing pictures
  engine::FileUtils::getInstance().setSearchPaths({IRONVALE_BUILD_RESOURCES "/"});
  CFGMap::load(false);
  if (!ReplayBattleServices::loadBattleTables()) {
    state.SkipWithError("the packaged tables were not found");
    return;
  }
  const int army = static_cast<int>(state.range(0));
  auto training = std::make_unique<Training>(army);
  if (!training->ready()) {
    state.SkipWithError("the training battle could not be set up");
    return;
  }
  int64_t plays = 1;
  int64_t soldiers = 0;
  for (auto _ : state) {
    if (!training->thinkTick()) {
      state.PauseTiming();
      training = std::make_unique<Training>(army);
      ++plays;
      state.ResumeTiming();
    }
    state.PauseTiming();
    soldiers += training->soldiers();
    state.ResumeTiming();
  }
  training.reset();
  state.SetItemsProcessed(state.iterations());
  state.counters["plays"] = static_cast<double>(plays);
  state.counters["soldiers_left"] = static_cast<double>(soldiers) / static_cast<double>(state.iterations());
  engine::FileUtils::getInstance().setSearchPaths(searchPaths);
  engine::setLogLevel(logLevel);
}

BENCHMARK(BM_TrainingMeleeTick)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
