#pragma once
// The least form of the title window: the player's titles,
// opened from the own player card. Its pages come with its own screens; here
// it is the full-screen view of view id 26, shown by `showUI` and pushed by the
// caller.
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class ChangeTitleUI : public CodeMadeScreen<ChangeTitleUI, 26> {
 public:
  using CodeMadeScreen::showUI;
};
