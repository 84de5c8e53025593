#include "Common/PopUpViewManager.h"

#include <functional>

void PopUpViewManager::showMessage(_MsgData& data) { instance(true)->shown_.push_back(data); }

void PopUpViewManager::showSystemMessage(_MsgData& data) {
  data.isSystem = true;
  showMessage(data);
}

bool PopUpViewManager::pressOkOfTopMessage() {
  if (shown_.empty()) return false;
  // Copied out: the callback may show another box or clear this manager.
  const std::function<void()> callback = shown_.back().okCallback;
  if (shown_.back().closeOnOk) shown_.pop_back();
  if (callback) callback();
  return true;
}
