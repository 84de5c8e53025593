// Lag reports: HTTP durations of the requests that finished within a report
// period, background requests never timed, and the socket record format.
#include <gtest/gtest.h>

#include <string>

#include "HttpTestSupport.h"
#include "network/NetManager.h"
#include "support/LoopbackTcpServer.h"
#include "NetTestSupport.h"

namespace {

using namespace httptest;

// Every request goes to the one loopback server of the base fixture, so a report is counted and
// indexed together with the game requests that caused it. Nothing is reported until reportPeriod()
// steps the scheduler, which lets a test fix exactly what has finished by then.
class LagReportTest : public HttpEnvelopeTest {
 protected:
  LagReport& lag() { return *LagReport::instance(true); }
  // Runs the report loop once (it is scheduled every 2 s).
  void reportPeriod() { director().step(LagReport::kReportInterval); }
  // Returns the text between the fixed head and tail of the report's envelope. A body of another
  // shape comes back marked, so the failing comparison prints it whole. Escapes are not undone.
  std::string reportText(const std::string& json) {
    // {"FUNC":"99901","PARAM":{"ErrorContent":"..."},"PK":"player-key"}
    const std::string head = "{\"FUNC\":\"99901\",\"PARAM\":{\"ErrorContent\":\"";
    const std::string tail = "\"},\"PK\":\"player-key\"}";
    // The length is checked before the tail is compared, so the subtraction cannot wrap below zero
    // and head and tail cannot overlap.
    if (json.rfind(head, 0) != 0 || json.size() < head.size() + tail.size() ||
        json.compare(json.size() - tail.size(), tail.size(), tail) != 0) {
      return "<not a report: " + json + ">";
    }
    return json.substr(head.size(), json.size() - head.size() - tail.size());
  }
};

TEST_F(LagReportTest, RequestsFinishedWithinOnePeriodGoOutAsOneReport) {
  lag().setOpen(true);
  // Both replies are held so that the 250 ms pass on clock_ while both requests are under way.
  server_.setDefaultReply({200, "{\"status\":{\"flag\":0}}", 20s});
  Model::RequestWithCallBack(nullptr, "10001", "", nullptr, Model::SYNC_NONE);
  Model::RequestWithCallBack(nullptr, "10002", "", nullptr, Model::SYNC_COVER);
  ASSERT_TRUE(server_.waitForRequests(2));
  ASSERT_EQ(lag().httpTasks().size(), 2u);
  clock_.advanceMilliseconds(250);
  // The default changes before the release, so that the report, the third request, is answered at
  // once and not held as well.
  server_.setDefaultReply({200, "{\"status\":{\"flag\":0}}"});
  server_.releaseHeld();
  ASSERT_TRUE(settled());

  reportPeriod();
  ASSERT_TRUE(server_.waitForRequests(3));
  ASSERT_TRUE(settled());
  const std::string url = server_.url("/game");
  EXPECT_EQ(reportText(requestJson(2)), "http " + url + " 250,http " + url + " 250");
  // The report itself is a background request: never timed, nothing more to send.
  EXPECT_TRUE(lag().httpTasks().empty());
  // With no finished request left, a second period must send nothing, and the count stays at 3.
  reportPeriod();
  stepFor(50ms);
  EXPECT_EQ(server_.requestCount(), 3u);
}

TEST_F(LagReportTest, WaitingRequestsStayAndReplyWithinAMillisecondStillCounts) {
  lag().setOpen(true);
  server_.queueReply({200, "{}", 20s});
  server_.setDefaultReply({200, "{}"});
  Model::RequestWithCallBack(nullptr, "1", "", nullptr, Model::SYNC_NONE);  // held
  ASSERT_TRUE(server_.waitForRequests(1));
  Model::RequestWithCallBack(nullptr, "2", "", nullptr, Model::SYNC_NONE);  // answered at once, 0 ms
  // The first request stays held, so the wait is for the pending count to fall to one, not to
  // zero.
  ASSERT_TRUE(stepUntil([&] { return client().getPendingRequestCount() == 1; }));
  reportPeriod();
  ASSERT_TRUE(server_.waitForRequests(3));
  EXPECT_EQ(reportText(requestJson(2)), "http " + server_.url("/game") + " 0");
  // Only the finished request left the list. The held one must remain, or its duration would be
  // missing from a later report.
  ASSERT_EQ(lag().httpTasks().size(), 1u);
  EXPECT_FALSE(lag().httpTasks()[0].finished);
  server_.releaseHeld();
}

TEST_F(LagReportTest, BackgroundRequestsAndClosedReportsRecordNothing) {
  server_.setDefaultReply({200, "{}"});
  // Off: nothing is recorded or sent.
  Model::RequestWithCallBack(nullptr, "1", "", nullptr, Model::SYNC_NONE);
  ASSERT_TRUE(settled());
  EXPECT_TRUE(lag().httpTasks().empty());
  lag().addSocketTask(&g_SocketHall);
  lag().endSocketTask(&g_SocketHall);
  EXPECT_TRUE(lag().socketTasks().empty());
  reportPeriod();

  lag().setOpen(true);
  Model::RequestWithCallBack(nullptr, "2", "", nullptr, Model::SYNC_BACKGROUND);
  ASSERT_TRUE(settled());
  EXPECT_TRUE(lag().httpTasks().empty());
  // Signed out: requests are not timed.
  PlayerInfo::instance(true)->setPKey("");
  Model::RequestWithCallBack(nullptr, "3", "", nullptr, Model::SYNC_NONE);
  ASSERT_TRUE(settled());
  EXPECT_TRUE(lag().httpTasks().empty());
  reportPeriod();
  stepFor(30ms);
  // The three are the requests made above: one with reports off, one in the background, one
  // without a player key. A fourth would be a report.
  EXPECT_EQ(server_.requestCount(), 3u);
}

TEST_F(LagReportTest, SocketRecordsCarryHostAddressPortAndWholeMilliseconds) {
  lag().setOpen(true);
  NetManager net("Lag");
  net.setServer("hall.example:1", 4000);
  lag().addSocketTask(&net);
  lag().addIpTask(&net);
  // Both times count from the start of the record: the address is found after 3900 us, written as
  // 3, and the connect ends after 3900 + 5200 = 9100 us, written as 9.
  clock_.advanceMicroseconds(3900);
  lag().endIpTask(&net, "10.1.2.3");
  clock_.advanceMicroseconds(5200);
  lag().endSocketTask(&net);
  // A second connection measured without an address (IPv6, or a failed resolve).
  NetManager other("Other");
  other.setServer("v6.example", 4100);
  lag().addSocketTask(&other);
  clock_.advanceMicroseconds(2000);
  lag().endSocketTask(&other);

  reportPeriod();
  ASSERT_TRUE(server_.waitForRequests(1));
  // The port given inside the host name is left out in favour of the separate one. Without an
  // address its field is empty, hence the two spaces, and its time is 0.
  EXPECT_EQ(reportText(requestJson(0)), "socket hall.example 10.1.2.3 4000 3 9,socket v6.example  4100 0 2");
  // The records stay for the next connect, with their times cleared.
  const auto records = lag().socketTasks();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].connectTime, 0);
  EXPECT_EQ(records[0].resolveTime, 0);
  // Records with cleared times give no report, so the count stays at 1.
  reportPeriod();
  stepFor(30ms);
  EXPECT_EQ(server_.requestCount(), 1u);
}

TEST_F(LagReportTest, ARealConnectIsMeasuredThroughTheSocketHooks) {
  lag().setOpen(true);
  testsupport::LoopbackTcpServer tcp;
  ASSERT_TRUE(tcp.listening());
  tcp.acceptConnection();
  tcp.start();
  NetManager net("Measured");
  bool connected = false;
  net.setConnectedCallback([&] { connected = true; });
  net.setServer("127.0.0.1", tcp.port());
  net.start();
  ASSERT_TRUE(nettest::pumpUntil(net, [&] { return connected; }));
  net.stop();
  tcp.stop();
  reportPeriod();
  ASSERT_TRUE(server_.waitForRequests(1));
  // The connect takes real time, but clock_ is not advanced here, so both durations are 0. The
  // port is only known at run time.
  EXPECT_EQ(reportText(requestJson(0)), "socket 127.0.0.1 127.0.0.1 " + std::to_string(tcp.port()) + " 0 0");
}

}  // namespace
