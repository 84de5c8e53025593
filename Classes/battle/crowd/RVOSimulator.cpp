#include "battle/crowd/RVOSimulator.h"

#include <algorithm>
#include <limits>

#include "battle/map/MapManager.h"
#include "battle/map/MapUnit.h"
#include "battle/map/TileData.h"

namespace RVO {

namespace {

// An obstacle area reaches one tile (140 by 84 pixels) beyond the polygon's
// bounding box on every side.
constexpr float kAreaMarginX = 140.0f;
constexpr float kAreaMarginY = 84.0f;

ObstacleArea areaAround(const std::vector<Vector2>& vertices, int32_t obstacleIndex) {
  float minX = vertices.front().x;
  float maxX = minX;
  float minY = vertices.front().y;
  float maxY = minY;
  for (const Vector2& v : vertices) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  ObstacleArea area;
  area.obstacleIndex = obstacleIndex;
  area.x = minX - kAreaMarginX;
  area.y = minY - kAreaMarginY;
  area.width = maxX - minX + 2.0f * kAreaMarginX;
  area.height = maxY - minY + 2.0f * kAreaMarginY;
  return area;
}

}  // namespace

int32_t RVOSimulator::addAgent(Agent* agent) {
  const int32_t id = static_cast<int32_t>(agents_.size());
  agent->setID(id);
  agent->setSim(this);
  agent->reserveStepLists();
  ++agent->listings_;
  agents_.push_back(agent);
  return id;
}

void RVOSimulator::removeAgent(Agent* agent) {
  const auto found = std::find(agents_.begin(), agents_.end(), agent);
  if (found == agents_.end()) {
    return;
  }
  agents_.erase(found);  // keeps the order of the others
  --agent->listings_;
}

int32_t RVOSimulator::addObstacle(const std::vector<Vector2>& vertices, bool withArea) {
  if (vertices.size() < 2) {
    return -1;
  }
  if (obstacles_.size() + vertices.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    return -1;  // the index would not fit the id a tile stores
  }
  const size_t obstacleNo = obstacles_.size();
  const size_t count = vertices.size();
  for (size_t i = 0; i < count; ++i) {
    obstacles_.emplace_back();
    Obstacle& obstacle = obstacles_.back();
    obstacle.point = vertices[i];
    if (i != 0) {
      obstacle.prev = &obstacles_[obstacles_.size() - 2];
      obstacle.prev->next = &obstacle;
    }
    if (i == count - 1) {
      obstacle.next = &obstacles_[obstacleNo];
      obstacle.next->prev = &obstacle;
    }
    const Vector2& nextVertex = vertices[i == count - 1 ? 0 : i + 1];
    obstacle.unitDir = normalize(nextVertex - vertices[i]);
    if (count == 2) {
      obstacle.isConvex = true;
    } else {
      const Vector2& previousVertex = vertices[i == 0 ? count - 1 : i - 1];
      obstacle.isConvex = leftOf(previousVertex, vertices[i], nextVertex) >= 0.0f;
    }
    obstacle.id = static_cast<uint32_t>(obstacles_.size() - 1);
  }
  ObstaclePolygon polygon;
  polygon.first = static_cast<uint32_t>(obstacleNo);
  polygon.count = static_cast<uint32_t>(count);
  polygon.firstRun = static_cast<uint32_t>(edgeRuns_.size());
  // The padding after the last edge moves behind the new ones.
  for (std::vector<float>* lanes : {&edgeStartX_, &edgeStartY_, &edgeEndX_, &edgeEndY_}) {
    lanes->resize(obstacleNo);
  }
  for (size_t i = 0; i < count; ++i) {
    const Vector2& end = vertices[i + 1 == count ? 0 : i + 1];
    edgeStartX_.push_back(vertices[i].x);
    edgeStartY_.push_back(vertices[i].y);
    edgeEndX_.push_back(end.x);
    edgeEndY_.push_back(end.y);
    vertexPolygon_.push_back(static_cast<uint32_t>(polygons_.size()));
  }
  for (std::vector<float>* lanes : {&edgeStartX_, &edgeStartY_, &edgeEndX_, &edgeEndY_}) {
    lanes->resize(obstacleNo + count + kLanes, 0.0f);
  }
  for (size_t begin = 0; begin < count; begin += kEdgeRun) {
    const size_t end = std::min(begin + kEdgeRun, count);
    EdgeRun run;
    run.minX = run.maxX = vertices[begin].x;
    run.minY = run.maxY = vertices[begin].y;
    for (size_t i = begin; i <= end; ++i) {  // the last edge ends at the next run's first vertex
      const Vector2& v = vertices[i == count ? 0 : i];
      run.minX = std::min(run.minX, v.x);
      run.maxX = std::max(run.maxX, v.x);
      run.minY = std::min(run.minY, v.y);
      run.maxY = std::max(run.maxY, v.y);
    }
    edgeRuns_.push_back(run);
  }
  polygons_.push_back(polygon);
  ++obstacleVersion_;
  const int32_t first = static_cast<int32_t>(obstacleNo);
  if (withArea) {
    const ObstacleArea area = areaAround(vertices, first);
    obstacleAreas_.push_back(area);
    const size_t areas = obstacleAreas_.size();
    for (std::vector<float>* lanes : {&areaMinX_, &areaMaxX_, &areaMinY_, &areaMaxY_}) {
      lanes->resize(areas + kLanes, 0.0f);
    }
    areaMinX_[areas - 1] = area.x;
    areaMaxX_[areas - 1] = area.x + area.width;
    areaMinY_[areas - 1] = area.y;
    areaMaxY_[areas - 1] = area.y + area.height;
  }
  return first;
}

void RVOSimulator::removeObstacle(uint32_t index) {
  if (index >= obstacles_.size()) {
    return;
  }
  ++obstacleVersion_;
  Obstacle* const first = &obstacles_[index];
  Obstacle* obstacle = first;
  do {
    obstacle->active = false;
    obstacle = obstacle->next;
  } while (obstacle != first);
}

void RVOSimulator::startScan() {
  candidatesMade_ = false;
  const int32_t side = map_ == nullptr ? 0 : map_->getTilesPerSide();
  const size_t rows = static_cast<size_t>(side) + 1;
  if (side != scanTilesPerSide_ || candidateRowFirst_.size() != rows) {
    scanTilesPerSide_ = side;
    candidateRowFirst_.assign(rows, 0);
  }
}

void RVOSimulator::makeCandidates() {
  // Positions and the soldiers' states do not change while velocities are
  // computed: candidates made now are those of every scan of the step.
  candidatesMade_ = true;
  candidates_.clear();
  candidateX_.clear();
  candidateY_.clear();
  candidateTileY_.clear();
  const size_t side = static_cast<size_t>(scanTilesPerSide_);
  const size_t words = side == 0 ? 0 : map_->soldierRowWords();
  uint32_t* const rowFirst = candidateRowFirst_.data();
  // Only the listing tiles are visited, a row's bits a word at a time: on a
  // large map most words are empty.
  for (size_t x = 0; x < side; ++x) {
    rowFirst[x] = static_cast<uint32_t>(candidates_.size());
    const int32_t ix = static_cast<int32_t>(x);
    const uint64_t* const row = map_->soldierTileRow(ix);
    for (size_t word = 0; word < words; ++word) {
      for (uint64_t listing = row[word]; listing != 0; listing &= listing - 1) {
        addTileCandidates(ix, static_cast<int32_t>(64 * word) + __builtin_ctzll(listing));
      }
    }
  }
  rowFirst[side] = static_cast<uint32_t>(candidates_.size());
  // Lane reads past the last candidate stay inside the lists.
  candidateX_.insert(candidateX_.end(), kLanes, 0.0f);
  candidateY_.insert(candidateY_.end(), kLanes, 0.0f);
  candidateTileY_.insert(candidateTileY_.end(), kLanes, -1);
}

void RVOSimulator::addTileCandidates(int32_t x, int32_t y) {
  const TileData* const tile = map_->getTileData(x, y);
  if (tile == nullptr) {
    return;
  }
  for (MapUnit* unit : tile->units) {
    Agent* const other = unit->getCrowdAgent();
    if (other == nullptr) {
      continue;
    }
    if (!other->isListedIn(this)) {
      other->readOwner();  // not read at the start of this step
    }
    // A soldier on several tiles counts on its own tile only.
    const OwnerState& state = other->owner_;
    if (other->ownTileX_ != x || other->ownTileY_ != y || state.hp <= 0) {
      continue;
    }
    // Written field by field in place (a copy of one built on the stack
    // stalls on reloading its byte-wide stores as a whole).
    candidates_.emplace_back();
    CrowdCandidate& candidate = candidates_.back();
    candidate.agent = other;
    candidate.team = state.team;
    candidate.flying = state.flying;
    candidate.moving = state.moving;
    candidate.workingHarvester = state.workingHarvester;
    candidate.leaping = state.leaping;
    candidateX_.push_back(other->position_.x);
    candidateY_.push_back(other->position_.y);
    candidateTileY_.push_back(y);
  }
}

void RVOSimulator::doStep() {
  // The soldiers' state is read once: nothing of it changes until the updates,
  // so neither do the tiles' candidates.
  for (Agent* agent : agents_) {
    agent->readOwner();
  }
  startScan();
  // Velocities from the previous step's positions and velocities; only the
  // collision marks pass between agents, so the order is part of the result.
  for (size_t i = 0; i < agents_.size(); ++i) {
    agents_[i]->computeNeighbors();
    agents_[i]->computeNewVelocity();
  }
  if (beforeUpdates_) beforeUpdates_();
  // The updates call back into the soldiers, which must not join or leave the
  // crowd meanwhile; the list is read afresh all the same.
  for (size_t i = 0; i < agents_.size(); ++i) {
    agents_[i]->update();
  }
  globalTime_ += timeStep_;
}

}  // namespace RVO
