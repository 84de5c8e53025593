#pragma once
// Battle room types and the room classes that group them.
#include <cstdint>

// The group of a room type, as the room lists, the results and the texts name it.
enum E_ROOM_CLASS : int32_t {
  E_ROOM_CLASS_1 = 1,    // room types 10 to 19
  E_ROOM_CLASS_2 = 2,    // 20 to 29
  E_ROOM_CLASS_3 = 3,    // 30 to 39
  E_ROOM_CLASS_4 = 4,    // 40 to 49
  E_ROOM_CLASS_10 = 10,  // 100 to 199
  E_ROOM_CLASS_20 = 20,  // 200 to 299, and every type outside the other ranges
  E_ROOM_CLASS_30 = 30,  // 300 to 399
  E_ROOM_CLASS_40 = 40,  // 400 to 499
};

E_ROOM_CLASS getRoomClassByRoomType(int roomType);

// The number of players of a battle room type; 0 for a type not listed.
int getRoomHumNumByRoomType(int roomType);
