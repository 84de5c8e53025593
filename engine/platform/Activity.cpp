#include "engine/platform/Activity.h"

#include <memory>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Vec2.h"
#include "engine/base/View.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

namespace {

constexpr const char* kTag = "Activity";

struct ActivityState {
  std::unique_ptr<Application> application;
  int made = 0;
  bool paused = false;
};

ActivityState& state() {
  static ActivityState activity;
  return activity;
}

// A surface pixel (top-left origin) as a window point (bottom-left origin).
Vec2 windowPoint(float x, float y) {
  const View* view = Director::getInstance()->getView();
  if (!view) return Vec2(x, y);
  const float scale = view->getScale();
  return Vec2(x / scale, (view->getFrameSize().height - y) / scale);
}

}  // namespace

void Activity::setPaths(const std::string& resourceRoot, const std::string& writableFolder) {
  FileUtils& files = FileUtils::getInstance();
  if (!resourceRoot.empty()) files.setDefaultResourceRootPath(resourceRoot);
  if (!writableFolder.empty()) {
    files.setWritablePath(writableFolder);
    files.createDirectory(files.getWritablePath());
  }
}

bool Activity::surfaceCreated(int width, int height, ApplicationFactory factory) {
  if (width <= 0 || height <= 0) {
    IV_LOGE(kTag, "a surface of %d x %d pixels cannot be drawn on", width, height);
    return false;
  }
  const Size surface(static_cast<float>(width), static_cast<float>(height));
  Device::setSurfaceSize(surface);
  ActivityState& activity = state();
  if (activity.application) {
    if (View* view = Director::getInstance()->getView()) view->setFrameSize(surface);
    return true;
  }
  // What the Java side handed over before the surface existed (its objects,
  // the device facts) reaches the game before its launch.
  Director::getInstance()->getMainThreadQueue()->runPending();
  Application* made = factory ? factory() : nullptr;
  if (!made) {
    IV_LOGE(kTag, "the game's application could not be made");
    return false;
  }
  activity.application.reset(made);
  ++activity.made;
  return made->run();
}

void Activity::stepFrame(float seconds) {
  Director& director = *Director::getInstance();
  if (!state().application || !director.isAnimating()) return;
  director.step(seconds < 0.0f ? 0.0f : seconds);
}

void Activity::pause() {
  ActivityState& activity = state();
  if (!activity.application || activity.paused) return;
  activity.paused = true;
  activity.application->applicationDidEnterBackground();
}

void Activity::resume() {
  ActivityState& activity = state();
  if (!activity.application || !activity.paused) return;
  activity.paused = false;
  activity.application->applicationWillEnterForeground();
}

void Activity::touchBegan(int id, float x, float y) {
  TouchDispatcher::getInstance().touchBegan(id, windowPoint(x, y));
}

void Activity::touchMoved(int id, float x, float y) {
  TouchDispatcher::getInstance().touchMoved(id, windowPoint(x, y));
}

void Activity::touchEnded(int id, float x, float y) {
  TouchDispatcher::getInstance().touchEnded(id, windowPoint(x, y));
}

void Activity::touchCancelled(int id) { TouchDispatcher::getInstance().touchCancelled(id); }

bool Activity::hasApplication() { return state().application != nullptr; }

int Activity::applicationsMade() { return state().made; }

}  // namespace engine
