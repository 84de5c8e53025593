/*
 * Starts the game and handles its moves to and from the background. The launch builds up in order:
 * the installation, the view, the design resolution, the resource paths and then the first scene,
 * which may use all of them. Going to the background stops drawing and music, stores the time and
 * then announces the change; coming back restarts both before its own event goes out.
 */
#include "app/AppDelegate.h"

#include <cstdlib>

#include "app/GameController.h"
#include "app/ShellNotices.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/platform/SettingsStore.h"
#include "info/ClientInfo.h"
#include "network/UpdateResManager.h"

namespace {
// The start-up step of the launch.
constexpr int kLaunchedStep = 1;
}  // namespace

void AppDelegate::initGLContextAttrs() {
  engine::GLContextAttrs attributes;
  attributes.redBits = 8;
  attributes.greenBits = 8;
  attributes.blueBits = 8;
  attributes.alphaBits = 8;
  attributes.depthBits = 24;
  attributes.stencilBits = 8;
  setGLContextAttrs(attributes);
}

bool AppDelegate::applicationDidFinishLaunching() {
  // First, so that the view, the permission check and step 1 already reach
  // the game's answers (the step report goes through the shell's notices).
  if (installation_) installation_();
  engine::Director& director = *engine::Director::getInstance();
  if (!director.getView()) director.setView(engine::View::create(kViewName, engine::Device::getSurfaceSize()));
  director.setAnimationInterval(kAnimationInterval);

  // The surface, before any design resolution applies.
  const engine::Size screen = director.getWinSize();
  ClientInfo* client = ClientInfo::instance(false);
  client->setScreenWidth(screen.width);
  client->setScreenHeight(screen.height);
  // A 1920 × 1080 screen gives about 1.778, which is not above 1.78, so the width is fixed. A 2400
  // × 1080 screen gives about 2.22 and fixes the height.
  const float ratio = screen.width / screen.height;
  const engine::ResolutionPolicy policy =
      ratio > kWideScreenRatio ? engine::ResolutionPolicy::FixedHeight : engine::ResolutionPolicy::FixedWidth;
  director.getView()->setDesignResolutionSize(engine::Size(kDesignWidth, kDesignHeight), policy);

  UpdateResManager* updates = UpdateResManager::instance(false);
  updates->finishInterruptedUnpack();
  updates->setSearchPaths();
  // The seed is the time in whole seconds, so two launches within the same second draw the same
  // random sequence.
  srand48(static_cast<long>(engine::nowSeconds()));
  client->checkPermissionState();
  ShellNotices::current().postStartupStep(kLaunchedStep);
  GameController::instance(false)->switchScene(GameController::SceneType_SdkLaunch, GameController::SceneType_None);
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director& director = *engine::Director::getInstance();
  director.stopAnimation();
  engine::AudioEngine::instance().pauseBackgroundMusic();
  engine::SettingsStore& settings = engine::SettingsStore::getInstance();
  settings.setIntegerForKey(kBackgroundTimeKey, static_cast<int>(engine::nowSeconds()));
  // Flushed at once, because the platform may end a process in the background without further
  // notice.
  settings.flush();
  director.getEventDispatcher()->dispatchCustomEvent(kEnterBackgroundEvent);
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director& director = *engine::Director::getInstance();
  director.startAnimation();
  engine::AudioEngine::instance().resumeBackgroundMusic();
  // GameController listens for this event and restarts its silence clocks, so time spent away does
  // not count as a dead link.
  director.getEventDispatcher()->dispatchCustomEvent(kEnterForegroundEvent);
}
