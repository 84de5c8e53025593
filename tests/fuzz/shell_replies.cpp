// Arbitrary bytes as each hall and match reply the controller and the hall
// scene read: no reader reads outside the message (the sanitizers watch), a
// short message reads nothing, counts come from whole records, and the texts
// stay within their fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/ShellReplies.h"

// Runs one message through each reader and compares the answer with the message length alone: a
// reader must accept exactly when the length reaches its fixed size. Each reader fills its own
// fresh result, so no check depends on an earlier one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly `size` bytes, so reading past the end is caught.
  std::vector<uint8_t> message(data, data + size);
  // An empty vector's data() may or may not be null, so null is passed explicitly to have the
  // readers meet it with length 0.
  const void* bytes = message.empty() ? nullptr : message.data();
  const unsigned length = static_cast<unsigned>(message.size());

  int32_t result = 0;
  // Comparing the two booleans catches both faults, a short message accepted and a long enough one
  // refused.
  if (ShellReplies::readHallLoginResult(bytes, length, result) != (length >= ShellReplies::kHallLoginResultSize)) {
    std::abort();
  }
  ShellReplies::MatchAddress address;
  // A refusal must also leave the host empty, so no half-read address remains.
  if (ShellReplies::readMatchAddress(bytes, length, address)) {
    if (length < ShellReplies::kMatchAddressSize || address.host.size() > ShellReplies::kMatchHostField ||
        address.token.size() > ShellReplies::kMatchTokenField) {
      std::abort();
    }
  } else if (length >= ShellReplies::kMatchAddressSize || !address.host.empty()) {
    std::abort();
  }
  ShellReplies::MatchLoginResult login;
  if (ShellReplies::readMatchLoginResult(bytes, length, login) != (length >= ShellReplies::kMatchLoginResultSize)) {
    std::abort();
  }
  ShellReplies::ReadyFail fail;
  if (ShellReplies::readReadyFail(bytes, length, fail) != (length >= ShellReplies::kReadyFailSize)) std::abort();
  int16_t value = 0;
  if (ShellReplies::readShortResult(bytes, length, value) != (length >= ShellReplies::kShortResultSize)) std::abort();
  ShellReplies::RoomUpdate room;
  if (ShellReplies::readRoomUpdate(bytes, length, room)) {
    // The lengths are unsigned, so a message ending before the players would wrap the subtraction
    // to a huge count; it has 0 seats instead. The division drops a partial record: two and a half
    // records give 2 seats.
    const unsigned seats = length < ShellReplies::kRoomUpdatePlayersAt
                               ? 0
                               : (length - ShellReplies::kRoomUpdatePlayersAt) / MatchRoomPlayer::kBytes;
    if (length < ShellReplies::kRoomUpdateFixedSize || room.roomName.size() > ShellReplies::kRoomNameField ||
        room.players.size() != seats) {
      std::abort();
    }
    for (const MatchRoomPlayer& player : room.players) {
      if (player.name.size() > MatchRoomPlayer::kNameBytes) std::abort();
    }
  } else if (length >= ShellReplies::kRoomUpdateFixedSize) {
    std::abort();
  }
  ShellReplies::SelectList list;
  if (ShellReplies::readSelectList(bytes, length, list)) {
    // The length test comes first because it stops the unsigned subtraction after it from
    // wrapping.
    if (length < ShellReplies::kSelectListSize ||
        list.units.size() != (length - ShellReplies::kSelectListSize) / ResMatchSelectList::UnitInfo::kBytes) {
      std::abort();
    }
    for (const ResMatchSelectList::MatchPlayer& player : list.players) {
      if (player.nickname.size() > ResMatchSelectList::MatchPlayer::kNicknameBytes) std::abort();
    }
  } else if (length >= ShellReplies::kSelectListSize) {
    std::abort();
  }
  ShellReplies::GameStart start;
  if (ShellReplies::readGameStart(bytes, length, start)) {
    if (length < ShellReplies::kGameStartSize || start.host.size() > ShellReplies::kBattleHostField) std::abort();
  } else if (length >= ShellReplies::kGameStartSize) {
    std::abort();
  }
  return 0;
}
