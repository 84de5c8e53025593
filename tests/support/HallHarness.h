#pragma once
// The screen-test harness with a real hall as its host: the hall scene is
// entered through the game controller's scene switch (3, 0), as the login
// flow does, against the loopback game server (HTTP), hall server and match
// server, with the desktop Java layer and the Chinese language pack. Until a
// test installs them, the answers of the upper modules are the headless
// defaults, so the hall opens no main screen of its own.
#include <memory>
#include <string>

#include "app/GameController.h"
#include "app/HallScene.h"
#include "app/ShellReplies.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "info/ClientInfo.h"
#include "info/MatchMessages.h"
#include "info/SettingInfo.h"
#include "network/Differentplatforms.h"
#include "network/JNICallManager.h"
#include "network/JavaBridge.h"
#include "network/KHttpRequest.h"
#include "network/NetManager.h"
#include "network/SoundManager.h"
#include "platform/desktop/DesktopJavaLayer.h"
#include "support/LoopbackGameServer.h"
#include "support/ScreenHarness.h"

namespace testsupport {

class HallHarness : public ScreenHarness {
 public:
  // The player the hall is entered for.
  static constexpr int64_t kPlayerId = 7000000001LL;

  HallHarness() {
    engine::AudioEngine::install(&audio_);
    desktop::DesktopJavaConfig config;
    config.platformConfig = {{7, "0"}};
    java_ = std::make_unique<desktop::DesktopJavaLayer>(config);
    JavaBridge::install(java_.get());
    java_->saveObjectToNative("PlatformConfig", desktop::DesktopJavaLayer::kPlatformConfigClass);
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    hall_.answerAsHall(1);
    hall_.start();
    match_.answerAsMatch(101, 4);
    match_.start();
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setSocketHost(hall_.host());
    player->setSocketPort(hall_.port());
    player->setSPK("key-7");
    player->setPlayerId(kPlayerId);
    // A measured capable device, so the hall asks nothing of the graphics driver.
    engine::SettingsStore::getInstance().setIntegerForKey(ClientInfo::kMeasurePointKey, 0);
    serveGame();
  }
  ~HallHarness() override {
    for (NetManager* socket : {&g_SocketHall, &g_SocketMatch, &g_SocketClub}) {
      socket->stop();
      socket->clearServer();
    }
    director().reset();
    // The download queue's worker goes before the servers it may be reading.
    KHttpRequest::shutdown();
    hall_.stop();
    match_.stop();
    Singleton<GameController>::singletonClearFunc();
    Singleton<SettingInfo>::singletonClearFunc();
    JavaBridge::install(nullptr);
    java_.reset();
    Singleton<JNICallManager>::singletonClearFunc();
    Singleton<Differentplatforms>::singletonClearFunc();
    JNICallManager::m_jobjectMap.clear();
    // The sound manager's start limits hold the starts of this harness's
    // clock, and the next harness's clock begins at the same moment again;
    // its volumes are those of this harness's settings store.
    Singleton<SoundManager>::singletonClearFunc();
    engine::AudioEngine::install(nullptr);
  }

  // Enters the hall through the controller and steps the frame that shows it;
  // with `settled`, also waits until the hall's first requests are answered
  // and the hall link's login has been accepted (a request sent on the link
  // before that is dropped, or sent again once the login is in).
  HallScene* openHall(bool settled = true) {
    bool hallLinkUp = false;
    engine::EventDispatcher* events = director().getEventDispatcher();
    engine::EventListenerCustom* linkUp = events->addCustomEventListener(
        GameController::kHallConnectedEvent, [&hallLinkUp](engine::CustomEvent*) { hallLinkUp = true; });
    HallScene* hall = dynamic_cast<HallScene*>(controller().switchScene(GameController::SceneType_Hall, 0));
    EXPECT_NE(hall, nullptr) << "the controller made no hall";
    frame();
    if (settled) {
      EXPECT_TRUE(pump([this, &hallLinkUp] {
        return hallLinkUp && !callsOf(HallScene::kBattleInfoRequest).empty() &&
               engine::HttpClient::getInstance()->getPendingRequestCount() == 0;
      })) << "the hall's first requests were not answered, or its link's login not accepted";
    }
    events->removeEventListener(linkUp);
    return hall;
  }

  // Connects the controller's match link to the loopback match server and
  // waits until its login is in and answered.
  bool connectMatchLink() {
    controller().setMatchSocketHostAndPost(LoopbackGameServer::host(), match_.port());
    controller().toMatchSocketConnect();
    return pump([&] { return !match_.requestsWithId(MatchMessages::kMatchLogin).empty(); }) &&
           pump([] { return g_SocketMatch.pendingRequestCount() == 0; });
  }

  static GameController& controller() { return *GameController::instance(true); }
  LoopbackGameServer& hallServer() { return hall_; }
  LoopbackGameServer& matchServer() { return match_; }
  engine::RecordingAudioEngine& audio() { return audio_; }
  // The desktop Java layer (its platform configuration, its messages).
  desktop::DesktopJavaLayer& java() { return *java_; }
  // What the game, hall and match servers have seen so far.
  int64_t traffic() const override { return ScreenHarness::traffic() + hall_.traffic() + match_.traffic(); }

 protected:
  // A heartbeat the controller sent on the hall or match link is answered,
  // and the answer handled, before the clock moves on, when its loopback
  // server answers it at once: many seconds of frames take only milliseconds,
  // and on a loaded machine the socket threads could otherwise fall so far
  // behind the clock that the controller saw its link fall silent and made a
  // new one (dropping the requests queued meanwhile).
  void beforeTimeMoves() override {
    awaitHeartbeat(&GameController::getHallHeartbeatAwaited, hall_, ShellReplies::kHallHeartbeat, "hall");
    awaitHeartbeat(&GameController::getMatchHeartbeatAwaited, match_, ShellReplies::kMatchHeartbeat, "match");
  }

 private:
  void awaitHeartbeat(bool (GameController::*awaited)() const, const LoopbackGameServer& server, int32_t heartbeat,
                      const char* link) {
    const GameController* links = GameController::existingInstance();
    if (links == nullptr) return;
    if (!(links->*awaited)() || !server.answersAtOnce(heartbeat)) return;
    EXPECT_TRUE(pump([&] { return !(links->*awaited)() || !server.answersAtOnce(heartbeat); }))
        << "the " << link << " server's heartbeat answer never came";
  }

  engine::RecordingAudioEngine audio_;
  std::unique_ptr<desktop::DesktopJavaLayer> java_;
  LoopbackGameServer hall_;
  LoopbackGameServer match_;
};

}  // namespace testsupport
