/*
 * Computes MD5 incrementally. update() runs each full 64-byte block through transformBlock, which
 * folds it into state_, and keeps the remainder in pending_ for the next call. finishRaw() pads
 * that remainder, folds it in and writes state_ out as bytes; finishHex() and ofFile() build on
 * it. Between calls pendingSize_ stays below 64, and length_ counts all bytes accepted so far,
 * because the padding ends with the total length.
 */
#include "foundation/Md5Digest.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "foundation/HexBinary.h"

namespace {

// Per-step shift amounts and sine-derived constants of RFC 1321.
constexpr uint32_t kShift[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                                 14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                                 4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// The count must be 1 to 31, since a count of 0 would shift a 32-bit value by 32, which is
// undefined; kShift holds 4 to 23.
uint32_t rotateLeft(uint32_t value, uint32_t count) { return (value << count) | (value >> (32 - count)); }

// Processes one 64-byte block.
void transformBlock(uint32_t* state, const unsigned char* block) {
  uint32_t words[16];
  for (int i = 0; i < 16; ++i) {
    // Assembled byte by byte, least significant first, so the result depends neither on the
    // machine's byte order nor on the block's alignment.
    words[i] = static_cast<uint32_t>(block[4 * i]) | static_cast<uint32_t>(block[4 * i + 1]) << 8 |
               static_cast<uint32_t>(block[4 * i + 2]) << 16 | static_cast<uint32_t>(block[4 * i + 3]) << 24;
  }
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int step = 0; step < 64; ++step) {
    uint32_t mixed;
    int wordIndex;
    if (step < 16) {
      mixed = (b & c) | (~b & d);
      wordIndex = step;
    } else if (step < 32) {
      mixed = (d & b) | (~d & c);
      wordIndex = (5 * step + 1) % 16;
    } else if (step < 48) {
      mixed = b ^ c ^ d;
      wordIndex = (3 * step + 5) % 16;
    } else {
      mixed = c ^ (b | ~d);
      wordIndex = (7 * step) % 16;
    }
    // The sum is meant to wrap modulo 2^32, which unsigned arithmetic guarantees.
    const uint32_t rotated = rotateLeft(a + mixed + kSine[step] + words[wordIndex], kShift[step]);
    // The order matters: each variable is copied before it is overwritten, and b changes last
    // because c needs its old value.
    a = d;
    d = c;
    c = b;
    b = b + rotated;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

}  // namespace

Md5Digest::Md5Digest() : state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, pending_{} {}

void Md5Digest::update(const void* data, size_t size) {
  // The padding is already folded into state_, so later input could not be added correctly and is
  // ignored.
  if (finished_) return;
  const auto* bytes = static_cast<const unsigned char*>(data);
  length_ += size;
  if (pendingSize_ > 0) {
    // Tops up the partial block first. With 60 bytes pending and 10 arriving, 4 complete the block
    // and the other 6 become the new remainder.
    const size_t taken = size < 64 - pendingSize_ ? size : 64 - pendingSize_;
    std::memcpy(pending_ + pendingSize_, bytes, taken);
    pendingSize_ += taken;
    bytes += taken;
    size -= taken;
    // The input is used up here. Going on would set pendingSize_ to 0 below and lose the bytes
    // just stored.
    if (pendingSize_ < 64) return;
    transformBlock(state_, pending_);
    pendingSize_ = 0;
  }
  for (; size >= 64; bytes += 64, size -= 64) transformBlock(state_, bytes);
  std::memcpy(pending_, bytes, size);
  pendingSize_ = size;
}

std::string Md5Digest::finishRaw() {
  if (!finished_) {
    // The tail: a 0x80 byte, zeros up to 56 modulo 64, then the bit length.
    const uint64_t bitLength = length_ * 8;
    unsigned char tail[128] = {};
    std::memcpy(tail, pending_, pendingSize_);
    tail[pendingSize_] = 0x80;
    // The 0x80 byte and the 8-byte length need 9 bytes after the remainder: 55 pending bytes just
    // fit one block (55 + 1 + 8 = 64), 56 need a second.
    const size_t tailLength = pendingSize_ < 56 ? 64 : 128;
    for (int i = 0; i < 8; ++i) tail[tailLength - 8 + i] = static_cast<unsigned char>(bitLength >> (8 * i));
    transformBlock(state_, tail);
    if (tailLength == 128) transformBlock(state_, tail + 64);
    // Padding happens once, so calling finishRaw() or finishHex() again gives the same digest.
    finished_ = true;
  }
  std::string digest;
  digest.reserve(16);
  for (const uint32_t word : state_) {
    // Low byte first: a word 0x67452301 comes out as 01 23 45 67.
    for (int i = 0; i < 4; ++i) digest += static_cast<char>((word >> (8 * i)) & 0xFF);
  }
  return digest;
}

std::string Md5Digest::finishHex() { return toHex(finishRaw()); }

bool Md5Digest::ofFile(const std::string& fullPath, std::string* raw) {
  FILE* file = std::fopen(fullPath.c_str(), "rb");
  if (!file) return false;
  Md5Digest digest;
  unsigned char block[8192];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) digest.update(block, got);
  // fread returns 0 both at the end and on an error, so the stream is asked which it was before it
  // is closed. On failure *raw is left untouched.
  const bool readAll = std::ferror(file) == 0;
  std::fclose(file);
  if (!readAll) return false;
  *raw = digest.finishRaw();
  return true;
}
