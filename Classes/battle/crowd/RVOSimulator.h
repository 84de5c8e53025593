#pragma once
// The crowd-avoidance simulator of one battle. Each logic frame, after every
// soldier has set its agent's preferred velocity, `doStep` gives every agent a
// collision-free velocity near its preferred one (optimal reciprocal collision
// avoidance) and moves it by one time step.
//
// Results are equal on every client: float32 throughout, agents strictly one
// after the other in the order they were added (a coinciding pair is told
// apart by which of them came first), neighbours from the map's tiles in a
// fixed scan order, obstacle indexes in increasing order. Nothing is
// allocated per step once every list has grown to its working size.
//
// Neighbours come from the map: agents from each tile's occupancy list,
// obstacles from the obstacle ids on tiles (building footprints) and from
// rectangular areas around the map's own obstacle polygons.
#include <cstdint>
#include <deque>
#include <vector>

#include "battle/crowd/Agent.h"
#include "battle/crowd/Line.h"
#include "battle/crowd/Obstacle.h"
#include "battle/crowd/Vector2.h"

class MapManager;

namespace RVO {

// A map obstacle's bounding box grown by a tile on every side: an agent whose
// position lies inside it (edges included) gathers that obstacle.
struct ObstacleArea {
  int32_t obstacleIndex = 0;
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  bool contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// A soldier as the agents' neighbour scan sees it during one step: where it
// stands and what decides whether an agent ignores it. The step copies these
// from the soldiers once, so the scan reads one compact run of them per row of
// its tiles instead of each listed unit and its agent.
struct CrowdCandidate {
  Vector2 position;
  Agent* agent = nullptr;
  int32_t team = 0;
  bool flying = false;
  bool moving = false;
  bool workingHarvester = false;
  bool leaping = false;
};

class RVOSimulator {
 public:
  RVOSimulator() = default;
  ~RVOSimulator() = default;
  RVOSimulator(const RVOSimulator&) = delete;
  RVOSimulator& operator=(const RVOSimulator&) = delete;

  // The map whose tiles the neighbour search reads (not owned); without one
  // agents find no neighbours.
  void setMap(const MapManager* map) { map_ = map; }
  const MapManager* getMap() const { return map_; }

  void setTimeStep(float seconds) { timeStep_ = seconds; }
  float getTimeStep() const { return timeStep_; }
  float getGlobalTime() const { return globalTime_; }

  // Appends the agent (not owned) with the id it now has: the number of agents
  // before the call.
  int32_t addAgent(Agent* agent);
  // Removes the first entry of the agent, keeping the order of the others and
  // their ids (two agents may then share an id).
  void removeAgent(Agent* agent);
  const std::vector<Agent*>& getAgents() const { return agents_; }

  // Adds one polygon, one obstacle per vertex in order, and returns the index
  // of its first vertex; -1 (nothing added) for fewer than two vertices. With
  // `withArea` the polygon also gets its obstacle area.
  int32_t addObstacle(const std::vector<Vector2>& vertices, bool withArea);
  // Switches off the polygon holding vertex `index`; the polygon stays listed.
  void removeObstacle(uint32_t index);
  const std::deque<Obstacle>& getObstacles() const { return obstacles_; }
  const std::vector<ObstacleArea>& getObstacleAreas() const { return obstacleAreas_; }

  // One step of `timeStep` seconds.
  void doStep();

 private:
  friend class Agent;

  // The candidates standing on tiles (x, y) to (x, y + count - 1), count at
  // most 32, tile after tile in increasing y, each tile's in the order of its
  // unit list: [first, end) of candidates_. Made for the whole map on the
  // step's first call.
  // Inline: every agent calls it seven times per step.
  void candidatesInRow(int32_t x, int32_t y, int32_t count, uint32_t& first, uint32_t& end) {
    if (!candidatesMade_) {
      makeCandidates();
    }
    if (x < 0 || x >= scanTilesPerSide_) {
      first = end = 0;
      return;
    }
    const int32_t side = scanTilesPerSide_;
    const size_t row = static_cast<size_t>(x) * static_cast<size_t>(side);
    const int32_t from = y < 0 ? 0 : (y > side ? side : y);
    const int32_t to = y + count < from ? from : (y + count > side ? side : y + count);
    first = candidatesBefore_[row + static_cast<size_t>(from)];
    end = candidatesBefore_[row + static_cast<size_t>(to)];
  }
  void startScan();
  void makeCandidates();
  // Appends the soldiers of tile (x, y) that count as neighbours there, in the
  // order of the tile's unit list: those standing on it (their own tile),
  // alive. (x, y) must lie on the map's grid.
  void addTileCandidates(int32_t x, int32_t y);

  // Field order follows the simulator's data model.
  std::vector<Agent*> agents_;
  float globalTime_ = 0.0f;
  std::deque<Obstacle> obstacles_;  // a deque keeps every vertex where it is
  float timeStep_ = 0.0f;
  std::vector<ObstacleArea> obstacleAreas_;

  const MapManager* map_ = nullptr;
  // Scratch of the agents' steps, kept for the next step.
  std::vector<uint32_t> obstacleIndexes_;
  std::vector<Line> projLines_;
  // The vertices' points in obstacle order, each vertex's polygon, the
  // polygons and their edge runs: the obstacle gathering reads these compact
  // copies instead of walking the linked vertices.
  std::vector<Vector2> vertexPoints_;
  std::vector<uint32_t> vertexPolygon_;
  std::vector<ObstaclePolygon> polygons_;
  std::vector<EdgeRun> edgeRuns_;
  // The step's neighbour candidates of every tile, in the order of the map's
  // grid (x, then y); per tile ([x * N + y], and one past the last), how many
  // candidates come before it in that order.
  std::vector<CrowdCandidate> candidates_;
  std::vector<uint32_t> candidatesBefore_;
  int32_t scanTilesPerSide_ = 0;
  bool candidatesMade_ = false;
};

}  // namespace RVO
