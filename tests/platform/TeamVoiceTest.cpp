// Team voice chat against the desktop voice stand-in: set-up order, the poll
// step, room notifications as events, the controls, calls before set-up,
// destruction through the clear list, and secrets kept out of the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "foundation/SingletonClear.h"
#include "info/PlayerInfo.h"
#include "network/GVoiceManager.h"
#include "platform/desktop/DesktopTeamVoice.h"
#include "support/LogCapture.h"

namespace {

using desktop::DesktopTeamVoice;
using desktop::VoiceCall;

// Larger than 32 bits can hold, so an id narrowed on its way to the voice service would no longer
// read "73310042981".
constexpr int64_t kPlayerId = 73310042981LL;
// The build's voice settings, handed to this test by the build.
constexpr const char* kBuildAppId = IRONVALE_TEST_VOICE_APP_ID;
constexpr const char* kBuildAppKey = IRONVALE_TEST_VOICE_APP_KEY;

// Counts the deliveries of one custom event for as long as the object lives. The listener captures
// this, so the destructor must remove it. Declared as a local in a test body, a counter is
// destroyed before TearDown resets the director that holds its listener.
class EventCount {
 public:
  explicit EventCount(const char* name) {
    listener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        name, [this](engine::CustomEvent*) { ++count_; });
  }
  ~EventCount() { engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_); }
  int count() const { return count_; }

 private:
  engine::EventListenerCustom* listener_ = nullptr;
  int count_ = 0;
};

class TeamVoiceTest : public ::testing::Test {
 protected:
  // Singletons left by an earlier test go first, then the director is reset. The player id is set
  // before any test calls init, which reads it for the voice identity.
  void SetUp() override {
    SingletonClear::singleton_clear_funs.run();
    engine::Director::getInstance()->reset();
    PlayerInfo::instance(true)->setPlayerId(kPlayerId);
    TeamVoiceEngine::install(&service_);
  }
  // The clear list runs while service_ is still installed, because deleting the manager closes the
  // devices, quits the room and withdraws the notify object through the service. Uninstalling
  // comes last for that reason.
  void TearDown() override {
    SingletonClear::singleton_clear_funs.run();
    engine::Director::getInstance()->reset();
    TeamVoiceEngine::install(nullptr);
  }

  // Looked up on each call instead of kept, so that after the clear list has run the next call
  // reaches a new manager and not the deleted one.
  GVoiceManager& voice() { return *GVoiceManager::instance(true); }
  // One director step runs the manager's poll once, and the service hands over its queued
  // notifications in that poll.
  void frame() { engine::Director::getInstance()->step(0.02f); }
  std::vector<std::string> operations() const {
    std::vector<std::string> names;
    for (const VoiceCall& call : service_.calls()) names.push_back(call.operation);
    return names;
  }

  DesktopTeamVoice service_;
};

TEST_F(TeamVoiceTest, InitGivesTheIdentityThenInitialisesNotifiesAndSetsTalkMode) {
  voice().init();
  const std::vector<VoiceCall> expected = {
      {"setAppInformation", {kBuildAppId, kBuildAppKey, "73310042981"}},
      {"initialise", {}},
      {"setNotifyObject", {"object"}},
      {"setMode", {"0"}},
  };
  EXPECT_EQ(service_.calls(), expected);
  EXPECT_EQ(service_.notifyObject(), static_cast<const TeamVoiceNotify*>(&voice()));
  EXPECT_EQ(service_.pollCount(), 0u) << "polling starts with the next frame";

  // A second init repeats the set-up (a new player's id) and keeps one poll step.
  PlayerInfo::instance(true)->setPlayerId(-5);
  voice().init();
  // Each init makes the same four calls, so two of them give 4 + 4 = 8.
  EXPECT_EQ(service_.calls().size(), 8u);
  EXPECT_EQ(service_.openId(), "-5");
  frame();
  // If the second init had scheduled another poll step, this single frame would count 2.
  EXPECT_EQ(service_.pollCount(), 1u);
  frame();
  EXPECT_EQ(service_.pollCount(), 2u);
}

TEST_F(TeamVoiceTest, JoinNotificationsArriveFromThePollAndOnlyJoinedStoresTheRoom) {
  EventCount joined(GVoiceManager::kJoinSuccessEvent);
  voice().init();
  voice().JoinTeamRoom("team-7", 10000);
  // The 10000 passed in does not reach the service: the manager sends 5000, as it also does when 0
  // is passed or when quitting.
  EXPECT_EQ(service_.callsOf("joinTeamRoom"), (std::vector<VoiceCall>{{"joinTeamRoom", {"team-7", "5000"}}}));
  EXPECT_EQ(joined.count(), 0) << "nothing is delivered outside the poll";
  frame();
  EXPECT_EQ(joined.count(), 1);
  EXPECT_EQ(voice().getRoomName(), "team-7");

  // The notifications do arrive in the poll, but these codes neither raise the event nor touch the
  // name. The different room name makes an unwanted overwrite visible.
  for (const int code : {0, 2, 6, -1}) {
    SCOPED_TRACE(code);
    service_.queueJoinNotification(code, "other-room");
    frame();
    EXPECT_EQ(joined.count(), 1);
    EXPECT_EQ(voice().getRoomName(), "team-7");
  }
}

TEST_F(TeamVoiceTest, QuitCodesSixAnd0x2001AnnounceTheQuitAndKeepTheRoomName) {
  EventCount quit(GVoiceManager::kQuitSuccessEvent);
  voice().init();
  voice().JoinTeamRoom("team-7", 0);
  frame();
  struct QuitCase {
    int code;
    int announced;
  };
  // 8193 is 0x2001. The rows with 7 and 0x2000 sit right beside the two accepted codes, so a range
  // check or a bit test in place of exact values would be noticed.
  const QuitCase cases[] = {{6, 1}, {8193, 1}, {1, 0}, {7, 0}, {0x2000, 0}};
  int expected = 0;
  for (const QuitCase& row : cases) {
    SCOPED_TRACE(row.code);
    service_.queueQuitNotification(row.code, "team-7");
    frame();
    // One counter spans all the rows, so the expected value is a running total: 1, 2, 2, 2, 2.
    expected += row.announced;
    EXPECT_EQ(quit.count(), expected);
    EXPECT_EQ(voice().getRoomName(), "team-7");
  }
}

TEST_F(TeamVoiceTest, ControlsReachTheServiceAndTheSpeakerOpensAtEighty) {
  voice().init();
  // Drops the four set-up calls, so that the list compared below starts with the first control.
  service_.clearCalls();
  voice().SetSpeakerVolume(30);
  voice().OpenSpeaker();
  EXPECT_TRUE(service_.isSpeakerOpen());
  // OpenSpeaker sets the volume itself after opening, which replaces the 30 set before and
  // explains the second setSpeakerVolume in the list.
  EXPECT_EQ(service_.speakerVolume(), 80);
  voice().OpenMic();
  voice().SetMicVolume(45);
  voice().onPause();
  EXPECT_TRUE(service_.isPaused());
  voice().onResume();
  // This one call produces the last three operations: the microphone and the speaker are closed
  // before the room is left.
  voice().QuitRoom("team-7");
  const std::vector<std::string> expected = {"setSpeakerVolume", "openSpeaker",  "setSpeakerVolume",
                                             "openMicrophone",   "setMicrophoneVolume", "pause",
                                             "resume",           "closeMicrophone", "closeSpeaker",
                                             "quitRoom"};
  EXPECT_EQ(operations(), expected);
  EXPECT_EQ(service_.callsOf("quitRoom")[0].arguments, (std::vector<std::string>{"team-7", "5000"}));
  EXPECT_EQ(service_.microphoneVolume(), 45);
  EXPECT_FALSE(service_.isMicrophoneOpen());
  EXPECT_FALSE(service_.isSpeakerOpen());
  EXPECT_FALSE(service_.isPaused());
}

TEST_F(TeamVoiceTest, BeforeAnEngineIsObtainedNothingButInitActs) {
  // Without a voice service installed, init finds none and sets nothing up.
  TeamVoiceEngine::install(nullptr);
  voice().init();
  EXPECT_FALSE(voice().hasVoiceEngine());
  // The poll step is scheduled only when init has found a service, so a failed init leaves nothing
  // running each frame.
  EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isScheduled(&GVoiceManager::pollStep, &voice()));
  TeamVoiceEngine::install(&service_);
  // Installed now, but not obtained yet: every call is ignored.
  voice().JoinTeamRoom("team-7", 0);
  voice().QuitRoom("team-7");
  voice().OpenMic();
  voice().CloseMic();
  voice().OpenSpeaker();
  voice().CloseSpeaker();
  voice().SetSpeakerVolume(10);
  voice().SetMicVolume(10);
  voice().onPause();
  voice().onResume();
  // Called directly because no poll is scheduled at this point and a frame alone would not reach
  // the manager's own check.
  voice().pollStep(0.0f);
  frame();
  EXPECT_TRUE(service_.calls().empty());
  EXPECT_EQ(service_.pollCount(), 0u);
  voice().init();
  EXPECT_TRUE(voice().hasVoiceEngine());
  EXPECT_EQ(operations().front(), "setAppInformation");
}

TEST_F(TeamVoiceTest, TheClearListQuitsTheStoredRoomAndStopsPolling) {
  voice().init();
  voice().OpenMic();
  voice().OpenSpeaker();
  voice().JoinTeamRoom("team-9", 0);
  // The join answer has to be polled before the clear: only then is the room name stored, and the
  // manager's destruction takes the room to quit from that name.
  frame();
  ASSERT_EQ(service_.joinedRoom(), "team-9");
  service_.clearCalls();
  const size_t pollsBefore = service_.pollCount();

  SingletonClear::singleton_clear_funs.run();
  const std::vector<std::string> expected = {"closeMicrophone", "closeSpeaker", "quitRoom", "setNotifyObject"};
  // The notify object is withdrawn last, after the quit has been sent.
  EXPECT_EQ(operations(), expected);
  EXPECT_EQ(service_.callsOf("quitRoom")[0].arguments, (std::vector<std::string>{"team-9", "5000"}));
  EXPECT_EQ(service_.notifyObject(), nullptr) << "the service must not notify the deleted manager";
  frame();
  // An unchanged count shows that the step was unscheduled; otherwise the scheduler would go on
  // calling a deleted manager.
  EXPECT_EQ(service_.pollCount(), pollsBefore);
  EXPECT_EQ(service_.pendingNotifications(), 1u) << "the quit's answer waits for the next manager's poll";

  // The next manager sets up again and hears the answer.
  EventCount quit(GVoiceManager::kQuitSuccessEvent);
  voice().init();
  frame();
  // The quit's answer is queued in the service, which outlives the manager, so the first poll of
  // the new manager delivers it.
  EXPECT_EQ(quit.count(), 1);
  EXPECT_EQ(service_.joinedRoom(), "");
}

TEST_F(TeamVoiceTest, TheLogNeverHoldsTheAppKeyOrTheOpenId) {
  testsupport::LogCapture log;
  const engine::LogLevel savedLevel = engine::logLevel();
  // Debug messages are let through as well, so the search below covers the most detailed output.
  engine::setLogLevel(engine::LogLevel::Debug);
  voice().init();
  voice().JoinTeamRoom("team-7", 0);
  frame();
  // Restored before the ASSERT, which leaves the test body on failure and would otherwise keep the
  // Debug level for later tests.
  engine::setLogLevel(savedLevel);
  ASSERT_EQ(voice().getRoomName(), "team-7");
  // With no lines captured, the loop below would pass without checking anything.
  EXPECT_FALSE(log.lines().empty()) << "the set-up is logged";
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.message.find(kBuildAppKey), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("73310042981"), std::string::npos) << line.message;
  }
}

}  // namespace
