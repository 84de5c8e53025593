/*
 * Translates between raw socket bytes and plain records. The hall login, match address and room
 * update layouts are handled here at fixed byte offsets, while the other readers and builders pass
 * straight on to MatchMessages. Each reader written out here takes its bytes through whole first,
 * so the fixed offsets after it need no further length checks.
 */
#include "app/ShellReplies.h"

#include <cstring>

#include "info/PackedRecord.h"

namespace ShellReplies {

namespace {

using packed::at;

// The text of a fixed field: up to its first zero byte, at most the field.
std::string textField(const uint8_t* bytes, unsigned offset, unsigned field) { return packed::text(bytes, offset, field); }

// Grows the buffer by the size of T and copies the value's memory as it stands, so the type of the
// argument decides the field width. Passing an int where the layout has an int16 would shift
// everything after it.
template <class T>
void append(std::vector<uint8_t>& out, T value) {
  const size_t offset = out.size();
  out.resize(offset + sizeof value);
  std::memcpy(out.data() + offset, &value, sizeof value);
}

// Folds the null and the length check into one pointer to test. A longer message passes, which is
// how trailing seat records get through.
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
  // The layout has no padding: the int16 at 4 is followed directly by the int32 at 6, and the port
  // at 160 by the server id at 162. That is why fields are read by offset and not through a
  // struct.
  address.status = at<int16_t>(bytes, 4);
  address.waitSeconds = at<int32_t>(bytes, 6);
  address.host = textField(bytes, 10, kMatchHostField);
  address.port = at<uint16_t>(bytes, 160);
  address.matchServerId = at<int32_t>(bytes, 162);
  address.token = textField(bytes, 166, kMatchTokenField);
  return true;
}

bool readMatchLoginResult(const void* message, unsigned length, MatchLoginResult& login) {
  return MatchMessages::readMatchLoginResult(message, length, login);
}

bool readReadyFail(const void* message, unsigned length, ReadyFail& fail) {
  return MatchMessages::readReadyFail(message, length, fail);
}

bool readShortResult(const void* message, unsigned length, int16_t& value) {
  return MatchMessages::readStatus(message, length, value);
}

bool readRoomUpdate(const void* message, unsigned length, RoomUpdate& room) {
  const uint8_t* bytes = whole(message, length, kRoomUpdateFixedSize);
  if (!bytes) return false;
  room.value = at<int32_t>(bytes, 4);
  room.roomClass = at<int16_t>(bytes, 8);
  room.state = at<int16_t>(bytes, 10);
  room.ownerId = at<int64_t>(bytes, 12);
  room.value2 = at<int32_t>(bytes, 20);
  room.flag = at<uint8_t>(bytes, 24) != 0;
  room.roomName = textField(bytes, 25, kRoomNameField);
  room.number = at<uint16_t>(bytes, 55);
  // Emptied first, so a record used for an earlier update does not keep its old seats.
  room.players.clear();
  // Whole seat records only, and none in a message that ends before them.
  const unsigned count =
      length < kRoomUpdatePlayersAt ? 0 : (length - kRoomUpdatePlayersAt) / static_cast<unsigned>(MatchRoomPlayer::kBytes);
  // The length test above also keeps the unsigned subtraction from wrapping for messages of 57 to
  // 64 bytes. With 131-byte seats, a message of 340 bytes has 275 after the header, which makes 2
  // seats and leaves 13 bytes unread.
  room.players.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    room.players.push_back(MatchRoomPlayer::read(bytes + kRoomUpdatePlayersAt + i * MatchRoomPlayer::kBytes));
  }
  return true;
}

bool readSelectList(const void* message, unsigned length, SelectList& list) {
  return MatchMessages::readSelectList(message, length, list);
}

bool readGameStart(const void* message, unsigned length, GameStart& start) {
  return MatchMessages::readGameStart(message, length, start);
}

std::vector<uint8_t> hallLogin(const std::string& key) {
  std::vector<uint8_t> out;
  append(out, kHallLogin);
  const size_t offset = out.size();
  // The key, then one 0 byte (resize zero-fills it).
  out.resize(offset + key.size() + 1);
  // For the key "abc" the message is 8 bytes: the id in 0 to 3, the text in 4 to 6 and the closing
  // zero in 7.
  std::memcpy(out.data() + offset, key.data(), key.size());
  return out;
}

std::vector<uint8_t> idOnly(int32_t id) { return MatchMessages::idOnly(id); }

std::vector<uint8_t> matchAddress(int32_t id, int16_t roomType) { return MatchMessages::matchAddress(id, roomType); }

std::vector<uint8_t> matchLogin(int64_t playerId) { return MatchMessages::matchLogin(playerId); }

}  // namespace ShellReplies
