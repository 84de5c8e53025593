/*
 * Builds a list row from a layout, titles its button from the list data and keeps its own copy of
 * the chosen flag. Loading binds the button and then styles it; setData fills the row and may be
 * called again for another entry.
 */
#include "Common/component/DropListMoreCell.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/TabTipStyles.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "foundation/NodeHelpers.h"

DropListMoreCell* DropListMoreCell::showUI(const std::string& layout, const engine::Size& size) {
  return dynamic_cast<DropListMoreCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "DropListMoreCell", layout.c_str(), new DropListMoreCellLoader(), size));
}

bool DropListMoreCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_btn", ControlButtonBase, button_);
  return false;
}

void DropListMoreCell::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  if (!button_) return;
  // The row's touches go to the list, which flips the row.
  button_->setTouchEnabled(false);
  if (!button_->getTitleLabel()) return;
  engine::FontDefinition style = centredTipStyle(28, engine::Color3B{197, 204, 222});
  setLabelStyle(button_->getTitleLabel(), style, false, engine::Color3B{0, 0, 0}, 1);
}

// Null data leaves the row as it was. An id absent from selection counts as not chosen, and one
// absent from entries gives an empty title. chosen_ is a copy: onClick flips it without writing to
// data, so another call takes the flag from data again.
void DropListMoreCell::setData(DropList::DropListData* data, int32_t id) {
  if (!data) return;
  id_ = id;
  const auto chosen = data->selection.find(id);
  chosen_ = chosen != data->selection.end() && chosen->second;
  const auto entry = data->entries.find(id);
  const std::string text = entry == data->entries.end() ? std::string() : entry->second;
  if (button_) gSetBtnTitle(text.c_str(), button_, true, true, true);
}
