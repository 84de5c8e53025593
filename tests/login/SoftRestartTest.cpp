// The soft restart with the game's own link: connections, the download queue,
// tables and singletons before and after, and the loading scene.
#include <gtest/gtest.h>

#include <string>

#include "app/GameController.h"
#include "engine/platform/Device.h"
#include "foundation/CFGSound.h"
#include "info/ClientInfo.h"
#include "login/GameUpdateLink.h"
#include "login/LoginManager.h"
#include "login/LoginUserInfo.h"
#include "login/StepPostManager.h"
#include "network/NetManager.h"
#include "network/UpdateTestSupport.h"
#include "support/LoopbackTcpServer.h"

namespace {

using namespace updatetest;

// Runs the update fixture with the game's own link in place of the recording one, so restartGame
// acts on the real connections, tables and singletons. These outlive a test, and TearDown
// therefore puts them back.
class SoftRestartTest : public UpdateTest {
 protected:
  void SetUp() override {
    UpdateTest::SetUp();
    // Installed after the base SetUp, so that this link is the one in force. The recording link_
    // then receives nothing, which the last test checks.
    GameUpdateLink::install();
    // One test replaces the search paths, and an update may add to them.
    savedSearchPaths_ = files().getSearchPaths();
  }
  void TearDown() override {
    // The four connections are globals: each is stopped and then loses its address, so the next
    // test starts unconnected.
    for (NetManager* connection : {&g_SocketHall, &g_SocketClub, &g_SocketMatch, &g_SocketBattle}) {
      connection->stop();
      connection->clearServer();
    }
    files().setSearchPaths(savedSearchPaths_);
    UpdateResManager::instance(false)->toDoClearCallFun();
    UpdateTest::TearDown();
  }

  std::vector<std::string> savedSearchPaths_;
};

TEST_F(SoftRestartTest, HallAndAllianceChatLoseTheirServersMatchAndBattleKeepTheirs) {
  // Only the hall is really started, so only it needs a listening server. The other three just
  // hold an address for the checks.
  testsupport::LoopbackTcpServer hall;
  ASSERT_TRUE(hall.listening());
  g_SocketHall.setServer(hall.host(), hall.port());
  g_SocketHall.start();
  g_SocketClub.setServer("127.0.0.1", 9102);
  g_SocketMatch.setServer("127.0.0.1", 9103);
  g_SocketBattle.setServer("127.0.0.1", 9104);
  ASSERT_TRUE(g_SocketHall.isRunning());

  manager().restartGame();

  EXPECT_FALSE(g_SocketHall.isRunning());
  EXPECT_EQ(g_SocketHall.getHost(), "");
  EXPECT_EQ(g_SocketClub.getHost(), "");
  EXPECT_EQ(g_SocketMatch.getHost(), "127.0.0.1");
  EXPECT_EQ(g_SocketMatch.getPort(), 9103);
  EXPECT_EQ(g_SocketBattle.getPort(), 9104);
}

TEST_F(SoftRestartTest, RegisteredSingletonsComeBackFreshTheOthersSurvive) {
  PlayerInfo::instance(true)->setNick("before");
  LoginUserInfo::instance(true)->setSdkInitFinish(true);
  ClientInfo::instance(false)->setUDID("device");
  GameController* controller = GameController::instance(false);
  StepPostManager* steps = StepPostManager::instance(false);
  LoginManager* login = LoginManager::instance(false);
  UpdateResManager* updates = UpdateResManager::instance(false);

  manager().restartGame();

  // The fresh singletons are recognised by their lost values, because a new object could lie at
  // the old address. For the survivors the same pointer is enough.
  EXPECT_EQ(PlayerInfo::instance(true)->getNick(), "");
  EXPECT_FALSE(LoginUserInfo::instance(true)->getSdkInitFinish());
  EXPECT_EQ(ClientInfo::instance(false)->getUDID(), "device");
  EXPECT_EQ(GameController::instance(false), controller);
  EXPECT_EQ(StepPostManager::instance(false), steps);
  EXPECT_EQ(LoginManager::instance(false), login);
  EXPECT_EQ(UpdateResManager::instance(false), updates);
  EXPECT_EQ(controller->getSceneType(), UpdateResManager::kLoadingSceneType);
}

TEST_F(SoftRestartTest, AfterAnUpdateTheTablesLoadAgainFromTheDownloadedFiles) {
  // The packaged table, then the same table in the server's update.
  writable_.write("packaged/csv/CFGSound.csv", "name,interval\nstring,int\nsound,ms\n0,1\nunit_attack,300\n");
  files().setSearchPaths({serverRoot() + "Resources/universal", writable_.path() + "packaged"});
  // This first access loads the packaged table with 300, so there is a loaded copy that the
  // restart has to drop.
  ASSERT_NE(CFGSound::getConfig("unit_attack"), nullptr);
  EXPECT_EQ(CFGSound::getConfig("unit_attack")->interval, 300);
  serveCheck("101001", "{\"data\":{\"CVer\":[4]}}");
  serveArchive(
      "101002", 4, 1,
      testsupport::zipBytes({{"CFGSound.csv", "name,interval\nstring,int\nsound,ms\n0,1\nunit_attack,999\n"}}));
  Outcome outcome;
  check(outcome, UpdateResManager::MODE_RES_CSV);
  ASSERT_TRUE(ended(outcome));
  ASSERT_EQ(outcome.finished, 1);
  // Built before the restart, because PlayerInfo is created anew there and its server key may
  // differ afterwards.
  const std::string versionKey = player().getUserDefaultServerKey() + "_CSV_VERSION";
  EXPECT_EQ(CFGSound::getConfig("unit_attack")->interval, 300) << "loaded tables stay until the restart";

  manager().restartGame();

  EXPECT_EQ(manager().tableClearCount(), 0u);
  ASSERT_NE(CFGSound::getConfig("unit_attack"), nullptr);
  // 999 proves two things: the loaded copy was dropped, and the downloaded file is found ahead of
  // the packaged one.
  EXPECT_EQ(CFGSound::getConfig("unit_attack")->interval, 999);
  EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey(versionKey), 4) << "the settings store survives";
}

TEST_F(SoftRestartTest, ARestartMidDownloadDeliversNothingMore) {
  // Two versions mean two archives, so an update that went on after the restart would show as a
  // third request.
  serveCheck("101001", "{\"data\":{\"CVer\":[1,2]}}");
  serveArchive("101002", 1, 1, tableArchive(1));
  // The first archive's reply is held back, which keeps the download open while the restart runs.
  holdArchives(std::chrono::milliseconds(20000));
  bool gone = false;
  auto* target = new httptest::Watched(&gone);
  Outcome outcome;
  check(outcome, UpdateResManager::MODE_RES_CSV, false, target);
  // The test gives up its own reference, so the target now lives only as long as the download task
  // holds it.
  target->release();
  // The check and the first archive make two requests.
  ASSERT_TRUE(stepUntil([this] { return server_.requestCount() >= 2; })) << "the first archive is being fetched";
  EXPECT_EQ(link_.steps.size(), 0u) << "the game's link took the step report";

  manager().restartGame();
  EXPECT_TRUE(gone) << "the dropped task released its target";
  EXPECT_EQ(manager().getTaskCount(), 0u);
  EXPECT_FALSE(manager().isBusy());
  // The late reply is let through on purpose. The workers finish first, then the frames give any
  // leftover result its chance to be delivered, and only then do the zero counts mean something.
  server_.releaseHeld();
  ASSERT_TRUE(stepUntil([] { return KHttpRequest::workerThreadCount() == 0; }));
  for (int frame = 0; frame < 20; ++frame) engine::Director::getInstance()->step(0.0f);
  EXPECT_EQ(outcome.ended(), 0);
  EXPECT_TRUE(outcome.progress.empty());
  EXPECT_EQ(server_.requestCount(), 2u) << "the second archive is never asked for";
  EXPECT_EQ(GameController::instance(false)->getSceneType(), UpdateResManager::kLoadingSceneType);
}

}  // namespace
