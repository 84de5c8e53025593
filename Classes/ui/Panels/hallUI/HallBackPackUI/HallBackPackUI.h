#pragma once
// The backpack window (view 48), opened by the second bottom button of the
// hall main view: a full-screen tab window with the luck-draw page (tab 0),
// the drawing-design page (tab 1) and the materials page (tab 2), each
// built on its first selection at the size of the window's content area. It always opens on the luck-draw tab;
// a deep link's first id selects a tab (an unknown id the first one) and the
// rest, with its data, goes to the page then shown.
#include "engine/layout/LayerLoader.h"
#include "ui/Panels/hallUI/HallTabWindow.h"

class HallBackPackUI : public HallTabWindow {
 public:
  static constexpr int kViewId = 48;
  static constexpr const char* kClassName = "HallBackPackUI";
  static constexpr const char* kLayout = "ccbi/panel/HallBackPackUI/HallBackPackUI.ccbi";
  static constexpr const char* kTallLayout = "ccbi/panel/HallBackPackUI/HallBackPackUI_X.ccbi";
  enum TabId : int32_t { kLuckDrawTab = 0, kDrawingTab = 1, kMaterialTab = 2 };

  HallBackPackUI();
  // Makes the view and returns it unpushed.
  static HallBackPackUI* showUI();

 protected:
  std::vector<Tab> tabs() const override;
  Look look() const override;
};

class HallBackPackUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
