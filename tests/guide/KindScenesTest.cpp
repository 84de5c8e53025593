// The campaign and training-camp battle scenes with the installed screens and
// tutorials, live on the loopback battle server in the screen-test harness:
// a campaign stage's set-up by its stage row, the drama skip, the give-up box
// through taps, the campaign's result roads, the training camp's loading
// screen, camera, HUD and leave button, and both kinds' state hashes against
// their replays in the replay runner.
#include "CampaignSceneFixture.h"
#include "app/HallScene.h"

namespace {

using namespace guidetest;

class KindScenesTest : public CampaignSceneTest {};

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
  harness->reply(HallScene::kBattleInfoRequest, "null");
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
  // The server tells the player who gave up to leave: the hall opens.
  harness->pump([this] { return dynamic_cast<HallScene*>(harness->scene()) != nullptr; });
  EXPECT_NE(dynamic_cast<HallScene*>(harness->scene()), nullptr);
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

// Two battles of a commanded stage in a row in one process, as a client plays
// them (the tutorial manager, the unit manager and the tables stay), hash
// alike at every think tick. The tutorial stops nothing: it waits for the
// command loading screen, lets the robots play, begins the battle and waits,
// so its steps that pass on the screen (the loading screen's time) meet the
// same battle times only when each battle's clock starts at its own 0. Run
// alone (as ctest runs it), the first battle is the process's first.
TEST_F(KindScenesTest, TwoBattlesOfACommandedStageInARowHashAlikeAtEveryThinkTick) {
  constexpr int kLoaded = kFirstTestStep + 1;
  addStep(kLoaded, 13);
  addStep(kLoaded + 1, 32);
  addStep(kLoaded + 2, 14);
  for (CFGGuide& row : CFGGuide::array) {
    if (row.id == kLoaded) {
      row.nextId = kLoaded + 1;
      row.param9 = 1;
    }
    if (row.id == kLoaded + 1) row.nextId = kLoaded + 2;
  }
  const int stage = addStage(kFirstTestStage + 3, 1, 2000, kLoaded);
  std::vector<std::vector<TickHash>> runs;
  for (int run = 0; run < 2; ++run) {
    CampaignScene* shownScene = campaign(stage);
    ASSERT_NE(shownScene, nullptr);
    play(3.0);
    EXPECT_TRUE(shownScene->getCampaignLogic()->getIsBattleStart()) << "run " << run;
    runs.push_back(hashes);
    // Left as a client leaves it for the next battle: another scene, the
    // battle's link and server gone, every manager kept.
    SceneBase::create()->enter();
    harness->frame(kFrameSeconds);
    scene.reset();
    server.reset();
  }
  expectSameTicks(runs[0], runs[1], 25);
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
