#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ClubChatMessages.h"

#include <algorithm>

#include "info/PackedRecord.h"

namespace ClubChatMessages {

using packed::at;

bool readChatLine(const void* message, unsigned length, ChatLine& line) {
  if (!message || length < kChatLineFixedSize) return false;
  const auto* bytes = static_cast<const uint8_t*>(message);
  line.name = packed::text(bytes, 4, kNameField);
  line.playerId = at<int64_t>(bytes, 54);
  line.serverId = at<int32_t>(bytes, 62);
  line.sex = at<int16_t>(bytes, 66);
  line.head = at<int32_t>(bytes, 68);
  line.headWindow = at<int32_t>(bytes, 72);
  line.militaryRank = at<int32_t>(bytes, 76);
  line.titleId = at<int32_t>(bytes, 80);
  line.ownTitle = packed::text(bytes, 84, kOwnTitleField);
  line.clubJob = at<int32_t>(bytes, 184);
  line.time = at<int32_t>(bytes, 188);
  const uint32_t stated = at<uint32_t>(bytes, 192);
  const unsigned arrived = length - kChatLineFixedSize;
  line.message = packed::text(bytes, kChatLineFixedSize, std::min<uint32_t>(stated, arrived));
  return true;
}

}  // namespace ClubChatMessages
