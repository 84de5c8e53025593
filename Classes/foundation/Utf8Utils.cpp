/*
 * Decodes, tests and counts UTF-8 text byte by byte, without allocating. The pointer functions
 * rely on a terminating NUL, while the string_view functions work within explicit bounds and treat
 * a malformed byte as a character of its own.
 */
#include "foundation/Utf8Utils.h"

int32_t utf8_get_char(const char* p) {
  const unsigned char first = static_cast<unsigned char>(p[0]);
  if (first < 0x80) return first;

  int length;
  int32_t codePoint;
  // The leading one bits of the first byte give the length, and the bits after them start the code
  // point. Each further byte adds six: E2 82 AC starts with 2, becomes 130, then 8364 (U+20AC).
  if ((first & 0xE0) == 0xC0) {
    length = 2;
    codePoint = first & 0x1F;
  } else if ((first & 0xF0) == 0xE0) {
    length = 3;
    codePoint = first & 0x0F;
  } else if ((first & 0xF8) == 0xF0) {
    length = 4;
    codePoint = first & 0x07;
  } else if ((first & 0xFC) == 0xF8) {
    length = 5;
    codePoint = first & 0x03;
  } else if ((first & 0xFE) == 0xFC) {
    length = 6;
    codePoint = first & 0x01;
  } else {
    return -1;  // a continuation byte, 0xFE or 0xFF
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(p[i]);
    if ((next & 0xC0) != 0x80) return -1;  // also stops at the terminating NUL
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  return codePoint;
}

bool isDigitString(const char* text) {
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
  }
  return true;
}

bool isEmojiString(const char* text) {
  for (const char* c = text; *c != '\0'; ++c) {
    // Without the cast, a signed char would be negative here and the comparison would fail.
    if (static_cast<unsigned char>(*c) >= 0xF0) return true;
  }
  return false;
}

size_t utf8CharacterLength(std::string_view text, size_t at, size_t end) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = 1;
  if ((lead & 0xE0u) == 0xC0u) {
    length = 2;
  } else if ((lead & 0xF0u) == 0xE0u) {
    length = 3;
  } else if ((lead & 0xF8u) == 0xF0u) {
    length = 4;
  }
  // Covers a lead byte whose sequence would run past `end`, so the loop below reads within the
  // range.
  if (length == 1 || at + length > end) return 1;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0u) != 0x80u) return 1;
  }
  return length;
}

size_t utf8CharacterCount(std::string_view text) {
  size_t count = 0;
  // Each step is at least one byte, so the loop ends on malformed text too.
  for (size_t at = 0; at < text.size(); at += utf8CharacterLength(text, at, text.size())) ++count;
  return count;
}
