/*
 * Shows one item in one of two forms, chosen by whether its kind is ItemTypeCoin. The same class
 * plays two roles: a cell loaded through showUI owns the labels and sprites, while a cell created
 * by class name inside another layout has none and loads a full cell as its child. setData works
 * on either, since the outer cell passes the data on to the inner one.
 */
#include "ui/Panels/hallUI/HallMallUI/HallCommonItemCell.h"

#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/ItemInfo.h"
#include "foundation/LayoutHelpers.h"

namespace {

constexpr const char* kItemSheet = "panel/generalPurpose.plist";
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};

void styleLabel(engine::Label* label, int size, engine::Color3B fill, engine::Color3B shadow) {
  // A layout may lack a label, so callers pass the member without checking it.
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, fill, false, kBlack, true);
  setLabelStyle(label, style, true, shadow, 1);
}

}  // namespace

HallCommonItemCell* HallCommonItemCell::showUI(const engine::Size& size) {
  return dynamic_cast<HallCommonItemCell*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallCommonItemCellLoader(), size));
}

void HallCommonItemCell::installLoader() {
  PopUpViewManager::installNodeClass(kClassName, [] { return std::make_unique<HallCommonItemCellLoader>(); });
}

bool HallCommonItemCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                   engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_label", engine::Label, label_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_coinIcon", engine::Sprite, coinIcon_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_itemLogo", engine::Sprite, itemLogo_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_numText", engine::Label, numText_);
  return false;
}

void HallCommonItemCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // No bound member means that this cell was embedded. The inner cell comes from the cell's own
  // layout and has its members, so the test fails there and the nesting ends after one level.
  if (!itemLogo_ && !label_ && !inner_) {
    // Embedded by class name in another layout: the cell's own layout, at its size.
    inner_ = showUI(getContentSize());
    if (inner_) addChild(inner_);
    return;
  }
  styleLabel(numText_, 30, kWhite, kBlack);
}

void HallCommonItemCell::setData(ItemType kind, int id, int count) {
  // An embedded cell has nothing to draw on itself, so the inner cell does all the work.
  if (inner_) {
    inner_->setData(kind, id, count);
    return;
  }
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kItemSheet);
  const ItemInfo reward = getItemInfoByType(kind, id, false, false);
  if (itemLogo_) itemLogo_->setSpriteFrame(reward.icon);
  const bool currency = kind == ItemTypeCoin;
  if (currency) {
    // The currency is looked up again with the third argument true; this second result supplies
    // the small icon and the text colours.
    const ItemInfo coin = getItemInfoByType(ItemTypeCoin, id, true, false);
    if (coinIcon_) coinIcon_->setSpriteFrame(coin.icon);
    if (label_) label_->setString(std::to_string(count));
    styleLabel(label_, 32, coin.lightColor, coin.darkColor);
    if (coinIcon_ && coinIcon_->getParent()) {
      // The row is laid out after the text and style are set, because both change the label's
      // width.
      gComponentHorizontalLayout(coinIcon_->getParent(), -2.0f, coinIcon_, label_, nullptr);
    }
  } else {
    if (label_) label_->setString(reward.name);
    styleLabel(label_, 30, reward.lightColor, reward.darkColor);
    if (numText_) numText_->setString("x" + std::to_string(count));
    if (label_ && label_->getParent()) gComponentHorizontalLayout(label_->getParent(), 10.0f, label_, numText_, nullptr);
  }
  // Both are set on every call, so a cell filled first with a currency and then with an item does
  // not keep the coin icon. For example, 500 of a currency reads "500", while 3 of an item reads
  // as its name and "x3".
  if (coinIcon_) coinIcon_->setVisible(currency);
  if (numText_) numText_->setVisible(!currency);
}

engine::Node* HallCommonItemCellLoader::createNode() const { return engine::createAutoreleased<HallCommonItemCell>(); }
