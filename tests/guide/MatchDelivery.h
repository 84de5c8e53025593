#pragma once
// What the room screens' tests hand the game: a match-server frame delivered
// as the socket's receive pump hands it on, and the toasts cleared between
// the rows of a table.
#include <string>
#include <vector>

#include "Common/component/MessageTip.h"
#include "network/NetManager.h"

namespace matchtest {

inline void deliver(const std::string& message) {
  std::vector<char> copy(message.begin(), message.end());
  g_SocketMatch.responseDistribute(copy.data(), static_cast<unsigned>(copy.size()));
}

inline void clearToasts() {
  MessageTip::instance(true)->clearCurTip();
  MessageTip::clearTipQueue();
}

}  // namespace matchtest
