#pragma once
// The campaign and training-camp battle scenes with the installed screens and
// tutorials, live on the loopback battle server in the screen-test harness:
// the fixture that enters a scene, plays it frame by frame against the
// server's clock and keeps every think tick's state hash, and the replay
// runner's hashes of the server's recording to compare them with.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/MenuItemBase.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "Common/viewCorrelation/MaskLayer.h"
#include "app/GameController.h"
#include "battle/logic/BattleKind.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/BattleRequests.h"
#include "battle/logic/BattleSetting.h"
#include "battle/logic/BattleStart.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/map/MapManager.h"
#include "battle/robot/BattleRobot.h"
#include "battle/robot/RobotStartLayout.h"
#include "battle/scene/campaign/CampaignScene.h"
#include "battle/scene/trainingCamp/TrainingCampScene.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/ReplayBattleServices.h"
#include "battle/unit/Unit.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGGuide.h"
#include "foundation/CFGMap.h"
#include "foundation/CFGPve.h"
#include "foundation/CFGRobotCombination.h"
#include "foundation/CFGRobotMap.h"
#include "foundation/CFGRobotOrder.h"
#include "foundation/LanguageManager.h"
#include "foundation/UnitTypeIds.h"
#include "guide/CampaignLoadingUI.h"
#include "guide/CommandLoadingUI.h"
#include "guide/CommandUI.h"
#include "guide/GuideManage.h"
#include "guide/TrainingCampLoadingUI.h"
#include "info/PlayerInfo.h"
#include "support/LogCapture.h"
#include "support/LoopbackBattleServer.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/battleUI/BattleScreenSet.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignResultUI.h"

namespace guidetest {

using testsupport::tap;

constexpr int kCampaignMap = 1;  // the packaged two-player map
constexpr int kPackagedStage = 2001;
constexpr int64_t kPerson = robotstart::kPersonId;
constexpr float kFrameSeconds = 0.02f;
// Rows this file adds to the stage and tutorial tables (taken out again after each test).
constexpr int kFirstTestStage = 90000;
constexpr int kFirstTestStep = 910000;

struct TickHash {
  int32_t time;
  uint64_t hash;
  bool operator==(const TickHash& other) const { return time == other.time && hash == other.hash; }
};
inline void PrintTo(const TickHash& tick, std::ostream* out) { *out << tick.time << ":" << tick.hash; }

inline BattleStartMessage campaignStart() {
  MapManager map;
  map.init(CFGMap::getConfig(kCampaignMap)->mapDataId);
  EXPECT_GT(map.getTilesPerSide(), 2) << "map " << CFGMap::getConfig(kCampaignMap)->mapDataId;
  RobotStartLayout layout;
  layout.gold = 3000;
  layout.crystal = 1500;
  layout.harvesters = 2;
  layout.seats = {engine::Vec2(30, 66), engine::Vec2(66, 32)};
  BattleStartMessage start;
  start.roomId = kCampaignMap;
  std::string error;
  EXPECT_TRUE(robotstart::composeCampaign(map, layout, 2, start, error)) << error;
  return start;
}

inline BattleStartMessage trainingStart() {
  MapManager map;
  map.init(CFGMap::getConfig(BattleKind::kTrainingMapId)->mapDataId);
  BattleStartMessage start;
  start.roomId = BattleKind::kTrainingMapId;
  std::string error;
  EXPECT_TRUE(robotstart::composeTraining(map, 6, static_cast<int16_t>(unittype::kAmericanSoldier),
                                          static_cast<int16_t>(unittype::kGrizzlyTank), 3, start, error))
      << error;
  return start;
}

class CampaignSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Singleton<BattleUnitManager>::singletonClearFunc();
    harness = std::make_unique<testsupport::ScreenHarness>();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    ASSERT_TRUE(ReplayBattleServices::loadBattleTables());
    CFGMap::load(false);
    CFGPve::load(false);
    CFGGuide::load(false);
    CFGRobotOrder::load(false);
    CFGRobotMap::load(false);
    CFGRobotCombination::load(false);
    BattleScreenSet::install();
    GuideManage::installAsBattleGuides();
  }
  void TearDown() override {
    if (scene != nullptr) {
      SceneBase::create()->enter();
      harness->frame(kFrameSeconds);
      scene.reset();
    }
    server.reset();
    PlayerInfo::instance(true)->setPlayerId(0);
    Singleton<BattleUnitManager>::singletonClearFunc();
    Singleton<GuideManage>::singletonClearFunc();
    BattleScreens::install(nullptr);
    BattleGuides::install(nullptr);
    Singleton<GameController>::singletonClearFunc();
    Singleton<BattleSetting>::singletonClearFunc();
    auto& stages = CFGPve::array;
    stages.erase(std::remove_if(stages.begin(), stages.end(), [](const CFGPve& row) { return row.id >= kFirstTestStage; }),
                 stages.end());
    auto& steps = CFGGuide::array;
    steps.erase(std::remove_if(steps.begin(), steps.end(), [](const CFGGuide& row) { return row.id >= kFirstTestStep; }),
                steps.end());
    harness.reset();
    engine::AutoreleasePool::getInstance().drain();
  }

  // The next case of a table on a fresh harness.
  void restart() {
    TearDown();
    SetUp();
  }

  static int addStage(int id, int guideMode, int stageClass, int guide1 = 0, int guide2 = 0) {
    CFGPve row = *CFGPve::getConfig(kPackagedStage);
    row.id = id;
    row.guideMode = guideMode;
    row.value2 = stageClass;
    row.guideId1 = guide1;
    row.guideId2 = guide2;
    CFGPve::array.push_back(row);
    return id;
  }
  static void addStep(int id, int kind, int subMode = 0) {
    CFGGuide row;
    row.id = id;
    row.param3 = static_cast<short>(kind);
    row.param12 = static_cast<short>(subMode);
    CFGGuide::array.push_back(row);
  }

  // Serves the start message, enters the scene made by `make` and waits until
  // its link has started the battle; every think tick's hash is kept. Each
  // battle's server clock starts at 0, as a battle server's does: one going
  // on from an earlier battle's time would put the new client into its
  // catch-up at once, and the tutorial's steps that wait for the screen
  // would pass at other battle times.
  void connect(const BattleStartMessage& start, const std::function<BattleScene*(int port)>& make) {
    serverTime_ = 0;
    hashes.clear();
    requestIds.clear();
    requests.clear();
    server = std::make_unique<testsupport::LoopbackBattleServer>(start.encode(), std::vector<int64_t>{kPerson});
    server->setGuideBattle(guideBattle);
    server->start();
    ASSERT_TRUE(server->listening());
    PlayerInfo::instance(true)->setPlayerId(kPerson);
    scene = engine::RefPtr<BattleScene>(make(server->port()));
    ASSERT_NE(scene.get(), nullptr);
    scene->enter();
    harness->frame(kFrameSeconds);
    ASSERT_NE(scene->getBattleLogic(), nullptr);
    ASSERT_NE(scene->getBattleNetwork(), nullptr);
    scene->getBattleLogic()->setThinkTickListener(
        [this](const BattleLogic& logic) { hashes.push_back({logic.getBattleTime(), BattleStateHash::compute(logic)}); });
    // Every request the server keeps is counted (a live frame waits until the
    // server has them all); those from the battle's start on are kept here.
    keepRequests_ = false;
    requestsToServer_ = 0;
    scene->getBattleNetwork()->setRequestObserver([this](const std::vector<uint8_t>& request) {
      int32_t id = 0;
      if (request.size() >= 4) std::memcpy(&id, request.data(), 4);
      // The login, start, loading and recovery requests are the link's own.
      if (id == 70028 || id == 70021 || id == 70022 || id == 70020) return;
      ++requestsToServer_;
      if (!keepRequests_) return;
      requestIds.push_back(id);
      requests.push_back(request);
    });
    ASSERT_TRUE(stepHandshake()) << "the battle did not start";
    keepRequests_ = true;
  }
  // Steps the link's handshake until the battle has started, in the same
  // frames in every run however fast the socket threads are: the scheduler's
  // time moves (frames of `kFrameSeconds`) only while a step of the
  // handshake waits out its own delay; while the link waits for the server,
  // frames of no time pump the socket. What shows before the start (the
  // command loading screen's progress, which a tutorial step waits for) has
  // then had the same time when the battle's first think tick comes.
  // The wait fails once neither the server nor the link's own steps move.
  bool stepHandshake() {
    int64_t stepsDue = 0;
    return testsupport::waitWithProgress(
        [this] { return scene->getBattleLogic()->isStarted(); },
        [this, &stepsDue] { return server->traffic() + stepsDue; }, testsupport::kStallLimit,
        [this, &stepsDue] {
          const bool due = scene->getBattleNetwork()->isHandshakeStepDue();
          engine::Director::getInstance()->step(due ? kFrameSeconds : 0.0f);
          if (due) {
            ++stepsDue;
          } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        },
        std::chrono::milliseconds(0));
  }
  CampaignScene* campaign(int stage, int map = kCampaignMap) {
    connect(campaignStart(), [stage, map](int port) {
      CampaignScene* made = CampaignScene::create(testsupport::LoopbackBattleServer::host(), port, map, false, false);
      made->setStage(stage);
      return made;
    });
    return dynamic_cast<CampaignScene*>(scene.get());
  }
  TrainingCampScene* training() {
    connect(trainingStart(), [](int port) {
      return TrainingCampScene::create(testsupport::LoopbackBattleServer::host(), port, BattleKind::kTrainingMapId,
                                       false, false);
    });
    return dynamic_cast<TrainingCampScene*>(scene.get());
  }

  // A frame while the server's battle time goes on with the clock; it waits
  // (in real time, while the link makes progress) until the scene has read
  // what the server sent. The server stamps an echo with its battle time when
  // the request arrives, so its time goes on only once it holds every request
  // sent so far: an echo's time then follows the battle time the request was
  // sent at, not how fast the socket threads were. Neither wait is a failure:
  // a link that has stopped (cut, say) lets the clock go on after a moment.
  // `seconds` is the frame's length, of the clock and of the server's time alike.
  void liveFrame(float seconds = kFrameSeconds) {
    server->waitUntil(
        [this] { return server->requestsOf(kPerson).size() >= static_cast<size_t>(requestsToServer_); },
        testsupport::kSoftStallLimit);
    serverTime_ += static_cast<int32_t>(seconds * 1000.0f);
    server->advanceTo(serverTime_);
    harness->pump(
        [this] {
          return scene->getBattleLogic() == nullptr ||
                 scene->getBattleLogic()->getLastReceivedFpsId() >= server->lastFpsIdSentTo(kPerson);
        },
        [this] { return progress(); }, testsupport::kSoftStallLimit);
    harness->frame(seconds);
  }
  // What the battle link and the harness's servers have done so far: it
  // moves on while the link, the logic and the screens' requests work.
  int64_t progress() const {
    int64_t moved = harness->traffic() + (server != nullptr ? server->traffic() : 0);
    const BattleLogic* logic = scene != nullptr ? scene->getBattleLogic() : nullptr;
    if (logic != nullptr) moved += int64_t{logic->getLastReceivedFpsId()} + logic->getBattleTime();
    return moved;
  }
  void play(double seconds) {
    for (double left = seconds; left > 1e-6; left -= kFrameSeconds) liveFrame();
  }

  BattleUI* hud() const { return dynamic_cast<BattleUI*>(scene->getBattleUI()); }
  std::vector<int> shownModules() const {
    std::vector<int> shown;
    for (const auto& [tag, visible] : hud()->getModuleVisibility()) {
      if (visible) shown.push_back(static_cast<int>(tag));
    }
    return shown;
  }
  static bool shown(const engine::Node* node) { return node != nullptr && node->isVisible(); }

  // The replay runner's hashes of the server's recording of this battle.
  std::vector<TickHash> replayHashes(const BattleKind& kind, int mapId, BattleReplay::RobotInstaller robots) const {
    std::vector<TickHash> replayed;
    ReplayBattleServices services;
    const BattleReplayResult result = BattleReplay::run(
        server->recording(), &services, mapId, {},
        [&](const BattleLogic& logic, uint64_t hash) { replayed.push_back({logic.getBattleTime(), hash}); }, robots,
        kind);
    EXPECT_TRUE(result.ok) << result.error;
    return replayed;
  }
  void expectSameHashes(const std::vector<TickHash>& replayed, size_t atLeast) const {
    expectSameTicks(hashes, replayed, atLeast);
  }
  // Two runs' hashes agree over the ticks both have, at least `atLeast` of them.
  static void expectSameTicks(const std::vector<TickHash>& one, const std::vector<TickHash>& other, size_t atLeast) {
    const size_t common = std::min(one.size(), other.size());
    ASSERT_GE(common, atLeast);
    size_t same = 0;
    while (same < common && one[same] == other[same]) ++same;
    EXPECT_EQ(same, common) << "the first tick that differs is at " << (same < common ? one[same].time : 0) << " ms";
    EXPECT_EQ(std::vector<TickHash>(one.begin(), one.begin() + static_cast<std::ptrdiff_t>(common)),
              std::vector<TickHash>(other.begin(), other.begin() + static_cast<std::ptrdiff_t>(common)));
  }
  // Live frames of `seconds` until `done` holds (at most `frames` of them); whether it does.
  bool playUntil(const std::function<bool()>& done, int frames = 500, float seconds = kFrameSeconds) {
    for (int i = 0; i < frames && !done(); ++i) liveFrame(seconds);
    return done();
  }

  std::unique_ptr<testsupport::ScreenHarness> harness;
  std::unique_ptr<testsupport::LoopbackBattleServer> server;
  engine::RefPtr<BattleScene> scene;
  std::vector<TickHash> hashes;
  std::vector<int32_t> requestIds;
  // The requests themselves, in the order sent.
  std::vector<std::vector<uint8_t>> requests;
  // Whether the server runs the battle as a one-player guide battle.
  bool guideBattle = false;

 private:
  int32_t serverTime_ = 0;
  // Requests sent to the server that it keeps, and whether they are kept here.
  int requestsToServer_ = 0;
  bool keepRequests_ = false;
};

}  // namespace guidetest
