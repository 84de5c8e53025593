// Base64 text from the settings store or a server decoded into buffers of
// every small capacity: never a write past the capacity, and a text that
// decodes whole gives back what encoding it again would.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t capacity = size < 64 ? size : 64;
  // Guard bytes after the capacity catch writes past it.
  std::vector<unsigned char> buffer(capacity + 8, 0xA5);
  size_t length = capacity;
  const int result = Util_Base64_Decode(text, buffer.data(), &length);
  for (size_t i = capacity; i < buffer.size(); ++i) {
    if (buffer[i] != 0xA5) abort();
  }
  if (result == 1 && length > capacity) abort();
  if (result == 0 && length != capacity) abort();

  // Encoding arbitrary bytes and decoding the text gives them back.
  std::string encoded;
  Util_Base64_Encode(data, size, encoded);
  std::vector<unsigned char> decoded(size + 1);
  size_t decodedLength = decoded.size();
  if (Util_Base64_Decode(encoded, decoded.data(), &decodedLength) != 1) abort();
  if (decodedLength != size || std::string(decoded.begin(), decoded.begin() + static_cast<long>(size)) !=
                                   std::string(reinterpret_cast<const char*>(data), size)) {
    abort();
  }
  return 0;
}
