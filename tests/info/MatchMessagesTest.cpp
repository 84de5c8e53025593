// The match messages: every request's bytes against a hex fixture, every
// reply read back from the loopback server's builders (written apart from the
// readers), counts of whole records only, texts bounded by their fields, and
// every truncation of every reply reading nothing past its end (each
// truncated copy is its own allocation, so the address sanitizer sees it).
#include "info/MatchMessages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/LoopbackGameServer.h"

namespace {

using testsupport::LoopbackGameServer;
namespace mm = MatchMessages;

// Writes two lowercase digits for each byte, high half first, so 0x0a becomes "0a". Fixtures are
// compared as text and must therefore be lowercase and keep their leading zeros.
std::string hexOf(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Hex of little-endian values and zero runs, for readable fixtures.
std::string zeros(size_t count) { return std::string(count * 2, '0'); }
// Takes the bytes of the string itself and adds no terminator. A fixture has to spell out the
// padding: "Bot" in a 50-byte field is textHex("Bot") + zeros(47).
std::string textHex(const std::string& text) {
  return hexOf(std::vector<uint8_t>(text.begin(), text.end()));
}

// One request and what it must look like. The builder is a std::function rather than a plain
// pointer because the long chat case captures a local string. The size stands beside the hex so
// that it can also be compared with the size the loopback server expects for that message id.
struct RequestCase {
  const char* name;
  std::function<std::vector<uint8_t>()> build;
  size_t size;
  std::string hex;
};

// Multi-byte numbers in the fixtures are little-endian: 7000000001 is 0x1a13b8601 and appears as
// 01863ba101000000, and the room type 301 is 0x012d and appears as 2d01. Fixed text fields are
// filled up with zeros, so a request has the same length whatever its text: both create-room rows
// are 51 bytes, 4 + 30 + 2 + 4 + 3 + 7 + 1.
TEST(MatchMessagesTest, RequestsHaveTheirExactBytes) {
  // Longer than the 200 bytes of text a chat request carries, so the fixture below holds only 200
  // of them. The case captures this string by reference, so it has to live until the loop has
  // called the builder.
  const std::string longText(250, 'x');
  const std::vector<RequestCase> cases = {
      {"heartbeat", [] { return mm::idOnly(mm::kHeartbeat); }, 4, "25770000"},
      {"cancel matching", [] { return mm::idOnly(mm::kCancelMatch); }, 4, "7b760000"},
      {"ready", [] { return mm::idOnly(mm::kReady); }, 4, "c7760000"},
      {"rooms address", [] { return mm::idOnly(mm::kRoomsAddress); }, 4, "40280000"},
      {"match login", [] { return mm::matchLogin(7000000001LL); }, 12, "5d760000" "01863ba101000000"},
      {"match address", [] { return mm::matchAddress(mm::kMatchAddress, 101); }, 6, "3d2800006500"},
      {"team match address", [] { return mm::matchAddress(mm::kTeamMatchAddress, 301); }, 6, "3e2800002d01"},
      {"remove player", [] { return mm::removePlayer(5); }, 12, "6c760000" "0500000000000000"},
      {"open room", [] { return mm::openRoom(true); }, 5, "6e76000001"},
      {"join without password", [] { return mm::roomEntry(mm::kJoinRoom, 0x01020304, ""); }, 15,
       "70760000" "04030201" + zeros(7)},
      {"watch with password", [] { return mm::roomEntry(mm::kWatchRoom, 9, "123456"); }, 15,
       "79760000" "09000000" + textHex("123456") + "00"},
      {"create room", [] { return mm::createRoom("Room", 17, true, false, true, true, "42"); }, 51,
       "75760000" + textHex("Room") + zeros(26) + "c900" "11000000" "01" "01" "00" + textHex("42") + zeros(5) + "01"},
      {"create room name cut at 27",
       [] { return mm::createRoom(std::string(40, 'n'), 0, false, true, false, false, ""); }, 51,
       "75760000" + textHex(std::string(27, 'n')) + zeros(3) + "c900" + zeros(4) + "00" "00" "01" + zeros(7) + "00"},
      {"change side", [] { return mm::changeSide(6, 2); }, 14, "76760000" "0600000000000000" "0200"},
      {"add robot", [] { return mm::addRobot(3, "Bot"); }, 56, "77760000" "0300" + textHex("Bot") + zeros(47)},
      {"robot level", [] { return mm::robotLevel(8, 2, "Bo"); }, 64,
       "78760000" "0800000000000000" "0200" + textHex("Bo") + zeros(48)},
      {"robot battle", [] { return mm::robotBattle(21, {{1, 2, "A"}, {3, 1, "B"}}); }, 278,
       "7c760000" "15000000" "0100" "0200" + textHex("A") + zeros(49) + "0300" "0100" + textHex("B") + zeros(49) +
           zeros(3 * 54)},
      {"chat of 10 bytes", [] { return mm::chatLine(2, "0123456789"); }, 214,
       "c1760000" "0200" + zeros(8) + textHex("0123456789") + zeros(190)},
      {"chat of 250 bytes", [&] { return mm::chatLine(0, longText); }, 214,
       "c1760000" "0000" + zeros(8) + textHex(std::string(200, 'x'))},
      {"swap unit", [] { return mm::swapUnit(101, 202); }, 12, "c2760000" "65000000" "ca000000"},
      {"choose tech", [] { return mm::chooseTech(7); }, 6, "c37600000700"},
  };
  // Each row is built once and checked three ways, with the row's name in the message. The
  // expectations do not stop the test, so one wrong request does not hide the others.
  for (const RequestCase& c : cases) {
    const std::vector<uint8_t> bytes = c.build();
    EXPECT_EQ(bytes.size(), c.size) << c.name;
    EXPECT_EQ(hexOf(bytes), c.hex) << c.name;
    // Rebuilds the message id from the first three bytes, lowest first, and asks the server how
    // long such a request is. For the heartbeat, 25 77 00 gives 0x7725. The fourth byte can be
    // left out because it is zero in every id listed above.
    EXPECT_EQ(LoopbackGameServer::requestSize(static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16)),
              c.size)
        << c.name;
  }
}

// The name is 28 bytes, one more than the 27 a room name may keep. The cut has to step back from
// 27 to 26, the end of the thirteenth character, or the room name would end in half a UTF-8
// sequence.
TEST(MatchMessagesTest, CutTextsEndAtACharactersStart) {
  // "é" is two bytes: 27 bytes would split the fourteenth.
  std::string name;
  for (int i = 0; i < 14; ++i) name += "\xc3\xa9";
  const std::vector<uint8_t> bytes = mm::createRoom(name, 0, false, false, false, false, "");
  // The name field starts after the 4-byte id, so 4 + 25 is the second byte of the thirteenth
  // character and the last one kept. The byte after it must already be padding, not the 0xc3 that
  // begins the fourteenth.
  EXPECT_EQ(bytes[4 + 25], 0xa9);
  EXPECT_EQ(bytes[4 + 26], 0x00);
  // For one-byte characters the result is simply the smaller of the text's length and the limit,
  // here 2 of 3 bytes and then all 3.
  EXPECT_EQ(mm::fittedLength("abc", 2), 2u);
  EXPECT_EQ(mm::fittedLength("abc", 5), 3u);
}

// Copies by iterator and not through a C string, so the zero bytes inside a binary payload are
// kept and the vector has exactly the payload's length.
std::vector<uint8_t> bytesOf(const std::string& payload) { return std::vector<uint8_t>(payload.begin(), payload.end()); }

// Each reply is built by the server, copied into the shared buffer and read into a new result. The
// reads are asserted, because comparing fields after a refused read would only report noise.
// Fields that could be confused carry different values, such as head 7 and head frame 3, or robot
// level 2 and copied level 5, so a reader that swaps them fails.
TEST(MatchMessagesTest, RepliesReadBack) {
  LoopbackGameServer::Seat p;
  p.playerId = 11;
  p.name = "Ann";
  p.ready = 1;
  p.copiedState = 4;
  p.robot = true;
  p.robotLevel = 2;
  p.copiedLevel = 5;
  p.head = 7;
  p.headFrame = 3;
  p.sex = 2;
  p.militaryRank = 1200;
  p.team = 2;
  const std::string seat = LoopbackGameServer::seat(p);
  // The seat is embedded in the ready list, the room state and the player-entered message. If the
  // server's record and the reader's differed in length, every record after the first would be
  // shifted, so the test stops here instead of failing in many places.
  ASSERT_EQ(seat.size(), MatchRoomPlayer::kBytes);

  // Holds the values of the seat built above in one place, since three different replies carry the
  // same seat and must all give it back unchanged.
  auto expectSeat = [&](const MatchRoomPlayer& read) {
    EXPECT_EQ(read.playerId, 11);
    EXPECT_EQ(read.name, "Ann");
    EXPECT_EQ(read.readyState, 1);
    EXPECT_EQ(read.copiedState, 4);
    EXPECT_TRUE(read.robot);
    EXPECT_EQ(read.robotLevel, 2);
    EXPECT_EQ(read.copiedLevel, 5);
    EXPECT_EQ(read.head, 7);
    EXPECT_EQ(read.headFrame, 3);
    EXPECT_EQ(read.sex, 2);
    EXPECT_EQ(read.militaryRank, 1200);
    EXPECT_EQ(read.team, 2);
  };

  std::vector<uint8_t> m = bytesOf(LoopbackGameServer::matchLoginResult(101, 3, 2));
  mm::MatchLoginResult login;
  ASSERT_TRUE(mm::readMatchLoginResult(m.data(), m.size(), login));
  EXPECT_EQ(login.roomType, 101);
  EXPECT_EQ(login.battleServerId, 3);
  EXPECT_EQ(login.status, 2);

  m = bytesOf(LoopbackGameServer::teamMatchState(1, 20, 5));
  mm::TeamMatchState team;
  ASSERT_TRUE(mm::readTeamMatchState(m.data(), m.size(), team));
  EXPECT_EQ(team.status, 1);
  EXPECT_EQ(team.estimate, 20);
  EXPECT_EQ(team.waited, 5);

  m = bytesOf(LoopbackGameServer::readyList(10, {seat, seat}));
  mm::ReadyList ready;
  ASSERT_TRUE(mm::readReadyList(m.data(), m.size(), ready));
  EXPECT_EQ(ready.countdown, 10);
  ASSERT_EQ(ready.players.size(), 2u);
  // The second seat is the one compared: it is only right if the reader steps by exactly one
  // record, which the first seat could not show.
  expectSeat(ready.players[1]);

  LoopbackGameServer::RoomHeader header;
  header.roomId = 77;
  header.roomType = 301;
  header.teamState = 12;
  header.ownerId = 11;
  header.mapId = 9;
  header.open = true;
  header.name = std::string(30, 'r');  // fills its field: no zero
  header.spectators = 3;
  header.waited = 5;
  header.estimate = 20;
  m = bytesOf(LoopbackGameServer::roomState(header, {seat}));
  mm::RoomState room;
  ASSERT_TRUE(mm::readRoomState(m.data(), m.size(), room));
  EXPECT_EQ(room.roomId, 77);
  EXPECT_EQ(room.roomType, 301);
  EXPECT_EQ(room.teamState, 12);
  EXPECT_EQ(room.ownerId, 11);
  EXPECT_EQ(room.mapId, 9);
  EXPECT_TRUE(room.open);
  EXPECT_EQ(room.roomName, std::string(30, 'r'));
  EXPECT_EQ(room.spectators, 3);
  EXPECT_EQ(room.waited, 5);
  EXPECT_EQ(room.estimate, 20);
  ASSERT_EQ(room.players.size(), 1u);
  expectSeat(room.players[0]);

  m = bytesOf(LoopbackGameServer::selectList(30, {LoopbackGameServer::selectPlayer(11, "Ann", 2, 5, 7, 1)}, {4, 6},
                                             {101, 102, 103}));
  mm::SelectList select;
  ASSERT_TRUE(mm::readSelectList(m.data(), m.size(), select));
  EXPECT_EQ(select.value, 30);
  EXPECT_EQ(select.players[0].playerId, 11);
  EXPECT_EQ(select.players[0].nickname, "Ann");
  // Looks at the second skill for the same reason as the last unit below: a wrong step between
  // records would still read the first one correctly.
  EXPECT_EQ(select.skills[1].skillId, 6);
  ASSERT_EQ(select.units.size(), 3u);
  EXPECT_EQ(select.units[2].unitType, 103);

  m = bytesOf(LoopbackGameServer::gameStart(1, "10.0.0.2", 9100, 14, true));
  mm::GameStart start;
  ASSERT_TRUE(mm::readGameStart(m.data(), m.size(), start));
  EXPECT_EQ(start.host, "10.0.0.2");
  EXPECT_EQ(start.port, 9100);
  EXPECT_EQ(start.mapId, 14);
  EXPECT_TRUE(start.fog);

  m = bytesOf(LoopbackGameServer::startReply(-3));
  int32_t status32 = 0;
  ASSERT_TRUE(mm::readStartReply(m.data(), m.size(), status32));
  // A negative status shows that the value is read as signed.
  EXPECT_EQ(status32, -3);

  m = bytesOf(LoopbackGameServer::openState(true));
  bool open = false;
  ASSERT_TRUE(mm::readOpenState(m.data(), m.size(), open));
  EXPECT_TRUE(open);

  // These seven messages share one layout and one reader. The status -2 is 0xfffe in 16 bits, so a
  // reader that widened it without its sign would give 65534.
  for (int32_t id : {mm::kJoinReply, mm::kLeaveReply, mm::kCreateReply, mm::kWatchReply, mm::kCancelReply,
                     mm::kRobotBattleReply, mm::kMatchError}) {
    m = bytesOf(LoopbackGameServer::shortResult(id, -2));
    int16_t status = 0;
    ASSERT_TRUE(mm::readStatus(m.data(), m.size(), status)) << id;
    EXPECT_EQ(status, -2) << id;
  }

  m = bytesOf(LoopbackGameServer::playerEntered(seat));
  MatchRoomPlayer entered;
  ASSERT_TRUE(mm::readPlayerEntered(m.data(), m.size(), entered));
  expectSeat(entered);

  m = bytesOf(LoopbackGameServer::playerLeft(11, 12, true));
  // 21 bytes are the 4-byte message id, two 8-byte player ids and a one-byte flag. Nothing pads
  // the flag, so the reader cannot lay a normally aligned struct over the message.
  ASSERT_EQ(m.size(), 21u);
  mm::PlayerLeft left;
  ASSERT_TRUE(mm::readPlayerLeft(m.data(), m.size(), left));
  EXPECT_EQ(left.leaverId, 11);
  EXPECT_EQ(left.newOwnerId, 12);
  EXPECT_TRUE(left.disbanded);

  m = bytesOf(LoopbackGameServer::sideChanged(11, 2));
  mm::SideChanged side;
  ASSERT_TRUE(mm::readSideChanged(m.data(), m.size(), side));
  EXPECT_EQ(side.playerId, 11);
  EXPECT_EQ(side.side, 2);

  m = bytesOf(LoopbackGameServer::robotLevelChanged(11, 3));
  mm::RobotLevelChanged level;
  ASSERT_TRUE(mm::readRobotLevelChanged(m.data(), m.size(), level));
  EXPECT_EQ(level.playerId, 11);
  EXPECT_EQ(level.level, 3);

  m = bytesOf(LoopbackGameServer::readyFail(1, {4, 5}));
  mm::ReadyFail fail;
  ASSERT_TRUE(mm::readReadyFail(m.data(), m.size(), fail));
  EXPECT_EQ(fail.result, 1);
  EXPECT_EQ(fail.playerIds[1], 5);
  // Only two ids were given to the builder. The remaining places of the message are zero and must
  // be read as zero, so a caller can tell them from real players.
  EXPECT_EQ(fail.playerIds[5], 0);

  // The text is 200 bytes, the same length at which an outgoing chat line is cut, and must come
  // back whole.
  m = bytesOf(LoopbackGameServer::chatLine("Ann", std::string(200, 't')));
  mm::ChatLine chat;
  ASSERT_TRUE(mm::readChatLine(m.data(), m.size(), chat));
  EXPECT_EQ(chat.nickname, "Ann");
  EXPECT_EQ(chat.text, std::string(200, 't'));

  m = bytesOf(LoopbackGameServer::unitSwapped(11, 101, 202));
  mm::UnitSwapped swapped;
  ASSERT_TRUE(mm::readUnitSwapped(m.data(), m.size(), swapped));
  EXPECT_EQ(swapped.unitIn, 101);
  EXPECT_EQ(swapped.unitOut, 202);

  m = bytesOf(LoopbackGameServer::techChosen(11, 9));
  mm::TechChosen tech;
  ASSERT_TRUE(mm::readTechChosen(m.data(), m.size(), tech));
  EXPECT_EQ(tech.playerId, 11);
  EXPECT_EQ(tech.techId, 9);

  // Four more messages whose only content is one player id, read by the same function. The loop
  // prints the message id on failure, since the reader itself cannot tell them apart here.
  for (int32_t id : {mm::kSelectConfirmed, mm::kSelectWithdrawn, mm::kPlayerReady, mm::kReadyCancelled}) {
    m = bytesOf(LoopbackGameServer::playerMessage(id, 42));
    int64_t player = 0;
    ASSERT_TRUE(mm::readPlayerId(m.data(), m.size(), player)) << id;
    EXPECT_EQ(player, 42) << id;
  }

  // The port 70000 does not fit in 16 bits (it would become 4464), so this value shows that the
  // field is read with its full width.
  m = bytesOf(LoopbackGameServer::roomsAddress(1, "127.0.0.9", 70000, "tok"));
  ASSERT_EQ(m.size(), mm::kRoomsAddressSize);
  mm::RoomsAddress address;
  ASSERT_TRUE(mm::readRoomsAddress(m.data(), m.size(), address));
  EXPECT_EQ(address.status, 1);
  EXPECT_EQ(address.host, "127.0.0.9");
  EXPECT_EQ(address.port, 70000);
  EXPECT_EQ(address.token, "tok");

  m = bytesOf(LoopbackGameServer::roomList(
      {LoopbackGameServer::roomRecord(5, "Five", true, false, 12, true, true, 2, 6, 1)}));
  // 4 bytes of message id and one 48-byte room record.
  ASSERT_EQ(m.size(), 52u);
  const auto rooms = mm::readRoomList(m.data(), m.size());
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].roomId, 5);
  EXPECT_EQ(rooms[0].name, "Five");
  EXPECT_EQ(rooms[0].capacity, 6);
}

// The record counts are not sent but derived from the message length: subtract the fixed part,
// divide by the record size and drop the remainder. A room list of 99 bytes gives (99 - 4) / 48 =
// 1, and a ready list of 8 + 131 + 130 bytes gives 261 / 131 = 1. The lengths sit at the edges,
// where rounding up or forgetting the fixed part would change the result.
TEST(MatchMessagesTest, CountsComeFromWholeRecordsOnly) {
  struct Row {
    const char* name;
    size_t length;
    size_t count;
    // A plain function pointer is enough because the lambdas in the rows capture nothing.
    size_t (*counter)(size_t);
  };
  const Row rows[] = {
      {"room list of the id alone", 4, 0, [](size_t n) { return mm::roomListCount(n); }},
      {"room list of one room", 52, 1, [](size_t n) { return mm::roomListCount(n); }},
      {"room list 47 bytes after the id", 51, 0, [](size_t n) { return mm::roomListCount(n); }},
      {"room list of one room and 47 bytes", 99, 1, [](size_t n) { return mm::roomListCount(n); }},
      {"room state of the header alone", 65, 0, [](size_t n) { return mm::roomStateCount(n); }},
      {"room state of four seats and 100 bytes", 65 + 4 * 131 + 100, 4,
       [](size_t n) { return mm::roomStateCount(n); }},
      {"selection list of the header alone", 762, 0, [](size_t n) { return mm::selectListUnitCount(n); }},
      {"selection list of two units and a part", 762 + 8 + 3, 2,
       [](size_t n) { return mm::selectListUnitCount(n); }},
      {"ready list of the countdown alone", 8, 0, [](size_t n) { return mm::readyListCount(n); }},
      {"ready list of one seat and a part", 8 + 131 + 130, 1, [](size_t n) { return mm::readyListCount(n); }},
  };
  for (const Row& row : rows) EXPECT_EQ(row.counter(row.length), row.count) << row.name;

  // And the readers agree: a 40309 of 65 + 4 × 131 + 100 bytes reads four seats.
  std::string seat = LoopbackGameServer::roomPlayer(3, "x", 1);
  // The 100 trailing bytes are fewer than one 131-byte seat and are not zero, so a reader that
  // took them for a fifth seat would produce a visible player and a count of 5.
  std::string message = LoopbackGameServer::roomState({}, {seat, seat, seat, seat}) + std::string(100, '\x7f');
  mm::RoomState room;
  ASSERT_TRUE(mm::readRoomState(message.data(), message.size(), room));
  EXPECT_EQ(room.players.size(), 4u);
  // A 40317 of 4 bytes reads no room.
  const std::string empty = LoopbackGameServer::roomList({});
  // The message holds nothing but its id, which is a valid empty list and not an error.
  EXPECT_TRUE(mm::readRoomList(empty.data(), empty.size()).empty());
}

TEST(MatchMessagesTest, NamesFillingTheirFieldAreReadWhole) {
  LoopbackGameServer::Seat full;
  full.playerId = 1;
  // 50 bytes fill the name field of a seat and leave no room for a terminating zero. The reader
  // must stop at the field's width; looking for a zero would run on into the next fields and
  // lengthen the name.
  full.name = std::string(50, 'n');
  const std::string message = LoopbackGameServer::playerEntered(LoopbackGameServer::seat(full));
  MatchRoomPlayer player;
  ASSERT_TRUE(mm::readPlayerEntered(message.data(), message.size(), player));
  EXPECT_EQ(player.name, std::string(50, 'n'));
  const std::string rooms =
      LoopbackGameServer::roomList({LoopbackGameServer::roomRecord(1, std::string(30, 'a'), 0, 0, 0, 0, 0, 0, 0, 0)});
  // The 30-byte room name is the same case in a list record. Here at() is used so that an empty
  // list throws instead of reading a room that is not there.
  EXPECT_EQ(mm::readRoomList(rooms.data(), rooms.size()).at(0).name, std::string(30, 'a'));
}

// Every reader over every truncation of its fixture: a reader accepts only
// from its least length on and reads nothing past the copy's end.
TEST(MatchMessagesTest, TruncatedRepliesReadNothingPastTheirEnd) {
  const std::string seat = LoopbackGameServer::roomPlayer(3, "x", 1);
  // The adapters give readers with different result types one signature, and each creates its own
  // result, so nothing is carried over from one length to the next. The least length is the
  // smallest message the reader accepts; 0 marks a reader that has no such answer.
  struct Fixture {
    const char* name;
    std::string message;
    size_t least;
    std::function<bool(const void*, unsigned)> read;
  };
  // For replies that end in a list, the least length covers only the fixed part. The 40309 fixture
  // is 65 + 131 = 196 bytes long: from 65 to 195 bytes the read succeeds without a whole seat, and
  // only at 196 is the seat there.
  const std::vector<Fixture> fixtures = {
      {"40301", LoopbackGameServer::matchLoginResult(1, 2, 3), 16,
       [](const void* m, unsigned n) { mm::MatchLoginResult r; return mm::readMatchLoginResult(m, n, r); }},
      {"40306", LoopbackGameServer::teamMatchState(1, 2, 3), 16,
       [](const void* m, unsigned n) { mm::TeamMatchState r; return mm::readTeamMatchState(m, n, r); }},
      {"40308", LoopbackGameServer::readyList(10, {seat, seat}), 8,
       [](const void* m, unsigned n) { mm::ReadyList r; return mm::readReadyList(m, n, r); }},
      {"40309", LoopbackGameServer::roomState({}, {seat}), 65,
       [](const void* m, unsigned n) { mm::RoomState r; return mm::readRoomState(m, n, r); }},
      {"40312", LoopbackGameServer::selectList(1, {}, {}, {5, 6}), 762,
       [](const void* m, unsigned n) { mm::SelectList r; return mm::readSelectList(m, n, r); }},
      {"40313", LoopbackGameServer::gameStart(1, "h", 1, 1, true), 169,
       [](const void* m, unsigned n) { mm::GameStart r; return mm::readGameStart(m, n, r); }},
      {"40315", LoopbackGameServer::startReply(1), 8,
       [](const void* m, unsigned n) { int32_t r; return mm::readStartReply(m, n, r); }},
      {"40318", LoopbackGameServer::openState(true), 5,
       [](const void* m, unsigned n) { bool r; return mm::readOpenState(m, n, r); }},
      {"40320", LoopbackGameServer::shortResult(40320, 1), 6,
       [](const void* m, unsigned n) { int16_t r; return mm::readStatus(m, n, r); }},
      {"40322", LoopbackGameServer::playerEntered(seat), 135,
       [](const void* m, unsigned n) { MatchRoomPlayer r; return mm::readPlayerEntered(m, n, r); }},
      {"40323", LoopbackGameServer::playerLeft(1, 2, false), 21,
       [](const void* m, unsigned n) { mm::PlayerLeft r; return mm::readPlayerLeft(m, n, r); }},
      {"40326", LoopbackGameServer::sideChanged(1, 2), 22,
       [](const void* m, unsigned n) { mm::SideChanged r; return mm::readSideChanged(m, n, r); }},
      {"40328", LoopbackGameServer::robotLevelChanged(1, 2), 14,
       [](const void* m, unsigned n) { mm::RobotLevelChanged r; return mm::readRobotLevelChanged(m, n, r); }},
      {"40330", LoopbackGameServer::readyFail(1, {}), 54,
       [](const void* m, unsigned n) { mm::ReadyFail r; return mm::readReadyFail(m, n, r); }},
      {"40401", LoopbackGameServer::chatLine("a", "b"), 264,
       [](const void* m, unsigned n) { mm::ChatLine r; return mm::readChatLine(m, n, r); }},
      {"40402", LoopbackGameServer::unitSwapped(1, 2, 3), 20,
       [](const void* m, unsigned n) { mm::UnitSwapped r; return mm::readUnitSwapped(m, n, r); }},
      {"40403", LoopbackGameServer::techChosen(1, 2), 16,
       [](const void* m, unsigned n) { mm::TechChosen r; return mm::readTechChosen(m, n, r); }},
      {"40407", LoopbackGameServer::playerMessage(40407, 1), 12,
       [](const void* m, unsigned n) { int64_t r; return mm::readPlayerId(m, n, r); }},
      {"20304", LoopbackGameServer::roomsAddress(1, "h", 1, "t"), 368,
       [](const void* m, unsigned n) { mm::RoomsAddress r; return mm::readRoomsAddress(m, n, r); }},
      {"40317", LoopbackGameServer::roomList({LoopbackGameServer::roomRecord(1, "a", 0, 0, 0, 0, 0, 0, 0, 0)}), 0,
       [](const void* m, unsigned n) { return !mm::readRoomList(m, n).empty() || n < 52; }},
  };
  for (const Fixture& f : fixtures) {
    // The length passed with the null pointer is the full one, so the refusal must come from the
    // pointer and not from a length that is too short. For the room list this means an empty
    // result at 52 bytes.
    EXPECT_FALSE(f.read(nullptr, static_cast<unsigned>(f.message.size()))) << f.name << " null";
    // Runs up to and including the full length, so each reader is also seen to accept its complete
    // message.
    for (size_t length = 0; length <= f.message.size(); ++length) {
      // Its own allocation of exactly `length` bytes.
      std::vector<uint8_t> cut(f.message.begin(), f.message.begin() + static_cast<long>(length));
      // data() of an empty vector may be null, which would only repeat the null case. The
      // fixture's address gives a pointer that is not null, with a length of 0 that forbids
      // reading from it.
      const bool read = f.read(cut.empty() ? reinterpret_cast<const void*>(&f) : cut.data(),
                               static_cast<unsigned>(length));
      // The room list returns rooms instead of success, and its adapter yields true for any length
      // below 52. Its answer is therefore not compared here; its truncated copies are still read,
      // which is what the sanitizer needs.
      if (f.least > 0) {
        // Compared at every length, so a reader that accepts one byte too early fails just like
        // one that refuses a complete message.
        EXPECT_EQ(read, length >= f.least) << f.name << " of " << length << " bytes";
      }
    }
  }
}

}  // namespace
