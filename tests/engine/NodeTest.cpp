/*
 * Checks how scene nodes order, draw, find, enter, exit and free their children, and how they keep
 * geometry, look and size. HookNode writes its label to a vector through the global hooks pointer,
 * which the fixture aims at its own log, so a test can compare one list of strings with the
 * sequence it expects. HookNodes are autoreleased: without a parent they live only until a step of
 * the director empties the pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/base/View.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace {

using engine::Node;

// Null outside a running Nodes test. Enter, exit and draw use it unchecked, so a HookNode may do
// these only while the fixture is set up.
std::vector<std::string>* hooks = nullptr;

class HookNode : public Node {
 public:
  static HookNode* create(const std::string& label) {
    HookNode* node = engine::createAutoreleased<HookNode>();
    node->label = label;
    return node;
  }
  void onEnter() override {
    hooks->push_back(label + "+");
    Node::onEnter();
  }
  void onExit() override {
    // Logged before the base call passes the exit on to the children, so p- comes before c-.
    hooks->push_back(label + "-");
    Node::onExit();
  }
  void draw(engine::Renderer*) override { hooks->push_back(label); }
  std::string label;

 protected:
  // Checks the pointer because a node that is still held somewhere could be freed after TearDown
  // has cleared it.
  ~HookNode() override {
    if (hooks) hooks->push_back(label + " freed");
  }
};

class Nodes : public EngineTest {
 protected:
  void SetUp() override { hooks = &log; }
  // The base teardown goes first, so nodes that exit or die during it can still write to log. The
  // pointer is cleared afterwards because log dies with the fixture.
  void TearDown() override {
    EngineTest::TearDown();
    hooks = nullptr;
  }
  std::vector<std::string> log;
};

// The cast is unchecked: the direct children must all be HookNodes.
std::vector<std::string> labels(const Node* parent) {
  std::vector<std::string> out;
  for (const Node* child : parent->getChildren()) out.push_back(static_cast<const HookNode*>(child)->label);
  return out;
}

TEST_F(Nodes, ChildrenOrderByZThenArrivalAndStayStable) {
  Node* parent = Node::create();
  parent->addChild(HookNode::create("a"), 1);
  parent->addChild(HookNode::create("b"), 0);
  parent->addChild(HookNode::create("c"), 1);
  parent->addChild(HookNode::create("d"), -1);
  EXPECT_EQ(labels(parent), (std::vector<std::string>{"d", "b", "a", "c"}));
  parent->getChildren()[0]->setLocalZOrder(1);  // d joins the z-1 group after a and c (arrived last)
  EXPECT_EQ(labels(parent), (std::vector<std::string>{"b", "a", "c", "d"}));
  parent->getChildren()[1]->setLocalZOrder(1);  // unchanged z keeps the place
  EXPECT_EQ(labels(parent), (std::vector<std::string>{"b", "a", "c", "d"}));
}

TEST_F(Nodes, VisitDrawsNegativeZFirstAndSkipsInvisibleSubtrees) {
  HookNode* root = HookNode::create("root");
  HookNode* hidden = HookNode::create("hidden");
  root->addChild(HookNode::create("above"), 2);
  root->addChild(HookNode::create("below"), -1);
  root->addChild(hidden, 1);
  hidden->addChild(HookNode::create("hidden-child"));
  hidden->setVisible(false);
  root->visit(nullptr);
  // The root draws between its negative and its other children. The hidden node would have come at
  // z 1, but it is left out together with its child.
  EXPECT_EQ(log, (std::vector<std::string>{"below", "root", "above"}));
}

TEST_F(Nodes, LookupByTagAndName) {
  Node* parent = Node::create();
  Node* tagged = Node::create();
  Node* named = Node::create();
  parent->addChild(tagged, 0, 999);
  parent->addChild(named, 0, std::string("1000"));
  EXPECT_EQ(parent->getChildByTag(999), tagged);
  EXPECT_EQ(parent->getChildByName("1000"), named);
  EXPECT_EQ(parent->getChildByTag(1), nullptr);
  parent->removeChildByTag(999);
  parent->removeChildByName("1000");
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(Nodes, EnterAndExitFollowTheStage) {
  engine::Scene* scene = runScene();
  HookNode* parent = HookNode::create("p");
  parent->addChild(HookNode::create("c"));
  EXPECT_FALSE(parent->isRunning());
  scene->addChild(parent);
  EXPECT_TRUE(parent->isRunning());
  EXPECT_TRUE(parent->getChildren()[0]->isRunning());
  parent->addChild(HookNode::create("late"));  // joins a running parent: enters at once
  parent->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"p+", "c+", "late+", "p-", "c-", "late-"}));
  // This step ends the pool's hold on the three nodes, so three freed lines join the six enter and
  // exit lines.
  director().step(0.0f);
  EXPECT_EQ(log.size(), 9u) << "nothing holds the removed subtree: it is freed with the pool";
}

TEST_F(Nodes, GeometryAndLookSetters) {
  Node* node = Node::create();
  node->setPosition(3, 4);
  node->setPositionX(5);
  node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  node->setContentSize(engine::Size(10, 20));
  node->setScale(2.0f, 3.0f);
  node->setRotation(90.0f);
  node->setOpacity(128);
  node->setColor(engine::Color3B(1, 2, 3));
  EXPECT_EQ(node->getPosition(), engine::Vec2(5, 4));
  EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(node->getContentSize(), engine::Size(10, 20));
  EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 3.0f);
  EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);
  EXPECT_EQ(node->getOpacity(), 128);
  EXPECT_EQ(node->getColor(), engine::Color3B(1, 2, 3));
}

TEST_F(Nodes, UserObjectHoldsOneReference) {
  Node* node = Node::create();
  Node* payload = Node::create();
  node->setUserObject(payload);
  // One reference from creation, as no step has emptied the pool, plus the one node holds.
  EXPECT_EQ(payload->getReferenceCount(), 2);
  node->setUserObject(nullptr);
  EXPECT_EQ(payload->getReferenceCount(), 1);
}

TEST_F(Nodes, LayerTakesTheWindowSize) {
  EXPECT_EQ(engine::Layer::create()->getContentSize(), engine::Size()) << "no view yet";
  engine::View* view = engine::View::create("test", engine::Size(1280, 720));
  view->setDesignResolutionSize(engine::Size(960, 640), engine::ResolutionPolicy::FixedHeight);
  director().setView(view);
  // FixedHeight keeps the design height of 640 and derives the width from the window's shape: 1280
  // * 640 / 720 is about 1137.8, not the 960 passed in.
  const engine::Size window(1280.0f * 640.0f / 720.0f, 640.0f);
  EXPECT_EQ(engine::Layer::create()->getContentSize(), window);
  EXPECT_EQ(engine::Scene::create()->getContentSize(), window);
}

TEST_F(Nodes, ExitHookMayRemoveSiblings) {
  class Remover : public Node {
   public:
    void onExit() override {
      Node::onExit();
      if (getParent()) getParent()->removeAllChildren();
    }
  };
  engine::Scene* scene = runScene();
  Node* parent = Node::create();
  scene->addChild(parent);
  parent->addChild(engine::createAutoreleased<Remover>());
  parent->addChild(Node::create());
  // The parent is running, so taking out the Remover calls its onExit, which calls
  // removeAllChildren on the same parent again. The outer call has to cope with its child list
  // changing underneath it.
  parent->removeAllChildren();
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  scene->removeAllChildren();
  director().step(0.0f);
}

}  // namespace
