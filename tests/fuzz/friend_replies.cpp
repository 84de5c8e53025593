// Arbitrary text as the friends screens' replies: the friend list ("1501"),
// a sent item request ("1602"), the trade history ("1606") and the held
// counts ("10603"). Nothing crashes, and what was read stays consistent: the
// friends counted are the entries of type 4, and a system record's shown
// line keeps no markup of the nickname open.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendReplies.h"
#include "support/WithinBound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const friendreplies::FriendList list = friendreplies::readFriendList(text);
  if (!list.hasData && (!list.entries.empty() || !list.records.empty())) abort();
  int friends = 0;
  for (const auto& entry : list.entries) {
    friends += entry.type == SocialFriendCell::kFriend ? 1 : 0;
    fuzzsupport::requireWithin(entry.nickname, kNicknameBound);
    fuzzsupport::requireWithin(entry.allianceName, kAllianceNameBound);
  }
  if (friends != list.friends) abort();
  for (const auto& record : list.records) {
    const std::string line = friendreplies::systemRecordText(record);
    if (record.withPicture && line.find("#img=4#") == std::string::npos) abort();
  }
  const auto trades = friendreplies::readTradeRecords(text);
  const auto counts = friendreplies::readItemCounts(text);
  const auto sent = friendreplies::readSentRequest(text);
  // "data" is an array or an object, never both.
  if (trades && (counts || sent || list.hasData)) abort();
  if (counts.has_value() != sent.has_value() || sent.has_value() != list.hasData) abort();
  return 0;
}
