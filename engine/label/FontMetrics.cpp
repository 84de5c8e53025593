#include "engine/label/FontMetrics.h"

#include <cmath>

namespace engine {
namespace {

int roundHalfUp(float value) {
  if (!(value > 0.0f)) return 0;  // also catches NaN
  if (value > 1.0e6f) return 1000000;
  return static_cast<int>(std::floor(value + 0.5f));
}

}  // namespace

bool FontMetrics::isZeroWidth(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x0300 && c <= 0x036F) || c == 0x200B || c == 0x200C || c == 0x200D ||
         c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F);
}

bool FontMetrics::isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) ||   // Hangul leading consonants
         (c >= 0x2E80 && c <= 0x303E) ||   // CJK radicals, symbols and punctuation
         (c >= 0x3041 && c <= 0x33FF) ||   // kana, bopomofo, CJK compatibility
         (c >= 0x3400 && c <= 0x4DBF) ||   // CJK extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||   // CJK unified ideographs
         (c >= 0xA000 && c <= 0xA4CF) ||   // Yi
         (c >= 0xAC00 && c <= 0xD7A3) ||   // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||   // CJK compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||   // CJK compatibility forms
         (c >= 0xFF00 && c <= 0xFF60) ||   // full-width forms
         (c >= 0xFFE0 && c <= 0xFFE6) ||   // full-width signs
         (c >= 0xD800 && c <= 0xDFFF) ||   // a lone UTF-16 surrogate stands for a supplementary character
         c >= 0x10000;
}

int FontMetrics::advance(char32_t codePoint, float fontSize) {
  if (isZeroWidth(codePoint)) return 0;
  return isWide(codePoint) ? roundHalfUp(fontSize) : roundHalfUp(fontSize / 2.0f);
}

int FontMetrics::lineHeight(float fontSize) { return roundHalfUp(fontSize * 5.0f / 4.0f); }

}  // namespace engine
