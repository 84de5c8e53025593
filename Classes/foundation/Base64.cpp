#include "foundation/Base64.h"

#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
constexpr char kPad = '=';

constexpr signed char kForeign = -2;
constexpr signed char kPadValue = -1;

// For every byte: its 6-bit value in the alphabet, kPadValue for the pad, or
// kForeign for bytes that are not Base64 at all.
struct SymbolTable {
  signed char values[256];
  constexpr SymbolTable() : values() {
    for (int i = 0; i < 256; ++i) values[i] = kForeign;
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    values[static_cast<unsigned char>(kPad)] = kPadValue;
  }
};

constexpr SymbolTable kSymbols;

}  // namespace

int Util_Base64_Encode(const unsigned char* data, size_t length, std::string& out) {
  out.clear();
  out.reserve((length + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= length; i += 3) {
    const unsigned b0 = data[i], b1 = data[i + 1], b2 = data[i + 2];
    out += kAlphabet[b0 >> 2];
    out += kAlphabet[(b0 & 3) * 16 + (b1 >> 4)];
    out += kAlphabet[(b1 & 15) * 4 + (b2 >> 6)];
    out += kAlphabet[b2 & 63];
  }
  const size_t left = length - i;
  if (left == 1) {
    const unsigned b0 = data[i];
    out += kAlphabet[b0 >> 2];
    out += kAlphabet[(b0 & 3) * 16];
    out += kPad;
    out += kPad;
  } else if (left == 2) {
    const unsigned b0 = data[i], b1 = data[i + 1];
    out += kAlphabet[b0 >> 2];
    out += kAlphabet[(b0 & 3) * 16 + (b1 >> 4)];
    out += kAlphabet[(b1 & 15) * 4];
    out += kPad;
  }
  return 1;
}

int Util_Base64_Decode(const std::string& text, unsigned char* out, size_t* length) {
  const size_t capacity = *length;
  uint32_t accumulator = 0;
  int symbols = 0;
  // Bytes each group yields; every pad lowers it. It is not restored after a
  // padded group, so pads belong at the end of the text. It stops at zero: a
  // run of pads yields no bytes rather than a negative count.
  int bytesPerGroup = 3;
  size_t written = 0;
  for (const char character : text) {
    const int value = kSymbols.values[static_cast<unsigned char>(character)];
    if (value == kForeign) continue;
    ++symbols;
    if (value == kPadValue && bytesPerGroup > 0) --bytesPerGroup;
    accumulator = (accumulator << 6) | static_cast<uint32_t>(value < 0 ? 0 : value);
    if (symbols < 4) continue;

    const size_t groupBytes = static_cast<size_t>(bytesPerGroup);
    if (written + groupBytes > capacity) return 0;
    if (groupBytes >= 1) out[written] = static_cast<unsigned char>(accumulator >> 16);
    if (groupBytes >= 2) out[written + 1] = static_cast<unsigned char>(accumulator >> 8);
    if (groupBytes >= 3) out[written + 2] = static_cast<unsigned char>(accumulator);
    written += groupBytes;
    accumulator = 0;
    symbols = 0;
  }
  *length = written;
  return 1;
}
