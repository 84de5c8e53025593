#pragma once
// The leaderboards, opened by the second shortcut of the battle tab.
// Its contents come with its own screens; here it is the full-screen view of
// view id 49 that the callers open and push.
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class LeaderboardUI : public CodeMadeScreen<LeaderboardUI, 49> {
 public:
  // Makes the view and returns it unpushed.
  static LeaderboardUI* showUI();
};
