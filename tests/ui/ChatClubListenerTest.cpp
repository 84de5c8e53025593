// The alliance chat's link on a real socket and the virtual clock: when init
// connects, the login and its result, the history request, the heartbeat and
// the silence check, the silent restarts and the tenth failure, being kicked,
// ending the link, leaving and joining an alliance, and the restart.
#include <gtest/gtest.h>

#include "app/LinkTestSupport.h"
#include "foundation/SingletonClear.h"
#include "info/RedPointInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"

namespace {

using namespace apptest;
using testsupport::LoopbackGameServer;

class ChatClubTest : public LinkHttpTest {
 protected:
  void SetUp() override {
    LinkHttpTest::SetUp();
    club_.answerAsHall(ChatClubListener::kLoginAccepted);
    club_.start();
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setCbId(5);
    player->setClubSocketId(3);
    player->setClubSocketHost(club_.host());
    player->setClubSocketPort(club_.port());
    player->setSPK_Club("club-key");
    events().addCustomEventListener(ChatClubListener::kSocketFailedEvent,
                                    [this](engine::CustomEvent*) { ++failedEvents_; });
    events().addCustomEventListener(ChatClubListener::kClubMessageEvent,
                                    [this](engine::CustomEvent*) { ++messageEvents_; });
  }
  void TearDown() override {
    Singleton<ChatClubListener>::singletonClearFunc();
    g_SocketClub.stop();
    g_SocketClub.clearServer();
    Singleton<RedPointInfo>::singletonClearFunc();
    club_.stop();
    LinkHttpTest::TearDown();
  }

  static engine::EventDispatcher& events() { return *director().getEventDispatcher(); }
  ChatClubListener& listener() { return *ChatClubListener::instance(true); }
  size_t clubRequests(int32_t id) const { return club_.requestsWithId(id).size(); }
  // init, the 0.1 s wait and the accepted login with its history request.
  void loggedIn() {
    listener().init();
    runFor(0.12);
    ASSERT_TRUE(pump([&] { return clubRequests(ChatClubListener::kHistory) == 1; }));
  }
  static std::string history(int32_t chatTime, int32_t exchangeTime) {
    return LoopbackGameServer::message(ChatClubListener::kHistory,
                                       LoopbackGameServer::int32(chatTime) + LoopbackGameServer::int32(exchangeTime));
  }

  LoopbackGameServer club_;
  int failedEvents_ = 0;
  int messageEvents_ = 0;
};

TEST_F(ChatClubTest, InitConnectsOnlyWithAnAllianceAHostAndAPort) {
  struct Case {
    const char* name;
    int32_t allianceId;
    bool withHost;
    bool withPort;
    bool connects;
  };
  const Case cases[] = {
      {"complete", 5, true, true, true},
      {"no alliance", 0, true, true, false},
      {"no host", 5, false, true, false},
      {"no port", 5, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setCbId(c.allianceId);
    player->setClubSocketHost(c.withHost ? club_.host() : "");
    player->setClubSocketPort(c.withPort ? club_.port() : 0);
    const int before = club_.connectionsAccepted();
    listener().init();
    EXPECT_EQ(listener().isConnectPending(), c.connects);
    runFor(0.06);
    EXPECT_FALSE(g_SocketClub.isRunning()) << "not before 0.1 s";
    runFor(0.06);
    if (c.connects) {
      EXPECT_TRUE(pump([&] { return club_.connectionsAccepted() == before + 1; }));
    } else {
      settle();
      EXPECT_EQ(club_.connectionsAccepted(), before);
      EXPECT_FALSE(g_SocketClub.isRunning());
    }
    listener().clear(true);
  }
}

TEST_F(ChatClubTest, AnAcceptedLoginAsksForHistoryAndStartsTheHeartbeat) {
  loggedIn();
  ASSERT_EQ(clubRequests(ChatClubListener::kLogin), 1u);
  const std::string login = club_.requestsWithId(ChatClubListener::kLogin)[0];
  EXPECT_EQ(login, LoopbackGameServer::message(10101, std::string("club-key") + '\0'));
  EXPECT_EQ(login.size(), std::string("club-key").size() + 5);
  EXPECT_EQ(club_.requestsWithId(ChatClubListener::kHistory)[0], history(0, 0)) << "nothing seen yet";
  EXPECT_EQ(listener().getLastHeartbeat(), TimeUtils::time());
  ASSERT_TRUE(pump([&] { return clubRequests(ChatClubListener::kHeartbeat) == 1; })) << "one at once";
  runFor(4.9);
  settle();
  EXPECT_EQ(clubRequests(ChatClubListener::kHeartbeat), 1u);
  runFor(0.2);
  EXPECT_TRUE(pump([&] { return clubRequests(ChatClubListener::kHeartbeat) == 2; })) << "then one every 5 s";
  EXPECT_EQ(listener().getReconnectCount(), 0);
}

TEST_F(ChatClubTest, ARefusedLoginStopsTheHeartbeatAndKeepsTheLinkWithoutRetrying) {
  club_.answer(ChatClubListener::kLogin, {LoopbackGameServer::hallLoginResult(2)});
  listener().init();
  runFor(0.12);
  ASSERT_TRUE(pump([&] { return clubRequests(ChatClubListener::kLogin) == 1; }));
  settle();
  runFor(11.0);
  settle();
  EXPECT_EQ(clubRequests(ChatClubListener::kHistory), 0u);
  EXPECT_EQ(clubRequests(ChatClubListener::kHeartbeat), 0u);
  EXPECT_EQ(clubRequests(ChatClubListener::kLogin), 1u);
  EXPECT_EQ(club_.connectionsAccepted(), 1);
  EXPECT_TRUE(club_.connected());
}

TEST_F(ChatClubTest, SilenceOfMoreThanFifteenSecondsReopensTheLink) {
  club_.answer(ChatClubListener::kHeartbeat, std::vector<std::string>{});
  loggedIn();
  const int32_t last = listener().getLastHeartbeat();
  clockAt(last + 15);
  listener().checkClubHeatBeat();
  settle();
  EXPECT_EQ(club_.connectionsAccepted(), 1) << "15 s is not more than 15 s";
  clockAt(last + 16);
  listener().checkClubHeatBeat();
  ASSERT_TRUE(pump([&] { return clubRequests(ChatClubListener::kLogin) == 2; }));
  EXPECT_EQ(club_.connectionsAccepted(), 2);
  EXPECT_EQ(club_.received().back().connection, 2) << "the new connection logs in";

  // An answer re-arms the check: a heartbeat reply within 15 s keeps the link.
  ASSERT_TRUE(pump([&] { return clubRequests(ChatClubListener::kHistory) == 2; }));
  club_.push(LoopbackGameServer::message(ChatClubListener::kHeartbeatAnswer));
  const int32_t answered = TimeUtils::time();
  ASSERT_TRUE(pump([&] { return listener().getLastHeartbeat() == answered; }));
}

TEST_F(ChatClubTest, NineFailuresRestartSilentlyAndTheTenthIsAnnouncedOnce) {
  club_.setRefusing(true);
  listener().init();
  runFor(0.12);
  ASSERT_TRUE(pump([&] { return failedEvents_ == 1; }));
  EXPECT_EQ(listener().getReconnectCount(), 0) << "the count starts over";
  settle();
  EXPECT_FALSE(g_SocketClub.isRunning()) << "no restart after the tenth";
  runFor(2.0);
  settle();
  EXPECT_EQ(failedEvents_, 1);

  // The manual retry starts the socket again and a made link logs in.
  club_.setRefusing(false);
  g_SocketClub.start();
  ASSERT_TRUE(pump([&] { return clubRequests(ChatClubListener::kHistory) == 1; }));
  EXPECT_EQ(failedEvents_, 1);
}

TEST_F(ChatClubTest, ADropRestartsAtOnceAndAMadeLinkStartsTheCountOver) {
  loggedIn();
  club_.dropConnection();
  ASSERT_TRUE(pump([&] { return clubRequests(ChatClubListener::kHistory) == 2; }));
  EXPECT_EQ(club_.connectionsAccepted(), 2);
  EXPECT_EQ(listener().getReconnectCount(), 0);
  EXPECT_EQ(failedEvents_, 0);
}

TEST_F(ChatClubTest, EndingTheLinkStopsTheSocketAndAnyConnectStillWaiting) {
  struct Case {
    const char* name;
    bool loggedInFirst;
    bool byKick;
  };
  const Case cases[] = {
      {"before the delayed connect", false, false},
      {"logged in", true, false},
      {"kicked", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = club_.connectionsAccepted();
    if (c.loggedInFirst) {
      listener().init();
      runFor(0.12);
      ASSERT_TRUE(pump([&] { return club_.connectionsAccepted() == before + 1 && listener().getLastHeartbeat() > 0; }));
    } else {
      listener().init();
    }
    if (c.byKick) {
      club_.push(LoopbackGameServer::message(ChatClubListener::kKicked));
      ASSERT_TRUE(pump([] { return !g_SocketClub.isRunning(); }));
    } else {
      listener().clear(true);
    }
    EXPECT_FALSE(g_SocketClub.isRunning());
    EXPECT_EQ(g_SocketClub.getHost(), "");
    EXPECT_EQ(g_SocketClub.handlerCount(ChatClubListener::kLoginResult), 0u);
    EXPECT_EQ(listener().getLastHeartbeat(), 0);
    EXPECT_FALSE(listener().isConnectPending());
    const size_t beats = clubRequests(ChatClubListener::kHeartbeat);
    runFor(6.0);
    settle();
    EXPECT_EQ(club_.connectionsAccepted(), before + (c.loggedInFirst ? 1 : 0)) << "no connect follows";
    EXPECT_EQ(clubRequests(ChatClubListener::kHeartbeat), beats) << "no heartbeat follows";
  }
}

TEST_F(ChatClubTest, LeavingTheAllianceEndsTheLinkAndForgetsItsSocket) {
  loggedIn();
  RedPointInfo::instance(true)->openRedPoint(ChatClubListener::kClubChatPoint);
  PlayerInfo* player = PlayerInfo::instance(true);
  player->setCbId(0);
  events().dispatchCustomEvent(ChatClubListener::kExitClubEvent);
  EXPECT_FALSE(g_SocketClub.isRunning());
  EXPECT_EQ(player->getClubSocketId(), 0);
  EXPECT_EQ(player->getClubSocketHost(), "");
  EXPECT_EQ(player->getClubSocketPort(), 0);
  EXPECT_EQ(messageEvents_, 1);
  EXPECT_EQ(RedPointInfo::instance(true)->getInfo(ChatClubListener::kClubChatPoint), RedPointInfo::kClosed);
}

TEST_F(ChatClubTest, ARestartDeletesTheListenerAndItsLink) {
  // The listener is made as the login step makes it, with its clear function.
  loggedIn();
  SingletonClear::singleton_clear_funs.run();
  EXPECT_FALSE(ChatClubListener::exists());
  EXPECT_FALSE(g_SocketClub.isRunning());
  EXPECT_EQ(g_SocketClub.handlerCount(ChatClubListener::kLoginResult), 0u);
  runFor(6.0);
  settle();
  EXPECT_EQ(club_.connectionsAccepted(), 1);
  events().dispatchCustomEvent(ChatClubListener::kExitClubEvent);
  EXPECT_EQ(messageEvents_, 0) << "its listeners went with it";
}

TEST_F(ChatClubTest, JoiningAnAllianceRenewsTheHallLoginAndClosesTheJoinDot) {
  struct Case {
    const char* name;
    int32_t allianceId;
    size_t renewals;
    RedPointInfo::PointState joinDot;
  };
  const Case cases[] = {
      {"in an alliance", 5, 1, RedPointInfo::kClosed},
      {"in none", 0, 0, RedPointInfo::kOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerInfo::instance(true)->setCbId(c.allianceId);
    RedPointInfo::instance(true)->openRedPoint(ChatClubListener::kJoinClubPoint);
    const size_t before = game_.callsOf(GameController::kRenewLoginRequest).size();
    listener();
    events().dispatchCustomEvent(ChatClubListener::kJoinClubEvent);
    ASSERT_TRUE(requestsAnswered());
    EXPECT_EQ(game_.callsOf(GameController::kRenewLoginRequest).size(), before + c.renewals);
    EXPECT_EQ(RedPointInfo::instance(true)->getInfo(ChatClubListener::kJoinClubPoint), c.joinDot);
  }
}

}  // namespace
