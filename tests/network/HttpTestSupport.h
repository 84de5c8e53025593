#pragma once
// Fixture of the HTTP envelope and lag report tests: a real loopback HTTP
// server as the game and message servers, the engine clock on manual time, a
// running scene for covers and toasts, a signed-in player, and counters of
// the events the envelope sends, and the account flow answering the session
// notices. Everything is torn down between tests.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "Common/component/MessageTip.h"
#include "Common/PopUpViewManager.h"
#include "app/GameController.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/base/View.h"
#include "engine/http/HttpClient.h"
#include "engine/layout/LayoutDocumentCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "foundation/LanguageManager.h"
#include "foundation/StrUtils.h"
#include "info/PlayerInfo.h"
#include "login/LoginSessionNotices.h"
#include "network/LagReport.h"
#include "network/Model.h"
#include "support/FrameStepping.h"
#include "support/HttpEnvelope.h"
#include "support/HttpTestServer.h"
#include "support/ScreenScene.h"
#include "support/TempDir.h"
#include "support/ToastProbe.h"
#include "support/WritableFolder.h"

namespace httptest {

using namespace std::chrono_literals;

// An engine object that says when it is destroyed.
class Watched : public engine::Object {
 public:
  explicit Watched(bool* destroyed) : destroyed_(destroyed) {}
  ~Watched() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

using testsupport::envelopeJson;

class HttpEnvelopeTest : public ::testing::Test {
 protected:
  static constexpr const char* kKey = "player-key";

  void SetUp() override {
    LoginSessionNotices::install();
    engine::setWallClock(&clock_);
    ASSERT_TRUE(server_.start());
    PlayerInfo::g_serverUrl = server_.url("/game");
    PlayerInfo::instance(true)->setPKey(kKey);
    PlayerInfo::instance(true)->setGPKey("message-key");
    PlayerInfo::instance(true)->setMsgServerHost(server_.url("/message"));
    for (const char* key : {"networkTimeOut", "messageBoxTip", "login_disconnect_somewhere",
                            "login_disconnect_maintain", "login_disconnect_locked", "login_disconnect_tickDown",
                            "common_reLoginGame"}) {
      LanguageManager::instance(true)->setLanguage(key, (std::string(key) + "!").c_str());
    }
    // Message boxes read their layouts and sheets from the packaged resources.
    director().setView(engine::View::create("test", engine::Size(1704, 960)));
    savedSearchPaths_ = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setDefaultResourceRootPath(testsupport::sourceDir() + "/Resources");
    engine::FileUtils::getInstance().setSearchPaths({"universal", "img_zh"});
    scene_ = testsupport::ScreenScene::create();
    director().runWithScene(scene_);
    director().step(0.0f);
    for (const char* name : {Model::kTimeOutEvent, Model::kLoginProgressStopEvent, Model::kPlayerInfoEvent}) {
      director().getEventDispatcher()->addCustomEventListener(name, [this, name](engine::CustomEvent*) {
        ++events_[name];
      });
    }
  }

  void TearDown() override {
    engine::HttpClient::destroyInstance();
    server_.stop();
    Singleton<LagReport>::singletonClearFunc();
    Singleton<MessageTip>::singletonClearFunc();
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    Singleton<PopUpViewManager>::singletonClearFunc();
    engine::TouchDispatcher::getInstance().removeAllListeners();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::LayoutDocumentCache::getInstance().purge();
    engine::FileUtils::getInstance().setDefaultResourceRootPath("");
    engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
    Singleton<PlayerInfo>::singletonClearFunc();
    Singleton<LanguageManager>::singletonClearFunc();
    PlayerInfo::g_serverUrl.clear();
    director().reset();
    engine::setWallClock(nullptr);
    SessionNotices::install(nullptr);
  }

  static engine::Director& director() { return *engine::Director::getInstance(); }
  static engine::HttpClient& client() { return *engine::HttpClient::getInstance(); }

  // Steps frames of `dt` (0: the scheduler's time stands still) until `done`
  // holds, while the server sees the client's requests and gives its replies.
  bool stepUntil(const std::function<bool()>& done, float dt = 0.0f) {
    return testsupport::stepFramesUntil(done, [this] { return server_.traffic(); }, testsupport::kStallLimit, dt);
  }
  static void stepFor(std::chrono::milliseconds duration) { testsupport::stepFramesFor(duration); }
  bool settled() {
    return stepUntil([] { return client().getPendingRequestCount() == 0; });
  }

  int events(const char* name) { return events_[name]; }
  std::string requestJson(size_t index) {
    const auto requests = server_.requests();
    return index < requests.size() ? envelopeJson(requests[index].body) : std::string();
  }

  // The settings a reply's handling stores (the login flags) stay in the test's own folder.
  testsupport::WritableFolder writable_;
  std::vector<std::string> savedSearchPaths_;
  engine::ManualClock clock_;
  testsupport::HttpTestServer server_;
  testsupport::ScreenScene* scene_ = nullptr;
  // Where request covers go.
  engine::Node* covers() const { return scene_->getNetTouchLayer(); }
  std::map<std::string, int> events_;
};

}  // namespace httptest
