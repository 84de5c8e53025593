#pragma once
// The custom battle rooms the room list screen shows, as the match server's
// last room-list reply (ResGetRoomList) gave them, in the reply's order. Each
// reply replaces the list; the screen empties it when it closes.
//
// Rooms are handed out as copies: the next reply replaces the list, which no
// pointer into it would survive. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"

class HallBattleRoomsInfo : public Singleton<HallBattleRoomsInfo> {
 public:
  struct BattleRoomsInfo {
    int32_t roomId = 0;
    std::string name;
    int32_t players = 0;   // players in the room
    int32_t capacity = 0;  // the most players the room takes
    int16_t state = 0;     // kStateInBattle while a battle runs in it
    uint8_t watching = 0;  // watching allowed
    uint8_t open = 0;      // 0: not open, no watching offered
    uint8_t fog = 0;       // fog of war
    uint8_t password = 0;  // locked with a password
    int32_t mapId = 0;
  };

  static constexpr int16_t kStateInBattle = 2;

  HallBattleRoomsInfo() = default;
  virtual ~HallBattleRoomsInfo() = default;

  // Replaces the rooms with the whole records of a room-list reply of
  // `length` bytes (its message id included); a part record at the end is
  // not read.
  void initInfo(const void* reply, unsigned length);
  // One 48-byte room record, which must be whole.
  static BattleRoomsInfo readRoom(const uint8_t* record);
  // The room at `index`; none for an index outside the list.
  std::optional<BattleRoomsInfo> getRoomInfoByindex(int index) const;
  int getRoomCount() const { return static_cast<int>(rooms_.size()); }
  void clearData() { rooms_.clear(); }
  // Room updates change nothing: the list follows the full replies only.
  void updateInfo(const void*, unsigned) {}

 private:
  std::vector<BattleRoomsInfo> rooms_;
};
