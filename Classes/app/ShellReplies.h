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

#include "info/MatchMessages.h"
#include "info/MatchRoomPlayer.h"
#include "info/ResMatchSelectList.h"

namespace ShellReplies {

// Message ids.
constexpr int32_t kHallLogin = 10101;
constexpr int32_t kHallLoginResult = 20101;
constexpr int32_t kHallHeartbeat = 10103;
constexpr int32_t kHallHeartbeatAnswer = 20103;
constexpr int32_t kMatchAddress = MatchMessages::kMatchAddress;
constexpr int32_t kTeamMatchAddress = MatchMessages::kTeamMatchAddress;
constexpr int32_t kMatchAddressReply = MatchMessages::kMatchAddressReply;
constexpr int32_t kTeamMatchAddressReply = MatchMessages::kTeamMatchAddressReply;
constexpr int32_t kMatchLogin = MatchMessages::kMatchLogin;
constexpr int32_t kMatchLoginResult = MatchMessages::kMatchLoginResult;
constexpr int32_t kMatchHeartbeat = MatchMessages::kHeartbeat;
constexpr int32_t kMatchHeartbeatAnswer = MatchMessages::kHeartbeatAnswer;
constexpr int32_t kReadyList = MatchMessages::kReadyList;
constexpr int32_t kReadyFail = MatchMessages::kReadyFail;
constexpr int32_t kMatchCancelled = MatchMessages::kCancelReply;
constexpr int32_t kMatchError = MatchMessages::kMatchError;
constexpr int32_t kRoomUpdate = MatchMessages::kRoomState;
constexpr int32_t kSelectList = MatchMessages::kSelectList;
constexpr int32_t kGameStart = MatchMessages::kGameStart;

// Lengths of the replies read here.
constexpr unsigned kHallLoginResultSize = 8;
constexpr unsigned kMatchAddressSize = MatchMessages::kMatchAddressReplySize;
constexpr unsigned kMatchLoginResultSize = MatchMessages::kMatchLoginResultSize;
constexpr unsigned kReadyFailSize = MatchMessages::kReadyFailSize;
constexpr unsigned kShortResultSize = MatchMessages::kStatusSize;  // 40331 and 40333: id and an int16
constexpr unsigned kMatchHostField = MatchMessages::kHostField;
constexpr unsigned kMatchTokenField = MatchMessages::kTokenField;
constexpr int kReadyFailPlayers = MatchMessages::kReadyFailPlayers;
// 40309: the fixed fields end at byte 57; the seats start at 65.
constexpr unsigned kRoomUpdateFixedSize = 57;
constexpr unsigned kRoomUpdatePlayersAt = MatchMessages::kRoomStateHeader;
constexpr unsigned kRoomNameField = MatchMessages::kRoomNameField;
// 40312: the units on offer start at 762, after the players (10) and skills (742).
constexpr unsigned kSelectListSize = MatchMessages::kSelectListHeader;
constexpr unsigned kSelectPlayersAt = MatchMessages::kSelectPlayersAt;
constexpr unsigned kSelectSkillsAt = MatchMessages::kSelectSkillsAt;
// 40313.
constexpr unsigned kGameStartSize = MatchMessages::kGameStartSize;
constexpr unsigned kBattleHostField = MatchMessages::kHostField;

// 20301 and 20302.
struct MatchAddress {
  int16_t status = 0;
  int32_t waitSeconds = 0;
  std::string host;
  uint16_t port = 0;
  int32_t matchServerId = 0;
  std::string token;
};
// 40301 and 40330, as the match messages read them.
using MatchLoginResult = MatchMessages::MatchLoginResult;
using ReadyFail = MatchMessages::ReadyFail;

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
// 40312 and 40313, as the match messages read them.
using SelectList = MatchMessages::SelectList;
using GameStart = MatchMessages::GameStart;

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
