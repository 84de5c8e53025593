#include "battle/map/ConstrainedDelaunay.h"

#include <algorithm>
#include <utility>

namespace {

using Point = ConstrainedDelaunay::Point;

// Signed 128-bit accumulator for the in-circle determinant. Products of two
// values below 2^56 are formed exactly from 32-bit limbs, so the predicate
// needs no compiler-specific integer type.
struct Wide {
  uint64_t high = 0;
  uint64_t low = 0;

  static Wide product(int64_t a, int64_t b) {
    const bool negative = (a < 0) != (b < 0);
    const uint64_t ua = a < 0 ? uint64_t(0) - uint64_t(a) : uint64_t(a);
    const uint64_t ub = b < 0 ? uint64_t(0) - uint64_t(b) : uint64_t(b);
    const uint64_t a0 = ua & 0xffffffffu, a1 = ua >> 32;
    const uint64_t b0 = ub & 0xffffffffu, b1 = ub >> 32;
    const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
    Wide w;
    w.low = (p00 & 0xffffffffu) | (middle << 32);
    w.high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
    if (negative) {
      w.low = ~w.low + 1;
      w.high = ~w.high + (w.low == 0 ? 1 : 0);
    }
    return w;
  }

  Wide& operator+=(const Wide& other) {
    const uint64_t sum = low + other.low;
    high += other.high + (sum < low ? 1 : 0);
    low = sum;
    return *this;
  }

  int sign() const {
    if (high >> 63) return -1;
    return (high | low) ? 1 : 0;
  }
};

int signOf(int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The predicates, with internal linkage so that the triangulation's steps
// inline them (the public ones are called through interposable symbols).
int orientOf(const Point& a, const Point& b, const Point& c) {
  return signOf((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// The in-circle determinant of the differences to d, in 128 bits.
int inCircleWide(int64_t adx, int64_t ady, int64_t bdx, int64_t bdy, int64_t cdx, int64_t cdy) {
  const int64_t aLift = adx * adx + ady * ady;
  const int64_t bLift = bdx * bdx + bdy * bdy;
  const int64_t cLift = cdx * cdx + cdy * cdy;
  Wide det = Wide::product(aLift, bdx * cdy - cdx * bdy);
  det += Wide::product(bLift, cdx * ady - adx * cdy);
  det += Wide::product(cLift, adx * bdy - bdx * ady);
  return det.sign();
}

inline int inCircleOf(const Point& a, const Point& b, const Point& c, const Point& d) {
  const int64_t adx = a.x - d.x, ady = a.y - d.y;
  const int64_t bdx = b.x - d.x, bdy = b.y - d.y;
  const int64_t cdx = c.x - d.x, cdy = c.y - d.y;
  // Differences below 2^14 (every map's own points): lifts and cross terms
  // stay below 2^29, their products below 2^58, the sum fits 64 bits exactly.
  constexpr int64_t kSmall = int64_t(1) << 14;
  const auto small = [](int64_t v) { return v < kSmall && v > -kSmall; };
  if (!(small(adx) && small(ady) && small(bdx) && small(bdy) && small(cdx) && small(cdy))) {
    return inCircleWide(adx, ady, bdx, bdy, cdx, cdy);
  }
  const int64_t aLift = adx * adx + ady * ady;
  const int64_t bLift = bdx * bdx + bdy * bdy;
  const int64_t cLift = cdx * cdx + cdy * cdy;
  return signOf(aLift * (bdx * cdy - cdx * bdy) + bLift * (cdx * ady - adx * cdy) + cLift * (adx * bdy - bdx * ady));
}

}  // namespace

int ConstrainedDelaunay::orient(const Point& a, const Point& b, const Point& c) { return orientOf(a, b, c); }

int ConstrainedDelaunay::inCircle(const Point& a, const Point& b, const Point& c, const Point& d) {
  return inCircleOf(a, b, c, d);
}

const char* toString(ConstrainedDelaunay::Result result) {
  switch (result) {
    case ConstrainedDelaunay::Result::Ok: return "ok";
    case ConstrainedDelaunay::Result::TooFewPoints: return "too few points";
    case ConstrainedDelaunay::Result::CoordinateOutOfRange: return "coordinate out of range";
    case ConstrainedDelaunay::Result::CrossingConstraints: return "crossing boundary edges";
    case ConstrainedDelaunay::Result::Degenerate: return "degenerate input";
  }
  return "?";
}

// The working triangulation: a bounding frame of four extra vertices (ids 0 to
// 3) split into two triangles, refined by point insertion with Lawson flips,
// then boundary edges recovered by flipping the edges they cross.
struct ConstrainedDelaunay::Work {
  struct Tri {
    int v[3];
    int n[3];
    bool c[3];
  };
  using Edge = std::pair<int, int>;
  // An edge waiting for the Delaunay test, with a triangle that held it when
  // it was queued (-1 for none): a shortcut to find it while that triangle
  // still does.
  struct Pending {
    int a;
    int b;
    int hint;
  };

  std::vector<Point> points;
  std::vector<Tri> tris;
  std::vector<int> vertexTri;  // one triangle incident to each vertex
  int lastTri = 0;
  // Scratch lists of the constraint recovery, kept from edge to edge.
  std::vector<Edge> crossingScratch;
  std::vector<Edge> createdScratch;
  std::vector<Pending> pendingScratch;

  static int next(int i) { return i == 2 ? 0 : i + 1; }
  static int prev(int i) { return i == 0 ? 2 : i - 1; }

  int indexOf(int t, int vertex) const {
    const Tri& tri = tris[t];
    return tri.v[0] == vertex ? 0 : (tri.v[1] == vertex ? 1 : (tri.v[2] == vertex ? 2 : -1));
  }

  // Index of the edge of t between a and b (the third vertex's index), or −1.
  int edgeIndex(int t, int a, int b) const {
    const int ia = indexOf(t, a), ib = indexOf(t, b);
    if (ia < 0 || ib < 0) return -1;
    return 3 - ia - ib;
  }

  int orientIds(int a, int b, int c) const { return orientOf(points[a], points[b], points[c]); }

  void setTri(int t, int a, int b, int c) {
    Tri& tri = tris[t];
    tri.v[0] = a;
    tri.v[1] = b;
    tri.v[2] = c;
    vertexTri[a] = t;
    vertexTri[b] = t;
    vertexTri[c] = t;
  }

  // Sets the edge of t opposite its vertex index i to face `other` with the flag.
  void setSide(int t, int i, int other, bool constrained) {
    tris[t].n[i] = other;
    tris[t].c[i] = constrained;
  }

  // Tells the triangle beyond edge (a, b) that its neighbour there is now t.
  void relink(int beyond, int a, int b, int t) {
    if (beyond < 0) return;
    const int i = edgeIndex(beyond, a, b);
    if (i >= 0) tris[beyond].n[i] = t;
  }

  int addTri() {
    tris.push_back(Tri{{0, 0, 0}, {-1, -1, -1}, {false, false, false}});
    return static_cast<int>(tris.size()) - 1;
  }

  // Finds the triangle holding edge (a, b) by turning around a.
  bool findEdge(int a, int b, int* tOut, int* iOut) const {
    const int start = vertexTri[a];
    for (int direction = 0; direction < 2; ++direction) {
      int t = start;
      for (size_t guard = 0; t >= 0 && guard <= tris.size(); ++guard) {
        const int k = indexOf(t, a);
        // Every triangle of the walk holds a: the edge to b is the side
        // opposite the third vertex when b is one of the other two.
        if (k >= 0) {
          const int* v = tris[t].v;
          const int i = v[next(k)] == b ? prev(k) : (v[prev(k)] == b ? next(k) : -1);
          if (i >= 0) {
            *tOut = t;
            *iOut = i;
            return true;
          }
        }
        // Turning counter-clockwise crosses the edge opposite v[k+1]; clockwise the one opposite v[k+2].
        t = tris[t].n[direction == 0 ? next(k) : prev(k)];
        if (t == start) break;
      }
    }
    return false;
  }

  // Replaces the diagonal of the quad formed by t and its neighbour across
  // edge i by the other diagonal. t = (p, q, r) with p = v[i]; s is opposite.
  void flip(int t, int i) {
    const int u = tris[t].n[i];
    const int p = tris[t].v[i], q = tris[t].v[next(i)], r = tris[t].v[prev(i)];
    const int j = edgeIndex(u, q, r);
    const int s = tris[u].v[j];
    const int iPQ = indexOf(t, r), iRP = indexOf(t, q);
    const int iQS = indexOf(u, r), iSR = indexOf(u, q);
    const int nPQ = tris[t].n[iPQ], nRP = tris[t].n[iRP], nQS = tris[u].n[iQS], nSR = tris[u].n[iSR];
    const bool cPQ = tris[t].c[iPQ], cRP = tris[t].c[iRP], cQS = tris[u].c[iQS], cSR = tris[u].c[iSR];
    setTri(t, p, q, s);
    setTri(u, p, s, r);
    setSide(t, 0, nQS, cQS);
    setSide(t, 1, u, false);
    setSide(t, 2, nPQ, cPQ);
    setSide(u, 0, nSR, cSR);
    setSide(u, 1, nRP, cRP);
    setSide(u, 2, t, false);
    relink(nQS, q, s, t);
    relink(nRP, r, p, u);
  }

  // findEdge(e.a, e.b) through the hint when the hint still holds the edge.
  // Around a vertex that is not a frame corner the triangles close a full
  // turn, and the walk of findEdge meets the edge's two triangles one after
  // the other: first the one holding b after a, unless it starts on the one
  // holding b before a. Which it starts on is vertexTri[a], so that answer
  // is known without the walk.
  bool findPending(const Pending& e, int* tOut, int* iOut) const {
    if (e.hint < 0 || e.a < 4) return findEdge(e.a, e.b, tOut, iOut);
    const int ka = indexOf(e.hint, e.a), kb = indexOf(e.hint, e.b);
    if (ka < 0 || kb < 0) return findEdge(e.a, e.b, tOut, iOut);
    const int i = 3 - ka - kb;
    const bool bFollows = tris[e.hint].v[next(ka)] == e.b;
    const int other = tris[e.hint].n[i];
    const int follows = bFollows ? e.hint : other;  // holds b after a
    const int precedes = bFollows ? other : e.hint;
    const int t = vertexTri[e.a] == follows ? follows : precedes;
    *tOut = t;
    *iOut = t == e.hint ? i : edgeIndex(t, e.a, e.b);
    return true;
  }

  // Lawson's flips until every edge on the stack (and every edge a flip
  // exposes) is locally Delaunay or constrained. A flip exposes four edges.
  // While the points go in (`inserted` the point just put into a Delaunay
  // triangulation) two of them end at that point, and such an edge is never
  // flipped: the triangle beyond the flipped edge had a circumcircle empty of
  // points, the inserted point lies inside it, and the circle inside it
  // through that point and the triangle's far vertex is empty too, so the
  // edge between them is Delaunay. Those two are counted as tested, not
  // tested: the flips, their order and the budget's end are the same.
  bool legalize(std::vector<Pending>& stack, int inserted = -1) {
    const size_t budget = 64 * tris.size() + 1024;
    size_t tested = 0;
    while (!stack.empty()) {
      if (tested++ == budget) return false;
      const Pending e = stack.back();
      stack.pop_back();
      int t, i;
      if (!findPending(e, &t, &i)) continue;
      const Tri& tri = tris[t];
      const int u = tri.n[i];
      if (u < 0 || tri.c[i]) continue;  // a boundary or a constraint
      const int p = tri.v[i], q = tri.v[next(i)], r = tri.v[prev(i)];
      const int s = tris[u].v[edgeIndex(u, q, r)];
      if (inCircleOf(points[tri.v[0]], points[tri.v[1]], points[tri.v[2]], points[s]) <= 0) continue;
      flip(t, i);
      // t = (p, q, s), u = (p, s, r)
      if (p != inserted) {
        stack.push_back({p, q, t});
        stack.push_back({r, p, u});
      }
      if (s != inserted) {
        stack.push_back({q, s, t});
        stack.push_back({s, r, u});
      }
      if (p == inserted || s == inserted) tested += 2;
    }
    return tested <= budget;
  }

  enum class Where { Inside, OnEdge, OnVertex, Lost };

  bool containsPoint(int t, const Point& p) const {
    const Tri& tri = tris[t];
    for (int i = 0; i < 3; ++i) {
      if (orientOf(points[tri.v[next(i)]], points[tri.v[prev(i)]], p) < 0) return false;
    }
    return true;
  }

  // Visibility walk from the last touched triangle (it ends in a Delaunay
  // triangulation); a scan of all triangles backs it up.
  Where locate(const Point& p, int* tOut, int* iOut) const {
    int t = lastTri;
    for (size_t steps = 0; steps <= tris.size(); ++steps) {
      const Tri& tri = tris[t];
      int moveTo = -1;
      bool outside = false;
      for (int i = 0; i < 3 && !outside; ++i) {
        if (orientOf(points[tri.v[next(i)]], points[tri.v[prev(i)]], p) < 0) {
          outside = true;
          moveTo = tri.n[i];
        }
      }
      if (!outside) return classify(t, p, tOut, iOut);
      if (moveTo < 0) break;
      t = moveTo;
    }
    for (int t2 = 0; t2 < static_cast<int>(tris.size()); ++t2) {
      if (containsPoint(t2, p)) return classify(t2, p, tOut, iOut);
    }
    return Where::Lost;
  }

  Where classify(int t, const Point& p, int* tOut, int* iOut) const {
    const Tri& tri = tris[t];
    *tOut = t;
    for (int i = 0; i < 3; ++i) {
      const Point& v = points[tri.v[i]];
      if (v.x == p.x && v.y == p.y) {
        *iOut = i;
        return Where::OnVertex;
      }
    }
    for (int i = 0; i < 3; ++i) {
      if (orientOf(points[tri.v[next(i)]], points[tri.v[prev(i)]], p) == 0) {
        *iOut = i;
        return Where::OnEdge;
      }
    }
    return Where::Inside;
  }

  // Splits t = (a, b, c) at the new vertex p into three triangles.
  void splitTriangle(int t, int p, std::vector<Pending>& stack) {
    const Tri old = tris[t];
    const int a = old.v[0], b = old.v[1], c = old.v[2];
    const int t1 = addTri(), t2 = addTri();
    setTri(t, a, b, p);
    setTri(t1, b, c, p);
    setTri(t2, c, a, p);
    setSide(t, 0, t1, false);
    setSide(t, 1, t2, false);
    setSide(t, 2, old.n[2], old.c[2]);
    setSide(t1, 0, t2, false);
    setSide(t1, 1, t, false);
    setSide(t1, 2, old.n[0], old.c[0]);
    setSide(t2, 0, t, false);
    setSide(t2, 1, t1, false);
    setSide(t2, 2, old.n[1], old.c[1]);
    relink(old.n[0], b, c, t1);
    relink(old.n[1], c, a, t2);
    stack.push_back({a, b, t});
    stack.push_back({b, c, t1});
    stack.push_back({c, a, t2});
    lastTri = t;
  }

  // Splits the edge i of t, and the triangle beyond it, at the new vertex p.
  void splitEdge(int t, int i, int p, std::vector<Pending>& stack) {
    const int u = tris[t].n[i];
    const bool constrained = tris[t].c[i];
    const int o1 = tris[t].v[i], q = tris[t].v[next(i)], r = tris[t].v[prev(i)];
    const int j = edgeIndex(u, q, r);
    const int o2 = tris[u].v[j];
    const int tOQ = tris[t].n[indexOf(t, r)], tRO = tris[t].n[indexOf(t, q)];
    const bool cOQ = tris[t].c[indexOf(t, r)], cRO = tris[t].c[indexOf(t, q)];
    const int uOR = tris[u].n[indexOf(u, q)], uQO = tris[u].n[indexOf(u, r)];
    const bool cOR = tris[u].c[indexOf(u, q)], cQO = tris[u].c[indexOf(u, r)];
    const int t2 = addTri(), u2 = addTri();
    // t = (o1, q, p), t2 = (o1, p, r), u = (o2, r, p), u2 = (o2, p, q)
    setTri(t, o1, q, p);
    setTri(t2, o1, p, r);
    setTri(u, o2, r, p);
    setTri(u2, o2, p, q);
    setSide(t, 0, u2, constrained);
    setSide(t, 1, t2, false);
    setSide(t, 2, tOQ, cOQ);
    setSide(t2, 0, u, constrained);
    setSide(t2, 1, tRO, cRO);
    setSide(t2, 2, t, false);
    setSide(u, 0, t2, constrained);
    setSide(u, 1, u2, false);
    setSide(u, 2, uOR, cOR);
    setSide(u2, 0, t, constrained);
    setSide(u2, 1, uQO, cQO);
    setSide(u2, 2, u, false);
    relink(tRO, r, o1, t2);
    relink(uQO, q, o2, u2);
    stack.push_back({o1, q, t});
    stack.push_back({r, o1, t2});
    stack.push_back({o2, r, u});
    stack.push_back({q, o2, u2});
    lastTri = t;
  }

  // Inserts point id p; returns the id it ended up with (an existing one for a repeat).
  int insertPoint(int p, std::vector<Pending>& stack, bool* ok) {
    int t = 0, i = 0;
    switch (locate(points[p], &t, &i)) {
      case Where::OnVertex: return tris[t].v[i];
      case Where::OnEdge: splitEdge(t, i, p, stack); break;
      case Where::Inside: splitTriangle(t, p, stack); break;
      case Where::Lost: *ok = false; return p;
    }
    if (!legalize(stack, p)) *ok = false;
    return p;
  }

  bool strictlyCrosses(int a, int b, int u, int v) const {
    return orientIds(a, b, u) * orientIds(a, b, v) < 0 && orientIds(u, v, a) * orientIds(u, v, b) < 0;
  }

  void markConstrained(int a, int b) {
    int t, i;
    if (!findEdge(a, b, &t, &i)) return;
    tris[t].c[i] = true;
    const int u = tris[t].n[i];
    if (u >= 0) {
      const int j = edgeIndex(u, a, b);
      if (j >= 0) tris[u].c[j] = true;
    }
  }

  // True when p lies on the segment a-b, strictly between its ends.
  bool onSegment(int a, int b, int p) const {
    if (orientIds(a, b, p) != 0) return false;
    const Point& pa = points[a];
    const Point& pb = points[b];
    const Point& pp = points[p];
    const int64_t dot = (pp.x - pa.x) * (pb.x - pa.x) + (pp.y - pa.y) * (pb.y - pa.y);
    const int64_t len = (pb.x - pa.x) * (pb.x - pa.x) + (pb.y - pa.y) * (pb.y - pa.y);
    return dot > 0 && dot < len;
  }

  // Collects the edges crossing a-b, walking from a. Returns the vertex at
  // which the segment ends: b, or a vertex lying on the segment (the rest of
  // the constraint is then recovered from there). −1 on a crossing boundary.
  int collectCrossings(int a, int b, std::vector<Edge>& crossing) const {
    crossing.clear();
    // Find, around a, the triangle whose wedge holds the direction to b.
    int t = -1, p = -1, q = -1;
    const int start = vertexTri[a];
    for (int direction = 0; direction < 2 && t < 0; ++direction) {
      int cur = start;
      for (size_t guard = 0; cur >= 0 && guard <= tris.size(); ++guard) {
        const int k = indexOf(cur, a);
        const int vp = tris[cur].v[next(k)], vq = tris[cur].v[prev(k)];
        if (vp == b || vq == b) return b;
        if (onSegment(a, b, vp)) return vp;
        if (onSegment(a, b, vq)) return vq;
        if (orientIds(a, vp, b) > 0 && orientIds(a, vq, b) < 0) {
          t = cur;
          p = vp;
          q = vq;
          break;
        }
        cur = tris[cur].n[direction == 0 ? next(k) : prev(k)];
        if (cur == start) break;
      }
    }
    if (t < 0) return -2;
    // p lies right of a→b, q left. Step across (p, q) until b is reached.
    for (size_t guard = 0; guard <= tris.size(); ++guard) {
      const int i = edgeIndex(t, p, q);
      if (tris[t].c[i]) return -1;
      crossing.push_back({p, q});
      const int u = tris[t].n[i];
      if (u < 0) return -2;
      const int s = tris[u].v[edgeIndex(u, p, q)];
      if (s == b) return b;
      const int o = orientIds(a, b, s);
      if (o == 0) return onSegment(a, b, s) ? s : -2;
      if (o > 0) {
        q = s;
      } else {
        p = s;
      }
      t = u;
    }
    return -2;
  }

  // Makes a-b an edge of the triangulation and marks it constrained.
  Result insertConstraint(int a, int b) {
    std::vector<Edge>& crossing = crossingScratch;
    std::vector<Edge>& created = createdScratch;
    std::vector<Pending>& stack = pendingScratch;
    int guard = 0;
    while (a != b) {
      if (++guard > static_cast<int>(points.size()) + 8) return Result::Degenerate;
      const int end = collectCrossings(a, b, crossing);
      if (end == -1) return Result::CrossingConstraints;
      if (end < 0) return Result::Degenerate;
      created.clear();
      size_t budget = 16 * (crossing.size() + 1) * (crossing.size() + 1) + 1024;
      // Flip the crossing edges away (Sloan): a non-convex quad waits its turn.
      size_t head = 0;
      while (head < crossing.size()) {
        if (budget-- == 0) return Result::Degenerate;
        const Edge e = crossing[head++];
        int t, i;
        if (!findEdge(e.first, e.second, &t, &i)) return Result::Degenerate;
        const int u = tris[t].n[i];
        if (u < 0) return Result::Degenerate;
        const int w = tris[t].v[i];
        const int z = tris[u].v[edgeIndex(u, e.first, e.second)];
        if (!strictlyCrosses(w, z, e.first, e.second)) {
          crossing.push_back(e);
          continue;
        }
        flip(t, i);
        if (strictlyCrosses(a, end, w, z)) {
          crossing.push_back({w, z});
        } else {
          created.push_back({w, z});
        }
      }
      markConstrained(a, end);
      for (const Edge& e : created) {
        if ((e.first == a && e.second == end) || (e.first == end && e.second == a)) continue;
        stack.push_back({e.first, e.second, -1});
      }
      if (!legalize(stack)) return Result::Degenerate;
      a = end;
    }
    return Result::Ok;
  }
};

ConstrainedDelaunay::Result ConstrainedDelaunay::triangulate(const std::vector<Point>& outline,
                                                             const std::vector<std::vector<Point>>& holes) {
  outVertices_.clear();
  outTriangles_.clear();

  std::vector<const std::vector<Point>*> rings;
  rings.push_back(&outline);
  for (const auto& hole : holes) rings.push_back(&hole);

  int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  for (const auto* ring : rings) {
    for (const Point& p : *ring) {
      if (p.x > kCoordinateLimit || p.x < -kCoordinateLimit || p.y > kCoordinateLimit || p.y < -kCoordinateLimit) {
        return Result::CoordinateOutOfRange;
      }
      if (!any) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        any = true;
      }
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  if (outline.size() < 3) return Result::TooFewPoints;

  Work w;
  const int64_t span = std::max(maxX - minX, maxY - minY) + 1;
  w.points = {{minX - span, minY - span}, {maxX + span, minY - span}, {maxX + span, maxY + span}, {minX - span, maxY + span}};
  w.vertexTri.assign(4, 0);
  const int t0 = w.addTri(), t1 = w.addTri();
  w.setTri(t0, 0, 1, 2);
  w.setTri(t1, 0, 2, 3);
  w.setSide(t0, 1, t1, false);
  w.setSide(t1, 2, t0, false);

  // Insert every ring's points; repeated points map onto one vertex, the one
  // their first occurrence (in ring order) was placed as. The first
  // occurrence of each point is found up front by sorting the points.
  std::vector<const Point*> all;
  for (const auto* ring : rings) {
    for (const Point& p : *ring) all.push_back(&p);
  }
  std::vector<int> byPoint(all.size());
  for (size_t k = 0; k < all.size(); ++k) byPoint[k] = static_cast<int>(k);
  std::sort(byPoint.begin(), byPoint.end(), [&all](int a, int b) {
    const Point& p = *all[static_cast<size_t>(a)];
    const Point& q = *all[static_cast<size_t>(b)];
    if (p.x != q.x) return p.x < q.x;
    if (p.y != q.y) return p.y < q.y;
    return a < b;
  });
  std::vector<int> firstOf(all.size());
  for (size_t k = 0; k < byPoint.size(); ++k) {
    const bool repeat = k > 0 && all[static_cast<size_t>(byPoint[k])]->x == all[static_cast<size_t>(byPoint[k - 1])]->x &&
                        all[static_cast<size_t>(byPoint[k])]->y == all[static_cast<size_t>(byPoint[k - 1])]->y;
    firstOf[static_cast<size_t>(byPoint[k])] = repeat ? firstOf[static_cast<size_t>(byPoint[k - 1])] : byPoint[k];
  }
  // A triangulation of n points holds about 2n triangles.
  w.points.reserve(w.points.size() + all.size());
  w.vertexTri.reserve(w.points.capacity());
  w.tris.reserve(2 * w.points.capacity() + 8);
  std::vector<int> placedAs(all.size(), -1);
  std::vector<std::vector<int>> ringIds;
  std::vector<Work::Pending> stack;
  bool ok = true;
  size_t order = 0;
  for (const auto* ring : rings) {
    std::vector<int> ids;
    for (const Point& p : *ring) {
      const size_t first = static_cast<size_t>(firstOf[order++]);
      if (placedAs[first] < 0) {
        w.points.push_back(p);
        w.vertexTri.push_back(0);
        const int id = static_cast<int>(w.points.size()) - 1;
        placedAs[first] = w.insertPoint(id, stack, &ok);
        if (!ok) return Result::Degenerate;
      }
      if (ids.empty() || ids.back() != placedAs[first]) ids.push_back(placedAs[first]);
    }
    while (ids.size() > 1 && ids.front() == ids.back()) ids.pop_back();
    ringIds.push_back(std::move(ids));
  }
  if (ringIds.front().size() < 3) return Result::TooFewPoints;

  for (const auto& ids : ringIds) {
    if (ids.size() < 2) continue;
    for (size_t k = 0; k < ids.size(); ++k) {
      const Result r = w.insertConstraint(ids[k], ids[(k + 1) % ids.size()]);
      if (r != Result::Ok) return r;
    }
  }

  // Nesting depth by flood fill from the frame: crossing a constrained edge
  // goes one level deeper. The region is the odd depth.
  std::vector<int> depth(w.tris.size(), -1);
  const int outside = w.vertexTri[0];  // touches a frame corner
  std::vector<int> level{outside}, nextLevel;
  depth[outside] = 0;
  for (int d = 0; !level.empty(); ++d) {
    nextLevel.clear();
    for (size_t k = 0; k < level.size(); ++k) {
      const Work::Tri& tri = w.tris[level[k]];
      for (int i = 0; i < 3; ++i) {
        const int u = tri.n[i];
        if (u < 0 || depth[u] >= 0) continue;
        if (tri.c[i]) {
          nextLevel.push_back(u);
        } else {
          depth[u] = d;
          level.push_back(u);
        }
      }
    }
    level.clear();
    for (int u : nextLevel) {
      if (depth[u] < 0) {
        depth[u] = d + 1;
        level.push_back(u);
      }
    }
  }

  std::vector<int> newTri(w.tris.size(), -1);
  std::vector<int> newVertex(w.points.size(), -1);
  for (size_t t = 0; t < w.tris.size(); ++t) {
    if (depth[t] >= 0 && depth[t] % 2 == 1) {
      newTri[t] = static_cast<int>(outTriangles_.size());
      outTriangles_.push_back({});
    }
  }
  if (outTriangles_.empty()) return Result::Degenerate;
  // Only vertices of kept triangles are output, in insertion order.
  std::vector<char> used(w.points.size(), 0);
  for (size_t t = 0; t < w.tris.size(); ++t) {
    if (newTri[t] < 0) continue;
    for (int i = 0; i < 3; ++i) used[w.tris[t].v[i]] = 1;
  }
  for (size_t v = 0; v < w.points.size(); ++v) {
    if (!used[v]) continue;
    newVertex[v] = static_cast<int>(outVertices_.size());
    outVertices_.push_back(w.points[v]);
  }
  for (size_t t = 0; t < w.tris.size(); ++t) {
    if (newTri[t] < 0) continue;
    Triangle& out = outTriangles_[newTri[t]];
    const Work::Tri& tri = w.tris[t];
    for (int i = 0; i < 3; ++i) {
      out.vertex[i] = newVertex[tri.v[i]];
      out.neighbor[i] = tri.n[i] >= 0 ? newTri[tri.n[i]] : -1;
      out.constrained[i] = tri.c[i];
      if (out.neighbor[i] < 0) out.constrained[i] = true;
    }
  }
  return Result::Ok;
}
