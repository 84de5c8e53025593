// Arbitrary bytes as rich-text markup: the reader ends on every input and
// keeps every offset inside the text; any text escaped as another player's
// and put in a run shows exactly its own bytes, with no picture and nothing
// touchable; and the rich text lays any markup out, with the layout options
// taken from the first bytes, to a finite size.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Common/component/EfRichText.h"
#include "Common/component/EfRichTextMarkup.h"
#include "engine/base/Director.h"

namespace {

void checkOffsets(const EfRichTextMarkup::Result& result, size_t size) {
  for (const auto& picture : result.pictures) {
    if (picture.start < 0 || static_cast<size_t>(picture.start) > size) std::abort();
  }
  for (const auto& character : result.characters) {
    if (character.text.empty() || character.text.size() > 4 || character.start < 0 ||
        static_cast<size_t>(character.start) + character.text.size() > size) {
      std::abort();
    }
  }
  for (const auto& hot : result.hot) {
    if (hot.start < 0 || static_cast<size_t>(hot.start) >= size) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const std::string markup(reinterpret_cast<const char*>(data) + 4, size - 4);

  EfRichTextMarkup::Result result;
  EfRichTextMarkup::read(markup, result);
  checkOffsets(result, markup.size());

  const std::string escaped = "#fdc=160#" + EfRichTextMarkup::escapePlayerText(markup) + "#/fdc#";
  EfRichTextMarkup::read(escaped, result);
  checkOffsets(result, escaped.size());
  std::string shown;
  for (const auto& character : result.characters) shown += character.text;
  if (!result.coloursValid || shown != markup || !result.pictures.empty() || !result.hot.empty()) std::abort();

  // Wrap width, height limit, then alignments, decoration, spacing and the line limit.
  const uint8_t options = data[2];
  EfRichText* text = EfRichText::create();
  text->setContentSize(engine::Size(400.0f, 200.0f));
  text->setDimension(engine::Size(static_cast<float>(data[0]), static_cast<float>(data[1])));
  text->setHorizontalAlignment(static_cast<engine::TextHAlignment>(options % 3));
  text->setVerticalAlignment(static_cast<engine::TextVAlignment>((options / 3) % 3));
  text->setTextVerticalAlignment(static_cast<engine::TextVAlignment>((options / 9) % 3));
  text->setTypeLabel(static_cast<EfRichText::TypeLabel>((options / 27) % 3));
  text->setLineSpac(static_cast<float>(data[3] % 16));
  text->setLineLimitNum((options & 0x80) ? -1 : 0);
  text->setIconScale(data[3] >= 128 ? 0.5f : 1.0f);
  text->setString(markup);
  text->commitSetting();
  const engine::Size real = text->getRealSize();
  if (!std::isfinite(real.width) || !std::isfinite(real.height) || real.width < 0.0f || real.height < 0.0f) {
    std::abort();
  }
  if (text->getLineCount() > 0 && text->getLineByIndex(text->getLineCount() - 1) == nullptr) std::abort();
  engine::Director::getInstance()->drainAutoreleasePool();
  return 0;
}
