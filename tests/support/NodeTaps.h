#pragma once
// Finding the parts of real screens by the member names of their layouts (or
// their node names), reading what they show, and tapping them through the
// touch dispatcher at their world centre, so the widgets' own rules decide.
// The screen-test harness (ScreenHarness.h) and the desktop host's scripted
// hall tour use these same functions. Header-only, over the engine alone.
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/label/Label.h"
#include "engine/scene/Node.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

namespace testsupport {

// --- Reading the node tree -------------------------------------------------

// The first node below `root` (or `root` itself) whose layout member name or
// node name is `name`, depth first in drawing order; null when none.
inline engine::Node* find(engine::Node* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->getLayoutMemberName() == name || root->getName() == name) return root;
  for (engine::Node* child : root->getChildren()) {
    if (engine::Node* found = find(child, name)) return found;
  }
  return nullptr;
}

// The same, cast to the kind the test expects (null when it is another kind).
template <typename T>
T* find(engine::Node* root, const std::string& name) {
  return dynamic_cast<T*>(find(root, name));
}

// Every node below `root` whose member or node name is `name`, in drawing order
// (the rows of a list share their cells' member names).
inline void findAllInto(engine::Node* root, const std::string& name, std::vector<engine::Node*>& found) {
  if (!root) return;
  if (root->getLayoutMemberName() == name || root->getName() == name) found.push_back(root);
  for (engine::Node* child : root->getChildren()) findAllInto(child, name, found);
}
inline std::vector<engine::Node*> findAll(engine::Node* root, const std::string& name) {
  std::vector<engine::Node*> found;
  findAllInto(root, name, found);
  return found;
}

// Every node below `root` (not `root` itself) whose tag is `tag`, nearest
// first (level by level, each in drawing order): the parts of layouts that
// name them by tag only.
inline std::vector<engine::Node*> findAllTagged(engine::Node* root, int tag) {
  std::vector<engine::Node*> found;
  std::vector<engine::Node*> level;
  if (root) level.push_back(root);
  while (!level.empty()) {
    std::vector<engine::Node*> next;
    for (engine::Node* node : level) {
      for (engine::Node* child : node->getChildren()) {
        if (child->getTag() == tag) found.push_back(child);
        next.push_back(child);
      }
    }
    level.swap(next);
  }
  return found;
}

// The first table at or below `root`, depth first; null when none.
inline engine::TableView* findTable(engine::Node* root) {
  if (!root) return nullptr;
  if (auto* table = dynamic_cast<engine::TableView*>(root)) return table;
  for (engine::Node* child : root->getChildren()) {
    if (engine::TableView* table = findTable(child)) return table;
  }
  return nullptr;
}

// True when the node and every ancestor are visible.
inline bool isShown(const engine::Node* node) {
  for (const engine::Node* walk = node; walk; walk = walk->getParent()) {
    if (!walk->isVisible()) return false;
  }
  return node != nullptr;
}

// The texts of the visible labels below `root` (hidden subtrees are skipped),
// in drawing order, empty texts left out.
inline void labelTextsInto(const engine::Node* node, std::vector<std::string>& texts) {
  if (!node || !node->isVisible()) return;
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
    if (!label->getString().empty()) texts.push_back(label->getString());
  }
  for (const engine::Node* child : node->getChildren()) labelTextsInto(child, texts);
}
inline std::vector<std::string> labelTexts(const engine::Node* root) {
  std::vector<std::string> texts;
  labelTextsInto(root, texts);
  return texts;
}

// What is on screen below `root`, short: the visible labels' texts joined by " | ".
inline std::string describe(const engine::Node* root) {
  std::string text;
  for (const std::string& line : labelTexts(root)) text += (text.empty() ? "" : " | ") + line;
  return text;
}

// The size a table gives the cell at its index (cells often keep no size of
// their own); the cell's content size when it is not in a table.
inline engine::Size cellSize(const engine::TableViewCell* cell) {
  const engine::Node* container = cell->getParent();
  auto* table = dynamic_cast<engine::TableView*>(container ? container->getParent() : nullptr);
  if (!table || !table->getDataSource() || cell->getIdx() == engine::TableViewCell::kInvalidIndex) {
    return cell->getContentSize();
  }
  return table->getDataSource()->tableCellSizeForIndex(table, cell->getIdx());
}

// The centre of the node's content in world (window) points; for a scroll
// view, the centre of its view (its content size is what it scrolls); for a
// table's cell, the centre of the cell's place in the table.
inline engine::Vec2 worldCentre(const engine::Node* node) {
  const auto* scroll = dynamic_cast<const engine::ScrollView*>(node);
  const auto* cell = dynamic_cast<const engine::TableViewCell*>(node);
  const engine::Size size = scroll ? scroll->getViewSize() : cell ? cellSize(cell) : node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

// A tap (down and up) at the node's world centre with the finger `touchId`;
// false for a null node.
inline bool tapNode(const engine::Node* node, int touchId) {
  if (!node) return false;
  engine::TouchDispatcher::getInstance().tap(worldCentre(node), touchId);
  return true;
}

}  // namespace testsupport
