// The hall login's renewal through the game server ("10003") and the login to
// the message server ("101"), against the loopback HTTP server reading the
// envelope, with the hall link on its loopback server.
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "network/Model.h"
#include "support/GameServerResponder.h"
#include "support/HttpTestServer.h"

namespace {

using namespace apptest;

// Runs the hall login's renewal and the message server's login end to end. A test scripts the
// reply to a request code on game_, has the controller send the request and pumps until the reply
// is handled, then compares PlayerInfo and the traffic the loopback servers recorded. The tests
// that follow the hall link log in once first, so the renewed login shows as one more request and
// connection. PlayerInfo, HttpClient and g_SocketHall are reached as shared instances, so a test
// sets the old values it compares against.
class HallRequestsTest : public LinkHttpTest {
 protected:
  // Sends the renewal and waits until its reply has been handled.
  void renew(bool loginStation) {
    // Counted before sending, because a test may renew several times: the new call is one more
    // than before, not simply the first.
    const size_t before = game_.callsOf("10003").size();
    controller().reLoginHallSocket(loginStation);
    ASSERT_TRUE(pump([&] { return game_.callsOf("10003").size() == before + 1; }));
    // The server records a call before the client has read its reply, so the wait also needs an
    // idle client; the callers read what the reply stored.
    ASSERT_TRUE(pump([] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; }));
  }
};

TEST_F(HallRequestsTest, TheRenewedAddressKeepsTheHostBeforeItsColon) {
  // The host carries a port of its own. Cutting at the colon leaves "h", and the port comes from
  // the separate field, 4321 and not 9.
  game_.answer("10003", R"({"Socket":{"host":"h:9","port":4321}})");
  renew(true);
  EXPECT_EQ(game_.callsOf("10003")[0].param, "") << "an empty body";
  EXPECT_EQ(PlayerInfo::instance(true)->getSocketHost(), "h");
  EXPECT_EQ(PlayerInfo::instance(true)->getSocketPort(), 4321);
}

TEST_F(HallRequestsTest, ANewKeyClosesTheHallLinkAndLogsInWithIt0Point1SecondsLater) {
  countHallConnected();
  loggedIn();
  game_.answer("10003", std::string(R"({"Socket":{"host":"127.0.0.1:80","port":)") + std::to_string(hall_.port()) +
                            R"(},"SPK":"key-8"})");
  renew(false);
  EXPECT_EQ(PlayerInfo::instance(true)->getSPK(), "key-8");
  EXPECT_FALSE(g_SocketHall.isRunning()) << "closed at once";
  EXPECT_EQ(controller().getLastHallHeartbeat(), 0);
  // 0.06 s is still short of the 0.1 s delay; the second 0.06 s brings the total to 0.12 s, just
  // past it.
  runFor(0.06);
  settle();
  EXPECT_EQ(hall_.connectionsAccepted(), 1);
  runFor(0.06);
  ASSERT_TRUE(pump([&] { return hallRequests(10101) == 2; }));
  // The login carries the key with a closing zero byte, which has to be appended by hand to be
  // part of the string.
  EXPECT_EQ(hall_.requestsWithId(10101)[1], testsupport::LoopbackGameServer::message(10101, std::string("key-8") + '\0'));
  runFor(1.0);
  settle();
  EXPECT_EQ(hall_.connectionsAccepted(), 2) << "it connects once";
}

// A hall server that breaks the protocol after every login puts each next
// connect off (1 s, then 2 s). A renewed login that comes during the second
// back-off connects with its new key when the back-off ends, not 0.1 s later.
TEST_F(HallRequestsTest, ARenewedLoginDuringTheProtocolErrorsBackOffConnectsAtItsEnd) {
  const std::string poison = testsupport::LoopbackGameServer::message(20201, std::string(1048768 - 4, 'x'));
  // The good login result goes out first, so each connection logs in before the oversized message
  // breaks it.
  hall_.answer(10101, [&poison](const std::string&) {
    return std::vector<std::string>{testsupport::LoopbackGameServer::hallLoginResult(1), poison};
  });
  countHallConnected();
  loggedIn();
  // Exact equality on the login count and on the error count also catches a connect that came too
  // often.
  const auto dropped = [this](size_t logins) {
    return pump([this, logins] {
      return hallRequests(10101) == logins && !g_SocketHall.isRunning() &&
             controller().getHallProtocolErrors() == static_cast<int16_t>(logins);
    });
  };
  ASSERT_TRUE(dropped(1));
  runFor(1.1);
  ASSERT_TRUE(dropped(2)) << "the first back-off's connect";

  game_.answer("10003", R"({"SPK":"key-8"})");
  renew(false);
  // 1.9 s is far beyond the usual 0.1 s delay but short of the 2 s back-off; the 0.2 s further on
  // crosses its end.
  runFor(1.9);
  settle();
  EXPECT_EQ(hallRequests(10101), 2u) << "the second back-off lasts its 2 s";
  EXPECT_EQ(hall_.connectionsAccepted(), 2);
  runFor(0.2);
  ASSERT_TRUE(pump([this] { return hallRequests(10101) == 3; }));
  EXPECT_EQ(hall_.requestsWithId(10101)[2],
            testsupport::LoopbackGameServer::message(10101, std::string("key-8") + '\0'));
  ASSERT_TRUE(dropped(3));
  runFor(1.0);
  settle();
  EXPECT_EQ(hall_.connectionsAccepted(), 3) << "it connects once";
}

TEST_F(HallRequestsTest, AChangedTokenIsStoredAndLogsInToTheMessageServerOnlyWhenAsked) {
  struct Case {
    const char* token;
    bool loginStation;
    const char* stored;
    size_t messageLogins;
  };
  const Case cases[] = {
      {"gpk-old", true, "gpk-old", 0},
      {"gpk-old", false, "gpk-old", 0},
      {"gpk-new", false, "gpk-new", 0},
      {"gpk-new", true, "gpk-new", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.token) + (c.loginStation ? " station" : ""));
    // Reset for each case, as an earlier one leaves "gpk-new" stored and the last case would then
    // see no change.
    PlayerInfo::instance(true)->setMsgServerToken("gpk-old");
    const size_t before = game_.callsOf("101").size();
    game_.answer("10003", std::string(R"({"GPK":")") + c.token + "\"}");
    renew(c.loginStation);
    EXPECT_EQ(PlayerInfo::instance(true)->getMsgServerToken(), c.stored);
    settle();
    ASSERT_TRUE(pump([] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; }));
    EXPECT_EQ(game_.callsOf("101").size(), before + c.messageLogins);
  }
  EXPECT_EQ(game_.callsOf("101").back().param, R"({"GPK":"gpk-new"})");
}

TEST_F(HallRequestsTest, TheMessageServerLoginStoresTheAllianceDataThenStartsTheAllianceChat) {
  PlayerInfo* player = PlayerInfo::instance(true);
  player->setMsgServerToken("gpk-5");
  game_.answer("101", R"({"SPK":"msg-key","CID":31,"CJ":2,"Socket_Club":{"id":4,"host":"10.1.1.1","port":9400},)"
                      R"("SPK_Club":"club-key","Club_Trade":{"TradeNum":3,"TradeNumMax":10,"EndTime":1767300000,)"
                      R"("TradeNumTime":600}})");
  controller().loginCommunicationStation();
  ASSERT_TRUE(pump([&] { return links_.chatInits == 1; }));
  EXPECT_EQ(game_.callsOf("101")[0].param, R"({"GPK":"gpk-5"})");
  EXPECT_EQ(player->getGPKey(), "msg-key");
  EXPECT_EQ(player->getCbId(), 31);
  EXPECT_EQ(player->getCbIdJ(), 2);
  EXPECT_EQ(player->getClubSocketId(), 4);
  EXPECT_EQ(player->getClubSocketHost(), "10.1.1.1");
  EXPECT_EQ(player->getClubSocketPort(), 9400);
  EXPECT_EQ(player->getSPK_Club(), "club-key");
  // What is stored is the number of trades left: 10 - 3 = 7.
  EXPECT_EQ(player->getClubExchangeCount(), 7);
  EXPECT_EQ(player->getClubExchangeMaxCount(), 10);
  EXPECT_EQ(player->getClubExchangeTime(), 1767300000);
  EXPECT_EQ(player->getClubExchangeCountLimitTime(), 600);

  // Missing values read as 0 and empty; a reply without "data" changes nothing.
  game_.answer("101", "{}");
  controller().loginCommunicationStation();
  ASSERT_TRUE(pump([&] { return links_.chatInits == 2; }));
  EXPECT_EQ(player->getClubSocketHost(), "");
  EXPECT_EQ(player->getClubExchangeCount(), 0);
  // 5 is neither the 31 nor the 0 that the earlier replies stored, so any overwriting would show.
  player->setCbId(5);
  game_.answerBody("101", R"({"status":{"flag":0}})");
  controller().loginCommunicationStation();
  // The chat must not start again here, so the wait is on the request and an idle client instead.
  ASSERT_TRUE(pump([&] { return game_.callsOf("101").size() == 3; }));
  ASSERT_TRUE(pump([] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; }));
  EXPECT_EQ(links_.chatInits, 2);
  EXPECT_EQ(player->getCbId(), 5);
}

}  // namespace
