#pragma once
// The backpack window, opened by the second bottom button of the hall main view.
// Its contents come with its own screens; here it is the full-screen view of
// view id 48 that the callers open and push.
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class HallBackPackUI : public CodeMadeScreen<HallBackPackUI, 48> {
 public:
  // Makes the view and returns it unpushed.
  static HallBackPackUI* showUI();
};
