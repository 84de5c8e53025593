#include "battle/logic/StateHasher.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr uint64_t kScrambleMultiplier = 0x9e3779b97f4a7c15ULL;  // odd: multiplying is a bijection

// The 64-bit finaliser that spreads every input bit over every output bit.
constexpr uint64_t finalise(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

// Fixed words drawn from one sequence: a key per word of a block, then a
// seed per lane.
struct Constants {
  uint64_t key[32];
  uint64_t seed[8];
  constexpr Constants() : key(), seed() {
    uint64_t state = 0x452821e638d01377ULL;
    for (uint64_t& k : key) {
      state += 0x9e3779b97f4a7c15ULL;
      k = finalise(state);
    }
    for (uint64_t& k : seed) {
      state += 0x9e3779b97f4a7c15ULL;
      k = finalise(state);
    }
  }
};
constexpr Constants kConstants;

uint64_t scramble(uint64_t lane) { return (lane ^ (lane >> 47)) * kScrambleMultiplier; }

#if defined(__x86_64__)
// The mix below four lanes at a time, in two registers of 256 bits.
#define IRONVALE_WIDE __attribute__((target("avx2")))

// Words j to j + 3 of a block into their four lanes: the product of each
// keyed word's halves there, each word itself into the lane beside it.
IRONVALE_WIDE __m256i addWords(__m256i lanes, const uint32_t* units, const uint64_t* keys) {
  const __m256i words = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units));
  const __m256i keyed = _mm256_xor_si256(words, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keys)));
  lanes = _mm256_add_epi64(lanes, _mm256_mul_epu32(keyed, _mm256_srli_epi64(keyed, 32)));
  return _mm256_add_epi64(lanes, _mm256_shuffle_epi32(words, _MM_SHUFFLE(1, 0, 3, 2)));
}

// scramble() of four lanes: the 64-bit product from 32-bit ones.
IRONVALE_WIDE __m256i scrambled(__m256i lanes) {
  const __m256i low = _mm256_set1_epi64x(static_cast<int64_t>(kScrambleMultiplier & 0xffffffffu));
  const __m256i high = _mm256_set1_epi64x(static_cast<int64_t>(kScrambleMultiplier >> 32));
  const __m256i x = _mm256_xor_si256(lanes, _mm256_srli_epi64(lanes, 47));
  const __m256i cross = _mm256_add_epi64(_mm256_mul_epu32(x, high), _mm256_mul_epu32(_mm256_srli_epi64(x, 32), low));
  return _mm256_add_epi64(_mm256_mul_epu32(x, low), _mm256_slli_epi64(cross, 32));
}

IRONVALE_WIDE void mixAvx2(uint64_t (&lanes)[8], const uint32_t* units, size_t blocks) {
  __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes));
  __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes + 4));
  for (size_t block = 0; block < blocks; ++block, units += 64) {
    for (size_t word = 0; word < 32; word += 8) {
      first = addWords(first, units + 2 * word, kConstants.key + word);
      second = addWords(second, units + 2 * word + 8, kConstants.key + word + 4);
    }
    first = scrambled(first);
    second = scrambled(second);
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes), first);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes + 4), second);
}
#undef IRONVALE_WIDE
#endif

}  // namespace

namespace statehasher {

void mixPortable(uint64_t (&lanes)[8], const uint32_t* units, size_t blocks) {
  for (size_t block = 0; block < blocks; ++block, units += 64) {
    for (size_t j = 0; j < 32; ++j) {
      const uint64_t word = uint64_t{units[2 * j]} | uint64_t{units[2 * j + 1]} << 32;
      const uint64_t keyed = word ^ kConstants.key[j];
      lanes[j % 8] += (keyed & 0xffffffffu) * (keyed >> 32);
      lanes[(j % 8) ^ 1] += word;
    }
    for (uint64_t& lane : lanes) lane = scramble(lane);
  }
}

bool mixWide(uint64_t (&lanes)[8], const uint32_t* units, size_t blocks) {
#if defined(__x86_64__)
  // Asked once; the feature table is filled first in case the first hash
  // runs while static objects are being constructed.
  static const bool available = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  if (available) {
    mixAvx2(lanes, units, blocks);
    return true;
  }
#endif
  (void)lanes;
  (void)units;
  (void)blocks;
  return false;
}

}  // namespace statehasher

StateHasher::StateHasher() {
  static_assert(kBlockUnits == 2 * sizeof kConstants.key / sizeof kConstants.key[0], "one key per word of a block");
  static_assert(kLanes == sizeof kConstants.seed / sizeof kConstants.seed[0], "one seed per lane");
  for (int lane = 0; lane < kLanes; ++lane) lanes_[lane] = kConstants.seed[lane];
}

void StateHasher::mixBlocks(uint64_t (&lanes)[kLanes], const uint32_t* units, size_t blocks) {
  if (!statehasher::mixWide(lanes, units, blocks)) statehasher::mixPortable(lanes, units, blocks);
}

void StateHasher::absorbBuffer() {
  mixBlocks(lanes_, buffer_, kBufferUnits / kBlockUnits);
  absorbed_ += kBufferUnits;
  pending_ -= kBufferUnits;
  std::memcpy(buffer_, buffer_ + kBufferUnits, sizeof(uint32_t) * kMaxGroupUnits);  // whole room: fixed size, no call
}

void StateHasher::addUnit(uint32_t unit) {
  buffer_[pending_++] = unit;
  if (pending_ >= kBufferUnits) absorbBuffer();
}

void StateHasher::addUnitBytes(const void* bytes, size_t units) {
  // Between two calls fewer than kBufferUnits units wait: there is room.
  const auto* from = static_cast<const unsigned char*>(bytes);
  while (units > 0) {
    const size_t room = kBufferUnits - pending_;
    const size_t taken = units < room ? units : room;
    std::memcpy(buffer_ + pending_, from, sizeof(uint32_t) * taken);
    pending_ += taken;
    from += sizeof(uint32_t) * taken;
    units -= taken;
    if (pending_ >= kBufferUnits) absorbBuffer();
  }
}

void StateHasher::addUnitRepeated(uint32_t unit, size_t count) {
  while (count > 0) {
    const size_t room = kBufferUnits - pending_;
    const size_t taken = count < room ? count : room;
    std::fill(buffer_ + pending_, buffer_ + pending_ + taken, unit);
    pending_ += taken;
    count -= taken;
    if (pending_ >= kBufferUnits) absorbBuffer();
  }
}

void StateHasher::add(const std::string& text) {
  add(static_cast<int64_t>(text.size()));
  uint32_t unit = 0;
  int filled = 0;
  for (const char c : text) {
    unit |= uint32_t{static_cast<uint8_t>(c)} << (8 * filled);
    if (++filled == 4) {
      addUnit(unit);
      unit = 0;
      filled = 0;
    }
  }
  if (filled > 0) addUnit(unit);
}

uint64_t StateHasher::value() const {
  uint64_t lanes[kLanes];
  std::memcpy(lanes, lanes_, sizeof lanes);
  const size_t whole = pending_ / kBlockUnits;
  mixBlocks(lanes, buffer_, whole);
  const size_t rest = pending_ - whole * kBlockUnits;
  if (rest > 0) {
    // The last units as a block padded with zeros (the count tells the
    // padding from real zeros).
    uint32_t padded[kBlockUnits] = {};
    std::memcpy(padded, buffer_ + whole * kBlockUnits, sizeof(uint32_t) * rest);
    mixBlocks(lanes, padded, 1);
  }
  uint64_t hash = finalise(absorbed_ + pending_);
  for (const uint64_t lane : lanes) hash = finalise(hash ^ lane);
  return hash;
}
