// Scene switching: the first scene and the later ones, toasts across a switch,
// the order of leaving and entering, requests of a scene that left, the types
// that make no scene, and the one hall the controller holds.
#include <gtest/gtest.h>

#include <chrono>

#include "AppTestSupport.h"
#include "app/VideoScene.h"
#include "engine/base/RefPtr.h"
#include "foundation/SingletonClear.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "support/FrameStepping.h"
#include "support/HttpTestServer.h"

namespace {

using namespace apptest;

// A scene that writes down when it enters and leaves the stage.
class TracingScene : public SceneBase {
 public:
  static TracingScene* create(const std::string& name, std::vector<std::string>* trace) {
    auto* scene = new TracingScene();
    scene->init();
    scene->name_ = name;
    scene->trace_ = trace;
    scene->autorelease();
    return scene;
  }
  void onEnter() override {
    SceneBase::onEnter();
    trace_->push_back(name_ + " enters");
  }
  void onExit() override {
    trace_->push_back(name_ + " leaves");
    SceneBase::onExit();
  }

 private:
  std::string name_;
  std::vector<std::string>* trace_ = nullptr;
};

TEST_F(AppTest, TheFirstSceneKeepsTheToastsALaterOneDropsThemAndReplacesInTheFrame) {
  std::vector<std::string> trace;
  TracingScene* first = TracingScene::create("first", &trace);
  first->enter();
  frame();
  MessageTip::addShowErrorTip("shown before the second scene", 1, 2.0f);
  MessageTip::addShowText("queued before the second scene", 1, true, 2.0f);
  MessageTip::instance(true)->addTip("stacked before the second scene", true);
  ASSERT_EQ(testsupport::toastRecords().size(), 2u) << "the first scene left the queue alone";

  TracingScene* second = TracingScene::create("second", &trace);
  second->enter();
  EXPECT_TRUE(testsupport::toastRecords().empty());
  EXPECT_EQ(MessageTip::instance(true)->uiTipCount(), 0u);
  EXPECT_EQ(director().getRunningScene(), first) << "the switch waits for the frame";
  frame();
  EXPECT_EQ(director().getRunningScene(), second);
  EXPECT_EQ(trace, (std::vector<std::string>{"first enters", "first leaves", "second enters"}));
  director().reset();  // the second scene leaves while the trace still exists
}

TEST_F(AppTest, TheFirstSceneOfTheProcessDoesNotClearToasts) {
  MessageTip::instance(true);
  engine::Scene* before = engine::Scene::create();
  director().runWithScene(before);
  frame();
  MessageTip::addShowNormalTip("shown over a plain scene", 1, 2.0f);
  MessageTip::addShowText("waiting behind it", 1, true, 2.0f);
  director().reset();  // no scene runs again
  lastScene_ = nullptr;
  SceneBase* scene = SceneBase::create();
  scene->enter();
  EXPECT_EQ(MessageTip::instance(true)->queuedTips().size(), 1u);
  frame();
  EXPECT_EQ(director().getRunningScene(), scene);
}

TEST_F(AppTest, ASceneThatLeftGetsNoReplyToItsRequest) {
  testsupport::HttpTestServer server;
  ASSERT_TRUE(server.start());
  server.setDefaultReply({200, "{\"status\":{\"flag\":0},\"data\":{}}", std::chrono::milliseconds(20000)});
  PlayerInfo::g_serverUrl = server.url("/game");
  SceneBase* first = SceneBase::create();
  first->enter();
  frame();
  bool answered = false;
  Model::RequestWithCallBack(
      first, "10002", "{}", [&answered](std::string) { answered = true; }, Model::SYNC_NONE);
  ASSERT_TRUE(server.waitForRequests(1));

  SceneBase::create()->enter();
  frame();
  server.releaseHeld();
  ASSERT_TRUE(testsupport::stepFramesUntil(
      [] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; },
      [&server] { return server.traffic(); }));
  EXPECT_FALSE(answered);
  PlayerInfo::g_serverUrl.clear();
  server.stop();
}

TEST_F(AppTest, TypesThatMakeNoSceneChangeNothing) {
  SceneBase* scene = SceneBase::create();
  scene->enter();
  frame();
  // (6 enters the replay-log viewer and answers null too: VideoSceneTest.)
  for (const int type : {0, 4, 7, 8, -1}) {
    EXPECT_EQ(GameController::instance(false)->switchScene(type, 0), nullptr) << type;
    frame();
    EXPECT_EQ(director().getRunningScene(), scene) << type;
  }
  EXPECT_EQ(GameController::instance(false)->getSceneType(), GameController::SceneType_None);
}

TEST_F(AppTest, OneHallIsHeldWhileItIsOnTheStage) {
  GameController& controller = *GameController::instance(false);
  SceneBase* hall = controller.switchScene(GameController::SceneType_Hall, 0);
  ASSERT_NE(hall, nullptr);
  frame();
  auto* held = dynamic_cast<HallScene*>(hall);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(controller.getCurrentHall(), held);
  // Its layers, in order: screens, the float layer above them, the cover above both.
  ASSERT_EQ(held->getChildrenCount(), 3u);
  EXPECT_EQ(held->getChildren()[0], held->getUILayer());
  EXPECT_EQ(held->getChildren()[1], held->getFloatLayer());
  EXPECT_EQ(held->getChildren()[2], held->getNetTouchLayer());

  EXPECT_EQ(controller.switchScene(GameController::SceneType_Hall, 0), nullptr) << "one hall at a time";
  EXPECT_EQ(controller.switchScene(GameController::SceneType_Hall, GameController::SceneType_Battle), nullptr);

  // With the held hall forgotten, a switch from a battle is still refused while a hall runs.
  controller.clearHallScene(held);
  EXPECT_EQ(controller.switchScene(GameController::SceneType_Hall, GameController::SceneType_Battle), nullptr);

  // Once the hall has left the stage a new one may come.
  controller.switchScene(GameController::SceneType_Loading, 0);
  frame();
  EXPECT_EQ(controller.getCurrentHall(), nullptr);
  EXPECT_NE(controller.switchScene(GameController::SceneType_Hall, GameController::SceneType_Battle), nullptr);
  frame();
  EXPECT_EQ(sceneName(director().getRunningScene()), "HallScene");
}

// A replay borrows the player id of the player it shows; the switch to the
// hall that leaves it gives the own id back, and a refused switch changes
// nothing: the replay still runs as that player.
TEST_F(AppTest, ARefusedSwitchToTheHallKeepsTheReplaysBorrowedPlayerId) {
  constexpr int64_t kOwnId = 42;
  constexpr int64_t kShownId = 777;
  GameController& controller = *GameController::instance(false);
  SceneBase* hall = controller.switchScene(GameController::SceneType_Hall, 0);
  ASSERT_NE(hall, nullptr);
  frame();
  const auto borrow = [] {
    VideoScene::playerId = kOwnId;
    PlayerInfo::instance(true)->setPlayerId(kShownId);
  };
  struct Case {
    const char* name;
    int from;
    bool forgetHeldHall;
  };
  const Case cases[] = {
      {"a hall is held", 0, false},
      {"from a battle while a hall runs", GameController::SceneType_Battle, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.forgetHeldHall) controller.clearHallScene(dynamic_cast<HallScene*>(hall));
    borrow();
    EXPECT_EQ(controller.switchScene(GameController::SceneType_Hall, c.from), nullptr);
    EXPECT_EQ(PlayerInfo::instance(true)->getPlayerId(), kShownId);
    EXPECT_EQ(VideoScene::playerId, kOwnId);
  }
  // The hall gone, the switch goes ahead and gives the own id back.
  controller.switchScene(GameController::SceneType_Loading, 0);
  frame();
  borrow();
  EXPECT_NE(controller.switchScene(GameController::SceneType_Hall, GameController::SceneType_Battle), nullptr);
  EXPECT_EQ(PlayerInfo::instance(true)->getPlayerId(), kOwnId);
  EXPECT_EQ(VideoScene::playerId, 0);
  frame();
  PlayerInfo::instance(true)->setPlayerId(0);
}

TEST_F(AppTest, TheBattleSceneIsForgottenOnlyByItself) {
  GameController& controller = *GameController::instance(false);
  auto* battle = reinterpret_cast<BattleScene*>(0x1000);
  auto* other = reinterpret_cast<BattleScene*>(0x2000);
  controller.setCurrentBattle(battle);
  controller.clearBattleScene(other);
  EXPECT_EQ(controller.getCurrentBattle(), battle);
  controller.clearBattleScene(battle);
  EXPECT_EQ(controller.getCurrentBattle(), nullptr);
}

// The soft restart runs the singleton clear list from inside the controller's
// own handlers: whoever makes the controller first, even a caller asking to
// register, it stays off the list and outlives the run.
TEST(GameControllerLifetime, TheControllerStaysOffTheClearListWhoeverMakesItFirst) {
  GameController::singletonClearFunc();  // a controller an earlier test made
  ASSERT_EQ(GameController::existingInstance(), nullptr);
  const size_t listed = SingletonClear::singleton_clear_funs.size();
  GameController* const made = GameController::instance(true);
  EXPECT_EQ(SingletonClear::singleton_clear_funs.size(), listed);
  SingletonClear::singleton_clear_funs.run();
  EXPECT_EQ(GameController::existingInstance(), made);
}

}  // namespace
