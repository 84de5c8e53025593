/*
 * Decodes one seat by copying each field from its fixed byte offset into a fresh MatchRoomPlayer;
 * no length is checked here.
 */
#include "info/MatchRoomPlayer.h"

#include "info/PackedRecord.h"

MatchRoomPlayer MatchRoomPlayer::read(const uint8_t* bytes) {
  MatchRoomPlayer player;
  player.playerId = packed::at<int64_t>(bytes, 0);
  player.name = packed::text(bytes, 12, kNameBytes);
  player.readyState = packed::at<int16_t>(bytes, 62);
  player.copiedState = packed::at<int16_t>(bytes, 64);
  player.robot = packed::at<uint8_t>(bytes, 110) != 0;
  player.robotLevel = packed::at<int16_t>(bytes, 111);
  player.copiedLevel = packed::at<int16_t>(bytes, 113);
  player.head = packed::at<int32_t>(bytes, 115);
  player.headFrame = packed::at<int16_t>(bytes, 119);
  player.sex = packed::at<int32_t>(bytes, 121);
  player.militaryRank = packed::at<int32_t>(bytes, 125);
  // Team takes bytes 129 and 130, the end of the record, so a field read further on would need a
  // larger kBytes.
  player.team = packed::at<int16_t>(bytes, 129);
  return player;
}
