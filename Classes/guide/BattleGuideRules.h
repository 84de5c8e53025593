#pragma once
// What the battle tutorial's steps read and send, free of any screen: the
// columns of a step row, the owner groups and unit filters that pick units
// from the battle's unit list, the tiles around a point that new units stand
// on, and the byte layouts of the tutorial's battle commands (70137 units,
// 70139 a building, 70700 pause) and of the local report that a
// result step shows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

class CFGGuide;
class LogicUnit;

namespace battleguide {

// --- Columns c0 ... c17 of a step row ---
constexpr int kColumnCount = 18;
// Whether column `index` holds text (1, 10, 15, 16) rather than a number.
bool isTextColumn(int index);
// The number of a numeric column (0 for a text column or an index out of range).
int32_t column(const CFGGuide& row, int index);
// The text of a text column (empty for a numeric column or an index out of range).
const std::string& textColumn(const CFGGuide& row, int index);

// --- Units ---
// The owner groups of column 11: 1 own units, 2 units of another team, 3 the
// own team's units of other players, anything else every unit.
struct Owner {
  int64_t playerId = 0;
  int32_t team = 0;
};
bool inOwnerGroup(const LogicUnit& unit, int group, const Owner& own);

// The unit filters of column 8. Filters test the type and category only;
// callers ask `isLive` where only live units count.
enum class UnitFilter {
  Type,                // unit type equals c8
  Soldier,             // 2: soldiers; 0: every unit; else type c8
  SoldierNoHarvester,  // as Soldier, but 2 leaves out the harvester
  Wide,                // 1: soldiers or buildings; 2: soldiers but the harvester; 3: buildings; 0 all; else type
  WideAllSoldiers,     // as Wide, but 2 keeps the harvester
};
bool passesFilter(const LogicUnit& unit, UnitFilter filter, int32_t c8);
bool isLive(const LogicUnit& unit);

// The live units of `units` in `group` under `filter`, in list order.
std::vector<LogicUnit*> pickUnits(const std::vector<LogicUnit*>& units, int group, UnitFilter filter, int32_t c8,
                                  const Owner& own);
// The last (first) live unit of `type` in `group`, in list order; null when none.
LogicUnit* lastLiveOfType(const std::vector<LogicUnit*>& units, int32_t type, int group, const Owner& own);
LogicUnit* firstLiveOfType(const std::vector<LogicUnit*>& units, int32_t type, int group, const Owner& own);
// Live units of `type` in `group`.
int countLiveOfType(const std::vector<LogicUnit*>& units, int32_t type, int group, const Owner& own);

// Whether two points are within `range` of each other (squared distances, no square root).
bool within(const engine::Vec2& a, const engine::Vec2& b, float range);

// The first `count` tiles around the tile (tx, ty), ring by ring: for ring i
// (tx, ty+i), (tx, ty-i), (tx+i, ty), (tx-i, ty), (tx+i, ty+i), (tx-i, ty-i),
// (tx+i, ty-i), (tx-i, ty+i).
std::vector<engine::Vec2> ringTiles(int32_t tx, int32_t ty, int count);
// The points of a "x,y|x,y" text; items that are not two numbers are skipped.
std::vector<engine::Vec2> readPoints(const std::string& text);
// The parts of a text split at `separator` (empty parts kept).
std::vector<std::string> splitText(const std::string& text, char separator);
// The leading integer of a text, 0 when it has none.
int32_t leadingInt(const std::string& text);

// --- Commands of the battle link ---
constexpr int32_t kCreateUnitsCommand = 70137;
constexpr int32_t kBuildForCommand = 70139;
constexpr int32_t kPauseCommand = 70700;
constexpr size_t kCreateUnitsHead = 12;
constexpr size_t kCreateUnitsRecord = 10;
constexpr size_t kBuildForSize = 26;
constexpr size_t kPauseSize = 4;

// 70137: int32 id, int64 player id, then per tile {int16 type, float tx, float ty}.
std::vector<uint8_t> encodeCreateUnits(int64_t playerId, int16_t unitType, const std::vector<engine::Vec2>& tiles);
// 70139: int32 id, int16 type, float tx, float ty, int32 0, int64 player id.
std::vector<uint8_t> encodeBuildFor(int16_t unitType, const engine::Vec2& tile, int64_t playerId);
// 70700: the id only.
std::vector<uint8_t> encodePause();

// The local report of a result step: int32 80026, int32 -1, int32 -1, int64
// 0, int16 1 (the winner team), int32 seconds, int16 0 (room type), then the
// room id and its creation time, both 0.
constexpr int32_t kLocalReportId = 80026;
constexpr size_t kLocalReportSize = 36;
std::vector<uint8_t> encodeLocalReport(int32_t logicTimeMs);

}  // namespace battleguide
