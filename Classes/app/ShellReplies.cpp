#include "app/ShellReplies.h"

#include <cstring>

#include "info/PackedRecord.h"

namespace ShellReplies {

namespace {

using packed::at;

// The text of a fixed field: up to its first zero byte, at most the field.
std::string textField(const uint8_t* bytes, unsigned offset, unsigned field) { return packed::text(bytes, offset, field); }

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
  room.players.clear();
  // Whole seat records only, and none in a message that ends before them.
  const unsigned count =
      length < kRoomUpdatePlayersAt ? 0 : (length - kRoomUpdatePlayersAt) / static_cast<unsigned>(MatchRoomPlayer::kBytes);
  room.players.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    room.players.push_back(MatchRoomPlayer::read(bytes + kRoomUpdatePlayersAt + i * MatchRoomPlayer::kBytes));
  }
  return true;
}

bool readSelectList(const void* message, unsigned length, SelectList& list) {
  const uint8_t* bytes = whole(message, length, kSelectListSize);
  if (!bytes) return false;
  using List = ResMatchSelectList;
  list.value = at<int32_t>(bytes, 4);
  for (int i = 0; i < List::kPlayers; ++i) {
    list.players[i] = List::MatchPlayer::read(bytes + kSelectPlayersAt + i * List::MatchPlayer::kBytes);
  }
  for (int i = 0; i < List::kSkills; ++i) {
    list.skills[i] = List::SkillInfo::read(bytes + kSelectSkillsAt + i * List::SkillInfo::kBytes);
  }
  list.units.clear();
  const unsigned count = (length - kSelectListSize) / static_cast<unsigned>(List::UnitInfo::kBytes);
  list.units.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    list.units.push_back(List::UnitInfo::read(bytes + kSelectListSize + i * List::UnitInfo::kBytes));
  }
  return true;
}

bool readGameStart(const void* message, unsigned length, GameStart& start) {
  const uint8_t* bytes = whole(message, length, kGameStartSize);
  if (!bytes) return false;
  start.result = at<int32_t>(bytes, 4);
  start.host = textField(bytes, 12, kBattleHostField);
  start.port = at<uint16_t>(bytes, 162);
  start.mapId = at<int32_t>(bytes, 164);
  start.fog = at<uint8_t>(bytes, 168) != 0;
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
