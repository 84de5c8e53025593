// The navigation mesh of MapManager: the walkable ground (a large outline
// minus the union of the map's obstacles and the standing buildings'
// footprints) cut into constrained Delaunay triangles, one region per
// walkable area of the union's polygon tree.
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "battle/map/ConstrainedDelaunay.h"
#include "battle/map/ExactPolygon.h"
#include "battle/map/MapManager.h"
#include "battle/map/MapUnit.h"
#include "engine/base/Log.h"
#include "foundation/LogicMath.h"

namespace {

const char* const kTag = "MapManager";

// The outline lies this many points beyond the map on every side.
constexpr int kOutlineMargin = 100;

ClipperLib::Path toClipperPath(const MapPolygon& polygon) {
  ClipperLib::Path path;
  path.reserve(polygon.size());
  for (const MapIntPoint& p : polygon) path.push_back(ClipperLib::IntPoint(p.x, p.y));
  return path;
}

// The bounding box of every contour of the tree.
bool treeBounds(const ClipperLib::PolyTree& tree, ClipperLib::IntPoint* low, ClipperLib::IntPoint* high) {
  bool any = false;
  for (const ClipperLib::PolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
    for (const ClipperLib::IntPoint& p : node->Contour) {
      if (!any) {
        *low = *high = p;
        any = true;
      }
      low->X = std::min(low->X, p.X);
      low->Y = std::min(low->Y, p.Y);
      high->X = std::max(high->X, p.X);
      high->Y = std::max(high->Y, p.Y);
    }
  }
  return any;
}

// The ground with everything within `reach` points of its boundary taken away
// (an erosion by a square of half-side reach): whole-point squares swept along
// every edge, taken away by the polygon library's difference, its crossings
// recomputed exactly. No offsetting with angles, so no trigonometry.
void shrinkGround(const ClipperLib::Paths& ground, ClipperLib::cInt reach, ClipperLib::PolyTree& narrower) {
  ClipperLib::Paths swept;
  for (const ClipperLib::Path& ring : ground) {
    for (size_t i = 0; i < ring.size(); ++i) {
      swept.push_back(ExactPolygon::sweptSquare(ring[i], ring[(i + 1) % ring.size()], reach));
    }
  }
  ClipperLib::Clipper clipper;
  clipper.AddPaths(ground, ClipperLib::ptSubject, true);
  clipper.AddPaths(swept, ClipperLib::ptClip, true);
  clipper.Execute(ClipperLib::ctDifference, narrower, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  ClipperLib::Paths inputs = ground;
  inputs.insert(inputs.end(), swept.begin(), swept.end());
  ExactPolygon::repairCrossings(narrower, inputs);
}

MapPolygon toMapPolygon(const ClipperLib::Path& path) {
  MapPolygon polygon;
  polygon.reserve(path.size());
  for (const ClipperLib::IntPoint& p : path) polygon.push_back({static_cast<int>(p.X), static_cast<int>(p.Y)});
  return polygon;
}

// Triangulates one region and records what went in.
bool triangulateInto(const MapPolygon& contour, const std::vector<MapPolygon>& holes, ConstrainedDelaunay& mesh,
                     WalkRegion& region, ConstrainedDelaunay::Result* result) {
  std::vector<ConstrainedDelaunay::Point> cdtOutline;
  std::vector<std::vector<ConstrainedDelaunay::Point>> cdtHoles(holes.size());
  region.outline.clear();
  region.holes.assign(holes.size(), {});
  for (const MapIntPoint& p : contour) {
    region.outline.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    cdtOutline.push_back({p.x, p.y});
  }
  for (size_t h = 0; h < holes.size(); ++h) {
    for (const MapIntPoint& p : holes[h]) {
      region.holes[h].push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
      cdtHoles[h].push_back({p.x, p.y});
    }
  }
  *result = mesh.triangulate(cdtOutline, cdtHoles);
  region.triangulated = *result == ConstrainedDelaunay::Result::Ok;
  return region.triangulated;
}

// The nesting of the union's contours, in the library's node order. The
// library's own parent links are not trusted: where contours touch it can
// hang a contour under one that does not enclose it, which would make an
// obstacle walkable. Each contour's parent is the smallest contour that
// encloses it; when the library's tree is right this is the same tree.
class TreeNesting {
 public:
  explicit TreeNesting(const ClipperLib::PolyTree& tree) {
    for (const ClipperLib::PolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
      Entry entry;
      entry.contour = &node->Contour;
      const int64_t doubled = ExactPolygon::doubledArea(node->Contour);
      entry.area = doubled < 0 ? -doubled : doubled;
      entry.low = entry.high = node->Contour.empty() ? ClipperLib::IntPoint() : node->Contour[0];
      for (const ClipperLib::IntPoint& p : node->Contour) {
        entry.low.X = std::min(entry.low.X, p.X);
        entry.low.Y = std::min(entry.low.Y, p.Y);
        entry.high.X = std::max(entry.high.X, p.X);
        entry.high.Y = std::max(entry.high.Y, p.Y);
      }
      entries_.push_back(entry);
    }
    for (Entry& entry : entries_) entry.parent = smallestEnclosing(entry);
    for (Entry& entry : entries_) {
      for (int p = entry.parent; p >= 0; p = entries_[p].parent) ++entry.depth;
    }
  }

  int count() const { return static_cast<int>(entries_.size()); }
  const ClipperLib::Path& contour(int k) const { return *entries_[k].contour; }
  int parent(int k) const { return entries_[k].parent; }
  // 0 for the obstacles on open ground, 1 for the pockets inside them, ...
  int depth(int k) const { return entries_[k].depth; }

 private:
  struct Entry {
    const ClipperLib::Path* contour = nullptr;
    int64_t area = 0;  // doubled
    ClipperLib::IntPoint low, high;
    int parent = -1;
    int depth = 0;
  };

  // 1 when the contour lies inside the ring, 0 outside; decided by its first
  // vertex that is not on the ring (touching contours share vertices).
  static bool inside(const ClipperLib::Path& contour, const ClipperLib::Path& ring) {
    for (const ClipperLib::IntPoint& p : contour) {
      const int side = ExactPolygon::pointInRing(p, ring);
      if (side != -1) return side == 1;
    }
    return false;
  }

  int smallestEnclosing(const Entry& entry) const {
    int best = -1;
    for (int k = 0; k < count(); ++k) {
      const Entry& other = entries_[k];
      if (&other == &entry || other.area <= entry.area) continue;
      if (other.low.X > entry.low.X || other.low.Y > entry.low.Y || other.high.X < entry.high.X ||
          other.high.Y < entry.high.Y) {
        continue;
      }
      if (best >= 0 && other.area >= entries_[best].area) continue;
      if (inside(*entry.contour, *other.contour)) best = k;
    }
    return best;
  }

  std::vector<Entry> entries_;
};

}  // namespace

void MapManager::freeCDTDatas() {
  triangleLocator.clear();
  roadCache.clear();
  preparedRoads.clear();
  nextVertexId = 0;
  meshBuilt = false;
  regions.clear();
  triangles.clear();
  searchMesh.clear();
  for (RoadSearch& search : roadSearches) search.reset(0);
}

void MapManager::buildOutline() {
  const int width = logicmath::toInt(mapSize.width + kOutlineMargin);
  const int height = logicmath::toInt(mapSize.height + kOutlineMargin);
  outline = {{-kOutlineMargin, -kOutlineMargin}, {width, -kOutlineMargin}, {width, height}, {-kOutlineMargin, height}};
}

void MapManager::collectFootprints(const MapUnitSource* units, std::vector<MapPolygon>& out) const {
  out.clear();
  const int unitCount = units != nullptr ? units->getMapUnitCount() : 0;
  MapPolygon hole;
  for (int k = 0; k < unitCount; ++k) {
    const MapUnit* unit = units->getMapUnit(k);
    if (unit == nullptr || unit->getUnitClass() != MapUnit::kClassBuilding || unit->getHp() <= 0 || !unit->isBuilding() ||
        unit->isBeforeBuildStart()) {
      continue;
    }
    hole.clear();
    if (unit->getHole(&hole)) out.push_back(hole);
  }
}

void MapManager::updateTriangles(const MapUnitSource* units) {
  collectFootprints(units, pendingFootprints);
  rebuildTriangles();
}

void MapManager::footprintsChanged(const MapUnitSource* units) {
  ++statistics.footprintChanges;
  collectFootprints(units, pendingFootprints);
  // The mesh is a function of the footprints: the same ones give the same mesh.
  meshStale = !meshBuilt || pendingFootprints != meshFootprints;
  if (!meshStale) ++statistics.unchangedFootprints;
}

void MapManager::refreshTriangles() {
  if (meshStale) rebuildTriangles();
}

void MapManager::rebuildTriangles() {
  ++statistics.rebuilds;
  freeCDTDatas();
  meshStale = false;
  meshBuilt = true;
  meshFootprints.swap(pendingFootprints);
  pendingFootprints.clear();
  // A battle without map data (none loaded, or a file that read as empty) has
  // no tiles and so no ground to walk: the mesh stays empty.
  if (tilesPerSide == 0) return;
  if (outline.empty()) buildOutline();

  ClipperLib::Paths subjects;
  for (const MapPolygon& obstacle : obstacles) subjects.push_back(toClipperPath(obstacle));
  for (const MapPolygon& hole : meshFootprints) subjects.push_back(toClipperPath(hole));

  // The union runs twice: where footprints close around a single free spot
  // that another footprint fills exactly, one pass can leave the filler as a
  // separate polygon lying on the hole it fills, whose coinciding boundaries
  // would make that spot walkable. A second pass over the result merges it.
  ClipperLib::PolyTree tree;
  {
    ClipperLib::Paths united;
    ClipperLib::Clipper first;
    first.AddPaths(subjects, ClipperLib::ptSubject, true);
    first.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ExactPolygon::repairCrossings(united, subjects);
    ClipperLib::Clipper second;
    second.AddPaths(united, ClipperLib::ptSubject, true);
    second.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ExactPolygon::repairCrossings(tree, united);
  }
  if (tree.Total() == 0) return;  // nothing to walk around: the mesh stays empty

  // Obstacles stay inside the outline on every map made for the game. One
  // that reaches it (a building footprint at the very edge) widens the root
  // contour for this rebuild, so that no hole touches or crosses the region's
  // own boundary and no obstacle is cut (cutting would round new corners).
  MapPolygon rootContour = outline;
  ClipperLib::IntPoint low, high;
  if (treeBounds(tree, &low, &high) && (low.X <= outline[0].x || low.Y <= outline[0].y || high.X >= outline[2].x ||
                                        high.Y >= outline[2].y)) {
    IV_LOGW(kTag, "map %d: obstacles reach the walkable outline; it is widened around them", mapId);
    const int x0 = static_cast<int>(std::min<ClipperLib::cInt>(outline[0].x, low.X - kOutlineMargin));
    const int y0 = static_cast<int>(std::min<ClipperLib::cInt>(outline[0].y, low.Y - kOutlineMargin));
    const int x1 = static_cast<int>(std::max<ClipperLib::cInt>(outline[2].x, high.X + kOutlineMargin));
    const int y1 = static_cast<int>(std::max<ClipperLib::cInt>(outline[2].y, high.Y + kOutlineMargin));
    rootContour = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  }

  // The root encloses everything: its contour is the outline. Every pocket
  // (a contour nested directly inside an obstacle) is walkable too. Each
  // region holds the contours nested directly in it as its holes; regions
  // follow the library's node order.
  const TreeNesting nesting(tree);
  std::vector<MapPolygon> holes;
  std::vector<ConstrainedDelaunay> meshes;  // one per region
  for (int region = -1; region < nesting.count(); ++region) {
    if (region >= 0 && nesting.depth(region) % 2 == 0) continue;
    holes.clear();
    for (int c = 0; c < nesting.count(); ++c) {
      if (nesting.parent(c) == region) holes.push_back(toMapPolygon(nesting.contour(c)));
    }
    triangulateRegion(region < 0 ? rootContour : toMapPolygon(nesting.contour(region)), holes, meshes);
  }

  // Links between triangles are pointers: the list gets its final size first.
  size_t total = 0;
  for (const ConstrainedDelaunay& mesh : meshes) total += mesh.triangles().size();
  triangles.reserve(total);
  for (size_t r = 0; r < regions.size(); ++r) appendRegionTriangles(regions[r], meshes[r]);
  prepareTriangleSearch();
}

void MapManager::triangulateRegion(const MapPolygon& contour, const std::vector<MapPolygon>& holes,
                                   std::vector<ConstrainedDelaunay>& meshes) {
  WalkRegion region;
  ConstrainedDelaunay mesh;
  ConstrainedDelaunay::Result result;
  if (triangulateInto(contour, holes, mesh, region, &result)) {
    regions.push_back(std::move(region));
    meshes.push_back(std::move(mesh));
    return;
  }
  // The union rounds the corners it creates to whole points, which can leave
  // two boundaries crossing by less than a point where obstacles meet at
  // steep angles. Such a region is walked a little narrower: its ground is
  // shrunk by one point (then two, then four), which closes those slivers,
  // possibly splitting it into several regions. Every client repairs the
  // same input the same way.
  IV_LOGW(kTag, "map %d: walkable region %zu refused (%s); triangulated narrower", mapId, regions.size(),
          toString(result));
  ClipperLib::Paths ground;
  {
    ClipperLib::Clipper clipper;
    clipper.AddPath(toClipperPath(contour), ClipperLib::ptSubject, true);
    for (const MapPolygon& hole : holes) clipper.AddPath(toClipperPath(hole), ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctDifference, ground, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ClipperLib::Paths inputs = {toClipperPath(contour)};
    for (const MapPolygon& hole : holes) inputs.push_back(toClipperPath(hole));
    ExactPolygon::repairCrossings(ground, inputs);
  }
  const ClipperLib::cInt shrinks[] = {1, 2, 4};
  for (size_t attempt = 0; attempt < std::size(shrinks); ++attempt) {
    const bool last = attempt + 1 == std::size(shrinks);
    ClipperLib::PolyTree narrower;
    shrinkGround(ground, shrinks[attempt], narrower);
    // Here the outer contours (even depth) are the walkable ground.
    const TreeNesting nesting(narrower);
    std::vector<WalkRegion> parts;
    std::vector<ConstrainedDelaunay> partMeshes;
    std::vector<MapPolygon> innerHoles;
    bool allTriangulated = true;
    for (int c = 0; c < nesting.count(); ++c) {
      if (nesting.depth(c) % 2 != 0) continue;
      innerHoles.clear();
      for (int h = 0; h < nesting.count(); ++h) {
        if (nesting.parent(h) == c) innerHoles.push_back(toMapPolygon(nesting.contour(h)));
      }
      parts.emplace_back();
      partMeshes.emplace_back();
      if (!triangulateInto(toMapPolygon(nesting.contour(c)), innerHoles, partMeshes.back(), parts.back(), &result)) {
        allTriangulated = false;
        partMeshes.back() = ConstrainedDelaunay();
        if (last) {
          IV_LOGW(kTag, "map %d: walkable region %zu left without triangles: %s", mapId,
                  regions.size() + parts.size() - 1, toString(result));
        }
      }
    }
    if (!allTriangulated && !last) continue;
    for (size_t k = 0; k < parts.size(); ++k) {
      parts[k].narrowedBy = static_cast<int>(shrinks[attempt]);
      regions.push_back(std::move(parts[k]));
      meshes.push_back(std::move(partMeshes[k]));
    }
    if (!parts.empty()) return;
  }
  region.triangulated = false;
  regions.push_back(std::move(region));
  meshes.emplace_back();
}

void MapManager::appendRegionTriangles(WalkRegion& region, const ConstrainedDelaunay& mesh) {
  assert(triangles.capacity() >= triangles.size() + mesh.triangles().size());
  region.firstTriangle = static_cast<int>(triangles.size());
  region.triangleCount = static_cast<int>(mesh.triangles().size());
  // Vertex identities are unique across regions: regions share no edges.
  // The regions before this one numbered theirs below nextVertexId.
  const int vertexBase = nextVertexId;
  for (const ConstrainedDelaunay::Triangle& source : mesh.triangles()) {
    for (const int v : source.vertex) nextVertexId = std::max(nextVertexId, vertexBase + v + 1);
  }
  const std::vector<ConstrainedDelaunay::Point>& vertices = mesh.vertices();
  for (const ConstrainedDelaunay::Triangle& source : mesh.triangles()) {
    triangles.emplace_back();
    NavTriangle& t = triangles.back();
    for (int i = 0; i < 3; ++i) {
      const ConstrainedDelaunay::Point& v = vertices[source.vertex[i]];
      t.vertexId[i] = vertexBase + source.vertex[i];
      t.point[i] = engine::Vec2(static_cast<float>(v.x), static_cast<float>(v.y));
      t.neighbor[i] = nullptr;
      t.constrained[i] = source.constrained[i];
    }
  }
  for (int k = 0; k < region.triangleCount; ++k) {
    const ConstrainedDelaunay::Triangle& source = mesh.triangles()[k];
    for (int i = 0; i < 3; ++i) {
      if (source.neighbor[i] >= 0) triangles[region.firstTriangle + k].neighbor[i] = &triangles[region.firstTriangle + source.neighbor[i]];
    }
  }
}

// ---------------------------------------------------------------------------
// Geometry helpers

bool MapManager::triContains(const NavTriangle& t, const engine::Vec2& p) {
  const engine::Vec2& p0 = t.point[0];
  const engine::Vec2& p1 = t.point[1];
  const engine::Vec2& p2 = t.point[2];
  const float minX = std::min(p0.x, std::min(p1.x, p2.x)), maxX = std::max(p0.x, std::max(p1.x, p2.x));
  const float minY = std::min(p0.y, std::min(p1.y, p2.y)), maxY = std::max(p0.y, std::max(p1.y, p2.y));
  if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY) return false;
  const int l = clockwise(p0, p1, p2);
  const int s0 = clockwise(p0, p1, p), s1 = clockwise(p1, p2, p), s2 = clockwise(p2, p0, p);
  return (s0 == 0 || s0 == l) && (s1 == 0 || s1 == l) && (s2 == 0 || s2 == l);
}

bool MapManager::sharedEdge(const NavTriangle& t1, const NavTriangle& t2, engine::Vec2& a, engine::Vec2& b) {
  const auto shares = [&t2](int id) {
    return t2.vertexId[0] == id || t2.vertexId[1] == id || t2.vertexId[2] == id;
  };
  if (!shares(t1.vertexId[0])) {
    a = t1.point[1];
    b = t1.point[2];
  } else if (!shares(t1.vertexId[1])) {
    a = t1.point[2];
    b = t1.point[0];
  } else if (!shares(t1.vertexId[2])) {
    a = t1.point[0];
    b = t1.point[1];
  } else {
    return false;
  }
  return true;
}

double MapManager::pointToEdgeDistance(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& p,
                                       engine::Vec2* out) {
  const double abx = double(b.x) - a.x, aby = double(b.y) - a.y;
  const double t = (double(p.x) - a.x) * abx + (double(p.y) - a.y) * aby;
  const double lengthSquared = abx * abx + aby * aby;
  double nx, ny;
  if (t <= 0) {
    nx = a.x;
    ny = a.y;
  } else if (t >= lengthSquared) {
    nx = b.x;
    ny = b.y;
  } else {
    nx = a.x + abx * t / lengthSquared;
    ny = a.y + aby * t / lengthSquared;
  }
  if (out != nullptr) *out = engine::Vec2(static_cast<float>(nx), static_cast<float>(ny));
  const double dx = nx - p.x, dy = ny - p.y;
  return std::sqrt(dx * dx + dy * dy);
}

int NeiQieYuan(double x1, double y1, double x2, double y2, double x3, double y3, double& cx, double& cy, double& r) {
  // The centre weights each vertex by the length of the side opposite it.
  const auto distance = [](double dx, double dy) { return std::sqrt(dx * dx + dy * dy); };
  const double a = distance(x2 - x3, y2 - y3);
  const double b = distance(x3 - x1, y3 - y1);
  const double c = distance(x1 - x2, y1 - y2);
  const double perimeter = a + b + c;
  const double twiceArea = std::fabs((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1));
  if (perimeter <= 0 || twiceArea <= 0) {
    cx = x1;
    cy = y1;
    r = 0;
    return 0;
  }
  cx = (a * x1 + b * x2 + c * x3) / perimeter;
  cy = (a * y1 + b * y2 + c * y3) / perimeter;
  r = twiceArea / perimeter;
  return 0;
}
