#pragma once
// The match socket's messages and the hall socket's match-server messages:
// their ids and sizes, builders of every request and readers of every reply
// and push. Messages are packed little-endian structures whose first int32 is
// the message id; a reply's id is its request's plus 10000.
//
// Builders start from zeroed bytes and return the whole request of its fixed
// size. Readers take the payload from the id on with its length: each checks
// the length before it reads any field and is false (the record untouched)
// for a null or too short message; bytes past the layout are ignored. Records
// are counted only from whole records, and a text is read up to its first
// zero byte or its field's end, so no reader reads outside the message.
//
// The match token of 20304 is a secret: kept in memory, never logged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "info/HallBattleRoomsInfo.h"
#include "info/MatchRoomPlayer.h"
#include "info/ResGetRoomList.h"
#include "info/ResMatchSelectList.h"

namespace MatchMessages {

// --- Ids ---------------------------------------------------------------------

// Hall socket.
constexpr int32_t kMatchAddress = 10301;
constexpr int32_t kTeamMatchAddress = 10302;
constexpr int32_t kRoomsAddress = 10304;
constexpr int32_t kMatchAddressReply = 20301;
constexpr int32_t kTeamMatchAddressReply = 20302;
constexpr int32_t kRoomsAddressReply = 20304;
// The match server of a room another player invited to (the go-room exchange).
constexpr int32_t kGoRoom = 10303;
constexpr int32_t kGoRoomReply = 20303;

// Match socket, requests.
constexpr int32_t kMatchLogin = 30301;
constexpr int32_t kStartTeamMatch = 30306;
constexpr int32_t kStartRoomGame = 30315;
constexpr int32_t kRemovePlayer = 30316;
constexpr int32_t kRoomList = 30317;
constexpr int32_t kOpenRoom = 30318;
constexpr int32_t kJoinRoom = 30320;
constexpr int32_t kLeaveRoom = 30321;
constexpr int32_t kCreateRoom = 30325;
constexpr int32_t kChangeSide = 30326;
constexpr int32_t kAddRobot = 30327;
constexpr int32_t kRobotLevel = 30328;
constexpr int32_t kWatchRoom = 30329;
constexpr int32_t kCancelMatch = 30331;
constexpr int32_t kRobotBattle = 30332;
constexpr int32_t kChat = 30401;
constexpr int32_t kSwapUnit = 30402;
constexpr int32_t kChooseTech = 30403;
constexpr int32_t kConfirmSelect = 30405;
constexpr int32_t kWithdrawSelect = 30406;
constexpr int32_t kReady = 30407;
constexpr int32_t kCancelReady = 30408;
constexpr int32_t kHeartbeat = 30501;

// Match socket, replies and pushes.
constexpr int32_t kMatchLoginResult = 40301;
constexpr int32_t kTeamMatchState = 40306;
constexpr int32_t kReadyList = 40308;
constexpr int32_t kRoomState = 40309;
constexpr int32_t kSelectList = 40312;
constexpr int32_t kGameStart = 40313;
constexpr int32_t kStartReply = 40315;
constexpr int32_t kRemoved = 40316;
constexpr int32_t kRoomListReply = 40317;
constexpr int32_t kOpenState = 40318;
constexpr int32_t kJoinReply = 40320;
constexpr int32_t kLeaveReply = 40321;
constexpr int32_t kPlayerEntered = 40322;
constexpr int32_t kPlayerLeft = 40323;
constexpr int32_t kCreateReply = 40325;
constexpr int32_t kSideChanged = 40326;
constexpr int32_t kRobotLevelChanged = 40328;
constexpr int32_t kWatchReply = 40329;
constexpr int32_t kReadyFail = 40330;
constexpr int32_t kCancelReply = 40331;
constexpr int32_t kRobotBattleReply = 40332;
constexpr int32_t kMatchError = 40333;
constexpr int32_t kChatLine = 40401;
constexpr int32_t kUnitSwapped = 40402;
constexpr int32_t kTechChosen = 40403;
constexpr int32_t kSelectConfirmed = 40405;
constexpr int32_t kSelectWithdrawn = 40406;
constexpr int32_t kPlayerReady = 40407;
constexpr int32_t kReadyCancelled = 40408;
constexpr int32_t kHeartbeatAnswer = 40501;

constexpr int32_t replyIdOf(int32_t request) { return request + 10000; }

// Requests the server answers with a message of another id: the removed
// player gets 40316, an added robot arrives as 40322. A time-out watch on the
// reply id would report them although nothing failed.
constexpr int32_t kAnsweredByPush[] = {kRemovePlayer, kAddRobot};

// --- Sizes -------------------------------------------------------------------

constexpr size_t kIdBytes = 4;

// Fields.
constexpr size_t kRoomNameField = 30;
constexpr size_t kCreateNameMost = 27;  // a zero always follows the name of 30325
constexpr size_t kPasswordField = 7;
constexpr size_t kRobotNameField = 50;
constexpr size_t kChatTextField = 200;
constexpr size_t kChatNameField = 50;
constexpr size_t kHostField = 150;
constexpr size_t kTokenField = 200;
constexpr int kRobotRecords = 5;
constexpr int kReadyFailPlayers = 6;

// Requests (whole).
constexpr size_t kIdOnlySize = 4;
constexpr size_t kMatchLoginSize = 12;
constexpr size_t kRemovePlayerSize = 12;
constexpr size_t kOpenRoomSize = 5;
constexpr size_t kRoomEntrySize = 15;  // 30320 and 30329
constexpr size_t kCreateRoomSize = 51;
constexpr size_t kChangeSideSize = 14;
constexpr size_t kAddRobotSize = 56;
constexpr size_t kRobotLevelSize = 64;
constexpr size_t kRobotRecordBytes = 54;
constexpr size_t kRobotBattleSize = 278;
constexpr size_t kChatSize = 214;
constexpr size_t kSwapUnitSize = 12;
constexpr size_t kChooseTechSize = 6;
constexpr size_t kMatchAddressSize = 6;  // 10301 and 10302
constexpr size_t kGoRoomSize = 16;

// Replies (the bytes read; longer messages are accepted).
constexpr size_t kMatchLoginResultSize = 16;
constexpr size_t kTeamMatchStateSize = 16;
constexpr size_t kReadyListHeader = 8;
constexpr size_t kRoomStateHeader = 65;
constexpr size_t kSelectListHeader = 762;
constexpr size_t kSelectPlayersAt = 10;
constexpr size_t kSelectSkillsAt = 742;
constexpr size_t kGameStartSize = 169;
constexpr size_t kStartReplySize = 8;
constexpr size_t kOpenStateSize = 5;
constexpr size_t kStatusSize = 6;  // 40320, 40321, 40325, 40329, 40331, 40332, 40333
constexpr size_t kPlayerEnteredSize = 135;
constexpr size_t kPlayerLeftSize = 21;
constexpr size_t kSideChangedSize = 22;
constexpr size_t kRobotLevelChangedSize = 14;
constexpr size_t kReadyFailSize = 54;
constexpr size_t kChatLineSize = 264;
constexpr size_t kUnitSwappedSize = 20;
constexpr size_t kTechChosenSize = 16;
constexpr size_t kPlayerIdSize = 12;  // 40405 to 40408
constexpr size_t kRoomsAddressSize = 368;  // 20304 and 20303
constexpr size_t kMatchAddressReplySize = 366;  // 20301 and 20302, read by the controller

// The records and messages, pinned to their layouts.
static_assert(MatchRoomPlayer::kBytes == 131, "a room seat is 131 bytes");
static_assert(ResMatchSelectList::MatchPlayer::kBytes == 122, "a selection slot is 122 bytes");
static_assert(ResGetRoomList::kRecordBytes == 48, "a room of the list is 48 bytes");
static_assert(kRobotRecordBytes == 2 + 2 + kRobotNameField, "a robot record is 54 bytes");
static_assert(kMatchLoginSize == kIdBytes + 8 && kRemovePlayerSize == kIdBytes + 8, "30301, 30316");
static_assert(kOpenRoomSize == kIdBytes + 1, "30318");
static_assert(kRoomEntrySize == kIdBytes + 4 + kPasswordField, "30320, 30329");
static_assert(kCreateRoomSize == 50 + 1 && 43 + kPasswordField == 50 && 4 + kRoomNameField == 34, "30325");
static_assert(kChangeSideSize == kIdBytes + 8 + 2, "30326");
static_assert(kAddRobotSize == kIdBytes + 2 + kRobotNameField, "30327");
static_assert(kRobotLevelSize == kIdBytes + 8 + 2 + kRobotNameField, "30328");
static_assert(kRobotBattleSize == kIdBytes + 4 + kRobotRecords * kRobotRecordBytes, "30332");
static_assert(kChatSize == kIdBytes + 2 + 8 + kChatTextField, "30401");
static_assert(kSwapUnitSize == kIdBytes + 4 + 4 && kChooseTechSize == kIdBytes + 2, "30402, 30403");
static_assert(kMatchAddressSize == kIdBytes + 2, "10301, 10302");
static_assert(kGoRoomSize == kIdBytes + 2 + 4 + 4 + 2, "10303");
static_assert(kMatchLoginResultSize == kIdBytes + 3 * 4 && kTeamMatchStateSize == kIdBytes + 3 * 4, "40301, 40306");
static_assert(kRoomStateHeader == 61 + 4, "40309");
static_assert(kSelectSkillsAt == kSelectPlayersAt + ResMatchSelectList::kPlayers * ResMatchSelectList::MatchPlayer::kBytes &&
                  kSelectListHeader == kSelectSkillsAt + ResMatchSelectList::kSkills * ResMatchSelectList::SkillInfo::kBytes,
              "40312");
static_assert(kGameStartSize == 168 + 1 && 12 + kHostField == 162, "40313");
static_assert(kPlayerEnteredSize == kIdBytes + MatchRoomPlayer::kBytes, "40322");
static_assert(kPlayerLeftSize == kIdBytes + 8 + 8 + 1, "40323");
static_assert(kSideChangedSize == 20 + 2 && kRobotLevelChangedSize == 12 + 2, "40326, 40328");
static_assert(kReadyFailSize == 6 + kReadyFailPlayers * 8, "40330");
static_assert(kChatLineSize == 64 + kChatTextField && 14 + kChatNameField == 64, "40401");
static_assert(kUnitSwappedSize == 12 + 4 + 4 && kTechChosenSize == 12 + 4 && kPlayerIdSize == kIdBytes + 8, "40402-8");
static_assert(kRoomsAddressSize == 168 + kTokenField && 10 + kHostField == 160, "20304");

// --- Records -----------------------------------------------------------------

// 40301.
struct MatchLoginResult {
  int32_t roomType = 0;
  int32_t battleServerId = 0;
  int32_t status = 0;  // the screen to open
};
// 40306: the matching times of a team.
struct TeamMatchState {
  int32_t status = 0;      // 1: matching has started
  int32_t estimate = 0;    // offset 8: the second time value (40309's 61)
  int32_t waited = 0;      // offset 12: the first time value (40309's 57)
};
// 40308.
struct ReadyList {
  int32_t countdown = 0;
  std::vector<MatchRoomPlayer> players;
};
// 40309: the room after entering a room or a match.
struct RoomState {
  int32_t roomId = 0;
  int16_t roomType = 0;
  int16_t teamState = 0;  // 4 formed, 12 matching (room types 301, 410, 420)
  int64_t ownerId = 0;
  int32_t mapId = 0;
  bool open = false;
  std::string roomName;
  uint16_t spectators = 0;
  int32_t waited = 0;    // offset 57, the first time value
  int32_t estimate = 0;  // offset 61, the second time value
  std::vector<MatchRoomPlayer> players;
};
// 40312.
struct SelectList {
  int32_t value = 0;  // the selection time, seconds
  ResMatchSelectList::MatchPlayer players[ResMatchSelectList::kPlayers];
  ResMatchSelectList::SkillInfo skills[ResMatchSelectList::kSkills];
  std::vector<ResMatchSelectList::UnitInfo> units;
};
// 40313.
struct GameStart {
  int32_t result = 0;  // 1: the battle starts
  std::string host;
  uint16_t port = 0;
  int32_t mapId = 0;
  bool fog = false;
};
// 40323. It carries no team: a leaver counts as seated unless an earlier
// 40322 put the id at side 999.
struct PlayerLeft {
  int64_t leaverId = 0;
  int64_t newOwnerId = 0;  // above 0 replaces the owner
  bool disbanded = false;
};
// 40326.
struct SideChanged {
  int64_t playerId = 0;
  int16_t side = 0;
};
// 40328.
struct RobotLevelChanged {
  int64_t playerId = 0;
  int16_t level = 0;
};
// 40330.
struct ReadyFail {
  int16_t result = 0;
  int64_t playerIds[kReadyFailPlayers] = {};
};
// 40401.
struct ChatLine {
  std::string nickname;
  std::string text;
};
// 40402.
struct UnitSwapped {
  int64_t playerId = 0;
  int32_t unitIn = 0;
  int32_t unitOut = 0;
};
// 40403.
struct TechChosen {
  int64_t playerId = 0;
  int32_t techId = 0;
};
// 20304: the match server of the custom rooms; 20303, of an invited-to room.
struct RoomsAddress {
  int16_t status = 0;       // 1: granted
  int32_t waitSeconds = 0;  // 20303 with status 11: seconds until joining is allowed again
  std::string host;
  int32_t port = 0;
  std::string token;  // secret
};
// One robot of 30332.
struct RobotRecord {
  int16_t level = 0;
  int16_t team = 0;
  std::string name;
};

// --- Readers -----------------------------------------------------------------

bool readMatchLoginResult(const void* message, unsigned length, MatchLoginResult& login);
bool readTeamMatchState(const void* message, unsigned length, TeamMatchState& state);
// Below 8 bytes refused; the entries are the whole records after the countdown.
bool readReadyList(const void* message, unsigned length, ReadyList& list);
// Below 65 bytes refused; the seats are the whole records after the header.
bool readRoomState(const void* message, unsigned length, RoomState& room);
// Below 762 bytes refused; the units are the whole 4-byte entries after it.
bool readSelectList(const void* message, unsigned length, SelectList& list);
bool readGameStart(const void* message, unsigned length, GameStart& start);
// 40315: the int32 status.
bool readStartReply(const void* message, unsigned length, int32_t& status);
// 40318: the open state in force.
bool readOpenState(const void* message, unsigned length, bool& open);
// The int16 after the id: 40320, 40321, 40325, 40329, 40331, 40332 and 40333.
bool readStatus(const void* message, unsigned length, int16_t& status);
// 40322: the entering player. A record that names no player (id 0 or
// below) is refused unless it is a spectator's (side 999).
bool readPlayerEntered(const void* message, unsigned length, MatchRoomPlayer& player);
bool readPlayerLeft(const void* message, unsigned length, PlayerLeft& left);
bool readSideChanged(const void* message, unsigned length, SideChanged& changed);
bool readRobotLevelChanged(const void* message, unsigned length, RobotLevelChanged& changed);
bool readReadyFail(const void* message, unsigned length, ReadyFail& fail);
bool readChatLine(const void* message, unsigned length, ChatLine& line);
bool readUnitSwapped(const void* message, unsigned length, UnitSwapped& swapped);
bool readTechChosen(const void* message, unsigned length, TechChosen& chosen);
// 40405, 40406, 40407, 40408: the player concerned.
bool readPlayerId(const void* message, unsigned length, int64_t& playerId);
// 20304 and 20303 (one layout).
bool readRoomsAddress(const void* message, unsigned length, RoomsAddress& address);
// 40317: the whole 48-byte rooms after the id (none for a null message).
std::vector<HallBattleRoomsInfo::BattleRoomsInfo> readRoomList(const void* message, unsigned length);

// Whole records in messages of `length` bytes.
constexpr size_t readyListCount(size_t length) {
  return length < kReadyListHeader ? 0 : (length - kReadyListHeader) / MatchRoomPlayer::kBytes;
}
constexpr size_t roomStateCount(size_t length) {
  return length < kRoomStateHeader ? 0 : (length - kRoomStateHeader) / MatchRoomPlayer::kBytes;
}
constexpr size_t selectListUnitCount(size_t length) {
  return length < kSelectListHeader ? 0 : (length - kSelectListHeader) / ResMatchSelectList::UnitInfo::kBytes;
}
constexpr size_t roomListCount(size_t length) { return ResGetRoomList::recordCount(length); }

// --- Builders ----------------------------------------------------------------

// A request of the id alone: 30306, 30315, 30317, 30321, 30331, 30405 to
// 30408, 30501 and the hall's 10304.
std::vector<uint8_t> idOnly(int32_t id);
std::vector<uint8_t> matchLogin(int64_t playerId);
// 10301 or 10302.
std::vector<uint8_t> matchAddress(int32_t id, int16_t roomType);
// 10303: where the room of an invitation or a chat link lives.
std::vector<uint8_t> goRoom(int16_t inviteType, int32_t roomId, int32_t matchServerId, int16_t roomType);
std::vector<uint8_t> removePlayer(int64_t playerId);
std::vector<uint8_t> openRoom(bool open);
// 30320 or 30329: the room id and the password, at most 7 bytes, zero-filled.
std::vector<uint8_t> roomEntry(int32_t id, uint32_t roomId, const std::string& password);
// 30325: the name, at most 27 bytes (cut at a character's start), then room
// type 201, the map, the four options and the password.
std::vector<uint8_t> createRoom(const std::string& name, int32_t mapId, bool option1, bool option2, bool option3,
                                bool option4, const std::string& password);
std::vector<uint8_t> changeSide(int64_t playerId, int16_t side);
std::vector<uint8_t> addRobot(int16_t level, const std::string& name);
std::vector<uint8_t> robotLevel(int64_t playerId, int16_t level, const std::string& name);
// 30332: the map and up to five robots, one per seat; missing ones stay zero.
std::vector<uint8_t> robotBattle(int32_t mapId, const std::vector<RobotRecord>& robots);
// 30401: the scope and the text, its first 200 bytes at most (cut at a
// character's start), no terminator when it fills them.
std::vector<uint8_t> chatLine(int16_t scope, const std::string& text);
std::vector<uint8_t> swapUnit(int32_t unitIn, int32_t unitOut);
std::vector<uint8_t> chooseTech(int16_t techId);

// The first bytes of `text`, at most `most`, ending before a UTF-8
// continuation byte so no character is cut.
size_t fittedLength(const std::string& text, size_t most);

}  // namespace MatchMessages
