#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ClubChatMessages.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "info/PackedRecord.h"

namespace ClubChatMessages {

using packed::at;

bool readChatLine(const void* message, unsigned length, ChatLine& line, const Layout& layout) {
  if (!message || length < layout.fixedSize) return false;
  const auto* bytes = static_cast<const uint8_t*>(message);
  line.name = packed::text(bytes, 4, kNameField);
  line.playerId = at<int64_t>(bytes, 54);
  line.serverId = at<int32_t>(bytes, 62);
  if (layout.profile) {
    line.sex = at<int16_t>(bytes, 66);
    line.head = at<int32_t>(bytes, 68);
    line.headWindow = at<int32_t>(bytes, 72);
    line.militaryRank = at<int32_t>(bytes, 76);
    line.titleId = at<int32_t>(bytes, 80);
    line.ownTitle = packed::text(bytes, 84, kOwnTitleField);
  }
  if (layout.clubJobOffset) line.clubJob = at<int32_t>(bytes, layout.clubJobOffset);
  if (layout.receiverOffset) line.receiverId = at<int64_t>(bytes, layout.receiverOffset);
  line.time = at<int32_t>(bytes, layout.timeOffset);
  const uint32_t stated = at<uint32_t>(bytes, layout.lengthOffset);
  const unsigned arrived = length - layout.fixedSize;
  line.message = packed::text(bytes, layout.fixedSize, std::min<uint32_t>(stated, arrived));
  return true;
}

bool readChatLineOrWarn(const char* who, const void* message, unsigned length, ChatLine& line,
                        const Layout& layout) {
  if (readChatLine(message, length, line, layout)) return true;
  IV_LOGW(who, "chat message %d of %u bytes is shorter than its %u fixed bytes", layout.id, length,
          layout.fixedSize);
  return false;
}

}  // namespace ClubChatMessages
