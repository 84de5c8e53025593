#pragma once
// Payloads of the chat requests on the hall and alliance sockets: the message
// id as int32 little-endian, then the fields, packed without padding.
#include <cstdint>
#include <string>
#include <vector>

class NetManager;

namespace ChatRequests {

inline void putInt32(std::vector<uint8_t>& bytes, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

inline void putInt64(std::vector<uint8_t>& bytes, int64_t value) {
  const uint64_t bits = static_cast<uint64_t>(value);
  for (int shift = 0; shift < 64; shift += 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

inline std::vector<uint8_t> withId(int32_t id) {
  std::vector<uint8_t> bytes;
  putInt32(bytes, id);
  return bytes;
}

// The text's bytes as they are, without a terminator. Written byte by byte
// into the grown buffer: the optimiser's object-size checks misread a range
// insert after the id's pushes as a write past the end.
inline void putText(std::vector<uint8_t>& bytes, const std::string& text) {
  const size_t at = bytes.size();
  bytes.resize(at + text.size());
  for (size_t i = 0; i < text.size(); ++i) bytes[at + i] = static_cast<uint8_t>(text[i]);
}

// Queues the payload on `socket`.
void send(NetManager& socket, const std::vector<uint8_t>& bytes);

}  // namespace ChatRequests
