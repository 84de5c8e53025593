#include "platform/desktop/DesktopJavaLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "info/ClientInfo.h"
#include "info/GraphicsCapabilities.h"
#include "info/PlayerInfo.h"
#include "login/LoginSessionNotices.h"
#include "login/LoginUserInfo.h"
#include "network/Differentplatforms.h"
#include "network/JNICallManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using desktop::DesktopJavaConfig;
using desktop::DesktopJavaLayer;
using desktop::JavaCall;

DesktopJavaConfig phoneConfig() {
  DesktopJavaConfig config;
  config.platformConfig = {{1, "11"}, {2, "ironvale-user"}, {3, "channel-7"}, {4, "20"},
                           {5, "http://127.0.0.1:9000/main/"}, {7, "1,3"}};
  config.imei = "861234567890123";
  config.uuid = "uuid-1";
  config.deviceModel = "Desk Phone";
  config.osVersion = "13";
  config.osVersionInt = 33;
  config.batteryLevel = 80;
  config.networkType = 2;
  config.permissions = {{ClientInfo::PermissionRecordAudio, true}};
  return config;
}

// Counts the dispatches of one custom event and keeps a copy of each payload,
// read with the given function while the payload is still valid.
class EventProbe {
 public:
  EventProbe(const std::string& name, std::function<std::vector<int>(void*)> read = nullptr) {
    listener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        name, [this, read](engine::CustomEvent* event) {
          payloads_.push_back(read ? read(event->getUserData()) : std::vector<int>());
        });
  }
  ~EventProbe() { engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_); }
  size_t count() const { return payloads_.size(); }
  const std::vector<std::vector<int>>& payloads() const { return payloads_; }

 private:
  engine::EventListenerCustom* listener_ = nullptr;
  std::vector<std::vector<int>> payloads_;
};

// The native side with a fresh data store and bridge, the desktop Java layer
// and the account flow's session answers installed, and a settings store in a
// temporary folder.
class JavaLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->reset();
    engine::SettingsStore::destroyInstance();
    savedWritablePath_ = engine::FileUtils::getInstance().getWritablePath();
    engine::FileUtils::getInstance().setWritablePath(writable_.path());
    clearNativeSide();
    LoginSessionNotices::install();
    JavaBridge::install(&java_);
  }
  void TearDown() override {
    JavaBridge::install(nullptr);
    SessionNotices::install(nullptr);
    clearNativeSide();
    GraphicsCapabilities::forget();
    engine::Director::getInstance()->reset();
    engine::SettingsStore::destroyInstance();
    engine::FileUtils::getInstance().setWritablePath(savedWritablePath_);
  }

  static void clearNativeSide() {
    Singleton<JNICallManager>::singletonClearFunc();
    Singleton<Differentplatforms>::singletonClearFunc();
    Singleton<LoginUserInfo>::singletonClearFunc();
    Singleton<ClientInfo>::singletonClearFunc();
    JNICallManager::m_jobjectMap.clear();
  }

  static void nextFrame() { engine::Director::getInstance()->step(1.0f / 50.0f); }
  static Differentplatforms& platforms() { return *Singleton<Differentplatforms>::instance(true); }
  static ClientInfo& client() { return *Singleton<ClientInfo>::instance(false); }

  testsupport::TempDir writable_;
  DesktopJavaLayer java_{phoneConfig()};

 private:
  std::string savedWritablePath_;
};

TEST_F(JavaLayerTest, PlatformConfigurationBeforeHandOverGivesDefaults) {
  EXPECT_EQ(platforms().getPlatformId(), "");
  EXPECT_EQ(platforms().getUserForm(), "");
  EXPECT_EQ(platforms().getChannel(), "");
  EXPECT_EQ(platforms().getLoginMode(), 0);
  EXPECT_EQ(platforms().getMainServerUrl(), "");
  EXPECT_EQ(platforms().getSdkLaunchMode(), "");
  EXPECT_TRUE(java_.callsOf("getConfigInfo").empty()) << "nothing to call before Java handed the object over";
}

TEST_F(JavaLayerTest, WithoutJavaLayerEveryCallFallsBackAndStaticCallsAreLogged) {
  JavaBridge::install(nullptr);
  testsupport::LogCapture log;
  EXPECT_EQ(platforms().getNetworkStatus(), 0);
  EXPECT_FALSE(platforms().getPermissionState(ClientInfo::PermissionRecordAudio));
  platforms().reOpenApp();
  platforms().vibrator();
  EXPECT_EQ(platforms().getLoginMode(), 0);
  EXPECT_TRUE(log.contains("UtilManager.getNetWorkType()I"));
  EXPECT_TRUE(log.contains("UtilManager.getPermissionState(I)Z"));
  EXPECT_TRUE(java_.calls().empty());
}

TEST_F(JavaLayerTest, PlatformConfigurationIsReadFromTheHandedOverObject) {
  java_.start();
  nextFrame();
  EXPECT_EQ(platforms().getPlatformId(), "11");
  EXPECT_EQ(platforms().getUserForm(), "ironvale-user");
  EXPECT_EQ(platforms().getChannel(), "channel-7");
  EXPECT_EQ(platforms().getLoginMode(), 20);
  EXPECT_EQ(platforms().getSdkLaunchMode(), "1,3");
  EXPECT_EQ(Singleton<PlayerInfo>::instance(true)->getMainServerUrl(), "http://127.0.0.1:9000/main/");
  EXPECT_EQ(PlayerInfo::g_mainServerUrl, "http://127.0.0.1:9000/main/");

  std::vector<int32_t> keys;
  for (const JavaCall& call : java_.callsOf("getConfigInfo")) {
    EXPECT_EQ(call.className, "PlatformConfig");
    EXPECT_EQ(call.signature, "(I)Ljava/lang/String;");
    ASSERT_EQ(call.args.size(), 1u);
    keys.push_back(std::get<int32_t>(call.args[0]));
  }
  EXPECT_EQ(keys, (std::vector<int32_t>{1, 2, 3, 4, 7, 5}));
  Singleton<PlayerInfo>::singletonClearFunc();
  PlayerInfo::g_mainServerUrl.clear();
}

TEST_F(JavaLayerTest, KeysTheHandedOverObjectLacksGiveTheDefaults) {
  java_.setPlatformConfig({{3, "channel-only"}});
  java_.saveObjectToNative("PlatformConfig", DesktopJavaLayer::kPlatformConfigClass);
  nextFrame();
  EXPECT_EQ(platforms().getChannel(), "channel-only");
  EXPECT_EQ(platforms().getPlatformId(), "");
  EXPECT_EQ(platforms().getUserForm(), "");
  EXPECT_EQ(platforms().getLoginMode(), 0);
  EXPECT_EQ(platforms().getMainServerUrl(), "");
  EXPECT_EQ(platforms().getSdkLaunchMode(), "");
  EXPECT_EQ(java_.callsOf("getConfigInfo").size(), 6u) << "every read asks the object again";
}

TEST_F(JavaLayerTest, LoginModeTextThatIsNotANumberReadsZero) {
  const std::vector<std::pair<std::string, int>> cases = {{"abc", 0}, {" 7", 7}, {"100x", 100}, {"", 0}, {"-2", -2}};
  for (const auto& [text, mode] : cases) {
    SCOPED_TRACE(text);
    java_.setPlatformConfig({{4, text}});
    java_.saveObjectToNative("PlatformConfig", DesktopJavaLayer::kPlatformConfigClass);
    nextFrame();
    EXPECT_EQ(platforms().getLoginMode(), mode);
  }
}

TEST_F(JavaLayerTest, SecondSavedObjectReleasesTheFirst) {
  java_.setPlatformConfig({{3, "first"}});
  const JavaObjectRef first = java_.saveObjectToNative("PlatformConfig", DesktopJavaLayer::kPlatformConfigClass);
  nextFrame();
  EXPECT_EQ(platforms().getChannel(), "first");

  java_.setPlatformConfig({{3, "second"}});
  const JavaObjectRef second = java_.saveObjectToNative("PlatformConfig", DesktopJavaLayer::kPlatformConfigClass);
  EXPECT_TRUE(java_.isGlobalRefLive(first)) << "released only when the native side stores the second";
  nextFrame();
  EXPECT_FALSE(java_.isGlobalRefLive(first));
  EXPECT_TRUE(java_.isGlobalRefLive(second));
  EXPECT_EQ(JNICallManager::getJObject("PlatformConfig"), second);
  EXPECT_EQ(platforms().getChannel(), "second");
  EXPECT_EQ(java_.liveGlobalRefCount(), 1u);
}

TEST_F(JavaLayerTest, StoredObjectsOutliveTheCallManager) {
  const JavaObjectRef config = java_.saveObjectToNative("PlatformConfig", DesktopJavaLayer::kPlatformConfigClass);
  nextFrame();
  Singleton<JNICallManager>::singletonClearFunc();
  EXPECT_EQ(JNICallManager::getJObject("PlatformConfig"), config);
  EXPECT_EQ(platforms().getChannel(), "channel-7");
  EXPECT_TRUE(java_.isGlobalRefLive(config));
}

struct HandlerCase {
  const char* name;
  const char* argument;
  std::function<void()> check;
};

TEST_F(JavaLayerTest, NamedHandlersUpdateTheDataStore) {
  const std::vector<HandlerCase> cases = {
      {"iClientInfo::setIMEI", "861234", [] { EXPECT_EQ(client().getIMEI(), "861234"); }},
      {"iClientInfo::setUUID", "uuid-9", [] { EXPECT_EQ(client().getUDID(), "uuid-9"); }},
      {"iClientInfo::setDeviceModel", "Model X", [] { EXPECT_EQ(client().getDeviceModel(), "Model X"); }},
      {"iClientInfo::setOSVersion", "14.1", [] { EXPECT_EQ(client().getOSVersion(), "14.1"); }},
      {"iClientInfo::setOSVersionInt", " 34", [] { EXPECT_EQ(client().getOSVersionInt(), 34); }},
      {"iClientInfo::setBatteryReceiver", "55%", [] { EXPECT_EQ(client().getBatteryReceiver(), 55); }},
      {"iClientInfo::setNetworkStatus", "3", [] { EXPECT_EQ(client().getNetworkStatus(), 3); }},
      {"iClientInfo::setNetworkStatus", "wifi", [] { EXPECT_EQ(client().getNetworkStatus(), 0); }},
      {"iClientInfo::setOSVersionInt", "99999999999", [] { EXPECT_EQ(client().getOSVersionInt(), INT32_MAX); }},
      {"iLoginUserInfo::setSdkInitFinish", "ignored",
       [] { EXPECT_TRUE(Singleton<LoginUserInfo>::instance(true)->getSdkInitFinish()); }},
      {"iLoginUserInfo::setThreePathData", "{\"token\":\"t\"}",
       [] { EXPECT_FALSE(Singleton<LoginUserInfo>::instance(true)->getSdkInitFinish()); }},
      {"no::such::handler", "x", [] { EXPECT_EQ(client().getIMEI(), ""); }},
  };
  for (const HandlerCase& testCase : cases) {
    SCOPED_TRACE(std::string(testCase.name) + " " + testCase.argument);
    clearNativeSide();
    java_.sendToNative(testCase.name, testCase.argument);
    nextFrame();
    testCase.check();
  }
}

TEST_F(JavaLayerTest, NetworkAndDelayMessagesAreAnnounced) {
  EventProbe changes("event_newwork_change");
  EventProbe delays("event_update_network_delay", [](void* data) { return std::vector<int>{*static_cast<int*>(data)}; });
  java_.sendToNative("iClientInfo::setNetworkStatus", "0");
  java_.sendToNative("iClientInfo::setRTT", "87");
  nextFrame();
  EXPECT_EQ(changes.count(), 1u) << "the Java layer's report is forced even when unchanged";
  EXPECT_EQ(delays.payloads(), (std::vector<std::vector<int>>{{87}}));
}

TEST_F(JavaLayerTest, PermissionReportIsAnnouncedWithBothNumbers) {
  EventProbe reports("permisson_repost_state", [](void* data) {
    const int32_t* numbers = static_cast<const int32_t*>(data);
    return std::vector<int>{numbers[0], numbers[1]};
  });
  testsupport::LogCapture log;
  java_.sendToNative("permisson_repost_state", "1,0");
  java_.sendToNative("permisson_repost_state", "7");
  java_.sendToNative("permisson_repost_state", " 3, 1");
  nextFrame();
  EXPECT_EQ(reports.payloads(), (std::vector<std::vector<int>>{{1, 0}, {3, 1}}));
  EXPECT_TRUE(log.contains("permisson_repost_state without a state"));
}

TEST_F(JavaLayerTest, MessageFromAnotherThreadIsHandledOnTheMainThreadInTheNextFrame) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id handledOn;
  int handled = 0;
  Singleton<JNICallManager>::instance(true)->addCallFun("test::probe", [&](std::string argument) {
    handledOn = std::this_thread::get_id();
    ++handled;
    EXPECT_EQ(argument, "from java");
  });

  std::thread javaThread([this] {
    java_.sendToNative("test::probe", "from java");
    java_.sendToNative("iClientInfo::setIMEI", "thread-imei");
  });
  javaThread.join();
  EXPECT_EQ(handled, 0) << "nothing runs on the Java thread";
  EXPECT_EQ(client().getIMEI(), "");

  nextFrame();
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(handledOn, mainThread);
  EXPECT_EQ(client().getIMEI(), "thread-imei");
}

TEST_F(JavaLayerTest, StartReportsTheDeviceFacts) {
  java_.start();
  nextFrame();
  EXPECT_EQ(client().getIMEI(), "861234567890123");
  EXPECT_EQ(client().getUDID(), "uuid-1");
  EXPECT_EQ(client().getDeviceModel(), "Desk Phone");
  EXPECT_EQ(client().getOSVersion(), "13");
  EXPECT_EQ(client().getOSVersionInt(), 33);
  EXPECT_EQ(client().getBatteryReceiver(), 80);
  EXPECT_EQ(client().getNetworkStatus(), 2);
}

TEST_F(JavaLayerTest, UtilManagerCallsCarryTheirSignaturesAndArguments) {
  EXPECT_EQ(platforms().getNetworkStatus(), 2);
  EXPECT_TRUE(platforms().getPermissionState(ClientInfo::PermissionRecordAudio));
  EXPECT_FALSE(platforms().getPermissionState(static_cast<ClientInfo::Permission>(5)));
  platforms().vibrator();
  platforms().reOpenApp();
  EXPECT_TRUE(java_.restartRequested());

  const std::vector<JavaCall> calls = java_.calls();
  ASSERT_EQ(calls.size(), 5u);
  for (const JavaCall& call : calls) EXPECT_EQ(call.className, "UtilManager");
  EXPECT_EQ(calls[0].method, "getNetWorkType");
  EXPECT_EQ(calls[0].signature, "()I");
  EXPECT_EQ(calls[1].signature, "(I)Z");
  EXPECT_EQ(calls[1].args, (std::vector<JavaValue>{int32_t{1}}));
  EXPECT_EQ(calls[3].method, "vibrator");
  EXPECT_EQ(calls[3].signature, "([JI)V");
  EXPECT_EQ(calls[3].args, (std::vector<JavaValue>{std::vector<int64_t>{0, 1000}, int32_t{-1}}));
  EXPECT_EQ(calls[4].method, "reOpenApp");
}

TEST_F(JavaLayerTest, PermissionRequestIsAnsweredThroughTheReport) {
  EventProbe reports("permisson_repost_state", [](void* data) {
    const int32_t* numbers = static_cast<const int32_t*>(data);
    return std::vector<int>{numbers[0], numbers[1]};
  });
  client().requestPermission(ClientInfo::PermissionRecordAudio);
  const std::vector<JavaCall> requests = java_.callsOf("requesPermission");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].signature, "(I)V");
  EXPECT_EQ(reports.count(), 0u);
  nextFrame();
  EXPECT_EQ(reports.payloads(), (std::vector<std::vector<int>>{{1, 1}}));
}

TEST_F(JavaLayerTest, PermissionCheckIsCached) {
  EXPECT_FALSE(client().getPermissionState(ClientInfo::PermissionRecordAudio)) << "never checked";
  client().checkPermissionState();
  EXPECT_TRUE(client().getPermissionState(ClientInfo::PermissionRecordAudio));
  java_.clearCalls();
  EXPECT_TRUE(client().getPermissionState(ClientInfo::PermissionRecordAudio));
  EXPECT_TRUE(java_.calls().empty()) << "reading the cache asks nothing of Java";
}

TEST_F(JavaLayerTest, DeviceAndScreenAnswersOfThisPlatform) {
  EventProbe rotations("event_interface_rotate");
  EXPECT_EQ(platforms().getInterfaceOrientation(), 2);
  EXPECT_FALSE(platforms().isIPhoneX());
  EXPECT_EQ(platforms().getHomeHeight(), 0.0f);
  EXPECT_EQ(platforms().getSensorHeight(), 0.0f);
  platforms().onInterfaceOrientationRotate(Differentplatforms::DeviceInterfaceOrientationPortrait);
  EXPECT_EQ(rotations.count(), 1u);
  platforms().getRTT("127.0.0.1");
  platforms().getBatteryReceiver();
  platforms().toWeiXinShare("text");
  EXPECT_TRUE(java_.calls().empty());
}

TEST_F(JavaLayerTest, EndGameFinishesTheApplication) {
  java_.sendToNative("endGame", "");
  EXPECT_FALSE(java_.finishRequested());
  nextFrame();
  EXPECT_TRUE(java_.finishRequested());
}

TEST_F(JavaLayerTest, StartingReportsTheDriverAndTheDeviceScoreIsMadeFromIt) {
  struct Case {
    const char* name;
    GraphicsCapabilities graphics;
    float screenWidth;
    int points;
  };
  const Case cases[] = {
      {"the desktop host's defaults", DesktopJavaConfig().graphics, 1280.0f, 0},
      {"a small phone driver", {2048, true, false}, 1024.0f, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphicsCapabilities::forget();
    engine::SettingsStore::getInstance().deleteValueForKey(ClientInfo::kMeasurePointKey);
    DesktopJavaConfig config = phoneConfig();
    config.graphics = c.graphics;
    DesktopJavaLayer java(config);
    JavaBridge::install(&java);
    client().setScreenWidth(c.screenWidth);
    java.start();
    EXPECT_FALSE(GraphicsCapabilities::known()) << "delivered in the next frame";
    nextFrame();
    ASSERT_TRUE(GraphicsCapabilities::known());
    EXPECT_EQ(client().detectDevice(), c.points > ClientInfo::kLowEndScoreAbove);
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey(ClientInfo::kMeasurePointKey, -1), c.points);
    JavaBridge::install(&java_);
  }
}

}  // namespace
