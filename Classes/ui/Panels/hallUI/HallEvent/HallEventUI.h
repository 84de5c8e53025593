#pragma once
// The events window, opened by the third shortcut of the battle tab.
// Its contents come with its own screens; here it is the full-screen view of
// view id 52 that keeps the tabs it was last asked to open.
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class HallEventUI : public TabbedCodeMadeScreen<HallEventUI, 52> {
 public:
  // Makes the view and returns it unpushed.
  static HallEventUI* showUI();
};
