#include "foundation/TeaCipher.h"

#include <cstddef>

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 32;
constexpr uint32_t kFinalSum = 0xC6EF3720u;  // kDelta * kCycles, modulo 2^32
constexpr size_t kBlockBytes = 8;

uint32_t loadLittleEndian(const unsigned char* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void storeLittleEndian(uint32_t word, unsigned char* bytes) {
  bytes[0] = static_cast<unsigned char>(word);
  bytes[1] = static_cast<unsigned char>(word >> 8);
  bytes[2] = static_cast<unsigned char>(word >> 16);
  bytes[3] = static_cast<unsigned char>(word >> 24);
}

template <typename BlockTransform>
std::string transformWholeBlocks(const char* data, int length, const uint32_t* k, BlockTransform transform) {
  if (data == nullptr || length <= 0) return std::string();
  std::string buffer(data, static_cast<size_t>(length));
  const size_t wholeBlocks = buffer.size() / kBlockBytes;
  unsigned char* bytes = reinterpret_cast<unsigned char*>(&buffer[0]);
  for (size_t i = 0; i < wholeBlocks; ++i) {
    unsigned char* blockBytes = bytes + i * kBlockBytes;
    uint32_t block[2] = {loadLittleEndian(blockBytes), loadLittleEndian(blockBytes + 4)};
    transform(block, k);
    storeLittleEndian(block[0], blockBytes);
    storeLittleEndian(block[1], blockBytes + 4);
  }
  return buffer;
}

}  // namespace

TeaKey Util_tea_key(const unsigned char* sixteenBytes) {
  return TeaKey{loadLittleEndian(sixteenBytes), loadLittleEndian(sixteenBytes + 4), loadLittleEndian(sixteenBytes + 8),
                loadLittleEndian(sixteenBytes + 12)};
}

void Util_tea_encrypt(uint32_t* v, const uint32_t* k) {
  uint32_t v0 = v[0];
  uint32_t v1 = v[1];
  uint32_t sum = 0;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    sum += kDelta;
    v0 += ((v1 << 4) + k[0]) ^ (v1 + sum) ^ ((v1 >> 5) + k[1]);
    v1 += ((v0 << 4) + k[2]) ^ (v0 + sum) ^ ((v0 >> 5) + k[3]);
  }
  v[0] = v0;
  v[1] = v1;
}

void Util_tea_decrypt(const uint32_t* in, uint32_t* out, const uint32_t* k) {
  uint32_t v0 = in[0];
  uint32_t v1 = in[1];
  uint32_t sum = kFinalSum;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    v1 -= ((v0 << 4) + k[2]) ^ (v0 + sum) ^ ((v0 >> 5) + k[3]);
    v0 -= ((v1 << 4) + k[0]) ^ (v1 + sum) ^ ((v1 >> 5) + k[1]);
    sum -= kDelta;
  }
  out[0] = v0;
  out[1] = v1;
}

std::string Util_string_encrypt(const char* data, int length, const uint32_t* k) {
  return transformWholeBlocks(data, length, k, [](uint32_t* block, const uint32_t* key) { Util_tea_encrypt(block, key); });
}

std::string Util_string_decrypt(const char* data, int length, const uint32_t* k) {
  return transformWholeBlocks(data, length, k,
                              [](uint32_t* block, const uint32_t* key) { Util_tea_decrypt(block, block, key); });
}
