/*
 * Runs the title strip that full-screen hall screens embed. Once the layout's nodes are bound,
 * onNodeLoaded styles them, connects the buttons, starts the effects and shows first values, after
 * which the handlers registered in init keep amounts and network icon current. The owning screen
 * sets the title and the return action from outside. Mail, settings, amounts and network display
 * are delegated to parts_.
 */
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

#include <memory>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/ControlButtonBase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "network/SoundManager.h"

namespace {

constexpr int kTouchUpInside = 32;

}  // namespace

void HallTopBar::installLoader() {
  PopUpViewManager::installNodeClass(kClassName, [] { return std::make_unique<HallTopBarLoader>(); });
}

bool HallTopBar::init() {
  if (!BaseView::init()) return false;
  // refresh and netRttRefresh are reached through these two handlers, whose casts rely on the
  // registered view being this bar.
  parts_.listen(
      this, [](BaseView* view, engine::CustomEvent* event) { static_cast<HallTopBar*>(view)->netRttRefresh(event); },
      [](BaseView* view, engine::CustomEvent* event) { static_cast<HallTopBar*>(view)->refresh(event); });
  return true;
}

bool HallTopBar::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  // Names the shared parts do not claim go on to the members that only this strip has.
  if (target == this && parts_.bind(memberName, node)) return true;
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rtnButton", engine::ControlButton, rtnButton_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tileLabel", engine::Label, tileLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_imgTile", engine::Sprite, imgTile_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_infoNode", engine::Node, infoNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_titleEffect", engine::Sprite, titleEffect_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_returnButtonEffect", engine::Sprite, returnButtonEffect_);
  return false;
}

void HallTopBar::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  parts_.styleAmounts(25, engine::Color3B{148, 161, 176});
  if (tileLabel_) {
    engine::FontDefinition style = createStrokeByArgs(40, engine::Color3B{255, 255, 255}, false,
                                                      engine::Color3B{72, 148, 220}, true);
    setLabelStyle(tileLabel_, style, true, engine::Color3B{72, 148, 220}, 0);
  }
  // The return button shares the handler with the others, so toTouchButton needs a branch for any
  // button added to this list.
  for (engine::ControlButton* button : {parts_.settingBtn, parts_.diamondAddBtn, parts_.goldAddBtn, rtnButton_}) {
    if (!button) continue;
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int controlEvent) { toTouchButton(sender, controlEvent); },
        kTouchUpInside);
  }
  // The cast gives null both for an unbound button and for one of another class, and the sound is
  // then left as it is.
  if (auto* back = dynamic_cast<ControlButtonBase*>(rtnButton_)) back->setSoundConfig("viewBack", kSoundTypeHallEffect);
  parts_.setUpButtons(this);
  createAnimation();
  refresh(nullptr);
  // A starting value of 100 ms, so the icon shows a state before the first network event replaces
  // it.
  setRtt(100);
}

// Text and picture titles exclude each other: this and setImgTitle each show their own node and
// hide the other's, so the last call decides.
void HallTopBar::setTile(std::string title) {
  if (tileLabel_) {
    tileLabel_->setVisible(true);
    tileLabel_->setString(title);
  }
  if (imgTile_) imgTile_->setVisible(false);
}

void HallTopBar::setImgTitle(std::string frameName) {
  if (tileLabel_) tileLabel_->setVisible(false);
  if (imgTile_) {
    imgTile_->setVisible(true);
    // No sheet is loaded here, so the name must be of a frame that is already available.
    imgTile_->setSpriteFrame(frameName);
  }
}

void HallTopBar::setInfoNodeVisible(bool visible) {
  if (infoNode_) infoNode_->setVisible(visible);
}

void HallTopBar::setRtt(int delayMs) { parts_.showNetwork(delayMs); }

void HallTopBar::netRttRefresh(engine::CustomEvent* event) { setRtt(hallNetworkDelayOf(event)); }

// Only the amounts depend on player data here; title and return action stay as the owner set them.
void HallTopBar::refresh(engine::CustomEvent*) { parts_.showAmounts(); }

void HallTopBar::gotoMailUI() { HallBarParts::gotoMailUI(); }

void HallTopBar::toTouchButton(engine::Object* sender, int /*controlEvent*/) {
  PopUpViewManager* stack = PopUpViewManager::instance(true);
  if (sender == parts_.settingBtn) {
    HallBarParts::gotoSettingUI();
  } else if (sender == parts_.diamondAddBtn) {
    // The open mall only switches to its tab; otherwise back to the hall main view.
    stack->backToMainHallWithID({3, 2}, nullptr, kMallViewId, {2});
  } else if (sender == parts_.goldAddBtn) {
    // The tab number appears twice: in {3, 3} for the way through the hall main view, and in {3}
    // for a mall that is already open.
    stack->backToMainHallWithID({3, 3}, nullptr, kMallViewId, {3});
  } else if (sender == rtnButton_) {
    // The owner may not have given an action yet, and calling an empty std::function would throw.
    if (returnAction_) returnAction_();
  }
}

void HallTopBar::createAnimation() {
  parts_.startSparkles();
  if (titleEffect_) {
    // A null action, like an unbound sprite, just leaves the effect out.
    if (auto* title = ActionFactory::createRepeatForever(HallBarParts::kSheet, "HallTopBarTitleEffect/%d.png", 0.08f, 0.0f)) {
      titleEffect_->runAction(title);
    }
  }
  if (returnButtonEffect_) {
    if (engine::Animate* back = ActionFactory::createAnimate(HallBarParts::kSheet, "HallTopBarReturnEffect/%d.png", 0.08f, 0.0f)) {
      // The title's action repeats by itself; this one is a single pass, so that a pause can be
      // put before it. Each round waits 0.67 seconds, plays the frames once and starts over.
      returnButtonEffect_->runAction(
          engine::RepeatForever::create(engine::Sequence::create({engine::DelayTime::create(0.67f), back})));
    }
  }
}

// The node is returned autoreleased, so it lasts only if a parent or another owner retains it.
engine::Node* HallTopBarLoader::createNode() const { return engine::createAutoreleased<HallTopBar>(); }
