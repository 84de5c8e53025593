#pragma once
// The least form of the nickname-change window: the player's new nickname,
// opened from the own player card. Its pages come with its own screens; here
// it is the full-screen view of view id 68, shown by `createWithCCB` and pushed by the
// caller.
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class ChangeNicknameUI : public CodeMadeScreen<ChangeNicknameUI, 68> {
 public:
  static ChangeNicknameUI* createWithCCB() { return CodeMadeScreen::showUI(); }
};
