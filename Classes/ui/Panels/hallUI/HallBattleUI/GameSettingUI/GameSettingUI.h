#pragma once
// The hall settings window (view 34), opened by the settings buttons of the
// hall's information bar and top bar: a full-screen tab container with the
// sound page, the do-not-disturb page and the account page, under a top bar
// whose return button closes it. The window holds no settings itself.
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

class BaseButton;
class HallTopBar;
class TabView;

class GameSettingUI : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "GameSettingUI";
  static constexpr const char* kLayout = "ccbi/panel/GameSettingUI/GameSettingUI.ccbi";
  static constexpr const char* kTallLayout = "ccbi/panel/GameSettingUI/GameSettingUI_X.ccbi";
  // The sheet of the window's tab icons and title.
  static constexpr const char* kSheet = "panel/GameSettingUI.plist";
  static constexpr int kViewId = 34;
  enum Tab : int { Tab_Sound = 0, Tab_Disturb = 1, Tab_Account = 2 };
  static constexpr int kTabCount = 3;

  // Makes the window and returns it unpushed (no check for one already open).
  static GameSettingUI* showUI();

  // Selects the tab of the first id and hands the rest of the route to its page.
  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;

  TabView* getTabView() const { return menuTab_; }
  HallTopBar* getTopBar() const { return topBar_; }
  BaseButton* getTabButton(int tab) const;

 private:
  engine::Node* content_ = nullptr;
  TabView* menuTab_ = nullptr;
  BaseButton* tabButtons_[kTabCount] = {};
  HallTopBar* topBar_ = nullptr;
};

class GameSettingUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
