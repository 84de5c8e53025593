/*
 * Decodes the selection list's records by fixed byte offsets. The readers get no length, so the
 * caller must first make sure that kBytes bytes are present at the pointer.
 */
#include "info/ResMatchSelectList.h"

#include "info/PackedRecord.h"

ResMatchSelectList::MatchPlayer ResMatchSelectList::MatchPlayer::read(const uint8_t* bytes) {
  MatchPlayer player;
  player.playerId = packed::at<int64_t>(bytes, 0);
  player.nickname = packed::text(bytes, 12, kNicknameBytes);
  player.confirmState = packed::at<int16_t>(bytes, 62);
  player.color = packed::at<int16_t>(bytes, 64);
  player.skillId = packed::at<int32_t>(bytes, 66);
  // Ten 4-byte places at 70, 74 and so on to 106, ending at 110 where the head starts.
  for (int i = 0; i < kGroupUnits; ++i) player.units[i] = packed::at<int32_t>(bytes, 70 + 4 * i);
  player.head = packed::at<int32_t>(bytes, 110);
  player.headFrame = packed::at<int16_t>(bytes, 114);
  player.team = packed::at<int16_t>(bytes, 120);
  return player;
}

ResMatchSelectList::SkillInfo ResMatchSelectList::SkillInfo::read(const uint8_t* bytes) {
  SkillInfo skill;
  // Only the first two of the entry's four bytes are read.
  skill.skillId = packed::at<uint16_t>(bytes, 0);
  return skill;
}

ResMatchSelectList::UnitInfo ResMatchSelectList::UnitInfo::read(const uint8_t* bytes) {
  UnitInfo unit;
  unit.unitType = packed::at<int32_t>(bytes, 0);
  return unit;
}
