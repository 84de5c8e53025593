/*
 * Rebuilds the kept list on each add: append, drop repeats, sort by time, then trim.
 */
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatListData.h"

#include <algorithm>

void HallMiniChatListData::add(const HallMiniChatInfo& message) {
  messages_.push_back(message);
  std::vector<HallMiniChatInfo> unique;
  for (const HallMiniChatInfo& kept : messages_) {
    const bool seen = std::any_of(unique.begin(), unique.end(),
                                  [&](const HallMiniChatInfo& earlier) { return earlier.equal(kept); });
    if (!seen) unique.push_back(kept);
  }
  std::stable_sort(unique.begin(), unique.end(),
                   [](const HallMiniChatInfo& a, const HallMiniChatInfo& b) { return a.getTime() < b.getTime(); });
  // Trimming follows the sort, so the oldest go, not the first added: with times 10 and 20 kept,
  // adding 5 drops the 5.
  if (unique.size() > kKept) unique.erase(unique.begin(), unique.end() - static_cast<std::ptrdiff_t>(kKept));
  messages_ = std::move(unique);
}
