/*
 * Waits under the login screens for the hall's verdict. The constructor subscribes to the hall
 * login reply and the destructor unsubscribes, so the handler is registered for the whole life of
 * the object, on the stage or not. Entering the stage asks the installed ShellNotices for the
 * login screen, and an accepted reply requests the hall scene.
 */
#include "app/LoadingScene.h"

#include <cstring>

#include "app/GameController.h"
#include "app/ShellNotices.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "foundation/LanguageManager.h"
#include "network/NetManager.h"

namespace {
constexpr const char* kTag = "LoadingScene";
constexpr int32_t kLoginAccepted = 1;
}  // namespace

LoadingScene* LoadingScene::create() {
  auto* scene = new LoadingScene();
  if (!scene->init()) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

LoadingScene::LoadingScene() { g_SocketHall.addCallback(kHallLoginReply, this, &LoadingScene::revLoginServer); }

// The socket holds a plain pointer to this scene, so the entry must go before the object does.
LoadingScene::~LoadingScene() { g_SocketHall.removeCallback(this); }

bool LoadingScene::init() {
  if (!SceneBase::init()) return false;
  engine::Layer* ui = engine::Layer::create();
  engine::Layer* netTouch = engine::Layer::create();
  addChild(ui);
  addChild(netTouch);
  uiLayer_ = ui;
  netTouchLayer_ = netTouch;
  LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
  return true;
}

void LoadingScene::onEnter() {
  SceneBase::onEnter();
  ShellNotices::current().showLogin();
}

void LoadingScene::revLoginServer(void* message, unsigned length) {
  int32_t reply[2];
  if (!message || length < sizeof reply) {
    if (message) IV_LOGW(kTag, "hall login reply of %u bytes; 8 expected", length);
    return;
  }
  // Copied out because the raw message need not be aligned for int32.
  std::memcpy(reply, message, sizeof reply);
  // Any other result leaves this scene running.
  if (reply[1] != kLoginAccepted) return;
  GameController::instance(false)->switchScene(GameController::SceneType_Hall, GameController::SceneType_None);
}
