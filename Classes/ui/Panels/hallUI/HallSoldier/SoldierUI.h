#pragma once
// The unit collection view, opened by the first bottom button of the hall main view.
// Its contents come with its own screens; here it is the full-screen view of
// view id 5 that the callers open and push.
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class SoldierUI : public CodeMadeScreen<SoldierUI, 5> {
 public:
  // Makes the view and returns it unpushed.
  static SoldierUI* showUI();
};
