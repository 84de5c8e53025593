#include "battle/logic/StateHasher.h"

namespace {

constexpr uint64_t kLaneMultiplier = 0x9e3779b97f4a7c15ULL;  // odd: multiplying is a bijection
constexpr uint64_t kLaneSeeds[4] = {0x243f6a8885a308d3ULL, 0x13198a2e03707344ULL, 0xa4093822299f31d0ULL,
                                    0x082efa98ec4e6c89ULL};

uint64_t rotateLeft(uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

// Two units, the first in the low half.
uint64_t word(uint32_t low, uint32_t high) { return uint64_t{low} | uint64_t{high} << 32; }

// One word into one lane.
uint64_t mixWord(uint64_t lane, uint64_t word) { return rotateLeft(lane ^ word, 29) * kLaneMultiplier; }

// The 64-bit finaliser that spreads every input bit over every output bit.
uint64_t finalise(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

}  // namespace

StateHasher::StateHasher() {
  for (int lane = 0; lane < kLanes; ++lane) lanes_[lane] = kLaneSeeds[lane];
}

void StateHasher::absorbBlock() {
  // The lanes do not depend on each other, so their multiplies overlap.
  uint64_t l0 = lanes_[0], l1 = lanes_[1], l2 = lanes_[2], l3 = lanes_[3];
  for (size_t i = 0; i < kBlockUnits; i += 2 * kLanes) {
    l0 = mixWord(l0, word(block_[i], block_[i + 1]));
    l1 = mixWord(l1, word(block_[i + 2], block_[i + 3]));
    l2 = mixWord(l2, word(block_[i + 4], block_[i + 5]));
    l3 = mixWord(l3, word(block_[i + 6], block_[i + 7]));
  }
  lanes_[0] = l0;
  lanes_[1] = l1;
  lanes_[2] = l2;
  lanes_[3] = l3;
  absorbed_ += kBlockUnits;
  pending_ = 0;
}

void StateHasher::addUnit(uint32_t unit) {
  block_[pending_++] = unit;
  if (pending_ == kBlockUnits) absorbBlock();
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
  // The pending units in words as the block would have made them; an odd
  // last unit gets a zero high half (the count tells it from a real zero).
  for (size_t i = 0; i < pending_; i += 2) {
    const uint32_t high = i + 1 < pending_ ? block_[i + 1] : 0;
    uint64_t& lane = lanes[(i / 2) % kLanes];
    lane = mixWord(lane, word(block_[i], high));
  }
  uint64_t hash = finalise(absorbed_ + pending_);
  for (const uint64_t lane : lanes) hash = finalise(hash ^ lane);
  return hash;
}
