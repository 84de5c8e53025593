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
// Units are packed in pairs into 64-bit words, collected in a block and
// mixed in four independent lanes (word n into lane n mod 4), each step a
// xor, a rotation and a multiply by an odd constant. Every step is a
// bijection of its lane, so one changed word always changes its lane.
// `value` folds the lanes and the unit count through a 64-bit finaliser
// without consuming anything; adding may go on after it.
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
    static_assert(units <= kBlockUnits, "a group larger than a block");
    if (pending_ + units > kBlockUnits) {
      addAcrossBlocks(values...);
      return;
    }
    uint32_t* out = block_ + pending_;
    ((out = put(out, values)), ...);
    pending_ += units;
    if (pending_ == kBlockUnits) absorbBlock();
  }
  void add(const std::string& text);

  uint64_t value() const;

 private:
  static constexpr int kLanes = 4;
  static constexpr size_t kBlockUnits = 64;  // 32 words, a multiple of kLanes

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

  template <typename... Values>
  void addAcrossBlocks(const Values&... values) {
    uint32_t units[(unitsOf<Values>() + ...)];
    uint32_t* out = units;
    ((out = put(out, values)), ...);
    for (const uint32_t unit : units) addUnit(unit);
  }

  // One unit at a time, for what may cross a block's end.
  void addUnit(uint32_t unit);
  void absorbBlock();

  uint64_t lanes_[kLanes];
  uint64_t absorbed_ = 0;  // units mixed into the lanes
  size_t pending_ = 0;     // units waiting in the block (a size_t: stores to the block cannot alias it)
  uint32_t block_[kBlockUnits] = {};
};
