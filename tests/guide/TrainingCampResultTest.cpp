// The training camp's result view over a finished training battle, with the
// hall's loopback servers behind the controller: its grades, its figures and
// its two buttons, which wait for the closing animation.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameController.h"
#include "app/HallScene.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/TrainingCampBattleLogic.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/draw/LayerColor.h"
#include "engine/label/Label.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/UnitTypeIds.h"
#include "info/PlayerInfo.h"
#include "support/HallHarness.h"
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/HallTrainingCampUI.h"
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/TrainingCampBattleResultUI.h"

namespace {

using testsupport::tap;

// The sign of the grade tells whose units are left and its size how large a share of that side
// survived. In the enemy rows 2 of 10 gives -1, 5 of 10 still gives -2, and 6 of 10 gives -3, so
// both the fifth and the half belong to the milder grade.
TEST(TrainingCampGradeTest, GradesByTheSurvivingShareOfTheSideLeft) {
  struct Case {
    const char* name;
    int ownSum, ownAlive, enemySum, enemyAlive;
    int grade;
  };
  // The row with 3 of 10 against 5 of 20 pins down the sign: the own side kept the larger share,
  // 30% against 25%, yet the grade is -2, taken from the enemy's 25%.
  const Case cases[] = {
      {"nobody left is a draw", 10, 0, 10, 0, 0},
      {"more than half of the enemy left", 10, 4, 10, 6, -3},
      {"exactly half of the enemy left", 10, 0, 10, 5, -2},
      {"a fifth of the enemy left", 10, 0, 10, 2, -1},
      {"more than a fifth of the enemy left", 10, 3, 20, 5, -2},
      {"all of the own side left", 10, 10, 10, 0, 3},
      {"exactly a fifth of the own side left", 10, 2, 10, 0, 1},
      {"one of ten left", 10, 1, 10, 0, 1},
      {"three of ten left", 10, 3, 10, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TrainingCampBattleResultUI::gradeOf(c.ownSum, c.ownAlive, c.enemySum, c.enemyAlive), c.grade);
  }
}

class TrainingCampResultTest : public ::testing::Test {
 protected:
  // Only unit sums are set and no unit is added to the logic, so both sides count 0 survivors: the
  // grade is a draw and each side's losses equal its whole sum, 10 and 12.
  void SetUp() override {
    harness_.controller();
    harness_.openScreenScene();
    logic_.setPlayerUnitSum(10);
    logic_.setEnemyUnitSum(12);
    logic_.setPlayerUnitType(unittype::kAmericanSoldier);
    logic_.setEnemyUnitType(unittype::kGrizzlyTank);
    BattlePlayer own;
    own.setPlayerId(PlayerInfo::instance(true)->getPlayerId());
    own.setTeam(1);
    own.setCumulativeDamage(340);
    logic_.setSelf(logic_.addPlayer(own));
    BattlePlayer enemy;
    enemy.setPlayerId(-7);
    enemy.setTeam(2);
    enemy.setCumulativeDamage(95);
    logic_.addPlayer(enemy);
  }
  void TearDown() override { engine::AutoreleasePool::getInstance().drain(); }

  // A helper that returns a value cannot use ASSERT, so it records the failure and returns null;
  // callers must check the pointer themselves. The logic is handed over before the view is pushed
  // and the first frame runs.
  TrainingCampBattleResultUI* showResult() {
    TrainingCampBattleResultUI* view = TrainingCampBattleResultUI::showUI();
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    view->setBattleLogic(&logic_);
    view->pushSelfToViewStack();
    harness_.frame();
    return view;
  }
  static std::string value(engine::Node* view, const char* side, int tag) {
    engine::Node* labels = testsupport::find(view, side);
    auto* label = labels ? dynamic_cast<engine::Label*>(labels->getChildByTag(tag)) : nullptr;
    return label ? label->getString() : "<none>";
  }

  testsupport::HallHarness harness_;
  TrainingCampBattleLogic logic_;
};

TEST_F(TrainingCampResultTest, ShowsBothSidesFiguresAndTheDrawBannerWhenNoUnitIsLeft) {
  TrainingCampBattleResultUI* view = showResult();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getGrade(), 0);
  EXPECT_EQ(value(view, "m_playerLabelsNode", 11), "10");
  EXPECT_EQ(value(view, "m_playerLabelsNode", 12), "10");
  EXPECT_EQ(value(view, "m_playerLabelsNode", 13), "340");
  EXPECT_EQ(value(view, "m_enemyLabelsNode", 11), "12");
  EXPECT_EQ(value(view, "m_enemyLabelsNode", 12), "12");
  EXPECT_EQ(value(view, "m_enemyLabelsNode", 13), "95");
  EXPECT_EQ(value(view, "m_playerLabelsNode", 2), "损失数量");
  // With -3 among the new figures, the loss label under tag 12 has to stop at "0".
  view->setBattleResult(5, -3, 0, true);
  EXPECT_EQ(value(view, "m_playerLabelsNode", 12), "0") << "losses never show below 0";
}

TEST_F(TrainingCampResultTest, ButtonsWaitForTheMiddleNodeThenAgainOpensTheSetupAndExitTheHall) {
  TrainingCampBattleResultUI* view = showResult();
  ASSERT_NE(view, nullptr);
  harness_.step(2.0);
  EXPECT_FALSE(view->getButtonsEnabled());
  // The button is made visible by hand so that the touch has a target; what holds the action back
  // is then the disabled state, and a true result from tap does not mean that the button acted.
  view->getAgainButton()->setVisible(true);
  ASSERT_TRUE(tap(view->getAgainButton()));
  EXPECT_EQ(harness_.top<HallTrainingCampUI>(), nullptr) << "no touch before the closing animation";

  // The buttons are still disabled after the first 2 seconds and enabled after 4, so the closing
  // animation must end between these two points.
  harness_.step(2.0);
  EXPECT_TRUE(view->getButtonsEnabled());
  EXPECT_TRUE(view->getMiddleNode()->isVisible());
  EXPECT_EQ(view->getMarkLayer()->getOpacity(), TrainingCampBattleResultUI::kMarkOpacity);
  ASSERT_TRUE(tap(view->getAgainButton()));
  HallTrainingCampUI* setup = harness_.top<HallTrainingCampUI>();
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->getUnitType(), 0);
  // The setup lies above the result view and has to go before a touch can reach the exit button.
  setup->popSelfFromViewStack();
  harness_.step(0.5);

  ASSERT_TRUE(tap(view->getExitButton()));
  harness_.frame();
  EXPECT_NE(dynamic_cast<HallScene*>(harness_.scene()), nullptr);
}

}  // namespace
