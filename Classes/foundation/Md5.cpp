#include "foundation/Md5.h"

#include <cstddef>
#include <cstdint>

#include "engine/platform/FileUtils.h"
#include "foundation/HexBinary.h"

namespace {

// Per-step shift amounts and sine-derived constants of RFC 1321.
constexpr uint32_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

uint32_t rotateLeft(uint32_t value, uint32_t count) { return (value << count) | (value >> (32 - count)); }

struct Md5State {
  uint32_t a = 0x67452301;
  uint32_t b = 0xefcdab89;
  uint32_t c = 0x98badcfe;
  uint32_t d = 0x10325476;
};

// Processes one 64-byte block.
void transformBlock(Md5State& state, const unsigned char* block) {
  uint32_t words[16];
  for (int i = 0; i < 16; ++i) {
    words[i] = static_cast<uint32_t>(block[4 * i]) | static_cast<uint32_t>(block[4 * i + 1]) << 8 |
               static_cast<uint32_t>(block[4 * i + 2]) << 16 | static_cast<uint32_t>(block[4 * i + 3]) << 24;
  }
  uint32_t a = state.a, b = state.b, c = state.c, d = state.d;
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
    const uint32_t rotated = rotateLeft(a + mixed + kSine[step] + words[wordIndex], kShift[step]);
    a = d;
    d = c;
    c = b;
    b = b + rotated;
  }
  state.a += a;
  state.b += b;
  state.c += c;
  state.d += d;
}

std::string digestHex(const std::string& bytes) {
  Md5State state;
  const size_t length = bytes.size();
  const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t offset = 0;
  for (; offset + 64 <= length; offset += 64) transformBlock(state, data + offset);

  // The tail, a 0x80 byte, zeros up to 56 modulo 64, then the bit length.
  unsigned char tail[128] = {};
  const size_t rest = length - offset;
  for (size_t i = 0; i < rest; ++i) tail[i] = data[offset + i];
  tail[rest] = 0x80;
  const size_t tailLength = rest < 56 ? 64 : 128;
  const uint64_t bitLength = static_cast<uint64_t>(length) * 8;
  for (int i = 0; i < 8; ++i) tail[tailLength - 8 + i] = static_cast<unsigned char>(bitLength >> (8 * i));
  transformBlock(state, tail);
  if (tailLength == 128) transformBlock(state, tail + 64);

  std::string digest;
  digest.reserve(16);
  for (const uint32_t word : {state.a, state.b, state.c, state.d}) {
    for (int i = 0; i < 4; ++i) digest += static_cast<char>((word >> (8 * i)) & 0xFF);
  }
  return toHex(digest);
}

}  // namespace

std::string getStrMD5(const std::string& text) { return digestHex(text); }

std::string getFileMD5(const std::string& path) {
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  if (!files.isFileExist(path)) return std::string();
  std::string contents;
  if (!files.getContents(path, &contents)) return std::string();
  return digestHex(contents);
}
