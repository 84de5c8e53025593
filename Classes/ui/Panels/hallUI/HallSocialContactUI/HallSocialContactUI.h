#pragma once
// The social window, opened by the third bottom button of the hall main view.
// Its contents come with its own screens; here it is the full-screen view of
// view id 62 that the callers open and push.
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class HallSocialContactUI : public CodeMadeScreen<HallSocialContactUI, 62> {
 public:
  // Makes the view and returns it unpushed.
  static HallSocialContactUI* showUI();
};
