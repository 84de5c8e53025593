// The battle screens a battle scene puts up once they are installed: the
// loading screen, the spectator HUD and the result screen of a replay, the
// HUD of a player, each holding what the scene handed it.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/logic/BattlePlayer.h"
#include "battle/scene/BattleMiniMap.h"
#include "battle/scene/SceneTestKit.h"
#include "engine/label/Label.h"
#include "ui/Panels/battleLoading/LoadingUI.h"
#include "ui/Panels/battleResult/BattleResultUI.h"
#include "ui/Panels/battleUI/BattleScreenSet.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/battleUI/ViewerUI.h"

namespace {

using namespace scenetest;

constexpr int kTwinRivers = 1;

// Fixture for scenes with the product's screens. install() runs before a test enters a scene, so
// what the scene puts up are the real classes, which the tests reach by casting what the scene
// hands out.
class BattleScreensTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    BattleScreenSet::install();
  }
};

TEST_F(BattleScreensTest, AReplaySceneShowsTheLoadingScreenTheSpectatorHudAndTheResult) {
  engine::RefPtr<StepScene> scene = enterReplay(kTwinRivers);
  auto* loading = dynamic_cast<LoadingUI*>(scene->getLoadingScreen());
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->getParent(), scene.get());
  EXPECT_EQ(loading->getBattleLogic(), scene->getBattleLogic());
  auto* viewer = dynamic_cast<ViewerUI*>(scene->getViewerUI());
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->getBattleLogic(), scene->getBattleLogic());
  EXPECT_EQ(scene->getBattleUI(), nullptr);

  // Just the 36-byte header, all zero except the room type at 26. With no player records behind it
  // the result has no rows, and room type 150 comes out as battle class 10.
  std::vector<uint8_t> report(36, 0);
  const int16_t roomType = 150;
  std::memcpy(report.data() + 26, &roomType, sizeof roomType);
  scene->showResultUI(report.data(), static_cast<unsigned>(report.size()));
  BattleResultUI* result = nullptr;
  // The screen is searched among the scene's children, as the call above is made only for its
  // effect.
  for (engine::Node* child : scene->getChildren()) {
    if (auto* shown = dynamic_cast<BattleResultUI*>(child)) result = shown;
  }
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getOpenMode(), 0);
  EXPECT_EQ(result->getBattleType(), 10);
  EXPECT_FALSE(result->getCanPlayBack());
  EXPECT_TRUE(result->getRows().empty());
  EXPECT_EQ(result->getBattleLogic(), scene->getBattleLogic());
  EXPECT_TRUE(result->isVisible());
}

TEST_F(BattleScreensTest, BothHudsKeepTheScenesMiniMapAtTheirTopRightAndANewOneReplacesIt) {
  engine::RefPtr<StepScene> scene = enterReplay(kTwinRivers);
  auto* viewer = dynamic_cast<ViewerUI*>(scene->getViewerUI());
  ASSERT_NE(viewer, nullptr);
  BattleMiniMap* watched = scene->getMiniMap();
  ASSERT_NE(watched, nullptr);
  EXPECT_EQ(viewer->getMiniMap(), watched);
  EXPECT_EQ(watched->getParent(), viewer->getMiniMapFrame());
  // The anchor at the map's own top right corner makes its position that corner, so the map stays
  // 4 points inside the frame on both axes whatever its size.
  EXPECT_EQ(watched->getAnchorPoint(), engine::Vec2(1.0f, 1.0f));
  const engine::Size size = viewer->getMiniMapFrame()->getContentSize();
  EXPECT_EQ(watched->getPosition(), engine::Vec2(size.width - 4.0f, size.height - 4.0f));

  BattlePlayer* player = nullptr;
  // The loop sees the players as const, so the first one with a positive id is looked up again
  // through getPlayer() for a pointer that initBattleUI() can take.
  for (const BattlePlayer& listed : scene->getBattleLogic()->getPlayers()) {
    if (listed.getPlayerId() > 0 && player == nullptr) player = scene->getBattleLogic()->getPlayer(listed.getPlayerId());
  }
  ASSERT_NE(player, nullptr);
  // From here on the scene's minimap is the one inside the player's HUD.
  scene->initBattleUI(*player);
  auto* hud = dynamic_cast<BattleUI*>(scene->getBattleUI());
  ASSERT_NE(hud, nullptr);
  BattleMiniMap* first = hud->getMiniMap();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(scene->getMiniMap(), first);
  // In the minimap node, 6 points inside its height from its origin on both axes.
  engine::Node* frameNode = hud->getModule(kBattleUIMiniMap);
  ASSERT_NE(frameNode, nullptr);
  EXPECT_EQ(first->getParent(), frameNode);
  const float inside = frameNode->getContentSize().height - 6.0f;
  EXPECT_EQ(first->getPosition(), engine::Vec2(inside, inside));
  // Held by a reference of its own, since it has no parent until addMiniMap() puts it into the
  // frame node.
  engine::RefPtr<BattleMiniMap> second(BattleMiniMap::create(kTwinRivers));
  hud->addMiniMap(second.get());
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(second->getParent(), frameNode);
}

TEST_F(BattleScreensTest, TheHudShowsItsPlayersMoneyAndPopulation) {
  BattlePlayer player;
  player.addGold(1500, true);
  player.addCrystal(300, true);
  engine::RefPtr<BattleUI> hud(BattleUI::create(&player));
  // The test asks for a refresh after each change of money or player. Expected values come from
  // the player's getters, not from the added 1500 and 300, and the check above 0 rules out a match
  // of two zeros.
  hud->onMoneyUpdate();
  hud->onPopulationUpdate();
  EXPECT_EQ(hud->getShownGold(), player.getGold());
  EXPECT_GT(hud->getShownGold(), 0);
  EXPECT_EQ(hud->getShownCrystal(), player.getCrystal());
  EXPECT_EQ(hud->getShownPopulation(), player.getPopulation());
  BattlePlayer other;
  other.addGold(7, true);
  hud->setPlayer(&other);
  hud->onMoneyUpdate();
  EXPECT_EQ(hud->getShownGold(), other.getGold());
}

TEST_F(BattleScreensTest, WhatAMapTapAsksOfTheHudStartsOffAndReadsBackAsTheItemsSetIt) {
  BattlePlayer player;
  engine::RefPtr<BattleUI> hud(BattleUI::create(&player));
  // The same object seen through BattleHud: the questions and requests of a map tap go through
  // asked, while the setters and the state of the box and panels are reached on the BattleUI
  // itself.
  BattleHud& asked = *hud;
  EXPECT_FALSE(asked.isRadarOn());
  EXPECT_FALSE(asked.isMissileOn());
  EXPECT_EQ(asked.getMissileBuilding(), nullptr);
  EXPECT_FALSE(asked.isLoadOn());
  EXPECT_FALSE(asked.isRallyChecked());
  EXPECT_FALSE(hud->isUnitSelectBoxShown());

  hud->setRadarOn(true);
  hud->setMissileOn(true);
  hud->setLoadOn(true);
  // A missile centre is kept by id: one the battle does not hold answers null.
  hud->setMissileBuildingId(424242);
  EXPECT_TRUE(asked.isRadarOn() && asked.isMissileOn() && asked.isLoadOn());
  EXPECT_EQ(asked.getMissileBuilding(), nullptr);
  asked.cancelRallyChecked();
  asked.closeBuildingPanel();
  asked.closeCardPanels();
  EXPECT_FALSE(asked.isRallyChecked());
  EXPECT_FALSE(hud->isBuildingPanelOpen());
  EXPECT_FALSE(hud->areCardPanelsOpen());

  // The frame between two fingers, whichever corner comes first.
  asked.showUnitSelectBox(engine::Vec2(300.0f, 80.0f), engine::Vec2(100.0f, 200.0f));
  EXPECT_TRUE(hud->isUnitSelectBoxShown());
  // The origin takes the smaller value of each axis, 100 and 80, and the size the differences, 300
  // - 100 = 200 and 200 - 80 = 120, so width and height stay positive although the first corner
  // lies further right.
  EXPECT_EQ(hud->getUnitSelectBox().origin, engine::Vec2(100.0f, 80.0f));
  EXPECT_EQ(hud->getUnitSelectBox().size.width, 200.0f);
  EXPECT_EQ(hud->getUnitSelectBox().size.height, 120.0f);
  asked.hideUnitSelectBox();
  EXPECT_FALSE(hud->isUnitSelectBoxShown());
}

TEST_F(BattleScreensTest, TheLoadingScreensReconnectProgressShowsOnRequest) {
  // No scene takes this screen in, so the reference keeps it alive for the test. The progress part
  // starts hidden, and the number given is written to its label as a percentage: 42 gives 42%.
  engine::RefPtr<LoadingUI> loading(LoadingUI::showUI());
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->getReloadNode()->isVisible());
  loading->showReloadNode(true);
  EXPECT_TRUE(loading->getReloadNode()->isVisible());
  loading->updateReloadProcess(42);
  EXPECT_EQ(loading->getReloadProgressLabel()->getString(), "42%");
}

}  // namespace
