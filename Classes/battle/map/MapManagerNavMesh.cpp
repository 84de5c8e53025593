// The navigation mesh of MapManager: the walkable ground (a large outline
// minus the union of the map's obstacles and the standing buildings'
// footprints) cut into constrained Delaunay triangles, one region per
// walkable area of the union's polygon tree.
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "battle/logic/LogicMath.h"
#include "battle/map/ConstrainedDelaunay.h"
#include "battle/map/MapManager.h"
#include "battle/map/MapUnit.h"
#include "engine/base/Log.h"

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

bool insideBox(const ClipperLib::Path& path, ClipperLib::cInt minX, ClipperLib::cInt minY, ClipperLib::cInt maxX,
               ClipperLib::cInt maxY) {
  for (const ClipperLib::IntPoint& p : path) {
    if (p.X < minX || p.X > maxX || p.Y < minY || p.Y > maxY) return false;
  }
  return true;
}

bool treeInsideBox(const ClipperLib::PolyTree& tree, const ClipperLib::Path& box) {
  for (const ClipperLib::PolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
    if (!insideBox(node->Contour, box[0].X, box[0].Y, box[2].X, box[2].Y)) return false;
  }
  return true;
}

}  // namespace

void MapManager::freeCDTDatas() {
  regions.clear();
  triangles.clear();
  triangleOpen.clear();
  triangleTouched.clear();
}

void MapManager::buildOutline() {
  const int width = logicmath::toInt(mapSize.width + kOutlineMargin);
  const int height = logicmath::toInt(mapSize.height + kOutlineMargin);
  outline = {{-kOutlineMargin, -kOutlineMargin}, {width, -kOutlineMargin}, {width, height}, {-kOutlineMargin, height}};
}

void MapManager::updateTriangles(const MapUnitSource* units) {
  freeCDTDatas();
  if (outline.empty()) buildOutline();

  ClipperLib::Paths subjects;
  for (const MapPolygon& obstacle : obstacles) subjects.push_back(toClipperPath(obstacle));
  const int unitCount = units != nullptr ? units->getMapUnitCount() : 0;
  MapPolygon hole;
  for (int k = 0; k < unitCount; ++k) {
    const MapUnit* unit = units->getMapUnit(k);
    if (unit == nullptr || unit->getUnitClass() != MapUnit::kClassBuilding || unit->getHp() <= 0 || !unit->isBuilding() ||
        unit->isBeforeBuildStart()) {
      continue;
    }
    hole.clear();
    if (unit->getHole(&hole)) subjects.push_back(toClipperPath(hole));
  }

  ClipperLib::PolyTree tree;
  {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subjects, ClipperLib::ptSubject, true);
    clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  }
  if (tree.Total() == 0) return;  // nothing to walk around: the mesh stays empty

  // Obstacles must stay inside the outline. One that reaches it or beyond is
  // cut back to one point inside, so that no hole touches or crosses the
  // region's own boundary.
  const ClipperLib::Path inner{{outline[0].x + 1, outline[0].y + 1},
                               {outline[2].x - 1, outline[0].y + 1},
                               {outline[2].x - 1, outline[2].y - 1},
                               {outline[0].x + 1, outline[2].y - 1}};
  if (!treeInsideBox(tree, inner)) {
    IV_LOGW(kTag, "map %d: obstacles reach the walkable outline; they are cut back inside it", mapId);
    tree.Clear();
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subjects, ClipperLib::ptSubject, true);
    clipper.AddPath(inner, ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  }

  // The root encloses everything: its contour is the outline, and every node
  // the library reports as a hole (the root and each even depth) is walkable.
  const MapPolygon* rootContour = &outline;
  std::vector<const MapPolygon*> holes;
  std::vector<MapPolygon> childContours;
  std::vector<ConstrainedDelaunay> meshes;  // one per region
  MapPolygon contour;
  for (const ClipperLib::PolyNode* node = &tree; node != nullptr; node = node->GetNext()) {
    if (!node->IsHole()) continue;
    contour.clear();
    if (node != &tree) {
      for (const ClipperLib::IntPoint& p : node->Contour) {
        contour.push_back({static_cast<int>(p.X), static_cast<int>(p.Y)});
      }
    }
    childContours.assign(node->Childs.size(), MapPolygon());
    holes.clear();
    for (size_t c = 0; c < node->Childs.size(); ++c) {
      for (const ClipperLib::IntPoint& p : node->Childs[c]->Contour) {
        childContours[c].push_back({static_cast<int>(p.X), static_cast<int>(p.Y)});
      }
      holes.push_back(&childContours[c]);
    }
    meshes.emplace_back();
    triangulateRegion(node == &tree ? *rootContour : contour, holes, meshes.back());
  }

  // Links between triangles are pointers: the list gets its final size first.
  size_t total = 0;
  for (const ConstrainedDelaunay& mesh : meshes) total += mesh.triangles().size();
  triangles.reserve(total);
  for (size_t r = 0; r < regions.size(); ++r) appendRegionTriangles(regions[r], meshes[r]);
  triangleOpen.reserve(triangles.size());
  triangleTouched.reserve(triangles.size());
}

void MapManager::triangulateRegion(const MapPolygon& contour, const std::vector<const MapPolygon*>& holes,
                                   ConstrainedDelaunay& mesh) {
  WalkRegion region;
  std::vector<ConstrainedDelaunay::Point> cdtOutline;
  std::vector<std::vector<ConstrainedDelaunay::Point>> cdtHoles(holes.size());
  for (const MapIntPoint& p : contour) {
    region.outline.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    cdtOutline.push_back({p.x, p.y});
  }
  region.holes.resize(holes.size());
  for (size_t h = 0; h < holes.size(); ++h) {
    for (const MapIntPoint& p : *holes[h]) {
      region.holes[h].push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
      cdtHoles[h].push_back({p.x, p.y});
    }
  }
  const ConstrainedDelaunay::Result result = mesh.triangulate(cdtOutline, cdtHoles);
  region.triangulated = result == ConstrainedDelaunay::Result::Ok;
  if (!region.triangulated) {
    // The same input is refused on every client, so the mesh stays identical.
    IV_LOGW(kTag, "map %d: walkable region %zu left without triangles: %s", mapId, regions.size(),
            toString(result));
  }
  regions.push_back(std::move(region));
}

void MapManager::appendRegionTriangles(WalkRegion& region, const ConstrainedDelaunay& mesh) {
  assert(triangles.capacity() >= triangles.size() + mesh.triangles().size());
  region.firstTriangle = static_cast<int>(triangles.size());
  region.triangleCount = static_cast<int>(mesh.triangles().size());
  // Vertex identities are unique across regions: regions share no edges.
  int vertexBase = 0;
  for (const NavTriangle& t : triangles) {
    for (int id : t.vertexId) vertexBase = std::max(vertexBase, id + 1);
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
    t.state.index = static_cast<int32_t>(triangles.size()) - 1;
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

int MapManager::clockwise(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c) {
  const float value = (c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x);
  return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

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

void MapManager::sharedEdge(const NavTriangle& t1, const NavTriangle& t2, engine::Vec2& a, engine::Vec2& b) {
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
  }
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

void MapManager::setNeighborRoadPoint(NavTriangle& t, NavTriangle* n, const engine::Vec2& p) {
  for (TriangleSearchState::RoadPoint& slot : t.state.roadPoints) {
    if (slot.neighbor == nullptr || slot.neighbor == n) {
      slot.neighbor = n;
      slot.point = p;
      return;
    }
  }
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
