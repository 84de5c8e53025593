/*
 * Runs a fixed scenario on a MapManager and returns one hash per think tick. MapFile writes the
 * map's bytes in memory, and Sequence supplies the numbers from which footprintShape draws its
 * polygons. MapBattle::run advances frame by frame: at a rebuild it changes the footprints,
 * updates the mesh and only then plans roads; after that walk moves the walkers, and tickHash
 * reads the result last. The sequence, maps and walkers are locals of run, so a change in the
 * order of draws or steps shows up as different hashes.
 */
#include "MapBattle.h"

#include <cmath>
#include <cstring>
#include <string>

#include "battle/logic/StateHasher.h"
#include "battle/map/MapManager.h"
#include "foundation/LogicMath.h"
#include "support/MapFootprint.h"

namespace {

constexpr int32_t kFrameMs = 25;
// This and the rebuild interval are multiples of the 25 ms frame because run tests them with a
// remainder; an interval of 110 would be met only every 550 ms.
constexpr int32_t kThinkMs = 100;
constexpr int32_t kRebuildMs = 500;
constexpr float kFrameSeconds = static_cast<float>(kFrameMs) / 1000.0f;
constexpr int kGridTiles = 40;
constexpr size_t kMostFootprints = 30;
constexpr int kPlacedPerRebuild = 10;
constexpr int kWalkers = 6;
constexpr float kTwoPi = 6.28318530718f;

// The map file's records: [int32 length][int16 type, int16 flag, int32 value,
// int16 pairs], little-endian.
class MapFile {
 public:
  MapFile& grid(int32_t tiles) { return record(1, tiles, {}); }
  MapFile& obstacle(const MapPolygon& points) { return record(2, static_cast<int32_t>(points.size()), points); }
  const std::string& bytes() const { return bytes_; }

 private:
  // The length leaves out its own four bytes: a grid record's block has 2 + 2 + 4 = 8 bytes, that
  // of an obstacle with four corners 8 + 4 x 4 = 24.
  MapFile& record(int16_t type, int32_t value, const MapPolygon& points) {
    std::string block;
    put(block, type);
    put(block, int16_t{0});
    put(block, value);
    for (const MapIntPoint& p : points) {
      put(block, static_cast<int16_t>(p.x));
      put(block, static_cast<int16_t>(p.y));
    }
    put(bytes_, static_cast<int32_t>(block.size()));
    bytes_ += block;
    return *this;
  }
  template <typename T>
  static void put(std::string& out, T value) {
    // Shifting puts the low byte first whatever the machine's own byte order. The cast
    // sign-extends negative values, so an int16 of -2 comes out as fe ff.
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xff));
  }
  std::string bytes_;
};

// The same numbers on every machine: a 32-bit linear congruential sequence.
class Sequence {
 public:
  int below(int bound) {
    // Unsigned arithmetic wraps at 32 bits, where signed overflow would be undefined. The low
    // eight bits are dropped because they repeat after at most 256 draws. The bound is a divisor
    // and must be above zero.
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 8) % static_cast<uint32_t>(bound));
  }
  int between(int low, int high) { return low + below(high - low + 1); }

 private:
  uint32_t state_ = 20261231u;
};

struct Walker {
  engine::Vec2 position;
  std::vector<engine::Vec2> road;
  // Index of the corner being approached; equal to the road's size once the walker has arrived or
  // has no road.
  size_t next = 0;
  float speed = 0.0f;  // map points per second
  int goal = 0;
  int lastResult = 0;
};

// A polygon of 3 to 9 corners around a centre inside the map.
MapPolygon footprintShape(Sequence& numbers, const engine::Size& mapSize) {
  // Crowded into a quarter of the map, so footprints overlap at every angle.
  const int centreX = numbers.between(logicmath::toInt(mapSize.width * 0.3f), logicmath::toInt(mapSize.width * 0.55f));
  // Each draw is a statement of its own: the evaluation order of a call's arguments is up to the
  // compiler, and the draws must come in one order everywhere.
  const int centreY = numbers.between(logicmath::toInt(mapSize.height * 0.3f), logicmath::toInt(mapSize.height * 0.55f));
  const int corners = numbers.between(3, 9);
  MapPolygon shape;
  for (int i = 0; i < corners; ++i) {
    // The angles are evenly spaced and only the radii vary, so the corners go round the centre in
    // order while the outline may be concave.
    const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(corners);
    const float radius = static_cast<float>(numbers.between(10, 90));
    // Adding a half before floor rounds to the nearest integer for negative offsets too: -12.7
    // becomes floor(-12.2) = -13.
    shape.push_back({centreX + logicmath::toInt(std::floor(radius * logicmath::cosf(angle) + 0.5f)),
                     centreY + logicmath::toInt(std::floor(radius * logicmath::sinf(angle) + 0.5f))});
  }
  return shape;
}

// Moves a walker along its road by one frame's worth of distance.
void walk(Walker& walker) {
  float remaining = walker.speed * kFrameSeconds;
  while (remaining > 0.0f && walker.next < walker.road.size()) {
    const engine::Vec2 toCorner = walker.road[walker.next] - walker.position;
    const float length = std::sqrt(toCorner.x * toCorner.x + toCorner.y * toCorner.y);
    // A corner within reach is taken exactly and the rest of the distance goes into the next leg:
    // with 2.25 points to walk and a corner 1 away, 1.25 remain. It also catches a corner of zero
    // length, so the division below never has a zero divisor.
    if (length <= remaining) {
      walker.position = walker.road[walker.next];
      remaining -= length;
      ++walker.next;
      continue;
    }
    const float share = remaining / length;
    walker.position = walker.position + engine::Vec2(toCorner.x * share, toCorner.y * share);
    remaining = 0.0f;
  }
}

// Each road's size goes in ahead of its corners, which marks where one walker's road ends. A
// walker's next, goal and speed are left out and show only through the position and road they lead
// to.
uint64_t tickHash(int32_t time, const MapManager& map, const std::vector<Walker>& walkers) {
  StateHasher hasher;
  hasher.add(time, static_cast<int64_t>(map.getRegions().size()), static_cast<int64_t>(map.getTriangles().size()));
  for (const WalkRegion& region : map.getRegions()) {
    hasher.add(region.firstTriangle, region.triangleCount, region.triangulated, region.narrowedBy);
  }
  for (const NavTriangle& t : map.getTriangles()) {
    for (int i = 0; i < 3; ++i) hasher.add(t.point[i].x, t.point[i].y, t.vertexId[i], t.constrained[i]);
  }
  for (const Walker& walker : walkers) {
    hasher.add(walker.position.x, walker.position.y, walker.lastResult, static_cast<int64_t>(walker.road.size()));
    for (const engine::Vec2& corner : walker.road) hasher.add(corner.x, corner.y);
  }
  return hasher.value();
}

}  // namespace

std::vector<TickHash> MapBattle::run(int32_t battleMilliseconds, MapBattleCoverage* coverage) {
  MapBattleCoverage counted;
  MapManager map;
  // Two obstacles over tiles (18..22, 18..22) and (10..12, 25..30), in map points.
  MapManager geometry;
  // The obstacles must be in map points before the real map's bytes can be written, so a map with
  // nothing but the same grid does the conversion from tiles.
  const std::string gridOnly = MapFile().grid(kGridTiles).bytes();
  geometry.initWithData(1, reinterpret_cast<const uint8_t*>(gridOnly.data()), gridOnly.size());
  const auto tileRect = [&geometry](int x0, int y0, int x1, int y1) {
    MapPolygon corners;
    for (const auto& c : {std::pair<int, int>{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
      const engine::Vec2 p = geometry.tileToPoint(engine::Vec2(static_cast<float>(c.first), static_cast<float>(c.second)));
      corners.push_back({logicmath::toInt(std::floor(p.x + 0.5f)), logicmath::toInt(std::floor(p.y + 0.5f))});
    }
    return corners;
  };
  const std::string file =
      MapFile().grid(kGridTiles).obstacle(tileRect(18, 18, 22, 22)).obstacle(tileRect(10, 25, 12, 30)).bytes();
  map.initWithData(1, reinterpret_cast<const uint8_t*>(file.data()), file.size());
  const engine::Size& size = map.getMapSize();

  const std::vector<engine::Vec2> goals = {
      engine::Vec2(size.width * 0.1f, size.height * 0.5f), engine::Vec2(size.width * 0.9f, size.height * 0.5f),
      engine::Vec2(size.width * 0.5f, size.height * 0.15f), engine::Vec2(size.width * 0.5f, size.height * 0.85f),
      engine::Vec2(size.width * 0.3f, size.height * 0.3f), engine::Vec2(size.width * 0.7f, size.height * 0.7f)};
  std::vector<Walker> walkers(kWalkers);
  for (int i = 0; i < kWalkers; ++i) {
    walkers[i].position = goals[static_cast<size_t>(i)];
    // Walker i starts on goal i and heads three further round the list: walker 4 goes from goal 4
    // to goal 1. There must be at least as many goals as walkers.
    walkers[i].goal = (i + 3) % static_cast<int>(goals.size());
    walkers[i].speed = 90.0f + 17.5f * static_cast<float>(i);
  }

  Sequence numbers;
  testsupport::MapFootprints footprints;
  std::vector<TickHash> hashes;
  // The first rebuild comes at 500 ms, so the hashes up to 400 ms cover this mesh and walkers
  // standing without a road.
  map.updateTriangles(&footprints);
  for (int32_t time = kFrameMs; time <= battleMilliseconds; time += kFrameMs) {
    if (time % kRebuildMs == 0) {
      // New buildings go up and the oldest come down.
      for (int k = 0; k < kPlacedPerRebuild; ++k) {
        footprints.standing.emplace_back(footprintShape(numbers, size));
      }
      while (footprints.standing.size() > kMostFootprints) footprints.standing.pop_front();
      // The mesh must be current before the roads are planned below, or they would be searched
      // among the previous footprints.
      map.updateTriangles(&footprints);
      ++counted.rebuilds;
      for (const WalkRegion& region : map.getRegions()) counted.narrowedRegions += region.narrowedBy > 0 ? 1 : 0;
      // Every walker plans its road again on the new mesh; one that arrived
      // heads for its next goal.
      for (Walker& walker : walkers) {
        // An empty road is no arrival, so the goal stays the same at the first planning and after
        // a search that gave no road. Reaching the end of a partial road does count.
        if (walker.next >= walker.road.size() && !walker.road.empty()) {
          walker.goal = (walker.goal + 1) % static_cast<int>(goals.size());
        }
        walker.lastResult = map.findRoad(walker.road, walker.position, goals[static_cast<size_t>(walker.goal)],
                                         nullptr, false);
        // Corner 0 is skipped as the road's starting point; a road of one corner thus counts as
        // walked at once.
        walker.next = walker.road.empty() ? 0 : 1;
        ++counted.roads;
        counted.partialRoads += walker.lastResult == 1 ? 1 : 0;
      }
    }
    for (Walker& walker : walkers) walk(walker);
    if (time % kThinkMs == 0) hashes.push_back({time, tickHash(time, map, walkers)});
  }
  // The counts replace what the caller's struct held rather than adding to it.
  if (coverage != nullptr) *coverage = counted;
  return hashes;
}
