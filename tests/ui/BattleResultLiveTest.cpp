// The end of a live battle on the loopback battle server: the server's report
// (80026) stops the battle and the scene shows the product's result screen
// with the rows of the battle's players.
#include <gtest/gtest.h>

#include "battle/scene/LiveSceneKit.h"
#include "ui/Panels/battleResult/BattleResultCell.h"
#include "ui/Panels/battleResult/BattleResultUI.h"

namespace {

using namespace scenetest;
using Report = testsupport::LoopbackBattleServer::BattleReport;

// Only the product's result screen (no loading screen or HUD).
class ResultScreens : public BattleScreens {
 public:
  BattleResultScreen* showResultUI(int kind) override {
    ++shown;
    return BattleResultUI::showUI(kind);
  }
  int shown = 0;
};

class BattleResultLiveTest : public LiveSceneFixture {
 protected:
  void SetUp() override {
    LiveSceneFixture::SetUp();
    BattleScreens::install(&resultScreens);
  }

  // The result screen on the scene, or null.
  BattleResultUI* resultScreen() const {
    for (engine::Node* child : scene->getChildren()) {
      if (auto* screen = dynamic_cast<BattleResultUI*>(child)) return screen;
    }
    return nullptr;
  }

  static Report report(int16_t winTeam, int16_t roomType) {
    Report sent;
    sent.winTeam = winTeam;
    sent.battleSeconds = 95;
    sent.roomType = roomType;
    sent.roomId = 77;
    sent.roomCreateTime = 1767225600;
    sent.players.resize(2);
    sent.players[0].playerId = kEnemy;
    sent.players[0].score = 420;
    sent.players[1].playerId = kOwn;
    sent.players[1].score = 310;
    return sent;
  }

  ResultScreens resultScreens;
};

TEST_F(BattleResultLiveTest, TheServersReportEndsTheBattleOnTheResultScreenWithTheBattlesRows) {
  struct Case {
    const char* name;
    int16_t winTeam;
    int16_t roomType;
    int16_t outcome;
    int32_t battleClass;
  };
  const Case cases[] = {
      {"the own team wins a match of two", 1, 101, 1, 10},
      {"the other team wins a custom room", 2, 41, 2, 4},
      {"a draw", 0, 101, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    connect();
    ASSERT_FALSE(HasFatalFailure());
    advanceBattleTo(3000);
    server->endBattle(report(c.winTeam, c.roomType));
    ASSERT_TRUE(harness->pump([this] { return resultScreen() != nullptr; }));
    BattleResultUI* screen = resultScreen();
    EXPECT_EQ(resultScreens.shown, 1);
    EXPECT_TRUE(scene->getBattleLogic()->isEnded());
    EXPECT_EQ(screen->getOpenMode(), 0);
    EXPECT_EQ(screen->getOutcome(), c.outcome);
    EXPECT_EQ(screen->getBattleType(), c.battleClass);
    EXPECT_EQ(screen->getRoomId(), 77);
    EXPECT_EQ(screen->getBattleTimeLabel()->getString(), "01:35");
    // The own side first, each row named from the battle's player.
    ASSERT_EQ(screen->getRows().size(), 2u);
    EXPECT_EQ(screen->getRows()[0]->getNameLabel()->getString(), "P1001");
    EXPECT_EQ(screen->getRows()[0]->getScoreLabel()->getString(), "310");
    EXPECT_EQ(screen->getRows()[1]->getNameLabel()->getString(), "P1002");
    // The battle stops where the report came: later frames run nothing.
    const int32_t stopped = scene->getBattleLogic()->getBattleTime();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(scene->getBattleLogic()->getBattleTime(), stopped);
    EXPECT_EQ(server->failures(), std::vector<std::string>{});
    SceneBase::create()->enter();
    frame();
    scene.reset();
    server.reset();
    resultScreens.shown = 0;
  }
}

}  // namespace
