// The alliance chat's link on a real socket and the virtual clock: when init
// connects, the login and its result, the history request, the heartbeat and
// the silence check, the silent restarts and the tenth failure, being kicked,
// ending the link, leaving and joining an alliance, and the restart. Then the
// chat messages and pushes: lines, notices, exchange requests and their
// expiry, the dot, the events and the mini chat's messages.
#include <gtest/gtest.h>

#include "app/LinkTestSupport.h"
#include "foundation/SingletonClear.h"
#include "info/RedPointInfo.h"
#include "engine/platform/SettingsStore.h"
#include "info/SettingInfo.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatCell.h"

namespace {

using namespace apptest;
using testsupport::LoopbackGameServer;

// Puts a real loopback server on the far side of the alliance link. The listener, the global
// socket g_SocketClub and the player's connection values are shared state, so a test steers the
// link through PlayerInfo and the server's answers and reads the outcome from received requests
// and counted events.
class ChatClubTest : public LinkHttpTest {
 protected:
  // The server has to be started before its host and port are copied to the player, because init
  // connects with the player's values. Nothing connects yet; each test calls init itself.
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
  // The listener goes first, so nothing is left to react to the stopping socket by starting it
  // again. The server follows once its client is gone, and the base fixture, set up first, is torn
  // down last.
  void TearDown() override {
    Singleton<ChatClubListener>::singletonClearFunc();
    g_SocketClub.stop();
    g_SocketClub.clearServer();
    Singleton<RedPointInfo>::singletonClearFunc();
    club_.stop();
    LinkHttpTest::TearDown();
  }

  static engine::EventDispatcher& events() { return *director().getEventDispatcher(); }
  // Creates the listener on first use, so calling it is enough to have its event handlers
  // registered. A test that checks for its absence has to use exists() instead.
  ChatClubListener& listener() { return *ChatClubListener::instance(true); }
  // Counts over all connections since the server started, so a login after a reconnect adds to the
  // earlier ones.
  size_t clubRequests(int32_t id) const { return club_.requestsWithId(id).size(); }
  // The link and what the server saw, for failure messages: each request as
  // id@connection, a login with another key than ours marked "(other key)".
  std::string linkState() {
    // The key travels with a closing zero byte, so the comparison needs it too; without it our own
    // login would be marked as having another key.
    const std::string ownLogin = LoopbackGameServer::message(ChatClubListener::kLogin, std::string("club-key") + '\0');
    std::string out = "socket " + std::string(g_SocketClub.isRunning() ? "running" : "stopped") + ", host \"" +
                      g_SocketClub.getHost() + "\", reconnects " + std::to_string(listener().getReconnectCount()) +
                      ", failed events " + std::to_string(failedEvents_) + "; server accepted " +
                      std::to_string(club_.connectionsAccepted()) + (club_.connected() ? ", connected" : "") +
                      ", received:";
    for (const LoopbackGameServer::Received& entry : club_.received()) {
      const int32_t id = LoopbackGameServer::messageIdOf(entry.payload);
      out += " " + std::to_string(id) + "@" + std::to_string(entry.connection);
      if (id == ChatClubListener::kLogin && entry.payload != ownLogin) out += "(other key)";
    }
    return out;
  }
  // init, the 0.1 s wait and the accepted login with its history request.
  void loggedIn() {
    const size_t before = clubRequests(ChatClubListener::kHistory);
    listener().init();
    // Just past the 0.1 s that init waits before connecting. The rest runs over the real socket,
    // so it is pumped for and not timed.
    runFor(0.12);
    ASSERT_TRUE(pump([&] { return clubRequests(ChatClubListener::kHistory) == before + 1; }));
  }
  // The body has two separate times, the newest chat line and the newest exchange message already
  // seen. Two zeros ask for everything.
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
  // Each refused row lacks exactly one of the three conditions, so a failure names the check that
  // went missing.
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
    // The two steps of 0.06 s fall on either side of the 0.1 s delay: nothing may run at 0.06, and
    // at 0.12 the connect is due.
    runFor(0.06);
    EXPECT_FALSE(g_SocketClub.isRunning()) << "not before 0.1 s";
    runFor(0.06);
    if (c.connects) {
      EXPECT_TRUE(pump([&] { return club_.connectionsAccepted() == before + 1; }));
    } else {
      // A connect that should not happen gives nothing to wait for, so the test settles and then
      // compares the count.
      settle();
      EXPECT_EQ(club_.connectionsAccepted(), before);
      EXPECT_FALSE(g_SocketClub.isRunning());
    }
    // Ends the link and any waiting connect, so the next row starts unconnected and its accepted
    // count is its own.
    listener().clear(true);
  }
}

TEST_F(ChatClubTest, AnAcceptedLoginAsksForHistoryAndStartsTheHeartbeat) {
  loggedIn();
  ASSERT_EQ(clubRequests(ChatClubListener::kLogin), 1u);
  const std::string login = club_.requestsWithId(ChatClubListener::kLogin)[0];
  // The id is written out as 10101 here, so a change of the constant itself is noticed. The size
  // check below counts 4 bytes for the id and 1 for the closing zero: 8 + 5 = 13.
  EXPECT_EQ(login, LoopbackGameServer::message(10101, std::string("club-key") + '\0'));
  EXPECT_EQ(login.size(), std::string("club-key").size() + 5);
  EXPECT_EQ(club_.requestsWithId(ChatClubListener::kHistory)[0], history(0, 0)) << "nothing seen yet";
  // The login itself arms the silence check; otherwise it would measure from 0 and find a silence
  // at once.
  EXPECT_EQ(listener().getLastHeartbeat(), TimeUtils::time());
  ASSERT_TRUE(pump([&] { return clubRequests(ChatClubListener::kHeartbeat) == 1; })) << "one at once";
  // 4.9 s and then 0.2 s more bracket the 5 s interval, so a heartbeat that is early or late fails
  // one of the two counts.
  runFor(4.9);
  settle();
  EXPECT_EQ(clubRequests(ChatClubListener::kHeartbeat), 1u);
  runFor(0.2);
  EXPECT_TRUE(pump([&] { return clubRequests(ChatClubListener::kHeartbeat) == 2; })) << "then one every 5 s";
  EXPECT_EQ(listener().getReconnectCount(), 0);
}

TEST_F(ChatClubTest, ARefusedLoginClosesTheLinkAndOffersTheRetryAtOnce) {
  // Replaces the accepting answer from SetUp with result 0, which stands for a refusal.
  club_.answer(ChatClubListener::kLogin, {LoopbackGameServer::hallLoginResult(0)});
  listener().init();
  runFor(0.12);
  ASSERT_TRUE(pump([&] { return failedEvents_ == 1; })) << linkState();
  EXPECT_TRUE(pump([&] { return !club_.connected(); })) << linkState();
  // Long enough for two heartbeat intervals, so a timer or a retry that survived the refusal would
  // show up in the counts below.
  runFor(11.0);
  settle();
  EXPECT_EQ(failedEvents_, 1) << linkState();
  EXPECT_EQ(clubRequests(ChatClubListener::kHistory), 0u);
  EXPECT_EQ(clubRequests(ChatClubListener::kHeartbeat), 0u);
  EXPECT_EQ(clubRequests(ChatClubListener::kLogin), 1u) << "a refusal is not retried";
  EXPECT_EQ(club_.connectionsAccepted(), 1);
  EXPECT_EQ(listener().getReconnectCount(), 0);

  // The alliance tab's retry connects and logs in again.
  club_.answer(ChatClubListener::kLogin, {LoopbackGameServer::hallLoginResult(ChatClubListener::kLoginAccepted)});
  // The socket is started directly, without init. That works because a refusal keeps the host and
  // the login handlers, unlike clear or a kick, which remove them.
  g_SocketClub.start();
  ASSERT_TRUE(pump([&] { return clubRequests(ChatClubListener::kHistory) == 1; })) << linkState();
  EXPECT_EQ(clubRequests(ChatClubListener::kLogin), 2u);
  EXPECT_EQ(failedEvents_, 1);
}

TEST_F(ChatClubTest, SilenceOfMoreThanFifteenSecondsReopensTheLink) {
  // An empty list of answers leaves the heartbeats unanswered, so the time of the last one stays
  // where the login put it and the silence can grow.
  club_.answer(ChatClubListener::kHeartbeat, std::vector<std::string>{});
  loggedIn();
  const int32_t last = listener().getLastHeartbeat();
  clockAt(last + 15);
  // The check is called by hand so that the clock stands exactly on the limit. A timer tick could
  // fall anywhere beside it.
  listener().checkClubHeatBeat();
  settle();
  EXPECT_EQ(club_.connectionsAccepted(), 1) << "15 s is not more than 15 s";
  clockAt(last + 16);
  listener().checkClubHeatBeat();
  ASSERT_TRUE(pump([&] { return clubRequests(ChatClubListener::kLogin) == 2; }));
  EXPECT_EQ(club_.connectionsAccepted(), 2);
  EXPECT_EQ(club_.received().back().connection, 2) << "the new connection logs in";

  // An answer re-arms the check; it is let in before the clock moves on.
  ASSERT_TRUE(pump([&] { return clubRequests(ChatClubListener::kHistory) == 2; }));
  clock_.advanceMilliseconds(1000);
  club_.push(LoopbackGameServer::message(ChatClubListener::kHeartbeatAnswer));
  // Read after the clock moved, so it differs from the time of the second login and shows that the
  // pushed answer was taken.
  const int32_t answered = TimeUtils::time();
  ASSERT_TRUE(pump([&] { return listener().getLastHeartbeat() == answered; }));

  // Left to its timers, the check every 5 s finds the silence by 20 s after the last answer.
  runFor(14.0);
  settle();
  EXPECT_EQ(club_.connectionsAccepted(), 2);
  runFor(7.0);
  EXPECT_TRUE(pump([&] { return club_.connectionsAccepted() == 3; }));
}

TEST_F(ChatClubTest, NineFailuresRestartSilentlyAndTheTenthIsAnnouncedOnce) {
  // With connections refused, each attempt fails by itself. The ten attempts follow one another
  // without further virtual time, so pumping alone leads to the announcement.
  club_.setRefusing(true);
  listener().init();
  runFor(0.12);
  ASSERT_TRUE(pump([&] { return failedEvents_ == 1; }));
  EXPECT_EQ(listener().getReconnectCount(), 0) << "the count starts over";
  settle();
  EXPECT_FALSE(g_SocketClub.isRunning()) << "no restart after the tenth";
  // Extra time for a restart on a timer, which would raise another event or start the socket
  // again.
  runFor(2.0);
  settle();
  EXPECT_EQ(failedEvents_, 1);

  // The manual retry starts the socket again and a made link logs in.
  club_.setRefusing(false);
  g_SocketClub.start();
  ASSERT_TRUE(pump([&] { return clubRequests(ChatClubListener::kHistory) == 1; }));
  EXPECT_EQ(failedEvents_, 1);
}

// A server that accepts each connection and closes it at once: the link is
// made ten times, never logged in, and the tenth failure is announced once.
TEST_F(ChatClubTest, AServerThatAcceptsAndClosesGetsTenConnectionsAndOneNotice) {
  // Accepting a connection does not reset the failure count, only an accepted login does. If the
  // connect alone reset it, this server would be tried without end and the event would never come.
  club_.setClosingOnAccept(true);
  listener().init();
  runFor(0.12);
  ASSERT_TRUE(pump([&] { return failedEvents_ == 1; })) << linkState();
  settle();
  EXPECT_EQ(club_.connectionsAccepted(), 10) << linkState();
  runFor(5.0);
  settle();
  EXPECT_EQ(club_.connectionsAccepted(), 10) << linkState();
  EXPECT_EQ(failedEvents_, 1);
  EXPECT_FALSE(g_SocketClub.isRunning());
}

TEST_F(ChatClubTest, ADropRestartsAtOnceAndAMadeLinkStartsTheCountOver) {
  loggedIn();
  // The drop follows an accepted login, so it counts as the first failure and is retried without
  // an event. The second history request proves that the new link is logged in, which brings the
  // count back to 0.
  club_.dropConnection();
  ASSERT_TRUE(pump([&] { return clubRequests(ChatClubListener::kHistory) == 2; }));
  EXPECT_EQ(club_.connectionsAccepted(), 2);
  EXPECT_EQ(listener().getReconnectCount(), 0);
  EXPECT_EQ(failedEvents_, 0);
}

// All three ways have to leave the same state: socket stopped, host empty, handlers removed,
// heartbeat time 0 and no connect pending. The rows share one server, so counts are taken relative
// to the start of each row.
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
      // Logged in, and the heartbeat sent at once has arrived.
      const size_t beatsBefore = clubRequests(ChatClubListener::kHeartbeat);
      listener().init();
      runFor(0.12);
      ASSERT_TRUE(pump([&] { return clubRequests(ChatClubListener::kHeartbeat) == beatsBefore + 1; }))
          << linkState();
    } else {
      // Nothing has run since init, so the connect is still waiting for its 0.1 s and clear has to
      // cancel it.
      listener().init();
    }
    if (c.byKick) {
      club_.push(LoopbackGameServer::message(ChatClubListener::kKicked));
      ASSERT_TRUE(pump([] { return !g_SocketClub.isRunning(); })) << linkState();
    } else {
      // Clearing leaves the player's host and port alone, so the next row can connect again with
      // init.
      listener().clear(true);
    }
    EXPECT_FALSE(g_SocketClub.isRunning()) << linkState();
    EXPECT_EQ(g_SocketClub.getHost(), "");
    EXPECT_EQ(g_SocketClub.handlerCount(ChatClubListener::kLoginResult), 0u);
    EXPECT_EQ(listener().getLastHeartbeat(), 0);
    EXPECT_FALSE(listener().isConnectPending());
    const size_t beats = clubRequests(ChatClubListener::kHeartbeat);
    // Covers both the 0.1 s wait and a whole heartbeat interval of 5 s, so either timer would show
    // if it had survived.
    runFor(6.0);
    settle();
    EXPECT_EQ(club_.connectionsAccepted(), before + (c.loggedInFirst ? 1 : 0))
        << "no connect follows; " << linkState();
    EXPECT_EQ(clubRequests(ChatClubListener::kHeartbeat), beats) << "no heartbeat follows; " << linkState();
  }
}

TEST_F(ChatClubTest, LeavingTheAllianceEndsTheLinkAndForgetsItsSocket) {
  loggedIn();
  RedPointInfo::instance(true)->openRedPoint(ChatClubListener::kClubChatPoint);
  PlayerInfo* player = PlayerInfo::instance(true);
  // The alliance id is already 0 when the event arrives. The effects are checked right after the
  // dispatch without pumping, since the handler does all of its work inside the call.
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
  // Runs the registered clear functions, as a restart does. The listener must be gone afterwards
  // together with its timers, its socket handlers and its event handlers, since any of these could
  // still call into the deleted object.
  SingletonClear::singleton_clear_funs.run();
  EXPECT_FALSE(ChatClubListener::exists());
  EXPECT_FALSE(g_SocketClub.isRunning());
  EXPECT_EQ(g_SocketClub.handlerCount(ChatClubListener::kLoginResult), 0u);
  runFor(6.0);
  settle();
  EXPECT_EQ(club_.connectionsAccepted(), 1);
  // With a living listener this event leads to one message event, as when leaving the alliance.
  // Here it must reach nobody.
  events().dispatchCustomEvent(ChatClubListener::kExitClubEvent);
  EXPECT_EQ(messageEvents_, 0) << "its listeners went with it";
}

// The event alone is not enough: the handler also looks at the alliance id. With id 0 it sends no
// renewal and leaves the join dot open.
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
    // Called for its side effect: the listener must exist before the event, or nothing handles it.
    listener();
    events().dispatchCustomEvent(ChatClubListener::kJoinClubEvent);
    ASSERT_TRUE(requestsAnswered());
    EXPECT_EQ(game_.callsOf(GameController::kRenewLoginRequest).size(), before + c.renewals);
    EXPECT_EQ(RedPointInfo::instance(true)->getInfo(ChatClubListener::kJoinClubPoint), c.joinDot);
  }
}

// --- Lines and notices ---

struct Sender {
  std::string name = "Ana";
  int64_t id = 7000000002LL;
  int32_t server = 2;
  int16_t sex = 0;
  int32_t head = 3;
  int32_t frame = 4;
  int32_t rank = 1200;
  std::string ownTitle = "Iron Fist";
  int32_t job = 2;
};

// Text that is as long as its field or longer leaves no closing zero: 60 letters in a field of 50
// give 50 letters and nothing behind them. The case with the unterminated name depends on this.
std::string padded(const std::string& text, size_t field) {
  std::string out = text.substr(0, field);
  out.resize(field, '\0');
  return out;
}

// A 20203 whose length field states `text`'s length plus `overstated`.
std::string chatLine(const Sender& from, int32_t time, const std::string& text, uint32_t overstated = 0) {
  return LoopbackGameServer::message(
      ChatClubListener::kChatLine,
      padded(from.name, 50) + LoopbackGameServer::int64(from.id) + LoopbackGameServer::int32(from.server) +
          LoopbackGameServer::int16(from.sex) + LoopbackGameServer::int32(from.head) +
          LoopbackGameServer::int32(from.frame) + LoopbackGameServer::int32(from.rank) +
          LoopbackGameServer::int32(0) + padded(from.ownTitle, 100) + LoopbackGameServer::int32(from.job) +
          LoopbackGameServer::int32(time) +
          LoopbackGameServer::int32(static_cast<int32_t>(text.size() + overstated)) + text);
}

// Type 5 opens a request and type 6 closes the one with the same TradeId. The handler gets this as
// ordinary chat text and recognises it by its form.
std::string exchange(int type, int tradeId, int endTime) {
  return "{\"Type\":" + std::to_string(type) + ",\"Data\":{\"TradeId\":" + std::to_string(tradeId) +
         ",\"EndTime\":" + std::to_string(endTime) + "}}";
}

std::string push(const std::string& json) { return LoopbackGameServer::message(ChatClubListener::kCommonPush, json); }

// Adds a record of what the listener announces and in which order. Most of its tests pass messages
// straight to the handlers, without a socket, so the effects can be checked as soon as the call
// returns.
class ClubLinesTest : public ChatClubTest {
 protected:
  void SetUp() override {
    ChatClubTest::SetUp();
    events().addCustomEventListener(HallMiniChatInfo::kAddMiniMessageEvent, [this](engine::CustomEvent* event) {
      // The entry is copied while the event is being handled, so the tests do not depend on the
      // pointer staying valid afterwards.
      minis_.push_back(*static_cast<HallMiniChatInfo::Info*>(event->getUserData()));
      order_.push_back("mini");
    });
    // Comes on top of the counter in the base fixture. order_ puts both kinds of event into one
    // sequence, which two counters could not show.
    events().addCustomEventListener(ChatClubListener::kClubMessageEvent,
                                    [this](engine::CustomEvent*) { order_.push_back("club"); });
  }
  void TearDown() override {
    Singleton<SettingInfo>::singletonClearFunc();
    ChatClubTest::TearDown();
  }
  // Hands a message to its handler in a buffer of exactly its size.
  void deliver(const std::string& payload) {
    // Without spare bytes behind the message, a handler that reads too far leaves the allocation,
    // where a memory checker can notice it. An empty payload is passed as a null pointer with size
    // 0.
    std::vector<char> bytes(payload.begin(), payload.end());
    void* data = bytes.empty() ? nullptr : bytes.data();
    const auto size = static_cast<unsigned>(bytes.size());
    if (LoopbackGameServer::messageIdOf(payload) == ChatClubListener::kCommonPush) {
      listener().recvCommonPush(data, size);
    } else {
      listener().recvChat(data, size);
    }
  }
  // Hands out a copy, so a list taken earlier stays as it was when later messages change the
  // listener's lines.
  std::vector<HallChatList::ChatInfo> lines() { return listener().getChatInfo(); }
  static RedPointInfo::PointState chatDot() {
    return RedPointInfo::instance(true)->getInfo(ChatClubListener::kClubChatPoint);
  }
  static void closeChatDot() { RedPointInfo::instance(true)->closeRedPoint(ChatClubListener::kClubChatPoint); }

  std::vector<HallMiniChatInfo::Info> minis_;
  std::vector<std::string> order_;
};

TEST_F(ClubLinesTest, AMessageOnTheSocketBecomesALineAndIsAnnouncedThenSentToTheMiniChat) {
  loggedIn();
  club_.push(chatLine(Sender(), 1767000100, "hello #img=3#"));
  // The mini chat's event is the last effect of a message, so once it has arrived the line and the
  // club event are there as well.
  ASSERT_TRUE(pump([&] { return !minis_.empty(); }));
  const std::vector<HallChatList::ChatInfo> got = lines();
  ASSERT_EQ(got.size(), 1u);
  const HallChatList::ChatInfo& line = got[0];
  EXPECT_EQ(line.type, HallChatList::ChatInfo::kPlayerMessage);
  EXPECT_EQ(line.playerId, 7000000002LL);
  EXPECT_EQ(line.serverId, 2);
  EXPECT_EQ(line.name, "Ana");
  EXPECT_EQ(line.sex, 0);
  EXPECT_EQ(line.head, 3);
  EXPECT_EQ(line.headWindow, 4);
  EXPECT_EQ(line.militaryRank, 1200);
  EXPECT_EQ(line.title, "Iron Fist") << "title id 0 shows the sender's own title";
  EXPECT_EQ(line.clubJob, 2);
  EXPECT_EQ(line.time, 1767000100);
  EXPECT_EQ(line.message, "hello #img=3#");
  EXPECT_EQ(line.size.width, 0.0f);
  EXPECT_EQ(order_, (std::vector<std::string>{"club", "mini"}));
  ASSERT_EQ(minis_.size(), 1u);
  EXPECT_EQ(minis_[0].channel, 2);
  EXPECT_EQ(minis_[0].name, "Ana");
  EXPECT_EQ(minis_[0].message, "hello #img=3#");
  EXPECT_EQ(minis_[0].time, 1767000100);
  EXPECT_FALSE(minis_[0].system);
  EXPECT_FALSE(minis_[0].history);
  EXPECT_EQ(chatDot(), RedPointInfo::kOpen) << "nothing seen yet";
  EXPECT_EQ(listener().getNewestChatTime(), 1767000100);

  // After an ending that keeps what was seen, the next login asks only for what is newer.
  club_.push(chatLine(Sender(), 1767000200, exchange(5, 8, 1767009999)));
  ASSERT_TRUE(pump([&] { return listener().getExchangeNum() == 1; }));
  // false ends the link but keeps the lines and the newest times; true, further down, drops them
  // as well, and the next login asks from 0 again.
  listener().clear(false);
  EXPECT_EQ(lines().size(), 2u);
  loggedIn();
  EXPECT_EQ(club_.requestsWithId(ChatClubListener::kHistory).back(), history(1767000100, 1767000200));
  listener().clear(true);
  EXPECT_TRUE(lines().empty());
  loggedIn();
  EXPECT_EQ(club_.requestsWithId(ChatClubListener::kHistory).back(), history(0, 0));
}

TEST_F(ClubLinesTest, AMessageFromSenderZeroIsANoticeLine) {
  Sender system;
  system.id = 0;
  system.name = "";
  // The text is a JSON object but has no Type, so it is a notice and opens no exchange request.
  deliver(chatLine(system, 50, "{\"k\":1}"));
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0].type, HallChatList::ChatInfo::kNotice);
  EXPECT_EQ(listener().getExchangeNum(), 0);
  ASSERT_EQ(minis_.size(), 1u);
  EXPECT_TRUE(minis_[0].system);
}

TEST_F(ClubLinesTest, TheNewestFiftyLinesStaySortedAndShowTheSendersLatestProfile) {
  Sender ana;
  Sender bo;
  bo.id = 7000000003LL;
  bo.name = "Bo";
  // 51 lines out of time order: times 100, 149, 101, 148, ... 125, 125; Ana's last one renames her.
  std::vector<int32_t> times;
  // Even steps count up from 100 and odd ones down from 149, so new lines land at the front, the
  // back and the middle. Steps 49 and 50 both give 125, which makes 51 lines with 50 different
  // times.
  for (int i = 0; i < 51; ++i) times.push_back(i % 2 == 0 ? 100 + i / 2 : 150 - (i + 1) / 2);
  for (size_t i = 0; i < times.size(); ++i) {
    // Every third line is Bo's. The last step is 50, and 50 % 3 is 2, so the renaming line below
    // is Ana's.
    Sender from = i % 3 == 0 ? bo : ana;
    // This line comes last but has time 125, in the middle of the list. The profile therefore has
    // to follow the order of arrival: Ana's lines with later times, such as 149, take the new name
    // too.
    if (i == times.size() - 1) {
      from.name = "Ana Prime";
      from.head = 9;
      from.job = 1;
    }
    deliver(chatLine(from, times[i], "m" + std::to_string(times[i])));
  }
  const std::vector<HallChatList::ChatInfo> got = lines();
  ASSERT_EQ(got.size(), 50u);
  EXPECT_EQ(got.front().time, 101) << "the oldest went";
  EXPECT_EQ(got.back().time, 149);
  // Not strictly rising, because time 125 occurs twice.
  for (size_t i = 1; i < got.size(); ++i) EXPECT_LE(got[i - 1].time, got[i].time) << i;
  for (const HallChatList::ChatInfo& line : got) {
    if (line.playerId != ana.id) continue;
    EXPECT_EQ(line.name, "Ana Prime") << line.time;
    EXPECT_EQ(line.head, 9);
    EXPECT_EQ(line.clubJob, 1);
  }
  for (const HallChatList::ChatInfo& line : got) {
    if (line.playerId == bo.id) {
      EXPECT_EQ(line.name, "Bo");
    }
  }
  // The newest time is the largest one, not that of the message delivered last, which was 125.
  EXPECT_EQ(listener().getNewestChatTime(), 149);
}

TEST_F(ClubLinesTest, AMessageReadsNothingPastItsEndOrItsFields) {
  struct Case {
    const char* name;
    std::string payload;
    bool read;
    std::string message;
    std::string sender;
  };
  Sender longName;
  longName.name = std::string(60, 'n');  // fills its 50 bytes without a terminator
  // 196 fixed bytes and 3 of text. Cutting it to 195 below is the longest message that is still
  // too short to be read.
  const std::string whole = chatLine(Sender(), 10, "abc");
  // The text ends at the smallest of three bounds: the stated length, the bytes that came and the
  // first zero byte. A stated 1003 with 3 bytes present gives "abc", and a stated 3 with 7 present
  // gives "abc" as well. The string with the inner zero needs its size given, or the literal would
  // already end at "ab".
  const Case cases[] = {
      {"whole", whole, true, "abc", "Ana"},
      {"fixed part one byte short", whole.substr(0, 195), false, "", ""},
      {"length larger than what came", chatLine(Sender(), 10, "abc", 1000), true, "abc", "Ana"},
      {"cut at a zero byte", chatLine(Sender(), 10, std::string("ab\0cd", 5)), true, "ab", "Ana"},
      {"oversized: bytes after the stated length", whole + "zzzz", true, "abc", "Ana"},
      {"name without its zero", chatLine(longName, 10, "x"), true, "x", std::string(50, 'n')},
      {"no message bytes", chatLine(Sender(), 10, ""), true, "", "Ana"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    listener().clear(true);
    deliver(c.payload);
    const std::vector<HallChatList::ChatInfo> got = lines();
    ASSERT_EQ(got.size(), c.read ? 1u : 0u);
    if (!c.read) continue;
    EXPECT_EQ(got[0].message, c.message);
    EXPECT_EQ(got[0].name, c.sender);
  }
}

TEST_F(ClubLinesTest, ExchangeMessagesOpenAndCloseRequestsThatExpireWithServerTime) {
  // Expiry compares with the server's time and not with the local clock, so the test sets it
  // directly.
  SettingInfo::instance(true)->setServerTime(1000.0);
  loggedIn();
  club_.push(chatLine(Sender(), 900, exchange(5, 41, 1003)));
  ASSERT_TRUE(pump([&] { return listener().getExchangeNum() == 1; }));
  EXPECT_TRUE(minis_.empty()) << "no mini-chat message for a request";
  ASSERT_EQ(lines().size(), 1u) << "a notice, not a chat line";
  EXPECT_EQ(lines()[0].type, HallChatList::ChatInfo::kExchangeRequest);
  // The request's poster is the line's sender.
  EXPECT_EQ(lines()[0].playerId, Sender().id);
  EXPECT_EQ(lines()[0].serverId, Sender().server);
  EXPECT_EQ(lines()[0].name, Sender().name);
  EXPECT_EQ(lines()[0].time, 900);
  // Exchange messages move their own newest time and leave the one for chat lines at 0.
  EXPECT_EQ(listener().getNewestExchangeTime(), 900);
  EXPECT_EQ(listener().getNewestChatTime(), 0);

  // Closing a request nobody opened changes and announces nothing.
  order_.clear();
  // The unknown request 77 still moves the newest exchange time to 950. The message has been seen,
  // so the next history request need not bring it again.
  deliver(chatLine(Sender(), 950, exchange(6, 77, 0)));
  EXPECT_EQ(listener().getExchangeNum(), 1);
  EXPECT_TRUE(order_.empty());
  EXPECT_EQ(listener().getNewestExchangeTime(), 950);

  deliver(chatLine(Sender(), 960, exchange(5, 42, 1010)));
  deliver(chatLine(Sender(), 970, exchange(6, 42, 0)));
  EXPECT_EQ(listener().getExchangeNum(), 1) << "request 42 closed";
  EXPECT_EQ(order_, (std::vector<std::string>{"club", "club"}));

  // Request 41 ends at 1003: gone within a second of server time passing it.
  SettingInfo::instance(true)->setServerTime(1003.0);
  runFor(1.0);
  EXPECT_EQ(listener().getExchangeNum(), 1);
  SettingInfo::instance(true)->setServerTime(1004.0);
  runFor(1.0);
  EXPECT_EQ(listener().getExchangeNum(), 0);
  EXPECT_TRUE(lines().empty());
}

TEST_F(ClubLinesTest, PushesAddAndRemoveNoticesAndOthersAreIgnored) {
  // MsgData becomes the text of the line, with MsgType added to it as clubType. MsgId is kept to
  // find the notice again when it is to be removed.
  deliver(push(R"({"PushId":5,"PushBody":{"MsgId":"n1","MsgTime":300,"MsgType":2,"MsgData":{"Text":"war"}}})"));
  std::vector<HallChatList::ChatInfo> got = lines();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].type, HallChatList::ChatInfo::kNotice);
  EXPECT_EQ(got[0].message, R"({"Text":"war","clubType":2})");
  EXPECT_EQ(got[0].time, 300);
  ASSERT_EQ(minis_.size(), 1u);
  EXPECT_EQ(minis_[0].name, "");
  EXPECT_TRUE(minis_[0].system);
  EXPECT_EQ(minis_[0].message, R"({"Text":"war","clubType":2})");
  EXPECT_EQ(listener().getExchangeNum(), 0);

  order_.clear();
  // Each entry fails at another point: an unhandled PushId, no JSON, JSON that is no object,
  // MsgData that is no object, a removal of an unknown id, and no text at all. None of them may
  // touch notice n1 or announce a change.
  for (const char* ignored : {R"({"PushId":2,"PushBody":{"MsgId":"n1"}})", "not json", "[5]",
                              R"({"PushId":5,"PushBody":{"MsgId":"n2","MsgData":"text"}})",
                              R"({"PushId":4,"PushBody":{"MsgId":"other"}})", ""}) {
    SCOPED_TRACE(ignored);
    deliver(push(ignored));
  }
  EXPECT_EQ(lines().size(), 1u);
  EXPECT_TRUE(order_.empty());
  deliver(push(R"({"PushId":4,"PushBody":{"MsgId":"n1"}})"));
  EXPECT_TRUE(lines().empty());
  // Only the club event follows a removal; the mini chat gets no new entry from it.
  EXPECT_EQ(order_, std::vector<std::string>{"club"});
  // No expectation is attached: the call just has to return from a message without any bytes.
  listener().recvCommonPush(nullptr, 0);
}

TEST_F(ClubLinesTest, TheDotOpensForWhatIsNewerThanTheTabShowed) {
  struct Case {
    const char* name;
    int lastSeen;  // -2: none stored
    int32_t time;
    bool opens;
  };
  // The dot opens when the line's time is greater than the stored one, so an equal time counts as
  // seen. With nothing stored the result is the same as with -1.
  const Case cases[] = {
      {"nothing stored", -2, 100, true},
      {"stored -1", -1, 100, true},
      {"seen later", 200, 100, false},
      {"seen the same", 100, 100, false},
      {"seen earlier", 99, 100, true},
  };
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.lastSeen == -2) {
      store.deleteValueForKey(ChatClubListener::kSelectLastTimeKey);
    } else {
      store.setIntegerForKey(ChatClubListener::kSelectLastTimeKey, c.lastSeen);
    }
    // Chat lines and notices reach the dot by different calls but must follow the same rule, so
    // each row tries both. The dot is closed before each try, since an open one would hide a
    // missing change.
    for (const bool asNotice : {false, true}) {
      closeChatDot();
      if (asNotice) {
        listener().insertDiffChatInfo(ChatClubListener::DiffInfoType_Notice, "n", "{}", c.time);
      } else {
        deliver(chatLine(Sender(), c.time, "hi"));
      }
      EXPECT_EQ(chatDot(), c.opens ? RedPointInfo::kOpen : RedPointInfo::kClosed) << asNotice;
    }
  }
  // With nothing stored an ordinary time would open the dot, as the first row shows, so the -1
  // below is what keeps it closed. It also leaves no stored time behind for later tests.
  store.deleteValueForKey(ChatClubListener::kSelectLastTimeKey);
  closeChatDot();
  listener().insertDiffChatInfo(ChatClubListener::DiffInfoType_Notice, "n", "{}", -1);
  EXPECT_EQ(chatDot(), RedPointInfo::kClosed) << "time -1 lights nothing";
  const size_t notices = lines().size();
  listener().insertDiffChatInfo(ChatClubListener::DiffInfoType_Notice, "", "{}", 5);
  EXPECT_EQ(lines().size(), notices) << "an empty id adds nothing";
}

TEST(HallChatCellTest, AnExchangeMessageIsAnObjectWhoseIntegerTypeIsFiveOrSix) {
  // The whole text is the object, JSON whitespace around it, within 16 KB.
  std::string bound = R"({"Type":5})";
  // The object takes 10 characters and spaces fill the rest up to 16,384, which is still accepted.
  // One space more, 16,385, is refused.
  bound.resize(16 * 1024, ' ');
  const struct {
    std::string message;
    bool exchange;
  } cases[] = {
      {R"({"Type":5})", true}, {R"({"Type":6,"Data":{}})", true}, {R"({"Type":7})", false},
      {R"({"Type":"5"})", false}, {R"({"Type":5.5})", false}, {"[5]", false}, {"hello", false}, {"", false},
      {" \t\r\n{\"Type\":5} \n", true}, {R"({"Type":5} x)", false}, {bound, true}, {bound + " ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HallChatCell::isExchangeMsg(c.message), c.exchange) << c.message.substr(0, 40);
}

TEST_F(ClubLinesTest, AnExchangeMessageIsReadOnlyFromAnObjectWithData) {
  struct Case {
    const char* name;
    const char* message;
    std::string tradeId;
    int32_t endTime;
    bool isNew;
  };
  // The outputs are written only when the text is an object with a Data object; otherwise the
  // caller's "keep", -7 and true stay untouched. Missing fields inside Data read as 0, which turns
  // the trade id into the text "0". A missing Type counts as not new.
  const Case cases[] = {
      {"new", R"({"Type":5,"Data":{"TradeId":12,"EndTime":99}})", "12", 99, true},
      {"closed", R"({"Type":6,"Data":{"TradeId":12}})", "12", 0, false},
      {"no type", R"({"Data":{}})", "0", 0, false},
      {"no data", R"({"Type":5})", "keep", -7, true},
      {"not an object", "[1]", "keep", -7, true},
      {"not json", "{", "keep", -7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Start values that no message in the table contains, so an untouched output can be told from
    // one written as 0 or empty.
    std::string tradeId = "keep";
    int32_t endTime = -7;
    bool isNew = true;
    ChatClubListener::transExchangeJson(c.message, tradeId, endTime, isNew);
    EXPECT_EQ(tradeId, c.tradeId);
    EXPECT_EQ(endTime, c.endTime);
    EXPECT_EQ(isNew, c.isNew);
  }
}

TEST_F(ClubLinesTest, LeavingTheAllianceDropsTheLinesAndNotices) {
  deliver(chatLine(Sender(), 10, "hi"));
  // One chat line and one exchange request, because the two are added by different calls and both
  // have to go. The request also has its own count, which is checked apart from the lines.
  listener().insertDiffChatInfo(ChatClubListener::DiffInfoType_Exchange, "5", exchange(5, 5, 99), 10);
  ASSERT_EQ(lines().size(), 2u);
  events().dispatchCustomEvent(ChatClubListener::kExitClubEvent);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(listener().getExchangeNum(), 0);
}

}  // namespace
