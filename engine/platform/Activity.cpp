#include "engine/platform/Activity.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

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
  // The engine's turn: taken by the thread that runs the engine at the moment
  // (a frame, the surface, a pause or resume being applied); what follows up
  // to the requests is read and changed only by that thread. `busy` is only
  // ever looked at and flipped under `turnGuard`, which no one holds for
  // longer than that, so a thread that must not wait for a frame still learns
  // for certain whether the engine is free (a mutex's try_lock may fail
  // while the mutex is free, which would leave a request behind).
  std::mutex turnGuard;
  std::condition_variable turnFree;
  bool busy = false;
  std::atomic<std::thread::id> holder{};
  std::unique_ptr<Application> application;
  int made = 0;
  bool inBackground = false;
  unsigned pausesApplied = 0;

  // Pause and resume as they were asked, from any thread: the latest wish,
  // how many pauses came (so that a pause followed by a resume before either
  // was applied still reaches the game as both), and whether anything was
  // asked since the last time the requests were applied.
  std::atomic<bool> wantBackground{false};
  std::atomic<unsigned> pausesAsked{0};
  std::atomic<bool> asked{false};
};

ActivityState& state() {
  static ActivityState activity;
  return activity;
}

// The engine for the calling thread, waited for (the frame thread) or taken
// only when free (a pause or resume, which never waits for a frame).
class EngineTurn {
 public:
  explicit EngineTurn(ActivityState& activity) : activity_(activity) {
    std::unique_lock<std::mutex> guard(activity.turnGuard);
    activity.turnFree.wait(guard, [&activity] { return !activity.busy; });
    take();
  }
  EngineTurn(ActivityState& activity, std::try_to_lock_t) : activity_(activity) {
    const std::lock_guard<std::mutex> guard(activity.turnGuard);
    if (!activity.busy) take();
  }
  ~EngineTurn() {
    if (!owns_) return;
    {
      const std::lock_guard<std::mutex> guard(activity_.turnGuard);
      activity_.busy = false;
      activity_.holder.store(std::thread::id());
    }
    activity_.turnFree.notify_one();
  }
  EngineTurn(const EngineTurn&) = delete;
  EngineTurn& operator=(const EngineTurn&) = delete;

  bool owns() const { return owns_; }
  // True while the calling thread is inside a turn of its own (a frame whose
  // game code calls back into the activity).
  static bool heldHere(const ActivityState& activity) {
    return activity.holder.load() == std::this_thread::get_id();
  }

 private:
  // Under turnGuard.
  void take() {
    activity_.busy = true;
    activity_.holder.store(std::this_thread::get_id());
    owns_ = true;
  }

  ActivityState& activity_;
  bool owns_ = false;
};

void enterBackground(ActivityState& activity) {
  if (activity.inBackground) return;
  activity.inBackground = true;
  // Fingers on a screen the app no longer shows never end there.
  TouchDispatcher::getInstance().cancelAllTouches();
  activity.application->applicationDidEnterBackground();
}

void enterForeground(ActivityState& activity) {
  if (!activity.inBackground) return;
  activity.inBackground = false;
  activity.application->applicationWillEnterForeground();
}

// With the engine's turn held: tells the game what was asked since the last time.
void applyRequests(ActivityState& activity) {
  if (!activity.asked.exchange(false)) return;
  const unsigned pauses = activity.pausesAsked.load();
  const bool pausedBetween = pauses != activity.pausesApplied;
  activity.pausesApplied = pauses;
  const bool background = activity.wantBackground.load();
  if (!activity.application) return;  // before the game exists there is nothing to tell
  if (pausedBetween) enterBackground(activity);
  if (background) {
    enterBackground(activity);
  } else {
    enterForeground(activity);
  }
}

// Applies what was asked when the engine is free. A thread that finds it
// held leaves the request to the holder, which looks again each time it lets
// the engine go: the request was recorded before the engine was found busy,
// so the holder, freeing it after that, sees the request; none is left behind.
void applyRequestsWhenFree(ActivityState& activity) {
  while (activity.asked.load()) {
    if (EngineTurn::heldHere(activity)) return;  // applied as this thread's own turn ends
    const EngineTurn turn(activity, std::try_to_lock);
    if (!turn.owns()) return;
    applyRequests(activity);
  }
}

// A surface pixel (top-left origin) as a window point (bottom-left origin).
Vec2 windowPoint(float x, float y) {
  const View* view = Director::getInstance()->getView();
  if (!view) return Vec2(x, y);
  const float scale = view->getScale();
  return Vec2(x / scale, (view->getFrameSize().height - y) / scale);
}

// A touch reaches the dispatcher on the frame thread, after what was posted
// before it; one that comes before the game exists touches nothing.
void onFrameThread(std::function<void(TouchDispatcher&)> touch) {
  Director::getInstance()->getMainThreadQueue()->post([touch = std::move(touch)] {
    if (state().application) touch(TouchDispatcher::getInstance());
  });
}

// The touches held are cancelled, and so are those still on their way from
// before this moment once they arrive: the cancel stands in the touches'
// queue where it happened, behind the touches that came before it and ahead
// of those after it. (Cancelled only at once, a finger whose touch was still
// queued would reach the game after its cancel and stay held for ever.)
void cancelTouchesInTheirOrder() {
  onFrameThread([](TouchDispatcher& touches) { touches.cancelAllTouches(); });
}

}  // namespace

void Activity::setPaths(const std::string& resourceRoot, const std::string& writableFolder) {
  ActivityState& activity = state();
  // From inside a frame of its own the calling thread has the engine already.
  std::optional<EngineTurn> turn;
  if (!EngineTurn::heldHere(activity)) turn.emplace(activity);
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
  ActivityState& activity = state();
  if (EngineTurn::heldHere(activity)) {
    IV_LOGE(kTag, "a surface was made from inside a frame");
    return false;
  }
  bool running = false;
  {
    const EngineTurn turn(activity);
    const Size surface(static_cast<float>(width), static_cast<float>(height));
    Device::setSurfaceSize(surface);
    if (activity.application) {
      // Touches held on the surface that went have no end to come.
      TouchDispatcher::getInstance().cancelAllTouches();
      cancelTouchesInTheirOrder();
      if (View* view = Director::getInstance()->getView()) view->setFrameSize(surface);
      running = true;
    } else {
      // What the Java side handed over before the surface existed (its
      // objects, the device facts) reaches the game before its launch.
      Director::getInstance()->getMainThreadQueue()->runPending();
      Application* made = factory ? factory() : nullptr;
      if (!made) {
        IV_LOGE(kTag, "the game's application could not be made");
      } else {
        activity.application.reset(made);
        ++activity.made;
        running = made->run();
      }
    }
  }
  applyRequestsWhenFree(activity);
  return running;
}

void Activity::stepFrame(float seconds) {
  ActivityState& activity = state();
  if (EngineTurn::heldHere(activity)) {
    IV_LOGE(kTag, "a frame was asked from inside a frame");
    return;
  }
  {
    const EngineTurn turn(activity);
    applyRequests(activity);
    Director& director = *Director::getInstance();
    if (activity.application && director.isAnimating()) director.step(seconds < 0.0f ? 0.0f : seconds);
  }
  applyRequestsWhenFree(activity);
}

void Activity::pause() {
  ActivityState& activity = state();
  // Applied later than asked, perhaps; the touches that came before it are
  // cancelled in their order all the same.
  cancelTouchesInTheirOrder();
  activity.wantBackground.store(true);
  activity.pausesAsked.fetch_add(1);
  activity.asked.store(true);
  applyRequestsWhenFree(activity);
}

void Activity::resume() {
  ActivityState& activity = state();
  activity.wantBackground.store(false);
  activity.asked.store(true);
  applyRequestsWhenFree(activity);
}

void Activity::touchBegan(int id, float x, float y) {
  onFrameThread([id, x, y](TouchDispatcher& touches) { touches.touchBegan(id, windowPoint(x, y)); });
}

void Activity::touchMoved(int id, float x, float y) {
  onFrameThread([id, x, y](TouchDispatcher& touches) { touches.touchMoved(id, windowPoint(x, y)); });
}

void Activity::touchEnded(int id, float x, float y) {
  onFrameThread([id, x, y](TouchDispatcher& touches) { touches.touchEnded(id, windowPoint(x, y)); });
}

void Activity::touchCancelled(int id) {
  onFrameThread([id](TouchDispatcher& touches) { touches.touchCancelled(id); });
}

bool Activity::hasApplication() { return state().application != nullptr; }

int Activity::applicationsMade() { return state().made; }

}  // namespace engine
