#pragma once
// Fields of packed little-endian messages read from a byte block whose length
// the caller has checked: a number at an offset, and the text of a fixed
// field (up to its first zero byte, never past the field).
#include <cstdint>
#include <cstring>
#include <string>

namespace packed {

template <class T>
T at(const uint8_t* bytes, unsigned offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

inline std::string textField(const uint8_t* bytes, unsigned offset, unsigned field) {
  const char* start = reinterpret_cast<const char*>(bytes + offset);
  const void* end = std::memchr(start, 0, field);
  return std::string(start, end ? static_cast<const char*>(end) - start : field);
}

}  // namespace packed
