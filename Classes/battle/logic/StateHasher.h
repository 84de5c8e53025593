#pragma once
// Folds logic state into a 64-bit hash, field by field, so two runs, two
// compilers or two machines that hold the same state produce the same number.
//
// The input is a sequence of 32-bit units: integers of up to 32 bits widened
// with their sign, bools as 0 or 1, floats by their bits, 64-bit integers as
// their low then their high half, texts as their length and then their bytes
// packed four to a unit, first byte lowest. Nothing depends on the machine's
// byte order, and how the fields are grouped into calls does not change the
// result: `add(a, b)` hashes exactly as `add(a); add(b)`, only faster (one
// room check for the group).
//
// Units are packed in pairs into 64-bit words and collected in blocks of 32
// words. A block is mixed two words at a time: each word is xored with a key
// of its place in the block, the two are multiplied into 128 bits and the
// halves folded by a xor, and the sum goes into one of four lanes (pair n into
// lane n mod 4); after the block every lane goes through a bijective scramble
// (xor-shift, multiply by an odd constant). The keys make the value depend on
// where each word sits, the scramble on which block it came in. A group of
// fields never waits for a block: the block has room for one more group
// behind it, and what a group put beyond the block moves to the front.
// `value` mixes the pending words as a block padded with zeros would, then
// folds the lanes and the unit count through a 64-bit finaliser without
// consuming anything; adding may go on after it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

class StateHasher {
 public:
  StateHasher();

  template <typename... Values>
  void add(const Values&... values) {
    constexpr size_t units = (unitsOf<Values>() + ...);
    static_assert(units <= kMaxGroupUnits, "a group larger than the room behind a block");
    uint32_t* out = block_ + pending_;
    ((out = put(out, values)), ...);
    pending_ += units;
    if (pending_ >= kBlockUnits) absorbBlock();
  }
  void add(const std::string& text);

  uint64_t value() const;

 private:
  static constexpr int kLanes = 4;
  static constexpr size_t kBlockUnits = 64;     // 32 words, a multiple of kLanes
  static constexpr size_t kMaxGroupUnits = 64;  // room behind the block: a group never waits for one

  template <typename T>
  static constexpr size_t unitsOf() {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "hash fields one by one");
    return sizeof(T) > 4 ? 2 : 1;
  }

  template <typename T>
  static uint32_t* put(uint32_t* out, const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
      static_assert(sizeof(T) == 4, "logic floats are float32");
      uint32_t bits = 0;
      std::memcpy(&bits, &value, sizeof bits);
      *out = bits;
      return out + 1;
    } else if constexpr (sizeof(T) > 4) {
      const auto bits = static_cast<uint64_t>(value);
      out[0] = static_cast<uint32_t>(bits);
      out[1] = static_cast<uint32_t>(bits >> 32);
      return out + 2;
    } else {
      *out = static_cast<uint32_t>(value);  // modulo 2^32: negative values keep their sign bits
      return out + 1;
    }
  }

  // One unit, for texts.
  void addUnit(uint32_t unit);
  // Mixes the block's first kBlockUnits units and moves what a group put
  // beyond them to the front.
  void absorbBlock();

  uint64_t lanes_[kLanes];
  uint64_t absorbed_ = 0;  // units mixed into the lanes
  size_t pending_ = 0;     // units waiting in the block (a size_t: stores to the block cannot alias it)
  uint32_t block_[kBlockUnits + kMaxGroupUnits] = {};
};
