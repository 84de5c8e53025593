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
// words. Word j of a block is xored with the key of its place j, the
// product of the result's two 32-bit halves is added to lane j mod 8 and the
// word itself to the lane beside it (j mod 8 xor 1); after the block every
// lane goes through a bijective scramble (xor-shift, multiply by an odd
// constant). The keys make the value depend on where each word sits, the
// scramble on which block it came in, the products on every bit. The lanes
// take four words in one 256-bit step where the machine has AVX2 and one by
// one elsewhere, with the same result (integer sums modulo 2^64). A group of
// fields never waits for a block: the units are collected for many blocks
// at a time (so the room check is seldom true and well predicted, and the
// blocks are mixed in one tight loop), with room for one more group behind,
// and what a group put beyond the last block moves to the front.
// `value` mixes the pending words as a block padded with zeros would, then
// folds the lanes and the unit count through a 64-bit finaliser without
// consuming anything; adding may go on after it.
//
// `addBlock` takes a struct of plain fields as it lies in memory, a 32-bit
// unit per four bytes (first byte lowest: the builds are little-endian), so
// a unit can keep its hashed fields together and hand them over in one copy
// instead of one by one. The struct is checked when it is compiled: every
// field has an initialiser and no byte of it is padding (padding holds
// whatever the memory held before and would make the hash differ between
// runs).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

// The two forms of the block mix (lanes, whole blocks of 64 units), kept
// apart for the test that holds them equal. mixWide is false, having done
// nothing, where the machine lacks the wide form.
namespace statehasher {
void mixPortable(uint64_t (&lanes)[8], const uint32_t* units, size_t blocks);
bool mixWide(uint64_t (&lanes)[8], const uint32_t* units, size_t blocks);
}  // namespace statehasher

class StateHasher {
 public:
  StateHasher();

  template <typename... Values>
  void add(const Values&... values) {
    constexpr size_t units = (unitsOf<Values>() + ...);
    static_assert(units <= kMaxGroupUnits, "a group larger than the room behind a block");
    uint32_t* out = buffer_ + pending_;
    ((out = put(out, values)), ...);
    pending_ += units;
    if (pending_ >= kBufferUnits) absorbBuffer();
  }
  void add(const std::string& text);

  template <typename Block>
  void addBlock(const Block& fields) {
    static_assert(std::is_trivially_copyable_v<Block>, "a block is plain fields");
    static_assert(sizeof(Block) % 4 == 0 && sizeof(Block) / 4 <= kMaxGroupUnits, "a block of whole units");
    static_assert(everyByteIsAField<Block>(), "a block without padding, every field with its initialiser");
    std::memcpy(buffer_ + pending_, &fields, sizeof(Block));
    pending_ += sizeof(Block) / 4;
    if (pending_ >= kBufferUnits) absorbBuffer();
  }

  // Runs of fields, hashed exactly as the calls for each element one by one
  // would hash them, in one copy per buffer's room instead of a room check
  // per element: `addEach` of 32-bit values (as `add` of each), `addBlocks`
  // of plain blocks (as `addBlock` of each, with its checks), `addRepeated`
  // of one value `count` times.
  template <typename T>
  void addEach(const T* values, size_t count) {
    static_assert((std::is_integral_v<T> || std::is_floating_point_v<T>) && sizeof(T) == 4,
                  "values of one unit each, hashed by their bits");
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a value's bytes are its unit, first byte lowest");
    addUnits(values, count);
  }
  template <typename Block>
  void addBlocks(const Block* blocks, size_t count) {
    static_assert(std::is_trivially_copyable_v<Block>, "a block is plain fields");
    static_assert(sizeof(Block) % 4 == 0, "a block of whole units");
    static_assert(everyByteIsAField<Block>(), "a block without padding, every field with its initialiser");
    addUnits(blocks, count * (sizeof(Block) / 4));
  }
  template <typename T>
  void addRepeated(const T& value, size_t count) {
    static_assert(unitsOf<T>() == 1, "a value of one unit");
    uint32_t unit = 0;
    put(&unit, value);
    if (count > kMaxGroupUnits) {
      addUnitRepeated(unit, count);
      return;
    }
    // A short run fits the room behind the buffer, as a group does.
    uint32_t* const out = buffer_ + pending_;
    for (size_t k = 0; k < count; ++k) out[k] = unit;
    pending_ += count;
    if (pending_ >= kBufferUnits) absorbBuffer();
  }

  uint64_t value() const;

 private:
  static constexpr int kLanes = 8;
  static constexpr size_t kBlockUnits = 64;                // 32 words, a multiple of kLanes
  static constexpr size_t kBufferUnits = 32 * kBlockUnits;  // collected before they are mixed
  static constexpr size_t kMaxGroupUnits = 64;             // room behind the buffer: a group never waits for one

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

  // True when a default-initialised Block is a constant whose every byte is
  // a field's: reading a padding byte, or a field without an initialiser,
  // is no constant expression and fails the block's static_assert.
  template <typename Block>
  static constexpr bool everyByteIsAField() {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "blocks are hashed as little-endian units");
    const Block fields;
    struct Bytes {
      unsigned char byte[sizeof(Block)];
    };
    const Bytes bytes = __builtin_bit_cast(Bytes, fields);
    unsigned sum = 0;
    for (const unsigned char byte : bytes.byte) sum += byte;
    return sum <= 255 * sizeof(Block);
  }

  // One unit, for texts.
  void addUnit(uint32_t unit);
  // `units` units copied from `bytes` (four bytes a unit, first byte lowest):
  // a short run as a group, in one copy; a longer one in parts. And one unit
  // `count` times.
  void addUnits(const void* bytes, size_t units) {
    if (units > kMaxGroupUnits) {
      addUnitBytes(bytes, units);
      return;
    }
    if (units == 0) return;  // an empty run may have no storage at all
    std::memcpy(buffer_ + pending_, bytes, sizeof(uint32_t) * units);
    pending_ += units;
    if (pending_ >= kBufferUnits) absorbBuffer();
  }
  void addUnitBytes(const void* bytes, size_t units);
  void addUnitRepeated(uint32_t unit, size_t count);
  // Mixes the buffer's blocks and moves what a group put beyond them to the
  // front.
  void absorbBuffer();
  static void mixBlocks(uint64_t (&lanes)[kLanes], const uint32_t* units, size_t blocks);

  uint64_t lanes_[kLanes];
  uint64_t absorbed_ = 0;  // units mixed into the lanes
  size_t pending_ = 0;     // units waiting in the buffer (a size_t: stores to the buffer cannot alias it)
  uint32_t buffer_[kBufferUnits + kMaxGroupUnits];  // only the pending units are ever read
};
