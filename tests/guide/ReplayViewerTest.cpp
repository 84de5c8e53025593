// The replay-log viewer end to end with the installed answers, through the
// screen-test harness: the hall entered against the loopback servers, the
// viewer opened, the battle list scripted and read, a row tapped, its
// recording downloaded and played back in a real battle scene as the player
// whose view it is, and the viewer back when the replay ends.
#include <gtest/gtest.h>

#include <string>

#include "app/VideoScene.h"
#include "app/VideoTable.h"
#include "battle/logic/BattleLogic.h"
#include "battle/scene/BattleScene.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/ReplayBattleServices.h"
#include "foundation/CFGMap.h"
#include "foundation/TimeLog.h"
#include "guide/GuideControllerLinks.h"
#include "support/HallHarness.h"

namespace {

using testsupport::find;
using testsupport::tap;

constexpr int kTwinRivers = 1;  // the packaged map the bundled recording was made on
constexpr int64_t kWatched = 3000000001LL;

TEST(ReplayViewerTest, ATappedBattlePlaysInABattleSceneAndItsEndReturnsToTheViewer) {
  TimeLog::tempLogVectorSys.clear();
  TimeLog::logFileNameSys.clear();
  testsupport::HallHarness ui;
  ASSERT_TRUE(ReplayBattleServices::loadBattleTables());
  CFGMap::load(false);
  GuideControllerLinks::install();
  const std::string recording =
      engine::FileUtils::getInstance().getStringFromFile(testsupport::sourceDir() + "/Resources/replay/BattleMessage.data");
  ASSERT_FALSE(recording.empty());
  testsupport::HttpTestServer downloads;
  testsupport::HttpTestServer::Reply file;
  file.body = recording;
  file.contentType = "application/octet-stream";
  downloads.setDefaultReply(file);
  ASSERT_TRUE(downloads.start());

  // Open.
  ui.openHall();
  ui.reply(VideoScene::kListRequest, "{\"L\":[{\"pid\":" + std::to_string(kWatched) + ",\"url\":\"" +
                                         downloads.url("/rec/4_88_1767225600") +
                                         "\",\"rid\":5,\"st\":10,\"et\":12,\"mid\":" + std::to_string(kTwinRivers) +
                                         ",\"fog\":0}]}");
  EXPECT_EQ(ui.controller().switchScene(GameController::SceneType_Video, GameController::SceneType_None), nullptr);
  ui.frame();
  ASSERT_TRUE(ui.settleHttp());

  // Read.
  engine::Node* row = ui.find("videoRow0");
  ASSERT_NE(row, nullptr);
  const std::string text = testsupport::describe(row);
  EXPECT_EQ(text.rfind("* 战斗88  ", 0), 0u) << text;
  EXPECT_NE(text.find("游戏时长2秒  (角色：3000000001)"), std::string::npos) << text;

  // Tap: the download, then the replay as the watched player.
  ASSERT_TRUE(tap(row));
  ASSERT_TRUE(ui.pump([&] { return dynamic_cast<BattleScene*>(ui.scene()) != nullptr; }));
  EXPECT_EQ(ui.writable().read("BattleMessage.data"), recording);
  EXPECT_EQ(PlayerInfo::instance(true)->getPlayerId(), kWatched);
  EXPECT_EQ(VideoScene::playerId, testsupport::HallHarness::kPlayerId);

  // The replay's two seconds run out and its result shows; leaving it ends
  // the game (the result screen's leave), which opens the viewer again.
  auto* battle = dynamic_cast<BattleScene*>(ui.scene());
  ASSERT_TRUE(battle && battle->getBattleLogic());
  for (int frame = 0; frame < 400 && !battle->getBattleLogic()->isEnded(); ++frame) ui.frame();
  ASSERT_TRUE(battle->getBattleLogic()->isEnded());
  battle->getBattleLogic()->endGame(true);
  ui.frame();
  const bool back = dynamic_cast<VideoScene*>(ui.scene()) != nullptr;
  EXPECT_TRUE(back) << "the replay did not return to the viewer";
  EXPECT_EQ(PlayerInfo::instance(true)->getPlayerId(), testsupport::HallHarness::kPlayerId);
  EXPECT_EQ(VideoScene::playerId, 0);

  downloads.stop();
  Singleton<BattleUnitManager>::singletonClearFunc();
  ControllerLinks::install(nullptr);
}

}  // namespace
