#include "battle/map/ExactPolygon.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// The input segments by the cells of a square grid their boxes (widened by
// kReach) overlap, so that a lookup reads only the segments near a point or
// an edge. Cells are as wide as needed to keep about two cells per segment.
class SegmentGrid {
 public:
  void build(const std::vector<Segment>& segments) {
    cellStart_.clear();
    cellSegments_.clear();
    stamps_.assign(segments.size(), 0);
    stamp_ = 0;
    if (segments.empty()) return;
    // Offsets and spans in 128 bits: the polygon library's coordinates reach 2^62.
    Wide highX = segments[0].highX, highY = segments[0].highY;
    lowX_ = segments[0].lowX, lowY_ = segments[0].lowY;
    for (const Segment& s : segments) {
      lowX_ = std::min<Wide>(lowX_, s.lowX), lowY_ = std::min<Wide>(lowY_, s.lowY);
      highX = std::max<Wide>(highX, s.highX), highY = std::max<Wide>(highY, s.highY);
    }
    lowX_ -= kReach, lowY_ -= kReach;
    highX += kReach, highY += kReach;
    const Wide spanX = highX - lowX_ + 1, spanY = highY - lowY_ + 1;
    const Wide mostCells = 2 * static_cast<Wide>(segments.size()) + 16;
    shift_ = 3;
    while (((spanX >> shift_) + 1) * ((spanY >> shift_) + 1) > mostCells) ++shift_;
    cellsX_ = static_cast<int64_t>((spanX >> shift_) + 1);
    cellsY_ = static_cast<int64_t>((spanY >> shift_) + 1);
    // Counted first, then filled: one flat list, each cell's segments in input order.
    cellStart_.assign(static_cast<size_t>(cellsX_ * cellsY_ + 1), 0);
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) {
        for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
        cellSegments_.resize(cellStart_.back());
        fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
      }
      for (size_t k = 0; k < segments.size(); ++k) {
        const Segment& s = segments[k];
        const int64_t x0 = cellOf(static_cast<Wide>(s.lowX) - kReach, lowX_, cellsX_);
        const int64_t x1 = cellOf(static_cast<Wide>(s.highX) + kReach, lowX_, cellsX_);
        const int64_t y0 = cellOf(static_cast<Wide>(s.lowY) - kReach, lowY_, cellsY_);
        const int64_t y1 = cellOf(static_cast<Wide>(s.highY) + kReach, lowY_, cellsY_);
        for (int64_t y = y0; y <= y1; ++y) {
          for (int64_t x = x0; x <= x1; ++x) {
            const size_t cell = static_cast<size_t>(y * cellsX_ + x);
            if (pass == 0) {
              ++cellStart_[cell + 1];
            } else {
              cellSegments_[fill_[cell]++] = static_cast<uint32_t>(k);
            }
          }
        }
      }
    }
  }

  // The segments registered in the cells the box overlaps, each once, in no
  // particular order: every segment whose box widened by kReach meets the box
  // is among them.
  void near(ClipperLib::cInt lowX, ClipperLib::cInt lowY, ClipperLib::cInt highX, ClipperLib::cInt highY,
            std::vector<uint32_t>& out) {
    out.clear();
    if (cellStart_.empty()) return;
    const int64_t x0 = std::max<int64_t>(0, cellOf(lowX, lowX_, cellsX_));
    const int64_t y0 = std::max<int64_t>(0, cellOf(lowY, lowY_, cellsY_));
    const int64_t x1 = std::min<int64_t>(cellsX_ - 1, cellOf(highX, lowX_, cellsX_));
    const int64_t y1 = std::min<int64_t>(cellsY_ - 1, cellOf(highY, lowY_, cellsY_));
    if (++stamp_ == 0) {  // wrapped: no stamp may match a past lookup
      std::fill(stamps_.begin(), stamps_.end(), 0);
      stamp_ = 1;
    }
    for (int64_t y = y0; y <= y1; ++y) {
      for (int64_t x = x0; x <= x1; ++x) {
        const size_t cell = static_cast<size_t>(y * cellsX_ + x);
        for (uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
          const uint32_t k = cellSegments_[i];
          if (stamps_[k] == stamp_) continue;
          stamps_[k] = stamp_;
          out.push_back(k);
        }
      }
    }
  }

 private:
  // The cell of coordinate v along an axis starting at low: -1 before the
  // grid, `cells` beyond it.
  int64_t cellOf(Wide v, Wide low, int64_t cells) const {
    if (v < low) return -1;
    const Wide cell = (v - low) >> shift_;
    return cell >= cells ? cells : static_cast<int64_t>(cell);
  }

  Wide lowX_ = 0, lowY_ = 0;
  int64_t cellsX_ = 0, cellsY_ = 0;
  int shift_ = 0;
  std::vector<uint32_t> cellStart_;
  std::vector<uint32_t> cellSegments_;
  std::vector<uint32_t> fill_;
  std::vector<uint32_t> stamps_;
  uint32_t stamp_ = 0;
};

// The input vertices, each once, in an open-addressed table: whether a point
// is one of them takes a probe or two.
class PointSet {
 public:
  void insert(const ClipperLib::IntPoint& p) {
    for (size_t slot = slotOf(p);; slot = (slot + 1) & mask_) {
      if (!used_[slot]) {
        used_[slot] = 1;
        points_[slot] = p;
        return;
      }
      if (points_[slot] == p) return;
    }
  }

  bool contains(const ClipperLib::IntPoint& p) const {
    for (size_t slot = slotOf(p); used_[slot]; slot = (slot + 1) & mask_) {
      if (points_[slot] == p) return true;
    }
    return false;
  }

  // Room for `count` points, the table at most half full.
  void reserve(size_t count) {
    size_t size = 16;
    while (size < 2 * count) size *= 2;
    mask_ = size - 1;
    points_.assign(size, ClipperLib::IntPoint());
    used_.assign(size, 0);
  }

 private:
  size_t slotOf(const ClipperLib::IntPoint& p) const {
    uint64_t h = static_cast<uint64_t>(p.X) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(p.Y) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return static_cast<size_t>(h) & mask_;
  }

  std::vector<ClipperLib::IntPoint> points_;
  std::vector<uint8_t> used_;
  size_t mask_ = 0;
};

class CrossingRepair {
 public:
  explicit CrossingRepair(const ClipperLib::Paths& inputs) {
    size_t total = 0;
    for (const ClipperLib::Path& ring : inputs) total += ring.size();
    vertices_.reserve(total);
    segments_.reserve(total);
    for (const ClipperLib::Path& ring : inputs) {
      for (size_t i = 0; i < ring.size(); ++i) {
        const ClipperLib::IntPoint& from = ring[i];
        const ClipperLib::IntPoint& to = ring[(i + 1) % ring.size()];
        vertices_.insert(from);
        segments_.push_back({from, to, std::min(from.X, to.X), std::min(from.Y, to.Y), std::max(from.X, to.X),
                             std::max(from.Y, to.Y)});
      }
    }
  }

  void repair(ClipperLib::Path& ring) {
    // Each edge of the result lies along one input edge; each vertex that is
    // not an input vertex is where the input edges of its two sides cross.
    // Finding the sides' edges reads two vertices at once, so a vertex one
    // point off on some processor still finds the same pair. Only the sides
    // of such vertices are looked up (most vertices are input vertices), each
    // side once, from the ring as the library gave it.
    const size_t n = ring.size();
    supports_.assign(n, kUnknown);
    const auto supportAt = [this, &ring, n](size_t edge) {
      if (supports_[edge] == kUnknown) supports_[edge] = supportOf(ring[edge], ring[(edge + 1) % n]);
      return supports_[edge];
    };
    repaired_ = ring;
    for (size_t k = 0; k < n; ++k) {
      ClipperLib::IntPoint& vertex = repaired_[k];
      if (isInputVertex(vertex)) continue;
      const size_t before = supportAt((k + n - 1) % n);
      const size_t after = supportAt(k);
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
  static constexpr size_t kUnknown = static_cast<size_t>(-2);  // a side not looked up yet

  bool isInputVertex(const ClipperLib::IntPoint& p) const {
    return vertices_.contains(p);
  }

  // The grid of the input edges, made when a vertex first needs it: where
  // the inputs do not cross, every vertex is an input vertex and none does.
  SegmentGrid& grid() {
    if (!gridBuilt_) {
      grid_.build(segments_);
      gridBuilt_ = true;
    }
    return grid_;
  }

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
        // Whether the two are input vertices matters only when they are a point apart.
        const bool close = near(vertex, next, 1);
        const bool input = close && isInputVertex(vertex);
        const bool nextInput = close && isInputVertex(next);
        const bool crowded = close && (!input || (vertex.X == next.X && vertex.Y == next.Y) || !nextInput);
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
  size_t supportOf(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
    size_t best = kNone;
    Wide bestError = 0;
    Wide bestLength = 1;
    grid().near(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y), nearby_);
    for (const uint32_t index : nearby_) {
      const size_t k = index;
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
      // The grid gives the candidates in no order: an equal fit goes to the
      // earlier input edge, as a scan in input order would choose.
      if (best == kNone || error * bestLength < bestError * length ||
          (error * bestLength == bestError * length && k < best)) {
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
    grid().near(vertex.X, vertex.Y, vertex.X, vertex.Y, nearby_);
    size_t kept = 0;
    for (const uint32_t k : nearby_) {
      const Segment& s = segments_[k];
      if (vertex.X >= s.lowX - kReach && vertex.X <= s.highX + kReach && vertex.Y >= s.lowY - kReach &&
          vertex.Y <= s.highY + kReach) {
        nearby_[kept++] = k;
      }
    }
    nearby_.resize(kept);
    std::sort(nearby_.begin(), nearby_.end());  // pairs tried in input order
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

  PointSet vertices_;  // the input vertices
  std::vector<Segment> segments_;
  SegmentGrid grid_;
  bool gridBuilt_ = false;
  std::vector<uint32_t> nearby_;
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
