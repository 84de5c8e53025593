#pragma once
// The mail centre, opened by the mail buttons of the hall bars.
// Its contents come with its own screens; here it is the full-screen view of
// view id 29 that the callers open and push.
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class HallInfoUI : public CodeMadeScreen<HallInfoUI, 29> {
 public:
  // Makes the view and returns it unpushed.
  static HallInfoUI* showUI();
};
