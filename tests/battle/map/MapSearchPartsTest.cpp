// The parts the road searches are built from: the triangle locator answers
// the first triangle of the list holding a point, exactly as a scan of the
// list does, and the open-list heap gives the open node that sorts last,
// exactly as a scan of the open nodes does, through key changes too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "MapTestSupport.h"
#include "battle/map/MapManager.h"
#include "battle/map/SearchHeap.h"
#include "battle/map/TriangleLocator.h"

namespace {

using engine::Vec2;
using maptest::MapBytes;

int32_t firstHolderByScan(const std::vector<NavTriangle>& triangles, const Vec2& p) {
  for (size_t k = 0; k < triangles.size(); ++k) {
    if (MapManager::triContains(triangles[k], p)) return static_cast<int32_t>(k);
  }
  return -1;
}

// Every vertex and edge midpoint (points held by several triangles), the
// centroids, random points over and beyond the bounds, and the odd values.
std::vector<Vec2> probePoints(const std::vector<NavTriangle>& triangles, float width, float height) {
  std::vector<Vec2> points;
  for (const NavTriangle& t : triangles) {
    for (int i = 0; i < 3; ++i) {
      points.push_back(t.point[i]);
      points.push_back((t.point[i] + t.point[(i + 1) % 3]) * 0.5f);
    }
    points.push_back((t.point[0] + t.point[1] + t.point[2]) * (1.0f / 3.0f));
  }
  std::mt19937 rng(42);
  for (int k = 0; k < 3000; ++k) {
    const float x = static_cast<float>(rng() % 100000) / 100000.0f * (width + 400) - 200;
    const float y = static_cast<float>(rng() % 100000) / 100000.0f * (height + 400) - 200;
    points.push_back(Vec2(x, y));
  }
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (const Vec2& odd : {Vec2(nan, 10), Vec2(10, nan), Vec2(inf, 10), Vec2(-inf, -inf), Vec2(1e30f, -1e30f)}) {
    points.push_back(odd);
  }
  return points;
}

void expectLocatorMatchesScan(const std::vector<NavTriangle>& triangles, float width, float height,
                              const std::string& mesh) {
  TriangleLocator locator;
  locator.build(triangles);
  int held = 0;
  for (const Vec2& p : probePoints(triangles, width, height)) {
    const int32_t expected = firstHolderByScan(triangles, p);
    held += expected >= 0 ? 1 : 0;
    ASSERT_EQ(locator.locate(p), expected) << mesh << ": point " << p.x << ", " << p.y;
  }
  EXPECT_GT(held, 0) << mesh;
}

TEST(TriangleLocatorTest, AnswersTheFirstHolderAsAScanDoes) {
  MapManager geometry;
  MapBytes().grid(20).loadInto(geometry);
  MapManager map;
  MapBytes()
      .grid(20)
      .obstacle(maptest::tileRectPolygon(geometry, 8, 8, 12, 12))
      .obstacle(maptest::tileRectPolygon(geometry, 2, 3, 4, 9))
      .loadInto(map);
  map.updateTriangles(nullptr);
  ASSERT_GT(map.getTriangles().size(), 10u);
  expectLocatorMatchesScan(map.getTriangles(), map.getMapSize().width, map.getMapSize().height, "small map");

  // A long, thin mesh (every triangle within a strip 2 points high) and one of
  // a single triangle: the grid's cells follow the bounds, however skewed.
  std::vector<NavTriangle> strip(200);
  for (size_t k = 0; k < strip.size(); ++k) {
    const float x = static_cast<float>(k) * 50.0f;
    strip[k].point[0] = Vec2(x, 0);
    strip[k].point[1] = Vec2(x + 60.0f, k % 2 == 0 ? 0.0f : 2.0f);
    strip[k].point[2] = Vec2(x + 30.0f, 2);
  }
  expectLocatorMatchesScan(strip, 10000, 2, "strip");
  std::vector<NavTriangle> single(1);
  single[0].point[0] = Vec2(0, 0);
  single[0].point[1] = Vec2(100, 0);
  single[0].point[2] = Vec2(0, 100);
  expectLocatorMatchesScan(single, 100, 100, "one triangle");
}

TEST(TriangleLocatorTest, AnEmptyOrClearedMeshHoldsNothing) {
  TriangleLocator locator;
  EXPECT_EQ(locator.locate(Vec2(1, 1)), -1);
  locator.build({});
  EXPECT_EQ(locator.locate(Vec2(1, 1)), -1);
  std::vector<NavTriangle> single(1);
  single[0].point[1] = Vec2(100, 0);
  single[0].point[2] = Vec2(0, 100);
  locator.build(single);
  EXPECT_EQ(locator.locate(Vec2(1, 1)), 0);
  locator.clear();
  EXPECT_EQ(locator.locate(Vec2(1, 1)), -1);
}

// A node of the heap test: two keys, ties broken by the id.
struct Node {
  int32_t cost = 0;
  int32_t bonus = 0;
  int32_t id = 0;
  bool open = false;
};

// The smaller cost sorts later; then the larger bonus; then the smaller id.
struct NodeOrder {
  struct Key {
    int32_t cost, bonus, id;
    bool operator==(const Key& other) const { return cost == other.cost && bonus == other.bonus && id == other.id; }
  };
  static Key key(const Node* n) { return {n->cost, n->bonus, n->id}; }
  static int compare(const Node* a, const Node* b) {
    if (a->cost != b->cost) return a->cost > b->cost ? -1 : 1;
    if (a->bonus != b->bonus) return a->bonus < b->bonus ? -1 : 1;
    return a->id > b->id ? -1 : (a->id < b->id ? 1 : 0);
  }
  static bool sortsAfter(const Key& a, const Key& b) {
    if (a.cost != b.cost) return a.cost < b.cost;
    if (a.bonus != b.bonus) return a.bonus > b.bonus;
    return a.id < b.id;
  }
  static bool isOpen(const Node* n) { return n->open; }
};

Node* lastOpenByScan(std::vector<Node>& nodes) {
  Node* last = nullptr;
  for (Node& n : nodes) {
    if (n.open && (last == nullptr || NodeOrder::compare(&n, last) > 0)) last = &n;
  }
  return last;
}

TEST(SearchHeapTest, GivesTheOpenNodeThatSortsLastThroughKeyChanges) {
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    std::vector<Node> nodes(200);
    for (size_t k = 0; k < nodes.size(); ++k) nodes[k].id = static_cast<int32_t>(k);
    SearchHeap<Node, NodeOrder> heap;
    // Few distinct costs and bonuses: most ties go down to the id.
    for (int step = 0; step < 600; ++step) {
      Node& n = nodes[rng() % nodes.size()];
      const uint32_t action = rng() % 4;
      if (action == 0) {
        Node* expected = lastOpenByScan(nodes);
        Node* taken = heap.pop();
        ASSERT_EQ(taken, expected) << "round " << round << " step " << step;
        if (taken != nullptr) taken->open = false;
      } else if (!n.open) {
        n.open = true;
        n.cost = static_cast<int32_t>(rng() % 8);
        n.bonus = static_cast<int32_t>(rng() % 3);
        heap.push(&n);
      } else {
        // Either key may move either way; the node is pushed again.
        n.cost = static_cast<int32_t>(rng() % 8);
        n.bonus = static_cast<int32_t>(rng() % 3);
        heap.push(&n);
      }
    }
    for (Node* expected = lastOpenByScan(nodes); expected != nullptr; expected = lastOpenByScan(nodes)) {
      ASSERT_EQ(heap.pop(), expected) << "round " << round << " draining";
      expected->open = false;
    }
    EXPECT_EQ(heap.pop(), nullptr);
  }
}

}  // namespace
