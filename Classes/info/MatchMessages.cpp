/*
 * Converts between socket payloads and plain records by fixed byte offsets, keeping no state
 * between calls. A reader passes its message through whole(), which gives typed bytes or null, and
 * then copies fields out with packed::at and packed::text. List readers work out the number of
 * entries from the received length. A builder takes a zeroed buffer with the id in place from
 * request() and writes over it with put() and putText(). Those two check no bounds, so each offset
 * has to agree with the sizes in the header.
 */
#include "info/MatchMessages.h"

#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "info/PackedRecord.h"

namespace MatchMessages {

namespace {

constexpr const char* kTag = "MatchMessages";

using packed::at;
using packed::text;

// The message's bytes when it holds at least `size` of them, else null.
const uint8_t* whole(const void* message, unsigned length, size_t size) {
  // The id at offset 0 is not compared here or in the readers, so a caller must pick the reader by
  // id first.
  return message && length >= size ? static_cast<const uint8_t*>(message) : nullptr;
}

// A request of `size` zero bytes with its id.
std::vector<uint8_t> request(int32_t id, size_t size) {
  // The zero fill matters beyond tidiness: it ends texts shorter than their field and fills the
  // offsets a builder skips. The size must be at least 4, or the id would not fit.
  std::vector<uint8_t> out(size, 0);
  std::memcpy(out.data(), &id, sizeof id);
  return out;
}

// Writes as many bytes as T has, and T is normally deduced from the argument, so the argument's
// type is part of the layout: an int16_t takes 2 bytes, a plain int 4. memcpy is used because many
// offsets are not aligned for their type, such as an int32 at 6.
template <class T>
void put(std::vector<uint8_t>& out, size_t offset, T value) {
  std::memcpy(out.data() + offset, &value, sizeof value);
}

// The text's first bytes into a zeroed field of `field` bytes, at most `most`.
void putText(std::vector<uint8_t>& out, size_t offset, const std::string& value, size_t most) {
  // No terminator is written; a shorter text ends at the zeros already in the buffer. `most` must
  // not exceed the room left at `offset`.
  std::memcpy(out.data() + offset, value.data(), fittedLength(value, most));
}

}  // namespace

// With `most` 7, six ASCII letters followed by a two-byte character make 8 bytes. Byte 7 is the
// character's second byte, so the cut moves back to 6 and the whole character is dropped. Text
// made of continuation bytes alone shrinks to 0.
size_t fittedLength(const std::string& value, size_t most) {
  if (value.size() <= most) return value.size();
  // value[most] can be read because the value is longer than `most` here.
  size_t length = most;
  // Back to the start of the character the cut would split.
  while (length > 0 && (static_cast<uint8_t>(value[length]) & 0xC0) == 0x80) --length;
  return length;
}

// --- Readers -----------------------------------------------------------------

bool readMatchLoginResult(const void* message, unsigned length, MatchLoginResult& login) {
  const uint8_t* bytes = whole(message, length, kMatchLoginResultSize);
  if (!bytes) return false;
  login.roomType = at<int32_t>(bytes, 4);
  login.battleServerId = at<int32_t>(bytes, 8);
  login.status = at<int32_t>(bytes, 12);
  return true;
}

bool readTeamMatchState(const void* message, unsigned length, TeamMatchState& state) {
  const uint8_t* bytes = whole(message, length, kTeamMatchStateSize);
  if (!bytes) return false;
  state.status = at<int32_t>(bytes, 4);
  state.estimate = at<int32_t>(bytes, 8);
  state.waited = at<int32_t>(bytes, 12);
  return true;
}

// The message carries no count that is read; the length decides. 300 bytes give (300 - 8) / 131 =
// 2 players and the last 30 bytes are ignored. Exactly 8 bytes is a valid, empty list.
bool readReadyList(const void* message, unsigned length, ReadyList& list) {
  const uint8_t* bytes = whole(message, length, kReadyListHeader);
  if (!bytes) return false;
  list.countdown = at<int32_t>(bytes, 4);
  const size_t count = readyListCount(length);
  // Cleared only after the length check, so a refused message keeps the old players and an
  // accepted one replaces them instead of adding to them.
  list.players.clear();
  list.players.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    list.players.push_back(MatchRoomPlayer::read(bytes + kReadyListHeader + i * MatchRoomPlayer::kBytes));
  }
  return true;
}

// The fields are packed without padding: the name takes bytes 25 to 54, so the numbers after it
// start at the odd offset 55. The seats follow from 65, so 327 bytes hold two of them.
bool readRoomState(const void* message, unsigned length, RoomState& room) {
  const uint8_t* bytes = whole(message, length, kRoomStateHeader);
  if (!bytes) return false;
  room.roomId = at<int32_t>(bytes, 4);
  room.roomType = at<int16_t>(bytes, 8);
  room.teamState = at<int16_t>(bytes, 10);
  room.ownerId = at<int64_t>(bytes, 12);
  room.mapId = at<int32_t>(bytes, 20);
  room.open = at<uint8_t>(bytes, 24) != 0;
  room.roomName = text(bytes, 25, kRoomNameField);
  room.spectators = at<uint16_t>(bytes, 55);
  room.waited = at<int32_t>(bytes, 57);
  room.estimate = at<int32_t>(bytes, 61);
  const size_t count = roomStateCount(length);
  room.players.clear();
  room.players.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    room.players.push_back(MatchRoomPlayer::read(bytes + kRoomStateHeader + i * MatchRoomPlayer::kBytes));
  }
  return true;
}

// The slots and skills are fixed arrays inside the 762-byte header, so each is overwritten on
// success. Only the units vary with the length: 770 bytes leave 8 after the header, which is two
// units.
bool readSelectList(const void* message, unsigned length, SelectList& list) {
  const uint8_t* bytes = whole(message, length, kSelectListHeader);
  if (!bytes) return false;
  using List = ResMatchSelectList;
  list.value = at<int32_t>(bytes, 4);
  for (int i = 0; i < List::kPlayers; ++i) {
    list.players[i] = List::MatchPlayer::read(bytes + kSelectPlayersAt + i * List::MatchPlayer::kBytes);
  }
  for (int i = 0; i < List::kSkills; ++i) {
    list.skills[i] = List::SkillInfo::read(bytes + kSelectSkillsAt + i * List::SkillInfo::kBytes);
  }
  const size_t count = selectListUnitCount(length);
  list.units.clear();
  list.units.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    list.units.push_back(List::UnitInfo::read(bytes + kSelectListHeader + i * List::UnitInfo::kBytes));
  }
  return true;
}

// True means only that the message was long enough; the caller still has to look at `result`
// before using the host. Bytes 8 to 11 are not read. The port is unsigned so that values above
// 32767 stay positive.
bool readGameStart(const void* message, unsigned length, GameStart& start) {
  const uint8_t* bytes = whole(message, length, kGameStartSize);
  if (!bytes) return false;
  start.result = at<int32_t>(bytes, 4);
  start.host = text(bytes, 12, kHostField);
  start.port = at<uint16_t>(bytes, 162);
  start.mapId = at<int32_t>(bytes, 164);
  start.fog = at<uint8_t>(bytes, 168) != 0;
  return true;
}

bool readStartReply(const void* message, unsigned length, int32_t& status) {
  const uint8_t* bytes = whole(message, length, kStartReplySize);
  if (!bytes) return false;
  status = at<int32_t>(bytes, 4);
  return true;
}

bool readOpenState(const void* message, unsigned length, bool& open) {
  const uint8_t* bytes = whole(message, length, kOpenStateSize);
  if (!bytes) return false;
  open = at<uint8_t>(bytes, 4) != 0;
  return true;
}

// Reads two bytes where readStartReply reads four, so the two are not interchangeable: a 6-byte
// reply passes here and is refused there.
bool readStatus(const void* message, unsigned length, int16_t& status) {
  const uint8_t* bytes = whole(message, length, kStatusSize);
  if (!bytes) return false;
  status = at<int16_t>(bytes, 4);
  return true;
}

bool readPlayerEntered(const void* message, unsigned length, MatchRoomPlayer& player) {
  const uint8_t* bytes = whole(message, length, kPlayerEnteredSize);
  if (!bytes) return false;
  // Read into a local first, because the record can still be refused after the length check and
  // the caller's player must then stay as it was.
  MatchRoomPlayer entered = MatchRoomPlayer::read(bytes + kIdBytes);
  // A seated record that names no player enters no one: taken as it stands
  // it would fill an empty seat with nobody and count one more member.
  if (entered.isEmpty() && entered.team != MatchRoomPlayer::kSpectatorTeam) {
    IV_LOGW(kTag, "player-entered push (40322) names no player (id %lld, side %d): ignored",
            static_cast<long long>(entered.playerId), entered.team);
    return false;
  }
  player = std::move(entered);
  return true;
}

bool readPlayerLeft(const void* message, unsigned length, PlayerLeft& left) {
  const uint8_t* bytes = whole(message, length, kPlayerLeftSize);
  if (!bytes) return false;
  left.leaverId = at<int64_t>(bytes, 4);
  left.newOwnerId = at<int64_t>(bytes, 12);
  left.disbanded = at<uint8_t>(bytes, 20) != 0;
  return true;
}

// The player id sits at 12, not at 4 as in most neighbouring messages; bytes 4 to 11 are skipped.
bool readSideChanged(const void* message, unsigned length, SideChanged& changed) {
  const uint8_t* bytes = whole(message, length, kSideChangedSize);
  if (!bytes) return false;
  changed.playerId = at<int64_t>(bytes, 12);
  changed.side = at<int16_t>(bytes, 20);
  return true;
}

bool readRobotLevelChanged(const void* message, unsigned length, RobotLevelChanged& changed) {
  const uint8_t* bytes = whole(message, length, kRobotLevelChangedSize);
  if (!bytes) return false;
  changed.playerId = at<int64_t>(bytes, 4);
  changed.level = at<int16_t>(bytes, 12);
  return true;
}

bool readReadyFail(const void* message, unsigned length, ReadyFail& fail) {
  const uint8_t* bytes = whole(message, length, kReadyFailSize);
  if (!bytes) return false;
  fail.result = at<int16_t>(bytes, 4);
  // The ids start at 6, right after the int16 result. The last one takes bytes 46 to 53, which
  // ends the 54-byte message.
  for (int i = 0; i < kReadyFailPlayers; ++i) fail.playerIds[i] = at<int64_t>(bytes, 6 + 8 * i);
  return true;
}

// Bytes 4 to 13 are not read. The nickname field runs from 14 to 63 and the text field from 64 to
// 263.
bool readChatLine(const void* message, unsigned length, ChatLine& line) {
  const uint8_t* bytes = whole(message, length, kChatLineSize);
  if (!bytes) return false;
  line.nickname = text(bytes, 14, kChatNameField);
  line.text = text(bytes, 64, kChatTextField);
  return true;
}

bool readUnitSwapped(const void* message, unsigned length, UnitSwapped& swapped) {
  const uint8_t* bytes = whole(message, length, kUnitSwappedSize);
  if (!bytes) return false;
  swapped.playerId = at<int64_t>(bytes, 4);
  swapped.unitIn = at<int32_t>(bytes, 12);
  swapped.unitOut = at<int32_t>(bytes, 16);
  return true;
}

// The tech id is an int32 here, although chooseTech sends it as an int16.
bool readTechChosen(const void* message, unsigned length, TechChosen& chosen) {
  const uint8_t* bytes = whole(message, length, kTechChosenSize);
  if (!bytes) return false;
  chosen.playerId = at<int64_t>(bytes, 4);
  chosen.techId = at<int32_t>(bytes, 12);
  return true;
}

bool readPlayerId(const void* message, unsigned length, int64_t& playerId) {
  const uint8_t* bytes = whole(message, length, kPlayerIdSize);
  if (!bytes) return false;
  playerId = at<int64_t>(bytes, 4);
  return true;
}

// The fields are filled whatever the status says, so the caller checks it before using the host
// and token. The port is an int32 here, unlike the uint16 of readGameStart, and bytes 164 to 167
// are skipped.
bool readRoomsAddress(const void* message, unsigned length, RoomsAddress& address) {
  const uint8_t* bytes = whole(message, length, kRoomsAddressSize);
  if (!bytes) return false;
  address.status = at<int16_t>(bytes, 4);
  address.waitSeconds = at<int32_t>(bytes, 6);
  address.host = text(bytes, 10, kHostField);
  address.port = at<int32_t>(bytes, 160);
  address.token = text(bytes, 168, kTokenField);
  return true;
}

// An empty result stands for a null message, one too short for a room and a list without rooms
// alike; the caller cannot tell them apart.
std::vector<HallBattleRoomsInfo::BattleRoomsInfo> readRoomList(const void* message, unsigned length) {
  std::vector<HallBattleRoomsInfo::BattleRoomsInfo> rooms;
  if (!message) return rooms;
  const auto* bytes = static_cast<const uint8_t*>(message);
  const size_t count = roomListCount(length);
  rooms.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    rooms.push_back(HallBattleRoomsInfo::readRoom(bytes + ResGetRoomList::kHeaderBytes + i * ResGetRoomList::kRecordBytes));
  }
  return rooms;
}

// --- Builders ----------------------------------------------------------------

std::vector<uint8_t> idOnly(int32_t id) { return request(id, kIdOnlySize); }

std::vector<uint8_t> matchLogin(int64_t playerId) {
  std::vector<uint8_t> out = request(kMatchLogin, kMatchLoginSize);
  put(out, 4, playerId);
  return out;
}

std::vector<uint8_t> matchAddress(int32_t id, int16_t roomType) {
  std::vector<uint8_t> out = request(id, kMatchAddressSize);
  put(out, 4, roomType);
  return out;
}

// After the id come 2, 4, 4 and 2 bytes without padding, so both int32 values lie at unaligned
// offsets, 6 and 10.
std::vector<uint8_t> goRoom(int16_t inviteType, int32_t roomId, int32_t matchServerId, int16_t roomType) {
  std::vector<uint8_t> out = request(kGoRoom, kGoRoomSize);
  put(out, 4, inviteType);
  put(out, 6, roomId);
  put(out, 10, matchServerId);
  put(out, 14, roomType);
  return out;
}

std::vector<uint8_t> removePlayer(int64_t playerId) {
  std::vector<uint8_t> out = request(kRemovePlayer, kRemovePlayerSize);
  put(out, 4, playerId);
  return out;
}

std::vector<uint8_t> openRoom(bool open) {
  std::vector<uint8_t> out = request(kOpenRoom, kOpenRoomSize);
  // The explicit uint8_t is needed: the conditional yields an int, and its 4 bytes at offset 4
  // would run past the end of this 5-byte request.
  put<uint8_t>(out, 4, open ? 1 : 0);
  return out;
}

// A password of 7 bytes fills 8 to 14, the end of the request, and leaves no terminator. A longer
// one is cut without any error, so a caller that wants to reject it must check beforehand.
std::vector<uint8_t> roomEntry(int32_t id, uint32_t roomId, const std::string& password) {
  std::vector<uint8_t> out = request(id, kRoomEntrySize);
  put(out, 4, roomId);
  putText(out, 8, password, kPasswordField);
  return out;
}

std::vector<uint8_t> createRoom(const std::string& name, int32_t mapId, bool option1, bool option2, bool option3,
                                bool option4, const std::string& password) {
  // Typed int16_t so that put() writes just bytes 34 and 35, in front of the map at 36.
  constexpr int16_t kCustomRoom = 201;
  std::vector<uint8_t> out = request(kCreateRoom, kCreateRoomSize);
  // The name field spans 4 to 33, but at most 27 bytes are written, so 31 to 33 stay zero.
  putText(out, 4, name, kCreateNameMost);
  put(out, 34, kCustomRoom);
  put(out, 36, mapId);
  put<uint8_t>(out, 40, option1 ? 1 : 0);
  // The wire order differs from the parameter order: option3 goes to 41 and option2 to 42, while
  // option4 comes after the password, at 50.
  put<uint8_t>(out, 41, option3 ? 1 : 0);
  put<uint8_t>(out, 42, option2 ? 1 : 0);
  putText(out, 43, password, kPasswordField);
  put<uint8_t>(out, 50, option4 ? 1 : 0);
  return out;
}

std::vector<uint8_t> changeSide(int64_t playerId, int16_t side) {
  std::vector<uint8_t> out = request(kChangeSide, kChangeSideSize);
  put(out, 4, playerId);
  put(out, 12, side);
  return out;
}

// A name of 50 bytes or more can fill its field to the last byte, leaving no zero after it.
std::vector<uint8_t> addRobot(int16_t level, const std::string& name) {
  std::vector<uint8_t> out = request(kAddRobot, kAddRobotSize);
  put(out, 4, level);
  putText(out, 6, name, kRobotNameField);
  return out;
}

std::vector<uint8_t> robotLevel(int64_t playerId, int16_t level, const std::string& name) {
  std::vector<uint8_t> out = request(kRobotLevel, kRobotLevelSize);
  put(out, 4, playerId);
  put(out, 12, level);
  putText(out, 14, name, kRobotNameField);
  return out;
}

std::vector<uint8_t> robotBattle(int32_t mapId, const std::vector<RobotRecord>& robots) {
  std::vector<uint8_t> out = request(kRobotBattle, kRobotBattleSize);
  put(out, 4, mapId);
  // Robots past the fifth are dropped silently; without this bound they would be written outside
  // the buffer. The record for k = 4 starts at 8 + 4 * 54 = 224 and ends at 278, the request's
  // size.
  for (size_t k = 0; k < robots.size() && k < static_cast<size_t>(kRobotRecords); ++k) {
    const size_t record = 8 + k * kRobotRecordBytes;
    put(out, record, robots[k].level);
    put(out, record + 2, robots[k].team);
    putText(out, record + 4, robots[k].name, kRobotNameField);
  }
  return out;
}

// Bytes 6 to 13, between the scope and the text, are left zero.
std::vector<uint8_t> chatLine(int16_t scope, const std::string& line) {
  std::vector<uint8_t> out = request(kChat, kChatSize);
  put(out, 4, scope);
  putText(out, 14, line, kChatTextField);
  return out;
}

std::vector<uint8_t> swapUnit(int32_t unitIn, int32_t unitOut) {
  std::vector<uint8_t> out = request(kSwapUnit, kSwapUnitSize);
  put(out, 4, unitIn);
  put(out, 8, unitOut);
  return out;
}

std::vector<uint8_t> chooseTech(int16_t techId) {
  std::vector<uint8_t> out = request(kChooseTech, kChooseTechSize);
  put(out, 4, techId);
  return out;
}

}  // namespace MatchMessages
