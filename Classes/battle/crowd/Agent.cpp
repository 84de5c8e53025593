#include "battle/crowd/Agent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "battle/crowd/Lanes.h"
#include "battle/crowd/LinearProgram.h"
#include "battle/crowd/RVOSimulator.h"
#include "battle/map/MapManager.h"
#include "battle/map/TileData.h"
#include "foundation/LogicMath.h"

namespace RVO {

namespace {

// Obstacle ids are read from the tiles within this many of the agent's tile,
// agents from those within kAgentScan.
constexpr int kObstacleScan = 2;
constexpr int kAgentScan = 3;

// Below this (2^-23) on both axes, squared, the cut-off vector of a colliding
// pair is no direction at all: the two sit on each other and move alike.
constexpr float kCoincident = 1.0f / 8388608.0f;
// The escape directions of a coinciding pair, by the soldier's unit id mod 8,
// clockwise from (0, 1); scaled by 50 plus the agent id mod 100.
constexpr float kEscape[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
constexpr int32_t kEscapeBase = 50;

// A new velocity beyond this squared speed (about 548 pixels per second) with
// both components non-zero comes from a degenerate solve: it is replaced by a
// unit vector chosen by the agent id mod 4.
constexpr float kSpeedCapSq = 300000.0f;
constexpr float kCapDirection[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// Squared distances moved in one step: less is a stop; a flier moves only on
// more than kFlierMoved.
constexpr float kStopped = 0.001f;
constexpr float kFlierMoved = 1.0f;
// Below this percentage of the preferred squared speed the agent is slowed.
constexpr float kSlowPercent = 33.0f;

int32_t positiveMod(int32_t value, int32_t modulus) {
  const int32_t rest = value % modulus;
  return rest < 0 ? rest + modulus : rest;
}

void insertSortedUnique(std::vector<uint32_t>& indexes, uint32_t index) {
  const auto at = std::lower_bound(indexes.begin(), indexes.end(), index);
  if (at == indexes.end() || *at != index) {
    indexes.insert(at, index);
  }
}

// The legs of the velocity obstacle of a convex vertex at `relative` from the
// agent (squared distance distSq, leg length leg = sqrt(distSq - radius^2)):
// the two directions from the agent that touch the circle of its radius
// around the vertex, the left one turned one way, the right one the other.
Vector2 leftLegPast(const Vector2& relative, float distSq, float leg, float radius) {
  return Vector2(relative.x * leg - relative.y * radius, relative.x * radius + relative.y * leg) / distSq;
}
Vector2 rightLegPast(const Vector2& relative, float distSq, float leg, float radius) {
  return Vector2(relative.x * leg + relative.y * radius, -relative.x * radius + relative.y * leg) / distSq;
}

// Appends a line, written field by field into the list (a copy of a line
// built in two halves on the stack stalls on the reload of the whole).
inline void pushLine(std::vector<Line>& lines, const Line& line) {
  lines.emplace_back();
  Line& added = lines.back();
  added.point = line.point;
  added.direction = line.direction;
}

}  // namespace

void Agent::readOwner() {
  describeOwner(owner_);
  ownTileX_ = logicmath::toInt(owner_.tile.x);
  ownTileY_ = logicmath::toInt(owner_.tile.y);
}

// ---------------------------------------------------------------------------
// Neighbours

void Agent::reserveStepLists() {
  // Obstacle edges within range of one soldier: rarely more than a dozen.
  constexpr size_t kUsualObstacleNeighbors = 16;
  obstacleNeighbors_.reserve(kUsualObstacleNeighbors);
  agentNeighbors_.reserve(maxNeighbors_);
  orcaLines_.reserve(kUsualObstacleNeighbors + maxNeighbors_);
  constexpr size_t kTilesAround = (2 * kObstacleScan + 1) * (2 * kObstacleScan + 1);
  tileIndexes_.reserve(kTilesAround);  // at most one id per tile
  keptNeighbors_.reserve(maxNeighbors_);
}

void Agent::computeNeighbors() {
  if (maxSpeed_ == 0.0f) {
    return;  // the lists stay as they were; the velocity step does not read them
  }
  if (!owner_.flying) {
    computeObstacleNeighbors();
  }
  computeAgentNeighbors();
}

inline void Agent::computeObstacleNeighbors() {
  if (owner_.tile == obstacleTile_) {
    return;  // same tile as last time: the list stands
  }
  obstacleTile_ = owner_.tile;
  obstacleNeighbors_.clear();
  ++obstacleNeighborsStamp_;

  std::vector<uint32_t>& indexes = sim_->obstacleIndexes_;
  indexes.clear();
  const int32_t tx = ownTileX_;
  const int32_t ty = ownTileY_;
  if (const MapManager* const map = sim_->map_) {
    // The ids of the 25 tiles are read again only on another integer tile or
    // after the map's ids changed.
    const uint64_t version = map->getObstacleIdsVersion();
    if (version != tileIndexesVersion_ || tx != tileIndexesX_ || ty != tileIndexesY_) {
      tileIndexesVersion_ = version;
      tileIndexesX_ = tx;
      tileIndexesY_ = ty;
      tileIndexes_.clear();
      int32_t last = -1;  // a building's tiles list one id: each run of it is inserted once
      for (int i = -kObstacleScan; i <= kObstacleScan; ++i) {
        for (int j = -kObstacleScan; j <= kObstacleScan; ++j) {
          const int32_t id = map->obstacleIdOnTile(tx + i, ty + j);
          if (id >= 0 && id != last) {
            insertSortedUnique(tileIndexes_, static_cast<uint32_t>(id));
            last = id;
          }
        }
      }
    }
    indexes.assign(tileIndexes_.begin(), tileIndexes_.end());
  }
  // The areas holding the position (edges included), four at a time.
  const uint32_t areas = static_cast<uint32_t>(sim_->obstacleAreas_.size());
  const Float4 px = splatFloat4(position_.x);
  const Float4 py = splatFloat4(position_.y);
  const Int4 areasEnd = splatInt4(static_cast<int32_t>(areas));
  for (uint32_t k = 0; k < areas; k += kLanes) {
    const Int4 lane = Int4{0, 1, 2, 3} + splatInt4(static_cast<int32_t>(k));
    const Int4 inside = (px >= loadFloat4(sim_->areaMinX_.data() + k)) &
                        (px <= loadFloat4(sim_->areaMaxX_.data() + k)) &
                        (py >= loadFloat4(sim_->areaMinY_.data() + k)) &
                        (py <= loadFloat4(sim_->areaMaxY_.data() + k)) & (lane < areasEnd);
    for (uint32_t marked = laneBits(inside); marked != 0; marked &= marked - 1) {
      const uint32_t j = static_cast<uint32_t>(__builtin_ctz(marked));
      insertSortedUnique(indexes, static_cast<uint32_t>(sim_->obstacleAreas_[k + j].obstacleIndex));
    }
  }

  const float rangeSq = sqr(timeHorizonObst_ * maxSpeed_ + radius_);
  // Beyond this on either axis from an edge run's box, no edge of the run is
  // within range: the range plus a margin far above the rounding of the
  // distances (NaN or infinite reaches skip nothing).
  const float reach = std::sqrt(rangeSq) + 1.0f + (std::fabs(position_.x) + std::fabs(position_.y)) / 1024.0f;
  for (const uint32_t index : indexes) {
    if (index >= sim_->obstacles_.size()) {
      continue;  // an id no obstacle has
    }
    // Round the polygon's ring from the listed vertex: its edges from there
    // to the last, then from the first up to it.
    const ObstaclePolygon& polygon = sim_->polygons_[sim_->vertexPolygon_[index]];
    const uint32_t start = index - polygon.first;
    gatherObstacleEdges(polygon, start, polygon.count, rangeSq, reach);
    gatherObstacleEdges(polygon, 0, start, rangeSq, reach);
  }
}

inline void Agent::gatherObstacleEdges(const ObstaclePolygon& polygon, uint32_t from, uint32_t to,
                                       float rangeSq, float reach) {
  const float* const startX = sim_->edgeStartX_.data();
  const float* const startY = sim_->edgeStartY_.data();
  const float* const endX = sim_->edgeEndX_.data();
  const float* const endY = sim_->edgeEndY_.data();
  const Float4 cx = splatFloat4(position_.x);
  const Float4 cy = splatFloat4(position_.y);
  const Float4 range = splatFloat4(rangeSq);
  const Float4 zero = splatFloat4(0.0f);
  const Float4 one = splatFloat4(1.0f);
  const Int4 laneOffsets = Int4{0, 1, 2, 3};
  uint32_t edge = from;
  while (edge < to) {
    const uint32_t run = edge / kEdgeRun;
    const uint32_t runEnd = std::min((run + 1) * kEdgeRun, to);
    const EdgeRun& box = sim_->edgeRuns_[polygon.firstRun + run];
    if (position_.x < box.minX - reach || position_.x > box.maxX + reach || position_.y < box.minY - reach ||
        position_.y > box.maxY + reach) {
      edge = runEnd;
      continue;
    }
    // The run's edges four at a time, each lane with the scalar expressions:
    // only edges the agent sees from outside, within range of their line
    // (leftOf(a, b, c) < 0 and rangeSq > leftOf^2 / |b - a|^2), and within
    // range of the segment itself (distSqPointLineSegment(a, b, c)).
    const uint32_t last = polygon.first + runEnd;
    for (uint32_t k = polygon.first + edge; k < last; k += kLanes) {
      const Float4 ax = loadFloat4(startX + k);
      const Float4 ay = loadFloat4(startY + k);
      const Float4 bx = loadFloat4(endX + k);
      const Float4 by = loadFloat4(endY + k);
      const Float4 dx = bx - ax;
      const Float4 dy = by - ay;
      const Float4 lengthSq = dx * dx + dy * dy;
      const Float4 agentLeftOfLine = (ax - cx) * dy - (ay - cy) * dx;
      const Float4 lineDistSq = (agentLeftOfLine * agentLeftOfLine) / lengthSq;
      const Float4 fromAX = cx - ax;
      const Float4 fromAY = cy - ay;
      const Float4 r = (fromAX * dx + fromAY * dy) / lengthSq;
      const Float4 fromBX = cx - bx;
      const Float4 fromBY = cy - by;
      const Float4 footX = cx - (ax + r * dx);
      const Float4 footY = cy - (ay + r * dy);
      const Int4 beforeA = r < zero;
      const Int4 beyondB = r > one;
      const Float4 toA = fromAX * fromAX + fromAY * fromAY;
      const Float4 toB = fromBX * fromBX + fromBY * fromBY;
      const Float4 toFoot = footX * footX + footY * footY;
      const Float4 distSq = selectFloat4(beforeA, toA, selectFloat4(beyondB, toB, toFoot));
      const Int4 lane = laneOffsets + splatInt4(static_cast<int32_t>(k));
      // (Not "distSq < range": a NaN distance is kept, as the scalar test kept it.)
      const Int4 taken = (agentLeftOfLine < zero) & (range > lineDistSq) & ~(distSq >= range) &
                         (lane < splatInt4(static_cast<int32_t>(last)));
      uint32_t marked = laneBits(taken);
      if (marked != 0) {
        float distances[kLanes];
        storeFloat4(distances, distSq);
        for (; marked != 0; marked &= marked - 1) {
          const uint32_t j = static_cast<uint32_t>(__builtin_ctz(marked));
          insertObstacleNeighbor(&sim_->obstacles_[k + j], distances[j]);
        }
      }
    }
    edge = runEnd;
  }
}

inline void Agent::insertObstacleNeighbor(const Obstacle* obstacle, float distSq) {
  // Sorted by distance; an equal distance goes behind the ones listed.
  obstacleNeighbors_.emplace_back(distSq, obstacle);
  size_t i = obstacleNeighbors_.size() - 1;
  while (i != 0 && distSq < obstacleNeighbors_[i - 1].first) {
    obstacleNeighbors_[i] = obstacleNeighbors_[i - 1];
    --i;
  }
  obstacleNeighbors_[i] = std::make_pair(distSq, obstacle);
}

inline void Agent::computeAgentNeighbors() {
  agentNeighbors_.clear();
  const MapManager* const map = sim_->map_;
  if (map == nullptr || maxNeighbors_ == 0) {
    return;  // no grid to scan, or no room for a neighbour in the list
  }
  float rangeSq = sqr(neighborDist_);
  const int64_t tx = ownTileX_;
  const int64_t ty = ownTileY_;
  uint32_t first = 0;
  uint32_t end = 0;
  int32_t yFrom = 0;
  int32_t yTo = 0;
  sim_->candidatesAround(tx, ty, kAgentScan, first, end, yFrom, yTo);
  const CrowdCandidate* const candidates = sim_->candidates_.data();
  const float* const xs = sim_->candidateX_.data();
  const float* const ys = sim_->candidateY_.data();
  const int32_t* const tileYs = sim_->candidateTileY_.data();
  const Float4 px = splatFloat4(position_.x);
  const Float4 py = splatFloat4(position_.y);
  const Int4 from = splatInt4(yFrom);
  const Int4 to = splatInt4(yTo);
  const Int4 laneOffsets = Int4{0, 1, 2, 3};
  // Up to 64 candidates at a time: the distances of four at once, a bit for
  // each one of the window within the range; then the marked ones in order.
  // The range only narrows as neighbours are inserted, so a candidate out of
  // the range a block was measured with is out of it later too; a marked one
  // is measured against the range as it is when its turn comes.
  constexpr uint32_t kBatch = 64;
  float distances[kBatch];
  for (uint32_t base = first; base < end; base += kBatch) {
    const uint32_t stop = end - base < kBatch ? end : base + kBatch;
    const Float4 range = splatFloat4(rangeSq);
    const Int4 last = splatInt4(static_cast<int32_t>(stop - base));
    uint64_t marked = 0;
    for (uint32_t k = base; k < stop; k += kLanes) {
      const Float4 dx = px - loadFloat4(xs + k);
      const Float4 dy = py - loadFloat4(ys + k);
      const Float4 distSq = dx * dx + dy * dy;
      storeFloat4(distances + (k - base), distSq);
      const Int4 tileY = loadInt4(tileYs + k);
      const Int4 lane = laneOffsets + splatInt4(static_cast<int32_t>(k - base));
      const Int4 mark = (distSq < range) & (tileY >= from) & (tileY < to) & (lane < last);
      marked |= static_cast<uint64_t>(laneBits(mark)) << (k - base);
    }
    for (; marked != 0; marked &= marked - 1) {
      const uint32_t j = static_cast<uint32_t>(__builtin_ctzll(marked));
      const CrowdCandidate& candidate = candidates[base + j];
      if (distances[j] < rangeSq && candidate.agent != this && !ignores(candidate)) {
        insertAgentNeighbor(candidate.agent, distances[j], rangeSq);
      }
    }
  }
}

inline bool Agent::ignores(const CrowdCandidate& them) const {
  const OwnerState& self = owner_;
  // Air and ground do not meet; fliers spread out only while both stand idle.
  if (!self.flying) {
    if (them.flying) {
      return true;
    }
  } else if (!them.flying || self.moving || self.hasWaypoints || them.moving) {
    return true;
  }
  // A harvester at work passes through its own team, and its team through it.
  if ((them.workingHarvester || self.workingHarvester) && them.team == self.team) {
    return true;
  }
  // A spider in its leap meets nobody.
  return self.leaping || them.leaping;
}

inline void Agent::insertAgentNeighbor(Agent* agent, float distSq, float& rangeSq) {
  // Sorted by distance, at most maxNeighbors; an equal distance goes behind
  // the ones listed. A full list narrows the range to its furthest entry.
  if (agentNeighbors_.size() < maxNeighbors_) {
    agentNeighbors_.emplace_back(distSq, agent);
  }
  size_t i = agentNeighbors_.size() - 1;
  while (i != 0 && distSq < agentNeighbors_[i - 1].first) {
    agentNeighbors_[i] = agentNeighbors_[i - 1];
    --i;
  }
  agentNeighbors_[i] = std::make_pair(distSq, agent);
  if (agentNeighbors_.size() == maxNeighbors_) {
    rangeSq = agentNeighbors_.back().first;
  }
}

// ---------------------------------------------------------------------------
// New velocity

void Agent::computeNewVelocity() {
  if (maxSpeed_ == 0.0f) {
    orcaLines_.clear();
    obstacleLinesKept_ = false;
    velocityKept_ = false;
    newVelocity_ = Vector2();
    return;
  }
  if (obstacleLinesStand()) {
    if (velocityStands()) {
      newVelocity_ = keptNewVelocity_;  // the lines stand as they are
      return;
    }
    orcaLines_.resize(keptObstacleLines_);  // the obstacle lines head the list
  } else {
    orcaLines_.clear();
    addObstacleLines(invTimeHorizonObst_);
    keepObstacleLineInputs();
  }
  const size_t numObstLines = orcaLines_.size();
  const bool overlapped = addAgentLines();

  const size_t lineFail = linearProgram2(orcaLines_, maxSpeed_, prefVelocity_, false, newVelocity_);
  if (lineFail < orcaLines_.size()) {
    linearProgram3(orcaLines_, numObstLines, lineFail, maxSpeed_, newVelocity_, sim_->projLines_);
  }
  velocityKept_ = false;
  if (!overlapped) {
    keepVelocityInputs();
  }
}

namespace {

bool sameBits(float a, float b) {
  uint32_t x;
  uint32_t y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

bool sameBits(const Vector2& a, const Vector2& b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y); }

}  // namespace

// The obstacle lines read the agent's position, velocity and radius, the
// obstacle horizon, the listed edges (each vertex's point, direction,
// convexity, neighbours and whether it is on) and nothing else.
inline bool Agent::obstacleLinesStand() const {
  return obstacleLinesKept_ && keptSim_ == sim_ && keptObstacleVersion_ == sim_->obstacleVersion_ &&
         keptObstacleNeighborsStamp_ == obstacleNeighborsStamp_ && sameBits(keptPosition_, position_) &&
         sameBits(keptVelocity_, velocity_) && sameBits(keptRadius_, radius_) &&
         sameBits(keptInvTimeHorizonObst_, invTimeHorizonObst_);
}

inline void Agent::keepObstacleLineInputs() {
  obstacleLinesKept_ = true;
  velocityKept_ = false;
  keptSim_ = sim_;
  keptObstacleVersion_ = sim_->obstacleVersion_;
  keptObstacleNeighborsStamp_ = obstacleNeighborsStamp_;
  keptPosition_ = position_;
  keptVelocity_ = velocity_;
  keptRadius_ = radius_;
  keptInvTimeHorizonObst_ = invTimeHorizonObst_;
  keptObstacleLines_ = orcaLines_.size();
}

// Beyond the obstacle lines (checked first), the neighbours' lines and the
// solve read the preferred velocity, the maximum speed, the agent horizon,
// the team, the listed neighbours in their order and of each its position,
// velocity, preferred velocity, maximum speed, radius and team. A step whose
// neighbours overlapped the agent kept nothing: those lines also read the
// collision marks, the time step and the ids.
inline bool Agent::velocityStands() const {
  if (!velocityKept_ || !sameBits(keptPrefVelocity_, prefVelocity_) || !sameBits(keptMaxSpeed_, maxSpeed_) ||
      !sameBits(keptInvTimeHorizon_, invTimeHorizon_) || keptTeam_ != owner_.team ||
      keptNeighbors_.size() != agentNeighbors_.size()) {
    return false;
  }
  for (size_t i = 0; i < agentNeighbors_.size(); ++i) {
    const NeighborInputs& kept = keptNeighbors_[i];
    const Agent* const other = agentNeighbors_[i].second;
    if (kept.agent != other || !sameBits(kept.position, other->position_) ||
        !sameBits(kept.velocity, other->velocity_) || !sameBits(kept.prefVelocity, other->prefVelocity_) ||
        !sameBits(kept.maxSpeed, other->maxSpeed_) || !sameBits(kept.radius, other->radius_) ||
        kept.team != other->owner_.team) {
      return false;
    }
  }
  return true;
}

inline void Agent::keepVelocityInputs() {
  velocityKept_ = true;
  keptPrefVelocity_ = prefVelocity_;
  keptMaxSpeed_ = maxSpeed_;
  keptInvTimeHorizon_ = invTimeHorizon_;
  keptTeam_ = owner_.team;
  keptNeighbors_.clear();
  for (const auto& neighbor : agentNeighbors_) {
    const Agent* const other = neighbor.second;
    keptNeighbors_.emplace_back();
    NeighborInputs& kept = keptNeighbors_.back();
    kept.agent = other;
    kept.position = other->position_;
    kept.velocity = other->velocity_;
    kept.prefVelocity = other->prefVelocity_;
    kept.maxSpeed = other->maxSpeed_;
    kept.radius = other->radius_;
    kept.team = other->owner_.team;
  }
  keptNewVelocity_ = newVelocity_;
}

inline void Agent::addObstacleLines(const float invTimeHorizonObst) {
  for (const auto& neighbor : obstacleNeighbors_) {
    const Obstacle* obstacle1 = neighbor.second;
    const Obstacle* obstacle2 = obstacle1->next;
    if (!obstacle1->active || !obstacle2->active) {
      continue;  // a building that is gone
    }

    const Vector2 relativePosition1 = obstacle1->point - position_;
    const Vector2 relativePosition2 = obstacle2->point - position_;

    // Skip the edge when the lines built so far already keep the agent off it.
    bool alreadyCovered = false;
    for (const Line& line : orcaLines_) {
      if (det(invTimeHorizonObst * relativePosition1 - line.point, line.direction) - invTimeHorizonObst * radius_ >=
              -kEpsilon &&
          det(invTimeHorizonObst * relativePosition2 - line.point, line.direction) - invTimeHorizonObst * radius_ >=
              -kEpsilon) {
        alreadyCovered = true;
        break;
      }
    }
    if (alreadyCovered) {
      continue;
    }

    // Not yet covered. Check for collisions.
    const float distSq1 = absSq(relativePosition1);
    const float distSq2 = absSq(relativePosition2);
    const float radiusSq = sqr(radius_);

    const Vector2 obstacleVector = obstacle2->point - obstacle1->point;
    const float s = (-relativePosition1 * obstacleVector) / absSq(obstacleVector);
    const float distSqLine = absSq(-relativePosition1 - s * obstacleVector);

    Line line;

    if (s < 0.0f && distSq1 <= radiusSq) {
      // Collision with the left vertex; ignored when it is not convex.
      if (obstacle1->isConvex) {
        line.point = Vector2(0.0f, 0.0f);
        line.direction = normalize(Vector2(-relativePosition1.y, relativePosition1.x));
        pushLine(orcaLines_, line);
      }
      continue;
    }
    if (s > 1.0f && distSq2 <= radiusSq) {
      // Collision with the right vertex; ignored when it is not convex or when
      // the neighbouring edge takes care of it.
      if (obstacle2->isConvex && det(relativePosition2, obstacle2->unitDir) >= 0.0f) {
        line.point = Vector2(0.0f, 0.0f);
        line.direction = normalize(Vector2(-relativePosition2.y, relativePosition2.x));
        pushLine(orcaLines_, line);
      }
      continue;
    }
    if (s >= 0.0f && s <= 1.0f && distSqLine <= radiusSq) {
      // Collision with the edge itself, its right end included: at s = 1 the
      // right vertex test above did not take it, and the legs below would
      // take the root of a negative number.
      line.point = Vector2(0.0f, 0.0f);
      line.direction = -obstacle1->unitDir;
      pushLine(orcaLines_, line);
      continue;
    }

    // No collision. Compute the legs. Seen obliquely, both legs can come from
    // one vertex; at a non-convex vertex a leg extends the cut-off line.
    Vector2 leftLegDirection;
    Vector2 rightLegDirection;

    if (s < 0.0f && distSqLine <= radiusSq) {
      // Seen obliquely: the left vertex makes the velocity obstacle.
      if (!obstacle1->isConvex) {
        continue;
      }
      obstacle2 = obstacle1;
      const float leg1 = std::sqrt(distSq1 - radiusSq);
      leftLegDirection = leftLegPast(relativePosition1, distSq1, leg1, radius_);
      rightLegDirection = rightLegPast(relativePosition1, distSq1, leg1, radius_);
    } else if (s > 1.0f && distSqLine <= radiusSq) {
      // Seen obliquely: the right vertex makes the velocity obstacle.
      if (!obstacle2->isConvex) {
        continue;
      }
      obstacle1 = obstacle2;
      const float leg2 = std::sqrt(distSq2 - radiusSq);
      leftLegDirection = leftLegPast(relativePosition2, distSq2, leg2, radius_);
      rightLegDirection = rightLegPast(relativePosition2, distSq2, leg2, radius_);
    } else {
      // The usual case.
      if (obstacle1->isConvex) {
        const float leg1 = std::sqrt(distSq1 - radiusSq);
        leftLegDirection = leftLegPast(relativePosition1, distSq1, leg1, radius_);
      } else {
        // Left vertex not convex: the left leg extends the cut-off line.
        leftLegDirection = -obstacle1->unitDir;
      }
      if (obstacle2->isConvex) {
        const float leg2 = std::sqrt(distSq2 - radiusSq);
        rightLegDirection = rightLegPast(relativePosition2, distSq2, leg2, radius_);
      } else {
        // Right vertex not convex: the right leg extends the cut-off line.
        rightLegDirection = obstacle1->unitDir;
      }
    }

    // At a convex vertex a leg never points into the neighbouring edge: the
    // neighbour's cut-off line is taken instead. A velocity projected on such
    // a foreign leg adds no line.
    const Obstacle* const leftNeighbor = obstacle1->prev;
    bool isLeftLegForeign = false;
    bool isRightLegForeign = false;
    if (obstacle1->isConvex && det(leftLegDirection, -leftNeighbor->unitDir) >= 0.0f) {
      // The left leg points into the obstacle.
      leftLegDirection = -leftNeighbor->unitDir;
      isLeftLegForeign = true;
    }
    if (obstacle2->isConvex && det(rightLegDirection, obstacle2->unitDir) <= 0.0f) {
      // The right leg points into the obstacle.
      rightLegDirection = obstacle2->unitDir;
      isRightLegForeign = true;
    }

    // The cut-off centres.
    const Vector2 leftCutoff = invTimeHorizonObst * (obstacle1->point - position_);
    const Vector2 rightCutoff = invTimeHorizonObst * (obstacle2->point - position_);
    const Vector2 cutoffVec = rightCutoff - leftCutoff;

    // Where the current velocity projects onto the velocity obstacle: first
    // the cut-off circles.
    const float t = obstacle1 == obstacle2 ? 0.5f : ((velocity_ - leftCutoff) * cutoffVec) / absSq(cutoffVec);
    const float tLeft = (velocity_ - leftCutoff) * leftLegDirection;
    const float tRight = (velocity_ - rightCutoff) * rightLegDirection;

    if ((t < 0.0f && tLeft < 0.0f) || (obstacle1 == obstacle2 && tLeft < 0.0f && tRight < 0.0f)) {
      // Project on the left cut-off circle.
      const Vector2 unitW = normalize(velocity_ - leftCutoff);
      line.direction = Vector2(unitW.y, -unitW.x);
      line.point = leftCutoff + radius_ * invTimeHorizonObst * unitW;
      pushLine(orcaLines_, line);
      continue;
    }
    if (t > 1.0f && tRight < 0.0f) {
      // Project on the right cut-off circle.
      const Vector2 unitW = normalize(velocity_ - rightCutoff);
      line.direction = Vector2(unitW.y, -unitW.x);
      line.point = rightCutoff + radius_ * invTimeHorizonObst * unitW;
      pushLine(orcaLines_, line);
      continue;
    }

    // Otherwise onto the left leg, the right leg or the cut-off line,
    // whichever is closest to the velocity.
    constexpr float kNone = std::numeric_limits<float>::infinity();
    const float distSqCutoff = (t < 0.0f || t > 1.0f || obstacle1 == obstacle2)
                                   ? kNone
                                   : absSq(velocity_ - (leftCutoff + t * cutoffVec));
    const float distSqLeft = tLeft < 0.0f ? kNone : absSq(velocity_ - (leftCutoff + tLeft * leftLegDirection));
    const float distSqRight = tRight < 0.0f ? kNone : absSq(velocity_ - (rightCutoff + tRight * rightLegDirection));

    if (distSqCutoff <= distSqLeft && distSqCutoff <= distSqRight) {
      // Project on the cut-off line.
      line.direction = -obstacle1->unitDir;
      line.point = leftCutoff + radius_ * invTimeHorizonObst * Vector2(-line.direction.y, line.direction.x);
      pushLine(orcaLines_, line);
      continue;
    }
    if (distSqLeft <= distSqRight) {
      // Project on the left leg.
      if (isLeftLegForeign) {
        continue;
      }
      line.direction = leftLegDirection;
      line.point = leftCutoff + radius_ * invTimeHorizonObst * Vector2(-line.direction.y, line.direction.x);
      pushLine(orcaLines_, line);
      continue;
    }
    // Project on the right leg.
    if (isRightLegForeign) {
      continue;
    }
    line.direction = -rightLegDirection;
    line.point = rightCutoff + radius_ * invTimeHorizonObst * Vector2(-line.direction.y, line.direction.x);
    pushLine(orcaLines_, line);
  }
}

inline bool Agent::addAgentLines() {
  const float invTimeHorizon = invTimeHorizon_;
  const bool wantsToMove = prefVelocity_ != Vector2();
  bool overlapped = false;

  for (const auto& neighbor : agentNeighbors_) {
    const Agent* const other = neighbor.second;

    // A moving agent passes through idle teammates that can move: they step
    // aside by their own lines.
    if (wantsToMove && other->prefVelocity_ == Vector2() && other->maxSpeed_ > 0.0f &&
        other->owner_.team == owner_.team) {
      continue;
    }

    const Vector2 relativePosition = other->position_ - position_;
    const Vector2 relativeVelocity = velocity_ - other->velocity_;
    const float distSq = absSq(relativePosition);
    const float combinedRadius = radius_ + other->radius_;
    const float combinedRadiusSq = sqr(combinedRadius);

    Line line;
    Vector2 u;

    if (distSq > combinedRadiusSq) {
      // No collision. w: from the cut-off centre to the relative velocity.
      const Vector2 w = relativeVelocity - invTimeHorizon * relativePosition;
      const float wLengthSq = absSq(w);
      const float dotProduct1 = w * relativePosition;

      if (dotProduct1 < 0.0f && sqr(dotProduct1) > combinedRadiusSq * wLengthSq) {
        // Project on the cut-off circle.
        const float wLength = std::sqrt(wLengthSq);
        const Vector2 unitW = w / wLength;
        line.direction = Vector2(unitW.y, -unitW.x);
        u = (combinedRadius * invTimeHorizon - wLength) * unitW;
      } else {
        // Project on the legs.
        const float leg = std::sqrt(distSq - combinedRadiusSq);
        if (det(relativePosition, w) > 0.0f) {
          // Project on the left leg.
          line.direction = Vector2(relativePosition.x * leg - relativePosition.y * combinedRadius,
                                   relativePosition.x * combinedRadius + relativePosition.y * leg) /
                           distSq;
        } else {
          // Project on the right leg.
          line.direction = -Vector2(relativePosition.x * leg + relativePosition.y * combinedRadius,
                                    -relativePosition.x * combinedRadius + relativePosition.y * leg) /
                           distSq;
        }
        const float dotProduct2 = relativeVelocity * line.direction;
        u = dotProduct2 * line.direction - relativeVelocity;
      }
    } else {
      // Collision: project on the cut-off circle of one time step.
      overlapped = true;
      const float invTimeStep = 1.0f / sim_->timeStep_;
      Vector2 w = relativeVelocity - invTimeStep * relativePosition;

      if (sqr(w.x) < kCoincident && sqr(w.y) < kCoincident) {
        // The two sit on each other and move alike: the first of them to look
        // marks itself and stays, the other leaves in its own direction.
        if (other->collisionMark_) {
          const float* const d = kEscape[positiveMod(owner_.unitId, 8)];
          const float k = static_cast<float>(positiveMod(id_, 100) + kEscapeBase);
          w = k * Vector2(d[0], d[1]);
        } else {
          collisionMark_ = true;
          if (w.x == 0.0f && w.y == 0.0f) {
            continue;
          }
        }
      }

      const float wLength = abs(w);
      const Vector2 unitW = w / wLength;
      line.direction = Vector2(unitW.y, -unitW.x);
      u = (combinedRadius * invTimeStep - wLength) * unitW;
    }

    line.point = velocity_ + 0.5f * u;
    pushLine(orcaLines_, line);
  }
  return overlapped;
}

// ---------------------------------------------------------------------------
// Update

Vector2 Agent::velocityOfUpdate() const {
  if (newVelocity_.x != 0.0f && newVelocity_.y != 0.0f && absSq(newVelocity_) > kSpeedCapSq) {
    const float* const d = kCapDirection[positiveMod(id_, 4)];
    return Vector2(d[0], d[1]);
  }
  return newVelocity_;
}

Vector2 Agent::movedBy(const Vector2& velocity) const { return velocity * sim_->timeStep_; }

Vector2 Agent::positionOfUpdate(const Vector2& velocity) const { return position_ + movedBy(velocity); }

bool Agent::slowedAt(const Vector2& velocity) const {
  return prefVelocity_ != Vector2() && absSq(velocity) * 100.0f / absSq(prefVelocity_) < kSlowPercent;
}

void Agent::update() {
  collisionMark_ = false;
  newVelocity_ = velocityOfUpdate();
  velocity_ = newVelocity_;
  const Vector2 moved = movedBy(velocity_);
  setPositionAgent(position_ + moved);

  const float movedSq = absSq(moved);
  if (movedSq < kStopped) {
    onStop();
  } else if (!owner_.flying || movedSq > kFlierMoved) {
    onMove();
  }
  if (slowedAt(velocity_)) {
    onSlow();
  }
}

}  // namespace RVO
