#pragma once
// The messages the hall's mini chat shows: at most two, no two equal, in time
// order (the older first). It outlives the strip, so a new strip shows them.
#include <vector>

#include "foundation/Singleton.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatInfo.h"

class HallMiniChatListData : public Singleton<HallMiniChatListData> {
 public:
  static constexpr size_t kKept = 2;

  // Adds a message, drops later copies of an equal one, orders by time
  // (equal times keep their order) and keeps the two latest.
  void add(const HallMiniChatInfo& message);
  const std::vector<HallMiniChatInfo>& messages() const { return messages_; }

 private:
  std::vector<HallMiniChatInfo> messages_;
};
