#pragma once
// The hall- and match-socket messages of the controller: builders of its
// requests and readers of the replies it handles. Messages are packed
// little-endian structures whose first int32 is the message id. A reader
// checks the length first and fills its record only from a whole message; a
// text field is read up to its first zero byte and never past its field, so a
// short, oversized or unterminated reply reads nothing outside itself.
#include <cstdint>
#include <string>
#include <vector>

#include "info/MatchRoomPlayer.h"
#include "info/ResMatchSelectList.h"

namespace ShellReplies {

// Message ids.
constexpr int32_t kHallLogin = 10101;
constexpr int32_t kHallLoginResult = 20101;
constexpr int32_t kHallHeartbeat = 10103;
constexpr int32_t kHallHeartbeatAnswer = 20103;
constexpr int32_t kMatchAddress = 10301;
constexpr int32_t kTeamMatchAddress = 10302;
constexpr int32_t kMatchAddressReply = 20301;
constexpr int32_t kTeamMatchAddressReply = 20302;
constexpr int32_t kMatchLogin = 30301;
constexpr int32_t kMatchLoginResult = 40301;
constexpr int32_t kMatchHeartbeat = 30501;
constexpr int32_t kMatchHeartbeatAnswer = 40501;
constexpr int32_t kReadyList = 40308;
constexpr int32_t kReadyFail = 40330;
constexpr int32_t kMatchCancelled = 40331;
constexpr int32_t kMatchError = 40333;
constexpr int32_t kRoomUpdate = 40309;
constexpr int32_t kSelectList = 40312;
constexpr int32_t kGameStart = 40313;

// Lengths of the replies read here.
constexpr unsigned kHallLoginResultSize = 8;
constexpr unsigned kMatchAddressSize = 366;
constexpr unsigned kMatchLoginResultSize = 16;
constexpr unsigned kReadyFailSize = 54;
constexpr unsigned kShortResultSize = 6;  // 40331 and 40333: id and an int16
constexpr unsigned kMatchHostField = 150;
constexpr unsigned kMatchTokenField = 200;
constexpr int kReadyFailPlayers = 6;
// 40309: the fixed fields end at byte 57; the seats start at 65.
constexpr unsigned kRoomUpdateFixedSize = 57;
constexpr unsigned kRoomUpdatePlayersAt = 65;
constexpr unsigned kRoomNameField = 30;
// 40312: the units on offer start at 762, after the players (10) and skills (742).
constexpr unsigned kSelectListSize = 762;
constexpr unsigned kSelectPlayersAt = 10;
constexpr unsigned kSelectSkillsAt = 742;
// 40313.
constexpr unsigned kGameStartSize = 169;
constexpr unsigned kBattleHostField = 150;

// 20301 and 20302.
struct MatchAddress {
  int16_t status = 0;
  int32_t waitSeconds = 0;
  std::string host;
  uint16_t port = 0;
  int32_t matchServerId = 0;
  std::string token;
};
// 40301.
struct MatchLoginResult {
  int32_t roomType = 0;
  int32_t battleServerId = 0;
  int32_t status = 0;
};
// 40330.
struct ReadyFail {
  int16_t result = 0;
  int64_t playerIds[kReadyFailPlayers] = {};
};

// 40309, a room update.
struct RoomUpdate {
  int32_t value = 0;      // handed to the room screens
  int16_t roomClass = 0;  // 201 custom room, 301 team match, 410 and 420 competition
  int16_t state = 0;
  int64_t ownerId = 0;
  int32_t value2 = 0;
  bool flag = false;
  std::string roomName;
  uint16_t number = 0;
  std::vector<MatchRoomPlayer> players;
};
// 40312, the selection list.
struct SelectList {
  int32_t value = 0;  // handed to the unit-selection screens
  ResMatchSelectList::MatchPlayer players[ResMatchSelectList::kPlayers];
  ResMatchSelectList::SkillInfo skills[ResMatchSelectList::kSkills];
  std::vector<ResMatchSelectList::UnitInfo> units;
};
// 40313, the start of a battle.
struct GameStart {
  int32_t result = 0;  // 1: start
  std::string host;
  uint16_t port = 0;
  int32_t mapId = 0;
  bool fog = false;
};

// Each is false (the record untouched) for a null or too short message; bytes
// past the layout are ignored.
bool readHallLoginResult(const void* message, unsigned length, int32_t& result);
bool readMatchAddress(const void* message, unsigned length, MatchAddress& address);
bool readMatchLoginResult(const void* message, unsigned length, MatchLoginResult& login);
bool readReadyFail(const void* message, unsigned length, ReadyFail& fail);
// The int16 after the id: the result of 40331, the error code of 40333.
bool readShortResult(const void* message, unsigned length, int16_t& value);

// 40309 below its fixed fields is refused; its seats are the whole
// 131-byte records from byte 65 (none when the message ends before them).
bool readRoomUpdate(const void* message, unsigned length, RoomUpdate& room);
// 40312 below 762 bytes is refused; the units are the whole 4-byte entries after it.
bool readSelectList(const void* message, unsigned length, SelectList& list);
bool readGameStart(const void* message, unsigned length, GameStart& start);

// Requests, as the bytes to send.
// 10101: the id, the key's bytes and one 0 byte (key length + 5).
std::vector<uint8_t> hallLogin(const std::string& key);
// A request of the id alone (the heartbeats 10103 and 30501).
std::vector<uint8_t> idOnly(int32_t id);
// 10301 or 10302: the id and the int16 room type.
std::vector<uint8_t> matchAddress(int32_t id, int16_t roomType);
// 30301: the id and the int64 player id.
std::vector<uint8_t> matchLogin(int64_t playerId);

}  // namespace ShellReplies
