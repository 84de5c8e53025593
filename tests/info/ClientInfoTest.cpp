/*
 * Checks how the device is scored as low-end, how network changes reach listeners, and what a new
 * device record contains. Screen width and graphics capabilities go into detectDevice(), which
 * keeps the score in the settings store and answers later calls from there. The tests therefore
 * control three pieces of shared state: the record itself, the installed graphics and the stored
 * score. Network status and round-trip time leave through the Director's event dispatcher, where
 * the tests listen.
 */
#include "info/ClientInfo.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "info/GraphicsCapabilities.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// A fresh device record, default graphics and a settings store in a temporary
// writable folder.
class ClientInfoTest : public ::testing::Test {
 protected:
  // The settings store is destroyed before the writable path changes, so that the next one created
  // works in the temporary folder and finds no score from an earlier test.
  void SetUp() override {
    engine::Director::getInstance()->reset();
    engine::SettingsStore::destroyInstance();
    savedWritablePath_ = engine::FileUtils::getInstance().getWritablePath();
    engine::FileUtils::getInstance().setWritablePath(writable_.path());
    Singleton<ClientInfo>::singletonClearFunc();
    client_ = Singleton<ClientInfo>::instance(false);
  }
  // The store goes while the path still points to the temporary folder, and the saved path is put
  // back last. Installed graphics are forgotten too, since one test needs to start without any.
  void TearDown() override {
    Singleton<ClientInfo>::singletonClearFunc();
    GraphicsCapabilities::forget();
    engine::Director::getInstance()->reset();
    engine::SettingsStore::destroyInstance();
    engine::FileUtils::getInstance().setWritablePath(savedWritablePath_);
  }

  engine::EventDispatcher& events() { return *engine::Director::getInstance()->getEventDispatcher(); }

  // GoogleTest destroys the fixture after TearDown, so the folder outlives the steps there.
  testsupport::TempDir writable_;
  // Points at the singleton and dangles once that is cleared; a test that clears it has to fetch
  // it again.
  ClientInfo* client_ = nullptr;

 private:
  std::string savedWritablePath_;
};

struct DeviceCase {
  const char* name;
  float screenWidth;
  GraphicsCapabilities graphics;
  int points;
};

TEST_F(ClientInfoTest, DeviceScoreAddsTheLowEndSigns) {
  // A width of 1024 or less, after dropping the fraction, adds 3. Textures of 2048 or less add 2,
  // while 4096 adds nothing. Each of the two missing features adds 1. The narrow screen with small
  // textures gets 3 + 2 = 5, and everything low gets 3 + 2 + 1 + 1 = 7.
  const std::vector<DeviceCase> cases = {
      {"narrow screen, small textures", 1024.0f, {2048, true, true}, 5},
      {"narrow screen, large textures", 1024.0f, {4096, true, true}, 3},
      {"wide screen by a fraction counts as narrow", 1024.9f, {4096, true, true}, 3},
      {"wide screen", 1025.0f, {4096, true, true}, 0},
      {"wide screen, nothing supported", 1920.0f, {1024, false, false}, 4},
      {"everything low", 800.0f, {2048, false, false}, 7},
      {"a driver with nothing", 1920.0f, GraphicsCapabilities(), 4},
      {"only ETC missing", 1025.0f, {8192, true, false}, 1},
  };
  for (const DeviceCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // Without this, each case after the first would be answered from the stored 5.
    engine::SettingsStore::getInstance().deleteValueForKey(ClientInfo::kMeasurePointKey);
    client_->setScreenWidth(testCase.screenWidth);
    GraphicsCapabilities::install(testCase.graphics);
    EXPECT_EQ(client_->detectDevice(), testCase.points > ClientInfo::kLowEndScoreAbove);
    // The default of -1 tells a missing score from a real score of 0.
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey(ClientInfo::kMeasurePointKey, -1),
              testCase.points);
  }
}

TEST_F(ClientInfoTest, NoScoreIsStoredBeforeTheDriverIsReported) {
  client_->setScreenWidth(640.0f);  // would score as low-end
  testsupport::LogCapture logs;
  // No graphics are installed yet. The answer is false although 640 is narrow, and nothing is
  // stored, so a later call can still measure.
  EXPECT_FALSE(client_->detectDevice());
  EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey(ClientInfo::kMeasurePointKey, -1), -1);
  EXPECT_TRUE(logs.contains("before the graphics driver was reported"));
  // Once reported, the score is made and kept.
  GraphicsCapabilities::install({2048, true, true});
  EXPECT_TRUE(client_->detectDevice());
  EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey(ClientInfo::kMeasurePointKey, -1), 5);
  // A lost surface does not undo a score already kept.
  GraphicsCapabilities::forget();
  // The stored 5 answers, so the missing graphics no longer matter.
  EXPECT_TRUE(client_->detectDevice());
}

TEST_F(ClientInfoTest, StoredScoreIsAnsweredWithoutLookingAtTheDevice) {
  // 4 and 5 lie on either side of the limit. No graphics are installed here, so the true answers
  // can come just from the store.
  const std::vector<std::pair<int, bool>> stored = {{0, false}, {4, false}, {5, true}, {9, true}};
  client_->setScreenWidth(640.0f);  // would score as low-end
  for (const auto& [points, lowEnd] : stored) {
    SCOPED_TRACE(points);
    engine::SettingsStore::getInstance().setIntegerForKey(ClientInfo::kMeasurePointKey, points);
    EXPECT_EQ(client_->detectDevice(), lowEnd);
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey(ClientInfo::kMeasurePointKey, -1), points);
  }
  // A value that is no score (below -1) is measured again.
  GraphicsCapabilities::install(GraphicsCapabilities());
  engine::SettingsStore::getInstance().setIntegerForKey(ClientInfo::kMeasurePointKey, -7);
  EXPECT_TRUE(client_->detectDevice());
  // An installed default object counts as reported: 3 for the width plus 4 for a driver with
  // nothing.
  EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey(ClientInfo::kMeasurePointKey, -1), 7);
}

TEST_F(ClientInfoTest, ScoreIsKeptAcrossARestart) {
  client_->setScreenWidth(1024.0f);
  GraphicsCapabilities::install({2048, true, true});
  EXPECT_TRUE(client_->detectDevice());

  // The next run of the process: a new store reads the file, a better device
  // report changes nothing because the score is measured once.
  engine::SettingsStore::destroyInstance();
  Singleton<ClientInfo>::singletonClearFunc();
  client_ = Singleton<ClientInfo>::instance(false);
  client_->setScreenWidth(2400.0f);
  // Measured afresh, this device would score 0, so the 5 below can just be the one read back from
  // the file.
  GraphicsCapabilities::install({16384, true, true});
  EXPECT_TRUE(client_->detectDevice());
  EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey(ClientInfo::kMeasurePointKey, -1), 5);
}

TEST_F(ClientInfoTest, NetworkChangeIsAnnouncedBeforeTheStatusIsStored) {
  std::vector<int> statusSeenByListener;
  // The listener reads the status during the event, which is how the test sees that the new value
  // is stored afterwards.
  events().addCustomEventListener("event_newwork_change", [&](engine::CustomEvent* event) {
    EXPECT_EQ(event->getUserData(), nullptr);
    statusSeenByListener.push_back(client_->getNetworkStatus());
  });
  struct Step {
    int status;
    bool force;
    bool announced;
  };
  // Starting from 0, a status is announced when it differs from the current one or when force is
  // set: 0 is silent, 2 is announced, 2 again is silent, and a forced 2 is announced again.
  const std::vector<Step> steps = {{0, false, false}, {2, false, true}, {2, false, false},
                                   {2, true, true},   {5, true, true},  {0, false, true}};
  size_t announcements = 0;
  int previous = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(::testing::Message() << step.status << " force=" << step.force);
    client_->setNetworkStatus(step.status, step.force);
    if (step.announced) {
      ++announcements;
      // Fatal on purpose: back() on an empty vector is undefined.
      ASSERT_EQ(statusSeenByListener.size(), announcements);
      EXPECT_EQ(statusSeenByListener.back(), previous) << "listeners read the previous status";
    }
    EXPECT_EQ(statusSeenByListener.size(), announcements);
    EXPECT_EQ(client_->getNetworkStatus(), step.status);
    previous = step.status;
  }
}

TEST_F(ClientInfoTest, RoundTripTimeIsAnnouncedNotStored) {
  std::vector<int> delays;
  events().addCustomEventListener("event_update_network_delay", [&](engine::CustomEvent* event) {
    // The event carries a pointer to the value, so the number is copied while the callback runs.
    // -1 passes through unchanged.
    delays.push_back(*static_cast<int*>(event->getUserData()));
  });
  client_->setRTT(120);
  client_->setRTT(-1);
  EXPECT_EQ(delays, (std::vector<int>{120, -1}));
}

TEST_F(ClientInfoTest, FactsStartEmptyAndPermissionsUnchecked) {
  EXPECT_EQ(client_->getIMEI(), "");
  EXPECT_EQ(client_->getOSVersionInt(), 0);
  EXPECT_EQ(client_->getNetworkStatus(), 0);
  EXPECT_FALSE(client_->getPermissionState(ClientInfo::PermissionRecordAudio));
}

}  // namespace
