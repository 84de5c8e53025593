#include "app/HallScene.h"

#include "app/GameController.h"
#include "engine/scene/Layer.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"
#include "network/UpdateResManager.h"

HallScene* HallScene::create() {
  auto* scene = new HallScene();
  if (!scene->init()) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

HallScene::HallScene() { g_SocketMatch.setCheckTimeout(true); }

bool HallScene::init() {
  if (!SceneBase::init()) return false;
  engine::Layer* ui = engine::Layer::create();
  engine::Layer* floating = engine::Layer::create();
  engine::Layer* netTouch = engine::Layer::create();
  addChild(ui);
  addChild(floating);
  addChild(netTouch);
  uiLayer_ = ui;
  floatLayer_ = floating;
  netTouchLayer_ = netTouch;
  PlayerInfo::instance(true)->setReconnectFlag(PlayerInfo::ReconnectFlagNone);
  UpdateResManager::instance(false)->toDoClearCallFun();
  return true;
}

void HallScene::onExit() {
  SceneBase::onExit();
  GameController::instance(false)->clearHallScene(this);
}
