/*
 * Shows one offer in a cell that the list reuses, so a fill has to undo whatever the previous
 * offer left behind. onNodeLoaded does the work needed once: it registers the sprite sheet,
 * creates the price label and sets the fixed captions. setRechargeItemIData then picks the picture
 * and label sizes from how the offer is paid and what it gives, and fills the texts in one branch
 * for currencies and another for shop items. The picture itself is set at the end for both.
 */
#include "ui/Panels/hallUI/HallMallUI/HallMallDiamondCellUI.h"

#include <cstdio>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "engine/actions/RepeatForever.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "foundation/LayoutHelpers.h"
#include "foundation/NodeHelpers.h"

namespace {

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
constexpr float kSparkleFrameSeconds = 0.1f;

void styleLabel(engine::Label* label, int size) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, kWhite, false, kBlack, true);
  setLabelStyle(label, style, true, kBlack, 1);
}

std::string format(const char* pattern, int value) {
  // A text longer than the buffer is cut, not overrun; snprintf still ends it with a zero.
  char text[96];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

std::string priceText(float price) {
  char text[48];
  // Printed without decimals: 30.0 appears as "30".
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(price));
  return text;
}

}  // namespace

const char* HallMallDiamondCellUI::layoutFor(ItemType itemType, CoinType coinType) {
  if (itemType == ItemTypeItem) return kItemLayout;
  if (coinType == CoinTypeGold) return kGoldLayout;
  return kDiamondLayout;
}

HallMallDiamondCellUI* HallMallDiamondCellUI::showUI(const engine::Size& size, ItemType itemType, CoinType coinType) {
  return dynamic_cast<HallMallDiamondCellUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, layoutFor(itemType, coinType), new HallMallDiamondCellUILoader(), size));
}

bool HallMallDiamondCellUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                      engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_itemLogo", engine::Sprite, itemLogo_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_doubleFlag", engine::Sprite, doubleFlag_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_currencyTypeLogo", engine::Sprite, currencyTypeLogo_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_labelNode", engine::Node, labelNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_doubleLabel", engine::Label, doubleLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_coinLabel", engine::Label, coinLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_unitLabel", engine::Label, unitLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_additionalLabel", engine::Label, additionalLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_additionalNode", engine::Node, additionalNode_);
  return false;
}

void HallMallDiamondCellUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // Has to come before the first fill, which sets pictures from this sheet by frame name.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  // The price, beside the currency icon in the icon's parent.
  if (currencyTypeLogo_ && currencyTypeLogo_->getParent()) {
    // The price label is created here, not bound from the layout. Without a currency icon in a
    // parent it stays null, so later uses test it.
    priceLabel_ = engine::Label::create();
    priceLabel_->setName("m_priceLabel");
    priceLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    priceLabel_->setScale(1.0f);
    priceLabel_->setPositionY(currencyTypeLogo_->getPositionY());
    styleLabel(priceLabel_, 30);
    currencyTypeLogo_->getParent()->addChild(priceLabel_);
    gComponentHorizontalLayout(currencyTypeLogo_->getParent(), 16.0f, currencyTypeLogo_, priceLabel_, nullptr);
  }
  LanguageManager* language = LanguageManager::instance(true);
  styleLabel(doubleLabel_, 32);
  if (doubleLabel_) doubleLabel_->setString(language->getLanguage("HallMallUI_doubleLabel"));
  if (additionalNode_) {
    // The bonus caption is not a bound member; it is found as the child with tag 1. Its text is
    // the same for each offer, so it is set once.
    if (auto* presentation = dynamic_cast<engine::Label*>(additionalNode_->getChildByTag(1))) {
      styleLabel(presentation, 30);
      presentation->setString(language->getLanguage("HallMallUI_presentationLabel"));
    }
  }
  styleLabel(additionalLabel_, 30);
}

void HallMallDiamondCellUI::setLabelStyleByType(int style) {
  // Style 1 gives sizes 38 and 25, style 2 gives 34 and 25, and style 3 gives 30 and 38. For a
  // shop item the unit label carries the count and the coin label the name, which is why the
  // proportions turn round.
  const int coinSize = style == 1 ? 38 : style == 2 ? 34 : 30;
  const int unitSize = style == 1 || style == 2 ? 25 : 38;
  styleLabel(coinLabel_, coinSize);
  styleLabel(unitLabel_, unitSize);
}

void HallMallDiamondCellUI::setRechargeItemIData(const RechargeInfo::RechargeItemInfo* offer, int index) {
  // Done before the early return and before a new sparkle is added; otherwise effects would pile
  // up on a reused cell.
  if (itemLogo_) itemLogo_->removeChildByTag(kSparkleTag, true);
  // Hidden for each fill; only the shop item branch shows it again.
  if (unitLabel_) unitLabel_->setVisible(false);
  if (!offer) {
    setVisible(false);
    return;
  }
  setVisible(true);
  std::string picture;
  // Style 3 is the shop item case and stays unless a branch below changes it.
  int style = 3;
  const bool currency = offer->rewardKind == ItemTypeCoin;
  if (offer->payKind == 0) {
    // The level picks the picture: level 3 gives "hallMallUI/diamond_3.png".
    picture = format("hallMallUI/diamond_%d.png", offer->level);
    BaseView::addLanguageImage();
    if (currencyTypeLogo_) currencyTypeLogo_->setSpriteFrame("hallMallUI/currencyTypeLogo.png");
    style = 1;
  } else if (currency) {
    if (currencyTypeLogo_) {
      // The icon is that of the currency the player pays with, not the one received.
      currencyTypeLogo_->setSpriteFrame(getItemInfoByType(ItemTypeCoin, offer->payKind, true, false).icon);
      currencyTypeLogo_->setScale(0.9f);
    }
    picture = format("hallMallUI/gold_%d.png", offer->level);
    style = 2;
  } else {
    picture = getItemInfoByType(ItemTypeItem, offer->rewardId, false, false).icon;
  }
  setLabelStyleByType(style);

  // The texts follow what the offer gives, while the picture above also depended on how it is
  // paid.
  if (currency) {
    // A reused cell shows no grey left from a shop item.
    setNodeSpriteGray(this, false);
    const auto coin = static_cast<CoinType>(offer->rewardId);
    if (coinLabel_) coinLabel_->setString(format("%d", offer->count));
    if (unitLabel_) unitLabel_->setString(LanguageManager::instance(true)->getCoinLanguageByCoinType(coin));
    gComponentFollowLayout(coinLabel_, 0.0f, 0, unitLabel_, nullptr);
    // A bonus of 0 hides the whole bonus node, and the text below is emptied so that no earlier
    // bonus remains in it.
    if (additionalNode_) additionalNode_->setVisible(offer->bonusCount >= 1);
    if (additionalLabel_) {
      additionalLabel_->setString(offer->bonusCount >= 1 ? LanguageManager::instance(true)->getLanguage(
                                                               "HallMallUI_additionalText",
                                                               std::to_string(offer->bonusCount),
                                                               LanguageManager::instance(true)->getCoinLanguageByCoinType(coin))
                                                         : std::string());
    }
    if (priceLabel_) priceLabel_->setString(priceText(offer->price));
    if (currencyTypeLogo_ && currencyTypeLogo_->getParent()) {
      // The icon and price are laid out again after the text is set, because the width of the
      // price has just changed.
      gComponentHorizontalLayout(currencyTypeLogo_->getParent(), 2.0f, currencyTypeLogo_, priceLabel_, nullptr);
    }
    // The doubled percent sign survives the first formatting. Gold at index 0 becomes
    // "GoldANI/1/%d.png", leaving the frame number for the animation to fill in. The folder number
    // is the index in the whole list plus one, so index 4 uses folder 5.
    const char* sparkle = offer->rewardId == CoinTypeGold      ? "GoldANI/%d/%%d.png"
                          : offer->rewardId == CoinTypeDiamond ? "DiamondANI/%d/%%d.png"
                                                               : nullptr;
    // A reward in any other currency has no sparkle.
    if (sparkle && itemLogo_) {
      engine::Sprite* effect = engine::Sprite::create();
      effect->setTag(kSparkleTag);
      const engine::Size size = itemLogo_->getContentSize();
      effect->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
      // As a child of the picture the effect moves and scales with the cell, and the next fill can
      // remove it by its tag.
      itemLogo_->addChild(effect);
      effect->runAction(
          ActionFactory::createRepeatForever(kEffectSheet, format(sparkle, index + 1), kSparkleFrameSeconds, 0.0f));
    }
  } else {
    // The labels change roles here: the coin label shows the item's name and the unit label its
    // count.
    if (coinLabel_) coinLabel_->setString(getItemInfoByType(ItemTypeItem, offer->rewardId, false, false).name);
    if (unitLabel_) {
      unitLabel_->setString(format("%d", offer->count));
      unitLabel_->setVisible(true);
    }
    if (additionalLabel_) additionalLabel_->setString("");
    if (currencyTypeLogo_) {
      currencyTypeLogo_->setSpriteFrame(getItemInfoByType(ItemTypeCoin, offer->payKind, true, false).icon);
      currencyTypeLogo_->setScale(0.9f);
    }
    if (priceLabel_) priceLabel_->setString(priceText(offer->price));
    if (currencyTypeLogo_ && currencyTypeLogo_->getParent()) {
      gComponentHorizontalLayout(currencyTypeLogo_->getParent(), 0.0f, currencyTypeLogo_, priceLabel_, nullptr);
    }
    if (additionalNode_) additionalNode_->setVisible(false);
    // Greyed when no purchases remain or the offer's state is above 0: 2 purchases left with state
    // 0 is normal, 0 left is grey. It is set either way, so a reused cell loses an old grey. This
    // changes only the look; the row's touch test goes by visibility.
    setNodeSpriteGray(this, RechargeInfo::instance(true)->getBuyRemainingTimes() <= 0 || offer->state > 0);
  }
  if (itemLogo_) itemLogo_->setSpriteFrame(picture);
  // The double mark is hidden for every offer, whichever branch filled the cell.
  if (doubleFlag_) doubleFlag_->setVisible(false);
}

engine::Node* HallMallDiamondCellUILoader::createNode() const {
  return engine::createAutoreleased<HallMallDiamondCellUI>();
}
