#pragma once
// The settings window over a running battle (view 35): a sound tab, the hall
// sound page in its battle layout, shown first, and an operation tab with
// the four operation switches kept under "BattleGameSettingUI_battleSetting<n>".
// A switch touched here is written, flushed and announced through
// BattleSetting at once, so the running battle's HUD takes it; the window
// changes nothing in the battle's logic state.
#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/SoundSettingUI.h"

namespace engine {
class Sprite;
}  // namespace engine

class CheckBox;
class ControlButtonBase;
class TabView;

class BattleGameSettingUI : public BaseView,
                            public engine::LayoutMemberAssigner,
                            public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "BattleGameSettingUI";
  static constexpr const char* kLayout = "ccbi/panel/GameSettingUI/BattleGameSettingUI.ccbi";
  static constexpr const char* kSheet = "panel/GameSettingUI.plist";
  static constexpr int kViewId = 35;
  enum Tab : int { Tab_Sound = 1, Tab_Operate = 2 };

  // Makes the window and returns it unpushed (no check for one already open).
  static BattleGameSettingUI* showUI();

  void onDidCreateAtForeground() override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  // The close button.
  void onControlButtonClicked(engine::Object* sender, int controlEvent);

  TabView* getTabView() const { return tabView_; }
  ControlButtonBase* getCloseButton() const { return closeButton_; }

 private:
  engine::Sprite* titleImg_ = nullptr;
  ControlButtonBase* closeButton_ = nullptr;
  engine::Node* contentNode_ = nullptr;
  TabView* tabView_ = nullptr;
};

class BattleGameSettingUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

// The operation tab: switch n (1 to 4) in holder "m_checkBoxNode<n>".
class BattleOperateSettingUI : public BaseView,
                               public engine::LayoutMemberAssigner,
                               public engine::LayoutNodeLoadedListener,
                               public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "BattleOperateSettingUI";
  static constexpr const char* kLayout = "ccbi/panel/GameSettingUI/BattleOperateSettingUI.ccbi";
  static constexpr int kSwitchCount = 4;

  static BattleOperateSettingUI* showUI(const engine::Size& size);

  void onSwitchToMySelf(TabEvent* event) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  // The touch callback of the switches (each has already turned over).
  void toTouchCheckBox(engine::Object* sender);

  CheckBox* getCheckBox(int n) const;

 private:
  engine::Node* checkBoxNodes_[kSwitchCount] = {};
  CheckBox* checkBoxes_[kSwitchCount] = {};
};

class BattleOperateSettingUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

// The sound tab in battle: the hall sound page with smaller, paler end labels.
class BattleSoundSettingUI : public SoundSettingUI {
 public:
  static constexpr const char* kClassName = "BattleSoundSettingUI";
  static constexpr const char* kLayout = "ccbi/panel/GameSettingUI/BattleSoundSettingUI.ccbi";

  static BattleSoundSettingUI* showUI(const engine::Size& size);
  void initLabelStyle() override;
};

class BattleSoundSettingUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
