#pragma once
// Fixture of the application shell tests: the engine clock on virtual time,
// a fresh writable folder and settings store, the desktop Java layer with a
// chosen SDK launch mode, a recording stand-in for the account flow's answers
// to the shell, and a recording audio engine. Frames advance the clock with
// them, and every change of the running scene is written down with its time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/component/MessageTip.h"
#include "app/AppDelegate.h"
#include "app/GameController.h"
#include "app/HallScene.h"
#include "app/LaunchScene.h"
#include "app/LoadingScene.h"
#include "app/SdkLaunchScene.h"
#include "app/ShellNotices.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/LanguageManager.h"
#include "info/ClientInfo.h"
#include "network/Differentplatforms.h"
#include "network/JNICallManager.h"
#include "network/JavaBridge.h"
#include "platform/desktop/DesktopJavaLayer.h"
#include "support/TempDir.h"
#include "support/ToastProbe.h"

namespace apptest {

// The account flow's answers as the shell sees them.
class RecordingShell : public ShellNotices {
 public:
  void postStartupStep(int step) override { steps.push_back(step); }
  bool isSdkInitFinished() const override { return sdkReady; }
  void showLogin() override { ++logins; }
  void setLoginState(int state) override { loginStates.push_back(state); }

  std::vector<int> steps;
  std::vector<int> loginStates;
  bool sdkReady = false;
  int logins = 0;
};

// A scene switch as the frames saw it.
struct Shown {
  double at;
  std::string scene;
};

inline std::string sceneName(const engine::Scene* scene) {
  if (dynamic_cast<const SdkLaunchScene*>(scene)) return "SdkLaunchScene";
  if (dynamic_cast<const LaunchScene*>(scene)) return "LaunchScene";
  if (dynamic_cast<const LoadingScene*>(scene)) return "LoadingScene";
  if (dynamic_cast<const HallScene*>(scene)) return "HallScene";
  return scene ? "other" : "none";
}

class AppTest : public ::testing::Test {
 protected:
  static constexpr double kFrameSeconds = 0.02;

  void SetUp() override {
    engine::setWallClock(&clock_);
    director().reset();
    engine::SettingsStore::destroyInstance();
    savedWritable_ = files().getWritablePath();
    savedSearchPaths_ = files().getSearchPaths();
    files().setWritablePath(writable_.path());
    // The packaged content, as the app's assets: the language sheets are under "img_zh".
    files().setDefaultResourceRootPath(testsupport::sourceDir() + "/Resources");
    files().setSearchPaths({"img_zh"});
    engine::AudioEngine::install(&audio_);
    ShellNotices::install(&shell_);
    useLaunchMode("0");
  }
  void TearDown() override {
    director().reset();
    engine::HttpClient::destroyInstance();
    Singleton<GameController>::singletonClearFunc();
    Singleton<MessageTip>::singletonClearFunc();
    Singleton<LanguageManager>::singletonClearFunc();
    JavaBridge::install(nullptr);
    java_.reset();
    Singleton<JNICallManager>::singletonClearFunc();
    Singleton<Differentplatforms>::singletonClearFunc();
    JNICallManager::m_jobjectMap.clear();
    ShellNotices::install(nullptr);
    engine::AudioEngine::install(nullptr);
    engine::Device::setSurfaceSize(
        engine::Size(engine::Device::kDefaultSurfaceWidth, engine::Device::kDefaultSurfaceHeight));
    engine::SettingsStore::destroyInstance();
    files().setWritablePath(savedWritable_);
    files().setDefaultResourceRootPath("");
    files().setSearchPaths(savedSearchPaths_);
    engine::setWallClock(nullptr);
  }

  static engine::Director& director() { return *engine::Director::getInstance(); }
  static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }

  // The platform configuration's SDK launch mode, handed over as the activity does.
  void useLaunchMode(const std::string& mode) {
    JavaBridge::install(nullptr);
    java_.reset();
    JNICallManager::m_jobjectMap.clear();
    desktop::DesktopJavaConfig config;
    config.platformConfig = {{7, mode}};
    java_ = std::make_unique<desktop::DesktopJavaLayer>(config);
    JavaBridge::install(java_.get());
    java_->saveObjectToNative("PlatformConfig", desktop::DesktopJavaLayer::kPlatformConfigClass);
    director().step(0.0f);
  }

  // One frame of virtual time; the running scene is written down when it changed.
  void frame() {
    clock_.advanceMicroseconds(static_cast<int64_t>(kFrameSeconds * 1e6));
    now_ += kFrameSeconds;
    director().step(static_cast<float>(kFrameSeconds));
    if (director().getRunningScene() != lastScene_) {
      lastScene_ = director().getRunningScene();
      shown_.push_back({now_, sceneName(lastScene_)});
    }
  }
  void runFor(double seconds) {
    const int frames = static_cast<int>(seconds / kFrameSeconds + 0.5);
    for (int i = 0; i < frames; ++i) frame();
  }

  engine::ManualClock clock_{1767225600750000LL};
  testsupport::TempDir writable_;
  engine::RecordingAudioEngine audio_;
  RecordingShell shell_;
  std::unique_ptr<desktop::DesktopJavaLayer> java_;
  std::vector<Shown> shown_;
  const engine::Scene* lastScene_ = nullptr;
  double now_ = 0.0;

 private:
  std::string savedWritable_;
  std::vector<std::string> savedSearchPaths_;
};

}  // namespace apptest
