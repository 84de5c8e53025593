/*
 * Runs one refit row: a unit attribute's bonus, up to two materials it costs and the button that
 * requests the refit. Loading the node reads the row's own layout, which binds the members, and
 * then styles them; setData fills them afterwards and works out whether the materials suffice. A
 * click checks that result before sending the request, and the reply marks the attribute as
 * refitted, stores it in HaveSoldierInfo and dispatches an event for the screen.
 */
#include "ui/Panels/hallUI/HallSoldier/SoldierModifiedItem.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/MessageTip.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/layout/LayoutReader.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "foundation/CFGItem.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"
#include "network/Model.h"

using soldiermaterials::language;
using soldiermaterials::numbered;
using soldiermaterials::styleLabel;

namespace {

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kTitleShadow{72, 148, 220};
const engine::Color3B kInfoColour{165, 188, 228};
const engine::Color3B kBonusColour{9, 255, 3};
constexpr const char* kFrameSheet = "panel/generalPurpose.plist";
constexpr int kIconTag = 1;
constexpr int kNameTag = 2;
constexpr int kCountTag = 3;
constexpr int kFrameTag = 5;
constexpr int kBackpackItemType = 2;

// Null for a null node, a missing tag or a child of another type, so callers test one pointer for
// all three.
template <typename T>
T* childOf(engine::Node* node, int tag) {
  return node ? dynamic_cast<T*>(node->getChildByTag(tag)) : nullptr;
}

}  // namespace

// Registers a factory under the class name, so a layout that names this class gets a fresh loader
// from it.
void SoldierModifiedItem::installLoader() {
  PopUpViewManager::installNodeClass(kClassName, [] { return std::make_unique<SoldierModifiedItemLoader>(); });
}

bool SoldierModifiedItem::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                    engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pItemOne", EffectsLayer, itemOne_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pItemTwo", EffectsLayer, itemTwo_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTitle", engine::Label, title_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pEffectLabel", engine::Label, effectLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pEffect", engine::Label, effect_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnModified", ControlButtonBase, btnModified_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pComplete", engine::Sprite, complete_);
  return false;
}

void SoldierModifiedItem::readContent() {
  if (contentRead_) return;
  // Set before the read, so a call that comes back here while the layout is being read returns at
  // once instead of reading it again. A failed read isn't retried either.
  contentRead_ = true;
  engine::LayoutReader reader(PopUpViewManager::instance(true)->getLoaderLibrary());
  if (engine::Node* content = reader.read(kLayout, this, getContentSize())) addChild(content);
}

void SoldierModifiedItem::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // Must come first: the labels, slots and button styled below are bound by this read and are null
  // until then.
  readContent();
  styleLabel(title_, 22, kWhite, true, kTitleShadow);
  styleLabel(effectLabel_, 18, kInfoColour, false, kBlack);
  styleLabel(effect_, 18, kBonusColour, false, kBlack);
  for (EffectsLayer* slot : {itemOne_, itemTwo_}) {
    if (!slot) continue;
    styleLabel(childOf<engine::Label>(slot, kNameTag), 20, kInfoColour, false, kBlack);
    styleLabel(childOf<engine::Label>(slot, kCountTag), 20, kInfoColour, false, kBlack);
    slot->setCallback([this](engine::Object* sender) { onJumpClicked(sender); });
  }
  if (btnModified_) {
    btnModified_->setTitle(language("BtnModified"));
    styleLabel(btnModified_->getTitleLabel(), 40, kWhite, false, kBlack);
    btnModified_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onModifiedClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

void SoldierModifiedItem::setData(int unitType, int skinId, HaveSoldierInfo::ModifiedAttribute attribute,
                                  soldiermaterials::OwnedCounts ownedCounts) {
  unitType_ = unitType;
  skinId_ = skinId;
  attribute_ = attribute;
  ownedCounts_ = std::move(ownedCounts);
  const std::string bonusName = language(numbered("SoldierModifiedEffectName%d", attribute_.id));
  // valueS is the refitted flag: 0 shows the button and the bonus name in the title, anything else
  // the completed title and picture.
  const bool refitted = attribute_.valueS != 0;
  if (title_) title_->setString(refitted ? language("SoldierModifiedComplete") : bonusName + language("SoldierModified"));
  // Set before the slots are filled, because setMaterialData shows a slot's count only while this
  // button is visible.
  if (btnModified_) btnModified_->setVisible(!refitted);
  if (complete_) complete_->setVisible(refitted);
  if (effectLabel_) effectLabel_->setString(bonusName);
  if (effect_) {
    effect_->setString("+" + soldiermaterials::hundredths(attribute_.valueA));
    if (effectLabel_) {
      // Placed after the caption's text is set, since its width depends on that text: a caption at
      // x 100 and 60 wide puts the bonus at 168.
      effect_->setPositionX(effectLabel_->getPositionX() + effectLabel_->getContentSize().width + 8.0f);
    }
  }
  // Starts true and is only ever cleared by a slot that falls short, so both slots must pass. A
  // slot without a material is hidden and doesn't count against the refit.
  materialsEnough_ = true;
  if (itemOne_) {
    // An item id below 1 means the attribute doesn't use this slot.
    if (attribute_.valueIT1 < 1) {
      itemOne_->setVisible(false);
    } else {
      setMaterialData(itemOne_, attribute_.valueIT1, attribute_.valueIN1);
    }
  }
  if (itemTwo_) {
    if (attribute_.valueIT2 < 1) {
      itemTwo_->setVisible(false);
    } else {
      setMaterialData(itemTwo_, attribute_.valueIT2, attribute_.valueIN2);
    }
  }
}

// Fills one slot and clears materialsEnough_ if the player owns too few. Children missing from the
// layout are skipped one by one, so the rest of the slot is still filled.
void SoldierModifiedItem::setMaterialData(EffectsLayer* slot, int itemId, int needed) {
  if (!slot) return;
  slot->setVisible(true);
  if (auto* icon = childOf<engine::Sprite>(slot, kIconTag)) icon->setSpriteFrame(numbered("itemicon_b%d.png", itemId));
  if (auto* name = childOf<engine::Label>(slot, kNameTag)) {
    name->setString(getItemInfoByType(ItemTypeItem, itemId, false, false).name);
  }
  auto* count = childOf<engine::Label>(slot, kCountTag);
  // Runs even when the count label is missing, so the shortage is noted whether or not it can be
  // shown.
  if (!soldiermaterials::showCount(count, soldiermaterials::owned(ownedCounts_, itemId), needed)) {
    materialsEnough_ = false;
  }
  if (count) count->setVisible(btnModified_ && btnModified_->isVisible());
  const CFGItem* row = CFGItem::getConfig(itemId);
  auto* frame = childOf<engine::NineSliceSprite>(slot, kFrameTag);
  // Without an item row or a frame child the slot keeps its present frame; the count and the
  // shortage are already settled by now.
  if (!row || !frame) return;
  // The frame names below come from this sheet, so it is loaded before they are used.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kFrameSheet);
  frame->setSpriteFrame(row->kind == kBackpackItemType ? "generalPurpose_icon_currency_name_main.png"
                                                        : "generalPurpose_icon_currency_name_normal.png");
  if (itemOne_) frame->setPreferredSize(itemOne_->getContentSize());
}

// Relies on the result setData left in materialsEnough_; counts are not compared again here. A
// shortage only shows a tip, and an unset unit type sends nothing.
void SoldierModifiedItem::onModifiedClicked(engine::Object*, int) {
  if (!materialsEnough_) {
    MessageTip::addShowErrorTip(language("SoldierUpgradeNotTip").c_str(), 1, 2.0f);
    return;
  }
  if (unitType_ < 1) return;
  // Refitted already: the row keeps its button only until the screen redraws it.
  if (attribute_.valueS != 0) return;
  // Unit type 3, attribute 2 and skin 0 give {"UT":3,"AI":2,"SK":0}.
  const std::string body = "{\"UT\":" + std::to_string(unitType_) + ",\"AI\":" + std::to_string(attribute_.id) +
                           ",\"SK\":" + std::to_string(skinId_) + "}";
  refitGate_.send(this, kRefitRequest, body, [this](const std::string& reply) { onModifiedAttributeData(reply); });
}

// The reply's text isn't read; its arrival through the gate is what marks the refit as done.
void SoldierModifiedItem::onModifiedAttributeData(const std::string&) {
  // Set before the update so that HaveSoldierInfo receives the refitted attribute; it also makes a
  // further click on this row return early.
  attribute_.valueS = 1;
  HaveSoldierInfo::instance(true)->updateModifiedAttributeInfo(unitType_, skinId_, attribute_);
  MessageTip::addShowNormalTip(language("AttributeUpgradeTip").c_str(), 1, 2.0f);
  // Dispatched last, so listeners that read HaveSoldierInfo find the new state.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kModifiedEvent);
}

// Both slots share this callback, and the sender tells them apart. The needed count comes from the
// attribute and the owned count from the map given to setData, so a slot with enough leads
// nowhere.
void SoldierModifiedItem::onJumpClicked(engine::Object* sender) {
  if (sender == itemOne_) {
    const int itemId = attribute_.valueIT1;
    soldiermaterials::jumpForMaterial(itemId, attribute_.valueIN1, soldiermaterials::owned(ownedCounts_, itemId));
  } else if (sender == itemTwo_) {
    const int itemId = attribute_.valueIT2;
    soldiermaterials::jumpForMaterial(itemId, attribute_.valueIN2, soldiermaterials::owned(ownedCounts_, itemId));
  }
}

// The row comes back autoreleased, so it lives on only if something retains it, such as the parent
// it is added to.
engine::Node* SoldierModifiedItemLoader::createNode() const {
  return engine::createAutoreleased<SoldierModifiedItem>();
}
