#pragma once
// The battle-mode menu (view 72) the battle tab opens for the single-player
// group (class 1: campaign, battle against robots, training camp) or the
// multiplayer group (class 2: two match modes and the custom rooms): four
// large picture buttons, the fourth disabled. Every click first checks that
// the player is free to start something new. When it first comes to the
// front it makes sure the game's resources and tables are current.
#include <cstdint>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallBattleUI/MarkButton.h"

class HallTopBar;

class HallSelectBattleUI : public BaseView,
                           public engine::LayoutMemberAssigner,
                           public engine::LayoutNodeLoadedListener,
                           public MarkButtonDelegate {
 public:
  static constexpr const char* kClassName = "HallSelectBattleUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSelectBattleUI/HallSelectBattleUI.ccbi";
  static constexpr const char* kSheet = "panel/HallSelectBattleUI.plist";
  static constexpr int kViewId = 72;
  static constexpr int kButtonCount = 4;

  // Reads the menu for the class and returns it unpushed.
  static HallSelectBattleUI* showUI(short battleClass);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onDidCreateAtForeground() override;
  void onButtonTouchEvent(engine::Node* button, int controlEvent) override;

  void setBattlClass(short battleClass);
  void initBattleButtons();

  short getBattleClass() const { return battleClass_; }
  HallTopBar* getTopBar() const { return topBar_; }
  // The button of index 1 to 4, or null.
  MarkButton* getButton(int index) const;

 private:
  int16_t battleClass_ = 0;
  const char* classLetter_ = "M";
  engine::Node* buttonsNode_ = nullptr;
  HallTopBar* topBar_ = nullptr;
};

class HallSelectBattleUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
