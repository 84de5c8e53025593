/*
 * Builds three tip boxes and slides them between a home position and a place 400 points to the
 * left or 200 above. The visible flag is the state that picks the path: a text for a hidden box
 * starts a slide in, and an empty text slides a visible box out and hides it in a closing
 * callback. Home must be set before the first text, because each slide reads its target from it
 * when it starts. The two side boxes change their text in place, while the task box can run a
 * whole sequence of tick, slide and swap.
 */
#include "guide/GuideTips.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/DragonBonesSprite.h"
#include "Common/component/EfRichText.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "foundation/LayoutHelpers.h"
#include "foundation/TimeUtils.h"
#include "guide/GuideArt.h"

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kTitleShadow(0, 174, 255);

// A node's own flag says nothing about a hidden parent, so the walk goes up to the root and one
// hidden ancestor is enough for false.
bool shownWithAncestors(const engine::Node* node) {
  for (const engine::Node* walk = node; walk; walk = walk->getParent()) {
    if (!walk->isVisible()) return false;
  }
  return true;
}

engine::Label* styledLabel(float systemSize, int styleSize, engine::Color3B colour, bool shadow) {
  engine::Label* label = engine::Label::createWithSystemFont("", guideart::kFont, systemSize);
  engine::FontDefinition style = createStrokeByArgs(styleSize, colour, false, engine::Color3B(), false);
  setLabelStyle(label, style, shadow, kTitleShadow, 1);
  return label;
}

}  // namespace

// A slide moves the tip through its own position setter: the home position
// changes only while no slide runs.
#define IV_GUIDE_TIP_HOME(Class)                                       \
  void Class::setPosition(const engine::Vec2& position) {              \
    if (getNumberOfRunningActions() == 0) home_ = position;            \
    GuideElementBase::setPosition(position);                           \
  }

// Any action running on the node counts, not only a slide. A position given meanwhile is applied
// but not remembered as home.
IV_GUIDE_TIP_HOME(CountDownTip)
IV_GUIDE_TIP_HOME(ProposalTip)
IV_GUIDE_TIP_HOME(TriggerTip)
#undef IV_GUIDE_TIP_HOME

// --- CountDownTip ---

bool CountDownTip::init() {
  if (!GuideElementBase::init()) return false;
  guideart::loadSheet();
  background_ = guideart::nineSlice("guideTimeBg.png", engine::Rect(10, 40, 390, 40));
  background_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  // The width stays that of the art; only the height is fixed.
  background_->setPreferredSize(engine::Size(background_->getContentSize().width, 105.0f));
  addChild(background_);
  title_ = styledLabel(24, 32, kWhite, true);
  title_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  title_->setPosition(engine::Vec2(16.0f, 24.0f));
  addChild(title_);
  engine::Sprite* clock = guideart::sprite("guideTimeIco.png");
  clock->setPosition(engine::Vec2(38.0f, -22.0f));
  addChild(clock);
  time_ = styledLabel(24, 32, engine::Color3B(24, 201, 0), false);
  time_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  time_->setPositionY(clock->getPositionY());
  addChild(time_);
  gComponentFollowLayout(clock, 5.0f, 0, time_, nullptr);
  return true;
}

// Shows the box with a title or, for an empty one, slides it out. The time label is not touched
// here.
void CountDownTip::showTip(const std::string& title) {
  const engine::Vec2 away = home_ - engine::Vec2(kOffside, 0.0f);
  if (!title.empty()) {
    title_->setString(title);
    // A box that is already visible takes only the new title; its running actions are left alone.
    if (isVisible()) return;
    stopAllActions();
    // The base setter is called on purpose: with the actions just stopped, the tip's own setter
    // would store this place as home. A home x of 100 would turn into -300 and the slide would end
    // where it began.
    GuideElementBase::setPosition(away);
    setVisible(true);
    runAction(engine::MoveTo::create(kSlide, home_));
    return;
  }
  if (!isVisible()) return;
  // The box counts as visible until the callback at the end, so a second empty title on the way
  // out starts a new 0.2 s slide from the current place.
  stopAllActions();
  runAction(engine::Sequence::create(
      {engine::MoveTo::create(kSlide, away), engine::CallFunc::create([this] { setVisible(false); })}));
}

// The box runs no clock of its own: the shown time moves only when a caller passes new seconds,
// which are narrowed to 32 bits.
void CountDownTip::updateCountDown(int64_t seconds) {
  time_->setString(TimeUtils::Util_getHourMinSec(static_cast<int32_t>(seconds), true, false));
}

// --- ProposalTip ---

bool ProposalTip::init() {
  if (!GuideElementBase::init()) return false;
  guideart::loadSheet();
  background_ = guideart::nineSlice("guideProposalBg.png", engine::Rect(10, 10, 360, 41));
  background_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  addChild(background_);
  mark_ = DragonBonesSprite::create("panel/guideExclamationMark/tanghao_ske.json",
                                    "panel/guideExclamationMark/tanghao_tex.json", "MovieClip", "tanghao", "tanghao");
  // The tip works without the mark; the text starts at x 70 either way.
  if (mark_) {
    mark_->setPosition(engine::Vec2(31.0f, 1.0f));
    addChild(mark_);
  }
  tipLabel_ = styledLabel(30, 32, kWhite, true);
  tipLabel_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  tipLabel_->setPosition(engine::Vec2(70.0f, 0.0f));
  addChild(tipLabel_);
  // The holder groups the explanation's box and label, so that one visible flag opens and closes
  // both. Their top left anchors make them grow downwards from below the tip.
  explainHolder_ = engine::Node::create();
  explainHolder_->setPosition(engine::Vec2(5.0f, -40.0f));
  explainHolder_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  addChild(explainHolder_);
  explainBox_ = guideart::nineSlice("guideProposalTipBg.png", engine::Rect(140, 40, 4, 10));
  explainBox_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  explainHolder_->addChild(explainBox_);
  explainLabel_ = engine::Label::createWithSystemFont("", guideart::kFont, 24, engine::Size(400.0f, 0.0f));
  engine::FontDefinition style = createStrokeByArgs(24, engine::Color3B(165, 188, 228), false, engine::Color3B(), false);
  setLabelStyle(explainLabel_, style, false, engine::Color3B(), 0);
  explainLabel_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  explainLabel_->setPosition(engine::Vec2(20.0f, -20.0f));
  explainHolder_->addChild(explainLabel_);
  explainHolder_->setVisible(false);
  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this](engine::Touch* t, engine::TouchEvent* e) { return onTouchBegan(t, e); };
  listener->onTouchEnded = [this](engine::Touch* t, engine::TouchEvent* e) { onTouchEnded(t, e); };
  // The callbacks hold a plain pointer to the tip, so the listener must not outlive it; the
  // destructor takes it out again.
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener, this);
  listener_ = listener;
  setContentSize(background_->getContentSize());
  return true;
}

ProposalTip::~ProposalTip() {
  // Null when init stopped before the listener was made.
  if (listener_) engine::TouchDispatcher::getInstance().removeListener(listener_);
}

void ProposalTip::showTip(const std::string& tip, const std::string& explain) {
  const engine::Vec2 away = home_ - engine::Vec2(kOffside, 0.0f);
  if (!tip.empty()) {
    tipLabel_->setString(tip);
    // The label starts at x 70, so 140 extra leaves 70 on each side: a text 200 wide gives a
    // background 340 wide.
    background_->setPreferredSize(
        engine::Size(tipLabel_->getContentSize().width + 140.0f, background_->getContentSize().height));
    // The touch test measures the content size, so it has to follow each change of the background.
    setContentSize(background_->getContentSize());
    if (!isVisible()) {
      stopAllActions();
      GuideElementBase::setPosition(away);
      setVisible(true);
      runAction(engine::MoveTo::create(kSlide, home_));
    }
  } else if (isVisible()) {
    // The old tip text stays on the box while it slides out.
    stopAllActions();
    runAction(engine::Sequence::create(
        {engine::MoveTo::create(kSlide, away), engine::CallFunc::create([this] { setVisible(false); })}));
  }
  // The explanation is replaced on every call, with or without a tip; opening and closing it is
  // left to showTipExplain.
  explainLabel_->setString(explain);
  const engine::Size text = explainLabel_->getContentSize();
  // The label sits 20 in from the box's top left corner, so 40 extra gives a margin of 20 all
  // round: a text of 400 by 60 gets a box of 440 by 100.
  explainBox_->setPreferredSize(engine::Size(text.width + 40.0f, text.height + 40.0f));
}

void ProposalTip::showTipExplain(bool shown) {
  // An empty explanation never opens, even on a tap.
  explainHolder_->setVisible(shown && !explainLabel_->getString().empty());
}

bool ProposalTip::isTouchInside(const engine::Touch* touch) const {
  if (!touch || !getParent()) return false;
  // The bounding box is in the parent's coordinates, so the touch point is converted to the same
  // space.
  const engine::Vec2 point = getParent()->convertToNodeSpace(touch->getLocation());
  engine::Rect box = getBoundingBox();
  // The background is anchored at its left middle, so it reaches as far below the tip's origin as
  // above it. The box is moved down by half to match: for a height of 60, a range from 100 to 160
  // becomes 70 to 130.
  box.origin.y -= box.size.height * 0.5f;
  return box.containsPoint(point);
}

// Claiming the touch is what brings its end to onTouchEnded. A touch elsewhere, or on a tip hidden
// by itself or a parent, closes the explanation at once. The explanation's own box is not part of
// the tested area.
bool ProposalTip::onTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
  if (isTouchInside(touch) && shownWithAncestors(this)) return true;
  showTipExplain(false);
  return false;
}

// Opens only if the finger is lifted inside the tip too; a press dragged out closes the
// explanation. A second tap does not toggle it shut.
void ProposalTip::onTouchEnded(engine::Touch* touch, engine::TouchEvent*) {
  showTipExplain(isTouchInside(touch) && shownWithAncestors(this));
}

// --- TriggerTip ---

TriggerTip* TriggerTip::showUI() { return loadLayout<TriggerTip, TriggerTipLoader>("TriggerTip", kLayout); }

bool TriggerTip::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipLabelBg", engine::NineSliceSprite, m_tipLabelBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipNode", engine::Node, m_tipNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tickAni", engine::Sprite, m_tickAni);
  return false;
}

void TriggerTip::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  guideart::loadSheet();
  // Without the text node there is no rich text: the tip string then reads as empty and
  // setTextAtOnce does nothing.
  if (!m_tipNode) return;
  // Kept from the layout because setTextAtOnce puts this size back for every text.
  textSize_ = m_tipNode->getContentSize();
  richText_ = EfRichText::create();
  richText_->setVerticalAlignment(engine::TextVAlignment::Center);
  richText_->setHorizontalAlignment(engine::TextHAlignment::Left);
  richText_->setString("");
  richText_->setContentSize(textSize_);
  richText_->setDimension(engine::Size(textSize_.width, 0.0f));
  richText_->commitSetting();
  m_tipNode->addChild(richText_);
  if (m_tickAni) m_tickAni->setVisible(false);
}

// During an animated swap this is still the old text until the takeText callback has run.
std::string TriggerTip::getTipString() const { return richText_ ? richText_->getString() : std::string(); }

// Commits twice: first with the new text, then again after the node and the rich text have been
// given the layout's size back, so the final layout uses the fixed width whatever the text.
void TriggerTip::setTextAtOnce(const std::string& text) {
  if (!richText_) return;
  richText_->setString(text);
  richText_->commitSetting();
  m_tipNode->setContentSize(textSize_);
  richText_->setContentSize(textSize_);
  richText_->setDimension(engine::Size(textSize_.width, 0.0f));
  richText_->commitSetting();
}

// Puts the first frame back as well, so the next tick starts from an unticked mark.
void TriggerTip::resetTick() {
  if (!m_tickAni) return;
  m_tickAni->stopAllActions();
  guideart::setFrame(m_tickAni, "guideMissionTickAni/0.png");
  m_tickAni->setVisible(false);
}

// Starts the check mark on its own sprite at once and returns only the wait. It must therefore be
// called right when the sequence starts, with the wait as its first action. Without the animation
// the wait of 1 s remains.
engine::FiniteTimeAction* TriggerTip::tickOff() {
  if (m_tickAni) {
    m_tickAni->setVisible(true);
    if (engine::Animate* tick = ActionFactory::createAnimate(guideart::kSheet, "guideMissionTickAni/%d.png",
                                                              kTickFrame, 0.0f)) {
      m_tickAni->runAction(tick);
    }
  }
  return engine::DelayTime::create(kTickWait);
}

void TriggerTip::setTipString(const std::string& text, bool animated, bool immediate) {
  if (text == getTipString()) return;
  if (!animated) {
    // Only the text changes here; position, visibility and running actions stay as they are.
    setTextAtOnce(text);
    return;
  }
  const engine::Vec2 above = home_ + engine::Vec2(0.0f, kAbove);
  if (!text.empty()) {
    // Stopping a sequence also drops its closing callback, so the flag is raised again here and
    // lowered by the new sequence.
    stopAllActions();
    inAction_ = true;
    // The text is captured by value, since the callback runs after the caller's string may be
    // gone.
    auto takeText = engine::CallFunc::create([this, text] {
      setTextAtOnce(text);
      resetTick();
    });
    auto done = engine::CallFunc::create([this] { inAction_ = false; });
    if (!isVisible()) {
      setTextAtOnce(text);
      GuideElementBase::setPosition(above);
      setVisible(true);
      runAction(engine::Sequence::create({engine::MoveTo::create(kSlide, home_), done}));
    } else if (!immediate) {
      // Ticks for 1 s, leaves upwards, swaps the text at the top and returns: 1.4 s in all.
      runAction(engine::Sequence::create({tickOff(), engine::MoveTo::create(kSlide, above), takeText,
                                          engine::MoveTo::create(kSlide, home_), done}));
    } else {
      // Without the tick the trip takes 0.4 s, and takeText comes after the return instead of at
      // the top.
      if (m_tickAni) m_tickAni->setVisible(false);
      runAction(engine::Sequence::create(
          {engine::MoveTo::create(kSlide, above), engine::MoveTo::create(kSlide, home_), takeText, done}));
    }
    return;
  }
  if (!isVisible()) return;
  stopAllActions();
  inAction_ = true;
  // Hiding comes before the tick is reset, so the mark is not seen jumping back to its first
  // frame.
  auto last = engine::CallFunc::create([this] {
    setVisible(false);
    resetTick();
    inAction_ = false;
  });
  // Leaving takes 1.2 s with the tick and 0.2 s without.
  if (!immediate) {
    runAction(engine::Sequence::create({tickOff(), engine::MoveTo::create(kSlide, above), last}));
  } else {
    if (m_tickAni) m_tickAni->setVisible(false);
    runAction(engine::Sequence::create({engine::MoveTo::create(kSlide, above), last}));
  }
}
