/*
 * Loads an open map from bytes built in memory, stands test soldiers on its tiles, and walks them
 * through the crowd simulator to get an arrival frame, a closest gap or a digest of the final
 * state. A soldier enters the map in its constructor and leaves it in its destructor, so the map
 * must outlive it. Its position changes through place, which keeps the map's tiles in step with
 * the point the crowd works with.
 */
#include "CrowdTestKit.h"

#include <algorithm>
#include <cstring>

namespace crowdtest {

namespace {

void put16(std::string& out, int v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void put32(std::string& out, int32_t v) {
  // Shifted as unsigned, so a negative value gives its two's complement bytes, lowest byte first.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((uint32_t(v) >> shift) & 0xff));
}

// 64-bit FNV-1a over one value's 32-bit words.
void fold(uint64_t& digest, uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) {
    digest ^= (word >> shift) & 0xffu;
    digest *= 0x100000001b3ULL;
  }
}

void fold(uint64_t& digest, float value) {
  uint32_t bits = 0;
  // Copies the bits instead of converting the number, so even 0.0 and -0.0 fold differently.
  std::memcpy(&bits, &value, sizeof bits);
  fold(digest, bits);
}

void fold(uint64_t& digest, const RVO::Vector2& v) {
  fold(digest, v.x);
  fold(digest, v.y);
}

}  // namespace

// For 40 tiles the block is 2 + 2 + 4 = 8 bytes, and the whole input is 12: 08000000 0100 0000
// 28000000.
void loadOpenMap(MapManager& map, int32_t tiles) {
  // One record: its length, then the grid block (type 1, flag 0, N).
  std::string block;
  put16(block, 1);
  put16(block, 0);
  put32(block, tiles);
  std::string bytes;
  put32(bytes, static_cast<int32_t>(block.size()));
  bytes += block;
  map.initWithData(900, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TestSoldier::TestSoldier(MapManager& map, int32_t id, int32_t teamValue, const RVO::Vector2& position)
    : unitId(id), team(teamValue), map_(map) {
  setMaxNeighbors(10);
  setNeighborDist(59.5f);
  setRadius(17.0f);
  setTimeHorizon(1.0f);
  setTimeHorizonObst(0.5f);
  place(position);
}

TestSoldier::~TestSoldier() {
  if (onMap_) map_.updateMap(this, false);
}

void TestSoldier::place(const RVO::Vector2& position) {
  // As a unit of the battle does, the soldier is listed on the tiles again
  // only when its tile changes.
  const engine::Vec2 tile = map_.pointToTile(engine::Vec2(position.x, position.y));
  // tile_ is set before either map call because getTile and both rectangles answer from it;
  // moveSoldier gets the old tile separately, as the soldier no longer knows it.
  if (!onMap_) {
    tile_ = tile;
    map_.updateMap(this, true);
    onMap_ = true;
  } else if (!(tile == tile_)) {
    const engine::Vec2 from = tile_;
    tile_ = tile;
    map_.moveSoldier(this, from);
  }
  // The qualified call matters: the override of setPositionAgent calls place, so a plain call
  // would recurse without end.
  Agent::setPositionAgent(position);
}

void TestSoldier::describeOwner(RVO::OwnerState& state) const {
  state.tile = RVO::Vector2(tile_.x, tile_.y);
  state.hp = hp;
  state.unitId = unitId;
  state.team = team;
  state.flying = flying;
  state.moving = moving;
  state.hasWaypoints = hasWaypoints;
  state.workingHarvester = workingHarvester;
  state.leaping = leaping;
}

void TestSoldier::onMove() {
  ++moveCalls;
  moving = true;
}

void TestSoldier::onStop() {
  ++stopCalls;
  moving = false;
}

float distance(const RVO::Vector2& a, const RVO::Vector2& b) { return RVO::abs(a - b); }

RVO::Vector2 toward(const RVO::Vector2& from, const RVO::Vector2& goal, float speed) {
  const RVO::Vector2 rest = goal - from;
  const float length = RVO::abs(rest);
  // At 105 pixels per second a frame covers 2.625 pixels, so with 2 left the result is 80 and the
  // step ends on the goal. At the goal itself this branch also avoids dividing by a zero length.
  if (length <= speed * kFrameSeconds) return rest / kFrameSeconds;
  return rest / length * speed;
}

WalkResult walk(RVO::RVOSimulator& sim, const std::vector<Walker>& walkers, int frames) {
  WalkResult result;
  for (int frame = 1; frame <= frames; ++frame) {
    for (const Walker& w : walkers) {
      w.soldier->setMaxSpeed(w.speed);
      w.soldier->setPrefVelocity(toward(w.soldier->getPositionAgent(), w.goal, w.speed));
    }
    sim.doStep();
    bool arrived = true;
    for (size_t i = 0; i < walkers.size(); ++i) {
      const TestSoldier& a = *walkers[i].soldier;
      arrived = arrived && distance(a.getPositionAgent(), walkers[i].goal) <= 1.0f;
      // Runs even when some walker has not arrived, so the gap covers each pair once per frame. A
      // single walker has no pair and leaves closestGap at 1e9.
      for (size_t j = i + 1; j < walkers.size(); ++j) {
        const TestSoldier& b = *walkers[j].soldier;
        const float gap = distance(a.getPositionAgent(), b.getPositionAgent()) - a.getRadius() - b.getRadius();
        result.closestGap = std::min(result.closestGap, gap);
      }
    }
    // All walkers must be at their goals in the same frame; one that is pushed off again counts as
    // not arrived.
    if (arrived) {
      result.framesToArrive = frame;
      return result;
    }
  }
  return result;
}

uint64_t crowdDigest(const RVO::RVOSimulator& sim) {
  uint64_t digest = 0xcbf29ce484222325ULL;
  for (const RVO::Agent* agent : sim.getAgents()) {
    fold(digest, agent->getPositionAgent());
    fold(digest, agent->getVelocity());
    fold(digest, agent->getNewVelocity());
    fold(digest, static_cast<uint32_t>(agent->getCollisionMark()));
    // The size goes in ahead of the entries to mark where one agent's list ends and the next data
    // begins.
    fold(digest, static_cast<uint32_t>(agent->getAgentNeighbors().size()));
    for (const auto& neighbor : agent->getAgentNeighbors()) {
      fold(digest, neighbor.first);
      fold(digest, static_cast<uint32_t>(neighbor.second->getID()));
    }
    fold(digest, static_cast<uint32_t>(agent->getObstacleNeighbors().size()));
    for (const auto& neighbor : agent->getObstacleNeighbors()) {
      fold(digest, neighbor.first);
      fold(digest, neighbor.second->id);
    }
  }
  return digest;
}

}  // namespace crowdtest
