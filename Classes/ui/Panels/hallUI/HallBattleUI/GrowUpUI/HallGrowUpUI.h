#pragma once
// The growth window, opened by the first shortcut of the battle tab.
// Its contents come with its own screens; here it is the full-screen view of
// view id 27 that the callers open and push.
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class HallGrowUpUI : public CodeMadeScreen<HallGrowUpUI, 27> {
 public:
  // Makes the view and returns it unpushed.
  static HallGrowUpUI* showUI();
};
