#pragma once
// Bounded readers of packed little-endian message records: a value copied
// from its offset (no aligned access), and a fixed text field taken up to its
// first zero byte or the field's end. The caller has checked that the bytes
// hold the field.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace packed {

template <class T>
T at(const uint8_t* bytes, size_t offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

inline std::string text(const uint8_t* bytes, size_t offset, size_t field) {
  const char* start = reinterpret_cast<const char*>(bytes + offset);
  const void* end = std::memchr(start, 0, field);
  return std::string(start, end ? static_cast<size_t>(static_cast<const char*>(end) - start) : field);
}

}  // namespace packed
