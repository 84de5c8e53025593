// Request time-outs on the engine clock, driven by the director's frames.
#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "network/NetManager.h"
#include "support/LoopbackTcpServer.h"

namespace {

using namespace std::chrono_literals;
using nettest::request;
using nettest::sendBytes;

// A fixture whose manual clock stands in for the engine's wall clock, so a time-out takes no real
// waiting. `net` is built with the fixture, before SetUp installs the clock; the reports gather in
// `reports` through the time-out event.
class NetManagerTimeoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setWallClock(&clock);
    startMs = clock.nowMicroseconds() / 1000;
    // The listener copies the info out of the event, so a test can look at it after the dispatch
    // is over. It captures the fixture and must not fire once the fixture is gone.
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        NetManager::kTimeoutEvent, [this](engine::CustomEvent* event) {
          reports.push_back(*static_cast<_TimeOutInfo*>(event->getUserData()));
        });
  }
  void TearDown() override {
    // The manager stops while the director and the manual clock are still in place. The clock is a
    // member of the fixture, so the engine's pointer to it has to be cleared before the fixture is
    // destroyed.
    net.stop();
    engine::Director::getInstance()->reset();
    engine::setWallClock(nullptr);
  }
  // Moves the clock to `ms` after the start and runs one director frame of the
  // time since the previous frame.
  void frameAt(int64_t ms) {
    // `now` is taken before the clock moves, so the advance and the step use the same difference:
    // after frameAt(1000), frameAt(5000) advances 4000 ms and steps 4.0 s. The clock moves first,
    // so whatever runs in the step already sees the new time.
    const int64_t now = clock.nowMicroseconds() / 1000;
    clock.advanceMilliseconds(startMs + ms - now);
    engine::Director::getInstance()->step(static_cast<float>(startMs + ms - now) / 1000.0f);
  }
  std::vector<int32_t> reportedIds() const {
    std::vector<int32_t> ids;
    for (const _TimeOutInfo& info : reports) ids.push_back(info.msgId);
    return ids;
  }

  engine::ManualClock clock;
  int64_t startMs = 0;
  NetManager net{"Timeouts"};
  std::vector<_TimeOutInfo> reports;
};

// The limit is inclusive: nothing is reported at 4000 ms, and the frame at exactly 5000 ms
// reports. The later rows, at 6000 and 10000 ms, would catch a second report of the same request.
TEST_F(NetManagerTimeoutTest, AnUnansweredRequestIsReportedOnceAtFiveSeconds) {
  net.setCheckTimeout(true);
  sendBytes(net, request(10201));
  const struct {
    int64_t at;
    size_t reports;
  } frames[] = {{1000, 0}, {2000, 0}, {3000, 0}, {4000, 0}, {5000, 1}, {6000, 1}, {10000, 1}};
  for (const auto& frame : frames) {
    SCOPED_TRACE(frame.at);
    frameAt(frame.at);
    EXPECT_EQ(reports.size(), frame.reports);
  }
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].msgId, 10201);
  EXPECT_EQ(reports[0].startTime, startMs);
  EXPECT_EQ(reports[0].endTime, startMs + 5000);
  EXPECT_EQ(reports[0].errorText, "");
  // A reported request leaves the pending list, which is why the count of reports stays at one.
  EXPECT_EQ(net.pendingRequestCount(), 0u);
}

// Unlike the ordinary limit this one is exclusive: the frame at exactly 30000 ms still reports
// nothing. The result is read after both later frames, so the test does not fix which of them
// reports.
TEST_F(NetManagerTimeoutTest, TheLongRequestIsReportedOnlyAfterThirtySeconds) {
  net.setCheckTimeout(true);
  sendBytes(net, request(NetManager::kLongRequestId));
  for (int64_t second = 1; second <= 30; ++second) frameAt(second * 1000);
  EXPECT_TRUE(reports.empty());
  frameAt(30001);  // the check runs on its one-second grid: the next run reports it
  frameAt(31000);
  EXPECT_EQ(reportedIds(), (std::vector<int32_t>{NetManager::kLongRequestId}));
}

// 10301 is sent at 0 ms and falls due at 5000; the other two are sent at 1000 ms and fall due at
// 6000. Those two share a start time, so their order has to come from the order of sending.
TEST_F(NetManagerTimeoutTest, RequestsAreReportedInOrderOfSending) {
  net.setCheckTimeout(true);
  sendBytes(net, request(10301));
  frameAt(1000);
  sendBytes(net, request(10302));
  sendBytes(net, request(10303));
  frameAt(5000);
  EXPECT_EQ(reportedIds(), (std::vector<int32_t>{10301}));
  frameAt(6000);
  EXPECT_EQ(reportedIds(), (std::vector<int32_t>{10301, 10302, 10303}));
}

// A request sent while checking is off is not picked up when checking is switched on later. The
// eight seconds of frames go well past the five-second limit of 10402, which switching off has
// dropped.
TEST_F(NetManagerTimeoutTest, NothingIsRecordedOrReportedWhileCheckingIsOff) {
  sendBytes(net, request(10401));
  EXPECT_EQ(net.pendingRequestCount(), 0u);
  net.setCheckTimeout(true);
  sendBytes(net, request(10402));
  net.setCheckTimeout(false);  // forgets what was pending
  net.setCheckTimeout(true);
  for (int64_t second = 1; second <= 8; ++second) frameAt(second * 1000);
  EXPECT_TRUE(reports.empty());
}

// removeTimeout is given the id of the reply, 20501, and clears the request 10501, which lies
// 10000 below it. One call clears both sends of 10501, leaving 10502 to time out at 5000 ms.
TEST_F(NetManagerTimeoutTest, RemoveTimeoutTakesTheRepliedRequest) {
  net.setCheckTimeout(true);
  sendBytes(net, request(10501));
  sendBytes(net, request(10502));
  sendBytes(net, request(10501));
  net.removeTimeout(20501);
  EXPECT_EQ(net.pendingRequestCount(), 1u);
  frameAt(5000);
  EXPECT_EQ(reportedIds(), (std::vector<int32_t>{10502}));
}

// Here the reply comes through the real receive path instead of a direct removeTimeout call. The
// manual clock stands still while the pump waits in real time, so nothing can time out before the
// frames at the end.
TEST_F(NetManagerTimeoutTest, ARequestWhoseReplyArrivedIsNotReported) {
  // The server answers 10601 with 20601 and ignores 10602.
  testsupport::LoopbackTcpServer server;
  server.setFrameHandler([](const std::string& payload) {
    std::vector<std::string> replies;
    if (testsupport::LoopbackTcpServer::messageIdOf(payload) == 10601) replies.push_back(request(20601));
    return replies;
  });
  server.start();
  nettest::NoticeCounter notices;
  notices.attach(net);
  nettest::MessageRecorder recorder;
  net.addCallback(20601, &recorder, &nettest::MessageRecorder::onMessage);
  net.setCheckTimeout(true);
  net.setServer(server.host(), server.port());
  net.start();
  ASSERT_TRUE(nettest::pumpUntil(net, [&] { return notices.connected == 1; }));
  sendBytes(net, request(10601));
  sendBytes(net, request(10602));
  ASSERT_TRUE(nettest::pumpUntil(net, [&] { return !recorder.messages.empty(); }));
  // The pump has handled the reply by now, so 10601 is no longer pending and 10602 is the one
  // left.
  EXPECT_EQ(net.pendingRequestCount(), 1u);
  for (int64_t second = 1; second <= 6; ++second) frameAt(second * 1000);
  EXPECT_EQ(reportedIds(), (std::vector<int32_t>{10602}));
  // The manager holds callbacks into `notices` and `recorder`, which are locals and die before the
  // fixture's TearDown, so it is stopped here.
  net.stop();
  server.stop();
}

}  // namespace
