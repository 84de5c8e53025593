#pragma once
// A login on the stepped director against the routed loopback servers: a
// real hall as host (support/HallHarness.h), the desktop Java layer's
// platform configuration naming the login mode and the main route, the
// device facts of a phone, the desktop key store in the writable folder and
// the game's update link (so a logout restarts to the loading scene).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "engine/platform/Device.h"
#include "engine/platform/SettingsStore.h"
#include "info/ClientInfo.h"
#include "info/PlayerInfo.h"
#include "login/GameUpdateLink.h"
#include "login/LoginManager.h"
#include "login/LoginUI.h"
#include "login/LoginUserInfo.h"
#include "network/DeviceKeyStore.h"
#include "network/UpdateResManager.h"
#include "platform/desktop/DesktopKeyStore.h"
#include "support/HallHarness.h"
#include "support/LogCapture.h"
#include "support/LoginServers.h"

namespace logintest {

// 2026-01-01 00:00:00 UTC.
constexpr long long kServerTime = 1767225600LL;

class LoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<testsupport::HallHarness>();
    ASSERT_TRUE(servers_.start());
    harness_->watchTraffic([this] { return servers_.http().traffic(); });
    servers_.scriptLogin(harness_->hallServer().host(), harness_->hallServer().port(), kServerTime);
    setMode(1);
    ClientInfo* client = ClientInfo::instance(false);
    client->setUDID("udid-4417");
    client->setIMEI("imei-8820");
    client->setDeviceModel("Phone 9");
    client->setOSVersion("14");
    client->setScreenWidth(1080.9f);
    client->setScreenHeight(2400.5f);
    engine::Device::setDPI(420);
    GameUpdateLink::install();
    keys_ = std::make_unique<desktop::DesktopKeyStore>(harness_->writable().path() + "/");
    DeviceKeyStore::install(keys_.get());
    harness_->openScreenScene();
  }
  void TearDown() override {
    LoginManager::current()->removeFromParentAndCleanup(true);
    LoginManager::releaseInstance();
    DeviceKeyStore::install(nullptr);
    UpdateResManager::instance(false)->setLink(nullptr);
    UpdateResManager::instance(false)->toDoClearCallFun();
    Singleton<LoginUserInfo>::singletonClearFunc();
    harness_.reset();
    servers_.stop();
  }

  // Platform configuration key 4 (the login mode) and 5 (the main route).
  void setMode(int mode) {
    harness_->java().setPlatformConfig({{4, std::to_string(mode)}, {5, servers_.url("main")}, {7, "0"}});
    // The Java object carries the configuration it was made with: hand over a new one.
    harness_->java().saveObjectToNative("PlatformConfig", desktop::DesktopJavaLayer::kPlatformConfigClass);
    harness_->frame();
  }
  testsupport::HallHarness& h() { return *harness_; }
  // The settings file as it lies in the writable folder, after a flush.
  std::string settingsBytes() {
    engine::SettingsStore::getInstance().flush();
    std::ifstream file(h().writable().path() + "/settings.json", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
  LoginManager& machine() { return *LoginManager::current(); }
  int state() { return LoginManager::current()->getLoginState(); }
  // Pumps until the login reaches `wanted` (the replies need real time).
  bool reach(int wanted) { return h().pump([&] { return state() == wanted; }); }
  // A login whose game reply has no "Source", up to state 8: the update
  // check that follows has no address and fails with code 0.
  bool reachUpdateCheckWithoutAddress() {
    servers_.game().answer("10001", R"({"PK":"pk-9","PId":"1"})");
    PlayerInfo::g_updateSeverUrl.clear();
    LoginUI::initManager();
    if (!reach(5)) return false;
    h().step(1.02);
    return reach(8);
  }
  // The update check of state 8 runs and fails: the box it leaves on top.
  CommonMessageBoxUI* failedUpdateCheckBox() {
    h().step(1.02);
    h().settleHttp();
    h().step(2.0);
    return h().top<CommonMessageBoxUI>();
  }
  // The login states logged since the last call, in order.
  std::vector<int> states() {
    std::vector<int> out;
    for (const auto& line : log_.lines()) {
      const std::string prefix = "login state ";
      if (line.tag != "Login" || line.message.compare(0, prefix.size(), prefix) != 0) continue;
      out.push_back(std::atoi(line.message.c_str() + prefix.size()));
    }
    std::vector<int> fresh(out.begin() + static_cast<long>(std::min(seen_, out.size())), out.end());
    seen_ = out.size();
    return fresh;
  }
  // The calls of one route and message id.
  std::vector<testsupport::LoginServers::Call> callsOf(const std::string& server, const std::string& func) const {
    std::vector<testsupport::LoginServers::Call> out;
    for (const auto& call : servers_.calls()) {
      if (call.server == server && call.func == func) out.push_back(call);
    }
    return out;
  }

  testsupport::LogCapture log_;
  std::unique_ptr<testsupport::HallHarness> harness_;
  testsupport::LoginServers servers_;
  std::unique_ptr<desktop::DesktopKeyStore> keys_;
  size_t seen_ = 0;
};

}  // namespace logintest
