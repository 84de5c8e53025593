/*
 * Shows queued texts one at a time, with taps setting the pace. Callers fill dialogList, open the
 * box with playEnterAnim and start the first text with nextTxt. That method gives the text to the
 * printer and runs timed actions on the text node, which call onShowTxt while printing and
 * onShowTxtEnd at the end. The flag printing_ decides whether a tap completes the current text or
 * asks for the next one.
 */
#include "guide/DialogUI.h"

#include "Common/PopUpViewManager.h"
#include "Common/component/CallFuncInterval.h"
#include "Common/component/DragonBonesSprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/draw/LayerColor.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "info/PlayerInfo.h"

namespace {
void show(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}
}  // namespace

DialogUI* DialogUI::showUI() { return loadLayout<DialogUI, DialogUILoader>("DialogUI", kLayout); }

bool DialogUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_textNode", engine::Node, m_textNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_nextSprite", engine::Sprite, m_nextSprite);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_downNode", engine::Node, m_downNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_npcNode", engine::Node, m_npcNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_nextBtn", engine::ControlButton, m_nextBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_maskBg", engine::LayerColor, m_maskBg);
  return false;
}

void DialogUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  printer_.initNormal(m_textNode);
  if (m_npcNode) {
    if (DragonBonesSprite* figure = DragonBonesSprite::createPlayerDragonBonesSprite()) {
      // An odd head id such as 7 gives a scale of 0.8, an even one such as 8 gives 0.9.
      figure->setScale(PlayerInfo::instance(true)->getHead() % 2 != 0 ? 0.8f : 0.9f);
      figure->setTag(kFigureTag);
      figure->setPositionY(kFigureY);
      m_npcNode->addChild(figure);
    }
  }
  // The box starts closed, in line with exited_ being true at first. The casts give the list's
  // elements one common type, which the deduction needs.
  for (engine::Node* part : {static_cast<engine::Node*>(m_maskBg), m_downNode, m_npcNode,
                             static_cast<engine::Node*>(m_nextBtn), static_cast<engine::Node*>(m_nextSprite)}) {
    show(part, false);
  }
  if (m_nextBtn) {
    m_nextBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onButtonClicked_Next(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

// Shows no text and leaves the next sign alone; nextTxt and onShowTxtEnd switch that sign.
void DialogUI::playEnterAnim(bool plain) {
  show(m_npcNode, !plain);
  show(m_maskBg, !plain);
  show(m_downNode, true);
  show(m_nextBtn, true);
  exited_ = false;
}

void DialogUI::playExitAnim() {
  show(m_downNode, false);
  show(m_npcNode, false);
  show(m_maskBg, false);
  show(m_nextBtn, false);
  exited_ = true;
}

void DialogUI::nextTxt() {
  if (dialogList.empty()) {
    playExitAnim();
    return;
  }
  // Copied, not referenced, since pop_front destroys the element.
  const std::string text = dialogList.front();
  dialogList.pop_front();
  const float length = printer_.initPrinter(text);
  printing_ = true;
  show(m_nextSprite, false);
  if (!m_textNode) return;
  // Actions left from an earlier text would go on calling onShowTxt and could end the new text too
  // soon.
  m_textNode->stopAllActions();
  m_textNode->runAction(engine::Sequence::create(
      GuidePrinter::printActions(length, this, &DialogUI::onShowTxt, [this] { onShowTxtEnd(); })));
}

void DialogUI::onShowTxt(float t) {
  if (printer_.onShowTxt(t) > kQuickShowFrom) onShowContinue();
}

void DialogUI::onShowTxtEnd() {
  printing_ = false;
  show(m_nextSprite, true);
}

void DialogUI::onSHowTxtQuick() {
  // Stopped first, so that no later onShowTxt step follows showAll. The stopped sequence no longer
  // reaches its end callback, so onShowTxtEnd is called by hand.
  if (m_textNode) m_textNode->stopAllActions();
  onShowTxtEnd();
  printer_.showAll();
}

void DialogUI::onButtonClicked_Next(engine::Object*, int) {
  if (!printing_) {
    nextTxt();
  } else if (printer_.getPrintValue() > kQuickShowFrom) {
    onSHowTxtQuick();
  }
}
