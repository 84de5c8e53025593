#pragma once
// The full-screen tab window of the hall: a top bar (a `HallTopBar` bound
// under the member name the window's layout gives it) whose return button
// pops the window, a `TabView` ("menu_tab") of "TabviewCell" buttons with
// their icon frames and notification-dot keys, and a page area ("content")
// where each tab's page is built once, at the area's size, on its first
// selection. The window opens on the lowest tab whose dot is lit (else its
// lowest tab) and forwards a deep link's first id to its tab view and the
// rest to the page then shown. A window whose tabs come from a server reply
// builds none when its layout loads and rebuilds them all from each reply
// (`rebuildTabs`), dressing the buttons itself (`makeTabButton`).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Common/component/TabView.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/RedPointInfo.h"

class HallTopBar;

class HallTabWindow : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  // One tab: its id (button tag), its page factory (given the page size),
  // the notification-dot types its button listens to and, for a tab whose
  // icons do not follow the window's id patterns, its own icon frames.
  struct Tab {
    int32_t id = 0;
    std::function<engine::Node*(const engine::Size&)> factory;
    std::vector<RedPointInfo::PointType> dotKeys;
    std::string normalIcon = {};
    std::string selectedIcon = {};
  };
  // The layout member names of the window's parts.
  struct Members {
    std::string topBar;
    std::string tabView = kTabViewMember;
    std::string content = kContentMember;
  };
  // How the window dresses its tabs and its top bar.
  struct Look {
    std::string normalIcon;    // frame pattern with the tab id, e.g. "x/menuLabelN_%d.png"
    std::string selectedIcon;  // the same for the selected button
    std::string title;         // title text (empty: none)
    std::string titleFrame;    // title picture (empty: none)
    bool infoNodeVisible = true;
  };

  static constexpr const char* kTabCellLayout = "TabviewCell";
  static constexpr const char* kContentMember = "content";
  static constexpr const char* kTabViewMember = "menu_tab";

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  // Nothing for an empty list; else the first id's tab is selected and the
  // rest handed, with `data`, to the page now shown.
  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override;

  TabView* getTabView() const { return menuTab_; }
  engine::Node* getContent() const { return content_; }
  HallTopBar* getTopBar() const { return topBar_; }
  BaseButton* getTabButton(int32_t id) const;
  // The lowest tab id whose button shows its dot, else the lowest tab id (-1 without tabs).
  int32_t firstTabToOpen() const;

 protected:
  explicit HallTabWindow(std::string topBarMember) { members_.topBar = std::move(topBarMember); }
  explicit HallTabWindow(Members members) : members_(std::move(members)) {}

  // The window's tabs in ascending id (called once, when the layout has loaded).
  virtual std::vector<Tab> tabs() const = 0;
  virtual Look look() const = 0;
  // Whether the tabs are built when the layout has loaded (else only by `rebuildTabs`).
  virtual bool buildsTabsOnLoad() const { return true; }
  // A new button for the tab: "TabviewCell" in select mode with the look's
  // icons and the window's label styles.
  virtual BaseButton* makeTabButton(const Tab& tab, const Look& dress);
  // Removes every tab and page and pushes the list's tabs in order; selects nothing.
  void rebuildTabs(const std::vector<Tab>& list);

 private:
  Members members_;
  engine::Node* content_ = nullptr;
  TabView* menuTab_ = nullptr;
  HallTopBar* topBar_ = nullptr;
  std::map<int32_t, BaseButton*> buttons_;
};
