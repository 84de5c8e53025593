/*
 * Builds an icon and an amount side by side and sizes the node to fit them. setData does the work
 * in a fixed order: it looks up the item info for the kind, makes or updates the two children,
 * picks the amount's style by whether the player holds enough, then places both. The total size is
 * measured last, because the icon frame, the text and the font all change it.
 */
#include "Common/component/CurrencyLabel.h"

#include <algorithm>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "foundation/ItemInfo.h"
#include "foundation/LayoutHelpers.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kShort{255, 0, 0};

}  // namespace

CurrencyLabel* CurrencyLabel::create() {
  auto* label = new CurrencyLabel();
  if (!label->init()) {
    label->release();
    return nullptr;
  }
  label->autorelease();
  return label;
}

void CurrencyLabel::setData(_CurrencyLabelData& data) {
  data_.spacing = data.spacing;
  data_.id = data.id;
  data_.amount = data.amount;
  data_.order = data.order;

  int iconId = 0;
  switch (data.kind) {
    case ItemTypeCoin:
    case ItemTypeActivity:
      iconId = data.id;
      break;
    case ItemTypeExp:
      iconId = 0;
      break;
    default:
      // No child has been touched yet, so after a first call with such a kind icon_ and
      // amountLabel_ are still null.
      return;
  }
  const ItemInfo info = getItemInfoByType(static_cast<ItemType>(data.kind), iconId, true, false);

  if (icon_) {
    icon_->setSpriteFrame(info.icon);
  } else {
    icon_ = engine::Sprite::createWithSpriteFrameName(info.icon);
    // An empty sprite stands in when no sprite comes back for the frame name, because the code
    // below uses icon_ without a null check.
    if (!icon_) icon_ = engine::Sprite::create();
    icon_->setScale(kIconScale);
    addChild(icon_);
  }
  const std::string amount = std::to_string(data.amount);
  if (!amountLabel_) {
    amountLabel_ = engine::Label::create();
    addChild(amountLabel_);
  }
  amountLabel_->setString(amount);

  const bool enough =
      !data.checkEnough || PopUpViewManager::haveEnoughCurrency(data.id, data.amount, false, nullptr);
  // The caller's font counts only while the player holds enough; a shortage takes the standard
  // style so that the red fill can show.
  if (data.ownStyle && enough) {
    setLabelStyle(amountLabel_, data.fontDefinition, data.shadow, data.shadowColour, 1);
  } else {
    engine::FontDefinition style = createStrokeByArgs(kFontSize, info.lightColor, false, kBlack, false);
    style.alignment = engine::TextHAlignment::Left;
    if (!enough) style.fontFillColor = kShort;
    setLabelStyle(amountLabel_, style, data.shadow, data.shadowColour, 1);
  }

  if (data.order == 0) {
    amountLabel_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    icon_->setPositionX(icon_->getBoundingBox().size.width * 0.5f);
    gComponentFollowLayout(icon_, data.spacing, data.order, amountLabel_, nullptr);
  } else {
    amountLabel_->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    gComponentFollowLayout(amountLabel_, data.spacing, data.order, icon_, nullptr);
  }
  const engine::Size iconSize = icon_->getBoundingBox().size;
  const engine::Size amountSize = amountLabel_->getBoundingBox().size;
  // An icon 40 wide and 40 high, an amount 60 by 30 and a spacing of 5 give 105 by 40; the icon
  // then sits at y 20 and the amount at 19.
  setContentSize(engine::Size(iconSize.width + amountSize.width + data.spacing,
                              std::max(iconSize.height, amountSize.height)));
  const float height = getContentSize().height;
  icon_->setPositionY(height * 0.5f);
  amountLabel_->setPositionY(height * 0.5f - 1.0f);
}
