#pragma once
// Rows of nodes laid out horizontally: only x positions (in the parent's
// space) change. The variadic forms take nodes up to a null. Main thread only.
#include <vector>

namespace engine {
class Node;
}  // namespace engine

// Centres the nodes as one row, `gap` apart, within the container's content
// width, and makes each visible. Widths are bounding-box widths; the running
// total is truncated to an integer after every addition.
void gComponentHorizontalLayoutByVector(engine::Node* container, float gap, std::vector<engine::Node*>& nodes);
// The same for a null-terminated list, visibility unchanged; nothing for a
// null container or first node.
void gComponentHorizontalLayout(engine::Node* container, float gap, engine::Node* first, ...);
// Places each node next to the one before it (the anchor, which stays, for
// the first), `gap` apart, to the right, or to the left when `toLeft` is not 0.
void gComponentFollowLayout(engine::Node* anchor, float gap, short toLeft, engine::Node* first, ...);
// Lays `first`, `second`, ... out rightwards from `startX`, `gap` apart, by
// content widths, then shifts the row: align 1 centres it on startX, align 2
// ends it there, any other value keeps it. Returns the row's right edge
// before the shift; 0 (nothing moves) when `first` is null or has no parent,
// or `second` is null.
float gHLinearLayoutNodes(float startX, int gap, int align, engine::Node* first, engine::Node* second, ...);
