#pragma once
// Fixtures of the crowd tests: an open square map, soldiers reduced to what
// the crowd asks of them (each stands on the map's tiles as a soldier does and
// counts its callbacks), and a walk that steers each soldier at its goal.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/crowd/RVOSimulator.h"
#include "battle/map/MapManager.h"
#include "battle/map/MapUnit.h"

namespace crowdtest {

// Tiles per side of the open map: its middle tile (20, 20) is at (700, 420).
constexpr int kMapTiles = 40;
constexpr float kFrameSeconds = 0.025f;

// An open map of `tiles` tiles per side with nothing on it.
void loadOpenMap(MapManager& map, int32_t tiles = kMapTiles);

class TestSoldier : public RVO::Agent, public MapUnit {
 public:
  // A ground soldier with the crowd values of a plain soldier.
  TestSoldier(MapManager& map, int32_t unitId, int32_t team, const RVO::Vector2& position);
  ~TestSoldier();

  // Puts the soldier on a point: its tile follows, and its place on the map's
  // tiles when the tile changes.
  void place(const RVO::Vector2& position);

  // --- RVO::Agent
  void setPositionAgent(const RVO::Vector2& position) override { place(position); }
  void describeOwner(RVO::OwnerState& state) const override;
  void onMove() override;
  void onStop() override;
  void onSlow() override { ++slowCalls; }

  // --- MapUnit
  int getUnitClass() const override { return kClassSoldier; }
  int getHp() const override { return hp; }
  bool isFlying() const override { return flying; }
  bool canMove() const override { return true; }
  int getUnitStatus() const override { return moving ? 2 : 1; }
  int getFightStatus() const override { return 0; }
  bool hasPlayer() const override { return true; }
  int getTeam() const override { return team; }
  engine::Vec2 getTile() const override { return tile_; }
  engine::Rect getUseRect() const override { return engine::Rect(tile_.x, tile_.y, 0, 0); }
  engine::Rect getBlockRect() const override { return engine::Rect(tile_.x, tile_.y, 0, 0); }
  float getAgentRadius() const override { return getRadius(); }
  bool isBuilding() const override { return false; }
  bool isBeforeBuildStart() const override { return false; }
  bool getHole(MapPolygon*) const override { return false; }
  void retainOnMap() override {}
  void releaseFromMap() override {}
  RVO::Agent* getCrowdAgent() override { return this; }

  int32_t unitId;
  int32_t team;
  int32_t hp = 100;
  bool flying = false;
  bool moving = false;  // unit status: onMove and onStop switch it
  bool hasWaypoints = false;
  bool workingHarvester = false;
  bool leaping = false;
  int moveCalls = 0;
  int stopCalls = 0;
  int slowCalls = 0;

 private:
  MapManager& map_;
  engine::Vec2 tile_;
  bool onMap_ = false;
};

// One soldier walking to a goal at a speed (pixels per second).
struct Walker {
  TestSoldier* soldier;
  RVO::Vector2 goal;
  float speed;
};

// The preferred velocity at the goal: full speed, or the rest of the way when
// one frame would pass it.
RVO::Vector2 toward(const RVO::Vector2& from, const RVO::Vector2& goal, float speed);

struct WalkResult {
  int framesToArrive = -1;   // when every walker was within 1 pixel of its goal; -1 never
  float closestGap = 1e9f;   // least centre distance less the radii's sum, over all pairs and frames
};

// Steps the walk until every walker has arrived or `frames` have passed.
WalkResult walk(RVO::RVOSimulator& sim, const std::vector<Walker>& walkers, int frames);

float distance(const RVO::Vector2& a, const RVO::Vector2& b);

// The crowd's state folded into one number, agent by agent in the
// simulator's order: the bits of each agent's position, velocity and new
// velocity, its collision mark, and its neighbour lists (each agent
// neighbour's id and each obstacle neighbour's index, with their squared
// distances). Two runs that end with the same digest end bit for bit alike.
uint64_t crowdDigest(const RVO::RVOSimulator& sim);

}  // namespace crowdtest
