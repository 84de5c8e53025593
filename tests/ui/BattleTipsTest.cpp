// The battle tips over the running scene: the stack of four, its places and
// life, colours, the go button and its data, and a tip from the battle logic
// reaching the screen through the scene.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/map/MapManager.h"
#include "battle/scene/SceneTestKit.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Unit.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGTechnology.h"
#include "foundation/UnitTypeIds.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/MenuItem.h"
#include "ui/Panels/battleUI/BattleScreenSet.h"
#include "ui/Panels/battleUI/BattleTips.h"
#include "ui/Panels/battleUI/BattleUI.h"

namespace {

using namespace scenetest;

// Drives the battle tips frame by frame and reads back the stack, its labels and its go buttons.
// The first two tests add tips straight to the stack over an empty scene. The last two enter a
// replay and send tips through the battle logic or the screen set, then press the go buttons. The
// stack hangs on the running scene, so a scene is running before the first tip is added, and the
// screen set is installed once the base fixture is up.
constexpr int kTwinRivers = 1;

class BattleTipsTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    BattleScreenSet::install();
  }
  void TearDown() override {
    // Drops this fixture's reference to the scene before the base takes down the engine the scene
    // lives in.
    scene = nullptr;
    SceneFixture::TearDown();
  }
  // A plain running scene: nothing else happens in it while frames pass.
  engine::Scene* plainScene() {
    engine::Scene* plain = engine::Scene::create();
    director().runWithScene(plain);
    // One frame lets the director make the new scene the running one before a tip is added to it.
    frame();
    return plain;
  }
  static BattleTips* tips() { return BattleTips::instance(false); }

  engine::RefPtr<StepScene> scene;
};

TEST_F(BattleTipsTest, FourTipsAtMostNewestLowestOnTheRunningScene) {
  engine::Scene* running = plainScene();
  for (int i = 0; i < 5; ++i) tips()->addTips("tip " + std::to_string(i), 0, nullptr, nullptr, 0);
  EXPECT_EQ(running->getChildByTag(BattleTips::kStackTag), tips());
  ASSERT_EQ(tips()->getTips().size(), 4u) << "the first went when the fifth came";
  // Oldest first, 50 apart: "tip 1" has been pushed up to 420 and the newest, "tip 4", stands at
  // 270.
  const float expected[] = {420.0f, 370.0f, 320.0f, 270.0f};
  for (size_t i = 0; i < 4; ++i) {
    const TipsNode* tip = tips()->getTips()[i];
    EXPECT_EQ(tip->getLabel()->getString(), "tip " + std::to_string(i + 1));
    EXPECT_EQ(tip->getPositionY(), expected[i]);
    EXPECT_EQ(tip->getParent(), tips());
  }
  EXPECT_EQ(tips()->getChildren().size(), 4u);
  // Each lives 3 s and fades 1.8 s.
  for (int i = 0; i < 230; ++i) frame();
  EXPECT_EQ(tips()->getTips().size(), 4u);
  // Twenty more frames make 5.0 s, past the end of the fade.
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_TRUE(tips()->getTips().empty());
  EXPECT_TRUE(tips()->getChildren().empty());
}

TEST_F(BattleTipsTest, KindColoursAndTheGoButtonWithItsData) {
  plainScene();
  tips()->addTips("green", 1, nullptr, nullptr, 0);
  tips()->addTips("red", 3, nullptr, nullptr, 0);
  // These pointers are borrowed from the stack. The test adds four tips in total, so none is
  // pushed out while they are in use.
  const TipsNode* green = tips()->getTips()[0];
  const TipsNode* red = tips()->getTips()[1];
  EXPECT_EQ(green->getLabel()->getTextColor(), engine::Color4B(32, 245, 32, 255));
  EXPECT_EQ(red->getLabel()->getTextColor(), engine::Color4B(255, 0, 0, 255));
  EXPECT_EQ(red->getGoButton(), nullptr);
  EXPECT_EQ(red->getChildByTag(TipsNode::kMenuTag), nullptr);

  int pressed = 0;
  const int32_t type = 12006;
  tips()->addTips("go", 0, [&pressed](engine::MenuItem*) { ++pressed; }, &type, sizeof type);
  const TipsNode* go = tips()->getTips().back();
  ASSERT_NE(go->getGoButton(), nullptr);
  // The button carries its tip as user object, which lets a callback that receives just the menu
  // item find the tip.
  EXPECT_EQ(go->getGoButton()->getUserObject(), go);
  // A gap of 20 plus both half widths: a label 200 wide and a button 60 wide would put the button
  // at 20 + 100 + 30 = 150.
  EXPECT_EQ(go->getGoButton()->getPositionX(), 20.0f + go->getLabel()->getContentSize().width / 2.0f +
                                                   go->getGoButton()->getContentSize().width / 2.0f);
  ASSERT_EQ(go->getDataLength(), 4u);
  int32_t stored = 0;
  std::memcpy(&stored, go->getData(), sizeof stored);
  EXPECT_EQ(stored, type);
  go->getGoButton()->activate();
  EXPECT_EQ(pressed, 1);
  // Longer data than the buffer is cut to it.
  const std::vector<uint8_t> long_(150, 7);
  tips()->addTips("long", 0, nullptr, long_.data(), static_cast<unsigned>(long_.size()));
  EXPECT_EQ(tips()->getTips().back()->getDataLength(), TipsNode::kDataCapacity);
}

TEST_F(BattleTipsTest, ALogicTipReachesTheScreenAndItsGoButtonHidesIt) {
  scene = enterReplay(kTwinRivers);
  BattleLogic* logic = scene->getBattleLogic();
  ASSERT_NE(logic, nullptr);
  logic->showBattleTip("no depot", BattleTipGo::kNoBuilding, 12006);
  ASSERT_EQ(tips()->getTips().size(), 1u);
  const TipsNode* shown = tips()->getTips().back();
  EXPECT_EQ(shown->getLabel()->getString(), "no depot");
  EXPECT_EQ(shown->getGoButton(), nullptr) << "a replay's scene has no HUD to go through";
  EXPECT_EQ(shown->getDataLength(), 4u);

  // Declared before the HUD that is given its address, so it is destroyed after it.
  BattlePlayer player;
  engine::RefPtr<BattleUI> hud(BattleUI::create(&player));
  BattleScreens::get().showBattleTip(hud.get(), "no technology", BattleTipGo::kNoTechnology, 7001);
  BattleScreens::get().showBattleTip(hud.get(), "no barrack", BattleTipGo::kNoBuilding, 11003);
  // Index 0 is still the "no depot" tip, so the two new ones are at 1 and 2.
  TipsNode* technology = tips()->getTips()[1];
  TipsNode* building = tips()->getTips()[2];
  ASSERT_NE(technology->getGoButton(), nullptr);
  ASSERT_NE(building->getGoButton(), nullptr);
  technology->getGoButton()->activate();
  building->getGoButton()->activate();
  EXPECT_FALSE(technology->isVisible());
  EXPECT_FALSE(building->isVisible());
}

TEST_F(BattleTipsTest, GoOnAMissingTechnologyScrollsTheMapToTheNearestLab) {
  constexpr int32_t kArmour = 31001;  // researched at the barrack laboratory
  ASSERT_NE(CFGTechnology::getConfig(kArmour), nullptr);
  scene = enterReplay(kTwinRivers);
  BattleLogic* logic = scene->getBattleLogic();
  ASSERT_TRUE(framesUntil([logic] { return logic->isStarted(); }));
  // The list supplies an id, and getPlayer turns it into the battle's own player object, which the
  // labs and the HUD must share for the labs to count as his.
  BattlePlayer* player = logic->getPlayer(logic->getPlayers().front().getPlayerId());
  ASSERT_NE(player, nullptr);
  const auto labAt = [&](const engine::Vec2& tile) {
    Unit* lab = BattleUnitManager::instance(true)->createUnit(unittype::kBarrackLab);
    lab->setPlayer(player);
    // Owner and a unit id from the logic are set before addUnit puts the lab on the map.
    lab->setUnitId(logic->getOnlyUnitId());
    logic->addUnit(lab, tile);
    return lab;
  };
  engine::ScrollView* map = scene->getMapView();
  ASSERT_NE(map, nullptr);
  const engine::Size window = director().getWinSize();
  // The middle of the window in the container's own coordinates, so the current scroll and zoom
  // are already accounted for.
  const engine::Vec2 centre = map->getContainer()->convertToNodeSpace(engine::Vec2(window.width, window.height) * 0.5f);
  const engine::Vec2 centreTile = logic->getMapManager().pointToTile(centre);
  // Six tiles from the centre against about 28 for the second lab, so this one is clearly the
  // nearest.
  Unit* near = labAt(centreTile + engine::Vec2(6.0f, 0.0f));
  labAt(centreTile + engine::Vec2(20.0f, 20.0f));

  engine::RefPtr<BattleUI> hud(BattleUI::create(player));
  BattleScreens::get().showBattleTip(hud.get(), "no armour", BattleTipGo::kNoTechnology, kArmour);
  TipsNode* tip = tips()->getTips().back();
  ASSERT_NE(tip->getGoButton(), nullptr);
  // Taken before the press, because the press changes the offset. The map moves opposite to the
  // lab: a lab 100 right of the centre at zoom 2 lowers the x offset by 200.
  const engine::Vec2 expected = map->getContentOffset() - (near->getPosition() - centre) * map->getZoomScale();
  tip->getGoButton()->activate();
  EXPECT_FALSE(tip->isVisible());
  for (int i = 0; i < 20; ++i) frame();  // 0.4 s
  const engine::Vec2 offset = map->getContentOffset();
  EXPECT_NEAR(offset.x, expected.x, 0.5f);
  EXPECT_NEAR(offset.y, expected.y, 0.5f);
}

}  // namespace
