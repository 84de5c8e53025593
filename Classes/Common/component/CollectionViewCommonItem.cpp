/*
 * Builds an icon cell from the layout its style picks and fills it from an ItemData.
 * createWithCCB() loads the layout, whose members reach the cell through
 * onAssignCCBMemberVariable(), and onNodeLoaded() then notes the plate's designed size. After that
 * setItemData() can run any number of times on the same cell: it hides the optional parts first,
 * then shows and sizes those the data asks for. The style matters beyond the layout, since it also
 * decides font sizes, icon size and the place of the count.
 */
#include "Common/component/CollectionViewCommonItem.h"

#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGItem.h"
#include "foundation/ItemInfo.h"
#include "foundation/NodeHelpers.h"

namespace {

const engine::Color3B kNameColour{165, 188, 228};
const engine::Color3B kGreyNameColour{196, 196, 196};
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
// The count plate follows a label from this width on.
constexpr float kWideCountLabel = 40.0f;

}  // namespace

CollectionViewCommonItem* CollectionViewCommonItem::create() {
  return engine::createAutoreleased<CollectionViewCommonItem>();
}

// ItemStyle_NoName and ItemStyle_NoNameBigCount both fall to the default layout; they differ only
// in the count's font size, which setItemData() picks.
const char* CollectionViewCommonItem::layoutOf(ItemStyle style) {
  switch (style) {
    case ItemStyle_SoldierHaveName:
      return "ccbi/panel/Item/ItemIconCell_soldierhavename.ccbi";
    case ItemStyle_HaveName:
      return "ccbi/panel/Item/ItemIconCell_havename.ccbi";
    case ItemStyle_UnderName:
      return "ccbi/panel/Item/ItemIconCell_undername.ccbi";
    case ItemStyle_SelectSoldierTip:
      return "ccbi/panel/Item/ItemIconCell_selectSoldierTipCell.ccbi";
    default:
      return "ccbi/panel/Item/ItemIconCell_noname.ccbi";
  }
}

// For ItemStyle_UnderName a requested 100 x 100 is loaded as 100 x 142, leaving room below the
// icon for the name. The style is stored only after the load has returned, so code that runs
// during loading still sees ItemStyle_NoName.
CollectionViewCommonItem* CollectionViewCommonItem::createWithCCB(const engine::Size& size, ItemStyle style) {
  engine::Size layoutSize = size;
  if (style == ItemStyle_UnderName) layoutSize.height += kUnderNameExtraHeight;
  auto* item = dynamic_cast<CollectionViewCommonItem*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "CollectionViewCommonItem", layoutOf(style), new CollectionViewCommonItemLoader(), layoutSize));
  if (item) item->style_ = style;
  return item;
}

// A member that the chosen layout lacks stays null, which is why the rest of the class tests each
// pointer before using it.
bool CollectionViewCommonItem::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                         engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "frame_normal_9img", engine::NineSliceSprite, normalFrame_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "frame_normal_2_9img", engine::NineSliceSprite, secondNormalFrame_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "frame_selected_9img", engine::NineSliceSprite, selectedFrame_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "logo_img", engine::Sprite, icon_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "name_node", engine::Node, nameNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "name_bg_img", engine::NineSliceSprite, namePlate_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "name_label", engine::Label, nameLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "num_node", engine::Node, countNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "num_bg_img", engine::NineSliceSprite, countPlate_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "num_label", engine::Label, countLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_effectSprite", engine::Sprite, effectSprite_);
  return false;
}

// The plate's size is kept because setItemData() resizes the plate; a later fill must start from
// the designed width, not from the one left by the previous count.
void CollectionViewCommonItem::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  setSelected(false);
  if (countPlate_) countPlateSize_ = countPlate_->getContentSize();
}

void CollectionViewCommonItem::setSelected(bool selected) {
  selected_ = selected;
  if (selectedFrame_) selectedFrame_->setVisible(selected);
}

// Hides the selected frame but leaves selected_ alone, so a cell that should look selected after a
// refill needs setSelected(true) after setItemData().
void CollectionViewCommonItem::resetItem() {
  for (engine::Node* node : {static_cast<engine::Node*>(normalFrame_), static_cast<engine::Node*>(secondNormalFrame_),
                             static_cast<engine::Node*>(selectedFrame_), nameNode_, countNode_}) {
    if (node) node->setVisible(false);
  }
  if (countNode_) countNode_->setCascadeOpacityEnabled(true);
}

void CollectionViewCommonItem::setItemData(ItemData data) {
  const engine::Size cell = getContentSize();
  resetItem();
  setLayerTouchEnabled(data.touchEnabled);
  if (normalFrame_) normalFrame_->setVisible(true);
  engine::FontDefinition nameStyle =
      createStrokeByArgs(style_ == ItemStyle_SelectSoldierTip ? 22 : 20, kNameColour, false, kBlack, false);

  // The icon (and for some kinds the name) by kind; a kind without a case
  // keeps the layout's picture.
  std::string name;
  bool hasIcon = true;
  ItemInfo info;
  switch (data.kind) {
    // These kinds leave the name empty, so with showName set the name node appears with no text.
    case ItemTypeCoin:
    case ItemTypeActivity:
      info = getItemInfoByType(data.kind, data.id, false, false);
      break;
    case ItemTypeHead:
    case ItemTypeHeadWindow:
    case ItemTypeTitle:
      info = getItemInfoByType(data.kind, data.id, false, false);
      name = info.name;
      break;
    case ItemTypeItem: {
      info = getItemInfoByType(data.kind, data.id, false, false);
      name = info.name;
      CFGItem::load(false);
      const CFGItem* row = CFGItem::getConfig(data.id);
      // Rows of kind 2 swap the normal frame for the second one. An id without a row keeps the
      // normal frame.
      if (row && row->kind == 2) {
        if (normalFrame_) normalFrame_->setVisible(false);
        if (secondNormalFrame_) secondNormalFrame_->setVisible(true);
      }
      break;
    }
    case ItemTypeExp:
      info = getItemInfoByType(data.kind, 0, false, false);
      name = info.name;
      break;
    case ItemTypeSoldier:
      info = getItemInfoByType(data.kind, data.id, data.useIcon, false);
      name = info.name;
      break;
    default:
      hasIcon = false;
      break;
  }
  if (hasIcon && icon_) icon_->setSpriteFrame(info.icon);

  if (data.showName && nameNode_ && nameLabel_) {
    nameNode_->setVisible(true);
    nameLabel_->setString(name);
    setLabelStyle(nameLabel_, nameStyle, false, kBlack, 1);
  }

  // A count of zero or less shows no plate, even with showCount set, because resetItem() has
  // already hidden the node.
  if (data.count > 0 && data.showCount && countNode_) {
    countNode_->setVisible(true);
    if (countLabel_) {
      countLabel_->setString(std::to_string(data.count));
      engine::FontDefinition countStyle =
          createStrokeByArgs(style_ == ItemStyle_NoNameBigCount ? 24 : 20, kWhite, false, kBlack, false);
      setLabelStyle(countLabel_, countStyle, false, kBlack, 1);
      if (countPlate_) {
        // Measured after the text and style are set, since both change the label's width. A label
        // 40 wide gives a plate of 70; one 39 wide gives the designed width plus 5.
        const float labelWidth = countLabel_->getContentSize().width;
        const float width = labelWidth >= kWideCountLabel ? labelWidth + 30.0f : countPlateSize_.width + 5.0f;
        countPlate_->setContentSize(engine::Size(width, countPlateSize_.height));
      }
    }
  }

  if (icon_) {
    // The icon is 16 smaller than the cell each way, so a 100 x 100 cell gets an 84 x 84 icon. The
    // cell's centre goes through world space because the icon's position is relative to its own
    // parent, which need not share the cell's origin.
    if (style_ == ItemStyle_SelectSoldierTip) {
      icon_->setContentSize(engine::Size(cell.width - 16.0f, cell.height - 16.0f));
      if (icon_->getParent()) {
        const engine::Vec2 centre = convertToWorldSpace(engine::Vec2(cell.width * 0.5f, cell.height * 0.5f));
        icon_->setPosition(icon_->getParent()->convertToNodeSpace(centre));
      }
    } else if (icon_->getParent()) {
      const engine::Size parent = icon_->getParent()->getContentSize();
      icon_->setContentSize(engine::Size(parent.width - 8.0f, parent.height - 8.0f));
    }
  }
  if (namePlate_) namePlate_->setContentSize(engine::Size(cell.width - 17.0f, 40.0f));
  if (style_ == ItemStyle_UnderName && countNode_) countNode_->setPosition(cell.width - 11.0f, 10.0f);
  if (style_ == ItemStyle_SelectSoldierTip) {
    // Replaces the name style chosen at the top, now that greyed can be taken into account. The
    // grey state is passed on when false too, so a recycled cell loses the grey of its previous
    // item.
    nameStyle = createStrokeByArgs(22, data.greyed ? kGreyNameColour : kNameColour, false, kBlack, false);
    if (nameLabel_) setLabelStyle(nameLabel_, nameStyle, false, kBlack, 1);
    setNodeSpriteGray(this, data.greyed);
  }
}
