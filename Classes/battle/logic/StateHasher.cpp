#include "battle/logic/StateHasher.h"

namespace {

constexpr uint64_t kScrambleMultiplier = 0x9e3779b97f4a7c15ULL;  // odd: multiplying is a bijection
constexpr uint64_t kLaneSeeds[4] = {0x243f6a8885a308d3ULL, 0x13198a2e03707344ULL, 0xa4093822299f31d0ULL,
                                    0x082efa98ec4e6c89ULL};

// The 64-bit finaliser that spreads every input bit over every output bit.
constexpr uint64_t finalise(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

// One key per word of a block, drawn from a fixed sequence.
struct BlockKeys {
  uint64_t key[32];
  constexpr BlockKeys() : key() {
    uint64_t state = 0x452821e638d01377ULL;
    for (uint64_t& k : key) {
      state += 0x9e3779b97f4a7c15ULL;
      k = finalise(state);
    }
  }
};
constexpr BlockKeys kKeys;

// Two units, the first in the low half.
uint64_t word(uint32_t low, uint32_t high) { return uint64_t{low} | uint64_t{high} << 32; }

// The 128-bit product of two words, its halves folded by a xor.
uint64_t foldedMultiply(uint64_t a, uint64_t b) {
#if defined(__SIZEOF_INT128__)
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
#else
  // The same product from 32-bit halves, for targets without 128-bit integers.
  const uint64_t aLow = a & 0xffffffffu, aHigh = a >> 32, bLow = b & 0xffffffffu, bHigh = b >> 32;
  const uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow, highHigh = aHigh * bHigh;
  const uint64_t middle = (lowLow >> 32) + (lowHigh & 0xffffffffu) + (highLow & 0xffffffffu);
  const uint64_t low = (lowLow & 0xffffffffu) | middle << 32;
  const uint64_t high = highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
  return low ^ high;
#endif
}

uint64_t scramble(uint64_t lane) { return (lane ^ (lane >> 47)) * kScrambleMultiplier; }

// Adds a block's pairs of words to the lanes, without the scramble.
template <size_t kUnits>
void sumPairs(uint64_t (&lanes)[4], const uint32_t* block) {
  static_assert(kUnits % 16 == 0, "a block holds whole rounds of four pairs");
  for (size_t i = 0; i < kUnits; i += 16) {
    const uint64_t* keys = kKeys.key + i / 2;
    for (size_t lane = 0; lane < 4; ++lane) {
      const uint32_t* units = block + i + 4 * lane;
      const uint64_t first = word(units[0], units[1]) ^ keys[2 * lane];
      const uint64_t second = word(units[2], units[3]) ^ keys[2 * lane + 1];
      lanes[lane] += foldedMultiply(first, second);
    }
  }
}

}  // namespace

StateHasher::StateHasher() {
  static_assert(kBlockUnits == 2 * sizeof kKeys.key / sizeof kKeys.key[0], "one key per word of a block");
  static_assert(kLanes == 4, "the pairs go round four lanes");
  for (int lane = 0; lane < kLanes; ++lane) lanes_[lane] = kLaneSeeds[lane];
}

void StateHasher::absorbBlock() {
  sumPairs<kBlockUnits>(lanes_, block_);
  for (uint64_t& lane : lanes_) lane = scramble(lane);
  absorbed_ += kBlockUnits;
  pending_ -= kBlockUnits;
  std::memcpy(block_, block_ + kBlockUnits, sizeof(uint32_t) * kMaxGroupUnits);  // whole room: fixed size, no call
}

void StateHasher::addUnit(uint32_t unit) {
  block_[pending_++] = unit;
  if (pending_ >= kBlockUnits) absorbBlock();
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
  uint64_t lanes[kLanes] = {lanes_[0], lanes_[1], lanes_[2], lanes_[3]};
  if (pending_ > 0) {
    // The pending units as a block padded with zeros (the count tells the
    // padding from real zeros).
    uint32_t padded[kBlockUnits] = {};
    std::memcpy(padded, block_, sizeof(uint32_t) * pending_);
    sumPairs<kBlockUnits>(lanes, padded);
    for (uint64_t& lane : lanes) lane = scramble(lane);
  }
  uint64_t hash = finalise(absorbed_ + pending_);
  for (const uint64_t lane : lanes) hash = finalise(hash ^ lane);
  return hash;
}
