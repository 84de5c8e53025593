#pragma once
// The training camp's setup (view 73): an own and an enemy unit type, how
// many units of each with two sliders, and the start that asks the game
// server for a training battle ("10306") and enters it on the battle server
// the reply names. The slider values are remembered on the device after a
// successful reply.
#include <string>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/Vec2.h"
#include "foundation/EventAutoManager.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/CFGUnit.h"
#include "foundation/UnitTypeIds.h"
#include "info/ItemData.h"

namespace engine {
class ControlButton;
class Label;
class Slider;
class Sprite;
}  // namespace engine
class TrainingCampScene;

class HallTrainingCampUI : public BaseView,
                           public engine::LayoutMemberAssigner,
                           public engine::LayoutNodeLoadedListener,
                           public EventAutoManager {
 public:
  static constexpr const char* kClassName = "HallTrainingCampUI";
  static constexpr const char* kLayout = "ccbi/panel/HallTrainingCampUI/HallTrainingCampUI.ccbi";
  static constexpr int kViewId = 73;
  // The delay between the empty scene and the training scene on the "again" road.
  static constexpr float kAgainDelay = 0.1f;

  // Loads the view with `unitType` as the own type (0: none) and returns it unpushed.
  static HallTrainingCampUI* showUI(UnitType unitType);

  HallTrainingCampUI();
  ~HallTrainingCampUI() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setSelectedUnitType(UnitType type);
  void initSoldierData();
  // The offered rows of category 1 (21xxx), 2 (22xxx) or 3 (23xxx), in order.
  std::vector<CFGUnit> getSoldierCfgWithType(short category) const;
  void toShowSoldierList(UnitType other, engine::Node* anchor);
  void toShowSelectUnit(ItemData item);
  void toShowUnitData(short side);
  void toRefreshUI();
  void showAnimation();
  void readHistorySelectSum();
  void recordHistorySelectSum();
  void toTouchSelectButton(engine::Object* sender, int controlEvent);
  void toTouchSliderButton(engine::Object* sender, int controlEvent);
  void toTouchStartButton(engine::Object* sender, int controlEvent);
  void toTouchReturnButton(engine::Object* sender, int controlEvent);
  void onBattleReply(const std::string& reply);

  UnitType getUnitType() const { return ownUnitType_; }
  UnitType getEnemyUnitType() const { return enemyUnitType_; }
  // The counts the two sliders stand for.
  int getOwnCount() const;
  int getEnemyCount() const;
  engine::Slider* getOwnSlider() const { return ownSlider_; }
  engine::Slider* getEnemySlider() const { return enemySlider_; }
  const std::vector<CFGUnit>& getCampUnitRows() const { return campUnitRows_; }
  TrainingCampScene* getTrainingScene() const { return trainingScene_; }
  // Whether the buttons act (not while the opening animation plays).
  bool isInputEnabled() const { return inputEnabled_; }

 private:
  engine::ControlButton* styledButton(engine::ControlButton* button);
  void refreshCount(short side);

  UnitType ownUnitType_ = 0;
  UnitType enemyUnitType_ = 0;
  int ownCountStep_ = 1;
  int enemyCountStep_ = 1;
  short selectingSide_ = 0;
  std::vector<CFGUnit> campUnitRows_;
  bool introPlayed_ = false;
  bool inputEnabled_ = true;
  TrainingCampScene* trainingScene_ = nullptr;  // entered by this view; the director's
  engine::Vec2 ownPanelHome_;
  engine::Vec2 enemyPanelHome_;
  engine::Slider* ownSlider_ = nullptr;    // child of its holder
  engine::Slider* enemySlider_ = nullptr;  // child of its holder
  engine::Node* ownListAnchor_ = nullptr;
  engine::Node* enemyListAnchor_ = nullptr;

  engine::ControlButton* returnBtn_ = nullptr;
  engine::Node* playerSelectedNode_ = nullptr;
  engine::Node* targetNode_ = nullptr;
  engine::Sprite* selectedUnitLogo_ = nullptr;
  engine::Sprite* targetUnitLogo_ = nullptr;
  engine::ControlButton* playerSelecteBtn_ = nullptr;
  engine::ControlButton* targetSelecteBtn_ = nullptr;
  engine::ControlButton* playerReSelecteBtn_ = nullptr;
  engine::ControlButton* targetReSelecteBtn_ = nullptr;
  engine::Node* playerTipNode_ = nullptr;
  engine::Node* enemyTipNode_ = nullptr;
  engine::Node* middleNode_ = nullptr;
  engine::Node* sliderNode0_ = nullptr;
  engine::Node* sliderNode1_ = nullptr;
  engine::Node* playerSliderNode_ = nullptr;
  engine::Node* enemySliderNode_ = nullptr;
  engine::Label* playerUnitSum_ = nullptr;
  engine::Label* enemyUnitSum_ = nullptr;
  engine::ControlButton* playerSubBtn_ = nullptr;
  engine::ControlButton* enemySubBtn_ = nullptr;
  engine::ControlButton* playerAddBtn_ = nullptr;
  engine::ControlButton* enemyAddBtn_ = nullptr;
  engine::ControlButton* startBtn_ = nullptr;
};

class HallTrainingCampUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
