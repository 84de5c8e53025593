#pragma once
// Fixture of the controller's link tests: the shell fixture on virtual time
// with the hall and match sockets on loopback servers, the language pack
// loaded, recording answers of the modules above the controller, and pumps
// that wait in real time for the sockets while the virtual clock stands still.
#include <chrono>
#include <thread>
#include <vector>

#include "AppTestSupport.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "engine/label/Label.h"
#include "support/ScreenScene.h"
#include "app/ControllerLinks.h"
#include "app/ShellReplies.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "foundation/TimeUtils.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"
#include "support/GameServerResponder.h"
#include "support/HttpTestServer.h"
#include "support/LoopbackGameServer.h"
#include "support/ProgressWait.h"

namespace apptest {

// The upper modules' answers as the controller sees them.
class RecordingLinks : public ControllerLinks {
 public:
  void initChatClub() override { ++chatInits; }
  void openScreen(int viewId) override { opened.push_back(viewId); }
  void openReadyCheck(int roomType) override { readyChecks.push_back(roomType); }
  void openCompetition() override { ++competitions; }
  MadeBattle createCampaignScene(const std::string& host, int port, int mapId, bool fog) override {
    battles.push_back({host, port, mapId, fog});
    return made;
  }
  void setLoadingRows(std::vector<LoadingRow>& given) override { rows.push_back(given); }
  void setNovice(int id) override { novices.push_back(id); }
  int getNoviceId(int key) override { return key >= 100 ? key - 100 : 0; }

  struct Battle {
    std::string host;
    int port;
    int mapId;
    bool fog;
  };
  int chatInits = 0;
  std::vector<int> opened;
  std::vector<int> readyChecks;
  int competitions = 0;
  std::vector<Battle> battles;
  MadeBattle made;
  std::vector<std::vector<LoadingRow>> rows;
  std::vector<int> novices;
};

class LinkTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    ControllerLinks::install(&links_);
    hall_.answerAsHall(1);
    hall_.start();
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setSocketHost(hall_.host());
    player->setSocketPort(hall_.port());
    player->setSPK("key-7");
    player->setPlayerId(7000000001LL);
    // Toasts and boxes need a running scene that hosts screens, and the packaged layouts.
    files().setSearchPaths({"universal", "img_zh"});
    director().runWithScene(testsupport::ScreenScene::create());
    frame();
  }
  void TearDown() override {
    for (NetManager* socket : {&g_SocketHall, &g_SocketMatch}) {
      socket->stop();
      socket->clearServer();
    }
    Singleton<GameController>::singletonClearFunc();
    Singleton<PopUpViewManager>::singletonClearFunc();
    Singleton<PlayerInfo>::singletonClearFunc();
    ControllerLinks::install(nullptr);
    hall_.stop();
    AppTest::TearDown();
  }

  GameController& controller() { return *GameController::instance(false); }

  // Steps frames without moving the clock until `done` holds; false once the
  // fixture's servers (`traffic`) have seen nothing for `stall` of real time.
  bool pump(const std::function<bool()>& done, std::chrono::milliseconds stall = testsupport::kStallLimit) {
    if (!testsupport::waitWithProgress(done, [this] { return traffic(); }, stall, [] { director().step(0.0f); })) {
      return false;
    }
    director().step(0.0f);
    return true;
  }
  // What the fixture's loopback servers have seen so far.
  virtual int64_t traffic() const { return hall_.traffic(); }
  // Pumps a little real time, so that what the sockets would bring arrives.
  void settle() {
    testsupport::runFor(std::chrono::milliseconds(60), [] { director().step(0.0f); });
  }
  // Connects the hall link and waits for the accepted login.
  void loggedIn() {
    controller().toHallSocketConnect();
    ASSERT_TRUE(pump([this] { return hallConnectedEvents_ > 0; }));
  }
  void countHallConnected() {
    director().getEventDispatcher()->addCustomEventListener(GameController::kHallConnectedEvent,
                                                            [this](engine::CustomEvent*) { ++hallConnectedEvents_; });
  }
  size_t hallRequests(int32_t id) const { return hall_.requestsWithId(id).size(); }
  // Sets the clock to whole second `second` plus half a second.
  void clockAt(int32_t second) {
    clock_.setMicroseconds(static_cast<int64_t>(second) * 1000000 + 500000);
  }
  // The message boxes on the popup stack, bottom first.
  static std::vector<CommonMessageBoxUI*> boxes() {
    std::vector<CommonMessageBoxUI*> found;
    if (!PopUpViewManager::exists()) return found;
    for (const CommonPanel* panel : PopUpViewManager::instance(true)->getPanels()) {
      if (auto* box = dynamic_cast<CommonMessageBoxUI*>(panel->getBaseView())) found.push_back(box);
    }
    return found;
  }
  static void press(CommonMessageBoxUI* box, ControlButtonBase* button) {
    box->toTouchButton(button, engine::Control::kEventTouchUpInside);
  }
  static std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

  testsupport::LoopbackGameServer hall_;
  RecordingLinks links_;
  int hallConnectedEvents_ = 0;
};

// The link fixture with the game and message servers on one loopback HTTP
// server ("/game" and "/msg"), answering from `game_`'s script.
class LinkHttpTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    http_.setResponder(game_.responder());
    ASSERT_TRUE(http_.start());
    PlayerInfo::g_serverUrl = http_.url("/game");
    PlayerInfo::instance(true)->setMsgServerHost(http_.url("/msg"));
  }
  void TearDown() override {
    PlayerInfo::g_serverUrl.clear();
    http_.stop();
    LinkTest::TearDown();
  }
  int64_t traffic() const override { return LinkTest::traffic() + http_.traffic(); }
  // Waits until no HTTP request is pending (their replies have been handled).
  bool requestsAnswered() {
    return pump([] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; });
  }

  testsupport::GameServerResponder game_;
  testsupport::HttpTestServer http_;
};

}  // namespace apptest
