// Arbitrary bytes as each chat line the hall and alliance sockets bring (the
// world, alliance and private lines) and as the JSON texts of the alliance's
// exchange messages: the reader reads nothing outside the message (the
// sanitizers watch), refuses one shorter than its fixed part, keeps each text
// within its field and the message within the bytes that came, and hands on
// the JSON object that the line's text as it came is, by the one reading
// that the chat cell and the input bar make too: never one read from a cut
// text, so a line is an exchange message exactly when all its text is one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "info/PackedRecord.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ClubChatMessages.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatCell.h"

namespace {

// The message of a line as it came: the bytes after the fixed part, no more
// than its stated length, up to its first zero byte.
std::string_view receivedText(const void* bytes, unsigned length, const ClubChatMessages::Layout& layout) {
  const auto* start = static_cast<const uint8_t*>(bytes);
  const uint32_t stated = packed::at<uint32_t>(start, layout.lengthOffset);
  const std::string_view sent(reinterpret_cast<const char*>(start) + layout.fixedSize,
                              std::min<size_t>(stated, length - layout.fixedSize));
  return sent.substr(0, sent.find('\0'));
}

void checkLine(const void* bytes, unsigned length, const ClubChatMessages::Layout& layout) {
  ClubChatMessages::ChatLine line;
  const bool read = ClubChatMessages::readChatLine(bytes, length, line, layout);
  if (read != (length >= layout.fixedSize)) std::abort();
  if (read) {
    if (line.name.size() > ClubChatMessages::kNameField || line.ownTitle.size() > ClubChatMessages::kOwnTitleField ||
        line.message.size() > length - layout.fixedSize) {
      std::abort();
    }
  } else if (!line.name.empty() || !line.message.empty()) {
    std::abort();
  }
  // Read with the message's JSON object, the line is the same, and the object
  // is what the text as it came is by the one reading; the kept text is that
  // text, whole when it is an object, else a start of it.
  ClubChatMessages::ChatLine withObject;
  rapidjson::Document object;
  if (ClubChatMessages::readChatLine(bytes, length, withObject, layout, &object) != read) std::abort();
  if (withObject.message != line.message) std::abort();
  if (!read) return;
  const std::string_view received = receivedText(bytes, length, layout);
  rapidjson::Document expected;
  const bool isObject = ClubChatMessages::readLineObject(received, expected);
  if (object.IsObject() != isObject) std::abort();
  if (HallChatCell::isExchangeMsg(object) != HallChatCell::isExchangeMsg(std::string(received))) std::abort();
  if (received.substr(0, line.message.size()) != line.message) std::abort();
  if (isObject && line.message.size() != received.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly `size` bytes, so reading past the end is caught.
  std::vector<uint8_t> message(data, data + size);
  const void* bytes = message.empty() ? nullptr : message.data();
  const unsigned length = static_cast<unsigned>(message.size());

  for (const ClubChatMessages::Layout* layout :
       {&ClubChatMessages::kWorldLayout, &ClubChatMessages::kClubLayout, &ClubChatMessages::kPrivateLayout}) {
    checkLine(bytes, length, *layout);
  }
  const std::vector<int64_t> online = ChatPlayerListener::readOnlineAnswer(bytes, length);
  if (length >= 4 && online.size() != (length - 4) / 8) std::abort();

  const std::string text(reinterpret_cast<const char*>(data), size);
  HallChatCell::isExchangeMsg(text);
  std::string tradeId;
  int32_t endTime = 0;
  bool isNew = false;
  ChatClubListener::transExchangeJson(text, tradeId, endTime, isNew);
  // The trade id is written from an integer, or left alone.
  if (tradeId.find_first_not_of("-0123456789") != std::string::npos) std::abort();
  return 0;
}
