/*
 * Converts text between UTF-8, code points and UTF-16 units. Both conversions from UTF-8 go
 * through decodeOne, which moves the index forward on each call, so the loop over the bytes ends
 * on any input. The way back to UTF-8 encodes the values as they stand and expects valid code
 * points, such as the decoder yields.
 */
#include "engine/label/TextCodec.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one sequence at `index`, advancing it; malformed input yields U+FFFD
// and consumes exactly one byte.
char32_t decodeOne(const std::string& text, size_t& index) {
  // The caller keeps `index` below the text size; it is not checked here.
  const unsigned char lead = static_cast<unsigned char>(text[index]);
  size_t length = 0;
  char32_t value = 0;
  // The smallest value that needs this many bytes. A smaller one is an overlong form, such as C0
  // 80 for 0, and is refused below.
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++index;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    ++index;
    return kReplacement;
  }
  // The sequence runs past the end. Only the lead byte is consumed, so a final E2 82 gives two
  // replacements.
  if (index + length > text.size()) {
    ++index;
    return kReplacement;
  }
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[index + i]);
    if (!isContinuation(next)) {
      ++index;
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (next & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++index;
    return kReplacement;
  }
  index += length;
  return value;
}

}  // namespace

std::u32string TextCodec::utf8ToCodePoints(const std::string& text) {
  std::u32string codePoints;
  // A byte gives at most one code point, so this is enough room.
  codePoints.reserve(text.size());
  size_t index = 0;
  while (index < text.size()) codePoints.push_back(decodeOne(text, index));
  return codePoints;
}

std::u16string TextCodec::utf8ToUtf16(const std::string& text) {
  std::u16string units;
  units.reserve(text.size());
  for (char32_t codePoint : utf8ToCodePoints(text)) {
    if (codePoint >= 0x10000) {
      // A surrogate pair: U+1F600 leaves 0xF600, which splits into D83D and DE00.
      const char32_t offset = codePoint - 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    } else {
      // The decoder refuses surrogates, so this unit is never half of a pair.
      units.push_back(static_cast<char16_t>(codePoint));
    }
  }
  return units;
}

std::string TextCodec::codePointsToUtf8(const std::u32string& codePoints) {
  std::string text;
  for (char32_t c : codePoints) {
    if (c < 0x80) {
      text.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      text.push_back(static_cast<char>(0xC0 | (c >> 6)));
      text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      text.push_back(static_cast<char>(0xE0 | (c >> 12)));
      text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      text.push_back(static_cast<char>(0xF0 | (c >> 18)));
      text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return text;
}

}  // namespace engine
