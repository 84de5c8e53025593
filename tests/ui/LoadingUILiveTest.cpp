// The battle loading screen of a live battle on the loopback battle server:
// the scene's client and a headless client load together, and each player's
// row on the scene's screen follows the states the server reports.
#include <gtest/gtest.h>

#include "battle/scene/LiveSceneKit.h"
#include "ui/Panels/battleLoading/LoadingCell.h"
#include "ui/Panels/battleLoading/LoadingUI.h"

namespace {

using namespace scenetest;

// Only the product's loading screen (no HUD), kept past its removal
// at the start of the battle.
class LoadingScreens : public BattleScreens {
 public:
  BattleLoadingScreen* showLoadingUI() override {
    shown = engine::RefPtr<LoadingUI>(LoadingUI::showUI());
    return shown.get();
  }
  engine::RefPtr<LoadingUI> shown;
};

class LoadingUILiveTest : public LiveSceneFixture {
 protected:
  void SetUp() override {
    LiveSceneFixture::SetUp();
    BattleScreens::install(&loadingScreens);
  }
  void TearDown() override {
    otherClients.clear();
    afterFrame = nullptr;
    headless.reset();
    LiveSceneFixture::TearDown();
    loadingScreens.shown.reset();
    LoadingUI::m_pItemNodeInfoVec.clear();
  }
  std::unique_ptr<HeadlessClient> headless;
  LoadingScreens loadingScreens;
};

TEST_F(LoadingUILiveTest, EachClientsRowFollowsItsLoadingAsTheServerReportsIt) {
  std::vector<LoadingUI::LoadingUIItemNodeInfo> rows(LoadingUI::kSlots);
  rows[0].playerId = kOwn;
  rows[0].nickName = "P1001";
  rows[5].playerId = kEnemy;
  rows[5].nickName = "P1002";
  LoadingUI::setBaseData(rows);
  beforeStart = [this] {
      headless = std::make_unique<HeadlessClient>(*server);
  };
  otherClients.push_back({kEnemy, &headless});
  connect(defaultUnits(), {kOwn, kEnemy});
  LoadingUI* loading = loadingScreens.shown.get();
  ASSERT_NE(loading, nullptr);
  // Both clients reported their last step before the battle started: the
  // server's states reached the scene's screen well inside the 30 s limit.
  EXPECT_FALSE(loading->isAllDone());
  EXPECT_EQ(LoadingUI::m_pItemNodeInfoVec[0].progress, 100);
  EXPECT_EQ(LoadingUI::m_pItemNodeInfoVec[5].progress, 100);
  ASSERT_NE(loading->getCell(5), nullptr);
  EXPECT_EQ(loading->getCell(5)->getNameLabel()->getString(), "P1002");
  EXPECT_EQ(server->failures(), std::vector<std::string>{});
}

}  // namespace
