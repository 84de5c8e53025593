// The hall link on real sockets and the virtual clock: the login and its
// results, the heartbeat and the round-trip time, the silence check and the
// foreground reset, the reconnect ticks after drops, refused and stalled
// connects up to the box and its two buttons, a login never answered taken
// as a drop, and the protocol errors' back-off.
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "network/UpdateResManager.h"
#include "support/LoopbackTcpServer.h"

namespace {

using namespace apptest;
using testsupport::LoopbackGameServer;

// A scene that runs a battle, for the cases where no box may come.
class BattleHostScene : public SceneBase {
 public:
  static BattleHostScene* create() {
    auto* scene = new BattleHostScene();
    scene->init();
    scene->autorelease();
    return scene;
  }
  bool init() override {
    if (!SceneBase::init()) return false;
    ui_ = engine::Layer::create();
    addChild(ui_);
    return true;
  }
  engine::Node* getUILayer() const override { return ui_; }
  bool isBattleHost() const override { return true; }

 private:
  engine::Node* ui_ = nullptr;
};

TEST_F(LinkTest, TheLoginCarriesTheKeyAndItsResultStartsTheHeartbeatOrLogsOut) {
  struct Case {
    int32_t result;
    bool accepted;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.result);
    LoopbackGameServer server;
    server.answerAsHall(c.result);
    server.start();
    PlayerInfo::instance(true)->setSocketPort(server.port());
    hallConnectedEvents_ = 0;
    shell_.loginStates.clear();
    MessageTip::clearTipQueue();
    countHallConnected();
    controller().toHallSocketConnect();
    ASSERT_TRUE(pump([&] { return !server.requestsWithId(ShellReplies::kHallLogin).empty(); }));
    const std::string login = server.requestsWithId(ShellReplies::kHallLogin)[0];
    EXPECT_EQ(login, LoopbackGameServer::message(10101, std::string("key-7") + '\0'));
    EXPECT_EQ(login.size(), 5u + 5u);

    if (c.accepted) {
      ASSERT_TRUE(pump([&] { return hallConnectedEvents_ == 1; }));
      ASSERT_TRUE(pump([&] { return server.requestsWithId(10103).size() == 1; })) << "one heartbeat at once";
      runFor(4.9);
      settle();
      EXPECT_EQ(server.requestsWithId(10103).size(), 1u);
      runFor(0.2);
      EXPECT_TRUE(pump([&] { return server.requestsWithId(10103).size() == 2; })) << "then one every 5 s";
      EXPECT_TRUE(shell_.loginStates.empty());
    } else {
      ASSERT_TRUE(pump([&] { return !shell_.loginStates.empty(); }));
      EXPECT_EQ(shell_.loginStates, std::vector<int>{12});
      EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + text("login_server_error")});
      EXPECT_FALSE(text("login_server_error").empty());
      runFor(6.0);
      settle();
      EXPECT_EQ(server.requestsWithId(10103).size(), 0u) << "no heartbeat";
      EXPECT_EQ(hallConnectedEvents_, 0);
    }
    g_SocketHall.stop();
    controller().stopHeatBeat();
    director().getEventDispatcher()->removeCustomEventListeners(GameController::kHallConnectedEvent);
  }
}

TEST_F(LinkTest, AHeartbeatAnswered230MillisecondsLaterGivesThatRoundTrip) {
  hall_.answer(10103, std::vector<std::string>{});  // answered by hand below
  std::vector<int> delays;
  director().getEventDispatcher()->addCustomEventListener(
      ClientInfo::kNetworkDelayEvent,
      [&delays](engine::CustomEvent* event) { delays.push_back(*static_cast<int*>(event->getUserData())); });
  countHallConnected();
  loggedIn();
  ASSERT_TRUE(pump([&] { return hallRequests(10103) == 1; }));
  EXPECT_TRUE(controller().getHallHeartbeatAwaited());
  clock_.advanceMilliseconds(230);
  hall_.push(LoopbackGameServer::message(20103));
  ASSERT_TRUE(pump([&] { return !delays.empty(); }));
  EXPECT_EQ(delays, std::vector<int>{230});
  EXPECT_EQ(controller().getLastHallHeartbeat(), TimeUtils::time()) << "the answer counts as heard";
  EXPECT_FALSE(controller().getHallHeartbeatAwaited());
  controller().sendHeatBeat();
  EXPECT_TRUE(controller().getHallHeartbeatAwaited());
  controller().stopHeatBeat();
  EXPECT_FALSE(controller().getHallHeartbeatAwaited()) << "a stopped heartbeat is owed nothing";
}

TEST_F(LinkTest, SilenceOfMoreThanFifteenSecondsReopensTheLinkAndLogsInAgain) {
  countHallConnected();
  loggedIn();
  // Answered every 5 s, the checks never fire (each answer is let in before the clock moves on).
  for (int beat = 0; beat < 12; ++beat) {
    runFor(5.0);
    ASSERT_TRUE(pump([&] { return TimeUtils::time() - controller().getLastHallHeartbeat() <= 5; })) << beat;
  }
  settle();
  EXPECT_EQ(hall_.connectionsAccepted(), 1);

  hall_.answer(10103, std::vector<std::string>{});
  ASSERT_TRUE(pump([&] { return controller().getLastHallHeartbeat() > 0; }));
  const int32_t last = controller().getLastHallHeartbeat();
  clockAt(last + 15);
  controller().checkChatHeatBeat();
  settle();
  EXPECT_EQ(hall_.connectionsAccepted(), 1) << "15 s is not more than 15 s";
  clockAt(last + 16);
  controller().checkChatHeatBeat();
  ASSERT_TRUE(pump([&] { return hallRequests(10101) == 2; }));
  EXPECT_EQ(hall_.connectionsAccepted(), 2);
  EXPECT_EQ(hall_.received().back().connection, 2) << "the new connection logs in";
}

TEST_F(LinkTest, AfterTheForegroundNoSilenceCheckFiresUntilTheServerAnswers) {
  hall_.answer(10103, std::vector<std::string>{});
  countHallConnected();
  loggedIn();
  director().getEventDispatcher()->dispatchCustomEvent(AppDelegate::kEnterForegroundEvent);
  EXPECT_EQ(controller().getLastHallHeartbeat(), -1);
  runFor(40.0);
  settle();
  EXPECT_EQ(hall_.connectionsAccepted(), 1);

  hall_.push(LoopbackGameServer::message(20103));
  ASSERT_TRUE(pump([&] { return controller().getLastHallHeartbeat() > 0; }));
  runFor(21.0);
  EXPECT_TRUE(pump([&] { return hall_.connectionsAccepted() == 2; })) << "the answer re-arms the check";
}

TEST_F(LinkTest, ADropGivesTwoTicksOneSecondApartAndASecondDropAddsNone) {
  countHallConnected();
  loggedIn();
  // The ticks' connects go to a server that never answers, so they stay pending.
  testsupport::StalledTcpListener stalled;
  ASSERT_TRUE(stalled.ready());
  controller().setHallSocketHostAndPost("127.0.0.1", stalled.port());
  hall_.dropConnection();
  ASSERT_TRUE(pump([&] { return controller().getHallDisconnects() == 1; }));
  runFor(0.5);
  controller().onHallSocketDisconnected();  // a second drop before the first tick
  EXPECT_EQ(controller().getHallDisconnects(), 2);
  runFor(0.4);
  EXPECT_EQ(controller().getHallReconnectAttempts(), 0);
  runFor(0.2);
  EXPECT_EQ(controller().getHallReconnectAttempts(), 1);
  EXPECT_EQ(controller().getHallDisconnects(), 0);
  runFor(0.8);
  EXPECT_EQ(controller().getHallReconnectAttempts(), 1);
  runFor(0.2);
  EXPECT_EQ(controller().getHallReconnectAttempts(), 2);
  runFor(0.7);  // the stalled connect has not timed out yet
  EXPECT_EQ(controller().getHallReconnectAttempts(), 2);
}

// How the hall server fails the reconnects.
enum HallFailure { kRefused, kStalled, kClosedOnAccept };

class HallBoxTest : public LinkTest, public ::testing::WithParamInterface<HallFailure> {
 protected:
  // Failed connects until the box, from a logged-in link.
  void failUntilTheBox(bool inBattle, int& highest, int& seconds) {
    countHallConnected();
    loggedIn();
    connectionsBefore_ = hall_.connectionsAccepted();
    if (GetParam() == kStalled) {
      ASSERT_TRUE(stalled_.ready());
      controller().setHallSocketHostAndPost("127.0.0.1", stalled_.port());
    } else if (GetParam() == kRefused) {
      hall_.setRefusing(true);
    } else {
      hall_.setClosingOnAccept(true);
    }
    if (inBattle) {
      BattleHostScene::create()->enter();
      frame();
    }
    hall_.dropConnection();
    ASSERT_TRUE(pump([&] { return controller().getHallDisconnects() == 1; }));
    highest = 0;
    seconds = 0;
    int lastAttempts = 0;
    while (seconds < 1000) {
      runFor(1.0);
      ++seconds;
      // A refused or closed connect ends at once; a stalled one when the clock
      // passes its time-out (a moment is all it is given meanwhile).
      pump([] { return !g_SocketHall.isRunning(); },
           GetParam() == kStalled ? std::chrono::milliseconds(20) : testsupport::kStallLimit);
      const int now = controller().getHallReconnectAttempts();
      highest = std::max(highest, now);
      if (now < lastAttempts) break;  // the 120th tick reset the count
      lastAttempts = now;
    }
  }
  testsupport::StalledTcpListener stalled_;
  int connectionsBefore_ = 0;
};

TEST_P(HallBoxTest, FailedReconnectsReachTheBoxAtTheHundredAndTwentiethTick) {
  int highest = 0;
  int seconds = 0;
  failUntilTheBox(false, highest, seconds);
  EXPECT_EQ(highest, 119);
  EXPECT_EQ(controller().getHallReconnectAttempts(), 0);
  ASSERT_EQ(boxes().size(), 1u);
  CommonMessageBoxUI* box = boxes()[0];
  EXPECT_EQ(box->getViewID(), PopUpViewManager::kSystemMessageViewId);
  EXPECT_EQ(box->getContentLabel()->getString(), text("common_networkError"));
  EXPECT_EQ(box->getOkButton()->getTitleForState(1), text("common_reLoginGame"));
  EXPECT_EQ(box->getCancelButton()->getTitleForState(1), text("common_reconnect"));
  EXPECT_FALSE(text("common_networkError").empty());
  // At most the tick's one connect a second (the drop's first tick and the
  // reschedule of a closed link may meet in one second).
  EXPECT_LE(hall_.connectionsAccepted() - connectionsBefore_, seconds + 1);

  // Try again: the hall takes connections again and the same controller logs in.
  hall_.setRefusing(false);
  hall_.setClosingOnAccept(false);
  controller().setHallSocketHostAndPost(hall_.host(), hall_.port());
  // A connect still pending on the silent server would take the button's start.
  if (GetParam() == kStalled) g_SocketHall.stop();
  const int before = hallConnectedEvents_;
  press(box, box->getCancelButton());
  EXPECT_TRUE(pump([&] { return hallConnectedEvents_ == before + 1; }));
}

TEST_P(HallBoxTest, InABattleTheHundredAndTwentiethTickShowsNoBox) {
  int highest = 0;
  int seconds = 0;
  failUntilTheBox(true, highest, seconds);
  EXPECT_EQ(highest, 119);
  EXPECT_EQ(controller().getHallReconnectAttempts(), 0) << "the count is still reset";
  EXPECT_TRUE(boxes().empty());
}

std::string failureName(const ::testing::TestParamInfo<HallFailure>& info) {
  switch (info.param) {
    case kRefused:
      return "Refused";
    case kStalled:
      return "Stalled";
    default:
      return "ClosedOnAccept";
  }
}

INSTANTIATE_TEST_SUITE_P(RefusedStalledOrClosed, HallBoxTest, ::testing::Values(kRefused, kStalled, kClosedOnAccept),
                         failureName);

TEST_F(LinkTest, AnAcceptedLoginStartsTheTickCountOver) {
  countHallConnected();
  loggedIn();
  for (int drop = 1; drop <= 3; ++drop) {
    hall_.dropConnection();
    ASSERT_TRUE(pump([&] { return controller().getHallDisconnects() == 1; })) << drop;
    runFor(1.1);
    ASSERT_TRUE(pump([&] { return hallConnectedEvents_ == 1 + drop; })) << drop;
    runFor(1.0);  // the second tick of the drop finds the link running
    settle();
  }
  EXPECT_LE(controller().getHallReconnectAttempts(), 1) << "short drops never add up towards the box";
}

// A hall server that takes the link and answers nothing.
class SilentHallTest : public LinkTest {
 protected:
  void loginSent() {
    hall_.setSilent(true);
    countHallConnected();
    controller().toHallSocketConnect();
    ASSERT_TRUE(pump([this] { return hallRequests(10101) == 1; }));
    EXPECT_TRUE(controller().getHallLoginAwaited());
  }
  // The link stays up for 15 s from now, then it is dropped.
  void droppedAfterFifteenSeconds() {
    runFor(14.9);
    settle();
    EXPECT_TRUE(g_SocketHall.isRunning()) << "the login is waited for 15 s";
    runFor(0.2);
    EXPECT_FALSE(g_SocketHall.isRunning()) << "then the link is dropped";
  }
};

// 15 s after each login the link counts as dropped, so the drop's two
// reconnect ticks follow, the first of them connecting and logging in again,
// and the 120th tick shows the box, about 16 minutes in.
TEST_F(SilentHallTest, ALoginNeverAnsweredIsADropThatReconnectsUntilTheBox) {
  loginSent();
  droppedAfterFifteenSeconds();
  EXPECT_EQ(controller().getHallDisconnects(), 1);
  runFor(1.0);
  ASSERT_TRUE(pump([this] { return hallRequests(10101) == 2; })) << "the first tick connects and logs in again";
  EXPECT_EQ(controller().getHallReconnectAttempts(), 1);

  // On to the box, a second at a time; a link being made is awaited until its login is out.
  std::vector<int> loginSeconds{0, 16};
  int second = 16;
  int boxAt = 0;
  while (second < 1100 && boxAt == 0) {
    runFor(1.0);
    ++second;
    ASSERT_TRUE(pump([this] {
      return !g_SocketHall.isRunning() ||
             (controller().getHallLoginAwaited() && hallRequests(10101) == size_t(hall_.connectionsAccepted()));
    })) << second;
    if (hallRequests(10101) > loginSeconds.size()) loginSeconds.push_back(second);
    if (!boxes().empty()) boxAt = second;
  }
  EXPECT_EQ(hallConnectedEvents_, 0);
  // A login every 16 s: 15 s of waiting, then the drop's first tick a second later.
  ASSERT_EQ(loginSeconds.size(), 61u);
  for (size_t i = 1; i < loginSeconds.size(); ++i) EXPECT_NEAR(loginSeconds[i] - loginSeconds[i - 1], 16, 1) << i;
  EXPECT_NEAR(boxAt, 961, 2) << "the 120th tick, the second of the 60th drop";
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0]->getContentLabel()->getString(), text("common_networkError"));
  EXPECT_EQ(controller().getHallReconnectAttempts(), 0) << "the box starts the count over";
}

// The login's wait counts only time in the foreground: back from the
// background it starts over (no reconnect for the time away), and an answer
// ends it.
TEST_F(SilentHallTest, TheLoginIsWaitedForAfreshAfterTheForegroundAndAnAnswerEndsTheWait) {
  loginSent();
  runFor(10.0);
  director().getEventDispatcher()->dispatchCustomEvent(AppDelegate::kEnterForegroundEvent);
  droppedAfterFifteenSeconds();

  // The next login is answered late, within the 15 s: the link stays.
  runFor(1.0);
  ASSERT_TRUE(pump([this] { return hallRequests(10101) == 2; }));
  runFor(14.0);
  hall_.setSilent(false);
  hall_.push(LoopbackGameServer::hallLoginResult(1));
  ASSERT_TRUE(pump([this] { return hallConnectedEvents_ == 1; }));
  EXPECT_FALSE(controller().getHallLoginAwaited());
  // The heartbeat takes over, each answer let in before the clock moves on.
  for (int beat = 0; beat < 6; ++beat) {
    runFor(5.0);
    ASSERT_TRUE(pump([this] { return !controller().getHallHeartbeatAwaited(); })) << beat;
  }
  settle();
  EXPECT_EQ(hall_.connectionsAccepted(), 2);
  EXPECT_TRUE(g_SocketHall.isRunning());
}

// A hall server that sends a frame over the socket's cap after every accepted
// login: each login is accepted, so the tick count alone would start over for
// ever. The protocol errors back off from 1 s doubling, the fifth shows the
// box once, and no more logins follow while it is up.
TEST_F(LinkTest, AFrameOverTheCapAfterEveryLoginBacksOffAndEndsWithTheBoxOnce) {
  // One byte over a megabyte of world line: more than the receive ring holds.
  const std::string poison = LoopbackGameServer::message(20201, std::string(1048768 - 4, 'x'));
  hall_.answer(10101, [&poison](const std::string&) {
    return std::vector<std::string>{LoopbackGameServer::hallLoginResult(1), poison};
  });
  countHallConnected();
  loggedIn();
  // The first login, its poison and the drop, before the clock moves: the
  // seconds below are those of the logins after it.
  ASSERT_TRUE(pump([this] { return hallRequests(10101) == 1 && !g_SocketHall.isRunning(); }));
  std::vector<int> loginSeconds;
  size_t logins = 1;
  int boxesSeen = 0;
  for (int second = 1; second <= 180; ++second) {
    runFor(1.0);
    // A connect, its login, the poison and the drop take a few milliseconds;
    // a connection the server has accepted has brought its login.
    pump([this] { return !g_SocketHall.isRunning() && hallRequests(10101) == size_t(hall_.connectionsAccepted()); });
    if (hallRequests(10101) != logins) {
      logins = hallRequests(10101);
      loginSeconds.push_back(second);
    }
    if (!boxes().empty() && boxesSeen == 0) boxesSeen = second;
  }
  EXPECT_EQ(hallRequests(10101), 5u) << "the first login and four after the back-offs";
  EXPECT_EQ(hall_.connectionsAccepted(), 5);
  // 1, 2, 4 and 8 s after each drop (a frame of virtual time may pass before the drop is seen).
  ASSERT_EQ(loginSeconds.size(), 4u);
  const int expected[] = {1, 3, 7, 15};
  for (size_t i = 0; i < loginSeconds.size(); ++i) {
    EXPECT_NEAR(loginSeconds[i], expected[i], 1) << i;
  }
  ASSERT_EQ(boxes().size(), 1u) << "the box shows once";
  EXPECT_EQ(boxes()[0]->getContentLabel()->getString(), text("common_networkError"));
  EXPECT_NEAR(boxesSeen, 31, 1) << "16 s after the fifth error";
  EXPECT_EQ(controller().getHallProtocolErrors(), 0) << "the box starts the count over";
}

// A protocol error now and then, each after a minute of a quiet link, never
// adds up towards the box.
TEST_F(LinkTest, AMinuteOfAQuietLinkForgetsTheProtocolErrors) {
  const std::string poison = LoopbackGameServer::message(20201, std::string(1048768 - 4, 'x'));
  // Heartbeats go unanswered and the silence check idles (as after the
  // foreground), so that only the poison ends a link.
  hall_.answer(10103, std::vector<std::string>{});
  countHallConnected();
  loggedIn();
  for (int error = 1; error <= 8; ++error) {
    director().getEventDispatcher()->dispatchCustomEvent(AppDelegate::kEnterForegroundEvent);
    const int before = hall_.connectionsAccepted();
    hall_.push(poison);
    // The socket stops before the main thread has taken its error.
    ASSERT_TRUE(pump([this] { return !g_SocketHall.isRunning() && controller().getHallProtocolErrors() != 0; }))
        << error;
    EXPECT_EQ(controller().getHallProtocolErrors(), 1) << error;
    runFor(1.1);
    ASSERT_TRUE(pump([&] { return hallConnectedEvents_ == 1 + error; })) << error;
    EXPECT_EQ(hall_.connectionsAccepted(), before + 1);
    director().getEventDispatcher()->dispatchCustomEvent(AppDelegate::kEnterForegroundEvent);
    runFor(59.0);
    EXPECT_EQ(controller().getHallProtocolErrors(), 1) << "59 s up is not yet a quiet minute";
    runFor(1.1);
    EXPECT_EQ(controller().getHallProtocolErrors(), 0) << error;
  }
  EXPECT_TRUE(boxes().empty());
}

}  // namespace
