/*
 * Builds the toast's background and text in init and leaves the entrance movement to an inherited
 * action; a null message or a missing background makes init fail.
 */
#include "Common/component/TextTip.h"

#include "Common/component/TipColours.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"

TextTip* TextTip::create(_MessageInfo* info) { return createTip<TextTip>(info); }

bool TextTip::init(_MessageInfo* info) {
  if (!BaseTip::init(info) || !info) return false;
  background_ = addSheetBackground(kBackgroundFrame);
  if (!background_) return false;

  label_ = engine::Label::createWithSystemFont(info->text, tipcolours::kSystemFont, 24, engine::Size(500, 600),
                                               engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  label_->setTextColor(tipcolours::textColour(info->isSuccess));
  // The label is a child of the background, so its centre is worked out in the background's own
  // coordinates.
  const engine::Size size = background_->getContentSize();
  label_->setPosition(size.width / 2, size.height / 2);
  background_->addChild(label_);
  return true;
}

void TextTip::runTipAction() { runUpperEntrance(); }
