#pragma once
// The hall's chat window (view 53): the hall's top bar over three tabs on the
// left, 0 the world tab, 1 the alliance tab (dot 100) and 2 the private tab
// (dot 101), each page built once at the page area's size on its first
// selection. The window opens on the first tab whose dot is lit, else on the
// world tab, and re-selects its current tab when the app comes back to the
// front so the page shown reloads. A tab path's first id selects the tab, the
// rest goes to its page (the private tab opens a conversation that way).
#include <vector>

#include "engine/layout/LayerLoader.h"
#include "ui/Panels/hallUI/HallTabWindow.h"

class HallChatMainUI : public HallTabWindow {
 public:
  static constexpr int kViewId = 53;
  static constexpr const char* kClassName = "HallChatMainUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/HallChat/HallChatMainUI.ccbi";
  static constexpr const char* kTallLayout = "ccbi/panel/HallSocialContactUI/HallChat/HallChatMainUI_X.ccbi";
  enum TabId : int32_t { kWorldTab = 0, kClubTab = 1, kPrivateTab = 2 };
  static constexpr RedPointInfo::PointType kClubDot = 100;
  static constexpr RedPointInfo::PointType kPrivateDot = 101;

  HallChatMainUI();
  // Makes the view and returns it pushed.
  static HallChatMainUI* showUI();
  void onDidEnterForeground() override;

 protected:
  std::vector<Tab> tabs() const override;
  Look look() const override;
};

class HallChatMainUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
