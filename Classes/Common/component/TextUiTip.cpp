/*
 * Shows one message as outlined text, holds it, fades it and then takes itself off the stage. init
 * must succeed before runTipAction, which needs the label and the copied message; the action
 * sequence ends in tipActionEnd, which detaches the tip and tells listeners.
 */
#include "Common/component/TextUiTip.h"

#include "Common/LabelStyle.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"

namespace {

constexpr const char* kSystemFont = "Helvetica";
constexpr float kSystemFontSize = 24.0f;
constexpr int kStyleSize = 30;
constexpr engine::Color3B kSuccess{0, 204, 255};
constexpr engine::Color3B kFailure{255, 26, 12};
constexpr engine::Color3B kBlack{0, 0, 0};

}  // namespace

TextUiTip* TextUiTip::create(_MessageInfo* info) {
  auto* tip = new TextUiTip();
  if (!tip->init(info)) {
    tip->release();
    return nullptr;
  }
  tip->autorelease();
  return tip;
}

bool TextUiTip::init(_MessageInfo* info) {
  if (!engine::Node::init() || !info) return false;
  // A copy is kept because runTipAction reads the duration later, when the caller's message may be
  // gone.
  m_info = *info;
  m_label = engine::Label::createWithSystemFont(info->text, kSystemFont, kSystemFontSize);
  m_label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  engine::FontDefinition style =
      createStrokeByArgs(kStyleSize, info->isSuccess ? kSuccess : kFailure, true, kBlack, false);
  setLabelStyle(m_label, style, true, kBlack, 1);

  const engine::Size window = engine::Director::getInstance()->getWinSize();
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The height is read after the style is applied, since the font size and outline decide how tall
  // the text is.
  setContentSize(engine::Size(window.width, m_label->getContentSize().height));
  m_label->setPosition(window.width / 2, 0.0f);
  addChild(m_label);
  setPosition(window.width / 2, window.height * kBaseHeight);
  return true;
}

void TextUiTip::runTipAction() {
  // The label runs the sequence, so the fade acts on the text itself. With a duration of 2 the end
  // comes after about 3 seconds: 2 held and 1 fading.
  m_label->runAction(engine::Sequence::create({engine::DelayTime::create(m_info.duration),
                                               engine::FadeOut::create(kFadeOutSeconds),
                                               engine::CallFunc::create([this] { tipActionEnd(); })}));
}

void TextUiTip::tipActionEnd() {
  // The end's listener may let go of the last reference to this tip.
  engine::RefPtr<TextUiTip> keep(this);
  // Detached before the event goes out, so listeners run when the tip no longer has a parent.
  removeFromParent();
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kUiTipEndEvent);
}
