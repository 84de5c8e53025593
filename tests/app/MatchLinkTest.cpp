// The match link: the address replies, the login and its status table, the
// heartbeat and the silence check on real sockets, drops and the box, and the
// ready-check, cancel and error replies.
#include <gtest/gtest.h>

#include <map>

#include "LinkTestSupport.h"

namespace {

using namespace apptest;
using testsupport::LoopbackGameServer;

// Adds a loopback match server to the link fixture and records six controller events in the order
// they arrive. Tests either hand a message straight to a handler with deliver or let it come over
// the real socket, and then wait with pump.
class MatchLinkTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    match_.answerAsMatch(101, 4);
    match_.start();
    for (const char* name :
         {GameController::kMatchConnectedEvent, GameController::kMatchLoginEvent, GameController::kShowMatchingFloatEvent,
          GameController::kRemoveMatchingFloatEvent, GameController::kRemoveDriftMatchingEvent,
          GameController::kRemoveMatchingCancelEvent}) {
      // Each listener captures its own copy of the name, because the loop variable is gone by the
      // time an event arrives.
      const std::string event = name;
      director().getEventDispatcher()->addCustomEventListener(
          event, [this, event](engine::CustomEvent*) { events_.push_back(event); });
    }
  }
  void TearDown() override {
    match_.stop();
    LinkTest::TearDown();
  }
  // Calls a controller handler directly, without a socket. The message is taken by value because
  // the handler wants a writable buffer, and the size passed is that of the bytes alone, without
  // the terminating null.
  void deliver(void (GameController::*handler)(void*, unsigned), std::string message) {
    (controller().*handler)(&message[0], static_cast<unsigned>(message.size()));
  }
  // With the defaults the address is accepted; other statuses stand for refusals, and `wait` is a
  // time in seconds that some of them show. The 12 and "tok-1" come back as the player's match
  // server id and token.
  std::string address(const LoopbackGameServer& server, int16_t status = 1, int32_t wait = 0) {
    return LoopbackGameServer::matchAddress(20301, status, wait, server.host(), server.port(), 12, "tok-1");
  }
  // An address for `match_`, then the login through it.
  void matchLoggedIn() {
    deliver(&GameController::revMacthData, address(match_));
    // Waits for both ends: the controller has stamped its heartbeat time and the server has
    // received a heartbeat. A test that drops the link or counts heartbeats can start from there.
    ASSERT_TRUE(pump([&] { return controller().getLastMatchHeartbeat() > 0 && !match_.requestsWithId(30501).empty(); }));
  }
  // The flag as a plain number, so that tables can list it; ReconnectFlagMatch reads as 7.
  int flag() { return PlayerInfo::instance(true)->getReconnectFlag(); }
  size_t count(const std::string& event) const { return std::count(events_.begin(), events_.end(), event); }
  // The match server has to be part of the sum: pump gives up when the traffic stands still, and
  // would otherwise do so while only the match link was busy.
  int64_t traffic() const override { return LinkTest::traffic() + match_.traffic(); }

  LoopbackGameServer match_;
  std::vector<std::string> events_;
};

TEST_F(MatchLinkTest, AnAddressConnectsAndLogsInWithThePlayerId) {
  deliver(&GameController::revMacthData, address(match_));
  ASSERT_TRUE(pump([&] { return !match_.requestsWithId(30301).empty(); }));
  // The id 7000000001 does not fit in 32 bits, so a login that cut it to an int would differ here.
  EXPECT_EQ(match_.requestsWithId(30301)[0], LoopbackGameServer::message(30301, LoopbackGameServer::int64(7000000001LL)));
  EXPECT_EQ(PlayerInfo::instance(true)->getMatchServerId(), 12);
  EXPECT_EQ(PlayerInfo::instance(true)->getMatchToken(), "tok-1");
  EXPECT_EQ(count(GameController::kMatchConnectedEvent), 1u);

  // The same address again keeps the link: the event twice and the login once more.
  deliver(&GameController::revCreateTeamData, address(match_));
  // Both handlers take the same address message. One event from the first address and two from the
  // repeat make 3, while the connection count stays at 1, so the second login went over the open
  // link.
  ASSERT_TRUE(pump([&] { return match_.requestsWithId(30301).size() == 2; }));
  EXPECT_EQ(count(GameController::kMatchConnectedEvent), 3u);
  EXPECT_EQ(match_.connectionsAccepted(), 1);
}

TEST_F(MatchLinkTest, ANewAddressClosesTheLinkFirstUnlessItIsKept) {
  struct Case {
    bool keep;
    int connectionsToOld;
    int connectionsToNew;
  };
  for (const Case& c : {Case{false, 1, 1}, Case{true, 1, 0}}) {
    SCOPED_TRACE(c.keep);
    LoopbackGameServer old;
    old.answerAsMatch(101, 4);
    old.start();
    LoopbackGameServer next;
    next.answerAsMatch(101, 4);
    next.start();
    // Each row starts without a match link. The argument is true because a kept link survives a
    // close with false.
    controller().closeMatchSocket(true);
    deliver(&GameController::revMacthData, address(old));
    ASSERT_TRUE(pump([&] { return !old.requestsWithId(30301).empty(); }));
    controller().setKeepConnectMatch(c.keep);
    deliver(&GameController::revMacthData, address(next));
    settle();
    // In the kept row both conditions hold from the start (no new connection wanted, one login
    // already there), so pump returns at once and the settle calls give an unwanted connection
    // time to show. In the other row pump waits for the connection to `next`.
    pump([&] { return next.connectionsAccepted() >= c.connectionsToNew && old.requestsWithId(30301).size() >= 1; });
    settle();
    EXPECT_EQ(old.connectionsAccepted(), c.connectionsToOld);
    EXPECT_EQ(next.connectionsAccepted(), c.connectionsToNew);
    if (c.keep) {
      EXPECT_EQ(old.requestsWithId(30301).size(), 2u) << "the kept link logs in again";
    }
    // Closes the link before the two servers of this row go out of scope.
    controller().closeMatchSocket(true);
  }
}

TEST_F(MatchLinkTest, RefusedAddressesShowTheirToasts) {
  // Status 11 puts the wait into its text, here 90 seconds formatted by TimeUtils; status 3 below
  // has a fixed text.
  deliver(&GameController::revMacthData, address(match_, 11, 90));
  EXPECT_EQ(testsupport::toastTexts(),
            std::vector<std::string>{"E:" + LanguageManager::instance(true)->getLanguage(
                                                "matchErrorStatus_11", TimeUtils::Util_getTimeToDayHourMinSec(90))});
  // Both the queue and the tip on show are cleared, or the first toast would still be listed
  // beside the second.
  MessageTip::clearTipQueue();
  MessageTip::instance(true)->clearCurTip();
  deliver(&GameController::revMacthData, address(match_, 3));
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + text("matchErrorStatus_3")});
  // A connection that must not happen can only be waited out, so real time passes before the count
  // is read.
  settle();
  EXPECT_EQ(match_.connectionsAccepted(), 0) << "the link is not touched";
}

TEST_F(MatchLinkTest, TheLoginStatusOpensItsScreenAndSetsTheReconnectFlag) {
  // What one login status must leave behind: screens opened, the reconnect flag, room types passed
  // to the ready check, competition openings, and events in order. Status 5, for example, opens
  // screen 13 and sets the flag to 3, while status 10 passes on the reply's room type 301 and
  // removes the float.
  struct Case {
    int32_t status;
    std::vector<int> opened;
    int flag;
    std::vector<int> readyChecks;
    int competitions;
    std::vector<std::string> events;
  };
  const std::string floatIn = GameController::kShowMatchingFloatEvent;
  const std::string floatOut = GameController::kRemoveMatchingFloatEvent;
  const std::string drift = GameController::kRemoveDriftMatchingEvent;
  const std::vector<Case> cases = {
      {0, {}, 0, {}, 0, {drift, floatOut}},
      {-2, {}, 0, {}, 0, {drift, floatOut}},
      {1, {47}, 0, {}, 0, {}},
      {2, {}, 7, {}, 0, {floatIn}},
      {3, {42}, 0, {}, 0, {}},
      {4, {}, 0, {}, 0, {}},
      {5, {13}, 3, {}, 0, {}},
      {6, {38}, 0, {}, 0, {GameController::kMatchLoginEvent}},
      {7, {47}, 6, {}, 0, {}},
      {8, {}, 0, {}, 0, {}},
      {9, {67}, 0, {}, 0, {}},
      {10, {}, 0, {301}, 0, {floatOut}},
      {12, {}, 8, {}, 1, {}},
      {13, {}, 8, {}, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The recordings pile up over the whole test, so they are emptied before each row.
    links_.opened.clear();
    links_.readyChecks.clear();
    links_.competitions = 0;
    events_.clear();
    // The flag starts at 7 in each row, so an expected 0 shows that the status cleared it and did
    // not merely leave it unset.
    PlayerInfo::instance(true)->setReconnectFlag(PlayerInfo::ReconnectFlagMatch);
    deliver(&GameController::recvMatchLoginIn, LoopbackGameServer::matchLoginResult(301, 5, c.status));
    EXPECT_EQ(links_.opened, c.opened);
    EXPECT_EQ(flag(), c.flag);
    EXPECT_EQ(links_.readyChecks, c.readyChecks);
    EXPECT_EQ(links_.competitions, c.competitions);
    EXPECT_EQ(events_, c.events);
    // The server id and the room type are taken from the reply for each status in the table, even
    // 0 and -2, which open no screen.
    EXPECT_EQ(PlayerInfo::instance(true)->getBattleServerId(), 5);
    EXPECT_EQ(PlayerInfo::instance(true)->getSelectedRoomType(), 301);
  }
  for (const int32_t status : {11, 14, 40}) {
    // The last toast is removed first, so the text found below belongs to this status.
    MessageTip::instance(true)->clearCurTip();
    deliver(&GameController::recvMatchLoginIn, LoopbackGameServer::matchLoginResult(301, 5, status));
    EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:组队中"}) << status;
  }
  // A reply one byte short is not read.
  links_.opened.clear();
  // The full reply is 16 bytes. Had the 15 been read, status 1 would have opened screen 47 and the
  // battle server id would have become 9; it stays 5 from the rows above.
  deliver(&GameController::recvMatchLoginIn, LoopbackGameServer::matchLoginResult(301, 9, 1).substr(0, 15));
  EXPECT_TRUE(links_.opened.empty());
  EXPECT_EQ(PlayerInfo::instance(true)->getBattleServerId(), 5);
}

TEST_F(MatchLinkTest, TheHeartbeatRunsFromTheLoginAndSixteenSecondsOfSilenceReconnect) {
  matchLoggedIn();
  EXPECT_EQ(match_.requestsWithId(30501).size(), 1u) << "one at once";
  // From here on the server leaves heartbeats unanswered, so the next one stays awaited.
  match_.answer(30501, std::vector<std::string>{});
  // Virtual time brings the second heartbeat due; pump then lets the socket carry it while the
  // clock stands still.
  runFor(5.1);
  ASSERT_TRUE(pump([&] { return match_.requestsWithId(30501).size() == 2; }));
  EXPECT_TRUE(controller().getMatchHeartbeatAwaited()) << "the second heartbeat is unanswered";
  const int32_t last = controller().getLastMatchHeartbeat();
  // The limit is tested from both sides: 15 seconds after the last heartbeat the link is left
  // alone, and at 16 it is replaced. clockAt adds half a second, which keeps the reading clear of
  // a second's edge.
  clockAt(last + 15);
  controller().checkMatchHeatBeat();
  settle();
  EXPECT_EQ(match_.connectionsAccepted(), 1);
  clockAt(last + 16);
  controller().checkMatchHeatBeat();
  // The mark must go at once, before the new connection is up; otherwise the silence of the old
  // link would count against the new one.
  EXPECT_FALSE(controller().getMatchHeartbeatAwaited()) << "the new link owes nothing";
  ASSERT_TRUE(pump([&] { return match_.requestsWithId(30301).size() == 2; }));
  EXPECT_EQ(match_.connectionsAccepted(), 2);
}

TEST_F(MatchLinkTest, TheFirstDropRetriesSilentlyTheSecondShowsOneBox) {
  match_.answerAsMatch(301, 10);
  matchLoggedIn();
  match_.answer(30301, std::vector<std::string>{});  // the retry is not logged in again
  match_.dropConnection();
  ASSERT_TRUE(pump([&] { return match_.connectionsAccepted() == 2; })) << "one silent retry";
  EXPECT_TRUE(boxes().empty());
  // The server must hold the retried connection before it can drop it.
  ASSERT_TRUE(pump([&] { return match_.connected(); }));
  match_.dropConnection();
  ASSERT_TRUE(pump([&] { return !boxes().empty(); }));
  CommonMessageBoxUI* box = boxes()[0];
  EXPECT_EQ(box->getViewID(), PopUpViewManager::kSystemMessageViewId);
  EXPECT_EQ(box->getContentLabel()->getString(), text("common_networkError"));
  // On this box the ok button closes and the cancel button reconnects, which is why the test
  // presses cancel to open the link again.
  EXPECT_EQ(box->getOkButton()->getTitleForState(1), text("common_closeBtn"));
  EXPECT_EQ(box->getCancelButton()->getTitleForState(1), text("common_reconnect"));
  EXPECT_TRUE(controller().getMatchBoxShowing());
  // The handler is called directly, because after the second drop there is no connection left to
  // lose.
  controller().onMatchSocketDisConnected();  // a third drop while it shows
  settle();
  EXPECT_EQ(boxes().size(), 1u);
  EXPECT_EQ(match_.connectionsAccepted(), 2);

  // Reconnect: the count starts over and the link is opened again.
  press(box, box->getCancelButton());
  EXPECT_FALSE(controller().getMatchBoxShowing());
  ASSERT_TRUE(pump([&] { return match_.connectionsAccepted() == 3; }));
}

// A match server that accepts each connection and closes it at once: one
// silent retry, then the box, and no connection more while it shows.
TEST_F(MatchLinkTest, AServerThatAcceptsAndClosesGetsTwoConnectionsAndOneBox) {
  match_.setClosingOnAccept(true);
  deliver(&GameController::revMacthData, address(match_));
  ASSERT_TRUE(pump([&] { return !boxes().empty(); }));
  // Five virtual seconds let a retry on a timer come due, and settle lets it reach the server. The
  // count must still be 2: the first connection and its one retry.
  runFor(5.0);
  settle();
  EXPECT_EQ(match_.connectionsAccepted(), 2);
  EXPECT_EQ(boxes().size(), 1u);
  EXPECT_TRUE(controller().getMatchBoxShowing());
}

// The box's flag follows the box: when the box dies with its scene, or is
// never shown because another system box is up, a fresh link's next two
// drops again retry once and then show one box.
TEST_F(MatchLinkTest, TheDropBoxFlagClearsWhenTheBoxGoesWithItsSceneOrIsNotShown) {
  struct Case {
    const char* name;
    bool otherSystemBox;
  };
  const Case cases[] = {{"the scene replaced under the box", false}, {"a system box already up", true}};
  // Two drops on a fresh link: one silent retry, then the box (when it can show).
  const auto twoDrops = [&](size_t boxesAfter) {
    // Ends whatever link the round before left, so that the drops are counted on a fresh one.
    controller().closeMatchSocket(true);
    match_.answerAsMatch(301, 10);
    // The server's counts run on through the whole test, so each round measures from where they
    // stand now. A heartbeat already in the list could belong to an earlier round.
    const int before = match_.connectionsAccepted();
    const size_t heartbeats = match_.requestsWithId(30501).size();
    deliver(&GameController::revMacthData, address(match_));
    ASSERT_TRUE(pump([&] {
      return controller().getLastMatchHeartbeat() > 0 && match_.requestsWithId(30501).size() > heartbeats;
    }));
    match_.answer(30301, std::vector<std::string>{});  // the retry is not logged in again
    match_.dropConnection();
    ASSERT_TRUE(pump([&] { return match_.connectionsAccepted() == before + 2 && match_.connected(); }))
        << "one silent retry";
    match_.dropConnection();
    // When another system box is up, the expected count of 1 holds from the start, so the settle
    // that follows gives the second drop time to be handled.
    ASSERT_TRUE(pump([&] { return !g_SocketMatch.isRunning() || boxes().size() == boxesAfter; }));
    settle();
    EXPECT_EQ(boxes().size(), boxesAfter);
    EXPECT_EQ(match_.connectionsAccepted(), before + 2) << "no retry after the second drop";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherSystemBox) {
      _MsgData other;
      other.content = "another system box";
      PopUpViewManager::showSystemMessage(other);
      ASSERT_EQ(boxes().size(), 1u);
      twoDrops(1);
      ASSERT_EQ(boxes().size(), 1u);
      // The count alone cannot tell whose box is up, so the text shows that the other one was
      // neither replaced nor joined.
      EXPECT_NE(boxes()[0]->getContentLabel()->getString(), text("common_networkError"));
      EXPECT_FALSE(controller().getMatchBoxShowing()) << "no box was shown";
      PopUpViewManager::instance(true)->removeAllViews();
      frame();
    } else {
      twoDrops(1);
      EXPECT_TRUE(controller().getMatchBoxShowing());
      // The box goes here without a button being pressed, so the flag has to follow the box's
      // removal and not only its button handlers.
      director().replaceScene(testsupport::ScreenScene::create());
      frame();
      frame();
      EXPECT_TRUE(boxes().empty());
      EXPECT_FALSE(controller().getMatchBoxShowing()) << "the box went with its scene";
    }
    // A flag left standing would keep this round's box from showing, as it does for a third drop
    // while the box is up.
    twoDrops(1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->getContentLabel()->getString(), text("common_networkError"));
    EXPECT_TRUE(controller().getMatchBoxShowing());
    PopUpViewManager::instance(true)->removeAllViews();
    frame();
    EXPECT_FALSE(controller().getMatchBoxShowing()) << "the box went with the emptied stack";
  }
}

TEST_F(MatchLinkTest, AFailedReadyCheckClosesTheLinkAndShowsABoxUnlessItNamesThePlayer) {
  struct Case {
    int16_t result;
    std::vector<int64_t> ids;
    bool closes;
    size_t boxes;
  };
  // Result 1 closes the link. If the list names the fixture's player, 7000000001, no box follows;
  // if it names only others, one does. Result 2 changes nothing.
  const Case cases[] = {
      {1, {11, 7000000001LL}, true, 0},
      {1, {11, 12}, true, 1},
      {2, {11, 12}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.result << " " << c.ids.back());
    matchLoggedIn();
    // The room type selects the text of the box: 301 gives the key MatchUI_matchFail301.
    PlayerInfo::instance(true)->setSelectedRoomType(301);
    deliver(&GameController::recvReadyFail, LoopbackGameServer::readyFail(c.result, c.ids));
    EXPECT_EQ(controller().getMatchConnecting(), !c.closes);
    ASSERT_EQ(boxes().size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(boxes()[0]->getContentLabel()->getString(), text("MatchUI_matchFail301"));
      PopUpViewManager::instance(true)->removeAllViews();
    }
    // The row with result 2 leaves its link open, so it is closed here before another login.
    controller().closeMatchSocket(true);
  }
}

TEST_F(MatchLinkTest, ACancelClosesOnlyAQuickMatchAndAnErrorClosesByForce) {
  matchLoggedIn();
  // Result 2: nothing happens.
  PlayerInfo::instance(true)->setReconnectFlag(PlayerInfo::ReconnectFlagMatch);
  // The login has already recorded its own events, which would spoil the exact comparisons below.
  events_.clear();
  deliver(&GameController::recvCancelMatch, LoopbackGameServer::shortResult(40331, 2));
  EXPECT_EQ(flag(), 7);
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(controller().getMatchConnecting());
  // Result 1 in the quick-match float: closed.
  deliver(&GameController::recvCancelMatch, LoopbackGameServer::shortResult(40331, 1));
  // The flag was still 7, the quick-match float, so result 1 takes effect: the flag drops to 0,
  // the link closes, and the float is removed before the cancel event is sent.
  EXPECT_EQ(flag(), 0);
  EXPECT_FALSE(controller().getMatchConnecting());
  EXPECT_EQ(events_, (std::vector<std::string>{GameController::kRemoveMatchingFloatEvent,
                                               GameController::kRemoveMatchingCancelEvent}));

  // An error closes even a kept link and shows its code.
  matchLoggedIn();
  controller().setKeepConnectMatch(true);
  // A close with false respects the keep flag. The error reply below gets past it and also clears
  // the flag, so it does not carry over to a later link.
  controller().closeMatchSocket(false);
  EXPECT_TRUE(controller().getMatchConnecting()) << "a kept link stays";
  deliver(&GameController::recvMatchException, LoopbackGameServer::shortResult(40333, 57));
  EXPECT_FALSE(controller().getMatchConnecting());
  EXPECT_FALSE(controller().getKeepConnectMatch());
  ASSERT_EQ(boxes().size(), 1u);
  // The code from the reply, 57, is filled into the text of the box.
  EXPECT_EQ(boxes()[0]->getContentLabel()->getString(),
            LanguageManager::instance(true)->getLanguage("matchServerErrorTip", 57));
}

}  // namespace
