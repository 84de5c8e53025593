// `ironvale run`: starts the native core headless, as the app's activity would
// (the desktop Java layer hands over its objects and device facts), and drives
// the director for some seconds of virtual time, then prints what happened.
// Virtual time: the wall clock is a manual clock that moves with every frame,
// so a run is the same on every machine and takes no real time to speak of.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "HostCommand.h"
#include "Common/MessageTip.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/View.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/LanguageManager.h"
#include "foundation/TimeUtils.h"
#include "info/ClientInfo.h"
#include "info/ErrorTips.h"
#include "login/GameUpdateLink.h"
#include "login/LoginSessionNotices.h"
#include "network/Differentplatforms.h"
#include "network/GVoiceManager.h"
#include "network/JNICallManager.h"
#include "network/JavaBridge.h"
#include "network/KHttpRequest.h"
#include "network/PurchaseNotices.h"
#include "network/SessionNotices.h"
#include "network/SoundManager.h"
#include "network/TeamVoiceEngine.h"
#include "network/UpdateResManager.h"
#include "recharge/RechargeManager.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailList.h"
#include "platform/desktop/DesktopJavaLayer.h"
#include "platform/desktop/DesktopTeamVoice.h"

namespace {

namespace fs = std::filesystem;

// 2026-01-01 00:00:00 UTC: every run starts at the same instant.
constexpr int64_t kStartMicroseconds = 1767225600LL * 1000000;

struct RunOptions {
  double seconds = 3.0;
  int framesPerSecond = 60;
  std::string resources;
  std::string writable;
};

const char* const kUsage = "[--seconds S] [--fps N] [--resources DIR] [--writable DIR]";

bool parseOptions(const std::vector<std::string>& arguments, RunOptions* options) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (i + 1 >= arguments.size()) {
      std::fprintf(stderr, "ironvale run: %s needs a value\n", name.c_str());
      return false;
    }
    const std::string& value = arguments[++i];
    char* end = nullptr;
    if (name == "--seconds") {
      options->seconds = std::strtod(value.c_str(), &end);
      if (*end != '\0' || !(options->seconds > 0.0) || options->seconds > 3600.0) {
        std::fprintf(stderr, "ironvale run: --seconds takes a number in (0, 3600]\n");
        return false;
      }
    } else if (name == "--fps") {
      const long fps = std::strtol(value.c_str(), &end, 10);
      if (*end != '\0' || fps < 1 || fps > 240) {
        std::fprintf(stderr, "ironvale run: --fps takes a whole number from 1 to 240\n");
        return false;
      }
      options->framesPerSecond = static_cast<int>(fps);
    } else if (name == "--resources") {
      options->resources = value;
    } else if (name == "--writable") {
      options->writable = value;
    } else {
      std::fprintf(stderr, "ironvale run: unknown option %s\nusage: ironvale run %s\n", name.c_str(), kUsage);
      return false;
    }
  }
  return true;
}

// The embedded content: the given folder, else "Resources" in the working
// folder or beside the build tree the host was started from.
std::string findResources(const std::string& given) {
  if (!given.empty()) return given;
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  std::vector<fs::path> candidates{fs::current_path(error) / "Resources"};
  if (!executable.empty()) {
    for (fs::path folder = executable.parent_path(); !folder.empty() && folder != folder.root_path();
         folder = folder.parent_path()) {
      candidates.push_back(folder / "Resources");
    }
  }
  for (const fs::path& candidate : candidates) {
    if (fs::is_directory(candidate / "language", error)) return candidate.string();
  }
  return {};
}

std::string defaultWritable() {
  const char* base = std::getenv("TMPDIR");
  return std::string(base && *base ? base : "/tmp") + "/ironvale-host";
}

desktop::DesktopJavaConfig desktopDevice() {
  desktop::DesktopJavaConfig config;
  config.platformConfig = {{1, "1"}, {2, "desktop"}, {3, "desktop"}, {4, "0"}, {7, "0"}};
  config.imei = "000000000000000";
  config.uuid = "desktop-host";
  config.deviceModel = "Desktop host";
  config.osVersion = "Debian 12";
  config.osVersionInt = 12;
  config.batteryLevel = 100;
  config.networkType = 1;
  return config;
}

// What the frame loop saw, for the closing report.
struct Journal {
  int timerCalls = 0;
  int queuedWorkDone = 0;
  double bannerArrivedAt = -1.0;
  double bannerGoneAt = -1.0;
  int networkNotices = 0;
  int voiceJoins = 0;
};

int runHeadless(const std::vector<std::string>& arguments) {
  RunOptions options;
  if (!parseOptions(arguments, &options)) return 2;

  engine::ManualClock clock(kStartMicroseconds);
  engine::setWallClock(&clock);
  engine::setLogLevel(engine::LogLevel::Warning);

  engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string resources = findResources(options.resources);
  if (!resources.empty()) files.setSearchPaths({resources});
  files.setWritablePath(options.writable.empty() ? defaultWritable() : options.writable);
  files.createDirectory(files.getWritablePath());

  std::printf("Ironvale desktop host: headless run of %.2f s of virtual time at %d frames per second\n",
              options.seconds, options.framesPerSecond);
  std::printf("  resources: %s\n", resources.empty() ? "(none found)" : resources.c_str());
  std::printf("  writable folder: %s\n", files.getWritablePath().c_str());

  engine::Director& director = *engine::Director::getInstance();
  director.setAnimationInterval(1.0 / options.framesPerSecond);
  engine::View* view = engine::View::create("Ironvale", engine::Size(1280, 720));
  view->setDesignResolutionSize(engine::Size(960, 640), engine::ResolutionPolicy::FixedHeight);
  director.setView(view);

  // The Java side of the app, as the activity starts: objects handed over and
  // device facts reported, delivered in the first frame.
  // The application start records the screen before anything reads it.
  ClientInfo& client = *ClientInfo::instance(false);
  client.setScreenWidth(view->getFrameSize().width);
  client.setScreenHeight(view->getFrameSize().height);

  // The account flow answers the network layer's session notices and the
  // update manager's step reports and scene switches; the toast queue shows
  // the data store's error tips; the mail list checks the mail notices.
  LoginSessionNotices::install();
  GameUpdateLink::install();
  MessageTip::installAsErrorTips();
  HallMailList::installAsMailRedPointCheck();
  RechargeManager::installAsPurchaseNotices();
  desktop::DesktopJavaLayer java(desktopDevice());
  JavaBridge::install(&java);
  JNICallManager::instance(true);
  Journal journal;
  engine::EventDispatcher& events = *director.getEventDispatcher();
  engine::EventListenerCustom* networkListener =
      events.addCustomEventListener(ClientInfo::kNetworkChangeEvent,
                                    [&journal](engine::CustomEvent*) { ++journal.networkNotices; });
  java.start();

  LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);

  // The hall's sound and team voice as the hall starts them: its music on the
  // audio engine, the voice service (the desktop stand-in) set up for the
  // player and a team room joined, answered from the first frame's poll.
  desktop::DesktopTeamVoice voiceService;
  TeamVoiceEngine::install(&voiceService);
  engine::EventListenerCustom* voiceListener = events.addCustomEventListener(
      GVoiceManager::kJoinSuccessEvent, [&journal](engine::CustomEvent*) { ++journal.voiceJoins; });
  SoundManager::instance(true)->playSystemSound("hallBackgroundMusic", kSoundTypeHallMusic, 0, true);
  GVoiceManager& voice = *GVoiceManager::instance(true);
  voice.init();
  voice.JoinTeamRoom("desktop-team", 0);

  // A scene with a banner that slides in, waits and fades away, a spinner that
  // turns without end, and a one-second timer.
  engine::Scene* scene = engine::Scene::create();
  engine::Node* banner = engine::Node::create();
  engine::Node* spinner = engine::Node::create();
  scene->addChild(banner);
  scene->addChild(spinner);
  banner->setPosition(-200.0f, 320.0f);
  const double frameSeconds = 1.0 / options.framesPerSecond;
  double virtualSeconds = 0.0;
  banner->runAction(engine::Sequence::create(
      {engine::MoveTo::create(0.5f, engine::Vec2(480.0f, 320.0f)),
       engine::CallFunc::create([&] { journal.bannerArrivedAt = virtualSeconds; }), engine::DelayTime::create(1.0f),
       engine::FadeOut::create(0.5f), engine::CallFunc::create([&] { journal.bannerGoneAt = virtualSeconds; })}));
  spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
  scene->schedule(
      [&](float) {
        ++journal.timerCalls;
        std::printf("  t=%5.2f s  server time %s, %zu nodes on stage\n", virtualSeconds,
                    TimeUtils::Util_getHourMinSec(TimeUtils::getTimeByServerTimeZone(TimeUtils::time()) % 86400,
                                                  false, false)
                        .c_str(),
                    scene->getChildrenCount());
      },
      1.0f, "clock");
  director.runWithScene(scene);

  // Work from another thread reaches the main thread through the queue.
  std::thread worker([&director, &journal] {
    for (int i = 0; i < 3; ++i) director.getMainThreadQueue()->post([&journal] { ++journal.queuedWorkDone; });
  });
  worker.join();

  const long frames = static_cast<long>(options.seconds * options.framesPerSecond + 0.5);
  for (long frame = 0; frame < frames; ++frame) {
    clock.advanceMicroseconds(static_cast<int64_t>(frameSeconds * 1e6 + 0.5));
    virtualSeconds += frameSeconds;
    director.step(static_cast<float>(frameSeconds));
  }

  Differentplatforms& platform = *Differentplatforms::instance(true);
  std::printf("Frames stepped: %llu (%.2f s of virtual time)\n",
              static_cast<unsigned long long>(director.getTotalFrames()), virtualSeconds);
  std::printf("Window: %.0f x %.0f points for a %.0f x %.0f frame (fixed-height design resolution)\n",
              director.getWinSize().width, director.getWinSize().height, view->getFrameSize().width,
              view->getFrameSize().height);
  std::printf("Device from the Java layer: \"%s\", OS %s, network type %d (%d change notices), platform %s, "
              "channel %s\n",
              client.getDeviceModel().c_str(), client.getOSVersion().c_str(), client.getNetworkStatus(),
              journal.networkNotices, platform.getPlatformId().c_str(), platform.getChannel().c_str());
  const bool lowEnd = client.detectDevice();
  std::printf("Device score: %d, a %s device (kept as \"%s\" in the settings store)\n",
              engine::SettingsStore::getInstance().getIntegerForKey(ClientInfo::kMeasurePointKey, -1),
              lowEnd ? "low-end" : "capable", ClientInfo::kMeasurePointKey);
  std::printf("Language pack: %zu texts loaded\n", LanguageManager::instance(true)->size());
  std::printf("Timer calls: %d; work items posted from another thread and run on the main thread: %d\n",
              journal.timerCalls, journal.queuedWorkDone);
  if (journal.bannerArrivedAt >= 0.0) {
    std::printf("Banner: arrived at x=480 after %.2f s", journal.bannerArrivedAt);
    if (journal.bannerGoneAt >= 0.0) {
      std::printf(", faded out by %.2f s\n", journal.bannerGoneAt);
    } else {
      std::printf(", still showing\n");
    }
  } else {
    std::printf("Banner: still sliding in (at x=%.1f)\n", banner->getPositionX());
  }
  std::printf("Spinner: turned to %.1f degrees\n", spinner->getRotation());
  std::printf("Calls into the Java layer: %zu\n", java.calls().size());
  std::printf("Hall music %s; team voice room \"%s\" joined (%d notice), %zu polls of the voice service\n",
              engine::AudioEngine::instance().isBackgroundMusicPlaying() ? "playing" : "silent",
              voice.getRoomName().c_str(), journal.voiceJoins, voiceService.pollCount());
  std::printf("Not done yet: no hall, no screens, no battle; the run shows the engine core and the platform layer.\n");

  // Shut down in order: the scene and queued work, the Java side, the stores.
  events.removeEventListener(networkListener);
  events.removeEventListener(voiceListener);
  // The voice chat leaves its room before the stand-in service goes.
  Singleton<GVoiceManager>::singletonClearFunc();
  TeamVoiceEngine::install(nullptr);
  KHttpRequest::shutdown();
  director.reset();
  JavaBridge::install(nullptr);
  SessionNotices::install(nullptr);
  UpdateResManager::instance(false)->setLink(nullptr);
  ErrorTips::install(nullptr);
  PurchaseNotices::install(nullptr);
  engine::SettingsStore::destroyInstance();
  engine::setWallClock(nullptr);
  return 0;
}

const host::HostCommandRegistration runCommand({"run", kUsage, "runs the core headless on virtual time", &runHeadless});

}  // namespace
