#include "app/ShellReplies.h"

#include <cstring>

namespace ShellReplies {

namespace {

template <class T>
T at(const uint8_t* bytes, unsigned offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

// The text of a fixed field: up to its first zero byte, at most the field.
std::string textField(const uint8_t* bytes, unsigned offset, unsigned field) {
  const char* start = reinterpret_cast<const char*>(bytes + offset);
  const void* end = std::memchr(start, 0, field);
  return std::string(start, end ? static_cast<const char*>(end) - start : field);
}

template <class T>
void append(std::vector<uint8_t>& out, T value) {
  const size_t offset = out.size();
  out.resize(offset + sizeof value);
  std::memcpy(out.data() + offset, &value, sizeof value);
}

const uint8_t* whole(const void* message, unsigned length, unsigned size) {
  return message && length >= size ? static_cast<const uint8_t*>(message) : nullptr;
}

}  // namespace

bool readHallLoginResult(const void* message, unsigned length, int32_t& result) {
  const uint8_t* bytes = whole(message, length, kHallLoginResultSize);
  if (!bytes) return false;
  result = at<int32_t>(bytes, 4);
  return true;
}

bool readMatchAddress(const void* message, unsigned length, MatchAddress& address) {
  const uint8_t* bytes = whole(message, length, kMatchAddressSize);
  if (!bytes) return false;
  address.status = at<int16_t>(bytes, 4);
  address.waitSeconds = at<int32_t>(bytes, 6);
  address.host = textField(bytes, 10, kMatchHostField);
  address.port = at<uint16_t>(bytes, 160);
  address.matchServerId = at<int32_t>(bytes, 162);
  address.token = textField(bytes, 166, kMatchTokenField);
  return true;
}

bool readMatchLoginResult(const void* message, unsigned length, MatchLoginResult& login) {
  const uint8_t* bytes = whole(message, length, kMatchLoginResultSize);
  if (!bytes) return false;
  login.roomType = at<int32_t>(bytes, 4);
  login.battleServerId = at<int32_t>(bytes, 8);
  login.status = at<int32_t>(bytes, 12);
  return true;
}

bool readReadyFail(const void* message, unsigned length, ReadyFail& fail) {
  const uint8_t* bytes = whole(message, length, kReadyFailSize);
  if (!bytes) return false;
  fail.result = at<int16_t>(bytes, 4);
  for (int i = 0; i < kReadyFailPlayers; ++i) fail.playerIds[i] = at<int64_t>(bytes, 6 + 8 * i);
  return true;
}

bool readShortResult(const void* message, unsigned length, int16_t& value) {
  const uint8_t* bytes = whole(message, length, kShortResultSize);
  if (!bytes) return false;
  value = at<int16_t>(bytes, 4);
  return true;
}

std::vector<uint8_t> hallLogin(const std::string& key) {
  std::vector<uint8_t> out;
  append(out, kHallLogin);
  const size_t offset = out.size();
  // The key, then one 0 byte (resize zero-fills it).
  out.resize(offset + key.size() + 1);
  std::memcpy(out.data() + offset, key.data(), key.size());
  return out;
}

std::vector<uint8_t> idOnly(int32_t id) {
  std::vector<uint8_t> out;
  append(out, id);
  return out;
}

std::vector<uint8_t> matchAddress(int32_t id, int16_t roomType) {
  std::vector<uint8_t> out;
  append(out, id);
  append(out, roomType);
  return out;
}

std::vector<uint8_t> matchLogin(int64_t playerId) {
  std::vector<uint8_t> out;
  append(out, kMatchLogin);
  append(out, playerId);
  return out;
}

}  // namespace ShellReplies
