// Arbitrary bytes as every reply and push of the match messages: no reader
// reads outside the message (the sanitizers watch), a message shorter than
// its layout reads nothing, record counts come from whole records, and the
// texts stay within their fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "info/MatchMessages.h"

namespace {

namespace mm = MatchMessages;

// Aborts rather than using assert, so the checks also hold in builds with NDEBUG and the fuzzer
// records the failing input.
void check(bool ok) {
  if (!ok) std::abort();
}

void checkSeat(const MatchRoomPlayer& player) { check(player.name.size() <= MatchRoomPlayer::kNameBytes); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly `size` bytes, so reading past the end is caught.
  std::vector<uint8_t> message(data, data + size);
  // data() of an empty vector may be null or not, so null is passed explicitly: the readers get a
  // null pointer exactly when the length is 0.
  const void* bytes = message.empty() ? nullptr : message.data();
  const unsigned length = static_cast<unsigned>(message.size());

  mm::MatchLoginResult login;
  // The equality tests both directions: a message one byte short of the layout must be refused,
  // and one of the exact size or longer must be accepted. The other fixed-size readers below are
  // held to the same rule.
  check(mm::readMatchLoginResult(bytes, length, login) == (length >= mm::kMatchLoginResultSize));
  mm::TeamMatchState team;
  check(mm::readTeamMatchState(bytes, length, team) == (length >= mm::kTeamMatchStateSize));
  mm::ReadyList ready;
  // A list may be refused only when it is shorter than its header, so a bare header must still be
  // accepted. The number of players has to match the count derived from the length, not one
  // claimed inside the message.
  if (mm::readReadyList(bytes, length, ready)) {
    check(length >= mm::kReadyListHeader && ready.players.size() == mm::readyListCount(length));
    for (const MatchRoomPlayer& player : ready.players) checkSeat(player);
  } else {
    check(length < mm::kReadyListHeader);
  }
  mm::RoomState room;
  if (mm::readRoomState(bytes, length, room)) {
    check(length >= mm::kRoomStateHeader && room.players.size() == mm::roomStateCount(length));
    check(room.roomName.size() <= mm::kRoomNameField);
    for (const MatchRoomPlayer& player : room.players) checkSeat(player);
  } else {
    check(length < mm::kRoomStateHeader);
  }
  mm::SelectList list;
  // Only the units are compared with a count taken from the length; for the players just the
  // nickname limit is checked.
  if (mm::readSelectList(bytes, length, list)) {
    check(list.units.size() == mm::selectListUnitCount(length));
    for (const auto& player : list.players) check(player.nickname.size() <= ResMatchSelectList::MatchPlayer::kNicknameBytes);
  } else {
    check(length < mm::kSelectListHeader);
  }
  mm::GameStart start;
  // Checked one way only: an accepted message must keep its host within the field, while a refusal
  // is not compared with the length. The entered player and the chat line below are treated
  // likewise.
  if (mm::readGameStart(bytes, length, start)) check(start.host.size() <= mm::kHostField);
  int32_t status32 = 0;
  check(mm::readStartReply(bytes, length, status32) == (length >= mm::kStartReplySize));
  bool open = false;
  check(mm::readOpenState(bytes, length, open) == (length >= mm::kOpenStateSize));
  int16_t status = 0;
  check(mm::readStatus(bytes, length, status) == (length >= mm::kStatusSize));
  MatchRoomPlayer entered;
  if (mm::readPlayerEntered(bytes, length, entered)) checkSeat(entered);
  mm::PlayerLeft left;
  check(mm::readPlayerLeft(bytes, length, left) == (length >= mm::kPlayerLeftSize));
  mm::SideChanged side;
  check(mm::readSideChanged(bytes, length, side) == (length >= mm::kSideChangedSize));
  mm::RobotLevelChanged level;
  check(mm::readRobotLevelChanged(bytes, length, level) == (length >= mm::kRobotLevelChangedSize));
  mm::ReadyFail fail;
  check(mm::readReadyFail(bytes, length, fail) == (length >= mm::kReadyFailSize));
  mm::ChatLine chat;
  if (mm::readChatLine(bytes, length, chat)) {
    check(chat.nickname.size() <= mm::kChatNameField && chat.text.size() <= mm::kChatTextField);
  }
  mm::UnitSwapped swapped;
  check(mm::readUnitSwapped(bytes, length, swapped) == (length >= mm::kUnitSwappedSize));
  mm::TechChosen tech;
  check(mm::readTechChosen(bytes, length, tech) == (length >= mm::kTechChosenSize));
  int64_t player = 0;
  check(mm::readPlayerId(bytes, length, player) == (length >= mm::kPlayerIdSize));
  mm::RoomsAddress address;
  if (mm::readRoomsAddress(bytes, length, address)) {
    check(address.host.size() <= mm::kHostField && address.token.size() <= mm::kTokenField);
  } else {
    check(length < mm::kRoomsAddressSize);
  }
  const auto rooms = mm::readRoomList(bytes, length);
  // This reader returns the rooms themselves instead of a success flag, so a null message must
  // show up as an empty list. Otherwise the size must equal the count for the length.
  check(rooms.size() == (bytes ? mm::roomListCount(length) : 0));
  for (const auto& one : rooms) check(one.name.size() <= ResGetRoomList::kNameBytes);
  return 0;
}
