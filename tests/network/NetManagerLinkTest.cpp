// A connection against the loopback server: frames both ways, the connection
// notices, protocol errors, and starting and stopping the socket thread.
#include <gtest/gtest.h>

#include <random>

#include "NetTestSupport.h"
#include "RecordingLagHooks.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Scheduler.h"
#include "network/NetManager.h"
#include "support/FrameStepping.h"
#include "support/LogCapture.h"
#include "support/LoopbackTcpServer.h"

namespace {

using namespace std::chrono_literals;
using nettest::MessageRecorder;
using nettest::NoticeCounter;
using nettest::pumpFor;
using nettest::pumpUntil;
using nettest::request;
using testsupport::LoopbackTcpServer;

class NetManagerLinkTest : public ::testing::Test {
 protected:
  void SetUp() override { notices.attach(net); }
  void TearDown() override {
    net.stop();
    server.stop();
    engine::Director::getInstance()->reset();
  }
  void connectTo(const LoopbackTcpServer& to) {
    net.setServer(to.host(), to.port());
    net.start();
  }
  // Waits for the one disconnected notice and checks that no second one follows.
  void expectOneDisconnectedNotice() {
    EXPECT_TRUE(pumpUntil(net, [&] { return notices.disconnected > 0; }));
    pumpFor(net, 100ms);
    EXPECT_EQ(notices.disconnected, 1);
    EXPECT_FALSE(net.isRunning());
  }
  // Waits until the socket thread has ended by itself (one event, nothing to
  // watch before it).
  void waitUntilTheThreadEnds() {
    testsupport::waitWithProgress([this] { return !net.isRunning(); }, testsupport::nothingToWatch(),
                                  testsupport::kLoneEventLimit, nullptr, 2ms);
  }

  NetManager net{"Link"};
  LoopbackTcpServer server;
  NoticeCounter notices;
  MessageRecorder recorder;
};

TEST_F(NetManagerLinkTest, AThousandFramesArriveInOrderAtTheirHandlers) {
  // Three ids, two targets; payload lengths from 4 to 60,000 bytes.
  const int32_t ids[] = {20101, 20102, 20103};
  MessageRecorder other;
  net.addCallback(ids[0], &recorder, &MessageRecorder::onMessage);
  net.addCallback(ids[1], &other, &MessageRecorder::onMessage);
  net.addCallback(ids[2], &recorder, &MessageRecorder::onOther);
  net.addCallback(ids[2], &other, &MessageRecorder::onOther);

  std::mt19937 random(77);
  std::uniform_int_distribution<int> lengthOf(4, 60000);
  std::vector<std::string> sent;
  std::string stream;
  for (int i = 0; i < 1000; ++i) {
    const int length = i == 0 ? 4 : i == 1 ? 60000 : lengthOf(random);
    std::string body(static_cast<size_t>(length - 4), '\0');
    for (size_t k = 0; k < body.size(); ++k) body[k] = static_cast<char>(i * 31 + k);
    sent.push_back(request(ids[i % 3], body));
    stream += LoopbackTcpServer::frame(sent.back());
  }
  server.sendRaw(stream).pause(30s);
  server.start();
  connectTo(server);

  ASSERT_TRUE(pumpUntil(
      net, [&] { return recorder.messages.size() + other.messages.size() >= 1000 + 333; },
      [&] { return static_cast<int64_t>(recorder.messages.size() + other.messages.size()) + server.traffic(); }));
  std::vector<std::string> expectedRecorder, expectedOther;
  for (size_t i = 0; i < sent.size(); ++i) {
    if (i % 3 != 1) expectedRecorder.push_back(sent[i]);
    if (i % 3 != 0) expectedOther.push_back(sent[i]);
  }
  ASSERT_EQ(recorder.messages.size(), expectedRecorder.size());
  ASSERT_EQ(other.messages.size(), expectedOther.size());
  for (size_t i = 0; i < expectedRecorder.size(); ++i) ASSERT_EQ(recorder.messages[i].payload, expectedRecorder[i]) << i;
  for (size_t i = 0; i < expectedOther.size(); ++i) ASSERT_EQ(other.messages[i].payload, expectedOther[i]) << i;
  EXPECT_EQ(notices.connected, 1);
  EXPECT_EQ(notices.disconnected, 0);
}

TEST_F(NetManagerLinkTest, AMainThreadThatFallsBehindHoldsTheServerBackInsteadOfLosingTheLink) {
  // Eight megabytes, far more than the receive ring and the client's buffer
  // hold together, while the main thread does not pump for a while.
  constexpr int kFrames = 140;
  std::string stream;
  for (int i = 0; i < kFrames; ++i) stream += LoopbackTcpServer::frame(request(20001, std::string(60000, char('a' + i % 26))));
  server.sendRaw(stream).pause(30s);
  server.start();
  net.addCallback(20001, &recorder, &MessageRecorder::onMessage);
  connectTo(server);
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(pumpUntil(
      net, [&] { return recorder.messages.size() >= kFrames || notices.disconnected > 0; },
      [&] { return static_cast<int64_t>(recorder.messages.size()) + server.traffic(); }));
  EXPECT_EQ(notices.disconnected, 0);
  ASSERT_EQ(recorder.messages.size(), static_cast<size_t>(kFrames));
  for (int i = 0; i < kFrames; ++i) {
    ASSERT_EQ(recorder.messages[i].payload, request(20001, std::string(60000, char('a' + i % 26)))) << i;
  }
}

TEST_F(NetManagerLinkTest, AnArrivingFrameReachesTheMainThreadQueueWithoutWaitingForThePumpInterval) {
  server.sendFrame(request(20001, "now")).pause(30s);
  server.start();
  net.addCallback(20001, &recorder, &MessageRecorder::onMessage);
  connectTo(server);
  // Frames of no time: the pump's timer never comes due, only the queue runs.
  testsupport::stepFramesUntil([&] { return !recorder.messages.empty(); }, testsupport::nothingToWatch(),
                               testsupport::kLoneEventLimit);
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(notices.connected, 1);
}

TEST_F(NetManagerLinkTest, APumpRequestOfAManagerThatIsGoneDoesNothing) {
  server.sendFrame(request(20001, "late")).pause(30s);
  server.start();
  {
    NetManager gone("Gone");
    MessageRecorder seen;
    gone.addCallback(20001, &seen, &MessageRecorder::onMessage);
    gone.setServer(server.host(), server.port());
    gone.start();
    ASSERT_TRUE(server.waitForConnections(1));
    // The frame arrives and the thread posts its pump request.
    ASSERT_TRUE(testsupport::waitWithProgress(
        [] { return engine::Director::getInstance()->getMainThreadQueue()->pendingCount() > 0; },
        [this] { return server.traffic(); }));
  }
  engine::Director::getInstance()->step(0.0f);
}

TEST_F(NetManagerLinkTest, FramesSplitAtEveryByteBoundaryStillParse) {
  const std::vector<std::string> payloads = {request(20001, "first"), request(20001, ""), request(20001, "third!")};
  std::string stream;
  for (const std::string& payload : payloads) stream += LoopbackTcpServer::frame(payload);
  for (size_t cut = 1; cut < stream.size(); ++cut) server.sendRaw(stream, {cut}, 25ms);
  server.pause(30s);
  server.start();
  net.addCallback(20001, &recorder, &MessageRecorder::onMessage);
  connectTo(server);

  const size_t expected = payloads.size() * (stream.size() - 1);
  ASSERT_TRUE(pumpUntil(net, [&] { return recorder.messages.size() >= expected; },
                        [&] { return static_cast<int64_t>(recorder.messages.size()) + server.traffic(); }));
  ASSERT_EQ(recorder.messages.size(), expected);
  for (size_t i = 0; i < expected; ++i) ASSERT_EQ(recorder.messages[i].payload, payloads[i % payloads.size()]) << i;
  EXPECT_EQ(notices.disconnected, 0);
}

TEST_F(NetManagerLinkTest, RequestsGoOutAsFramesOnceConnected) {
  server.expectFrame(request(10101, "login")).expectFrame(request(10103, std::string(30000, 'h'))).pause(30s);
  server.start();
  // Queued before the link exists: discarded when the link is made.
  nettest::sendBytes(net, request(10999, "stale"));
  notices.onConnected = [&] {
    nettest::sendBytes(net, request(10101, "login"));
    nettest::sendBytes(net, request(10103, std::string(30000, 'h')));
  };
  connectTo(server);
  ASSERT_TRUE(pumpUntil(net, [&] { return server.receivedFrames().size() >= 2; }));
  pumpFor(net, 100ms);
  EXPECT_TRUE(server.failures().empty()) << server.failures()[0];
  EXPECT_EQ(server.receivedFrames().size(), 2u);
  EXPECT_EQ(notices.connected, 1);
}

TEST_F(NetManagerLinkTest, HeadCallbackDecidesWhetherTheTableSeesAMessage) {
  server.sendFrame(request(80001, "keep")).sendFrame(request(80002, "pass")).pause(30s);
  server.start();
  std::vector<int32_t> seenByHead;
  net.setHeadCallback([&](void* payload, unsigned length) {
    int32_t id = 0;
    if (length >= 4) std::memcpy(&id, payload, 4);
    seenByHead.push_back(id);
    return id == 80001;  // held back: the table never sees it
  });
  net.addCallback(80001, &recorder, &MessageRecorder::onMessage);
  net.addCallback(80002, &recorder, &MessageRecorder::onMessage);
  connectTo(server);
  ASSERT_TRUE(pumpUntil(net, [&] { return seenByHead.size() >= 2; }));
  pumpFor(net, 50ms);
  EXPECT_EQ(seenByHead, (std::vector<int32_t>{80001, 80002}));
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0].id, 80002);
}

TEST_F(NetManagerLinkTest, AHeadCallbackMayReplaceItselfWhileItRuns) {
  server.sendFrame(request(80001)).sendFrame(request(80001)).pause(30s);
  server.start();
  int firstCalls = 0;
  net.setHeadCallback([&](void*, unsigned) {
    ++firstCalls;
    net.setHeadCallback(nullptr);
    return true;
  });
  net.addCallback(80001, &recorder, &MessageRecorder::onMessage);
  connectTo(server);
  ASSERT_TRUE(pumpUntil(net, [&] { return recorder.messages.size() >= 1; }));
  EXPECT_EQ(firstCalls, 1);
}

TEST_F(NetManagerLinkTest, ServerFramesWithTheNoticeIdsAreNotTakenAsNotices) {
  server.sendFrame(request(NetManager::kConnectedNotice))
      .sendFrame(request(NetManager::kDisconnectedNotice))
      .sendFrame(request(20001, "after"))
      .pause(30s);
  server.start();
  net.addCallback(NetManager::kConnectedNotice, &recorder, &MessageRecorder::onMessage);
  net.addCallback(NetManager::kDisconnectedNotice, &recorder, &MessageRecorder::onMessage);
  net.addCallback(20001, &recorder, &MessageRecorder::onMessage);
  connectTo(server);
  ASSERT_TRUE(pumpUntil(net, [&] { return !recorder.messages.empty(); }));
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0].id, 20001);
  EXPECT_EQ(notices.connected, 1);
  EXPECT_EQ(notices.disconnected, 0);
}

TEST_F(NetManagerLinkTest, FramesTooShortForAnIdAreDroppedAndTheStreamStaysInStep) {
  // A streak of 50 000 empty frames and a short one, a message, a streak of
  // three, a message: each streak is told once when it begins and once, with
  // its count, when it ends.
  std::string flood;
  for (int i = 0; i < 50000; ++i) flood += LoopbackTcpServer::frame("");
  const std::string three = LoopbackTcpServer::frame("") + LoopbackTcpServer::frame("") + LoopbackTcpServer::frame("");
  server.sendRaw(flood + LoopbackTcpServer::frame("abc"))
      .sendFrame(request(20001, "ok"))
      .sendRaw(three)
      .sendFrame(request(20001, "ok again"))
      .pause(30s);
  server.start();
  testsupport::LogCapture log;
  net.addCallback(20001, &recorder, &MessageRecorder::onMessage);
  connectTo(server);
  ASSERT_TRUE(pumpUntil(net, [&] { return recorder.messages.size() == 2; }));
  EXPECT_EQ(recorder.messages[0].payload, request(20001, "ok"));
  EXPECT_EQ(recorder.messages[1].payload, request(20001, "ok again"));
  EXPECT_EQ(notices.disconnected, 0);
  EXPECT_EQ(log.count("without a message id"), 4u);
  EXPECT_EQ(log.count("Link: dropped a frame of 0 bytes without a message id"), 2u);
  EXPECT_EQ(log.count("Link: dropped 50001 frames in a row without a message id"), 1u);
  EXPECT_EQ(log.count("Link: dropped 3 frames in a row without a message id"), 1u);
}

TEST_F(NetManagerLinkTest, BadFramesCloseTheLinkWithOneNotice) {
  auto lengthField = [](uint32_t length) {
    std::string bytes(4, '\0');
    std::memcpy(&bytes[0], &length, 4);
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
    bool peerCloses;
    bool protocolError;  // as the link's owner is told
  };
  const Case cases[] = {
      {"longer than the ring", lengthField(NetManager::kRingCapacity), false, true},
      {"just too long for the ring", lengthField(NetManager::kRingCapacity - 4), false, true},
      {"negative length", lengthField(0xFFFFFFFFu), false, true},
      {"cut short by the peer", lengthField(100) + request(20001, std::string(40, 'x')), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetManager link("Bad");
    NoticeCounter counter;
    counter.attach(link);
    MessageRecorder seen;
    link.addCallback(20001, &seen, &MessageRecorder::onMessage);
    LoopbackTcpServer bad;
    bad.sendFrame(request(20001, "good")).sendRaw(c.bytes);
    if (c.peerCloses) bad.disconnect();
    else bad.pause(30s);
    bad.start();
    link.setServer(bad.host(), bad.port());
    link.start();
    EXPECT_TRUE(pumpUntil(link, [&] { return counter.disconnected > 0; }));
    pumpFor(link, 100ms);
    EXPECT_EQ(counter.disconnected, 1);
    EXPECT_FALSE(link.isRunning());
    EXPECT_EQ(link.lostToProtocolError(), c.protocolError);
    ASSERT_EQ(seen.messages.size(), 1u);
    EXPECT_EQ(seen.messages[0].payload, request(20001, "good"));
    link.stop();
  }
}

TEST_F(NetManagerLinkTest, NoServerGivesOneNotice) {
  net.start();
  expectOneDisconnectedNotice();
  EXPECT_EQ(notices.connected, 0);
}

TEST_F(NetManagerLinkTest, RefusedConnectGivesOneNoticeAndIsMeasured) {
  RecordingLagHooks hooks;
  net.setServer("127.0.0.1", LoopbackTcpServer::unusedPort());
  net.start();
  expectOneDisconnectedNotice();
  EXPECT_EQ(notices.connected, 0);
  const std::vector<std::string> events = hooks.events();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events.front(), "addSocketTask");
  EXPECT_EQ(events.back(), "endSocketTask");
}

TEST_F(NetManagerLinkTest, PeerCloseGivesOneNotice) {
  server.acceptConnection().pause(100ms).disconnect();
  server.start();
  connectTo(server);
  expectOneDisconnectedNotice();
  EXPECT_EQ(notices.connected, 1);
}

TEST_F(NetManagerLinkTest, ConnectTimeOutOnTheEngineClockGivesOneNotice) {
  testsupport::StalledTcpListener listener;
  ASSERT_TRUE(listener.ready());
  engine::ManualClock clock;
  engine::setWallClock(&clock);
  net.setServer("127.0.0.1", listener.port());
  net.start();
  pumpFor(net, 100ms);
  EXPECT_EQ(notices.disconnected, 0);  // still waiting: the clock stood still
  EXPECT_TRUE(pumpUntil(net, [&] {
    clock.advanceMilliseconds(250);
    return notices.disconnected > 0;
  }));
  pumpFor(net, 100ms);
  engine::setWallClock(nullptr);
  EXPECT_EQ(notices.disconnected, 1);
  EXPECT_EQ(notices.connected, 0);
  EXPECT_FALSE(net.isRunning());
}

TEST_F(NetManagerLinkTest, StartFromInsideTheDisconnectedNoticeReconnects) {
  server.acceptConnection().disconnect().acceptConnection().sendFrame(request(20001, "second")).pause(30s);
  server.start();
  net.addCallback(20001, &recorder, &MessageRecorder::onMessage);
  notices.onDisconnected = [&] { net.start(); };
  connectTo(server);
  ASSERT_TRUE(pumpUntil(net, [&] { return !recorder.messages.empty(); }));
  EXPECT_EQ(notices.disconnected, 1);
  EXPECT_EQ(notices.connected, 2);
  EXPECT_TRUE(net.isRunning());
  EXPECT_EQ(server.connectionsAccepted(), 2);
}

TEST_F(NetManagerLinkTest, ReconnectReplacesTheLinkAndDropsItsStaleFrames) {
  server.acceptConnection().expectPeerClose().acceptConnection().sendFrame(request(20001, "new link")).pause(30s);
  server.start();
  net.addCallback(20001, &recorder, &MessageRecorder::onMessage);
  connectTo(server);
  ASSERT_TRUE(pumpUntil(net, [&] { return notices.connected == 1; }));
  net.reconnect();
  ASSERT_TRUE(pumpUntil(net, [&] { return !recorder.messages.empty(); }));
  EXPECT_EQ(recorder.messages[0].payload, request(20001, "new link"));
  EXPECT_EQ(notices.connected, 2);
  EXPECT_EQ(notices.disconnected, 0);
}

// Queues requests until the socket thread stops taking them: the kernel's
// buffers are full and the thread waits in a send. True once a request of
// 60 KB still finds no room after the thread had 300 ms to take one (a thread
// that can send empties the ring in far less).
bool fillUntilTheSendBlocks(NetManager& net, std::chrono::milliseconds limit = 60s) {
  const std::string bulk = request(10120, std::string(60000, 'b'));
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    while (nettest::sendBytes(net, bulk) > 0) {
    }
    pumpFor(net, 300ms);
    if (nettest::sendBytes(net, bulk) == 0) return true;
  }
  return false;
}

TEST_F(NetManagerLinkTest, ASendThePeerNeverTakesEndsTheLinkAfterTheRequestTimeOut) {
  server.acceptConnection().pause(60s);
  server.start();
  engine::ManualClock clock;
  engine::setWallClock(&clock);
  connectTo(server);
  ASSERT_TRUE(pumpUntil(net, [&] { return notices.connected == 1; }));
  ASSERT_TRUE(fillUntilTheSendBlocks(net));
  // Blocked, and stays so while the engine clock stands still ...
  pumpFor(net, 200ms);
  EXPECT_EQ(notices.disconnected, 0);
  EXPECT_TRUE(net.isRunning());
  // ... until the request time-out has passed on it.
  clock.advanceMilliseconds(NetManager::kRequestTimeoutMilliseconds - 1000);
  pumpFor(net, 200ms);
  EXPECT_EQ(notices.disconnected, 0);
  EXPECT_TRUE(pumpUntil(net, [&] {
    clock.advanceMilliseconds(250);
    return notices.disconnected > 0;
  }));
  engine::setWallClock(nullptr);
  expectOneDisconnectedNotice();
  EXPECT_EQ(notices.connected, 1);
}

TEST_F(NetManagerLinkTest, ReconnectDuringABlockedSendReplacesTheLink) {
  // The second connect completes in the listen queue; the script need not accept it.
  server.acceptConnection().pause(60s);
  server.start();
  connectTo(server);
  ASSERT_TRUE(pumpUntil(net, [&] { return notices.connected == 1; }));
  ASSERT_TRUE(fillUntilTheSendBlocks(net));
  net.reconnect();
  ASSERT_TRUE(pumpUntil(net, [&] { return notices.connected == 2; }));
  pumpFor(net, 200ms);
  EXPECT_EQ(notices.connected, 2);
  EXPECT_EQ(notices.disconnected, 0);
  EXPECT_TRUE(net.isRunning());
}

TEST_F(NetManagerLinkTest, AStartBeforeThePumpRanDropsWhatTheEndedLinkLeft) {
  server.acceptConnection()
      .sendFrame(request(20001, "old link"))
      .disconnect()
      .acceptConnection()
      .sendFrame(request(20001, "new link"))
      .pause(30s);
  server.start();
  net.addCallback(20001, &recorder, &MessageRecorder::onMessage);
  connectTo(server);
  // The first thread connects, takes the frame, loses the link and ends, all
  // while the pump does not run: its notices and the frame wait in the ring.
  waitUntilTheThreadEnds();
  ASSERT_FALSE(net.isRunning());
  net.start();
  ASSERT_TRUE(pumpUntil(net, [&] { return !recorder.messages.empty(); }));
  pumpFor(net, 100ms);
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0].payload, request(20001, "new link"));
  EXPECT_EQ(notices.connected, 1);
  EXPECT_EQ(notices.disconnected, 0);
  EXPECT_TRUE(net.isRunning());
}

TEST_F(NetManagerLinkTest, StopAfterTheThreadEndedByItselfKeepsItsNotice) {
  server.acceptConnection().disconnect();
  server.start();
  connectTo(server);
  waitUntilTheThreadEnds();
  ASSERT_FALSE(net.isRunning());
  net.stop();
  EXPECT_TRUE(engine::Director::getInstance()->getScheduler()->isScheduled(&NetManager::recvData, &net))
      << "the pump stays scheduled after a thread ended by itself";
  expectOneDisconnectedNotice();
  EXPECT_EQ(notices.connected, 1);
}

TEST_F(NetManagerLinkTest, StopEndsEverythingWithoutANotice) {
  server.acceptConnection().expectPeerClose();
  server.start();
  connectTo(server);
  ASSERT_TRUE(pumpUntil(net, [&] { return notices.connected == 1; }));
  net.stop();
  EXPECT_FALSE(net.isRunning());
  EXPECT_TRUE(server.waitForScript());
  pumpFor(net, 100ms);
  EXPECT_EQ(notices.disconnected, 0);
  EXPECT_TRUE(server.failures().empty());
}

TEST_F(NetManagerLinkTest, AHundredStopStartPairsLeaveOneSocketThread) {
  server.setFrameHandler([](const std::string&) { return std::vector<std::string>(); });
  server.start();
  net.setServer(server.host(), server.port());
  const int before = nettest::threadCount();
  for (int i = 0; i < 100; ++i) {
    net.stop();
    net.start();
  }
  EXPECT_TRUE(net.isRunning());
  EXPECT_EQ(nettest::threadCount(), before + 1);
  ASSERT_TRUE(pumpUntil(net, [&] { return notices.connected >= 1; }));
  net.stop();
  EXPECT_EQ(nettest::threadCount(), before);
}

}  // namespace
