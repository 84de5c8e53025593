/*
 * Stacks one button item for each entry of the request and sizes the panel to the column. Each
 * item reads its title and callback from the record, so `setData` deletes the record only after
 * the loop. The target stays a plain pointer, so placing the panel and the flag relies on the
 * tip's own hold on that node.
 */
#include "Common/component/TabTipFloatMenu.h"

#include "Common/PopUpViewManager.h"
#include "Common/component/TabTipFloatMenuItem.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"

TabTipFloatMenu* TabTipFloatMenu::showUI() {
  return dynamic_cast<TabTipFloatMenu*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "TabTipFloatMenuCell", kLayout, new TabTipFloatMenuLoader(), engine::Director::getInstance()->getWinSize()));
}

bool TabTipFloatMenu::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  TabTipListener* self = this;
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_pRootNode", engine::Node, root_);
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_bg", engine::NineSliceSprite, background_);
  IV_LAYOUT_ASSIGN_MEMBER(self, "m_flagSp", engine::Sprite, flag_);
  return false;
}

void TabTipFloatMenu::setData(TabTip::TipInfo& info) {
  if (!info.data) return;
  auto* record = static_cast<FloatMenuData*>(info.data);
  target_ = info.target;
  engine::Node* column = root_ ? root_ : this;
  float y = 0.0f;
  float width = 0.0f;
  for (const auto& entry : record->entries) {
    TabTipFloatMenuItem* item = TabTipFloatMenuItem::showUI();
    // An item that fails to load leaves no gap, because `y` moves on only after an item is placed.
    if (!item) continue;
    item->setData(info, entry.first);
    column->addChild(item);
    item->setPosition(0.0f, y);
    // The map runs in ascending id order and y grows upwards: three items 70 high stand at 0, 70
    // and 140, and the panel becomes 210 high.
    y += item->getContentSize().height;
    width = item->getContentSize().width;
  }
  const engine::Size size(width, y);
  if (background_) background_->setPreferredSize(size);
  setContentSize(size);
  delete record;
  info.data = nullptr;
}

engine::Vec2 TabTipFloatMenu::getOffSet() {
  if (!target_) return engine::Vec2(0.0f, 0.0f);
  return engine::Vec2(target_->getContentSize().width + 30.0f, 0.0f);
}

void TabTipFloatMenu::setRootPos(const engine::Vec2& /*position*/) {
  if (!target_ || !flag_ || !flag_->getParent()) return;
  // The bounding box is in the coordinates of the target's parent, so its corner goes through
  // world space to reach the flag's parent. A corner at y 200 there and a box 80 high put the flag
  // at 240.
  const engine::Rect box = target_->getBoundingBox();
  const engine::Vec2 corner = target_->getParent()
                                  ? target_->getParent()->convertToWorldSpace(box.origin)
                                  : box.origin;
  flag_->setPositionY(flag_->getParent()->convertToNodeSpace(corner).y + box.size.height * 0.5f);
}
