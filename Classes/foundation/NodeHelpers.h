#pragma once
// Helpers the screens, the battle HUD and the tutorials share on scene-graph
// nodes: finding a node in a subtree, measuring, testing visibility, greying a
// subtree and titling a button for its states. Main thread only.
#include <string>

#include "engine/base/Rect.h"

namespace engine {
class ControlButton;
class Node;
}  // namespace engine

// Depth first, pre-order: the root itself, then each child's subtree in child
// order, each searched completely before the next. Null for a null root or no match.
engine::Node* seekNodeByTag(engine::Node* root, int tag);
engine::Node* seekNodeByName(engine::Node* root, const std::string& name);
// The topmost ancestor of the running scene; null when no scene runs.
engine::Node* getRootUINode();

// Origin (0, 0) and the node's content size; the zero rectangle for null.
engine::Rect Util_boundingBoxLocal(const engine::Node* node);
// The rectangle's bounds in `first`'s space (through its world-to-node
// transform), then those bounds in `second`'s space; unchanged when either is null.
engine::Rect Util_transformBoundingBox(engine::Rect rect, const engine::Node* first, const engine::Node* second);

// True when the node and every ancestor are visible; false for null.
bool isRealyVisible(const engine::Node* node);
// True when every ancestor (the node itself not counted) is visible, also
// with no parent. The node must not be null.
bool hasVisibleParents(const engine::Node* node);

// Switches the grey look of every sprite below the node (the node itself is
// not changed), nine-slice sprites included. Null does nothing.
void setNodeSpriteGray(engine::Node* node, bool gray);

// Sets `title` for the normal state; then for the disabled, the highlighted
// and the selected state in that order: with its flag set, the same title;
// with it clear, the title text is handed to the state's title-font setter.
// A null title or button does nothing.
void gSetBtnTitle(const char* title, engine::ControlButton* button, bool disabledTitle, bool highlightedTitle,
                  bool selectedTitle);
