#pragma once
// The match socket's room-list reply: an int32 message id, then one packed
// little-endian record of 48 bytes per custom battle room. The reply is read
// from its payload bytes with bounded readers, never cast to a structure.
#include <cstddef>
#include <cstdint>

struct ResGetRoomList {
  static constexpr int32_t kMessageId = 40317;
  static constexpr size_t kHeaderBytes = 4;
  static constexpr size_t kRecordBytes = 48;
  static constexpr size_t kNameBytes = 30;

  // Offsets inside a record.
  static constexpr size_t kRoomIdAt = 0;    // int32
  static constexpr size_t kNameAt = 4;      // 30 bytes, ends at the first zero byte or the field's end
  static constexpr size_t kFogAt = 34;      // uint8
  static constexpr size_t kWatchingAt = 35; // uint8
  static constexpr size_t kMapIdAt = 36;    // int32
  static constexpr size_t kOpenAt = 40;     // uint8
  static constexpr size_t kPasswordAt = 41; // uint8
  static constexpr size_t kPlayersAt = 42;  // int16
  static constexpr size_t kCapacityAt = 44; // int16
  static constexpr size_t kStateAt = 46;    // int16

  // The whole records after the message id in a payload of `length` bytes; a
  // trailing part of a record is not one.
  static constexpr size_t recordCount(size_t length) {
    return length < kHeaderBytes ? 0 : (length - kHeaderBytes) / kRecordBytes;
  }
};
