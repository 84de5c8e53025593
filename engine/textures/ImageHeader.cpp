/*
 * Tries the PNG layout first and then JPEG, and passes the size found through acceptSize, which
 * writes the outputs only for sides from 1 to 16384.
 */
#include "engine/textures/ImageHeader.h"

#include <cstring>

namespace engine {
namespace {

uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint32_t bigEndian16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | uint32_t(p[1]); }

bool acceptSize(uint32_t w, uint32_t h, int* width, int* height) {
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

bool readPng(const uint8_t* bytes, size_t length, int* width, int* height) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes cover the signature (8), chunk length (4), chunk type (4), width (4) and height (4).
  if (length < 24 || std::memcmp(bytes, kSignature, 8) != 0) return false;
  if (bigEndian32(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
  return acceptSize(bigEndian32(bytes + 16), bigEndian32(bytes + 20), width, height);
}

bool readJpeg(const uint8_t* bytes, size_t length, int* width, int* height) {
  if (length < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
  size_t at = 2;
  while (at + 4 <= length) {
    if (bytes[at] != 0xFF) return false;
    const uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const uint32_t segment = bigEndian16(bytes + at + 2);
    if (segment < 2) return false;
    // C4, C8 and CC lie in the same range but do not start a frame, so they are skipped like other
    // segments.
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      if (segment < 7 || at + 9 > length) return false;
      // JPEG stores the height before the width.
      return acceptSize(bigEndian16(bytes + at + 7), bigEndian16(bytes + at + 5), width, height);
    }
    // The segment length counts its own two bytes but not the marker: a length of 16 at offset 2
    // leads to offset 20.
    at += 2 + segment;
  }
  return false;
}

}  // namespace

bool ImageHeader::readSize(const uint8_t* bytes, size_t length, int* width, int* height) {
  if (!bytes || !width || !height) return false;
  return readPng(bytes, length, width, height) || readJpeg(bytes, length, width, height);
}

}  // namespace engine
