#pragma once
// The start of a battle of robots only: every seat's base from the start
// layout kept beside each packaged map ("mapData/<data>.start"), and the start
// message that seats a robot player on each base with its refinery, its
// harvesters and the ore fields around it.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/logic/BattleStart.h"
#include "engine/base/Vec2.h"

class MapManager;

struct RobotStartLayout {
  int32_t gold = 0;
  int32_t crystal = 0;
  int32_t harvesters = 2;
  // The tile each seat's base grows from, in seat order.
  std::vector<engine::Vec2> seats;

  // Reads "mapData/<mapData>.start" through the file search paths; false with
  // `error` when it is missing or a line is not understood.
  bool load(int32_t mapData, std::string& error);
  // Lines: "gold N", "crystal N", "harvesters N", "seat X Y"; '#' starts a comment.
  bool parse(const std::string& text, std::string& error);
};

namespace robotstart {

// Free tiles nearest a seed, ring by ring, one tile apart and clear of `taken`.
std::vector<engine::Vec2> freeTiles(const MapManager& map, int seedX, int seedY, int count,
                                    const std::vector<engine::Vec2>& taken);
// A base: the refinery on the free tile nearest (x, y), `harvesters`
// harvesters beside it, two gold fields and a crystal field a little farther
// out; false when the map has no room there.
bool addBase(const MapManager& map, BattleStartMessage& start, int64_t owner, int x, int y, int harvesters);
// A robot seat of team `team` (one team a seat) with the plan group and level.
BattleStartPlayer robotSeat(int64_t id, int16_t team, const std::string& name, int32_t gold, int32_t crystal,
                            int16_t group, uint16_t level);
// The start message of `robots` robot players on the layout's first seats,
// plan groups taking turns over 1 and 2; false with `error` when the layout
// has too few seats or a base does not fit.
bool compose(const MapManager& map, const RobotStartLayout& layout, int robots, uint16_t level,
             BattleStartMessage& start, std::string& error);

// A campaign stage against one robot: a person (robot flag 0, id
// `kPersonId`, team 1) on the layout's first seat and a robot of `level` on
// the second, each with a base; false with `error` when a base does not fit.
constexpr int64_t kPersonId = 95001;
constexpr int64_t kOpponentId = 95002;
bool composeCampaign(const MapManager& map, const RobotStartLayout& layout, uint16_t level, BattleStartMessage& start,
                     std::string& error);
// The training camp: `count` soldiers of `ownType` for the person (team 1)
// and as many of `enemyType` for the other side (team 2, no robot), two
// groups on free tiles `gap` tiles either side of the middle of the map;
// false with `error` when the map has no room.
bool composeTraining(const MapManager& map, int count, int16_t ownType, int16_t enemyType, int gap,
                     BattleStartMessage& start, std::string& error);

}  // namespace robotstart
