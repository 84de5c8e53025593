#pragma once
// The technology window, opened by the fourth shortcut of the battle tab.
// Its contents come with its own screens; here it is the full-screen view of
// view id 51 that the callers open and push.
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class TechnologyUI : public CodeMadeScreen<TechnologyUI, 51> {
 public:
  // Makes the view and returns it unpushed.
  static TechnologyUI* showUI();
};
