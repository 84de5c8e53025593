/*
 * Keeps the measures of prepared letters in a map; callers prepare a text first and then look up
 * its units one by one.
 */
#include "engine/label/FontAtlas.h"

#include "engine/label/FontMetrics.h"

namespace engine {

FontAtlas::FontAtlas(const TrueTypeConfig& config) : config_(config) {}

bool FontAtlas::letterDefinition(char16_t unit, LetterDefinition& out) const {
  const auto found = letters_.find(unit);
  if (found == letters_.end()) return false;
  out = found->second;
  return true;
}

void FontAtlas::prepareLetterDefinitions(const std::u16string& text) {
  for (char16_t unit : text) {
    // A known unit keeps its entry, which stays right because this class never changes config_
    // after construction.
    if (letters_.count(unit) != 0) continue;
    LetterDefinition letter;
    // Zero-width units get an advance of 0 but are still marked valid, so they count as prepared.
    letter.advance = FontMetrics::advance(unit, config_.fontSize);
    letter.width = static_cast<float>(letter.advance);
    letter.height = static_cast<float>(lineHeight());
    letter.valid = true;
    letters_.emplace(unit, letter);
  }
}

int FontAtlas::lineHeight() const { return FontMetrics::lineHeight(config_.fontSize); }

}  // namespace engine
