// Touches on the battle map, injected through the touch dispatcher on the
// harness's virtual clock and played through the order driver: what is a tap,
// a drag or a frame, which orders leave on the battle link and which
// selection a tap makes, the double tap, the waiting single tap, and the
// screens that take touches before the map.
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/PopUpViewManager.h"
#include "LiveSceneKit.h"
#include "battle/logic/BattleWire.h"

namespace {

using namespace scenetest;

class BattleTouchTest : public LiveSceneFixture {
 protected:
  std::vector<Unit*> riflemen() const { return {unitOf(kOwn, kRifleman, 0), unitOf(kOwn, kRifleman, 1), unitOf(kOwn, kRifleman, 2)}; }
  // One finger down on the ground, moved by `distance` points to the right, lifted.
  void touchAndMove(float distance) {
    const engine::Vec2 down = driver->screenOf(kGround);
    touches().touchBegan(7, down);
    touches().touchMoved(7, down + engine::Vec2(distance * 0.5f, 0.0f));
    touches().touchMoved(7, down + engine::Vec2(distance, 0.0f));
    touches().touchEnded(7, down + engine::Vec2(distance, 0.0f));
  }
};

struct SlopCase {
  const char* name;
  float distance;
  std::vector<int32_t> sent;
};

class TapSlopTest : public BattleTouchTest, public ::testing::WithParamInterface<SlopCase> {};

TEST_P(TapSlopTest, ASingleFingerIsATapUpTo20PointsAndADragBeyond) {
  startBattle();
  driver->tapUnit(unitOf(kOwn, kRifleman));
  driver->settle();
  ASSERT_EQ(units().getSelectedUnits().size(), 1u);
  touchAndMove(GetParam().distance);
  driver->settle();
  EXPECT_EQ(requestIds(), GetParam().sent);
  EXPECT_EQ(units().getSelectedUnits().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Moves, TapSlopTest,
                         ::testing::Values(SlopCase{"twenty_points_is_a_tap", 20.0f, {70110}},
                                           SlopCase{"twenty_one_points_is_a_drag", 21.0f, {}}),
                         [](const ::testing::TestParamInfo<SlopCase>& info) { return info.param.name; });

TEST_F(BattleTouchTest, LiftingOneOfTwoFingersCommitsTheFrameAndNoFingerGivesAnOrder) {
  startBattle();
  driver->tapUnit(unitOf(kOwn, kGrizzly));
  driver->settle();
  const std::vector<Unit*> framed = riflemen();
  const engine::Vec2 a = driver->screenOf(framed[0]->getPosition() - engine::Vec2(5.0f, 5.0f));
  const engine::Vec2 b = driver->screenOf(framed[2]->getPosition() + engine::Vec2(5.0f, 5.0f));
  touches().touchBegan(1, a);
  touches().touchBegan(2, b);
  // The frame is a preview while both fingers are down: nothing is selected yet.
  EXPECT_TRUE(hud()->selectBoxShown);
  EXPECT_TRUE(units().getSelectedUnits().empty());
  touches().touchEnded(2, b);
  EXPECT_EQ(units().getSelectedUnits(), framed);
  EXPECT_FALSE(hud()->selectBoxShown);
  touches().touchEnded(1, a);
  driver->settle();
  EXPECT_EQ(units().getSelectedUnits(), framed);
  EXPECT_TRUE(requests.empty());
}

TEST_F(BattleTouchTest, ATapOnAnEnemyThatNoSelectedUnitCanAttackMovesThemToThePoint) {
  startBattle();
  Unit* flak = unitOf(kOwn, kFlak);
  Unit* enemy = unitOf(kEnemy, kRifleman);
  driver->tapUnit(flak);
  driver->settle();
  driver->tapUnit(enemy);
  driver->settle();
  ASSERT_EQ(requestIds(), (std::vector<int32_t>{70110}));
  const BattleWireReader sent(requests[0].data(), requests[0].size());
  ASSERT_EQ(sent.size(), 22u);
  const engine::Vec2 tile = map().pointToTile(scene->revisePosition(enemy->getPosition(), {flak}));
  EXPECT_EQ(sent.f32(10), tile.x);
  EXPECT_EQ(sent.f32(14), tile.y);
  EXPECT_EQ(sent.i32(18), flak->getUnitId());
}

TEST_F(BattleTouchTest, ATapOnAnOwnBuildingGivesNoOrderAndSelectsIt) {
  startBattle();
  driver->select(riflemen());
  ASSERT_EQ(units().getSelectedUnits().size(), 3u);
  Unit* barrack = unitOf(kOwn, kBarrack);
  driver->tapUnit(barrack);
  driver->settle();
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(units().getSelectedUnits(), std::vector<Unit*>{barrack});
}

TEST_F(BattleTouchTest, ADoubleTapOnOneSoldierSelectsItsTypeOnScreenOnTwoSoldiersTheSecond) {
  startBattle();
  const std::vector<Unit*> all = riflemen();
  driver->doubleTapUnit(all[1]);
  EXPECT_EQ(units().getSelectedUnits(), all);
  driver->settle();

  driver->tapUnit(unitOf(kOwn, kGrizzly));
  driver->settle();
  driver->tapUnit(all[0]);
  driver->wait(0.1);
  driver->tapUnit(all[2]);
  EXPECT_EQ(units().getSelectedUnits(), std::vector<Unit*>{all[2]});
  driver->settle();
  EXPECT_TRUE(requests.empty());
}

TEST_F(BattleTouchTest, TheWaitingSingleTapSendsAfterAQuarterSecondWithTheSwitchItWasGiven) {
  startBattle();
  driver->tapUnit(unitOf(kOwn, kRifleman));
  driver->settle();
  driver->tapMap(kGround);
  // The switch changes while the tap waits: the tap keeps the one it read.
  setSwitch(3, false);
  driver->wait(0.2);
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(scene->hasPendingTapOrder());
  driver->wait(0.1);
  EXPECT_EQ(requestIds(), (std::vector<int32_t>{70110}));
  EXPECT_FALSE(scene->hasPendingTapOrder());

  // A double tap sends at once, and the kind the switch gives a double tap
  // (switch off: attack-move); the first tap's waiting move is dropped.
  requests.clear();
  driver->doubleTapMap(kGround);
  EXPECT_EQ(requestIds(), (std::vector<int32_t>{70110}));
  driver->settle();
  setSwitch(3, true);
  driver->doubleTapMap(kGround + engine::Vec2(30.0f, 0.0f));
  driver->settle();
  EXPECT_EQ(requestIds(), (std::vector<int32_t>{70110, 70107}));
}

TEST_F(BattleTouchTest, ATapOnEmptyGroundWithNothingSelectedClearsTheSelectionAndClosesThePanels) {
  startBattle();
  screens.calls.clear();
  driver->tapMap(kGround);
  driver->settle();
  EXPECT_TRUE(units().getSelectedUnits().empty());
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"hud.closeBuildingPanel", "hud.closeCardPanels"}));
  EXPECT_TRUE(requests.empty());
}

TEST_F(BattleTouchTest, WhileTheStartOverlayIsUpNoOrderLeaves) {
  connect();
  advanceBattleTo(2000);
  ASSERT_NE(scene->getChildByTag(BattleScene::kStartOverlayTag), nullptr);
  Unit* rifleman = unitOf(kOwn, kRifleman);
  units().setSelectUnit(rifleman);
  driver->moveTo(kGround);
  driver->doubleMoveTo(kGround);
  driver->attack(unitOf(kEnemy, kRifleman));
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(units().getSelectedUnits(), std::vector<Unit*>{rifleman});
}

TEST_F(BattleTouchTest, AMessageBoxInTheUiLayerTakesTheTouchesBeforeTheMap) {
  startBattle();
  driver->tapUnit(unitOf(kOwn, kRifleman));
  driver->settle();
  _MsgData box;
  box.title = "Give up";
  box.content = "Leave the battle?";
  PopUpViewManager::showMessage(box);
  driver->settle();
  ASSERT_NE(PopUpViewManager::instance(true)->getTopView(), nullptr);
  // The box's mask takes the tap (and closes the box, as a tap beside it
  // does); the map hears nothing.
  driver->moveTo(kGround);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(units().getSelectedUnits().size(), 1u);
  // With the box gone the map hears taps again.
  ASSERT_EQ(PopUpViewManager::instance(true)->getTopView(), nullptr);
  driver->moveTo(kGround);
  EXPECT_EQ(requestIds(), (std::vector<int32_t>{70110}));
}

}  // namespace
