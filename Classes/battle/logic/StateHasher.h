#pragma once
// Folds logic state into a 64-bit FNV-1a hash, field by field, in a fixed byte
// order (little-endian), so two runs, two compilers or two machines that hold
// the same state produce the same number. Floats are hashed by their bits.
#include <cstdint>
#include <string>

class StateHasher {
 public:
  void add(int64_t value);
  void add(int32_t value) { add(static_cast<int64_t>(value)); }
  void add(int16_t value) { add(static_cast<int64_t>(value)); }
  void add(uint32_t value) { add(static_cast<int64_t>(value)); }
  void add(bool value) { add(static_cast<int64_t>(value ? 1 : 0)); }
  void add(float value);
  void add(const std::string& text);

  uint64_t value() const { return hash_; }

 private:
  void addByte(uint8_t byte) {
    hash_ ^= byte;
    hash_ *= 0x100000001b3ULL;
  }

  uint64_t hash_ = 0xcbf29ce484222325ULL;
};
