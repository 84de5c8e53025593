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

// Several blocks side by side: the rounds of one block depend on each other,
// those of different blocks do not, so lanes of blocks keep the processor
// busy where one block alone would wait on every step.
constexpr size_t kLanes = 4;
typedef uint32_t Lanes __attribute__((vector_size(kLanes * sizeof(uint32_t))));
constexpr size_t kGroupBlocks = 2 * kLanes;  // two lane vectors per step of the loop
constexpr size_t kGroupBytes = kGroupBlocks * kBlockBytes;

Lanes splat(uint32_t word) { return Lanes{word, word, word, word}; }

// The first words (`first`) and second words (`second`) of kLanes blocks
// starting at `bytes`.
void loadLanes(const unsigned char* bytes, Lanes& first, Lanes& second) {
  for (size_t lane = 0; lane < kLanes; ++lane) {
    first[lane] = loadLittleEndian(bytes + lane * kBlockBytes);
    second[lane] = loadLittleEndian(bytes + lane * kBlockBytes + 4);
  }
}

void storeLanes(const Lanes& first, const Lanes& second, unsigned char* bytes) {
  for (size_t lane = 0; lane < kLanes; ++lane) {
    storeLittleEndian(first[lane], bytes + lane * kBlockBytes);
    storeLittleEndian(second[lane], bytes + lane * kBlockBytes + 4);
  }
}

// The same rounds as Util_tea_encrypt and Util_tea_decrypt, on the kGroupBlocks
// blocks at `bytes`, in place.
void encryptGroup(unsigned char* bytes, const uint32_t* k) {
  Lanes a0, a1, b0, b1;
  loadLanes(bytes, a0, a1);
  loadLanes(bytes + kLanes * kBlockBytes, b0, b1);
  const Lanes k0 = splat(k[0]), k1 = splat(k[1]), k2 = splat(k[2]), k3 = splat(k[3]);
  uint32_t sum = 0;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    sum += kDelta;
    const Lanes sums = splat(sum);
    a0 += ((a1 << 4) + k0) ^ (a1 + sums) ^ ((a1 >> 5) + k1);
    b0 += ((b1 << 4) + k0) ^ (b1 + sums) ^ ((b1 >> 5) + k1);
    a1 += ((a0 << 4) + k2) ^ (a0 + sums) ^ ((a0 >> 5) + k3);
    b1 += ((b0 << 4) + k2) ^ (b0 + sums) ^ ((b0 >> 5) + k3);
  }
  storeLanes(a0, a1, bytes);
  storeLanes(b0, b1, bytes + kLanes * kBlockBytes);
}

void decryptGroup(unsigned char* bytes, const uint32_t* k) {
  Lanes a0, a1, b0, b1;
  loadLanes(bytes, a0, a1);
  loadLanes(bytes + kLanes * kBlockBytes, b0, b1);
  const Lanes k0 = splat(k[0]), k1 = splat(k[1]), k2 = splat(k[2]), k3 = splat(k[3]);
  uint32_t sum = kFinalSum;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    const Lanes sums = splat(sum);
    a1 -= ((a0 << 4) + k2) ^ (a0 + sums) ^ ((a0 >> 5) + k3);
    b1 -= ((b0 << 4) + k2) ^ (b0 + sums) ^ ((b0 >> 5) + k3);
    a0 -= ((a1 << 4) + k0) ^ (a1 + sums) ^ ((a1 >> 5) + k1);
    b0 -= ((b1 << 4) + k0) ^ (b1 + sums) ^ ((b1 >> 5) + k1);
    sum -= kDelta;
  }
  storeLanes(a0, a1, bytes);
  storeLanes(b0, b1, bytes + kLanes * kBlockBytes);
}

// Transforms every whole block of the `length` bytes at `data` in place: groups
// of blocks side by side, then the blocks left over one by one.
template <typename GroupTransform, typename BlockTransform>
void transformInPlace(char* data, size_t length, const uint32_t* k, GroupTransform group, BlockTransform block) {
  if (data == nullptr) return;
  unsigned char* bytes = reinterpret_cast<unsigned char*>(data);
  const size_t groupedEnd = length / kGroupBytes * kGroupBytes;
  const size_t wholeEnd = length / kBlockBytes * kBlockBytes;
  size_t offset = 0;
  for (; offset < groupedEnd; offset += kGroupBytes) group(bytes + offset, k);
  for (; offset < wholeEnd; offset += kBlockBytes) {
    unsigned char* blockBytes = bytes + offset;
    uint32_t words[2] = {loadLittleEndian(blockBytes), loadLittleEndian(blockBytes + 4)};
    block(words, k);
    storeLittleEndian(words[0], blockBytes);
    storeLittleEndian(words[1], blockBytes + 4);
  }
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

void teaEncryptInPlace(char* data, size_t length, const uint32_t* k) {
  transformInPlace(data, length, k, encryptGroup,
                   [](uint32_t* block, const uint32_t* key) { Util_tea_encrypt(block, key); });
}

void teaDecryptInPlace(char* data, size_t length, const uint32_t* k) {
  transformInPlace(data, length, k, decryptGroup,
                   [](uint32_t* block, const uint32_t* key) { Util_tea_decrypt(block, block, key); });
}

std::string Util_string_encrypt(const char* data, int length, const uint32_t* k) {
  if (data == nullptr || length <= 0) return std::string();
  std::string buffer(data, static_cast<size_t>(length));
  teaEncryptInPlace(&buffer[0], buffer.size(), k);
  return buffer;
}

std::string Util_string_decrypt(const char* data, int length, const uint32_t* k) {
  if (data == nullptr || length <= 0) return std::string();
  std::string buffer(data, static_cast<size_t>(length));
  teaDecryptInPlace(&buffer[0], buffer.size(), k);
  return buffer;
}
