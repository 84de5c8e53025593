/*
 * Builds map data as bytes in memory, loads it into a MapManager, and checks the resulting
 * navigation mesh and roads. MapBytes calls append to one buffer and return the object, so a map
 * is written as a chain that ends in loadInto. Obstacle corners have to be in map points, so a map
 * holding just the grid is loaded first to convert tile coordinates. The geometry helpers below
 * test points, segments and areas on their own arithmetic, apart from meshCovers, which asks
 * MapManager::triContains.
 */
#include "MapTestSupport.h"

#include <cmath>
#include <string>

namespace maptest {

namespace {

// Low byte first, by shifting, so the bytes are the same whatever the byte order of the host.
void put16(std::string& out, int16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void put32(std::string& out, int32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((uint32_t(v) >> shift) & 0xff));
}

}  // namespace

// An 8-byte header (type, flag, value) followed by 4 bytes per pair: four corners give 8 + 16 = 24
// bytes. Each item is narrowed to 16 bits, so coordinates must fit in that range.
std::string MapBytes::block(int16_t type, int16_t flag, int32_t value, const std::vector<std::pair<int, int>>& items) {
  std::string b;
  put16(b, type);
  put16(b, flag);
  put32(b, value);
  for (const auto& item : items) {
    put16(b, static_cast<int16_t>(item.first));
    put16(b, static_cast<int16_t>(item.second));
  }
  return b;
}

// The length is written as given and not compared with the content, so a caller can also build a
// record whose length disagrees with its bytes.
MapBytes& MapBytes::record(int32_t length, const std::string& content) {
  put32(bytes_, length);
  bytes_ += content;
  return *this;
}

// Appends without a length prefix, unlike record.
MapBytes& MapBytes::raw(const std::string& b) {
  bytes_ += b;
  return *this;
}

MapBytes& MapBytes::grid(int32_t n) {
  const std::string b = block(1, 0, n, {});
  return record(static_cast<int32_t>(b.size()), b);
}

MapBytes& MapBytes::obstacle(const std::vector<std::pair<int, int>>& points, int16_t flag) {
  const std::string b = block(2, flag, static_cast<int32_t>(points.size()), points);
  return record(static_cast<int32_t>(b.size()), b);
}

MapBytes& MapBytes::tiles(int16_t type, const std::vector<std::pair<int, int>>& items) {
  const std::string b = block(type, 0, static_cast<int32_t>(items.size()), items);
  return record(static_cast<int32_t>(b.size()), b);
}

void MapBytes::loadInto(MapManager& map, int mapId) const {
  map.initWithData(mapId, reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size());
}

// The map must already have its grid, since tileToPoint does the conversion. The arguments are
// tile corners, not tile indices, and the points are rounded because the data stores whole
// numbers.
std::vector<std::pair<int, int>> tileRectPolygon(const MapManager& map, int x0, int y0, int x1, int y1) {
  std::vector<std::pair<int, int>> out;
  const int corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (const auto& c : corners) {
    const engine::Vec2 p = map.tileToPoint(engine::Vec2(float(c[0]), float(c[1])));
    out.push_back({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
  }
  return out;
}

// The upper bounds are excluded, so 8, 8, 12, 12 lists the 16 tiles from 8 to 11 each way, the
// same ground that tileRectPolygon outlines with those arguments.
std::vector<std::pair<int, int>> tileRectItems(int x0, int y0, int x1, int y1) {
  std::vector<std::pair<int, int>> out;
  for (int i = x0; i < x1; ++i) {
    for (int j = y0; j < y1; ++j) out.push_back({i, j});
  }
  return out;
}

void loadSmallMap(MapManager& map) {
  MapManager geometry;
  MapBytes().grid(20).loadInto(geometry);
  MapBytes()
      .grid(20)
      .obstacle(tileRectPolygon(geometry, 8, 8, 12, 12))
      .tiles(3, tileRectItems(8, 8, 12, 12))
      .loadInto(map);
}

FakeUnit buildingOn(const MapManager& map, int x0, int y0, int x1, int y1) {
  FakeUnit b;
  b.unitClass = MapUnit::kClassBuilding;
  b.building = true;
  b.useRect = engine::Rect(float(x0), float(y0), float(x1 - x0), float(y1 - y0));
  b.blockRect = b.useRect;
  // The middle of the rectangle in tile coordinates: 8 to 12 gives 10, and an odd width gives a
  // half.
  b.tile = engine::Vec2((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
  for (const auto& p : tileRectPolygon(map, x0, y0, x1, y1)) b.hole.push_back({p.first, p.second});
  return b;
}

// Even-odd rule: each edge crossed by a ray toward larger x flips the answer. The division is
// reached only when the two ends differ in their test against p.y, so yj - yi is never zero. An
// empty polygon gives false.
bool pointInPolygon(const engine::Vec2& p, const MapPolygon& polygon) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const double xi = polygon[i].x, yi = polygon[i].y, xj = polygon[j].x, yj = polygon[j].y;
    if ((yi > p.y) != (yj > p.y) && p.x < (xj - xi) * (p.y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

bool segmentEntersPolygon(const engine::Vec2& p, const engine::Vec2& q, const MapPolygon& polygon, float inset) {
  // Shrink the polygon toward its centroid by `inset` points so that roads
  // grazing a wall do not count; then sample the segment.
  double cx = 0, cy = 0;
  for (const auto& v : polygon) {
    cx += v.x;
    cy += v.y;
  }
  cx /= polygon.size();
  cy /= polygon.size();
  MapPolygon shrunk;
  for (const auto& v : polygon) {
    const double dx = v.x - cx, dy = v.y - cy, len = std::sqrt(dx * dx + dy * dy);
    // A vertex 10 from the centroid with an inset of 2 keeps 0.8 of its distance; one within the
    // inset collapses onto the centroid.
    const double k = len > inset ? (len - inset) / len : 0;
    shrunk.push_back({static_cast<int>(std::lround(cx + dx * k)), static_cast<int>(std::lround(cy + dy * k))});
  }
  const int samples = 400;
  // Both ends are left out, so a road may start or finish inside the polygon.
  for (int s = 1; s < samples; ++s) {
    const float t = float(s) / samples;
    if (pointInPolygon(p + (q - p) * t, shrunk)) return true;
  }
  return false;
}

namespace {

// Shoelace sum; its sign depends on the winding, so callers take the absolute value.
double twiceArea(const std::vector<WalkRegion::Point>& ring) {
  double sum = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const WalkRegion::Point& p = ring[i];
    const WalkRegion::Point& q = ring[(i + 1) % ring.size()];
    sum += p.x * q.y - q.x * p.y;
  }
  return sum;
}

double twiceTriangleArea(const NavTriangle& t) {
  return (double(t.point[1].x) - t.point[0].x) * (double(t.point[2].y) - t.point[0].y) -
         (double(t.point[2].x) - t.point[0].x) * (double(t.point[1].y) - t.point[0].y);
}

}  // namespace

// Returns an empty string for a sound mesh, otherwise a description of the first problem found.
std::string checkMesh(const MapManager& map) {
  const std::vector<NavTriangle>& triangles = map.getTriangles();
  for (size_t k = 0; k < triangles.size(); ++k) {
    const NavTriangle& t = triangles[k];
    const std::string at = "triangle " + std::to_string(k) + ": ";
    if (twiceTriangleArea(t) <= 0) return at + "not counter-clockwise";
    for (int i = 0; i < 3; ++i) {
      const NavTriangle* n = t.neighbor[i];
      // A free edge always leads on; a constrained one may too, where the
      // boundaries of two touching obstacles enclose a sliver of ground.
      if (n == nullptr && !t.constrained[i]) return at + "no neighbour across a free edge";
      if (n == nullptr) continue;
      if (n < triangles.data() || n >= triangles.data() + triangles.size()) return at + "neighbour outside the mesh";
      // Neighbour i lies across the edge opposite vertex i. Two triangles of the same winding run
      // along their shared edge in opposite directions, hence c matches b and d matches a.
      const int a = t.vertexId[(i + 1) % 3], b = t.vertexId[(i + 2) % 3];
      bool back = false;
      for (int j = 0; j < 3; ++j) {
        if (n->neighbor[j] != &t) continue;
        const int c = n->vertexId[(j + 1) % 3], d = n->vertexId[(j + 2) % 3];
        back = (c == b && d == a);
      }
      if (!back) return at + "neighbour link not symmetric over the shared edge";
    }
  }
  int covered = 0;
  for (const WalkRegion& region : map.getRegions()) {
    if (!region.triangulated) return "a region was left without triangles";
    double expected = std::fabs(twiceArea(region.outline));
    for (const auto& hole : region.holes) expected -= std::fabs(twiceArea(hole));
    double got = 0;
    for (int k = region.firstTriangle; k < region.firstTriangle + region.triangleCount; ++k) {
      got += twiceTriangleArea(triangles[k]);
    }
    // The areas are doubled, so the fixed allowance of 1 is half a square point, on top of a
    // millionth of the expected area.
    if (std::fabs(got - expected) > 1e-6 * std::fabs(expected) + 1) {
      return "region area " + std::to_string(got / 2) + " differs from " + std::to_string(expected / 2);
    }
    // Each region must start where the previous one ended, the first at 0, so that no triangle is
    // shared or skipped.
    if (region.firstTriangle != covered) return "regions do not follow each other in the triangle list";
    covered += region.triangleCount;
  }
  if (covered != static_cast<int>(triangles.size())) return "triangles outside every region";
  return "";
}

bool meshCovers(const MapManager& map, const engine::Vec2& p) {
  for (const NavTriangle& t : map.getTriangles()) {
    if (MapManager::triContains(t, p)) return true;
  }
  return false;
}

// Also accepts a point on the mesh border that rounding has put just outside, by trying four
// diagonal shifts of 0.05.
bool meshCoversNear(const MapManager& map, const engine::Vec2& p) {
  if (meshCovers(map, p)) return true;
  const float e = 0.05f;
  for (const engine::Vec2& offset : {engine::Vec2(e, e), engine::Vec2(-e, e), engine::Vec2(e, -e), engine::Vec2(-e, -e)}) {
    if (meshCovers(map, p + offset)) return true;
  }
  return false;
}

}  // namespace maptest
