/*
 * Turns a map's start layout, a small text file of keywords, into the players and units of a
 * BattleStartMessage. load finds the file and parse fills the layout, after which compose or
 * composeCampaign seats the players and gives each a base; composeTraining needs no layout and
 * sets up two armies. Positions come from freeTiles, which knows the map and the list it is handed
 * but not the units already in the message. The composers append as they go, so the message should
 * start empty and be dropped when one returns false.
 */
#include "battle/robot/RobotStartLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "battle/map/MapManager.h"
#include "battle/map/TileData.h"
#include "engine/platform/FileUtils.h"
#include "foundation/UnitTypeIds.h"

namespace {

// Rings 0 to 29 are searched, so a result lies at most 29 tiles from the seed on either axis.
constexpr int kFreeTileRings = 30;
constexpr int64_t kFirstSeatId = 95001;
constexpr int16_t kPersonGroup = 0;

BattleStartPlayer personSeat(int64_t id, int16_t team, const std::string& name, int32_t gold, int32_t crystal) {
  BattleStartPlayer player = robotstart::robotSeat(id, team, name, gold, crystal, kPersonGroup, 0);
  player.robotFlag = 0;
  return player;
}

// Reads 64 bits so that the range check comes before the narrowing; value is left alone on
// failure. From "12abc" it takes 12, and parse then refuses the rest as an extra word.
bool readCount(std::istringstream& words, int32_t& value) {
  long long read = 0;
  if (!(words >> read) || read < 0 || read > 1000000000LL) return false;
  value = static_cast<int32_t>(read);
  return true;
}

}  // namespace

bool RobotStartLayout::load(int32_t mapData, std::string& error) {
  char name[48];
  std::snprintf(name, sizeof(name), "mapData/%d.start", mapData);
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  if (files.fullPathForFilename(name).empty()) {
    error = std::string("no start layout \"") + name + "\" beside the map";
    return false;
  }
  if (!parse(files.getStringFromFile(name), error)) {
    error = std::string(name) + ": " + error;
    return false;
  }
  return true;
}

// A later gold, crystal or harvesters line replaces an earlier one, while seat lines add up, and
// their order in the file is the seating order. Fields read before a bad line keep their values.
// Blank and comment lines still count towards the reported line number.
bool RobotStartLayout::parse(const std::string& text, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const size_t comment = line.find('#');
    if (comment != std::string::npos) line.erase(comment);
    std::istringstream words(line);
    std::string key;
    if (!(words >> key)) continue;
    bool ok = false;
    if (key == "gold") {
      ok = readCount(words, gold);
    } else if (key == "crystal") {
      ok = readCount(words, crystal);
    } else if (key == "harvesters") {
      ok = readCount(words, harvesters) && harvesters <= 20;
    } else if (key == "seat") {
      int32_t x = 0;
      int32_t y = 0;
      ok = readCount(words, x) && readCount(words, y) && x < 10000 && y < 10000;
      if (ok) seats.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    std::string extra;
    if (!ok || (words >> extra)) {
      error = "line " + std::to_string(number) + " is not understood";
      return false;
    }
  }
  if (seats.empty()) {
    error = "no seat";
    return false;
  }
  return true;
}

namespace robotstart {

// Walks square rings outwards, so nearer rings come first. It may return fewer tiles than count,
// so callers must check the size. Results are tile centres: a seed of 10 gives 10.5.
std::vector<engine::Vec2> freeTiles(const MapManager& map, int seedX, int seedY, int count,
                                    const std::vector<engine::Vec2>& taken) {
  std::vector<engine::Vec2> tiles;
  for (int ring = 0; ring < kFreeTileRings && static_cast<int>(tiles.size()) < count; ++ring) {
    for (int i = -ring; i <= ring && static_cast<int>(tiles.size()) < count; ++i) {
      for (int j = -ring; j <= ring && static_cast<int>(tiles.size()) < count; ++j) {
        // Takes just the ring's edge, as the inner tiles had their turn. The parity test picks
        // tiles like one colour of a chessboard, so no two results share a side: ring 1 offers its
        // 4 corners.
        if (std::max(std::abs(i), std::abs(j)) != ring || (i + j) % 2 != 0) continue;
        const TileData* tile = map.getTileData(seedX + i, seedY + j);
        if (tile == nullptr || tile->block != 0 || tile->used != 0 || tile->noStand != 0) continue;
        const engine::Vec2 at(static_cast<float>(seedX + i) + 0.5f, static_cast<float>(seedY + j) + 0.5f);
        bool clear = true;
        for (const engine::Vec2& other : taken) {
          // More than 2.5 tiles apart on one axis is enough. With a refinery at (50, 50), the
          // centre (52.5, 50.5) is refused and (53.5, 50.5) accepted.
          clear = clear && (std::abs(at.x - other.x) > 2.5f || std::abs(at.y - other.y) > 2.5f);
        }
        if (clear) tiles.push_back(at);
      }
    }
  }
  return tiles;
}

bool addBase(const MapManager& map, BattleStartMessage& start, int64_t owner, int x, int y, int harvesters) {
  const std::vector<engine::Vec2> site = freeTiles(map, x, y, 1, {});
  if (site.empty()) return false;
  const engine::Vec2 refinery(std::floor(site[0].x), std::floor(site[0].y));
  start.units.push_back({owner, static_cast<int16_t>(unittype::kMineralFactory), refinery.x, refinery.y});
  // One search serves harvesters and ore so that they cannot share a tile; the last three results
  // become the ore. With 4 harvesters, results 0 to 3 are theirs and 4 to 6 the fields. If this
  // search falls short, the refinery is already in the message.
  const std::vector<engine::Vec2> near = freeTiles(map, x, y - 4, harvesters + 3, {refinery});
  if (static_cast<int>(near.size()) < harvesters + 3) return false;
  for (int i = 0; i < harvesters; ++i) {
    start.units.push_back({owner, static_cast<int16_t>(unittype::kHarvester), near[static_cast<size_t>(i)].x,
                           near[static_cast<size_t>(i)].y});
  }
  const int16_t fields[3] = {static_cast<int16_t>(unittype::kGoldFirst + 1),
                             static_cast<int16_t>(unittype::kGoldFirst + 1),
                             static_cast<int16_t>(unittype::kCrystalFirst)};
  for (int i = 0; i < 3; ++i) {
    const engine::Vec2& at = near[static_cast<size_t>(harvesters + i)];
    start.units.push_back({0, fields[i], at.x, at.y});
  }
  return true;
}

BattleStartPlayer robotSeat(int64_t id, int16_t team, const std::string& name, int32_t gold, int32_t crystal,
                            int16_t group, uint16_t level) {
  BattleStartPlayer player;
  player.playerId = id;
  player.name = name;
  player.colorId = team;
  player.team = team;
  player.gold = gold;
  player.crystal = crystal;
  player.robotFlag = 1;
  player.robotGroup = group;
  player.robotLevel = level;
  return player;
}

bool compose(const MapManager& map, const RobotStartLayout& layout, int robots, uint16_t level,
             BattleStartMessage& start, std::string& error) {
  if (robots < 2 || robots > static_cast<int>(layout.seats.size()) || robots > BattleStartMessage::kMaxPlayers) {
    error = "the map seats 2 to " + std::to_string(layout.seats.size()) + " robots, not " + std::to_string(robots);
    return false;
  }
  for (int seat = 0; seat < robots; ++seat) {
    const int64_t id = kFirstSeatId + seat;
    // Each robot is a team of its own, while groups alternate: 3 robots get teams 1, 2, 3 and
    // groups 1, 2, 1.
    const int16_t team = static_cast<int16_t>(seat + 1);
    const int16_t group = static_cast<int16_t>(seat % 2 + 1);
    start.players.push_back(robotSeat(id, team, "Robot " + std::to_string(seat + 1), layout.gold, layout.crystal,
                                      group, level));
    const engine::Vec2& base = layout.seats[static_cast<size_t>(seat)];
    if (!addBase(map, start, id, static_cast<int>(base.x), static_cast<int>(base.y), layout.harvesters)) {
      error = "seat " + std::to_string(seat + 1) + "'s base does not fit on the map";
      return false;
    }
  }
  return true;
}

bool composeCampaign(const MapManager& map, const RobotStartLayout& layout, uint16_t level, BattleStartMessage& start,
                     std::string& error) {
  if (layout.seats.size() < 2) {
    error = "the map has " + std::to_string(layout.seats.size()) + " seats; a campaign stage needs 2";
    return false;
  }
  start.players.push_back(personSeat(kPersonId, 1, "Commander", layout.gold, layout.crystal));
  start.players.push_back(robotSeat(kOpponentId, 2, "Robot", layout.gold, layout.crystal, 1, level));
  for (size_t seat = 0; seat < 2; ++seat) {
    const engine::Vec2& base = layout.seats[seat];
    // Looks players up by seat number, which is right only if start.players was empty on entry.
    // Seats past the second are not used.
    if (!addBase(map, start, start.players[seat].playerId, static_cast<int>(base.x), static_cast<int>(base.y),
                 layout.harvesters)) {
      error = "seat " + std::to_string(seat + 1) + "'s base does not fit on the map";
      return false;
    }
  }
  return true;
}

bool composeTraining(const MapManager& map, int count, int16_t ownType, int16_t enemyType, int gap,
                     BattleStartMessage& start, std::string& error) {
  start.players.push_back(personSeat(kPersonId, 1, "Trainee", 0, 0));
  start.players.push_back(personSeat(kOpponentId, 2, "Drill Sergeant", 0, 0));
  const int middle = map.getTilesPerSide() / 2;
  const std::vector<engine::Vec2> own = freeTiles(map, middle - gap, middle, count, {});
  // Passing own as taken keeps the armies from overlapping even with a small gap. On a map of 100
  // tiles per side, a gap of 10 puts the seeds at (40, 50) and (60, 50).
  const std::vector<engine::Vec2> enemy = freeTiles(map, middle + gap, middle, count, own);
  if (static_cast<int>(own.size()) < count || static_cast<int>(enemy.size()) < count) {
    error = "the map has no room for two armies of " + std::to_string(count);
    return false;
  }
  for (const engine::Vec2& tile : own) start.units.push_back({kPersonId, ownType, tile.x, tile.y});
  for (const engine::Vec2& tile : enemy) start.units.push_back({kOpponentId, enemyType, tile.x, tile.y});
  return true;
}

}  // namespace robotstart
