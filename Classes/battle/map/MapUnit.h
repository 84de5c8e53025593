#pragma once
// What the battle map needs of a unit. The battle's `Unit` tree implements it,
// so that the map, its occupancy bookkeeping and its searches depend only on
// these few questions and not on the unit classes themselves.
#include <vector>

#include "battle/map/MapPolygon.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace RVO {
class Agent;
}

class MapUnit {
 public:
  // Kinds of unit (`UnitClass`), as `getUnitClass` answers.
  static constexpr int kClassNone = 0;
  static constexpr int kClassSoldier = 1;
  static constexpr int kClassBuilding = 2;
  static constexpr int kClassBullet = 3;
  static constexpr int kClassMineral = 4;
  static constexpr int kClassTree = 5;
  static constexpr int kClassRock = 6;
  static constexpr int kClassDecor = 7;
  static constexpr int kClassRadar = 8;
  // Value of `getUnitStatus` and of `getFightStatus` for a unit that holds its ground.
  static constexpr int kStatusHold = 3;

  virtual int getUnitClass() const = 0;
  virtual int getHp() const = 0;
  virtual bool isFlying() const = 0;
  // True when the unit has a move type and is free to move.
  virtual bool canMove() const = 0;
  virtual int getUnitStatus() const = 0;
  virtual int getFightStatus() const = 0;
  // The owning player's team; `hasPlayer` is false for units without an owner.
  virtual bool hasPlayer() const = 0;
  virtual int getTeam() const = 0;
  // Float tile position.
  virtual engine::Vec2 getTile() const = 0;
  // Use and block rectangles in tiles (origin, size).
  virtual engine::Rect getUseRect() const = 0;
  virtual engine::Rect getBlockRect() const = 0;
  // Crowd-avoidance radius in map points (soldiers; 0 for other units).
  virtual float getAgentRadius() const = 0;
  // True for units of the building tree; such a unit may supply a footprint.
  virtual bool isBuilding() const = 0;
  // True while a building waits for its construction to start.
  virtual bool isBeforeBuildStart() const = 0;
  // The building's footprint polygon in map points; false when it has none.
  virtual bool getHole(MapPolygon* hole) const = 0;
  // The tile lists hold one reference to each listed unit.
  virtual void retainOnMap() = 0;
  virtual void releaseFromMap() = 0;
  // The crowd-avoidance agent of a soldier, null for every other unit. The map
  // keeps it opaque; the crowd finds the agents on a tile through it.
  virtual RVO::Agent* getCrowdAgent() { return nullptr; }

 protected:
  ~MapUnit() = default;
};

// The battle's units in creation order (the battle logic implements it).
class MapUnitSource {
 public:
  virtual int getMapUnitCount() const = 0;
  virtual MapUnit* getMapUnit(int index) const = 0;

 protected:
  ~MapUnitSource() = default;
};
