// The room list from the match server's reply bytes: record counts from
// whole records only, every field at its offset, names bounded by their field,
// and lookups outside the list answering none.
#include "info/HallBattleRoomsInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "info/ResGetRoomList.h"

namespace {

std::vector<uint8_t> fromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t at = 0; at + 1 < hex.size(); at += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)));
  return bytes;
}

// Message 40317 with two rooms:
//   room 0x01020304 "North Gate", fog 1, no watching, map 3001, open, no password, 3 of 8 players, state 2;
//   room -2 "x", no fog, watching, map 0x7fffffff, closed, password, -1 of 258 players, state 1.
const std::vector<uint8_t> kTwoRooms = fromHex(
    "7d9d0000040302014e6f727468204761746500000000000000000000000000000000000000000100b90b000001000300"
    "08000200feffffff7800000000000000000000000000000000000000000000000000000000000001ffffff7f0001ffff"
    "02010100");

// The reply id followed by `count` records of zeros, each with its name
// field filled by `name` (cut at 30 bytes, no terminator added).
std::vector<uint8_t> repliesWithNames(size_t count, const std::string& name, size_t extraBytes = 0) {
  std::vector<uint8_t> bytes(ResGetRoomList::kHeaderBytes + count * ResGetRoomList::kRecordBytes + extraBytes, 0);
  for (size_t index = 0; index < count; ++index) {
    uint8_t* field = bytes.data() + ResGetRoomList::kHeaderBytes + index * ResGetRoomList::kRecordBytes +
                     ResGetRoomList::kNameAt;
    for (size_t at = 0; at < name.size() && at < ResGetRoomList::kNameBytes; ++at) field[at] = static_cast<uint8_t>(name[at]);
  }
  return bytes;
}

class HallBattleRoomsInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { Singleton<HallBattleRoomsInfo>::singletonClearFunc(); }
  void TearDown() override { Singleton<HallBattleRoomsInfo>::singletonClearFunc(); }

  static HallBattleRoomsInfo& rooms() { return *HallBattleRoomsInfo::instance(true); }
  // Fills the store from a heap copy of exactly `length` bytes, so that a
  // read past them is caught by the address sanitizer.
  static void receive(const std::vector<uint8_t>& bytes, size_t length) {
    std::vector<uint8_t> exact(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    exact.shrink_to_fit();
    rooms().initInfo(exact.empty() ? nullptr : exact.data(), static_cast<unsigned>(exact.size()));
  }
};

TEST_F(HallBattleRoomsInfoTest, EveryFieldComesFromItsOffset) {
  receive(kTwoRooms, kTwoRooms.size());
  ASSERT_EQ(rooms().getRoomCount(), 2);
  const auto first = rooms().getRoomInfoByindex(0);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->roomId, 0x01020304);
  EXPECT_EQ(first->name, "North Gate");
  EXPECT_EQ(first->fog, 1);
  EXPECT_EQ(first->watching, 0);
  EXPECT_EQ(first->mapId, 3001);
  EXPECT_EQ(first->open, 1);
  EXPECT_EQ(first->password, 0);
  EXPECT_EQ(first->players, 3);
  EXPECT_EQ(first->capacity, 8);
  EXPECT_EQ(first->state, HallBattleRoomsInfo::kStateInBattle);

  const auto second = rooms().getRoomInfoByindex(1);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->roomId, -2);
  EXPECT_EQ(second->name, "x");
  EXPECT_EQ(second->fog, 0);
  EXPECT_EQ(second->watching, 1);
  EXPECT_EQ(second->mapId, 0x7fffffff);
  EXPECT_EQ(second->open, 0);
  EXPECT_EQ(second->password, 1);
  EXPECT_EQ(second->players, -1) << "a signed 16-bit count, widened";
  EXPECT_EQ(second->capacity, 258);
  EXPECT_EQ(second->state, 1);
}

TEST_F(HallBattleRoomsInfoTest, OnlyWholeRecordsAfterTheIdAreRead) {
  struct LengthCase {
    const char* name;
    size_t length;
    int rooms;
  };
  const std::vector<uint8_t> longest = repliesWithNames(2, "room", 20);
  const LengthCase cases[] = {
      {"nothing", 0, 0},
      {"part of the id", 3, 0},
      {"the id alone", 4, 0},
      {"a record without the id's bytes before it", 48, 0},
      {"one record and a part", 4 + 48 + 20, 1},
      {"two records", 4 + 96, 2},
      {"two records and a part", 4 + 96 + 20, 2},
  };
  for (const LengthCase& row : cases) {
    receive(longest, row.length);
    EXPECT_EQ(rooms().getRoomCount(), row.rooms) << row.name;
    for (int index = 0; index < row.rooms; ++index) EXPECT_EQ(rooms().getRoomInfoByindex(index)->name, "room");
  }
}

TEST_F(HallBattleRoomsInfoTest, NamesEndAtTheirFirstZeroOrTheirField) {
  struct NameCase {
    std::string written;
    std::string read;
  };
  const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
  const NameCase cases[] = {
      {thirty.substr(0, 29), thirty.substr(0, 29)},
      {thirty, thirty},  // no zero byte: the field's 30 bytes, never the fog byte after it
      {"", ""},
      {std::string("ab\0cd", 5), "ab"},
  };
  for (const NameCase& row : cases) {
    std::vector<uint8_t> bytes = repliesWithNames(1, row.written);
    bytes[ResGetRoomList::kHeaderBytes + ResGetRoomList::kFogAt] = 'Z';
    receive(bytes, bytes.size());
    ASSERT_EQ(rooms().getRoomCount(), 1);
    EXPECT_EQ(rooms().getRoomInfoByindex(0)->name, row.read) << row.written.size() << " bytes written";
  }
}

TEST_F(HallBattleRoomsInfoTest, LookupsOutsideTheListAndClearingGiveNothing) {
  receive(kTwoRooms, kTwoRooms.size());
  for (const int index : {-1, 2, 1000}) EXPECT_FALSE(rooms().getRoomInfoByindex(index).has_value()) << index;
  // A copy stays as it was when the next reply replaces the list.
  const auto kept = rooms().getRoomInfoByindex(0);
  receive(repliesWithNames(1, "other"), 4 + 48);
  EXPECT_EQ(kept->name, "North Gate");
  EXPECT_EQ(rooms().getRoomInfoByindex(0)->name, "other");
  rooms().updateInfo(kTwoRooms.data(), static_cast<unsigned>(kTwoRooms.size()));
  EXPECT_EQ(rooms().getRoomCount(), 1) << "updates leave the list to the full replies";
  rooms().clearData();
  EXPECT_EQ(rooms().getRoomCount(), 0);
  EXPECT_FALSE(rooms().getRoomInfoByindex(0).has_value());
}

}  // namespace
