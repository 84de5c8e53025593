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
#include <functional>
#include <utility>
#include <vector>

#include "battle/crowd/Agent.h"
#include "battle/crowd/Lanes.h"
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

// A soldier as the agents' neighbour scan sees it during one step: what
// decides whether an agent ignores it (where it stands is kept beside, in the
// simulator's position lanes). The step copies these from the soldiers once,
// so the scan reads one compact run of them instead of each listed unit and
// its agent.
struct CrowdCandidate {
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
  // The polygons in the order they were added; their vertices follow one
  // another in the obstacle list, and each is switched on or off whole.
  const std::vector<ObstaclePolygon>& getPolygons() const { return polygons_; }
  const std::vector<ObstacleArea>& getObstacleAreas() const { return obstacleAreas_; }

  // One step of `timeStep` seconds.
  void doStep();
  // Called by each step once every agent's new velocity is known, before the
  // updates move the agents and call back into the soldiers; it may read the
  // agents but change nothing of them. None by default.
  void setBeforeUpdates(std::function<void()> hook) { beforeUpdates_ = std::move(hook); }

 private:
  friend class Agent;

  // The candidates of the tiles (x, y) with |x - tx| and |y - ty| at most
  // `reach` lie in [first, end) of candidates_, each row of tiles (x) after
  // the last, a row's in increasing y, each tile's in the order of its unit
  // list; between the rows lie those of the row's other tiles: a candidate is
  // one of the window's when its tile's y (candidateTileY_) lies in
  // [yFrom, yTo). Made for the whole map on the step's first call.
  // Inline: every agent calls it once per step.
  void candidatesAround(int64_t tx, int64_t ty, int64_t reach, uint32_t& first, uint32_t& end, int32_t& yFrom,
                        int32_t& yTo) {
    if (!candidatesMade_) {
      makeCandidates();
    }
    const int64_t side = scanTilesPerSide_;
    const int64_t x0 = tx - reach < 0 ? 0 : tx - reach;
    const int64_t x1 = tx + reach >= side ? side - 1 : tx + reach;
    const int64_t from = ty - reach < 0 ? 0 : (ty - reach > side ? side : ty - reach);
    const int64_t to = ty + reach + 1 < from ? from : (ty + reach + 1 > side ? side : ty + reach + 1);
    yFrom = static_cast<int32_t>(from);
    yTo = static_cast<int32_t>(to);
    if (x0 > x1) {
      first = end = 0;
      return;
    }
    first = firstInRowFrom(static_cast<size_t>(x0), yFrom);
    end = firstInRowFrom(static_cast<size_t>(x1), yTo);
  }
  // The first candidate of row x on a tile y of `y` or more; the next row's
  // first when there is none. A row's candidates lie in increasing y: those
  // below `y` are counted four at a time, without a branch on each.
  uint32_t firstInRowFrom(size_t x, int32_t y) const {
    constexpr uint32_t kSetBits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    const uint32_t rowStart = candidateRowFirst_[x];
    const uint32_t rowEnd = candidateRowFirst_[x + 1];
    const int32_t* const tileYs = candidateTileY_.data();
    const Int4 limit = splatInt4(y);
    const Int4 end = splatInt4(static_cast<int32_t>(rowEnd));
    uint32_t below = 0;
    for (uint32_t k = rowStart; k < rowEnd; k += kLanes) {
      const Int4 lane = Int4{0, 1, 2, 3} + splatInt4(static_cast<int32_t>(k));
      below += kSetBits[laneBits((loadInt4(tileYs + k) < limit) & (lane < end))];
    }
    return rowStart + below;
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
  // The areas' edges as lanes (x, x + width, y, y + height), kLanes entries
  // of padding.
  std::vector<float> areaMinX_;
  std::vector<float> areaMaxX_;
  std::vector<float> areaMinY_;
  std::vector<float> areaMaxY_;

  const MapManager* map_ = nullptr;
  // Scratch of the agents' steps, kept for the next step.
  std::vector<uint32_t> obstacleIndexes_;
  std::vector<Line> projLines_;
  // Each vertex's edge in obstacle order as lanes (its point and the next
  // vertex's point, kLanes entries of padding), each vertex's polygon, the
  // polygons and their edge runs: the obstacle gathering reads these compact
  // copies instead of walking the linked vertices.
  std::vector<float> edgeStartX_;
  std::vector<float> edgeStartY_;
  std::vector<float> edgeEndX_;
  std::vector<float> edgeEndY_;
  std::vector<uint32_t> vertexPolygon_;
  std::vector<ObstaclePolygon> polygons_;
  std::vector<EdgeRun> edgeRuns_;
  // The step's neighbour candidates of every tile, in the order of the map's
  // grid (x, then y); per row of tiles (x, and one past the last), how many
  // candidates come before it in that order.
  std::vector<CrowdCandidate> candidates_;
  // Their positions and the y of their tiles, as lanes: kLanes entries more
  // than candidates, so a lane read from any candidate on stays inside.
  std::vector<float> candidateX_;
  std::vector<float> candidateY_;
  std::vector<int32_t> candidateTileY_;
  std::vector<uint32_t> candidateRowFirst_;
  int32_t scanTilesPerSide_ = 0;
  bool candidatesMade_ = false;
  // Counts the changes of the obstacles (added, switched off): an agent's
  // kept obstacle lines stand only while it is unchanged.
  uint64_t obstacleVersion_ = 0;
  std::function<void()> beforeUpdates_;
};

}  // namespace RVO
