#pragma once
// Fixture of the battle scene tests: the director on virtual time with a
// fresh writable folder, the packaged tables and maps on the search path, the
// bundled recording, screens and tutorials that record what the scene asks of
// them, and a battle scene that writes down its life-cycle steps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/component/MessageTip.h"
#include "app/GameController.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/scene/BattleMiniMap.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/BattleScreens.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "foundation/CFGMap.h"
#include "support/TempDir.h"

namespace scenetest {

// A think tick's state hash.
struct TickHash {
  int32_t time;
  uint64_t hash;
  bool operator==(const TickHash& other) const { return time == other.time && hash == other.hash; }
};
inline void PrintTo(const TickHash& tick, std::ostream* out) {
  *out << tick.time << ":" << std::hex << tick.hash << std::dec;
}

// A screen node that records what the scene told it.
class RecordedScreen : public engine::Layer,
                       public BattleLoadingScreen,
                       public BattleHud,
                       public BattleViewerHud,
                       public BattleResultScreen {
 public:
  static RecordedScreen* create(std::vector<std::string>& calls, const std::string& name) {
    auto* screen = new RecordedScreen(calls, name);
    screen->init();
    screen->autorelease();
    return screen;
  }
  engine::Node* getScreenNode() override { return this; }
  void setBattleLogic(BattleLogic*) override { note("setBattleLogic"); }
  void showReloadNode(bool show) override { note(show ? "showReloadNode(true)" : "showReloadNode(false)"); }
  void updateReloadProcess(int percent) override { note("updateReloadProcess(" + std::to_string(percent) + ")"); }
  void onMoneyUpdate() override { note("onMoneyUpdate"); }
  void onPopulationUpdate() override { note("onPopulationUpdate"); }
  void gameStartAni() override { note("gameStartAni"); }
  void onRecoverDone() override { note("onRecoverDone"); }
  void openGVoiceFunc() override { note("openGVoiceFunc"); }
  void setPlayer(BattlePlayer*) override { note("setPlayer"); }
  void setBattleType(int32_t battleClass) override { note("setBattleType(" + std::to_string(battleClass) + ")"); }
  void setResultIndex(int64_t index) override { note("setResultIndex(" + std::to_string(index) + ")"); }
  void setCanPlayBack(bool can) override { note(can ? "setCanPlayBack(true)" : "setCanPlayBack(false)"); }
  void setData(const void*, unsigned size) override { note("setData(" + std::to_string(size) + " bytes)"); }
  void setData(const std::string& reply) override { note("setData(" + reply + ")"); }
  // What the map's touches ask: plain state a test arms, and the closings noted.
  void showUnitSelectBox(const engine::Vec2&, const engine::Vec2&) override { selectBoxShown = true; }
  void hideUnitSelectBox() override { selectBoxShown = false; }
  bool isRadarOn() const override { return radarOn; }
  void setRadarOn(bool on) override { radarOn = on; }
  bool isMissileOn() const override { return missileOn; }
  void setMissileOn(bool on) override { missileOn = on; }
  LogicUnit* getMissileBuilding() const override { return missileBuilding; }
  bool isLoadOn() const override { return loadOn; }
  bool isRallyChecked() const override { return rallyChecked; }
  void cancelRallyChecked() override { rallyChecked = false; }
  void closeBuildingPanel() override { note("closeBuildingPanel"); }
  void closeCardPanels() override { note("closeCardPanels"); }
  // Both HUDs show the minimap as the real ones do.
  void addMiniMap(BattleMiniMap* miniMap) override { miniMap->attachTopRight(this, 6.0f); }

  bool selectBoxShown = false;
  bool radarOn = false;
  bool missileOn = false;
  LogicUnit* missileBuilding = nullptr;
  bool loadOn = false;
  bool rallyChecked = false;

 private:
  RecordedScreen(std::vector<std::string>& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
  void note(const std::string& call) { calls_.push_back(name_ + "." + call); }
  std::vector<std::string>& calls_;
  std::string name_;
};

class RecordedScreens final : public BattleScreens, public BattleGuides {
 public:
  BattleLoadingScreen* showLoadingUI() override { return make("loading"); }
  BattleHud* createBattleUI(BattlePlayer&) override { return make("hud"); }
  BattleViewerHud* createViewerUI(BattleLogic&) override { return make("viewer"); }
  BattleResultScreen* showResultUI(int kind) override { return make("result" + std::to_string(kind)); }
  void setGameStartRankLv(int32_t rank) override { calls.push_back("setGameStartRankLv(" + std::to_string(rank) + ")"); }
  GuideBase* addBattleGuide(int guideId, BattleScene*) override {
    calls.push_back("addBattleGuide(" + std::to_string(guideId) + ")");
    return guide;
  }
  void remveGuide(GuideBase* removed) override { calls.push_back(removed == guide ? "remveGuide(guide)" : "remveGuide"); }
  void battleEnd(int reason) override { calls.push_back("battleEnd(" + std::to_string(reason) + ")"); }
  void battleStart() override { calls.push_back("battleStart"); }
  void battleUpdate(float seconds, bool recovering) override {
    ++guideSteps;
    if (seconds != 0.1f) calls.push_back("battleUpdate(" + std::to_string(seconds) + ")");
    if (recovering) ++recoveringSteps;
  }
  int guideSteps = 0;
  int recoveringSteps = 0;

  // Stands for the tutorial object; never dereferenced.
  GuideBase* guide = reinterpret_cast<GuideBase*>(&calls);
  std::vector<std::string> calls;

 private:
  RecordedScreen* make(const std::string& name) {
    calls.push_back("create " + name);
    return RecordedScreen::create(calls, name);
  }
};

// A battle scene that writes down its life-cycle steps and the hash of every
// think tick of its battle.
class StepScene final : public BattleScene {
 public:
  static StepScene* create(int mapId, bool replay, std::vector<std::string>& steps, int port = 0, bool fog = false) {
    auto* scene = new StepScene(steps);
    if (!scene->init("127.0.0.1", port, mapId, fog, replay)) {
      scene->release();
      return nullptr;
    }
    scene->autorelease();
    return scene;
  }
  void initBattleLogic() override {
    steps_.push_back("initBattleLogic");
    BattleScene::initBattleLogic();
    getBattleLogic()->setThinkTickListener(
        [this](const BattleLogic& logic) { hashes.push_back({logic.getBattleTime(), BattleStateHash::compute(logic)}); });
    steps_.push_back("initBattleLogic done");
  }
  void initMap() override {
    steps_.push_back("initMap");
    BattleScene::initMap();
  }
  void initTriangles() override {
    steps_.push_back("initTriangles");
    BattleScene::initTriangles();
  }
  void initBattleUI(BattlePlayer& player) override {
    steps_.push_back("initBattleUI");
    BattleScene::initBattleUI(player);
  }
  void initViewerUI(BattleLogic& logic) override {
    steps_.push_back("initViewerUI");
    BattleScene::initViewerUI(logic);
  }
  void refreshFog() override {
    fogTimes.push_back(getBattleLogic()->getBattleTime());
    BattleScene::refreshFog();
    if (afterFogRefresh) afterFogRefresh();
  }

  bool isSceneUpdateScheduled() const { return isScheduled(&StepScene::sceneUpdate); }

  std::vector<TickHash> hashes;
  std::vector<int32_t> fogTimes;
  // Runs after every fog refresh.
  std::function<void()> afterFogRefresh;

 private:
  explicit StepScene(std::vector<std::string>& steps) : steps_(steps) {}
  std::vector<std::string>& steps_;
};

class SceneFixture : public ::testing::Test {
 protected:
  static constexpr float kFrameSeconds = 0.02f;

  void SetUp() override {
    engine::setWallClock(&clock_);
    director().reset();
    savedWritable_ = files().getWritablePath();
    savedSearchPaths_ = files().getSearchPaths();
    files().setWritablePath(writable_.path());
    // The build's tables and map data, and the packaged layouts and sheets of the screens.
    savedRoot_ = files().getDefaultResourceRootPath();
    files().setDefaultResourceRootPath(testsupport::sourceDir() + "/Resources");
    files().setSearchPaths({testsupport::buildResources(), "universal"});
    ASSERT_TRUE(ReplayBattleServices::loadBattleTables());
    CFGMap::load(false);
    std::string error;
    ASSERT_TRUE(BattleReplay::readFile(testsupport::sourceDir() + "/Resources/replay/BattleMessage.data", recording,
                                       error))
        << error;
    BattleScreens::install(&screens);
    BattleGuides::install(&screens);
  }
  void TearDown() override {
    // The unit manager's event subscriptions go before the dispatcher's reset.
    Singleton<BattleUnitManager>::singletonClearFunc();
    director().reset();
    engine::AutoreleasePool::getInstance().drain();
    BattleScreens::install(nullptr);
    BattleGuides::install(nullptr);
    Singleton<GameController>::singletonClearFunc();
    Singleton<MessageTip>::singletonClearFunc();
    files().setWritablePath(savedWritable_);
    files().setSearchPaths(savedSearchPaths_);
    files().setDefaultResourceRootPath(savedRoot_);
    engine::setWallClock(nullptr);
  }

  static engine::Director& director() { return *engine::Director::getInstance(); }
  static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }

  void frame() {
    clock_.advanceMicroseconds(static_cast<int64_t>(kFrameSeconds * 1e6));
    director().step(kFrameSeconds);
  }
  // Frames until `done` or the frame limit; false when the limit came first.
  template <class Done>
  bool framesUntil(Done done, int limit = 20000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  // The bundled recording run by the headless replay runner on `mapId`,
  // with the state hash of every think tick.
  BattleReplayResult playHeadless(int mapId, std::vector<TickHash>& hashes) {
    ReplayBattleServices services;
    const BattleReplayResult result = BattleReplay::run(
        recording, &services, mapId, {}, [&](const BattleLogic& logic, uint64_t hash) {
          hashes.push_back({logic.getBattleTime(), hash});
        });
    engine::AutoreleasePool::getInstance().drain();
    return result;
  }
  // The bundled recording where the battle socket plays recordings from.
  void placeRecording() { writable_.write("BattleMessage.data", std::string(recording.begin(), recording.end())); }
  // A replay scene entered on the stage, one frame on.
  engine::RefPtr<StepScene> enterReplay(int mapId) {
    placeRecording();
    engine::RefPtr<StepScene> scene(StepScene::create(mapId, true, enteredSteps));
    scene->enter();
    frame();
    return scene;
  }
  // A replay scene entered on the stage, its recording played to the end.
  StepScene* playReplay(int mapId, std::vector<std::string>& steps, int32_t endTime) {
    placeRecording();
    StepScene* scene = StepScene::create(mapId, true, steps);
    scene->playBack(kLongReplaySeconds);
    scene->enter();
    EXPECT_TRUE(framesUntil([&] {
      return scene->getBattleLogic() != nullptr && scene->getBattleLogic()->getBattleTime() >= endTime;
    }));
    return scene;
  }

  static constexpr int kLongReplaySeconds = 100000;
  engine::ManualClock clock_{1767225600750000LL};
  testsupport::TempDir writable_;
  std::vector<uint8_t> recording;
  RecordedScreens screens;
  std::vector<std::string> enteredSteps;

 private:
  std::string savedWritable_;
  std::vector<std::string> savedSearchPaths_;
  std::string savedRoot_;
};

}  // namespace scenetest
