// Start-up step reports against a loopback main and game server, with the
// desktop Java layer as the platform configuration: which server and key a
// step uses, marks set only once a reply came, and role creation re-arming
// the player's later steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameController.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "info/ClientInfo.h"
#include "login/GameUpdateLink.h"
#include "login/LoginManager.h"
#include "login/LoginUserInfo.h"
#include "login/StepPostManager.h"
#include "network/Differentplatforms.h"
#include "network/HttpTestSupport.h"
#include "network/JNICallManager.h"
#include "network/UpdateResManager.h"
#include "platform/desktop/DesktopJavaLayer.h"
#include "support/TempDir.h"

namespace {

using namespace httptest;
using testsupport::HttpTestServer;

// Each test gets a settings folder of its own, a loopback server and a desktop Java layer whose
// configuration names that server. A step thus runs the whole way from post() to the request and
// back, and its mark lands in a store that no other test sees.
class StepPostManagerTest : public HttpEnvelopeTest {
 protected:
  void SetUp() override {
    // The old store goes first, so that the next one is opened on the temporary folder set below
    // and not on the path of an earlier test.
    engine::SettingsStore::destroyInstance();
    savedWritable_ = engine::FileUtils::getInstance().getWritablePath();
    engine::FileUtils::getInstance().setWritablePath(writable_.path());
    HttpEnvelopeTest::SetUp();
    desktop::DesktopJavaConfig config;
    // Entry 2 comes back as UserFrom in the device steps' requests. Entry 5 is the main server's
    // address, and the test without an address leaves it out.
    config.platformConfig = {{2, "user-from-7"}, {5, server_.url("/main")}};
    java_ = std::make_unique<desktop::DesktopJavaLayer>(config);
    JavaBridge::install(java_.get());
    java_->start();
    // The configuration is taken over while the director steps, so one step has to pass before a
    // test posts.
    director().step(0.0f);
    ClientInfo::instance(false)->setUDID("udid-1");
    // The id becomes part of the player steps' keys: step 255 is kept as
    // StepPost_finish_step_42_255.
    PlayerInfo::instance(true)->setPlayerId(42);
    server_.setDefaultReply({200, "{\"status\":{\"flag\":0},\"data\":{}}"});
  }
  void TearDown() override {
    // The bridge holds a plain pointer to the layer, so it is detached before the layer is
    // destroyed.
    JavaBridge::install(nullptr);
    java_.reset();
    Singleton<JNICallManager>::singletonClearFunc();
    Singleton<Differentplatforms>::singletonClearFunc();
    Singleton<LoginUserInfo>::singletonClearFunc();
    JNICallManager::m_jobjectMap.clear();
    HttpEnvelopeTest::TearDown();
    // Dropped before the path goes back, so that no store opened on the temporary folder lives on
    // into the next test.
    engine::SettingsStore::destroyInstance();
    engine::FileUtils::getInstance().setWritablePath(savedWritable_);
  }

  static StepPostManager& steps() { return *StepPostManager::instance(false); }
  // Posts and waits until the server has answered and the reply was handled.
  bool postAndSettle(int step) {
    steps().post(step, nullptr);
    return settled();
  }

  testsupport::TempDir writable_;
  std::unique_ptr<desktop::DesktopJavaLayer> java_;
  std::string savedWritable_;
};

// The rows sit on both sides of the border between the two kinds. Up to 254 a step belongs to the
// device, goes to /main as 10101 and has no player in its key; from 255 it belongs to the player
// and goes to /game as 20401.
TEST_F(StepPostManagerTest, DeviceAndPlayerStepsUseTheirKeysAndServers) {
  const struct {
    int step;
    const char* key;
    const char* path;
    const char* json;
  } rows[] = {
      {1, "StepPost_finish_step_1", "/main",
       "{\"FUNC\":\"10101\",\"PARAM\":{\"UserAlias\":{\"PowerENCID\":\"udid-1\"},\"UserFrom\":\"user-from-7\","
       "\"Step\":1},\"PK\":\"player-key\"}"},
      {254, "StepPost_finish_step_254", "/main",
       "{\"FUNC\":\"10101\",\"PARAM\":{\"UserAlias\":{\"PowerENCID\":\"udid-1\"},\"UserFrom\":\"user-from-7\","
       "\"Step\":254},\"PK\":\"player-key\"}"},
      {255, "StepPost_finish_step_42_255", "/game",
       "{\"FUNC\":\"20401\",\"PARAM\":{\"SPID\":255},\"PK\":\"player-key\"}"},
      {258, "StepPost_finish_step_42_258", "/game",
       "{\"FUNC\":\"20401\",\"PARAM\":{\"SPID\":258},\"PK\":\"player-key\"}"},
  };
  size_t sent = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.step);
    EXPECT_EQ(StepPostManager::stepKey(row.step), row.key);
    ASSERT_TRUE(postAndSettle(row.step));
    const auto requests = server_.requests();
    // The count rises once per row, so after the repeated post below it must still be the same
    // number.
    ASSERT_EQ(requests.size(), ++sent);
    EXPECT_EQ(requests.back().path, row.path);
    EXPECT_EQ(envelopeJson(requests.back().body), row.json);
    EXPECT_TRUE(steps().isStepPostBefore(row.step));
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey(row.key), 1);
    // Reported once: a second post sends nothing.
    ASSERT_TRUE(postAndSettle(row.step));
    EXPECT_EQ(server_.requestCount(), sent);
  }
  // The marks outlive the process.
  engine::SettingsStore::destroyInstance();
  EXPECT_TRUE(steps().isStepPostBefore(254));
  EXPECT_TRUE(steps().isStepPostBefore(255));
}

TEST_F(StepPostManagerTest, AStepIsMarkedOnlyOnceAReplyCame) {
  // The long delay keeps the replies back until releaseHeld(), which gives the test a time in
  // which requests are out but unanswered.
  server_.setDefaultReply({200, "{\"status\":{\"flag\":0}}", std::chrono::milliseconds(20000)});
  steps().post(3, nullptr);
  steps().post(3, nullptr);  // before the first reply: sent again
  ASSERT_TRUE(server_.waitForRequests(2));
  // Gives a wrongly early mark the time to show up before the check.
  stepFor(std::chrono::milliseconds(50));
  EXPECT_FALSE(steps().isStepPostBefore(3));
  server_.releaseHeld();
  ASSERT_TRUE(settled());
  EXPECT_TRUE(steps().isStepPostBefore(3));
  server_.setDefaultReply({200, "{\"status\":{\"flag\":0}}"});

  // A reply Model stops as an error leaves the step to be sent again.
  server_.queueReply({200, "{\"status\":{\"flag\":2,\"content\":\"no\"}}"});
  ASSERT_TRUE(postAndSettle(270));
  EXPECT_FALSE(steps().isStepPostBefore(270));
  ASSERT_TRUE(postAndSettle(270));
  EXPECT_TRUE(steps().isStepPostBefore(270));
  // Two posts of step 3 and two of step 270.
  EXPECT_EQ(server_.requestCount(), 4u);
}

TEST_F(StepPostManagerTest, RoleCreationReArmsThePlayersLaterStepsUpTo300) {
  // Marks set by hand, without a request. 257 and 300 are the ends of the range that role creation
  // clears, and 301 lies just past it.
  for (int step : {256, 257, 300, 301}) steps().setStepPost(step, true);
  // Step 256 goes out although it is marked, clears the marks of 257 to 300 and ends up marked
  // itself.
  ASSERT_TRUE(postAndSettle(256));
  EXPECT_EQ(server_.requestCount(), 1u) << "role creation is reported again";
  EXPECT_TRUE(steps().isStepPostBefore(256));
  EXPECT_FALSE(steps().isStepPostBefore(257));
  EXPECT_FALSE(steps().isStepPostBefore(300));
  EXPECT_TRUE(steps().isStepPostBefore(301));
  ASSERT_TRUE(postAndSettle(257));
  EXPECT_EQ(server_.requestCount(), 2u);
}

TEST_F(StepPostManagerTest, WithoutAServerAddressNothingIsSentAndTheStepWaits) {
  // Without entry 5 the main server has no address once the new configuration has been handed over
  // and the director has stepped.
  java_->setPlatformConfig({{2, "user-from-7"}});
  java_->saveObjectToNative("PlatformConfig", desktop::DesktopJavaLayer::kPlatformConfigClass);
  director().step(0.0f);
  ASSERT_EQ(PlayerInfo::instance(true)->getMainServerUrl(), "");
  // The game server's address is static and outlasts the test, so it is kept here and put back
  // below.
  const std::string gameServer = PlayerInfo::g_serverUrl;
  PlayerInfo::g_serverUrl.clear();
  // One step of each kind: 4 would go to the main server and 262 to the game server.
  steps().post(4, nullptr);
  steps().post(262, nullptr);
  ASSERT_TRUE(settled());
  EXPECT_EQ(server_.requestCount(), 0u);
  EXPECT_FALSE(steps().isStepPostBefore(4));
  EXPECT_FALSE(steps().isStepPostBefore(262));
  PlayerInfo::g_serverUrl = gameServer;
  // The step had stayed unmarked, so the same post goes out as soon as the address is back.
  ASSERT_TRUE(postAndSettle(262));
  EXPECT_TRUE(steps().isStepPostBefore(262));
}

TEST_F(StepPostManagerTest, PlayerStepsBeforeLoginAreMarkedUnderPlayerZero) {
  // With no player logged in the id is 0, and the step is still sent and marked, under a key with
  // 0 in it.
  PlayerInfo::instance(true)->setPlayerId(0);
  ASSERT_TRUE(postAndSettle(260));
  EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("StepPost_finish_step_0_260"), 1);
  PlayerInfo::instance(true)->setPlayerId(42);
  EXPECT_FALSE(steps().isStepPostBefore(260)) << "another player's mark";
}

TEST_F(StepPostManagerTest, TheUpdateLinkReportsThroughTheStepsAndSwitchesThroughTheController) {
  GameUpdateLink::install();
  UpdateResManager* manager = UpdateResManager::instance(false);
  GameUpdateLink link;
  // The link's step arrives as step 8, a device step, and so passes through the same post() as the
  // others.
  link.postStartupStep(UpdateResManager::kDownloadStep);
  ASSERT_TRUE(settled());
  ASSERT_EQ(server_.requestCount(), 1u);
  EXPECT_NE(envelopeJson(server_.requests()[0].body).find("\"Step\":8"), std::string::npos);
  link.switchScene(UpdateResManager::kLoadingSceneType, 0);
  EXPECT_EQ(GameController::instance(false)->getSceneType(), 5);
  // Leaves the manager without a link for the tests that follow.
  manager->setLink(nullptr);
}

}  // namespace
