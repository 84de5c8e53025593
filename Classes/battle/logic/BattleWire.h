#pragma once
// Bounded little-endian access to battle socket payloads. Every read names its
// offset and is checked against the bytes received, so a short message can never
// be read past its end; a reader asked for bytes it does not have answers 0 and
// remembers the fault.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class BattleWireReader {
 public:
  BattleWireReader(const void* data, size_t size)
      : data_(static_cast<const uint8_t*>(data)), size_(data == nullptr ? 0 : size) {}

  size_t size() const { return size_; }
  const uint8_t* data() const { return data_; }
  bool has(size_t offset, size_t width) const { return offset <= size_ && width <= size_ - offset; }
  // True once any read asked for bytes beyond the end.
  bool overran() const { return overran_; }

  uint8_t u8(size_t offset) const { return read<uint8_t>(offset); }
  int16_t i16(size_t offset) const { return read<int16_t>(offset); }
  uint16_t u16(size_t offset) const { return read<uint16_t>(offset); }
  int32_t i32(size_t offset) const { return read<int32_t>(offset); }
  uint32_t u32(size_t offset) const { return read<uint32_t>(offset); }
  int64_t i64(size_t offset) const { return read<int64_t>(offset); }
  float f32(size_t offset) const { return read<float>(offset); }
  // Text of a fixed field: up to the first NUL or the end of the field.
  std::string text(size_t offset, size_t width) const {
    if (!has(offset, width)) {
      overran_ = true;
      return std::string();
    }
    const char* begin = reinterpret_cast<const char*>(data_ + offset);
    size_t length = 0;
    while (length < width && begin[length] != '\0') ++length;
    return std::string(begin, length);
  }

 private:
  template <class T>
  T read(size_t offset) const {
    T value{};
    if (!has(offset, sizeof(T))) {
      overran_ = true;
      return value;
    }
    std::memcpy(&value, data_ + offset, sizeof(T));  // the wire and every target are little-endian
    return value;
  }

  const uint8_t* data_;
  size_t size_;
  mutable bool overran_ = false;
};

// Builds a packed little-endian message: fields are written at their offsets
// or appended at the end, the buffer grows with zeros as needed.
class BattleWireWriter {
 public:
  explicit BattleWireWriter(size_t size = 0) : bytes_(size, 0) {}

  template <class T>
  BattleWireWriter& append(T value) {
    return put(bytes_.size(), value);
  }
  BattleWireWriter& appendZeros(size_t count) {
    bytes_.resize(bytes_.size() + count, 0);
    return *this;
  }
  void reserve(size_t size) { bytes_.reserve(size); }

  template <class T>
  BattleWireWriter& put(size_t offset, T value) {
    ensure(offset + sizeof(T));
    std::memcpy(bytes_.data() + offset, &value, sizeof(T));
    return *this;
  }
  BattleWireWriter& putText(size_t offset, size_t width, const std::string& text) {
    ensure(offset + width);
    std::memcpy(bytes_.data() + offset, text.data(), text.size() < width ? text.size() : width);
    return *this;
  }
  void resize(size_t size) { bytes_.resize(size, 0); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  void ensure(size_t size) {
    if (bytes_.size() < size) bytes_.resize(size, 0);
  }
  std::vector<uint8_t> bytes_;
};

// The head of every battle server message.
namespace battlewire {
constexpr size_t kHeadSize = 12;
constexpr size_t kCommandBody = 20;  // command echoes: int64 player id at 12, body from 20
constexpr int32_t kNoFrame = -1;
}  // namespace battlewire
