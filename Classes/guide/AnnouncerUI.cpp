/*
 * Plays a queue of announcer texts in a bubble beside an animated character. Once the layout is
 * loaded, playEnterAnim runs the frame animation, opens the bubble and calls nextTxt. From there
 * nextTxt keeps itself going: it takes one entry from each list, types the text, holds it and
 * calls itself again, until the text list is empty and playExitAnim closes the bubble. The chain
 * lives in the actions of m_textNode, so stopping them stops the queue.
 */
#include "guide/AnnouncerUI.h"

#include "Common/BattleEffectSounds.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/CallFuncInterval.h"
#include "Common/component/DragonBonesSprite.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "guide/GuideArt.h"

namespace {
constexpr const char* kFrameFirst = "guideMiniMapAni/bg_0.png";
constexpr const char* kFramePattern = "guideMiniMapAni/bg_%d.png";

DragonBonesSprite* character(const char* name, int tag) {
  const std::string base = std::string("panel/guideCorrespondent/") + name;
  DragonBonesSprite* figure = DragonBonesSprite::create(base + "_ske.json", base + "_tex.json", "Armature", name, "idle");
  if (!figure) return nullptr;
  figure->setScale(1.0f);
  figure->setPosition(engine::Vec2(-5.0f, 5.0f));
  figure->setTag(tag);
  return figure;
}
}  // namespace

AnnouncerUI* AnnouncerUI::showUI() { return loadLayout<AnnouncerUI, AnnouncerUILoader>("AnnouncerUI", kLayout); }

bool AnnouncerUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_textNode", engine::Node, m_textNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_dialogNode", engine::Node, m_dialogNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headAniNode", engine::Node, m_headAniNode);
  return false;
}

// Must have run before playEnterAnim, which uses frame_ without a check.
void AnnouncerUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  printer_.initNormal(m_textNode);
  if (m_headAniNode) {
    if (DragonBonesSprite* one = character("yingdaoyuan1", kCharacterOneTag)) m_headAniNode->addChild(one);
    if (DragonBonesSprite* two = character("yingdaoyuan2", kCharacterTwoTag)) {
      // Both figures stay loaded and setNpc switches between them by visibility; the first is the
      // one shown at the start.
      two->setVisible(false);
      m_headAniNode->addChild(two);
    }
  }
  guideart::loadSheet();
  frame_ = guideart::sprite(kFrameFirst);
  frame_->setPosition(engine::Vec2(0.0f, 0.0f));
  frame_->setTag(kFrameTag);
  frame_->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
  frame_->setScale(1.0f);
  addChild(frame_, 1);
}

void AnnouncerUI::setNpc(int npc) {
  engine::Node* one = m_headAniNode ? m_headAniNode->getChildByTag(kCharacterOneTag) : nullptr;
  engine::Node* two = m_headAniNode ? m_headAniNode->getChildByTag(kCharacterTwoTag) : nullptr;
  // Without both figures, or for a number other than 1 and 2, the current figure stays.
  if (!one || !two || (npc != 1 && npc != 2)) return;
  one->setVisible(npc == 1);
  two->setVisible(npc == 2);
}

void AnnouncerUI::playEnterAnim() {
  exited_ = false;
  setVisible(true);
  // Drops an entrance still running, whose callback would otherwise start the texts a second time.
  frame_->stopAllActions();
  if (m_dialogNode) m_dialogNode->setScale(0.0f);
  if (m_headAniNode) m_headAniNode->setVisible(true);
  std::vector<engine::FiniteTimeAction*> steps;
  if (engine::Animate* animate = ActionFactory::createAnimate(guideart::kSheet, kFramePattern, kFrameDelay, 0.0f)) {
    steps.push_back(animate);
  }
  steps.push_back(engine::DelayTime::create(kBubbleDelay));
  steps.push_back(engine::CallFunc::create([this] {
    if (m_dialogNode) m_dialogNode->runAction(engine::ScaleTo::create(kBubbleTime, 1.0f));
    nextTxt();
  }));
  frame_->runAction(engine::Sequence::create(steps));
}

// exited_ turns true at once, while the node stays visible until the bubble has shrunk,
// kBubbleTime later.
void AnnouncerUI::playExitAnim() {
  exited_ = true;
  if (!m_dialogNode) {
    setVisible(false);
    return;
  }
  m_dialogNode->runAction(engine::Sequence::create(
      {engine::ScaleTo::create(kBubbleTime, 0.0f), engine::CallFunc::create([this] { setVisible(false); })}));
}

void AnnouncerUI::nextTxt() {
  if (dialogList.empty()) {
    playExitAnim();
    return;
  }
  // Copied, because pop_front destroys the string that front() refers to.
  const std::string text = dialogList.front();
  dialogList.pop_front();
  const float length = printer_.initPrinter(text);
  holdTime_ = kDefaultHold;
  if (!timeList.empty()) {
    // The entries are milliseconds: 1500 holds for 1.5 s, while 0 or a missing entry leaves the 2
    // s default.
    if (timeList.front() > 0) holdTime_ = static_cast<float>(timeList.front()) * 0.001f;
    timeList.pop_front();
  }
  if (m_textNode) {
    // Removes the pending steps of the previous text, so that a direct call of nextTxt does not
    // leave two chains running.
    m_textNode->stopAllActions();
    std::vector<engine::FiniteTimeAction*> steps =
        GuidePrinter::printActions(length, this, &AnnouncerUI::onShowTxt, [this] { onShowTxtEnd(); });
    steps.push_back(engine::DelayTime::create(holdTime_));
    steps.push_back(engine::CallFunc::create([this] { nextTxt(); }));
    m_textNode->runAction(engine::Sequence::create(steps));
  }
  if (!voiceList.empty()) {
    const std::string voice = voiceList.front();
    // An empty voice is taken off the list as well, which keeps the voices in step with the texts.
    voiceList.pop_front();
    if (!voice.empty()) BattleEffectSounds::current().playEffect(voice, kVoiceGapMs, 0.0f, 1.0f);
  }
}

void AnnouncerUI::onShowTxt(float t) {
  // The printer's float result is read as a yes or no, with 0.5 as the dividing line.
  if (printer_.onShowTxt(t) > 0.5f) onShowContinue();
}
