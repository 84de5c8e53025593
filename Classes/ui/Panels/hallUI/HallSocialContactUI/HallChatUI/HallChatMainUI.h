#pragma once
// The chat window, opened by the chat button of the hall main view; it pushes itself.
// Its contents come with its own screens; here it is the full-screen view of
// view id 53 that keeps the tabs it was last asked to open.
#include "ui/Panels/hallUI/CodeMadeScreen.h"

class HallChatMainUI : public TabbedCodeMadeScreen<HallChatMainUI, 53> {
 public:
  // Makes the view and returns it pushed.
  static HallChatMainUI* showUI();
};
