#pragma once
// The least form of the change-head window: the player's heads and head frames,
// opened from the own player card. Its pages come with its own screens; here
// it is the full-screen view of view id 70, shown by `showUI` and pushed by the
// caller.
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class ChangeHeadUI : public CodeMadeScreen<ChangeHeadUI, 70> {
 public:
  using CodeMadeScreen::showUI;
};
