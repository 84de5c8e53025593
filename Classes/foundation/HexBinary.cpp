#include "foundation/HexBinary.h"

#include <cstring>
#include <limits>

namespace {

const char kHexDigits[] = "0123456789abcdef";

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isStreamSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

float floatFromBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The first `count` characters (fewer when the text is shorter) as bits.
uint32_t readBits(const std::string& text, size_t count) {
  uint32_t value = 0;
  const size_t taken = text.size() < count ? text.size() : count;
  for (size_t i = 0; i < taken; ++i) value = (value << 1) | (text[i] == '1' ? 1u : 0u);
  return value;
}

}  // namespace

std::string toHex(const std::string& data) {
  std::string hex;
  hex.reserve(data.size() * 2);
  for (const char c : data) {
    const unsigned char byte = static_cast<unsigned char>(c);
    hex += kHexDigits[byte >> 4];
    hex += kHexDigits[byte & 15];
  }
  return hex;
}

std::string toHex(const char* text) { return toHex(std::string(text)); }

int32_t hexToInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && isStreamSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;

  // Magnitudes are capped just past the int32 range, so the sum never overflows.
  const int64_t cap = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = hexDigitValue(text[i]);
    if (digit < 0) break;
    magnitude = magnitude * 16 + digit;
    if (magnitude > cap) magnitude = cap;
  }
  const int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

unsigned char hexToChar(const std::string& text) { return static_cast<unsigned char>(hexToInt(text) & 0xFF); }

float hexToFloat(const std::string& text) { return floatFromBits(static_cast<uint32_t>(hexToInt(text))); }

std::string hexToString(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size() / 2);
  for (size_t i = 0; i + 1 < text.size(); i += 2) bytes += static_cast<char>(hexToChar(text.substr(i, 2)));
  return bytes;
}

std::string toBinary(const std::string& data) {
  std::string bits;
  bits.reserve(data.size() * 8);
  for (const char c : data) {
    const unsigned char byte = static_cast<unsigned char>(c);
    for (int bit = 7; bit >= 0; --bit) bits += ((byte >> bit) & 1) ? '1' : '0';
  }
  return bits;
}

std::string toBinary(const char* text) { return toBinary(std::string(text)); }

uint32_t binaryToInt(const std::string& text) { return readBits(text, 32); }

unsigned char binaryToChar(const std::string& text) { return static_cast<unsigned char>(readBits(text, 8)); }

float binaryToFloat(const std::string& text) { return floatFromBits(readBits(text, 32)); }

std::string binaryToString(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size() / 8);
  for (size_t i = 0; i + 8 <= text.size(); i += 8) {
    bytes += static_cast<char>(readBits(text.substr(i, 8), 8));
  }
  return bytes;
}
