#pragma once
// The training camp's result (view 73 over the battle scene): the win, draw
// or loss banner graded 1 to 3, and for each side the units sent, lost and
// the damage dealt, with both unit types' icons. Its buttons leave to the
// hall or open the camp's setup again; they take no touch until the closing
// animation has shown the middle part.
#include "Common/viewCorrelation/BaseView.h"
#include "battle/scene/BattleScreens.h"
#include "engine/base/Vec2.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class ControlButton;
class LayerColor;
class Sprite;
}  // namespace engine

class TrainingCampBattleResultUI : public BaseView,
                                   public TrainingResultScreen,
                                   public engine::LayoutMemberAssigner,
                                   public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "TrainingCampBattleResultUI";
  static constexpr const char* kLayout = "ccbi/panel/HallTrainingCampUI/TrainingCampBattleResultUI.ccbi";
  static constexpr int kViewId = 73;
  static constexpr int kMarkOpacity = 200;

  // Loads the view and returns it unpushed (null when its layout fails).
  static TrainingCampBattleResultUI* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onDidCreateAtForeground() override;

  void setBattleLogic(BattleLogic* logic) override { logic_ = logic; }
  BattleLogic* getBattleLogic() const { return logic_; }
  void pushSelfToViewStack() override { BaseView::pushSelfToViewStack(); }
  using BaseView::pushSelfToViewStack;

  // 3 above half of `total` alive, 2 above a fifth, else 1.
  static int getWinStatus(int total, int alive);
  // The grade of the battle: 0 a draw, −3 … −1 a loss by the enemy's share
  // alive, 1 … 3 a win by the own share alive.
  static int gradeOf(int ownSum, int ownAlive, int enemySum, int enemyAlive);
  // Writes sum, lost (0 when negative) and damage into a side's value labels.
  void setBattleResult(int sum, int lost, int damage, bool own);
  void showAnimation();
  void toTouchButton(engine::Object* sender, int controlEvent);

  int getGrade() const { return grade_; }
  bool getButtonsEnabled() const { return buttonsEnabled_; }
  engine::ControlButton* getExitButton() const { return exitBtn_; }
  engine::ControlButton* getAgainButton() const { return againBtn_; }
  engine::Node* getMiddleNode() const { return middleNode_; }
  engine::LayerColor* getMarkLayer() const { return markLayer_; }

 private:
  BattleLogic* logic_ = nullptr;  // the scene's
  bool buttonsEnabled_ = false;
  int grade_ = 0;
  engine::ControlButton* exitBtn_ = nullptr;
  engine::ControlButton* againBtn_ = nullptr;
  engine::Node* playerLabelsNode_ = nullptr;
  engine::Node* enemyLabelsNode_ = nullptr;
  engine::Sprite* selectedUnitLogo_ = nullptr;
  engine::Sprite* targetUnitLogo_ = nullptr;
  engine::Sprite* resultSprite_ = nullptr;
  engine::LayerColor* markLayer_ = nullptr;
  engine::Node* middleNode_ = nullptr;
  engine::Node* playerSelectedNode_ = nullptr;
  engine::Node* enemySelectedNode_ = nullptr;
  engine::Vec2 playerHome_;
  engine::Vec2 enemyHome_;
  engine::Vec2 resultHome_;
};

class TrainingCampBattleResultUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
