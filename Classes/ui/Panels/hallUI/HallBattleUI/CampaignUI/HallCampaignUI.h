#pragma once
// The campaign screen, opened by the first button of the single-player battle menu.
// Its contents come with its own screens; here it is the full-screen view of
// view id 79 that the callers open and push.
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class HallCampaignUI : public CodeMadeScreen<HallCampaignUI, 79> {
 public:
  // Makes the view and returns it unpushed.
  static HallCampaignUI* showUI();
};
