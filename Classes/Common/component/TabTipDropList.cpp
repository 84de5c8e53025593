/*
 * Builds the scrolling list of a drop-down button and tells the tip where to put it. `setData`
 * takes the snapshot out of the request, creates a fresh list from it and sets the content size;
 * both offset methods read that size or the button's, so they are meaningful only after it. The
 * button is held from then on and is told when the tip goes.
 */
#include "Common/component/TabTipDropList.h"

#include <algorithm>

#include "Common/PopUpViewManager.h"
#include "Common/component/DropListButton.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"

TabTipDropList::~TabTipDropList() { delete data_; }

TabTipDropList* TabTipDropList::showUI() {
  return dynamic_cast<TabTipDropList*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "TabTipDropList", kLayout, new TabTipDropListLoader(), engine::Director::getInstance()->getWinSize()));
}

bool TabTipDropList::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  TabTipListener* self = this;
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_pRootNode", engine::Node, root_);
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_bg", engine::NineSliceSprite, background_);
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_cententNode", engine::Node, contentNode_);
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_flagSp", engine::Sprite, flag_);
  return false;
}

void TabTipDropList::setData(TabTip::TipInfo& info) {
  if (!info.data) return;
  delete data_;
  // A target that is not a DropListButton gives null here: both offsets are then zero and nobody
  // is told of the removal.
  target_ = dynamic_cast<DropListButton*>(info.target);
  data_ = static_cast<DropList::DropListData*>(info.data);
  // Clearing the pointer marks the snapshot as taken; from here the destructor or the next
  // `setData` frees it.
  info.data = nullptr;

  const int rows = static_cast<int>(data_->entries.size());
  const engine::Size cell = data_->size;
  // With cells 60 high, 3 entries give a view of 180, while 8 are cut to five rows, 300.
  const engine::Size view(cell.width, static_cast<float>(std::min(rows, kMaxRows)) * cell.height);
  if (list_) list_->removeFromParent();
  list_ = DropList::create();
  list_->setData(data_);
  list_->initTableView(view, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                       nullptr);
  list_->setDefaultCellSize(cell);
  list_->setNumOfCellsToShow(cell.height > 0.0f ? view.height / cell.height : 0.0f);
  list_->setIgnoreAnchorPointForPosition(false);
  list_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  list_->setNumOfCells(static_cast<unsigned int>(rows));
  list_->setSettingDirty(true);
  list_->commitSettings();
  list_->moveToBegin(false);
  if (contentNode_) {
    contentNode_->addChild(list_);
    contentNode_->setPositionY(6.0f);
  }
  // The content node is raised by 6 and the panel is 12 taller than the view, which leaves 6
  // points below and above: a view of 300 gives a panel of 312.
  const engine::Size size(view.width, view.height + 12.0f);
  setContentSize(size);
  if (background_) background_->setPreferredSize(size);
}

void TabTipDropList::onTabTipDidRemove() {
  if (target_) target_->tabTipDidRemove();
}

engine::Vec2 TabTipDropList::getOffSet() {
  if (!target_) return engine::Vec2(0.0f, 0.0f);
  return engine::Vec2(0.0f, -getContentSize().height);
}

engine::Vec2 TabTipDropList::getOffSetSecond() {
  if (!target_) return engine::Vec2(0.0f, 0.0f);
  return engine::Vec2(0.0f, target_->getContentSize().height);
}

void TabTipDropList::setRootPos(const engine::Vec2& /*position*/) {
  if (flag_) flag_->setVisible(false);
}
