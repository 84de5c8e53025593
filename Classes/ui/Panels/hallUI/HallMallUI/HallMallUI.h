#pragma once
// The mall window, opened by the fourth bottom button of the hall main view and by the
// currency shortcuts of the hall bars (tab 2 diamonds, tab 3 gold).
// Its contents come with its own screens; here it is the full-screen view of
// view id 57 that keeps the tabs it was last asked to open.
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class HallMallUI : public TabbedCodeMadeScreen<HallMallUI, 57> {
 public:
  // Makes the view and returns it unpushed.
  static HallMallUI* showUI();
};
