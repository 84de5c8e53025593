#include "battle/logic/StateHasher.h"

#include <cstring>

void StateHasher::add(int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  for (int shift = 0; shift < 64; shift += 8) {
    addByte(static_cast<uint8_t>(bits >> shift));
  }
}

void StateHasher::add(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  add(static_cast<int64_t>(bits));
}

void StateHasher::add(const std::string& text) {
  add(static_cast<int64_t>(text.size()));
  for (const char c : text) {
    addByte(static_cast<uint8_t>(c));
  }
}
