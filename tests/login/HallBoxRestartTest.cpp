// The hall box's restart button, end to end: after failed reconnects the box
// restarts the game softly to the loading scene, and the same controller,
// with its handlers, logs the hall in again on the loopback hall server.
#include <gtest/gtest.h>

#include "app/LinkTestSupport.h"
#include "login/GameUpdateLink.h"
#include "network/UpdateResManager.h"

namespace {

using testsupport::LoopbackGameServer;

class HallBoxRestartTest : public apptest::LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    GameUpdateLink::install();
  }
  void TearDown() override {
    UpdateResManager::instance(false)->setLink(nullptr);
    UpdateResManager::instance(false)->toDoClearCallFun();
    LinkTest::TearDown();
  }
};

TEST_F(HallBoxRestartTest, TheRestartButtonShowsTheLoadingSceneAndTheSameControllerLogsInAgain) {
  countHallConnected();
  loggedIn();
  GameController* const before = &controller();

  // Refused reconnects, one tick a second, until the box.
  hall_.setRefusing(true);
  hall_.dropConnection();
  ASSERT_TRUE(pump([&] { return controller().getHallDisconnects() == 1; }));
  for (int second = 0; second < 2 * GameController::kTicksBeforeBox && boxes().empty(); ++second) {
    runFor(1.0);
    pump([] { return !g_SocketHall.isRunning(); });
  }
  ASSERT_EQ(boxes().size(), 1u);

  hall_.setRefusing(false);
  press(boxes()[0], boxes()[0]->getOkButton());
  frame();
  EXPECT_EQ(apptest::sceneName(director().getRunningScene()), "LoadingScene");
  EXPECT_EQ(shell_.logins, 1) << "the loading scene opens the login";
  EXPECT_FALSE(g_SocketHall.isRunning());
  EXPECT_EQ(g_SocketHall.getHost(), "");
  EXPECT_EQ(PlayerInfo::instance(true)->getSPK(), "") << "the player's data starts over";
  EXPECT_EQ(&controller(), before) << "the controller survives the restart";
  EXPECT_EQ(controller().getHallReconnectAttempts(), 0);
  EXPECT_TRUE(boxes().empty());

  // The login ends by connecting the hall with the new key, through the same controller.
  PlayerInfo* player = PlayerInfo::instance(true);
  player->setSocketHost(hall_.host());
  player->setSocketPort(hall_.port());
  player->setSPK("key-9");
  const int connectedBefore = hallConnectedEvents_;
  const size_t beatsBefore = hallRequests(ShellReplies::kHallHeartbeat);
  controller().toHallSocketConnect();
  ASSERT_TRUE(pump([&] { return hallConnectedEvents_ == connectedBefore + 1; }));
  EXPECT_EQ(hall_.requestsWithId(ShellReplies::kHallLogin).back(),
            LoopbackGameServer::message(ShellReplies::kHallLogin, std::string("key-9") + '\0'));
  EXPECT_EQ(hall_.received().back().connection, hall_.connectionsAccepted()) << "on a new connection";
  EXPECT_TRUE(pump([&] { return hallRequests(ShellReplies::kHallHeartbeat) == beatsBefore + 1; }));
  EXPECT_GT(controller().getLastHallHeartbeat(), 0);
}

}  // namespace
