// The campaign and training-camp battle scenes with the installed screens and
// tutorials, live on the loopback battle server in the screen-test harness:
// a campaign stage's set-up by its stage row, the drama skip, the give-up box
// through taps, the campaign's result roads, the training camp's loading
// screen, camera, HUD and leave button, and both kinds' state hashes against
// their replays in the replay runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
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
#include "support/FrameStepping.h"
#include "support/LogCapture.h"
#include "support/LoopbackBattleServer.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/battleUI/BattleScreenSet.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignResultUI.h"

namespace {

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
void PrintTo(const TickHash& tick, std::ostream* out) { *out << tick.time << ":" << tick.hash; }

BattleStartMessage campaignStart() {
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

BattleStartMessage trainingStart() {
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

class KindScenesTest : public ::testing::Test {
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
  // its link has started the battle; every think tick's hash is kept.
  void connect(const BattleStartMessage& start, const std::function<BattleScene*(int port)>& make) {
    server = std::make_unique<testsupport::LoopbackBattleServer>(start.encode(), std::vector<int64_t>{kPerson});
    server->start();
    ASSERT_TRUE(server->listening());
    PlayerInfo::instance(true)->setPlayerId(kPerson);
    scene = engine::RefPtr<BattleScene>(make(server->port()));
    ASSERT_NE(scene.get(), nullptr);
    scene->enter();
    harness->frame(kFrameSeconds);
    ASSERT_NE(scene->getBattleLogic(), nullptr);
    scene->getBattleLogic()->setThinkTickListener(
        [this](const BattleLogic& logic) { hashes.push_back({logic.getBattleTime(), BattleStateHash::compute(logic)}); });
    ASSERT_TRUE(testsupport::stepFramesUntil([&] { return scene->getBattleLogic()->isStarted(); },
                                             std::chrono::milliseconds(10000), kFrameSeconds));
    scene->getBattleNetwork()->setRequestObserver([this](const std::vector<uint8_t>& request) {
      int32_t id = 0;
      if (request.size() >= 4) std::memcpy(&id, request.data(), 4);
      if (id != 70028 && id != 70022 && id != 70020) requestIds.push_back(id);
    });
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
  // (a bounded real time) until the scene has read what the server sent.
  void liveFrame() {
    serverTime_ += static_cast<int32_t>(kFrameSeconds * 1000.0f);
    server->advanceTo(serverTime_);
    harness->pump(
        [this] {
          return scene->getBattleLogic() == nullptr ||
                 scene->getBattleLogic()->getLastReceivedFpsId() >= server->lastFpsIdSentTo(kPerson);
        },
        std::chrono::milliseconds(2000));
    harness->frame(kFrameSeconds);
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
    const size_t common = std::min(hashes.size(), replayed.size());
    ASSERT_GE(common, atLeast);
    EXPECT_EQ(std::vector<TickHash>(hashes.begin(), hashes.begin() + static_cast<std::ptrdiff_t>(common)),
              std::vector<TickHash>(replayed.begin(), replayed.begin() + static_cast<std::ptrdiff_t>(common)));
  }

  std::unique_ptr<testsupport::ScreenHarness> harness;
  std::unique_ptr<testsupport::LoopbackBattleServer> server;
  engine::RefPtr<BattleScene> scene;
  std::vector<TickHash> hashes;
  std::vector<int32_t> requestIds;

 private:
  int32_t serverTime_ = 0;
};

// --- The campaign ------------------------------------------------------------

TEST_F(KindScenesTest, ACampaignStageIsSetUpByItsStageRow) {
  struct Case {
    const char* name;
    int guideMode;
    int stageClass;
    int guide1;
    int guide2;
    int novice;
    bool rowMissing;
    bool commanded;  // command panel, both loading screens, both buttons exist
    bool exitShown;
    bool skipShown;
    int guidesAttached;
    const char* log;
  };
  const Case cases[] = {
      {"guide mode 0", 0, 2000, 0, 0, 0, false, false, false, false, 0, ""},
      {"commanded stage", 1, 2000, 0, 0, 0, false, true, true, true, 0, ""},
      {"class 1010 has no skip", 1, 1010, 0, 0, 0, false, true, true, false, 0, ""},
      {"class 1020 has no skip", 1, 1020, 0, 0, 0, false, true, true, false, 0, ""},
      {"a novice tutorial hides the exit", 1, 2000, 0, 0, 3, false, true, false, true, 0, ""},
      {"ids of 9999 or less attach nothing", 1, 2000, 9999, 2, 0, false, true, true, true, 0, ""},
      {"ids above 9999 attach their tutorials", 1, 2000, kFirstTestStep + 1, kFirstTestStep + 2, 0, false, true, true,
       true, 2, ""},
      {"a tutorial without rows attaches nothing", 1, 2000, kFirstTestStep + 9, 0, 0, false, true, true, true, 0,
       "no step 910009 in csv/CFGGuide.csv"},
      {"a stage without a row runs as guide mode 0", 0, 0, 0, 0, 0, true, false, false, false, 0,
       "campaign stage 90077 is not in the stage table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != cases) restart();
    addStep(kFirstTestStep + 1, 14);
    addStep(kFirstTestStep + 2, 14);
    const int stage = c.rowMissing ? 90077 : addStage(kFirstTestStage, c.guideMode, c.stageClass, c.guide1, c.guide2);
    GuideManage::instance(true)->setNovice(c.novice);
    testsupport::LogCapture log;
    CampaignScene* shownScene = campaign(stage);
    ASSERT_NE(shownScene, nullptr);
    play(1.0);
    ASSERT_NE(hud(), nullptr);

    EXPECT_EQ(shownScene->getCommandUI() != nullptr, c.commanded);
    EXPECT_EQ(shownScene->getCampaignLoadingUI() != nullptr, c.commanded);
    EXPECT_EQ(shownScene->getCommandLoadingUI() != nullptr, c.commanded);
    EXPECT_EQ(shownScene->getExitButton() != nullptr, c.commanded);
    EXPECT_EQ(shown(shownScene->getExitButton()), c.exitShown);
    EXPECT_EQ(shown(shownScene->getSkipButton()), c.skipShown);
    const int attached = (shownScene->getCampaignGuide(0) != nullptr) + (shownScene->getCampaignGuide(1) != nullptr);
    EXPECT_EQ(attached, c.guidesAttached);
    EXPECT_EQ(shownModules(), (std::vector<int>{0, 1, 3, 4, 5, 6}));
    // The stage's start is the tutorials' when it has some, else the scripted one.
    EXPECT_EQ(shownScene->getCampaignLogic()->getScriptedStartTime(),
              attached > 0 ? 0 : BattleKind::kScriptedCampaignStart);
    EXPECT_EQ(shownScene->getCampaignLogic()->getBattleRoomType(), E_ROOM_CLASS_1);
    if (c.commanded) {
      // The tutorials own the commander panel and the battle's sound; without one the battle plays.
      EXPECT_EQ(shownScene->getCommandUI()->isVisible(), attached > 0);
      EXPECT_EQ(shownScene->getBattleLogic()->getBattleSoundOn(), attached == 0);
    }
    if (*c.log != '\0') {
      EXPECT_EQ(log.count(c.log), 1u);
    }
    if (c.commanded) {
      // The command overlay hides itself once the battle has begun.
      EXPECT_TRUE(shownScene->commandLoadEnd());
      shownScene->loadingUIShow(2.0f);
      EXPECT_FALSE(shown(shownScene->getExitButton()));
      EXPECT_FALSE(shown(shownScene->getSkipButton()));
      auto* loading = dynamic_cast<CampaignLoadingUI*>(shownScene->getCampaignLoadingUI());
      ASSERT_NE(loading, nullptr);
      EXPECT_TRUE(loading->isVisible());
      EXPECT_EQ(loading->getStageId(), c.stageClass);
      EXPECT_EQ(loading->getChapterNo(), CFGPve::getConfig(stage)->chapter);
      shownScene->commandUIShow(true);
      EXPECT_TRUE(shownScene->getCommandUI()->isVisible());
      EXPECT_FALSE(hud()->isVisible());
      shownScene->commandUIShow(false);
      EXPECT_TRUE(hud()->isVisible());
    }
    // The start ran once (its zoom floor is 1.0): asked again, it leaves the camera alone.
    engine::ScrollView* view = shownScene->getMapView();
    EXPECT_FLOAT_EQ(view->getMinScale(), 1.0f);
    view->setMinScale(0.8f);
    shownScene->gameStartAnimation();
    EXPECT_FLOAT_EQ(view->getMinScale(), 0.8f);
  }
}

TEST_F(KindScenesTest, ADramaSkipRollsTheTutorialBackToItsDramaEndOrDoesNothing) {
  struct Case {
    const char* name;
    int guide;              // the stage's guide mode: the scene's battle tutorial
    int expectedStep;       // the tutorial's step after the skip
  };
  // Tutorial 91 has its drama end at 910005 (kind 29, sub-mode 2); 910003 is
  // kind 29 of another sub-mode and 920005 the drama end of tutorial 92.
  // Tutorial 93 has none of its own.
  const Case cases[] = {
      {"the drama end of the same tutorial", kFirstTestStep + 1, kFirstTestStep + 5},
      {"no drama end: nothing happens", kFirstTestStep + 20001, kFirstTestStep + 20001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != cases) restart();
    addStep(kFirstTestStep + 1, 14);
    addStep(kFirstTestStep + 3, 29, 1);
    addStep(kFirstTestStep + 5, 29, 2);
    addStep(kFirstTestStep + 10005, 29, 2);
    addStep(kFirstTestStep + 20001, 14);
    addStep(kFirstTestStep + 20003, 29, 1);
    CampaignScene* shownScene = campaign(addStage(kFirstTestStage, c.guide, 2000));
    ASSERT_NE(shownScene, nullptr);
    play(1.0);
    GuideBase* guide = shownScene->getBattleGuide();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(shown(shownScene->getSkipButton()));
    ASSERT_TRUE(tap(shownScene->getSkipButton()));
    ASSERT_NE(guide->getConfig(), nullptr);
    EXPECT_EQ(guide->getConfig()->id, c.expectedStep);
  }
}

TEST_F(KindScenesTest, ACommandedStageShowsTheCommandScreenThenTheDeskThenTheCampaignScreenForSixSeconds) {
  engine::RecordingAudioEngine audio;
  engine::AudioEngine::install(&audio);
  addStep(kFirstTestStep + 1, 14);
  addStep(kFirstTestStep + 5, 29, 2);
  // The guide mode names the battle tutorial that the skip rolls.
  CampaignScene* shownScene = campaign(addStage(kFirstTestStage, kFirstTestStep + 1, 2000));
  ASSERT_NE(shownScene, nullptr);
  auto* command = dynamic_cast<CommandLoadingUI*>(shownScene->getCommandLoadingUI());
  auto* desk = dynamic_cast<CommandUI*>(shownScene->getCommandUI());
  auto* loading = dynamic_cast<CampaignLoadingUI*>(shownScene->getCampaignLoadingUI());
  ASSERT_NE(command, nullptr);
  ASSERT_NE(desk, nullptr);
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(command->getLocalZOrder(), CampaignScene::kCommandLoadingZOrder);
  EXPECT_EQ(desk->getLocalZOrder(), CampaignScene::kCommandZOrder);
  EXPECT_LT(command->getLoadPercent(), 100) << "the command screen covers the start";
  EXPECT_FALSE(shownScene->commandLoadEnd());
  play(1.0);
  EXPECT_EQ(command->getLoadPercent(), 100);
  EXPECT_GT(shownScene->getBattleLogic()->getBattleTime(), 0);
  EXPECT_TRUE(shownScene->commandLoadEnd());
  EXPECT_FALSE(loading->isVisible());

  // The tutorial's drama opens the desk in place of the HUD.
  shownScene->commandUIShow(true);
  EXPECT_TRUE(desk->isVisible());
  EXPECT_FALSE(hud()->isVisible());
  // The skip button rolls the tutorial to its drama end and silences the voices.
  audio.clearRecords();
  ASSERT_TRUE(tap(shownScene->getSkipButton()));
  ASSERT_NE(shownScene->getBattleGuide()->getConfig(), nullptr);
  EXPECT_EQ(shownScene->getBattleGuide()->getConfig()->id, kFirstTestStep + 5);
  EXPECT_EQ(audio.recordsOf(engine::RecordingAudioEngine::Call::StopAllEffects).size(), 1u);

  // The drama's end closes the desk and shows the campaign screen for 6 s.
  shownScene->commandUIShow(false);
  shownScene->loadingUIShow(6.0f);
  EXPECT_FALSE(desk->isVisible());
  EXPECT_TRUE(hud()->isVisible());
  EXPECT_TRUE(loading->isVisible());
  EXPECT_FALSE(shown(shownScene->getSkipButton()));
  play(5.9);
  EXPECT_TRUE(loading->isVisible());
  play(0.2);
  EXPECT_FALSE(loading->isVisible());
  engine::AudioEngine::install(nullptr);
}

TEST_F(KindScenesTest, TheExitButtonsGiveUpBoxBlocksTheMapCancelsAndEndsTheBattleOnce) {
  CampaignScene* shownScene = campaign(addStage(kFirstTestStage, 1, 2000));
  ASSERT_NE(shownScene, nullptr);
  play(1.5);
  ASSERT_TRUE(tap(shownScene->getExitButton()));
  harness->step(0.5);
  CommonMessageBoxUI* box = harness->top<CommonMessageBoxUI>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getContentLabel()->getString(), "确定要放弃这场战斗吗？");
  EXPECT_EQ(box->getOkButton()->getTitleLabel()->getString(), "返回大厅");
  EXPECT_EQ(box->getCancelButton()->getTitleLabel()->getString(), "继续战斗");
  bool inUiLayer = false;
  for (const engine::Node* node = box; node != nullptr; node = node->getParent()) {
    inUiLayer = inUiLayer || node == shownScene->getUILayer();
  }
  EXPECT_TRUE(inUiLayer) << "the box is in the battle scene's UI layer";
  ASSERT_NE(PopUpViewManager::instance(true)->getMaskLayer(), nullptr);
  EXPECT_EQ(PopUpViewManager::instance(true)->getMaskLayer()->getMaskNode()->getOpacity(),
            PopUpViewManager::kBattleMaskOpacity);

  // Own soldiers selected, a tap on the map while the box is up orders nothing.
  std::vector<Unit*> own;
  for (LogicUnit* unit : shownScene->getBattleLogic()->getUnits()) {
    Unit* shownUnit = Unit::fromLogic(unit);
    if (shownUnit != nullptr && unit->getUnitClass() == kUnitClassSoldier && unit->getPlayer() != nullptr &&
        unit->getPlayer()->getPlayerId() == kPerson) {
      own.push_back(shownUnit);
    }
  }
  ASSERT_FALSE(own.empty());
  BattleUnitManager::instance(true)->setSelectUnits(own, 0);
  const engine::Vec2 ground(150.0f, 150.0f);  // clear of the box and the HUD's corners
  engine::TouchDispatcher::getInstance().tap(ground, 7);
  play(0.6);
  EXPECT_EQ(requestIds, std::vector<int32_t>{}) << "the box's mask took the tap";
  EXPECT_EQ(harness->top<CommonMessageBoxUI>(), nullptr) << "a tap beside the box closes it";
  EXPECT_FALSE(shownScene->getBattleLogic()->isEnded());

  ASSERT_TRUE(tap(shownScene->getExitButton()));
  harness->step(0.5);
  box = harness->top<CommonMessageBoxUI>();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(tap(box->getCancelButton()));
  harness->step(0.5);
  EXPECT_EQ(harness->top<CommonMessageBoxUI>(), nullptr);
  EXPECT_FALSE(shownScene->getBattleLogic()->isEnded());
  // With the box gone the same tap orders the selection.
  BattleUnitManager::instance(true)->setSelectUnits(own, 0);
  engine::TouchDispatcher::getInstance().tap(ground, 7);
  play(0.6);
  EXPECT_EQ(requestIds.size(), 1u);

  ASSERT_TRUE(tap(shownScene->getExitButton()));
  harness->step(0.5);
  box = harness->top<CommonMessageBoxUI>();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(tap(box->getOkButton()));
  harness->step(0.5);
  EXPECT_EQ(harness->top<CommonMessageBoxUI>(), nullptr);
  play(0.5);
  EXPECT_EQ(std::count(requestIds.begin(), requestIds.end(), kReqBattleEnd), 1) << "one end request";
}

TEST_F(KindScenesTest, TheCampaignResultShowsItsScreenOrGoesStraightToTheHall) {
  CampaignScene* shownScene = campaign(kPackagedStage);
  ASSERT_NE(shownScene, nullptr);
  play(0.5);
  const uint8_t report[8] = {};
  shownScene->showResultUI(report, sizeof report);
  CampaignResultUI* result = nullptr;
  for (engine::Node* child : shownScene->getChildren()) {
    if (auto* screen = dynamic_cast<CampaignResultUI*>(child)) result = screen;
  }
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->isVisible());
  EXPECT_EQ(result->getLocalZOrder(), CampaignScene::kResultZOrder);
  EXPECT_FALSE(result->isWin()) << "a report shorter than its head names no winner";
  EXPECT_EQ(result->getTimeLabel()->getString(), "战斗用时：00:00");
  EXPECT_NE(result->getAniNode()->getChildByTag(CampaignResultUI::kAniTag), nullptr) << "the lose armature";
  EXPECT_FALSE(GuideManage::instance(true)->getIsBattling());

  // The tutorial asks for the hall: the flag is used up and the scene goes.
  result->removeFromParent();
  GuideManage::instance(true)->setEndBackHall(true);
  shownScene->showResultUI(report, sizeof report);
  EXPECT_FALSE(GuideManage::instance(true)->getEndBackHall());
  for (engine::Node* child : shownScene->getChildren()) EXPECT_EQ(dynamic_cast<CampaignResultUI*>(child), nullptr);
  harness->frame(kFrameSeconds);
  EXPECT_NE(harness->scene(), shownScene) << "the hall replaces the battle";
}

TEST_F(KindScenesTest, ACampaignStagePlayedInTheSceneHashesAsItsReplayAtEveryThinkTick) {
  CampaignScene* shownScene = campaign(kPackagedStage);
  ASSERT_NE(shownScene, nullptr);
  play(4.0);
  EXPECT_TRUE(shownScene->getCampaignLogic()->getIsBattleStart()) << "the scripted start has passed";
  expectSameHashes(replayHashes(BattleKind::campaign(kPackagedStage), kCampaignMap, &BattleRobot::install), 30);
}

// --- The training camp -------------------------------------------------------

TEST_F(KindScenesTest, TheTrainingCampLoadsStartsOnItsArmyAndKeepsOnlyTwoHudModules) {
  TrainingCampScene* camp = training();
  ASSERT_NE(camp, nullptr);
  auto* loading = dynamic_cast<TrainingCampLoadingUI*>(camp->getChildByTag(TrainingCampScene::kLoadingTag));
  ASSERT_NE(loading, nullptr) << "the loading screen waits for the start";
  EXPECT_EQ(loading->getLocalZOrder(), TrainingCampScene::kLoadingZOrder);
  EXPECT_EQ(loading->getLoadStepCount(), 40) << "a 2 s bar";
  ASSERT_NE(hud(), nullptr);
  EXPECT_EQ(shownModules(), (std::vector<int>{6, 8}));
  EXPECT_FLOAT_EQ(hud()->getBaseDelay(), 3.0f);
  EXPECT_FLOAT_EQ(hud()->getDelayTime(), 0.2f);
  EXPECT_FALSE(hud()->getNeedMark());

  // The start tile is the own army's first soldier's; the camera puts its
  // point 20 points below the middle of the view.
  const MapManager& map = camp->getBattleLogic()->getMapManager();
  const engine::Vec2 tile = camp->getPlayerInitTile();
  const float k = (tile.x + tile.y - static_cast<float>(map.getHalfSide())) * 0.5f;
  EXPECT_EQ(camp->getPlayerInitPos(), engine::Vec2((tile.x - k) * 70.0f, k * 42.0f));
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Vec2 onScreen = camp->mapToScreen(camp->getPlayerInitPos());
  EXPECT_NEAR(onScreen.x, window.width * 0.5f, 1.0f);
  EXPECT_NEAR(onScreen.y, window.height * 0.5f - 20.0f, 1.0f);

  play(6.0);
  EXPECT_EQ(camp->getChildByTag(TrainingCampScene::kLoadingTag), nullptr);
  ControlButtonBase* leave = camp->getLeaveButton();
  ASSERT_NE(leave, nullptr) << "the battle's start added the leave button";
  EXPECT_EQ(leave->getParent(), hud());
  camp->showLeaveButton();
  camp->onRecoverFinish();
  const auto buttons = std::count_if(hud()->getChildren().begin(), hud()->getChildren().end(),
                                     [](engine::Node* child) { return dynamic_cast<ControlButtonBase*>(child); });
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(camp->getLeaveButton(), leave);

  // The leave button asks as the campaign's exit does.
  ASSERT_TRUE(tap(leave));
  harness->step(0.5);
  CommonMessageBoxUI* box = harness->top<CommonMessageBoxUI>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getContentLabel()->getString(), "确定要放弃这场战斗吗？");
  ASSERT_TRUE(tap(box->getOkButton()));
  harness->step(0.5);
  EXPECT_EQ(std::count(requestIds.begin(), requestIds.end(), kReqBattleEnd), 1) << "one end request";
}

TEST_F(KindScenesTest, ATrainingBattlePlayedInTheSceneHashesAsItsReplayAtEveryThinkTick) {
  TrainingCampScene* camp = training();
  ASSERT_NE(camp, nullptr);
  play(8.0);
  EXPECT_GT(camp->getTrainingLogic()->getPlayerUnitSum(), 0) << "the armies were set out";
  expectSameHashes(replayHashes(BattleKind::training(), BattleKind::kTrainingMapId, nullptr), 20);
}

TEST_F(KindScenesTest, ATrainingSceneMadeForAReplayBuildsItsMapAndStops) {
  engine::RefPtr<TrainingCampScene> camp(TrainingCampScene::create("", 0, BattleKind::kTrainingMapId, false, true));
  ASSERT_NE(camp.get(), nullptr);
  camp->setPlayerInitTile(engine::Vec2(10.0f, 10.0f));
  camp->enter();
  scene = engine::RefPtr<BattleScene>(camp.get());
  harness->frame(kFrameSeconds);
  EXPECT_NE(camp->getMapView(), nullptr);
  EXPECT_EQ(camp->getChildByTag(TrainingCampScene::kLoadingTag), nullptr);
  EXPECT_EQ(camp->getTrainingLoadingUI(), nullptr);
  EXPECT_FALSE(camp->getBattleLogic()->isReplay()) << "no playback starts";
  const int half = camp->getBattleLogic()->getMapManager().getHalfSide();
  const float k = (20.0f - static_cast<float>(half)) * 0.5f;
  EXPECT_EQ(camp->getPlayerInitPos(), engine::Vec2((10.0f - k) * 70.0f, k * 42.0f));
}

}  // namespace
