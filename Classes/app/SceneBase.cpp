/*
 * Gives scenes their way onto the stage and their clean-up on leaving it. Pending HTTP requests
 * are dropped on exit and again on destruction, which also covers a scene that was created but
 * never shown. Event listeners stay until destruction, since they are registered with the scene as
 * owner.
 */
#include "app/SceneBase.h"

#include "Common/component/MessageTip.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"

SceneBase* SceneBase::create() {
  auto* scene = new SceneBase();
  if (!scene->init()) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

SceneBase::~SceneBase() {
  engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForOwner(this);
  dropPendingRequests();
}

void SceneBase::enter() {
  engine::Director* director = engine::Director::getInstance();
  if (!director->getRunningScene()) {
    director->runWithScene(this);
    return;
  }
  // Tips are cleared before the replacement is requested, so those raised for the old scene do not
  // carry over.
  MessageTip::instance(true)->clearCurTip();
  MessageTip::clearTipQueue();
  director->replaceScene(this);
}

void SceneBase::onEnter() {
  engine::Director::getInstance()->purgeCachedData();
  Scene::onEnter();
}

void SceneBase::onExit() {
  Scene::onExit();
  // Scenes are replaced, never stacked: one that leaves the stage is done, and
  // the HTTP client's hold on it must not carry a reply to it afterwards.
  dropPendingRequests();
}

engine::EventListenerCustom* SceneBase::addCustomListener(const std::string& eventName,
                                                          engine::EventListenerCustom::Callback callback) {
  // Passing the scene as owner is what lets the destructor remove the listener; listeners_ only
  // keeps the pointers for counting.
  engine::EventListenerCustom* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      eventName, std::move(callback), this);
  if (listener) listeners_.push_back(listener);
  return listener;
}

void SceneBase::dropPendingRequests() {
  // The check avoids creating the client merely to remove nothing from it, for instance late in
  // shutdown.
  if (engine::HttpClient::hasInstance()) engine::HttpClient::getInstance()->removeRequestByTarget(this);
}
