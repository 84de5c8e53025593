#pragma once
// The stack of popups above the current screens. This is its message-box
// entry: a box is shown for each record, above everything else; the toolkit's
// box view builds the picture from the record and calls back the record's
// button functions.
#include <vector>

#include "Common/_MsgData.h"
#include "foundation/Singleton.h"

class PopUpViewManager : public Singleton<PopUpViewManager> {
 public:
  PopUpViewManager() = default;
  virtual ~PopUpViewManager() = default;

  // Shows a box for the record (copied) on top of the popup stack.
  static void showMessage(_MsgData& data);
  static void showSystemMessage(_MsgData& data);

  // The boxes shown, oldest first.
  const std::vector<_MsgData>& shownMessages() const { return shown_; }
  // Presses the confirm button of the newest box: runs its callback and,
  // when the record says so, closes it. False when no box is open.
  bool pressOkOfTopMessage();

 private:
  std::vector<_MsgData> shown_;
};
