/*
 * Shows one entry of a list with a look that depends on whether its id is selected. The
 * constructor prepares both text styles, loading applies the unselected one, and setData then
 * picks style and background from the data it is given. Since a click does nothing here, the look
 * follows a new selection only through another setData.
 */
#include "Common/component/DropListOneCell.h"

#include "Common/component/TabTipStyles.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"

namespace {

const engine::Color3B kBlack{0, 0, 0};

}  // namespace

DropListOneCell::DropListOneCell()
    : unselectedStyle_(centredTipStyle(30, engine::Color3B{134, 151, 186})),
      selectedStyle_(centredTipStyle(30, engine::Color3B{255, 255, 255})) {}

DropListOneCell* DropListOneCell::showUI(const std::string& layout, const engine::Size& size) {
  return dynamic_cast<DropListOneCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "DropListOneCell", layout.c_str(), new DropListOneCellLoader(), size));
}

bool DropListOneCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_normalBg", engine::NineSliceSprite, normalBg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_lightBg", engine::NineSliceSprite, lightBg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_label", engine::Label, label_);
  return false;
}

void DropListOneCell::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  if (label_) setLabelStyle(label_, unselectedStyle_, false, kBlack, 1);
}

void DropListOneCell::setData(DropList::DropListData* data, int32_t id) {
  if (!data) return;
  id_ = id;
  const auto entry = data->entries.find(id);
  const auto chosen = data->selection.find(id);
  // An id with no selection entry, or with a false one, counts as not chosen.
  const bool isChosen = chosen != data->selection.end() && chosen->second;
  if (label_) {
    label_->setString(entry == data->entries.end() ? std::string() : entry->second);
    setLabelStyle(label_, isChosen ? selectedStyle_ : unselectedStyle_, false, kBlack, 1);
  }
  // Both backgrounds are set on each call, so a row filled again for another entry does not keep
  // the earlier highlight.
  if (normalBg_) normalBg_->setVisible(!isChosen);
  if (lightBg_) lightBg_->setVisible(isChosen);
}
