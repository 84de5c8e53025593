#pragma once
// What the room screens' tests hand the game: a match-server frame delivered
// as the socket's receive pump hands it on, and the toasts cleared between
// the rows of a table; and how they work a drop-down and a top bar.
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DropListButton.h"
#include "Common/component/MessageTip.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabTipDropList.h"
#include "engine/label/Label.h"
#include "network/NetManager.h"
#include "support/NodeTaps.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace matchtest {

inline void deliver(const std::string& message) {
  std::vector<char> copy(message.begin(), message.end());
  g_SocketMatch.responseDistribute(copy.data(), static_cast<unsigned>(copy.size()));
}

inline void clearToasts() {
  MessageTip::instance(true)->clearCurTip();
  MessageTip::clearTipQueue();
}

// The list of the drop-down open on top, or null.
inline TabTipDropList* openDropList() {
  auto* tip = dynamic_cast<TabTip*>(PopUpViewManager::instance(true)->getTopView());
  return tip && tip->getViewID() == TabTip::kViewId ? dynamic_cast<TabTipDropList*>(tip->getContent()) : nullptr;
}

// Opens the drop-down and taps the row showing `entry`.
inline bool choose(testsupport::ScreenHarness& harness, DropListButton* drop, const std::string& entry) {
  if (!drop || !testsupport::tap(drop->getClickButton())) return false;
  harness.frame();
  TabTipDropList* list = openDropList();
  if (!list) return false;
  for (engine::Node* node : testsupport::findAll(list, "m_label")) {
    auto* label = dynamic_cast<engine::Label*>(node);
    if (label && label->getString() == entry && testsupport::isShown(label)) {
      const bool tapped = testsupport::tap(label->getParent());
      harness.frame();
      return tapped;
    }
  }
  return false;
}

// The return button of a top bar.
inline ControlButtonBase* returnButton(HallTopBar* bar) {
  for (engine::Node* child : bar->getChildren()) {
    if (auto* button = dynamic_cast<ControlButtonBase*>(child)) return button;
  }
  return nullptr;
}

}  // namespace matchtest
