#pragma once
// The settings view, opened by the settings buttons of the hall bars.
// Its contents come with its own screens; here it is the full-screen view of
// view id 35 that the callers open and push.
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class GameSettingUI : public CodeMadeScreen<GameSettingUI, 35> {
 public:
  // Makes the view and returns it unpushed.
  static GameSettingUI* showUI();
};
