#pragma once
// Where each unit of a group ordered to one point goes, so that the group
// arrives in a formation instead of piling onto one tile. Computed on the
// sending client only: the request carries one target tile per unit and the
// receiving logic never recomputes them. The maths is the battle's
// deterministic maths anyway (its own trigonometry, the square root, the
// project's merge sorts), so that scripted orders give the same bytes on every
// machine.
//
// The order point is first snapped to a tile centre (a tile corner when most
// soldiers are large). Then a group standing as one cluster far from the point
// keeps its shape; any other group gets slots of a formation: a grid with the
// formation switch on, a hexagonal spiral with it off, rows nearest the target
// filled first, and with the switch on the lower formation priorities in front.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/scene/BattleOrderRequests.h"
#include "engine/base/Vec2.h"

class MapManager;
class Unit;

// One unit's target tile.
struct MoveRecord {
  Unit* unit = nullptr;
  engine::Vec2 tile;
};

class GroupMoveTargets {
 public:
  // Soldiers of a radius above this are large.
  static constexpr float kLargeRadius = 18.0f;
  // A group keeps its shape only this far beyond its own spread.
  static constexpr float kKeepShapeMargin = 70.0f;
  // Units closer than this to one of a cluster belong to it.
  static constexpr float kClusterReach = 150.0f;

  explicit GroupMoveTargets(const MapManager& map) : map_(map) {}

  // The order point (map points) snapped to a tile's centre, or to its corner
  // when the soldiers of the list are more often large than small.
  engine::Vec2 revisePosition(const engine::Vec2& point, const std::vector<Unit*>& units) const;
  // One record per unit toward the snapped point `point`; `formation` is the
  // formation switch.
  std::vector<MoveRecord> getMoveOperating(const std::vector<Unit*>& units, const engine::Vec2& point,
                                           bool formation) const;

  // Helpers of the same family that the order road does not use: the units
  // grouped by type (groups by their first unit's formation priority), and the
  // units cut into at most `count` rows of at most `count` after turning them
  // by `angle` radians about (0, 0) (rows by turned y, each row by turned x).
  static std::vector<std::vector<Unit*>> getSelectSoldierClassify(const std::vector<Unit*>& units);
  static std::vector<std::vector<Unit*>> getSoldierMatrixs(const std::vector<Unit*>& units, float angle, int count);

 private:
  struct Placing;
  bool keepsShape(const std::vector<Unit*>& units, const engine::Vec2& centroid, const engine::Vec2& point) const;
  std::vector<engine::Vec2> formationSlots(size_t count, const engine::Vec2& front, float spacing,
                                           bool formation) const;

  const MapManager& map_;
};
