// The link's reactions to a lost connection, a return to the foreground, the
// team presence notices, leaving the battle and the battle report.
#include <gtest/gtest.h>

#include "StreamTestKit.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "network/NetManager.h"
#include "support/LoopbackTcpServer.h"

using namespace streamtest;

namespace {

class StreamLink : public ::testing::Test {
 protected:
  StreamLink() {
    engine::setWallClock(&clock);
    clock.setMicroseconds(3000000000000LL);
    services.factory = [this](int32_t type) { return factory.make(type); };
    services.install(logic);
    network = std::make_unique<BattleNetwork>(&logic, socket, &host);
    network->setOwnPlayerId(kFirst);
    // A server that never answers: a restarted socket stays in its connect, so
    // whether it was restarted can be read without racing a refused connect.
    network->setServer("127.0.0.1", stalled.port());
    BattleStartMessage withTeammate = twoPlayerStart();
    withTeammate.players.push_back(player(1003, 1, 2));
    std::vector<uint8_t> start = withTeammate.encode();
    network->deliver(start.data(), static_cast<unsigned>(start.size()));
  }
  ~StreamLink() override {
    socket.stop();
    network.reset();
    engine::setWallClock(nullptr);
  }
  void presence(int32_t id, int64_t playerId) {
    BattleWireWriter out(20);
    out.put<int32_t>(0, id).put<int32_t>(4, -1).put<int64_t>(12, playerId);
    network->deliver(out.bytes().data(), 20);
  }

  testsupport::StalledTcpListener stalled;
  PoolDrain drain;
  engine::ManualClock clock;
  StreamTables tables;
  UnitFactory factory;
  logictest::RecordingServices services;
  BattleLogic logic;
  NetManager socket{"LinkTest"};
  RecordingHost host;
  std::unique_ptr<BattleNetwork> network;
};

TEST_F(StreamLink, ALostLinkShowsOneBoxUnlessTheAppJustCameBack) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(BattleNetwork::kForegroundEvent);
  EXPECT_EQ(network->getLastRecvTime(), 0);
  clock.advanceMilliseconds(4000);
  network->onDisconnected();  // within 4 s of the return: a silent restart
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_TRUE(socket.isRunning());
  socket.stop();

  clock.advanceMilliseconds(1000);
  network->onDisconnected();
  network->onDisconnected();
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "messageBoxTip");
  EXPECT_EQ(host.boxes[0].confirmText, "返回大厅");
  EXPECT_FALSE(socket.isRunning());
  host.boxes[0].onClose();  // closing the box reconnects as well
  EXPECT_FALSE(network->isBoxShown());
  EXPECT_TRUE(socket.isRunning());
}

TEST_F(StreamLink, NothingHappensToAnEndedBattle) {
  logic.setEnded(true);
  network->onDisconnected();
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(StreamLink, TeammatesComingAndGoingAreAnnounced) {
  presence(80124, 1003);   // a teammate: announced
  presence(80124, kSecond);  // an enemy: not
  presence(80124, kFirst);   // oneself: not
  EXPECT_EQ(host.count("notice Sys_Tip_9(P1003)"), 1);
  int notices = 0;
  for (const std::string& call : host.calls) notices += call.rfind("notice", 0) == 0 ? 1 : 0;
  EXPECT_EQ(notices, 1);
  presence(80123, 1003);
  EXPECT_EQ(host.count("notice Sys_Tip_8(P1003)"), 1);
  std::vector<uint8_t> cut(19, 0);
  const int refused = network->getRefusedCount();
  network->recvUserOnLine(cut.data(), 19);
  EXPECT_EQ(network->getRefusedCount(), refused + 1);
}

TEST_F(StreamLink, QuittingAndTheReportEndTheBattle) {
  std::vector<uint8_t> report = headOnly(80026, -1, 0);
  network->deliver(report.data(), static_cast<unsigned>(report.size()));
  EXPECT_TRUE(logic.isEnded());
  logic.setEnded(false);
  std::vector<uint8_t> quit = headOnly(80035, -1, 0);
  network->deliver(quit.data(), static_cast<unsigned>(quit.size()));
  EXPECT_TRUE(logic.isEnded());
  EXPECT_EQ(host.count("switchScene 3 4"), 1);
}

}  // namespace
