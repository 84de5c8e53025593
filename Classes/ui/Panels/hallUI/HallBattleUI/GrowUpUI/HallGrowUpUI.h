#pragma once
// The grow-up window (view 27), opened by the first shortcut of the battle
// tab: three tabs, growth experience, daily tasks and achievements, each with
// the notification dot of its point type (10, 1, 2) and a page the tab view
// builds on first use. The window opens at the first tab whose dot shows
// (else the first tab) and hands the rest of a tab route to the page.
#include <functional>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/RedPointInfo.h"

class BaseButton;
class HallTopBar;
class TabView;

class HallGrowUpUI : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 27;
  static constexpr const char* kClassName = "HallGrowUpUI";
  static constexpr const char* kLayout = "ccbi/panel/GrowUpUI/HallGrowUpUI.ccbi";
  static constexpr const char* kWideLayout = "ccbi/panel/GrowUpUI/HallGrowUpUI_X.ccbi";
  static constexpr int kTabCount = 3;
  // The sprite sheet of the window and its pages.
  static constexpr const char* kSheet = "panel/growUpUI.plist";
  enum Tab : int { kGrowthTab = 0, kDailyTab = 1, kAchievementTab = 2 };
  // A page of the content's size.
  using PageFactory = std::function<engine::Node*(const engine::Size& size)>;

  // Loads the window and returns it unpushed.
  static HallGrowUpUI* showUI();
  // Loads the window's sprite sheet (once; its pages call it too).
  static void loadSheet();
  // The page factory of a tab: growth experience, daily tasks, achievements.
  static PageFactory& pageFactory(int tab);
  // The notification dot of a tab.
  static RedPointInfo::PointType redPointOf(int tab);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  // Selects the tab of the first element and hands the rest to its page.
  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override;

  TabView* getTabView() const { return tabView_; }
  BaseButton* getTabButton(int tab) const;

 private:
  engine::Node* content_ = nullptr;
  TabView* tabView_ = nullptr;
  HallTopBar* topBar_ = nullptr;
  BaseButton* buttons_[kTabCount] = {nullptr, nullptr, nullptr};
};

class HallGrowUpUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
