/*
 * Decodes fixed-layout room records and keeps the latest list of them. initInfo passes the raw
 * reply to MatchMessages::readRoomList and replaces the list with the result. readRoom takes each
 * field from its ResGetRoomList offset without any length check, so the caller has to make sure of
 * the size first.
 */
#include "info/HallBattleRoomsInfo.h"

#include "info/MatchMessages.h"
#include "info/ResGetRoomList.h"

namespace {

// Little-endian fields of a record whose bytes are known to be there.
uint16_t readU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

uint32_t readU32(const uint8_t* at) {
  // Each byte is widened to unsigned before its shift, as a high byte of 0x80 or more would not
  // fit a signed int. Bytes 01 02 00 00 give 513.
  return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) | (static_cast<uint32_t>(at[2]) << 16) |
         (static_cast<uint32_t>(at[3]) << 24);
}

int16_t readI16(const uint8_t* at) { return static_cast<int16_t>(readU16(at)); }
int32_t readI32(const uint8_t* at) { return static_cast<int32_t>(readU32(at)); }

// A fixed text field: up to its first zero byte, never past the field.
std::string readName(const uint8_t* at) {
  size_t length = 0;
  while (length < ResGetRoomList::kNameBytes && at[length] != 0) ++length;
  return std::string(reinterpret_cast<const char*>(at), length);
}

}  // namespace

HallBattleRoomsInfo::BattleRoomsInfo HallBattleRoomsInfo::readRoom(const uint8_t* record) {
  using Layout = ResGetRoomList;
  HallBattleRoomsInfo::BattleRoomsInfo room;
  room.roomId = readI32(record + Layout::kRoomIdAt);
  room.name = readName(record + Layout::kNameAt);
  room.players = readI16(record + Layout::kPlayersAt);
  room.capacity = readI16(record + Layout::kCapacityAt);
  room.state = readI16(record + Layout::kStateAt);
  room.watching = record[Layout::kWatchingAt];
  room.open = record[Layout::kOpenAt];
  room.fog = record[Layout::kFogAt];
  room.password = record[Layout::kPasswordAt];
  room.mapId = readI32(record + Layout::kMapIdAt);
  return room;
}

void HallBattleRoomsInfo::initInfo(const void* reply, unsigned length) {
  rooms_ = MatchMessages::readRoomList(reply, length);
}

std::optional<HallBattleRoomsInfo::BattleRoomsInfo> HallBattleRoomsInfo::getRoomInfoByindex(int index) const {
  // An index equal to the size is refused too, so an empty list answers none for 0.
  if (index < 0 || static_cast<size_t>(index) >= rooms_.size()) return std::nullopt;
  return rooms_[static_cast<size_t>(index)];
}
