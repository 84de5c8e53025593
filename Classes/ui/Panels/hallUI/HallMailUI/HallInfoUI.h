#pragma once
// The mail centre (view 29), opened by the mail buttons of the hall bars: a
// full-screen window of three tabs, system notices, mail and messages, the
// last two with the dots of their unread counts (5 and 12). It opens on the
// mail tab while dot 5 shows, else on the messages tab while dot 12 shows,
// else on the notices; the rest of a tab route goes to the page shown. Its
// view id is also how the popup stack tells the notice page's web view that
// the window is covered or uncovered.
#include <vector>

#include "engine/layout/LayerLoader.h"
#include "ui/Panels/hallUI/HallTabWindow.h"

class HallInfoUI : public HallTabWindow {
 public:
  static constexpr int kViewId = 29;
  static constexpr const char* kClassName = "HallInfoUI";
  static constexpr const char* kLayout = "ccbi/panel/HallMailUI/HallInfoUI.ccbi";
  static constexpr const char* kTallLayout = "ccbi/panel/HallMailUI/HallInfoUI_X.ccbi";
  enum TabId : int32_t { kNoticeTab = 0, kMailTab = 1, kMessageTab = 2 };

  static constexpr const char* kSheet = "panel/hallMailUI.plist";

  HallInfoUI();
  // Loads the sprite sheet of the mail screens (once).
  static void loadSheet();
  // Loads a new window and returns it unpushed.
  static HallInfoUI* showUI();

 protected:
  std::vector<Tab> tabs() const override;
  Look look() const override;
  // The window's button, its control named "mailCentreTab<id>" so that a tab is found by name.
  BaseButton* makeTabButton(const Tab& tab, const Look& dress) override;
};

class HallInfoUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
