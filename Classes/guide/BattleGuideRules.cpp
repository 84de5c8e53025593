/*
 * Turns tutorial step rows into data the battle can act on, with free functions that keep no state
 * a caller could change. Numbers and texts are read by column index, and units are picked from a
 * caller's list by life, owner group and type. Positions come from parsed text or from rings
 * around a tile, and the encoders pack such points into command bytes. Nothing here sends a
 * command or alters a unit.
 */
#include "guide/BattleGuideRules.h"

#include <cstdlib>

#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleWire.h"
#include "battle/logic/LogicUnit.h"
#include "foundation/CFGGuide.h"
#include "foundation/UnitTypeIds.h"

namespace battleguide {

namespace {

const std::string& noText() {
  static const std::string empty;
  return empty;
}

// c8 = 0 takes every unit, any other value not special to a filter one type.
bool typeOrAll(const LogicUnit& unit, int32_t c8) { return c8 == 0 || unit.getUnitType() == c8; }

bool isSoldier(const LogicUnit& unit) { return unit.getUnitClass() == kUnitClassSoldier; }
bool isBuilding(const LogicUnit& unit) { return unit.getUnitClass() == kUnitClassBuilding; }
bool isHarvester(const LogicUnit& unit) { return unit.getUnitType() == unittype::kHarvester; }

}  // namespace

// These indexes must agree with the cases of textColumn and the gaps in column: index 10 gives 0
// there and row.text10 in textColumn.
bool isTextColumn(int index) { return index == 1 || index == 10 || index == 15 || index == 16; }

int32_t column(const CFGGuide& row, int index) {
  switch (index) {
    case 0: return row.id;
    case 2: return row.nextId;
    case 3: return row.param3;
    case 4: return row.param4;
    case 5: return row.param5;
    case 6: return row.param6;
    case 7: return row.param7;
    case 8: return row.param8;
    case 9: return row.param9;
    case 11: return row.param11;
    case 12: return row.param12;
    case 13: return row.param13;
    case 14: return row.param14;
    case 17: return row.param17;
    default: return 0;
  }
}

const std::string& textColumn(const CFGGuide& row, int index) {
  switch (index) {
    case 1: return row.text;
    case 10: return row.text10;
    case 15: return row.text15;
    case 16: return row.text16;
    default: return noText();
  }
}

bool inOwnerGroup(const LogicUnit& unit, int group, const Owner& own) {
  const BattlePlayer* player = unit.getPlayer();
  switch (group) {
    case 1: return player != nullptr && player->getPlayerId() == own.playerId;
    case 2: return player != nullptr && player->getTeam() != own.team;
    case 3: return player != nullptr && player->getTeam() == own.team && player->getPlayerId() != own.playerId;
    // A unit without a player fails groups 1 to 3 but passes here, so group 0 also takes ownerless
    // units.
    default: return true;
  }
}

bool passesFilter(const LogicUnit& unit, UnitFilter filter, int32_t c8) {
  switch (filter) {
    case UnitFilter::Type:
      // No special values apply: c8 = 0 matches only type 0 here, not every unit as in the other
      // filters.
      return unit.getUnitType() == c8;
    case UnitFilter::Soldier:
      return c8 == 2 ? isSoldier(unit) : typeOrAll(unit, c8);
    case UnitFilter::SoldierNoHarvester:
      return c8 == 2 ? isSoldier(unit) && !isHarvester(unit) : typeOrAll(unit, c8);
    case UnitFilter::Wide:
    case UnitFilter::WideAllSoldiers:
      // Codes 1 to 3 are settled before typeOrAll, so unit types with those numbers cannot be
      // asked for under these filters. With c8 = 2 a harvester of soldier class passes
      // WideAllSoldiers but fails Wide, while c8 = 4 is a plain type match.
      if (c8 == 1) return isSoldier(unit) || isBuilding(unit);
      if (c8 == 2) return isSoldier(unit) && (filter == UnitFilter::WideAllSoldiers || !isHarvester(unit));
      if (c8 == 3) return isBuilding(unit);
      return typeOrAll(unit, c8);
  }
  return false;
}

bool isLive(const LogicUnit& unit) { return unit.getHp() > 0; }

std::vector<LogicUnit*> pickUnits(const std::vector<LogicUnit*>& units, int group, UnitFilter filter, int32_t c8,
                                  const Owner& own) {
  std::vector<LogicUnit*> picked;
  for (LogicUnit* unit : units) {
    // The list must hold no null entries, as each is dereferenced. The result holds the same
    // pointers, not copies, so it is usable only while the units exist.
    if (isLive(*unit) && inOwnerGroup(*unit, group, own) && passesFilter(*unit, filter, c8)) picked.push_back(unit);
  }
  return picked;
}

LogicUnit* lastLiveOfType(const std::vector<LogicUnit*>& units, int32_t type, int group, const Owner& own) {
  LogicUnit* last = nullptr;
  for (LogicUnit* unit : units) {
    if (isLive(*unit) && unit->getUnitType() == type && inOwnerGroup(*unit, group, own)) last = unit;
  }
  return last;
}

LogicUnit* firstLiveOfType(const std::vector<LogicUnit*>& units, int32_t type, int group, const Owner& own) {
  for (LogicUnit* unit : units) {
    if (isLive(*unit) && unit->getUnitType() == type && inOwnerGroup(*unit, group, own)) return unit;
  }
  return nullptr;
}

int countLiveOfType(const std::vector<LogicUnit*>& units, int32_t type, int group, const Owner& own) {
  int count = 0;
  for (const LogicUnit* unit : units) {
    if (isLive(*unit) && unit->getUnitType() == type && inOwnerGroup(*unit, group, own)) ++count;
  }
  return count;
}

bool within(const engine::Vec2& a, const engine::Vec2& b, float range) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  // The edge counts as inside: (0,0) and (3,4) with range 5 compare 25 <= 25. Squaring makes the
  // sign of the range irrelevant.
  return dx * dx + dy * dy <= range * range;
}

std::vector<engine::Vec2> ringTiles(int32_t tx, int32_t ty, int count) {
  std::vector<engine::Vec2> tiles;
  if (count <= 0) return tiles;
  // Rounds up to rings of eight: count 10 gives 17 / 8 = 2, with the first ring used whole and the
  // second only for (tx, ty+2) and (tx, ty-2).
  const int rings = (count + 7) / 8;
  for (int i = 1; i <= rings; ++i) {
    const int32_t ring[8][2] = {{tx, ty + i},     {tx, ty - i},     {tx + i, ty},     {tx - i, ty},
                                {tx + i, ty + i}, {tx - i, ty - i}, {tx + i, ty - i}, {tx - i, ty + i}};
    for (const auto& tile : ring) {
      if (static_cast<int>(tiles.size()) == count) return tiles;
      tiles.emplace_back(static_cast<float>(tile[0]), static_cast<float>(tile[1]));
    }
  }
  return tiles;
}

std::vector<std::string> splitText(const std::string& text, char separator) {
  std::vector<std::string> parts;
  // Empty text gives no parts at all, while "a||b" gives three and "a|" gives two, the last empty.
  if (text.empty()) return parts;
  size_t from = 0;
  while (true) {
    const size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

namespace {

// A whole decimal number (optional sign, digits, one optional point), as a float.
bool readNumber(const std::string& text, float& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const double read = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0') return false;
  // Negated so that NaN, which fails both comparisons, is rejected, as are the infinities strtod
  // can read. On failure value keeps what it held.
  if (!(read >= -1.0e7 && read <= 1.0e7)) return false;
  value = static_cast<float>(read);
  return true;
}

}  // namespace

std::vector<engine::Vec2> readPoints(const std::string& text) {
  std::vector<engine::Vec2> points;
  for (const std::string& item : splitText(text, '|')) {
    const std::vector<std::string> xy = splitText(item, ',');
    float x = 0.0f;
    float y = 0.0f;
    // Exactly two fields are required: "3,4|7|5,6" gives (3,4) and (5,6), and an item "1,2,3" is
    // dropped whole.
    if (xy.size() == 2 && readNumber(xy[0], x) && readNumber(xy[1], y)) points.emplace_back(x, y);
  }
  return points;
}

int32_t leadingInt(const std::string& text) {
  // Parsing stops at the first character that cannot continue the number, so "12ab" gives 12 and
  // "ab" gives 0.
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT32_MAX || value < INT32_MIN) return 0;
  return static_cast<int32_t>(value);
}

std::vector<uint8_t> encodeCreateUnits(int64_t playerId, int16_t unitType, const std::vector<engine::Vec2>& tiles) {
  BattleWireWriter out;
  out.reserve(kCreateUnitsHead + kCreateUnitsRecord * tiles.size());
  out.append<int32_t>(kCreateUnitsCommand).append<int64_t>(playerId);
  for (const engine::Vec2& tile : tiles) out.append<int16_t>(unitType).append<float>(tile.x).append<float>(tile.y);
  return out.bytes();
}

std::vector<uint8_t> encodeBuildFor(int16_t unitType, const engine::Vec2& tile, int64_t playerId) {
  BattleWireWriter out;
  out.append<int32_t>(kBuildForCommand).append<int16_t>(unitType).append<float>(tile.x).append<float>(tile.y);
  // The zero between tile and player id is part of the layout: 4 + 2 + 4 + 4 + 4 + 8 makes the 26
  // bytes of kBuildForSize.
  out.append<int32_t>(0).append<int64_t>(playerId);
  return out.bytes();
}

std::vector<uint8_t> encodePause() {
  BattleWireWriter out;
  out.append<int32_t>(kPauseCommand);
  return out.bytes();
}

std::vector<uint8_t> encodeLocalReport(int32_t logicTimeMs) {
  BattleWireWriter out(kLocalReportSize);
  out.put<int32_t>(0, kLocalReportId);
  out.put<int32_t>(4, -1).put<int32_t>(8, -1).put<int64_t>(12, 0);
  // Fields are packed without padding, so the int16 at 20 puts the seconds at 22. Integer division
  // drops part seconds: 61999 ms is stored as 61.
  out.put<int16_t>(20, 1).put<int32_t>(22, logicTimeMs / 1000);
  out.put<int16_t>(26, 0);
  return out.bytes();
}

}  // namespace battleguide
