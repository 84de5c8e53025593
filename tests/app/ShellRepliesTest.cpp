// The readers of the hall and match replies: a reply one byte short reads
// nothing, an oversized one reads its layout only, texts stop at their zero
// byte or their field's end; each message sits in a buffer of exactly its
// length, so the sanitizers see any read past it. And the requests' bytes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/ShellReplies.h"
#include "support/LoopbackGameServer.h"

namespace {

using testsupport::LoopbackGameServer;

// A heap copy of exactly `bytes`, so one byte further is out of bounds.
struct Exact {
  // The copy carries no closing zero, unlike std::string's own buffer, so a reader that looks for
  // the end of a text past the message runs into memory the sanitizer guards.
  explicit Exact(const std::string& bytes) : size(static_cast<unsigned>(bytes.size())), data(new char[bytes.size()]) {
    std::copy(bytes.begin(), bytes.end(), data.get());
  }
  unsigned size;
  std::unique_ptr<char[]> data;
};

// `layout` is the length the reply must have, and `read` returns true when the reader accepts the
// message and the fields hold what `whole` was built from. One bool carries both, so a false can
// mean a refusal or a wrong value.
struct ReaderCase {
  const char* name;
  std::string whole;
  unsigned layout;
  std::function<bool(const void*, unsigned)> read;
};

TEST(ShellReplies, ShortRepliesReadNothingAndOversizedOnesOnlyTheirLayout) {
  const std::vector<ReaderCase> cases = {
      {"20101", LoopbackGameServer::hallLoginResult(1), 8,
       [](const void* m, unsigned l) {
         // The start value is one the reply does not carry, so r == 1 shows that the reader wrote
         // it.
         int32_t r = -9;
         return ShellReplies::readHallLoginResult(m, l, r) && r == 1;
       }},
      {"20301", LoopbackGameServer::matchAddress(20301, 1, 30, "10.0.0.5", 9301, 12, "tok"), 366,
       [](const void* m, unsigned l) {
         // The host and token fields take 150 and 200 of the 366 bytes, which leaves 16 for the
         // message id and the numbers.
         ShellReplies::MatchAddress a;
         return ShellReplies::readMatchAddress(m, l, a) && a.status == 1 && a.waitSeconds == 30 && a.host == "10.0.0.5" &&
                a.port == 9301 && a.matchServerId == 12 && a.token == "tok";
       }},
      {"40301", LoopbackGameServer::matchLoginResult(301, 4, 10), 16,
       [](const void* m, unsigned l) {
         ShellReplies::MatchLoginResult r;
         return ShellReplies::readMatchLoginResult(m, l, r) && r.roomType == 301 && r.battleServerId == 4 && r.status == 10;
       }},
      {"40330", LoopbackGameServer::readyFail(1, {5, 6, 7, 8, 9, 7000000001LL}), 54,
       [](const void* m, unsigned l) {
         // The 54 bytes are 4 for the message id, 2 for the result and 6 * 8 for the player ids.
         // The last id is above 2^32, so a reader that took 32 bits of it would fail here.
         ShellReplies::ReadyFail f;
         return ShellReplies::readReadyFail(m, l, f) && f.result == 1 && f.playerIds[0] == 5 &&
                f.playerIds[5] == 7000000001LL;
       }},
      {"40331", LoopbackGameServer::shortResult(40331, 2), 6,
       [](const void* m, unsigned l) {
         int16_t v = 0;
         return ShellReplies::readShortResult(m, l, v) && v == 2;
       }},
      // The room update's fixed fields alone: the seats that may follow are whole records only.
      {"40309", LoopbackGameServer::roomUpdate(5, 201, 4, 9000000001LL, 33, true, "room", 7, {}).substr(0, 57), 57,
       [](const void* m, unsigned l) {
         // The 40 bytes added to the oversized copy are less than one seat, whose name alone takes
         // 50, so the list of players has to stay empty there too.
         ShellReplies::RoomUpdate r;
         return ShellReplies::readRoomUpdate(m, l, r) && r.value == 5 && r.roomClass == 201 && r.state == 4 &&
                r.ownerId == 9000000001LL && r.value2 == 33 && r.flag && r.roomName == "room" && r.number == 7 &&
                r.players.empty();
       }},
      {"40312", LoopbackGameServer::selectList(30, {LoopbackGameServer::selectPlayer(9000000001LL, "n", 9, 3, 4, 2)}, {7}, {}),
       762,
       [](const void* m, unsigned l) {
         // The length is subtracted last, after the reader has accepted the message. With 761
         // bytes the reader's false ends the chain first, so the unsigned l - 762 does not wrap.
         ShellReplies::SelectList r;
         // The oversized copy's 40 extra bytes are ten whole units.
         return ShellReplies::readSelectList(m, l, r) && r.value == 30 && r.players[0].playerId == 9000000001LL &&
                r.players[0].nickname == "n" && r.players[0].color == 9 && r.players[0].skillId == 3 &&
                r.players[0].head == 4 && r.players[0].team == 2 && !r.players[1].isUsed() &&
                r.skills[0].skillId == 7 && r.skills[1].skillId == 0 && r.units.size() == (l - 762) / 4;
       }},
      {"40313", LoopbackGameServer::gameStart(1, "10.0.0.9", 9100, 4, true), 169,
       [](const void* m, unsigned l) {
         ShellReplies::GameStart r;
         return ShellReplies::readGameStart(m, l, r) && r.result == 1 && r.host == "10.0.0.9" && r.port == 9100 &&
                r.mapId == 4 && r.fog;
       }},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cuts below count from `layout`, so a builder whose length differs from it ends the test
    // here instead of giving misleading results further on.
    ASSERT_EQ(c.whole.size(), c.layout);
    const Exact whole(c.whole);
    EXPECT_TRUE(c.read(whole.data.get(), whole.size));
    const Exact shortBy1(c.whole.substr(0, c.layout - 1));
    EXPECT_FALSE(c.read(shortBy1.data.get(), shortBy1.size));
    // The filler is not zero, so a value that wrongly takes in bytes behind the layout differs
    // from the expected one.
    const Exact oversized(c.whole + std::string(40, '\x7f'));
    EXPECT_TRUE(c.read(oversized.data.get(), oversized.size));
    // The length is the full one here, so a check of the length alone would let the null pointer
    // through.
    EXPECT_FALSE(c.read(nullptr, c.layout)) << "a null message reads nothing";
  }
}

TEST(ShellReplies, UnterminatedTextsStopAtTheEndOfTheirFields) {
  // Both texts fill their fields to the last byte and leave no room for a zero, so the reader has
  // to stop by the field's width. The id is 20302 here and 20301 in the table above: one reader
  // serves both.
  std::string reply = LoopbackGameServer::matchAddress(20302, 1, 0, std::string(150, 'h'), 9, 3, std::string(200, 't'));
  const Exact exact(reply);
  ShellReplies::MatchAddress address;
  ASSERT_TRUE(ShellReplies::readMatchAddress(exact.data.get(), exact.size, address));
  EXPECT_EQ(address.host, std::string(150, 'h'));
  EXPECT_EQ(address.port, 9) << "the port after a full host field is its own";
  EXPECT_EQ(address.matchServerId, 3);
  EXPECT_EQ(address.token, std::string(200, 't'));

  // The hall's match replies: a full room name, seat name, nickname and battle host.
  const Exact room(LoopbackGameServer::roomUpdate(1, 201, 1, 1, 1, false, std::string(30, 'r'), 0xBEEF,
                                                  {LoopbackGameServer::roomPlayer(2, std::string(50, 'p'), 1)}));
  ShellReplies::RoomUpdate update;
  ASSERT_TRUE(ShellReplies::readRoomUpdate(room.data.get(), room.size, update));
  EXPECT_EQ(update.roomName, std::string(30, 'r'));
  // Both bytes of 0xBEEF are nonzero, so a name read past its 30 bytes would pick them up as text.
  // The value, 48879, is also above the signed 16-bit range, so the number has to be read as
  // unsigned.
  EXPECT_EQ(update.number, 0xBEEF) << "the number after a full name is its own";
  ASSERT_EQ(update.players.size(), 1u);
  EXPECT_EQ(update.players[0].name, std::string(50, 'p'));
  EXPECT_EQ(update.players[0].team, 1);
  const Exact list(LoopbackGameServer::selectList(1, {LoopbackGameServer::selectPlayer(2, std::string(50, 'n'), 3, 0, 0, 1)},
                                                  {}, {}));
  ShellReplies::SelectList selection;
  ASSERT_TRUE(ShellReplies::readSelectList(list.data.get(), list.size, selection));
  EXPECT_EQ(selection.players[0].nickname, std::string(50, 'n'));
  EXPECT_EQ(selection.players[0].color, 3);
  const Exact start(LoopbackGameServer::gameStart(1, std::string(150, 'b'), 77, 5, false));
  ShellReplies::GameStart game;
  ASSERT_TRUE(ShellReplies::readGameStart(start.data.get(), start.size, game));
  EXPECT_EQ(game.host, std::string(150, 'b'));
  EXPECT_EQ(game.port, 77);
}

TEST(ShellReplies, RequestsHaveTheirPackedLayouts) {
  // Building the string from iterators keeps zero bytes, so the comparison covers the whole
  // message and does not stop at the first zero.
  const auto text = [](const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
  // The closing zero is part of the request and is appended as a char, because a literal "abc\0"
  // would lose it on the way into std::string.
  EXPECT_EQ(text(ShellReplies::hallLogin("abc")), LoopbackGameServer::message(10101, std::string("abc") + '\0'));
  // An empty text still sends its zero: 4 bytes of message id and 1 of text make 5.
  EXPECT_EQ(ShellReplies::hallLogin("").size(), 5u);
  EXPECT_EQ(text(ShellReplies::idOnly(30501)), LoopbackGameServer::message(30501));
  EXPECT_EQ(text(ShellReplies::matchAddress(10302, 301)), LoopbackGameServer::message(10302, LoopbackGameServer::int16(301)));
  EXPECT_EQ(text(ShellReplies::matchLogin(7000000001LL)),
            LoopbackGameServer::message(30301, LoopbackGameServer::int64(7000000001LL)));
}

}  // namespace
