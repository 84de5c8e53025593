// Frame continuity of the battle socket's head callback and the recovery reply.
#include <gtest/gtest.h>

#include <algorithm>

#include "StreamTestKit.h"
#include "engine/base/Clock.h"
#include "foundation/TimeLog.h"
#include "network/NetManager.h"

using namespace streamtest;

namespace {

class StreamContinuity : public ::testing::Test {
 protected:
  StreamContinuity() {
    engine::setWallClock(&clock);
    clock.setMicroseconds(1000000000000LL);
    services.install(logic);
    network = std::make_unique<BattleNetwork>(&logic, socket, &host);
    network->setOwnPlayerId(kFirst);
    network->setRequestObserver([this](const std::vector<uint8_t>& r) { requests.push_back(r); });
    logic.setServerTime(0);
    TimeLog::logOpen = true;
    TimeLog::tempLogVector.clear();
    TimeLog::tempLogVectorSys.clear();
  }
  ~StreamContinuity() override {
    network.reset();
    TimeLog::logOpen = false;
    TimeLog::tempLogVector.clear();
    TimeLog::tempLogVectorSys.clear();
    engine::setWallClock(nullptr);
  }

  // A frame end through the head callback and, when not consumed, its handler.
  void frame(int32_t fpsId, int32_t battleTime, int32_t id = 80800) {
    std::vector<uint8_t> bytes = headOnly(id, fpsId, battleTime);
    network->deliver(bytes.data(), static_cast<unsigned>(bytes.size()));
  }
  std::vector<int32_t> queuedFrames() const {
    std::vector<int32_t> ids;
    for (const BattleMessage& m : logic.getServerCommands()) ids.push_back(m.fpsId);
    return ids;
  }
  bool logged(const std::vector<std::string>& log, const std::string& line) const {
    for (const std::string& l : log) {
      if (l == line) return true;
    }
    return false;
  }

  PoolDrain drain;
  engine::ManualClock clock;
  logictest::RecordingServices services;
  BattleLogic logic;
  NetManager socket{"ContinuityTest"};
  RecordingHost host;
  std::unique_ptr<BattleNetwork> network;
  std::vector<std::vector<uint8_t>> requests;
};

TEST_F(StreamContinuity, AGapAsksOnceBuffersLaterFramesAndReplaysWhatFits) {
  logic.start();
  for (int32_t f = 1; f <= 4; ++f) frame(f, f * 100);
  frame(5, 500);
  frame(7, 700);  // gap: 6 is missing
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requestId(requests[0]), 70020);
  EXPECT_EQ(BattleWireReader(requests[0].data(), 8).i32(4), 5);
  EXPECT_TRUE(network->isRecoveryRequested());
  frame(8, 800);  // buffered
  frame(9, 900);  // buffered
  frame(3, 300);  // older while a request is out: dropped
  EXPECT_EQ(requests.size(), 1u);  // asked only once
  EXPECT_EQ(network->getBufferedFrameCount(), 2u);
  frame(6, 600);  // resent
  frame(7, 700);  // resent
  EXPECT_EQ(logic.getLastReceivedFpsId(), 7);
  std::vector<uint8_t> reply = headOnly(80020, -1, 0);
  network->deliver(reply.data(), static_cast<unsigned>(reply.size()));
  EXPECT_FALSE(network->isRecoveryRequested());
  EXPECT_EQ(network->getBufferedFrameCount(), 0u);
  EXPECT_EQ(logic.getLastReceivedFpsId(), 9);
  EXPECT_EQ(logic.getServerTime(), 900);
  const std::vector<int32_t> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(queuedFrames(), expected);
}

// 4000 frames after a gap whose recovery answer never comes: the buffer stops
// at its bound, the missing frames are asked for once more, and when another
// bound's worth has come the link takes the lost-connection road.
TEST_F(StreamContinuity, FramesAfterAnUnansweredGapStayBoundedAndEndOnTheLostConnectionRoad) {
  logic.start();
  frame(1, 100);
  frame(3, 300);  // frame 2 is missing: asks
  size_t mostFrames = 0;
  size_t mostBytes = 0;
  for (int32_t f = 4; f < 4004; ++f) {
    frame(f, f * 100);
    mostFrames = std::max(mostFrames, network->getBufferedFrameCount());
    mostBytes = std::max(mostBytes, network->getBufferedBytes());
  }
  EXPECT_EQ(mostFrames, BattleNetwork::kMostBufferedFrames);
  EXPECT_LE(mostBytes, BattleNetwork::kMostBufferedBytes);
  ASSERT_EQ(requests.size(), 2u) << "asked when the gap was seen and once more when the buffer filled";
  for (const std::vector<uint8_t>& r : requests) {
    EXPECT_EQ(requestId(r), 70020);
    EXPECT_EQ(BattleWireReader(r.data(), r.size()).i32(4), 1);
  }
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].cancelText, "重新连接");
  EXPECT_EQ(network->getBufferedFrameCount(), 0u);
  EXPECT_FALSE(network->isRecoveryRequested());
  EXPECT_TRUE(network->isBoxShown());
  EXPECT_EQ(logic.getLastReceivedFpsId(), 1);
  // A new connection starts over: its frames are read again.
  network->onConnected();
  frame(2, 200);
  EXPECT_EQ(logic.getLastReceivedFpsId(), 2);
}

TEST_F(StreamContinuity, LargeFramesAheadOfAGapAreBoundedByTheirBytes) {
  logic.start();
  frame(1, 100);
  frame(3, 300);  // asks
  std::vector<uint8_t> big(3u << 20, 0);
  for (int32_t f = 4; f <= 6; ++f) {
    const std::vector<uint8_t> head = headOnly(80800, f, f * 100);
    std::copy(head.begin(), head.end(), big.begin());
    network->deliver(big.data(), static_cast<unsigned>(big.size()));
  }
  EXPECT_EQ(network->getBufferedFrameCount(), 1u);
  EXPECT_LE(network->getBufferedBytes(), BattleNetwork::kMostBufferedBytes);
  EXPECT_EQ(requests.size(), 2u);
}

TEST_F(StreamContinuity, ABufferedFrameAlreadyResentIsDropped) {
  logic.start();
  frame(1, 100);
  frame(3, 300);  // asks
  frame(4, 400);  // buffered
  frame(2, 200);
  frame(3, 300);
  frame(4, 400);  // the server resent everything
  std::vector<uint8_t> reply = headOnly(80020, -1, 0);
  network->deliver(reply.data(), static_cast<unsigned>(reply.size()));
  const std::vector<int32_t> expected = {1, 2, 3, 4};
  EXPECT_EQ(queuedFrames(), expected);
  EXPECT_EQ(logic.getLastReceivedFpsId(), 4);
}

TEST_F(StreamContinuity, NonFramesAndRepeatsAreDispatchedWithoutMovingTheCount) {
  frame(1, 100);
  frame(1, 100);  // same number: dispatched again, the logic drops the repeat
  EXPECT_EQ(logic.getLastReceivedFpsId(), 1);
  EXPECT_EQ(logic.getServerCommands().size(), 1u);
  EXPECT_TRUE(logged(TimeLog::tempLogVectorSys, "test 2 same FpsId 1 80800"));
  std::vector<uint8_t> pause = headOnly(80700, -1, 5000);
  EXPECT_FALSE(network->recvBattleResponse(pause.data(), static_cast<unsigned>(pause.size())));
  EXPECT_EQ(logic.getLastReceivedFpsId(), 1);
  EXPECT_EQ(logic.getServerTime(), 100);
}

TEST_F(StreamContinuity, GapsBeforeTheStartAreDroppedSilently) {
  frame(1, 100);
  frame(3, 300);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(logic.getLastReceivedFpsId(), 1);
  EXPECT_EQ(network->getBufferedFrameCount(), 0u);
}

TEST_F(StreamContinuity, InvalidAndShortMessagesAreConsumed) {
  std::vector<uint8_t> wrong = headOnly(123, 1, 100);
  EXPECT_TRUE(network->recvBattleResponse(wrong.data(), static_cast<unsigned>(wrong.size())));
  EXPECT_TRUE(logged(TimeLog::tempLogVector, "Wrong Data! 123"));
  std::vector<uint8_t> shortHead(7, 0);
  EXPECT_TRUE(network->recvBattleResponse(shortHead.data(), static_cast<unsigned>(shortHead.size())));
  EXPECT_TRUE(network->recvBattleResponse(nullptr, 0));
  EXPECT_EQ(logic.getLastReceivedFpsId(), 0);
}

// The logic may already have run up to the time a frame end closed, so an
// in-order frame stamped earlier is logged and leaves the known time as it was.
TEST_F(StreamContinuity, AnInOrderFrameStampedEarlierIsLoggedAndMovesNothingBack) {
  frame(1, 500);
  frame(2, 400);
  EXPECT_EQ(logic.getServerTime(), 500);
  EXPECT_EQ(logic.getLastReceivedFpsId(), 2);
  EXPECT_TRUE(logged(TimeLog::tempLogVector, "error1 400 - 500 fpsid 2 80800"));
}

// A command echo closes only the times before its stamp: more echoes with the
// same stamp may follow it, and only its frame end closes the stamp itself.
TEST_F(StreamContinuity, AnEchoClosesTheTimeBeforeItsStampAndAFrameEndItsOwn) {
  frame(1, 400);
  std::vector<uint8_t> hold = echo(80109, 2, 500, kFirst, {0x11, 0x27, 0, 0});
  network->deliver(hold.data(), static_cast<unsigned>(hold.size()));
  EXPECT_EQ(logic.getServerTime(), 499);
  frame(3, 500);
  EXPECT_EQ(logic.getServerTime(), 500);
}

TEST_F(StreamContinuity, LateFrameEndsAreLogged) {
  struct Case {
    int64_t gapMs;
    bool logged;
  };
  for (const Case c : {Case{551, true}, Case{550, false}}) {
    SCOPED_TRACE(c.gapMs);
    TimeLog::tempLogVectorSys.clear();
    const int32_t next = logic.getLastReceivedFpsId() + 1;
    frame(next, next * 100);
    clock.advanceMilliseconds(c.gapMs);
    frame(next + 1, next * 100 + 100);
    bool found = false;
    for (const std::string& line : TimeLog::tempLogVectorSys) found = found || line.rfind("test ", 0) == 0;
    EXPECT_EQ(found, c.logged);
    EXPECT_EQ(network->getLastFpsEndMs(), clock.nowMicroseconds() / 1000);
  }
}

}  // namespace
