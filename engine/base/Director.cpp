/*
 * Drives the engine one frame per step and holds the objects that frames share. A scene change has
 * two phases: replaceScene retains the newcomer in nextScene_, and applyPendingScene, called from
 * step, moves that reference to runningScene_. Both scene pointers and view_ thus own a reference,
 * while renderer_ is a plain pointer.
 */
#include "engine/base/Director.h"

#include <cassert>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Scheduler.h"
#include "engine/base/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

Director* Director::getInstance() {
  // Never destroyed: nodes freed during static destruction still reach it.
  static Director* const instance = new Director();
  return instance;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      eventDispatcher_(new EventDispatcher()),
      mainThreadQueue_(new MainThreadQueue()) {
  registerActionManager();
}

// Runs at construction and again in reset, where unscheduleAll would otherwise leave actions
// without updates.
void Director::registerActionManager() {
  ActionManager* actions = actionManager_;
  scheduler_->scheduleUpdate(actions, Scheduler::kSystemPriority, false, [actions](float dt) { actions->update(dt); });
}

void Director::runWithScene(Scene* scene) {
  if (runningScene_ || nextScene_) {
    IV_LOGW("Director", "runWithScene while a scene is set; replacing it");
  }
  replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
  assert(scene && "replaceScene with null");
  if (!scene) return;
  // Retained before the earlier pending scene is released, so passing the same scene twice cannot
  // drop its last reference.
  scene->retain();
  if (nextScene_) nextScene_->release();
  nextScene_ = scene;
}

void Director::applyPendingScene() {
  if (!nextScene_) return;
  Scene* incoming = nextScene_;
  // Cleared before the scene callbacks, so a replaceScene made from onExit or onEnter is kept for
  // the next step.
  nextScene_ = nullptr;
  // The running scene already has its own reference, so the pending one is given back and the
  // scene neither exits nor enters.
  if (runningScene_ == incoming) {
    incoming->release();
    return;
  }
  Scene* outgoing = runningScene_;
  runningScene_ = incoming;
  if (outgoing) {
    if (outgoing->isRunning()) outgoing->onExit();
    outgoing->cleanup();
    outgoing->release();
  }
  incoming->onEnter();
}

void Director::step(float dt) {
  assert(!stepping_ && "step called from inside a step");
  // Where NDEBUG removes the assert, a nested call is ignored and not counted as a frame.
  if (stepping_) return;
  stepping_ = true;
  deltaTime_ = dt;
  scheduler_->update(dt);
  mainThreadQueue_->runPending();
  applyPendingScene();
  if (runningScene_) runningScene_->visit(renderer_);
  // Drained after the visit, so that objects autoreleased earlier in the step can still be drawn.
  AutoreleasePool::getInstance().drain();
  ++totalFrames_;
  stepping_ = false;
}

void Director::drainAutoreleasePool() { AutoreleasePool::getInstance().drain(); }

void Director::setView(View* view) {
  // Retaining first keeps the view alive when the current one is set again.
  if (view) view->retain();
  if (view_) view_->release();
  view_ = view;
}

void Director::purgeCachedData() {
  // Frames first: a frame nobody holds lets go of its texture.
  SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
  TextureCache::getInstance().removeUnusedTextures();
}

Size Director::getWinSize() const { return view_ ? view_->getWindowSize() : Size(); }

void Director::setAnimationInterval(double seconds) {
  // Zero, negative and NaN values leave the interval unchanged.
  if (seconds > 0.0) animationInterval_ = seconds;
}

void Director::reset() {
  if (nextScene_) {
    nextScene_->release();
    nextScene_ = nullptr;
  }
  if (runningScene_) {
    Scene* outgoing = runningScene_;
    // Cleared first, so code run by onExit or cleanup finds no running scene.
    runningScene_ = nullptr;
    if (outgoing->isRunning()) outgoing->onExit();
    outgoing->cleanup();
    outgoing->release();
  }
  actionManager_->removeAllActions();
  scheduler_->unscheduleAll();
  scheduler_->setTimeScale(1.0f);
  registerActionManager();
  eventDispatcher_->removeAllEventListeners();
  mainThreadQueue_->clear();
  setView(nullptr);
  renderer_ = nullptr;
  // Drained after the teardown above, so references autoreleased during it are let go as well.
  AutoreleasePool::getInstance().drain();
  animationInterval_ = 1.0 / 60.0;
  animating_ = true;
  totalFrames_ = 0;
  deltaTime_ = 0.0f;
}

}  // namespace engine
