/*
 * Maps a room type to its class by range and to its player count by an exact list, so type 12 has
 * class 1 but a count of 0.
 */
#include "foundation/RoomTypes.h"

E_ROOM_CLASS getRoomClassByRoomType(int roomType) {
  if (roomType >= 10 && roomType <= 19) return E_ROOM_CLASS_1;
  if (roomType >= 20 && roomType <= 29) return E_ROOM_CLASS_2;
  if (roomType >= 30 && roomType <= 39) return E_ROOM_CLASS_3;
  if (roomType >= 40 && roomType <= 49) return E_ROOM_CLASS_4;
  if (roomType >= 100 && roomType <= 199) return E_ROOM_CLASS_10;
  if (roomType >= 300 && roomType <= 399) return E_ROOM_CLASS_30;
  if (roomType >= 400 && roomType <= 499) return E_ROOM_CLASS_40;
  // Types 200 to 299 have no test above and land here, as do gaps such as 50 to 99.
  return E_ROOM_CLASS_20;
}

int getRoomHumNumByRoomType(int roomType) {
  switch (roomType) {
    case 21:
    case 31:
    case 101:
      return 2;
    case 102:
      return 4;
    case 11:
    case 41:
    case 103:
    case 201:
    case 301:
    case 410:
    case 420:
      return 6;
    default:
      return 0;
  }
}
