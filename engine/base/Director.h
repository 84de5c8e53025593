#pragma once
// The director owns the frame. One `step(dt)` is one frame:
//   1. the scheduler: per-frame updates (the action manager first), then timers;
//   2. the main-thread queue (work posted by other threads);
//   3. a pending scene change: the old scene leaves the stage, then the new one
//      enters (so `runWithScene`/`replaceScene` take effect later in the same
//      frame, and before the first step no scene is running);
//   4. the visit/draw pass over the running scene;
//   5. the autorelease pool is drained.
// Nothing reads the system clock here: time moves only by the dt given to
// `step`. The director is process-wide and lives to the end of the process.
// Main thread only, except `getMainThreadQueue()->post`.
#include <cstdint>

#include "engine/base/Size.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class MainThreadQueue;
class Renderer;
class Scene;
class Scheduler;
class View;

class Director {
 public:
  static Director* getInstance();

  Scheduler* getScheduler() const { return scheduler_; }
  ActionManager* getActionManager() const { return actionManager_; }
  EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
  MainThreadQueue* getMainThreadQueue() const { return mainThreadQueue_; }

  // Scenes. Both calls only record the scene (retained); the step switches.
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return runningScene_; }
  Scene* getNextScene() const { return nextScene_; }

  void step(float dt);
  // Drains the autorelease pool now (for long batches inside one frame).
  void drainAutoreleasePool();
  // Drops the cached sprite frames and textures that nothing uses any more.
  void purgeCachedData();
  uint64_t getTotalFrames() const { return totalFrames_; }
  // The dt of the current (or last) step, before the time scale.
  float getDeltaTime() const { return deltaTime_; }

  // The view (retained); null until one is set.
  void setView(View* view);
  View* getView() const { return view_; }
  // The window in points (the view's window size; zero without a view).
  Size getWinSize() const;
  Size getVisibleSize() const { return getWinSize(); }

  // The frame interval the host's loop aims for, in seconds.
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return animationInterval_; }
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }

  // Where the visit pass draws; null draws nothing.
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* getRenderer() const { return renderer_; }

  // Ends the running scene and clears timers, actions, listeners, queued work,
  // the view and the counters, leaving the director as at start (used at
  // shutdown and between tests).
  void reset();

 private:
  Director();
  ~Director() = default;
  void applyPendingScene();
  void registerActionManager();

  Scheduler* scheduler_;
  ActionManager* actionManager_;
  EventDispatcher* eventDispatcher_;
  MainThreadQueue* mainThreadQueue_;
  Scene* runningScene_ = nullptr;
  Scene* nextScene_ = nullptr;
  View* view_ = nullptr;
  Renderer* renderer_ = nullptr;
  double animationInterval_ = 1.0 / 60.0;
  bool animating_ = true;
  bool stepping_ = false;
  uint64_t totalFrames_ = 0;
  float deltaTime_ = 0.0f;
};

}  // namespace engine
