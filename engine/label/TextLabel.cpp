/*
 * Builds a system-font label through the setters inherited from Label, or returns null when the
 * object cannot be created. The text goes in last, when font, box and alignments are already set.
 */
#include "engine/label/TextLabel.h"

namespace engine {

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                             const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  TextLabel* label = createAutoreleased<TextLabel>();
  if (!label) return nullptr;
  label->setSystemFontName(fontName);
  label->setSystemFontSize(fontSize);
  label->setDimensions(dimensions.width, dimensions.height);
  label->setHorizontalAlignment(hAlignment);
  label->setVerticalAlignment(vAlignment);
  label->setString(text);
  return label;
}

}  // namespace engine
