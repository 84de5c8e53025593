// Arbitrary bytes as a battle chat echo 80002: no read outside the message
// (the sanitizers watch), a message shorter than its header is refused, the
// text is never longer than the bytes after the header, and the chat line
// made from it keeps the player text literal: no byte of it can open a span.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/component/EfRichTextMarkup.h"
#include "ui/Panels/battleUI/BattleChatMessages.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly `size` bytes, so reading past the end is caught.
  std::vector<uint8_t> message(data, data + size);
  const void* bytes = message.empty() ? nullptr : message.data();
  const unsigned length = static_cast<unsigned>(message.size());
  battlechat::ChatEcho echo;
  const bool read = battlechat::readChatEcho(bytes, length, echo);
  check(read == (length >= battlechat::kChatEchoHeaderSize));
  if (!read) return 0;
  check(echo.text.size() <= length - battlechat::kChatEchoHeaderSize);
  check(echo.text.find('\0') == std::string::npos);
  // The text as a name and as the said text: whatever it holds, the line has
  // only the game's own colours and
  // no picture or touchable run.
  const std::string line = battlechat::formatChatLine(echo.text, echo.scope != 0, echo.scope, echo.text, "all");
  EfRichTextMarkup::Result result;
  EfRichTextMarkup::read(line, result);
  check(result.coloursValid && result.pictures.empty() && result.hot.empty());
  for (const auto& character : result.characters) {
    check(character.styleId == 160 || character.styleId == 161 || character.styleId == 162);
  }
  return 0;
}
