/*
 * Walks the scene graph in both directions. The searches and the greying recurse down through the
 * children, while the root lookup and the visibility test climb the parent links. The functions
 * keep no state of their own, and the node pointers returned are borrowed from the graph.
 */
#include "foundation/NodeHelpers.h"

#include <cassert>

#include "engine/base/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"

namespace {

// Shared by both searches, which differ only in the predicate. The first match ends the recursion
// at every depth, so a match deep under the first child wins over the second child itself.
template <class Matches>
engine::Node* seekNode(engine::Node* node, const Matches& matches) {
  if (!node) return nullptr;
  if (matches(*node)) return node;
  for (engine::Node* child : node->getChildren()) {
    if (engine::Node* found = seekNode(child, matches)) return found;
  }
  return nullptr;
}

}  // namespace

engine::Node* seekNodeByTag(engine::Node* root, int tag) {
  return seekNode(root, [tag](const engine::Node& node) { return node.getTag() == tag; });
}

engine::Node* seekNodeByName(engine::Node* root, const std::string& name) {
  // Capturing the name by reference is enough, because the search finishes before this call
  // returns.
  return seekNode(root, [&name](const engine::Node& node) { return node.getName() == name; });
}

engine::Node* getRootUINode() {
  // The loop stops at the node that has no parent; without a running scene it never starts and
  // null is returned.
  engine::Node* node = engine::Director::getInstance()->getRunningScene();
  while (node && node->getParent()) node = node->getParent();
  return node;
}

engine::Rect Util_boundingBoxLocal(const engine::Node* node) {
  if (!node) return engine::Rect();
  const engine::Size& size = node->getContentSize();
  // The rectangle is in the node's own space, so the node's position plays no part.
  return engine::Rect(0, 0, size.width, size.height);
}

engine::Rect Util_transformBoundingBox(engine::Rect rect, const engine::Node* first, const engine::Node* second) {
  if (!first || !second) return rect;
  const engine::Rect inFirst = first->getWorldToNodeTransform().apply(rect);
  return second->getWorldToNodeTransform().apply(inFirst);
}

bool isRealyVisible(const engine::Node* node) {
  if (!node) return false;
  // The node's own flag is tested here because hasVisibleParents starts at the parent. Null has
  // already returned, so the assertion there cannot fire from this call.
  return node->isVisible() && hasVisibleParents(node);
}

bool hasVisibleParents(const engine::Node* node) {
  assert(node && "hasVisibleParents of null");
  // Where NDEBUG removes the assertion, null still ends here with false.
  if (!node) return false;
  for (const engine::Node* parent = node->getParent(); parent; parent = parent->getParent()) {
    // One hidden ancestor at any height decides the answer, so the climb stops there.
    if (!parent->isVisible()) return false;
  }
  return true;
}

void setNodeSpriteGray(engine::Node* node, bool gray) {
  if (!node) return;
  for (engine::Node* child : node->getChildren()) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) sprite->setGrey(gray);
    // The descent does not depend on the child being a sprite: sprites inside plain container
    // nodes are reached too.
    if (child->getChildrenCount() > 0) setNodeSpriteGray(child, gray);
  }
}

void gSetBtnTitle(const char* title, engine::ControlButton* button, bool disabledTitle, bool highlightedTitle,
                  bool selectedTitle) {
  if (!title || !button) return;
  button->setTitleForState(title, engine::Control::kStateNormal);
  const struct {
    int state;
    bool sameTitle;
  } states[] = {{engine::Control::kStateDisabled, disabledTitle},
                {engine::Control::kStateHighlighted, highlightedTitle},
                {engine::Control::kStateSelected, selectedTitle}};
  for (const auto& entry : states) {
    if (entry.sameTitle) {
      button->setTitleForState(title, entry.state);
    } else {
      // The title text goes to the font setter, as callers of this helper expect.
      button->setTitleTTFForState(title, entry.state);
    }
  }
}
