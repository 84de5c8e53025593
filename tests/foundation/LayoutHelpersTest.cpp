// The row layouts with worked numbers: the centred row's truncations, the
// linear row's edges and shifts, and the follow layout to either side.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "foundation/LayoutHelpers.h"

namespace {

using engine::Node;
using engine::RefPtr;

class LayoutHelpersTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Director::getInstance()->reset(); }

  // A child of the container, `width` wide, at x = -1 (a place no layout gives).
  Node* node(float width, float anchorX) {
    Node* made = Node::create();
    made->setContentSize(engine::Size(width, 10));
    made->setAnchorPoint(engine::Vec2(anchorX, 0.5f));
    made->setPosition(-1, 7);
    container->addChild(made);
    return made;
  }

  RefPtr<Node> container = [] {
    Node* made = Node::create();
    made->setContentSize(engine::Size(400, 50));
    return RefPtr<Node>(made);
  }();
};

TEST_F(LayoutHelpersTest, ACentredRowTruncatesItsTotalAfterEveryAddition) {
  // Widths 100.6 and 50.6, gap 10: total 100, then 160; start (400 - 160) / 2 = 120.
  Node* a = node(100.6f, 0.5f);
  Node* b = node(50.6f, 0.0f);
  gComponentHorizontalLayout(container.get(), 10, a, b, nullptr);
  EXPECT_FLOAT_EQ(a->getPositionX(), 120 + 100.6f * 0.5f);
  EXPECT_FLOAT_EQ(b->getPositionX(), a->getPositionX() + 0.5f * 100.6f + 0 + 10);
  EXPECT_FLOAT_EQ(a->getPositionY(), 7) << "only x changes";

  // The vector form gives the same places and shows the nodes.
  a->setVisible(false);
  b->setPositionX(-1);
  std::vector<Node*> row{a, b};
  gComponentHorizontalLayoutByVector(container.get(), 10, row);
  EXPECT_FLOAT_EQ(a->getPositionX(), 120 + 100.6f * 0.5f);
  EXPECT_FLOAT_EQ(b->getPositionX(), a->getPositionX() + 0.5f * 100.6f + 10);
  EXPECT_TRUE(a->isVisible());

  // The variadic form leaves visibility alone.
  a->setVisible(false);
  gComponentHorizontalLayout(container.get(), 10, a, b, nullptr);
  EXPECT_FALSE(a->isVisible());
  std::vector<Node*> empty;
  gComponentHorizontalLayoutByVector(container.get(), 10, empty);
}

TEST_F(LayoutHelpersTest, ALinearRowReturnsItsRightEdgeBeforeTheShift) {
  struct Case {
    const char* name;
    int align;
    float a, b;  // the x places after the layout
  };
  // Widths 100 and 50, anchors 0.5, gap 10 from 0: a at 0, b at 60 + 25;
  // the row spans -50 to 110 (total 160).
  const Case cases[] = {
      {"no shift", 0, 0, 85},
      {"centred on startX", 1, 0 - 80 + 50, 85 - 80 + 50},
      {"ending at startX", 2, 0 - 160 + 50, 85 - 160 + 50},
      {"unknown align", 3, 0, 85},
  };
  for (const Case& c : cases) {
    Node* a = node(100, 0.5f);
    Node* b = node(50, 0.5f);
    EXPECT_FLOAT_EQ(gHLinearLayoutNodes(0, 10, c.align, a, b, nullptr), 110) << c.name;
    EXPECT_FLOAT_EQ(a->getPositionX(), c.a) << c.name;
    EXPECT_FLOAT_EQ(b->getPositionX(), c.b) << c.name;
  }
  // A third node, from startX 20: edge 20 + 5 + 4 = 29, b at 29, c at 29 + 10 + 4 + 1.
  Node* a = node(10, 0.5f);
  Node* b = node(10, 0.0f);
  Node* c = node(2, 0.5f);
  EXPECT_FLOAT_EQ(gHLinearLayoutNodes(20, 4, 0, a, b, c, nullptr), 45);
  EXPECT_FLOAT_EQ(b->getPositionX(), 29);
  EXPECT_FLOAT_EQ(c->getPositionX(), 44);
}

TEST_F(LayoutHelpersTest, ALinearRowWithoutItsFirstTwoNodesOrAParentMovesNothing) {
  Node* a = node(100, 0.5f);
  Node* b = node(50, 0.5f);
  RefPtr<Node> orphan = Node::create();
  orphan->setPositionX(-1);
  EXPECT_EQ(gHLinearLayoutNodes(5, 10, 1, nullptr, b, nullptr), 0.0f);
  EXPECT_EQ(gHLinearLayoutNodes(5, 10, 1, a, nullptr), 0.0f);
  EXPECT_EQ(gHLinearLayoutNodes(5, 10, 1, orphan.get(), b, nullptr), 0.0f);
  for (const Node* unmoved : {a, b, static_cast<Node*>(orphan.get())}) EXPECT_FLOAT_EQ(unmoved->getPositionX(), -1);
}

TEST_F(LayoutHelpersTest, AFollowLayoutPlacesEachNodeBesideTheOneBefore) {
  Node* anchor = node(40, 0.5f);
  anchor->setPositionX(100);
  Node* first = node(20, 0.0f);
  Node* second = node(10, 1.0f);
  gComponentFollowLayout(anchor, 5, 0, first, second, nullptr);
  EXPECT_FLOAT_EQ(anchor->getPositionX(), 100) << "the anchor stays";
  EXPECT_FLOAT_EQ(first->getPositionX(), 100 + 20 + 0 + 5);
  EXPECT_FLOAT_EQ(second->getPositionX(), 125 + 20 + 10 + 5);

  gComponentFollowLayout(anchor, 5, 1, first, second, nullptr);
  EXPECT_FLOAT_EQ(first->getPositionX(), 100 - (20 + 20) - 5);
  EXPECT_FLOAT_EQ(second->getPositionX(), 55 - (0 + 0) - 5);

  gComponentFollowLayout(anchor, 5, 0, nullptr);
  gComponentHorizontalLayout(container.get(), 10, nullptr);
  gComponentHorizontalLayout(nullptr, 10, first, nullptr);
  EXPECT_FLOAT_EQ(first->getPositionX(), 55) << "null cases move nothing";
  EXPECT_FLOAT_EQ(second->getPositionX(), 50);
}

}  // namespace
