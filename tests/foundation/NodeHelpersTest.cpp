// The node helpers: search order, the root of the running scene, bounding
// boxes through two nodes' transforms, visibility up the tree, the grey look
// below a node, button titles per state, and listeners that end with their owner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/EventAutoManager.h"
#include "foundation/NodeHelpers.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Vec2;

class NodeHelpersTest : public ::testing::Test {
 protected:
  // The director outlives a test; a scene left running would break the check below that no scene
  // runs.
  void TearDown() override { engine::Director::getInstance()->reset(); }

  // Returns a plain pointer: the tests hold the root in a RefPtr and the other nodes hang below
  // it.
  static Node* child(Node* parent, int tag, const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    parent->addChild(node, 0, tag);
    return node;
  }
};

TEST_F(NodeHelpersTest, SearchIsPreOrderWithTheRootFirst) {
  // Root has tag 5 and holds first (1) and second (7); first holds a 7, second a 5. Both 7s are
  // named target and both 5s panel, so only the search order decides the match: going level by
  // level would find second before the grandchild.
  RefPtr<Node> root = Node::create();
  root->setTag(5);
  root->setName("panel");
  Node* first = child(root.get(), 1, "first");
  Node* grandchild = child(first, 7, "target");
  Node* second = child(root.get(), 7, "target");
  child(second, 5, "panel");

  EXPECT_EQ(seekNodeByTag(root.get(), 7), grandchild) << "a grandchild under the first child comes before the second";
  EXPECT_EQ(seekNodeByName(root.get(), "target"), grandchild);
  EXPECT_EQ(seekNodeByTag(root.get(), 5), root.get()) << "the root wins over every descendant";
  EXPECT_EQ(seekNodeByName(root.get(), "panel"), root.get());
  EXPECT_EQ(seekNodeByTag(second, 7), second);
  EXPECT_EQ(seekNodeByTag(root.get(), 99), nullptr);
  EXPECT_EQ(seekNodeByName(root.get(), "Target"), nullptr) << "names compare byte for byte";
  EXPECT_EQ(seekNodeByTag(nullptr, 7), nullptr);
  EXPECT_EQ(seekNodeByName(nullptr, "target"), nullptr);
}

TEST_F(NodeHelpersTest, TheRootIsTheRunningScenesTopmostNode) {
  EXPECT_EQ(getRootUINode(), nullptr) << "no scene runs";
  engine::Scene* scene = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(scene);
  // One frame of zero length gives the director its turn to take the scene over before the root is
  // asked for.
  engine::Director::getInstance()->step(0.0f);
  EXPECT_EQ(getRootUINode(), scene);
}

TEST_F(NodeHelpersTest, BoundingBoxesGoThroughBothNodesWorldToNodeTransforms) {
  EXPECT_EQ(Util_boundingBoxLocal(nullptr), Rect());
  RefPtr<Node> outer = Node::create();
  outer->setPosition(100, 50);
  outer->setScale(2.0f);
  outer->setContentSize(engine::Size(30, 20));
  // The local box is the content size at the origin; position and scale do not enter.
  EXPECT_EQ(Util_boundingBoxLocal(outer.get()), Rect(0, 0, 30, 20));
  Node* inner = Node::create();
  inner->setContentSize(engine::Size(10, 10));
  inner->setAnchorPoint(Vec2(0.5f, 0.5f));
  inner->setPosition(5, 5);
  inner->setRotation(90.0f);
  outer->addChild(inner);

  const Rect world(100, 50, 20, 10);
  // Into the outer node: (world - (100, 50)) / 2.
  const Rect inOuter = Util_transformBoundingBox(world, outer.get(), nullptr);
  EXPECT_EQ(inOuter, world) << "unchanged when a node is missing";
  // Then that rectangle, taken as world points, into the rotated inner node:
  // p = rotate 90 counter-clockwise ((w - (110, 60)) / 2) + (5, 5).
  const Rect both = Util_transformBoundingBox(world, outer.get(), inner);
  // The first transform gives the corners (0, 0) and (10, 5). Taken as world points, they become
  // (-55, -30) and (-50, -27.5) after subtracting and halving, turn to (30, -55) and (27.5, -50),
  // and land on (35, -50) and (32.5, -45). The box around them starts at (32.5, -50) and measures
  // 2.5 by 5. The tolerance covers rounding in the rotation.
  EXPECT_NEAR(both.origin.x, 32.5f, 1e-4f);
  EXPECT_NEAR(both.origin.y, -50.0f, 1e-4f);
  EXPECT_NEAR(both.size.width, 2.5f, 1e-4f);
  EXPECT_NEAR(both.size.height, 5.0f, 1e-4f);
  EXPECT_EQ(Util_transformBoundingBox(world, nullptr, inner), world);
}

TEST_F(NodeHelpersTest, VisibilityCountsTheAncestorsAndTheNodeOnlyWhereSaid) {
  struct Case {
    const char* name;
    bool grandparentVisible, parentVisible, nodeVisible;
    // The first answer counts the node's own flag and its ancestors', the second the ancestors'
    // alone.
    bool realyVisible, visibleParents;
  };
  const Case cases[] = {
      {"all visible", true, true, true, true, true},
      {"visible under an invisible parent", true, false, true, false, false},
      {"invisible under visible parents", true, true, false, false, true},
      {"invisible grandparent", false, true, true, false, false},
  };
  for (const Case& c : cases) {
    RefPtr<Node> grandparent = Node::create();
    Node* parent = child(grandparent.get(), 0, "parent");
    Node* node = child(parent, 0, "node");
    grandparent->setVisible(c.grandparentVisible);
    parent->setVisible(c.parentVisible);
    node->setVisible(c.nodeVisible);
    EXPECT_EQ(isRealyVisible(node), c.realyVisible) << c.name;
    EXPECT_EQ(hasVisibleParents(node), c.visibleParents) << c.name;
  }
  RefPtr<Node> alone = Node::create();
  EXPECT_TRUE(isRealyVisible(alone.get()));
  EXPECT_TRUE(hasVisibleParents(alone.get())) << "no parent counts as visible parents";
  alone->setVisible(false);
  // The node's own flag was cleared just before and must not count here.
  EXPECT_TRUE(hasVisibleParents(alone.get()));
  EXPECT_FALSE(isRealyVisible(nullptr));
}

TEST_F(NodeHelpersTest, GreyReachesEverySpriteBelowButNotTheNode) {
  // Root holds sprite, which holds deep, and plain, which holds slices: the walk must pass through
  // a node that is no sprite to reach slices.
  RefPtr<engine::Sprite> root = engine::Sprite::create();
  engine::Sprite* sprite = engine::Sprite::create();
  Node* plain = Node::create();
  engine::NineSliceSprite* slices = engine::NineSliceSprite::create();
  engine::Sprite* deep = engine::Sprite::create();
  root->addChild(sprite);
  root->addChild(plain);
  plain->addChild(slices);
  sprite->addChild(deep);

  setNodeSpriteGray(root.get(), true);
  EXPECT_FALSE(root->isGrey());
  // The cast gives the list a single element type, without which it would not compile.
  for (const engine::Sprite* below : {sprite, static_cast<engine::Sprite*>(slices), deep}) EXPECT_TRUE(below->isGrey());
  setNodeSpriteGray(root.get(), false);
  for (const engine::Sprite* below : {sprite, static_cast<engine::Sprite*>(slices), deep}) EXPECT_FALSE(below->isGrey());

  setNodeSpriteGray(deep, true);  // no children: nothing to change
  EXPECT_FALSE(deep->isGrey());
  setNodeSpriteGray(nullptr, true);
}

TEST_F(NodeHelpersTest, ButtonTitlesFollowEachStatesFlag) {
  const int states[] = {engine::Control::kStateDisabled, engine::Control::kStateHighlighted,
                        engine::Control::kStateSelected};
  // The three bits are the flags for disabled, highlighted and selected: 5 sets the first and the
  // last, so those two read Buy and highlighted keeps old.
  for (int flags = 0; flags < 8; ++flags) {
    const bool same[] = {(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0};
    RefPtr<engine::ControlButton> button = engine::ControlButton::create("old", "Arial", 20);
    // A title of its own in each state lets an untouched state be told from one that was set.
    for (const int state : states) button->setTitleForState("old", state);
    gSetBtnTitle("Buy", button.get(), same[0], same[1], same[2]);
    EXPECT_EQ(button->getTitleForState(engine::Control::kStateNormal), "Buy") << flags;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(button->getTitleForState(states[i]), same[i] ? "Buy" : "old") << flags << " state " << states[i];
      if (!same[i]) {
        EXPECT_EQ(button->getTitleTTFForState(states[i]), "Buy") << "a clear flag hands the title to the font setter";
      } else {
        EXPECT_NE(button->getTitleTTFForState(states[i]), "Buy") << flags << " state " << states[i];
      }
    }
  }
  RefPtr<engine::ControlButton> button = engine::ControlButton::create("old", "Arial", 20);
  gSetBtnTitle(nullptr, button.get(), true, true, true);
  // A null title changes nothing, even with all flags set.
  EXPECT_EQ(button->getTitleForState(engine::Control::kStateNormal), "old");
  gSetBtnTitle("Buy", nullptr, true, true, true);
}

// A listener's callback owns a token that notes when the listener is freed.
struct FreedToken {
  FreedToken(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
  ~FreedToken() { log->push_back(name); }
  // Borrowed: the log must outlive the token, whose destructor writes to it.
  std::vector<std::string>* log;
  std::string name;
};

TEST_F(NodeHelpersTest, AnEventAutoManagerRemovesItsListenersInTheOrderOfAdding) {
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  std::vector<std::string> freed;
  int calls = 0;
  const auto listen = [&](const std::string& name) {
    auto token = std::make_shared<FreedToken>(&freed, name);
    // After this return the callback holds the last copy of the token, so the name enters the log
    // when the callback is destroyed.
    return events->addCustomEventListener("tick", [token, &calls](engine::CustomEvent*) { ++calls; });
  };
  { EventAutoManager none; }
  {
    // On the heap, so that the manager can be destroyed in mid-block and the calls counted
    // afterwards.
    auto owner = std::make_unique<EventAutoManager>();
    for (const char* name : {"first", "second", "third"}) owner->pushEventListener(listen(name));
    // Without the drain the pool would still hold the listeners, and nothing would be freed when
    // the manager goes.
    engine::AutoreleasePool::getInstance().drain();  // the dispatcher holds the only references
    events->dispatchCustomEvent("tick");
    EXPECT_EQ(calls, 3);
    owner.reset();
    EXPECT_EQ(freed, (std::vector<std::string>{"first", "second", "third"})) << "removed, and so freed, in order";
    events->dispatchCustomEvent("tick");
    EXPECT_EQ(calls, 3);
  }
  // A listener removed by name first (and freed) is passed over, and a newer
  // listener of someone else (perhaps at the freed one's address) stays.
  freed.clear();
  {
    EventAutoManager owner;
    owner.pushEventListener(listen("kept"));
    owner.pushEventListener(events->addCustomEventListener("other", [](engine::CustomEvent*) {}));
    engine::AutoreleasePool::getInstance().drain();
    // The manager was given this listener and has not been told of the removal, so its destructor
    // meets an entry that is already gone.
    events->removeCustomEventListeners("other");
    events->addCustomEventListener("other", [](engine::CustomEvent*) {});
  }
  // The manager's scope has ended here. The listeners for other carry no token, so kept is the
  // single entry.
  EXPECT_EQ(freed, (std::vector<std::string>{"kept"}));
  EXPECT_EQ(events->getListenerCount("tick"), 0u);
  // The newer listener shares the name and perhaps the address of the removed one, so neither is
  // enough for the manager to recognise its own.
  EXPECT_EQ(events->getListenerCount("other"), 1u);
}

}  // namespace
