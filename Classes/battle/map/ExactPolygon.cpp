#include "battle/map/ExactPolygon.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>
#include <vector>

namespace {

using Wide = __int128;

// How far (in points, per axis) the library's crossing may lie from the exact one.
constexpr ClipperLib::cInt kReach = 2;

struct Segment {
  ClipperLib::IntPoint from;
  ClipperLib::IntPoint to;
  ClipperLib::cInt lowX, lowY, highX, highY;
};

Wide crossOf(Wide ax, Wide ay, Wide bx, Wide by) { return ax * by - ay * bx; }

// numerator / denominator (denominator > 0) rounded half away from zero.
ClipperLib::cInt roundedQuotient(Wide numerator, Wide denominator) {
  if (numerator >= 0) return static_cast<ClipperLib::cInt>((2 * numerator + denominator) / (2 * denominator));
  return -static_cast<ClipperLib::cInt>((-2 * numerator + denominator) / (2 * denominator));
}

// The crossing point of two segments, rounded; false when they are parallel
// or do not meet.
bool crossing(const Segment& a, const Segment& b, ClipperLib::IntPoint* point) {
  const Wide rx = a.to.X - a.from.X, ry = a.to.Y - a.from.Y;
  const Wide sx = b.to.X - b.from.X, sy = b.to.Y - b.from.Y;
  Wide denominator = crossOf(rx, ry, sx, sy);
  if (denominator == 0) return false;
  const Wide qx = b.from.X - a.from.X, qy = b.from.Y - a.from.Y;
  Wide t = crossOf(qx, qy, sx, sy);  // along a, in units of 1 / denominator
  Wide u = crossOf(qx, qy, rx, ry);  // along b
  if (denominator < 0) {
    denominator = -denominator;
    t = -t;
    u = -u;
  }
  if (t < 0 || t > denominator || u < 0 || u > denominator) return false;
  point->X = roundedQuotient(static_cast<Wide>(a.from.X) * denominator + rx * t, denominator);
  point->Y = roundedQuotient(static_cast<Wide>(a.from.Y) * denominator + ry * t, denominator);
  return true;
}

class CrossingRepair {
 public:
  explicit CrossingRepair(const ClipperLib::Paths& inputs) {
    for (const ClipperLib::Path& ring : inputs) {
      for (size_t i = 0; i < ring.size(); ++i) {
        const ClipperLib::IntPoint& from = ring[i];
        const ClipperLib::IntPoint& to = ring[(i + 1) % ring.size()];
        vertices_.insert({from.X, from.Y});
        segments_.push_back({from, to, std::min(from.X, to.X), std::min(from.Y, to.Y), std::max(from.X, to.X),
                             std::max(from.Y, to.Y)});
      }
    }
  }

  void repair(ClipperLib::Path& ring) {
    // Each edge of the result lies along one input edge; each vertex that is
    // not an input vertex is where the input edges of its two sides cross.
    // Finding the sides' edges reads two vertices at once, so a vertex one
    // point off on some processor still finds the same pair.
    const size_t n = ring.size();
    supports_.assign(n, kNone);
    for (size_t k = 0; k < n; ++k) supports_[k] = supportOf(ring[k], ring[(k + 1) % n]);
    repaired_ = ring;
    for (size_t k = 0; k < n; ++k) {
      ClipperLib::IntPoint& vertex = repaired_[k];
      if (vertices_.count({vertex.X, vertex.Y}) != 0) continue;
      const size_t before = supports_[(k + n - 1) % n];
      const size_t after = supports_[k];
      ClipperLib::IntPoint exact;
      if (before != kNone && after != kNone && before != after &&
          lineCrossing(segments_[before], segments_[after], &exact) && near(exact, vertex, 2 * kReach)) {
        vertex = exact;
        continue;
      }
      repairByNearestPair(vertex);
    }
    ring.swap(repaired_);
    canonical(ring);
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // Where edges cross at a shallow angle the library may put one vertex or
  // two a point apart, depending on the processor. Vertices a point or less
  // from the next one collapse into it (an input vertex is kept), and so do
  // vertices left exactly on the line between their neighbours.
  void canonical(ClipperLib::Path& ring) const {
    bool changed = true;
    while (changed && ring.size() > 3) {
      changed = false;
      for (size_t k = 0; k < ring.size() && ring.size() > 3; ++k) {
        const size_t n = ring.size();
        const ClipperLib::IntPoint& previous = ring[(k + n - 1) % n];
        const ClipperLib::IntPoint& vertex = ring[k];
        const ClipperLib::IntPoint& next = ring[(k + 1) % n];
        const bool input = vertices_.count({vertex.X, vertex.Y}) != 0;
        const bool nextInput = vertices_.count({next.X, next.Y}) != 0;
        const bool crowded = near(vertex, next, 1) && (!input || (vertex.X == next.X && vertex.Y == next.Y) || !nextInput);
        const bool straight =
            crossOf(vertex.X - previous.X, vertex.Y - previous.Y, next.X - vertex.X, next.Y - vertex.Y) == 0 &&
            (vertex.X - previous.X) * (next.X - vertex.X) + (vertex.Y - previous.Y) * (next.Y - vertex.Y) >= 0;
        if (crowded && input && !nextInput) {
          ring.erase(ring.begin() + static_cast<std::ptrdiff_t>((k + 1) % n));  // keep the input vertex
          changed = true;
        } else if (crowded || straight) {
          ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
          changed = true;
        }
      }
    }
  }

  static bool near(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, ClipperLib::cInt reach) {
    return a.X - b.X <= reach && b.X - a.X <= reach && a.Y - b.Y <= reach && b.Y - a.Y <= reach;
  }

  // The input edge both ends of a result edge lie along (within kReach of its
  // line and its extent), the best fitting one, the first in input order on a
  // tie; kNone when there is none.
  size_t supportOf(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) const {
    size_t best = kNone;
    Wide bestError = 0;
    Wide bestLength = 1;
    for (size_t k = 0; k < segments_.size(); ++k) {
      const Segment& s = segments_[k];
      if (std::max(a.X, b.X) < s.lowX - kReach || std::min(a.X, b.X) > s.highX + kReach ||
          std::max(a.Y, b.Y) < s.lowY - kReach || std::min(a.Y, b.Y) > s.highY + kReach) {
        continue;
      }
      const Wide dx = s.to.X - s.from.X, dy = s.to.Y - s.from.Y;
      const Wide length = dx * dx + dy * dy;
      if (length == 0) continue;
      const Wide offA = crossOf(dx, dy, a.X - s.from.X, a.Y - s.from.Y);
      const Wide offB = crossOf(dx, dy, b.X - s.from.X, b.Y - s.from.Y);
      const Wide limit = kReach * kReach * length;
      if (offA * offA > limit || offB * offB > limit) continue;
      const Wide error = offA * offA + offB * offB;  // times length
      if (best == kNone || error * bestLength < bestError * length) {
        best = k;
        bestError = error;
        bestLength = length;
      }
    }
    return best;
  }

  // Where the lines of two edges cross, rounded; false when parallel.
  static bool lineCrossing(const Segment& a, const Segment& b, ClipperLib::IntPoint* point) {
    const Wide rx = a.to.X - a.from.X, ry = a.to.Y - a.from.Y;
    const Wide sx = b.to.X - b.from.X, sy = b.to.Y - b.from.Y;
    Wide denominator = crossOf(rx, ry, sx, sy);
    if (denominator == 0) return false;
    Wide t = crossOf(b.from.X - a.from.X, b.from.Y - a.from.Y, sx, sy);
    if (denominator < 0) {
      denominator = -denominator;
      t = -t;
    }
    point->X = roundedQuotient(static_cast<Wide>(a.from.X) * denominator + rx * t, denominator);
    point->Y = roundedQuotient(static_cast<Wide>(a.from.Y) * denominator + ry * t, denominator);
    return true;
  }

  // Fallback for a vertex whose sides found no two edges: the first pair, in
  // input order, whose crossing rounds to within kReach of it.
  void repairByNearestPair(ClipperLib::IntPoint& vertex) {
    nearby_.clear();
    for (size_t k = 0; k < segments_.size(); ++k) {
      const Segment& s = segments_[k];
      if (vertex.X >= s.lowX - kReach && vertex.X <= s.highX + kReach && vertex.Y >= s.lowY - kReach &&
          vertex.Y <= s.highY + kReach) {
        nearby_.push_back(k);
      }
    }
    for (size_t i = 0; i < nearby_.size(); ++i) {
      for (size_t j = i + 1; j < nearby_.size(); ++j) {
        ClipperLib::IntPoint exact;
        if (crossing(segments_[nearby_[i]], segments_[nearby_[j]], &exact) && near(exact, vertex, kReach)) {
          vertex = exact;
          return;
        }
      }
    }
  }

  std::set<std::pair<ClipperLib::cInt, ClipperLib::cInt>> vertices_;
  std::vector<Segment> segments_;
  std::vector<size_t> nearby_;
  std::vector<size_t> supports_;
  ClipperLib::Path repaired_;
};

}  // namespace

void ExactPolygon::repairCrossings(ClipperLib::Paths& result, const ClipperLib::Paths& inputs) {
  CrossingRepair repair(inputs);
  for (ClipperLib::Path& ring : result) repair.repair(ring);
}

void ExactPolygon::repairCrossings(ClipperLib::PolyTree& result, const ClipperLib::Paths& inputs) {
  CrossingRepair repair(inputs);
  for (ClipperLib::PolyNode* node = result.GetFirst(); node != nullptr; node = node->GetNext()) {
    repair.repair(node->Contour);
  }
}

int64_t ExactPolygon::doubledArea(const ClipperLib::Path& ring) {
  Wide sum = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const ClipperLib::IntPoint& a = ring[i];
    const ClipperLib::IntPoint& b = ring[(i + 1) % ring.size()];
    sum += static_cast<Wide>(a.X) * b.Y - static_cast<Wide>(b.X) * a.Y;
  }
  return static_cast<int64_t>(sum);
}

int ExactPolygon::pointInRing(const ClipperLib::IntPoint& point, const ClipperLib::Path& ring) {
  // Crossings of the ray to the right of the point, each edge counted half-open.
  bool inside = false;
  for (size_t i = 0; i < ring.size(); ++i) {
    const ClipperLib::IntPoint& a = ring[i];
    const ClipperLib::IntPoint& b = ring[(i + 1) % ring.size()];
    const Wide side = crossOf(b.X - a.X, b.Y - a.Y, point.X - a.X, point.Y - a.Y);
    const bool between = (point.X >= std::min(a.X, b.X) && point.X <= std::max(a.X, b.X) &&
                          point.Y >= std::min(a.Y, b.Y) && point.Y <= std::max(a.Y, b.Y));
    if (side == 0 && between) return -1;
    if ((a.Y > point.Y) != (b.Y > point.Y)) {
      // Where the edge meets the point's row lies right of the point when the
      // turn from the edge to the point has the sign of the edge's direction.
      const bool right = b.Y > a.Y ? side > 0 : side < 0;
      if (right) inside = !inside;
    }
  }
  return inside ? 1 : 0;
}

ClipperLib::Path ExactPolygon::sweptSquare(const ClipperLib::IntPoint& from, const ClipperLib::IntPoint& to,
                                           ClipperLib::cInt reach) {
  std::vector<ClipperLib::IntPoint> corners;
  corners.reserve(8);
  for (const ClipperLib::IntPoint& end : {from, to}) {
    for (const ClipperLib::cInt dx : {-reach, reach}) {
      for (const ClipperLib::cInt dy : {-reach, reach}) corners.push_back(ClipperLib::IntPoint(end.X + dx, end.Y + dy));
    }
  }
  std::sort(corners.begin(), corners.end(), [](const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
    return a.X != b.X ? a.X < b.X : a.Y < b.Y;
  });
  const auto turn = [](const ClipperLib::IntPoint& o, const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
    return crossOf(a.X - o.X, a.Y - o.Y, b.X - o.X, b.Y - o.Y);
  };
  ClipperLib::Path hull(2 * corners.size());
  size_t k = 0;
  for (size_t i = 0; i < corners.size(); ++i) {  // lower chain
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
    hull[k++] = corners[i];
  }
  for (size_t i = corners.size() - 1, lower = k + 1; i-- > 0;) {  // upper chain
    while (k >= lower && turn(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
    hull[k++] = corners[i];
  }
  hull.resize(k - 1);  // the last point repeats the first
  return hull;
}
