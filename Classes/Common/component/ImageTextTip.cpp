/*
 * Builds a toast as a small tree: the icon and the label are children of the background, while the
 * cross and the box are children of the icon and so move with it. init makes the parts at their
 * parents' centres, then sets icon and label side by side; without an icon the label stays
 * centred.
 */
#include "Common/component/ImageTextTip.h"

#include "Common/component/TipColours.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "foundation/LayoutHelpers.h"

namespace {

constexpr float kFontSize = 26.0f;
constexpr int kCrossZ = 2;
constexpr int kBoxZ = 1;
constexpr int kCentredRow = 1;

engine::Vec2 centreOf(const engine::Node* node) {
  return engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2);
}

}  // namespace

ImageTextTip* ImageTextTip::create(_MessageInfo* info) { return createTip<ImageTextTip>(info); }

bool ImageTextTip::init(_MessageInfo* info) {
  // A null info fails here, so the lines below can read it unchecked.
  if (!BaseTip::init(info) || !info) return false;
  background_ = addSheetBackground(kBackgroundFrame);
  if (!background_) return false;

  if (info->imageId == 1 || info->imageId == 2) {
    icon_ = engine::Sprite::createWithSpriteFrameName(kIconFrame);
    if (!icon_) return false;
    icon_->setPosition(centreOf(background_));
    if (info->imageId == 2) {
      engine::Sprite* cross = engine::Sprite::createWithSpriteFrameName(kCrossFrame);
      if (!cross) return false;
      cross->setPosition(centreOf(icon_));
      icon_->addChild(cross, kCrossZ);
    }
    background_->addChild(icon_);
  }

  label_ = engine::Label::createWithSystemFont(info->text, tipcolours::kSystemFont, kFontSize, engine::Size(),
                                               engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  label_->setTextColor(tipcolours::textColour(info->isSuccess));
  if (icon_) {
    box_ = engine::Sprite::createWithSpriteFrameName(info->isSuccess ? kSuccessBoxFrame : kFailureBoxFrame);
    if (!box_) return false;
    box_->setPosition(centreOf(icon_));
    // The z-orders decide what covers what: the cross (2) stays above the box (1) although it was
    // added earlier.
    icon_->addChild(box_, kBoxZ);
  }
  label_->setPosition(centreOf(background_));
  background_->addChild(label_);
  if (icon_) {
    // The closing null ends the argument list. The row is laid out last because it needs the size
    // of the finished label.
    gHLinearLayoutNodes(background_->getContentSize().width / 2, kIconGap, kCentredRow, icon_, label_, nullptr);
  }
  return true;
}

void ImageTextTip::runTipAction() { runUpperEntrance(); }
