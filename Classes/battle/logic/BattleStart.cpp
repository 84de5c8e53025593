/*
 * Converts the battle start message between its byte layout and BattleStartMessage. parse checks
 * sizes and counts first, fills a local message with the help of readPlayer, then checks the
 * values and hands the result over only on success. encode writes the same offsets through
 * writePlayer, so a layout change must be made on both sides. The player area has room for ten
 * records whatever the count (35 + 10 * 340 = 3435), which keeps the unit list at a fixed place.
 */
#include "battle/logic/BattleStart.h"

#include "battle/logic/BattleWire.h"
#include "battle/map/MapManager.h"

namespace {

// `at` is the record's first byte and the offsets are relative to it. Bytes between the named
// fields are skipped. parse has already proved that the ten record places are present, so these
// reads stay in range.
BattleStartPlayer readPlayer(const BattleWireReader& in, size_t at) {
  BattleStartPlayer player;
  player.playerId = in.i64(at + 0);
  player.recordValue = in.i32(at + 8);
  player.headId = in.i16(at + 12);
  player.headFrame = in.i16(at + 14);
  player.name = in.text(at + 20, 50);
  player.colorId = in.i16(at + 72);
  player.team = in.i16(at + 74);
  player.gold = in.i32(at + 76);
  player.crystal = in.i32(at + 80);
  player.robotFlag = in.i16(at + 90);
  player.robotGroup = in.i16(at + 92);
  for (size_t i = 0; i < 10; ++i) {
    // A choice takes 24 bytes, of which 4 to 11 are not read. The last one starts at 94 + 9 * 24 =
    // 310 and ends at 334, exactly where missileType begins.
    const size_t choice = at + 94 + i * 24;
    player.choices[i].unitType = in.i32(choice + 0);
    player.choices[i].percentA = in.u32(choice + 12);
    player.choices[i].percentB = in.u32(choice + 16);
    player.choices[i].percentC = in.u32(choice + 20);
  }
  player.missileType = in.u16(at + 334);
  player.robotLevel = in.u16(at + 338);
  return player;
}

// Mirrors readPlayer offset by offset. Skipped bytes keep the zeros of encode's buffer. A name
// over 50 bytes is cut and then has no closing NUL, which the reader accepts because it also stops
// at the field's end.
void writePlayer(BattleWireWriter& out, size_t at, const BattleStartPlayer& player) {
  out.put<int64_t>(at + 0, player.playerId);
  out.put<int32_t>(at + 8, player.recordValue);
  out.put<int16_t>(at + 12, player.headId);
  out.put<int16_t>(at + 14, player.headFrame);
  out.putText(at + 20, 50, player.name);
  out.put<int16_t>(at + 72, player.colorId);
  out.put<int16_t>(at + 74, player.team);
  out.put<int32_t>(at + 76, player.gold);
  out.put<int32_t>(at + 80, player.crystal);
  out.put<int16_t>(at + 90, player.robotFlag);
  out.put<int16_t>(at + 92, player.robotGroup);
  for (size_t i = 0; i < 10; ++i) {
    const size_t choice = at + 94 + i * 24;
    out.put<int32_t>(choice + 0, player.choices[i].unitType);
    out.put<uint32_t>(choice + 12, player.choices[i].percentA);
    out.put<uint32_t>(choice + 16, player.choices[i].percentB);
    out.put<uint32_t>(choice + 20, player.choices[i].percentC);
  }
  out.put<uint16_t>(at + 334, player.missileType);
  out.put<uint16_t>(at + 338, player.robotLevel);
}

}  // namespace

BattleStartMessage::Status BattleStartMessage::parse(const void* data, size_t size, BattleStartMessage& out) {
  const BattleWireReader in(data, size);
  // The fixed part is required even for a message with one player and no units: 3438 bytes are
  // Short, 3439 are enough.
  if (!in.has(0, kUnitsOffset)) return Status::Short;
  if (in.i32(0) != kMessageId) return Status::WrongId;
  const int32_t playerCount = in.i32(31);
  if (playerCount < 0 || playerCount > kMaxPlayers) return Status::BadPlayerCount;
  const int32_t unitBytes = in.i32(kUnitLengthOffset);
  // The sign must be tested before the cast, since a negative length would turn into a huge
  // size_t.
  if (unitBytes < 0 || !in.has(kUnitsOffset, static_cast<size_t>(unitBytes))) return Status::BadUnitLength;

  // Filled locally so that a later rejection leaves the caller's object unchanged.
  BattleStartMessage message;
  message.battleTime = in.i32(8);
  message.roomClass = in.i16(20);
  message.roomId = in.i32(22);
  message.battleNumber = in.i32(26);
  message.revealSwitch = in.u8(30);
  for (int32_t k = 0; k < playerCount; ++k) {
    message.players.push_back(readPlayer(in, kPlayersOffset + static_cast<size_t>(k) * kPlayerRecordSize));
  }
  // The length counts bytes, and a partial record at the end is ignored: 80 bytes give 2 units and
  // leave 8 unread.
  const size_t unitCount = static_cast<size_t>(unitBytes) / kUnitRecordSize;
  for (size_t i = 0; i < unitCount; ++i) {
    const size_t at = kUnitsOffset + i * kUnitRecordSize;
    BattleStartUnit unit;
    unit.ownerId = in.i64(at + 0);
    unit.unitType = in.i16(at + 8);
    unit.tileX = in.f32(at + 18);
    unit.tileY = in.f32(at + 22);
    message.units.push_back(unit);
  }
  if (in.overran()) return Status::Short;  // cannot happen after the checks above
  // Values that enter the battle's arithmetic are checked here, where they
  // come in: resources are counts, and a unit stands on a tile of some map.
  for (const BattleStartPlayer& player : message.players) {
    if (player.gold < 0 || player.crystal < 0 || player.gold > kMostResources || player.crystal > kMostResources) {
      return Status::BadResources;
    }
  }
  constexpr float kMostTile = static_cast<float>(MapManager::kMaxTilesPerSide);
  for (const BattleStartUnit& unit : message.units) {
    // Both ends are included, so a coordinate equal to the largest map side passes.
    const bool onSomeMap = unit.tileX >= 0.0f && unit.tileX <= kMostTile && unit.tileY >= 0.0f && unit.tileY <= kMostTile;
    if (!onSomeMap) return Status::BadUnitPlace;  // NaN fails every comparison too
  }
  out = std::move(message);
  return Status::Ok;
}

const char* BattleStartMessage::statusText(Status status) {
  switch (status) {
    case Status::Ok: return "ok";
    case Status::Short: return "shorter than its fixed part";
    case Status::WrongId: return "not a start message";
    case Status::BadPlayerCount: return "impossible player count";
    case Status::BadUnitLength: return "unit list longer than the message";
    case Status::BadResources: return "a player's gold or crystal outside 0..1000000000";
    case Status::BadUnitPlace: return "a unit placed outside the largest map";
  }
  return "?";
}

std::vector<uint8_t> BattleStartMessage::encode() const {
  // Sized for the whole message at once and zeroed, so bytes no field covers go out as 0. Two
  // units make 3439 + 72 = 3511 bytes.
  BattleWireWriter out(kUnitsOffset + units.size() * kUnitRecordSize);
  out.put<int32_t>(0, kMessageId);
  out.put<int32_t>(4, battlewire::kNoFrame);
  out.put<int32_t>(8, battleTime);
  out.put<int16_t>(20, roomClass);
  out.put<int32_t>(22, roomId);
  out.put<int32_t>(26, battleNumber);
  out.put<uint8_t>(30, revealSwitch);
  // Players past the tenth are dropped, because an eleventh record would start at 3435 and run
  // over the unit length and the units.
  const size_t count = players.size() < static_cast<size_t>(kMaxPlayers) ? players.size() : kMaxPlayers;
  out.put<int32_t>(31, static_cast<int32_t>(count));
  for (size_t k = 0; k < count; ++k) writePlayer(out, kPlayersOffset + k * kPlayerRecordSize, players[k]);
  // Bytes, not a count: two units store 72.
  out.put<int32_t>(kUnitLengthOffset, static_cast<int32_t>(units.size() * kUnitRecordSize));
  for (size_t i = 0; i < units.size(); ++i) {
    const size_t at = kUnitsOffset + i * kUnitRecordSize;
    out.put<int64_t>(at + 0, units[i].ownerId);
    out.put<int16_t>(at + 8, units[i].unitType);
    out.put<float>(at + 18, units[i].tileX);
    out.put<float>(at + 22, units[i].tileY);
  }
  return out.bytes();
}
