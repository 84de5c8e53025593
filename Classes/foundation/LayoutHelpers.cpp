/*
 * Positions nodes in horizontal rows, turning widths and anchors into edges so that each node is
 * placed from the one before it. The variadic functions first gather their arguments into a
 * vector. Both centring functions then share centreRow, which measures bounding boxes as the
 * follow layout does, while gHLinearLayoutNodes measures content sizes.
 */
#include "foundation/LayoutHelpers.h"

#include <cstdarg>

#include "engine/scene/Node.h"

namespace {

// The nodes after `first` of a null-terminated argument list.
std::vector<engine::Node*> collectNodes(engine::Node* first, va_list rest) {
  std::vector<engine::Node*> nodes;
  // Nothing but a null pointer ends the list: leaving it out reads past the arguments, and a null
  // in the middle drops the nodes after it.
  for (engine::Node* node = first; node; node = va_arg(rest, engine::Node*)) nodes.push_back(node);
  return nodes;
}

float boxWidth(const engine::Node* node) { return node->getBoundingBox().size.width; }

void centreRow(const engine::Node* container, float gap, const std::vector<engine::Node*>& nodes, bool makeVisible) {
  if (nodes.empty()) return;
  const float containerWidth = container->getContentSize().width;
  // With widths of 10.6 and 10.6 and a gap of 5.5, the total goes 10, then 26.1 cut to 26. In a
  // container 101 wide the row starts at 37, from 37.5.
  int total = static_cast<int>(boxWidth(nodes[0]));
  for (size_t i = 1; i < nodes.size(); ++i) total = static_cast<int>(total + gap + boxWidth(nodes[i]));
  const int start = static_cast<int>((containerWidth - total) * 0.5f);
  for (size_t i = 0; i < nodes.size(); ++i) {
    engine::Node* node = nodes[i];
    if (makeVisible) node->setVisible(true);
    const float width = boxWidth(node);
    const float anchorX = node->getAnchorPoint().x;
    if (i == 0) {
      node->setPositionX(start + width * anchorX);
      continue;
    }
    const engine::Node* previous = nodes[i - 1];
    // Previous right edge, plus gap, plus this node's part left of its anchor. Previous x 50,
    // width 40, next width 20, anchors 0.5 and gap 10 give 50 + 20 + 10 + 10 = 90.
    node->setPositionX(previous->getPositionX() + (1 - previous->getAnchorPoint().x) * boxWidth(previous) +
                       width * anchorX + gap);
  }
}

}  // namespace

void gComponentHorizontalLayoutByVector(engine::Node* container, float gap, std::vector<engine::Node*>& nodes) {
  if (!container) return;
  centreRow(container, gap, nodes, true);
}

void gComponentHorizontalLayout(engine::Node* container, float gap, engine::Node* first, ...) {
  if (!container || !first) return;
  va_list rest;
  va_start(rest, first);
  const std::vector<engine::Node*> nodes = collectNodes(first, rest);
  va_end(rest);
  centreRow(container, gap, nodes, false);
}

void gComponentFollowLayout(engine::Node* anchor, float gap, short toLeft, engine::Node* first, ...) {
  if (!first) return;
  va_list rest;
  va_start(rest, first);
  const std::vector<engine::Node*> nodes = collectNodes(first, rest);
  va_end(rest);
  // With a null anchor the first node keeps its place and becomes the reference for the second.
  const engine::Node* previous = anchor;
  for (engine::Node* node : nodes) {
    if (previous) {
      const float previousWidth = boxWidth(previous);
      const float previousAnchor = previous->getAnchorPoint().x;
      const float width = boxWidth(node);
      const float anchorX = node->getAnchorPoint().x;
      const float previousX = previous->getPositionX();
      // Going left from x 100 with widths 40 and 20, anchors 0.5 and gap 5 gives 100 - (20 + 10) -
      // 5 = 65.
      const float x = toLeft != 0 ? previousX - (previousWidth * previousAnchor + width * (1 - anchorX)) - gap
                                  : previousX + previousWidth * (1 - previousAnchor) + width * anchorX + gap;
      node->setPositionX(x);
    }
    previous = node;
  }
}

float gHLinearLayoutNodes(float startX, int gap, int align, engine::Node* first, engine::Node* second, ...) {
  if (!first || !first->getParent() || !second) return 0.0f;
  va_list rest;
  va_start(rest, second);
  std::vector<engine::Node*> nodes = collectNodes(second, rest);
  va_end(rest);
  nodes.insert(nodes.begin(), first);

  const float g = static_cast<float>(gap);
  const auto width = [](const engine::Node* node) { return node->getContentSize().width; };
  const auto anchorX = [](const engine::Node* node) { return node->getAnchorPoint().x; };
  first->setPositionX(startX);
  // startX is where the first node's anchor goes, not its left edge; edge holds the left edge of
  // the next node.
  float edge = startX + width(first) * (1 - anchorX(first)) + g;
  for (size_t i = 1; i < nodes.size(); ++i) {
    nodes[i]->setPositionX(edge + width(nodes[i]) * anchorX(nodes[i]));
    edge = edge + g + width(nodes[i]);
  }
  const float right = edge - g;
  const float leftOfFirst = width(first) * anchorX(first);
  const float total = leftOfFirst + right - startX;
  if (align == 1 || align == 2) {
    const float shift = align == 1 ? total * 0.5f : total;
    // The row begins leftOfFirst before startX, hence the correction. For widths 40 and 20,
    // anchors 0.5, gap 10 and startX 0, total is 70; align 1 moves the first node to -15, so the
    // row spans -35 to 35.
    for (engine::Node* node : nodes) node->setPositionX(node->getPositionX() - shift + leftOfFirst);
  }
  return right;
}
