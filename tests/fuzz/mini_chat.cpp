// Arbitrary bytes as the "11101" offline-lines reply and as the text of a
// mini-chat message (typed text, a push or an alliance notice, on each
// channel, from a player or the system): nothing crashes, and the display
// line, read as rich text, shows no picture but the typed emoticons and no
// colour run other than the line's own (the language texts are empty here).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Common/component/EfRichTextMarkup.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ClubChatMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const ChatPlayerListener::OffLineLine& line : ChatPlayerListener::readOffLineLines(text)) {
    if (line.message.size() > size) std::abort();
    if (line.message != ClubChatMessages::boundMessage(line.playerId, line.message)) std::abort();
  }
  if (size == 0) return 0;
  HallMiniChatInfo::Info info;
  info.channel = data[0] % 4;
  info.system = (data[0] & 0x10) != 0;
  info.name = "#img=4##/fdc#";
  info.message = text.substr(1);
  info.time = 1;
  const std::string line = HallMiniChatInfo(info).getMsgString();
  EfRichTextMarkup::Result result;
  EfRichTextMarkup::read(line, result);
  if (!result.coloursValid) std::abort();
  for (const auto& picture : result.pictures) {
    if (picture.imageId < HallMiniChatInfo::kFirstEmoticon || picture.imageId > HallMiniChatInfo::kLastEmoticon) {
      std::abort();
    }
  }
  for (const auto& character : result.characters) {
    if (character.styleId != HallMiniChatInfo::kLineColour) std::abort();
  }
  return 0;
}
