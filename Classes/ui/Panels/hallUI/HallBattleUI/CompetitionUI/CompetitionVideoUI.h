#pragma once
// The competition videos, opened by the fifth shortcut of the battle tab; the
// view pushes itself. Its contents come with the competition screens; here it
// is the full-screen view of view id 87.
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class CompetitionVideoUI : public CodeMadeScreen<CompetitionVideoUI, 87> {
 public:
  // Makes the view, pushes it and returns it.
  static CompetitionVideoUI* showUI();
};
