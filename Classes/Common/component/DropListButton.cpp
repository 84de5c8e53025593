/*
 * Keeps the entries and their chosen flags in two maps with the same ids, and shows the choice in
 * the title. A click copies both maps into a DropListData and opens the tip; touched rows come
 * back through select and unselect, which change the button's own maps. Single choice reports and
 * closes inside select, while multiple choice reports the whole set from tabTipDidRemove.
 */
#include "Common/component/DropListButton.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DropList.h"
#include "Common/component/TabTip.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "foundation/NodeHelpers.h"

namespace {

const engine::Color3B kTitleShadow{72, 148, 220};

}  // namespace

DropListButton* DropListButton::showUI(const engine::Size& size) { return showUI(kLayout, size); }

DropListButton* DropListButton::showUI(const std::string& layout, const engine::Size& size) {
  return dynamic_cast<DropListButton*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "DropListButton", layout.c_str(), new DropListButtonLoader(), size));
}

// A member that the layout does not assign stays null, which is why the methods below check these
// pointers before use.
bool DropListButton::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_normalBg", engine::NineSliceSprite, normalBg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_lightBg", engine::NineSliceSprite, lightBg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_titleLabel", engine::Label, titleLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_unSelectSp", engine::Sprite, unSelectSp_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_SelectSp", engine::Sprite, selectSp_);
  return false;
}

// Adds a click control as large as the button, then sets the default look. The title calls do
// nothing unless titleLabel_ has been assigned by now.
void DropListButton::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  const engine::Size size = getContentSize();
  clickButton_ = ControlButtonBase::create();
  clickButton_->setContentSize(size);
  clickButton_->setPreferredSize(size);
  clickButton_->setPosition(size.width * 0.5f, size.height * 0.5f);
  clickButton_->setName("clickButton");
  clickButton_->addTargetWithActionForControlEvents(
      this, [this](engine::Object* sender, int event) { onClick(sender, event); }, engine::Control::kEventTouchUpInside);
  addChild(clickButton_);

  setTitleStyle(createStrokeByArgs(30, engine::Color3B{255, 255, 255}, false, engine::Color3B{0, 0, 0}, false), true,
                kTitleShadow);
  setTitleHorizontalAlignment(TitleAlignment_Left, 20.0f);
  refreshByClick(false);
}

void DropListButton::pushCell(int32_t id, std::string text) {
  if (entries_.count(id)) return;
  entries_[id] = std::move(text);
  selection_[id] = false;
}

// Both maps must lose the id together. The title is left alone, so the text of a removed choice
// stays until another entry is chosen and refreshed.
void DropListButton::removeCell(int32_t id) {
  entries_.erase(id);
  selection_.erase(id);
}

void DropListButton::removeAllCell() {
  entries_.clear();
  selection_.clear();
}

// With 2 chosen among 1, 2 and 3, select(3, true) in single choice clears 2, calls oneSelect_(3)
// and selectBack_ with {3}, shows the text of 3 and closes the tip. The flags are settled before
// the callbacks, so these see the new state. Without notify the title and the tip are still
// updated. An unknown id does nothing.
void DropListButton::select(int32_t id, bool notify) {
  if (!entries_.count(id)) return;
  selection_[id] = true;
  if (!moreSelect_) exclude(id);
  if (notify && oneSelect_) oneSelect_(id);
  if (moreSelect_) return;
  if (notify && selectBack_) selectBack_(getSelectId());
  refreshByClick(false);
  TabTip::closeUI(TabTip::TipType_DropList);
}

// Adds to the present choice instead of replacing it: with 1 chosen, {3, 2} calls oneSelect_ for 3
// and for 2, then selectBack_ once with {1, 2, 3}.
void DropListButton::select(const std::vector<int32_t>& ids) {
  if (!moreSelect_ || ids.empty()) return;
  for (int32_t id : ids) select(id, true);
  if (selectBack_) selectBack_(getSelectId());
}

// Ignored in single choice, where a choice is only replaced by selecting another entry. The full
// set is not reported here but when the tip goes.
void DropListButton::unselect(int32_t id) {
  if (!moreSelect_ || !entries_.count(id)) return;
  selection_[id] = false;
  if (oneUnselect_) oneUnselect_(id);
}

void DropListButton::unselect(const std::vector<int32_t>& ids) {
  for (int32_t id : ids) unselect(id);
}

void DropListButton::exclude(int32_t id) {
  for (auto& entry : selection_) {
    if (entry.first != id) entry.second = false;
  }
}

std::vector<int32_t> DropListButton::getSelectId() const {
  std::vector<int32_t> ids;
  for (const auto& entry : selection_) {
    if (entry.second) ids.push_back(entry.first);
  }
  return ids;
}

void DropListButton::setEnabled(bool enabled) {
  setNodeSpriteGray(this, !enabled);
  if (clickButton_) clickButton_->setEnabled(enabled);
}

void DropListButton::setTitleStyle(engine::FontDefinition style, bool shadow, engine::Color3B shadowColour) {
  if (titleLabel_) setLabelStyle(titleLabel_, style, shadow, shadowColour, 1);
}

// The margin counts from the edge or the middle that the alignment names: with a width of 200 and
// a margin of 20, x is 20 for left, 120 for centre and 180 for right. The height and the vertical
// anchor are kept.
void DropListButton::setTitleHorizontalAlignment(int alignment, float margin) {
  if (!titleLabel_) return;
  const float y = titleLabel_->getPositionY();
  const float anchorY = titleLabel_->getAnchorPoint().y;
  const float width = getContentSize().width;
  switch (alignment) {
    case TitleAlignment_Left:
      titleLabel_->setPosition(margin, y);
      titleLabel_->setAnchorPoint(engine::Vec2(0.0f, anchorY));
      break;
    case TitleAlignment_Centre:
      titleLabel_->setPosition(width * 0.5f + margin, y);
      titleLabel_->setAnchorPoint(engine::Vec2(0.5f, anchorY));
      break;
    case TitleAlignment_Right:
      titleLabel_->setPosition(width - margin, y);
      titleLabel_->setAnchorPoint(engine::Vec2(1.0f, anchorY));
      break;
    // An unknown alignment moves the title to x 0 and leaves its anchor settings as they were.
    default:
      titleLabel_->setPosition(0.0f, y);
      return;
  }
  // Without this the label could be placed by its lower left corner, and the anchors chosen above
  // would have no effect on its position.
  titleLabel_->setIgnoreAnchorPointForPosition(false);
}

void DropListButton::setSelectStateSpritePos(const engine::Vec2& point) {
  if (unSelectSp_) unSelectSp_->setPosition(point);
  if (selectSp_) selectSp_->setPosition(point);
}

void DropListButton::refreshByClick(bool open) {
  if (lightBg_) lightBg_->setVisible(open);
  if (selectSp_) selectSp_->setVisible(open);
  if (unSelectSp_) unSelectSp_->setVisible(!open);
  // The title changes only on closing and in single choice; with nothing chosen it keeps its
  // present text.
  if (open || moreSelect_ || !titleLabel_) return;
  for (const auto& entry : selection_) {
    if (entry.second) {
      // Relies on both maps holding the same ids, as operator[] would otherwise add an empty
      // entry.
      titleLabel_->setString(entries_[entry.first]);
      return;
    }
  }
}

void DropListButton::onClick(engine::Object* /*sender*/, int /*controlEvent*/) {
  refreshByClick(true);
  // The data goes to the tip and is not freed here. Since the maps are copied, entries pushed or
  // removed while the list is open do not reach its rows.
  auto* data = new DropList::DropListData();
  data->owner = this;
  data->size = getContentSize();
  data->rowLayout = moreSelect_ ? moreSelectPath_ : oneSelectPath_;
  data->moreSelect = moreSelect_;
  data->entries = entries_;
  data->selection = selection_;
  TabTip::TipInfo info;
  info.target = this;
  info.type = TabTip::TipType_DropList;
  info.data = data;
  info.swallow = true;
  TabTip::showUI(info);
}

void DropListButton::tabTipDidRemove() {
  // Reports even when nothing changed or nothing is chosen, in which case the vector is empty.
  // Single choice has already reported in select, so it is left out here.
  if (moreSelect_ && selectBack_) selectBack_(getSelectId());
  // Also brings back the closed look when the tip was dismissed without a pick.
  refreshByClick(false);
}
