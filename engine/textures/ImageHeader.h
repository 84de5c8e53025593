#pragma once
// Reads a picture's size from the bytes of its file without decoding it. Known
// formats: PNG (the IHDR chunk) and JPEG (the first start-of-frame marker).
// Anything else, or a truncated or inconsistent header, is refused.
#include <cstddef>
#include <cstdint>

namespace engine {

class ImageHeader {
 public:
  static bool readSize(const uint8_t* bytes, size_t length, int* width, int* height);
};

}  // namespace engine
