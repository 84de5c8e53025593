#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

struct NodeSetup {
  Vec2 position;
  Vec2 anchor;
  Size size;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  float rotation = 0.0f;
  bool ignoreAnchor = false;
};

engine::RefPtr<Node> makeNode(const NodeSetup& setup) {
  engine::RefPtr<Node> node = Node::create();
  node->setPosition(setup.position);
  node->setAnchorPoint(setup.anchor);
  node->setContentSize(setup.size);
  node->setScale(setup.scaleX, setup.scaleY);
  node->setRotation(setup.rotation);
  node->setIgnoreAnchorPointForPosition(setup.ignoreAnchor);
  return node;
}

void expectNear(const Vec2& actual, const Vec2& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

void expectNear(const Rect& actual, const Rect& expected, const std::string& what) {
  expectNear(actual.origin, expected.origin, what + " origin");
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f) << what;
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f) << what;
}

class TransformTest : public EngineTest {};

// A parent and a child under it: where the child's local point lands in the
// world, and the child's bounding box in the parent's space.
TEST_F(TransformTest, NestedScaleRotationAndAnchorConvertBothWays) {
  struct Case {
    const char* name;
    NodeSetup parent;
    NodeSetup child;
    Vec2 childPoint;
    Vec2 world;
    Rect childBox;
  };
  const Case cases[] = {
      {"plain offsets add", {{100, 50}, {0, 0}, {200, 100}}, {{10, 20}, {0, 0}, {30, 40}}, {5, 5}, {115, 75},
       {10, 20, 30, 40}},
      {"centre anchor shifts the child", {{0, 0}, {0, 0}, {200, 100}}, {{100, 50}, {0.5f, 0.5f}, {30, 40}}, {0, 0},
       {85, 30}, {85, 30, 30, 40}},
      {"parent scale applies to the child's offset", {{10, 10}, {0, 0}, {100, 100}, 2, 3},
       {{5, 5}, {0, 0}, {10, 10}}, {1, 1}, {22, 28}, {5, 5, 10, 10}},
      {"child scale about its anchor", {{0, 0}, {0, 0}, {100, 100}}, {{50, 50}, {0.5f, 0.5f}, {10, 20}, 2, 0.5f},
       {0, 0}, {40, 45}, {40, 45, 20, 10}},
      {"quarter turn clockwise about the anchor", {{0, 0}, {0, 0}, {100, 100}},
       {{50, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 90}, {0, 0}, {45, 60}, {45, 40, 10, 20}},
      {"rotated and scaled parent", {{100, 100}, {0.5f, 0.5f}, {40, 40}, 2, 2, 90},
       {{0, 0}, {0, 0}, {10, 10}}, {10, 0}, {60, 120}, {0, 0, 10, 10}},
      {"mirrored child", {{0, 0}, {0, 0}, {100, 100}}, {{50, 0}, {0, 0}, {10, 10}, -1, 1}, {2, 3}, {48, 3},
       {40, 0, 10, 10}},
      {"ignored anchor places the corner", {{0, 0}, {0, 0}, {100, 100}},
       {{30, 30}, {0.5f, 0.5f}, {20, 20}, 1, 1, 0, true}, {0, 0}, {30, 30}, {30, 30, 20, 20}},
  };
  for (const Case& c : cases) {
    engine::RefPtr<Node> parent = makeNode(c.parent);
    engine::RefPtr<Node> child = makeNode(c.child);
    parent->addChild(child.get());
    expectNear(child->convertToWorldSpace(c.childPoint), c.world, c.name);
    expectNear(child->convertToNodeSpace(c.world), c.childPoint, std::string(c.name) + " (inverse)");
    expectNear(child->getBoundingBox(), c.childBox, c.name);
  }
  engine::AutoreleasePool::getInstance().drain();
}

TEST_F(TransformTest, AnchorRelativeConversionsAndThreeLevels) {
  engine::RefPtr<Node> root = makeNode({{10, 0}, {0, 0}, {500, 500}, 2, 2});
  engine::RefPtr<Node> middle = makeNode({{20, 20}, {0, 0}, {100, 100}, 1, 1, 180});
  engine::RefPtr<Node> leaf = makeNode({{5, 0}, {0.5f, 0.5f}, {4, 4}});
  root->addChild(middle.get());
  middle->addChild(leaf.get());
  // leaf's anchor (2, 2) sits at (5, 0) in middle, which turns it to (-5, 0)
  // and moves it to (15, 20), which root doubles and shifts to (40, 40).
  expectNear(leaf->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(40, 40), "anchor to world");
  expectNear(leaf->convertToNodeSpaceAR(Vec2(40, 40)), Vec2(0, 0), "world to anchor");
  expectNear(leaf->convertToWorldSpace(Vec2(2, 2)), Vec2(40, 40), "same point from the corner");
  const engine::AffineTransform roundTrip = leaf->getNodeToWorldTransform() * leaf->getWorldToNodeTransform();
  expectNear(roundTrip.apply(Vec2(123, -45)), Vec2(123, -45), "transform times inverse");
  engine::AutoreleasePool::getInstance().drain();
}

TEST_F(TransformTest, AZeroScaleNodeStillConvertsToFiniteValues) {
  engine::RefPtr<Node> node = makeNode({{10, 10}, {0, 0}, {10, 10}, 0, 0});
  const Vec2 converted = node->convertToNodeSpace(Vec2(50, 50));
  EXPECT_TRUE(std::isfinite(converted.x) && std::isfinite(converted.y));
  engine::AutoreleasePool::getInstance().drain();
}

TEST_F(TransformTest, OpacityAndColourCascadeOnlyFromCascadingParents) {
  engine::RefPtr<Node> parent = Node::create();
  engine::RefPtr<Node> child = Node::create();
  engine::RefPtr<Node> grandchild = Node::create();
  parent->addChild(child.get());
  child->addChild(grandchild.get());
  parent->setOpacity(128);
  child->setOpacity(255);
  grandchild->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 255);  // the parent does not cascade yet
  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);  // the child does not pass it on
  child->setCascadeOpacityEnabled(true);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

  parent->setColor(engine::Color3B(255, 0, 128));
  child->setColor(engine::Color3B(128, 255, 255));
  parent->setCascadeColorEnabled(true);
  EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(128, 0, 128));
  engine::AutoreleasePool::getInstance().drain();
}

}  // namespace
