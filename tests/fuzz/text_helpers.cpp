// Arbitrary bytes through the text helpers that see outside text (names,
// server lists, hex and binary digit text): no read past the text, no crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/HexBinary.h"
#include "foundation/StrUtils.h"
#include "foundation/Utf8Utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // utf8_get_char reads at most the announced length and stops at a NUL, so
  // a NUL-terminated copy bounds every read.
  const std::string text = bytes.c_str();
  for (size_t i = 0; i < text.size(); ++i) (void)utf8_get_char(text.c_str() + i);
  (void)isDigitString(text.c_str());
  (void)isEmojiString(text.c_str());

  if (hexToString(toHex(bytes)) != bytes) abort();
  if (binaryToString(toBinary(bytes)) != bytes) abort();
  (void)hexToInt(bytes);
  (void)hexToFloat(bytes);
  (void)hexToString(bytes);
  (void)binaryToInt(bytes);
  (void)binaryToString(bytes);

  const std::string encoded = StrUtils::urlencode(bytes);
  if (encoded.size() < bytes.size()) abort();
  (void)StrUtils::split(bytes, ",");
  (void)StrUtils::trim(bytes);
  (void)StrUtils::replace(bytes, "a", "aa");
  return 0;
}
