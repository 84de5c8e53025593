#include "ui/Panels/hallUI/HallBackPackUI/LuckDrawOpenAniUI.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/EffectsLayer.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackInOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "network/SoundManager.h"

namespace {

const engine::Color3B kSkipColour{194, 212, 234};
const engine::Color3B kBlack{0, 0, 0};
constexpr float kOpenFrameSeconds = 0.05f;
constexpr float kCloseFrameSeconds = 0.06f;
constexpr float kEffectFrameSeconds = 0.06f;
constexpr float kLightDelay = 0.8f;
constexpr float kBounceGap = 0.15f;
constexpr float kListShiftStep = 87.0f;
constexpr float kListShiftDown = 85.0f;

// The actions that could be made: a frame family that is missing from the
// sheets gives no animation and the rest of its sequence still runs.
std::vector<engine::FiniteTimeAction*> present(std::initializer_list<engine::FiniteTimeAction*> actions) {
  std::vector<engine::FiniteTimeAction*> made;
  for (engine::FiniteTimeAction* action : actions) {
    if (action) made.push_back(action);
  }
  return made;
}

engine::Sequence* sequenceOf(std::initializer_list<engine::FiniteTimeAction*> actions) {
  return engine::Sequence::create(present(actions));
}

engine::Spawn* spawnOf(std::initializer_list<engine::FiniteTimeAction*> actions) {
  return engine::Spawn::create(present(actions));
}

engine::Sprite* spriteOf(const char* frameName) {
  if (!engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName)) return nullptr;
  return engine::Sprite::createWithSpriteFrameName(frameName);
}

engine::Animate* frames(const char* pattern, float delay) {
  return ActionFactory::createAnimate(LuckDrawOpenAniUI::kSheet, pattern, delay, 0.0f);
}

void playSound(const char* name) {
  SoundManager::instance(true)->playSystemSound(name, kSoundTypeHallEffect, 0, false);
}

}  // namespace

LuckDrawOpenAniUI* LuckDrawOpenAniUI::showUI() {
  BaseViewOption option = BaseViewOption::FullScreen(kViewId);
  option.hideBelow = false;
  option.darkenBelow = true;
  option.animate = PopUpAnimate_None;
  return dynamic_cast<LuckDrawOpenAniUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new LuckDrawOpenAniUILoader(), option));
}

LuckDrawOpenAniUI::~LuckDrawOpenAniUI() = default;

bool LuckDrawOpenAniUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                  engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBoxSprite", engine::Sprite, boxSprite_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBgBtn", EffectsLayer, bgBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pItemListNode", engine::Node, itemListNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSkipBtn", EffectsLayer, skipBtn_);
  return false;
}

void LuckDrawOpenAniUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  if (itemListNode_) listOrigin_ = itemListNode_->getPosition();
  const auto clicked = [this](engine::Object* sender) { onOpenBoxClicked(sender); };
  if (bgBtn_) {
    bgBtn_->setZoomOnTouchDown(false);
    bgBtn_->setCallback(clicked);
  }
  if (skipBtn_) {
    skipBtn_->setCallback(clicked);
    if (auto* label = dynamic_cast<engine::Label*>(skipBtn_->getChildByTag(1))) {
      engine::FontDefinition style = createStrokeByArgs(34, kSkipColour, false, kBlack, false);
      setLabelStyle(label, style, true, kBlack, 1);
    }
    // The skip layer is never shown, so no touch reaches it.
    skipBtn_->setVisible(false);
  }
}

void LuckDrawOpenAniUI::openBoxByData(std::vector<LuckDrawItemData> rewards) {
  for (LuckDrawItemData& reward : rewards) rewards_.push_back(reward);
  // Nothing to reveal: the overlay is dropped without being shown.
  if (rewards_.empty()) return;
  pushSelfToViewStack();
  char sheet[64];
  for (int i = 0; i < kNumberedSheets; ++i) {
    std::snprintf(sheet, sizeof sheet, kNumberedSheet, i);
    if (!engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) break;
  }
  startRound();
}

uint32_t LuckDrawOpenAniUI::roundCount() const {
  const size_t left = rewards_.size() > roundStart_ ? rewards_.size() - roundStart_ : 0;
  return static_cast<uint32_t>(std::min<size_t>(left, kSlotCount));
}

engine::Node* LuckDrawOpenAniUI::slot(int k) const { return itemListNode_ ? itemListNode_->getChildByTag(k) : nullptr; }

void LuckDrawOpenAniUI::startRound() {
  const uint32_t n = roundCount();
  if (itemListNode_) {
    engine::Vec2 position = listOrigin_;
    if (n < 6) position += engine::Vec2(kListShiftStep * static_cast<float>(5 - static_cast<int>(n)), -kListShiftDown);
    itemListNode_->setPosition(position);
  }
  if (n == 1) {
    playOpenBoxAni();
  } else {
    playMultipleOpenBoxAni();
  }
}

// --- One reward ----------------------------------------------------------------

void LuckDrawOpenAniUI::playOpenBoxAni() {
  busy_ = true;
  playSound(kOneSound);
  if (!boxSprite_) return;
  boxSprite_->runAction(sequenceOf({engine::CallFunc::create([this] { playBoxLightAni(); }),
                                    frames("openBox/%d.png", kOpenFrameSeconds), engine::CallFunc::create([this] {
                                      busy_ = false;
                                      showNextItemAni();
                                    })}));
}

void LuckDrawOpenAniUI::playBoxLightAni() {
  engine::Sprite* light = spriteOf("goldenLight/0.png");
  if (!light || !boxSprite_ || !boxSprite_->getParent()) return;
  light->setOpacity(0);
  light->setScale(5.0f);
  light->setPosition(engine::Vec2(-30.0f, 30.0f));
  boxSprite_->getParent()->addChild(light);
  lightSprite_ = light;
  light->runAction(sequenceOf({engine::DelayTime::create(kLightDelay), engine::FadeIn::create(0.5f)}));
  if (engine::RepeatForever* loop = ActionFactory::createRepeatForever(kSheet, "goldenLight/%d.png", 0.05f, 0.0f)) {
    light->runAction(loop);
  }
}

void LuckDrawOpenAniUI::showNextItemAni() {
  busy_ = true;
  ++revealIndex_;
  const LuckDrawItemData& reward = rewards_[revealIndex_ - 1];
  if (!boxSprite_ || !boxSprite_->getParent()) return;
  engine::Node* holder = engine::Node::create();
  engine::Node* icon = createItemByIdAndNum(reward.itemId, 0, kRevealIconSize);
  icon->setTag(kRevealIconTag);
  holder->addChild(icon);
  const engine::Vec2 boxAt = boxSprite_->getPosition();
  holder->setPosition(boxAt + engine::Vec2(0.0f, 80.0f));
  holder->setScale(0.5f);
  icon->setOpacity(0);
  if (engine::Sprite* mask = spriteOf(kMaskFrame)) {
    mask->setScale(0.9f);
    mask->setTag(kMaskTag);
    holder->addChild(mask);
  }
  icon->runAction(engine::FadeIn::create(0.2f));
  holder->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
  holder->runAction(sequenceOf({engine::MoveTo::create(0.2f, boxAt + engine::Vec2(0.0f, 285.0f)),
                                engine::CallFunc::create([this] { showItemEffect(); })}));
  singleReveal_ = holder;
  boxSprite_->getParent()->addChild(holder);
}

void LuckDrawOpenAniUI::showItemEffect() {
  engine::Node* holder = singleReveal_;
  if (!holder) return;
  if (engine::Sprite* flash = spriteOf("flashParticle/0.png")) {
    flash->setScale(3.5f);
    flash->setAnchorPoint(engine::Vec2(0.519f, 0.535f));
    holder->addChild(flash);
    flash->runAction(ActionFactory::createAnimateWithRemoveSelf(kSheet, "flashParticle/%d.png", kEffectFrameSeconds));
  }
  // The mask gives way to the item light on the holder's own timeline, so a
  // short flash that removes itself early cannot take the change with it.
  holder->runAction(sequenceOf({engine::DelayTime::create(0.42f), engine::CallFunc::create([holder] {
                                  holder->removeChildByTag(kMaskTag, true);
                                  engine::Sprite* light = spriteOf("itemLight/0.png");
                                  if (!light) return;
                                  light->setScale(1.6f);
                                  holder->addChild(light);
                                  engine::Animate* once = frames("itemLight/%d.png", kEffectFrameSeconds);
                                  light->runAction(sequenceOf({once ? engine::Repeat::create(once, 2) : nullptr,
                                                               engine::RemoveSelf::create(true)}));
                                })}));
  hideItemAni();
}

void LuckDrawOpenAniUI::hideItemAni() {
  engine::Node* holder = singleReveal_;
  if (!holder) return;
  engine::Node* icon = holder->getChildByTag(kRevealIconTag);
  engine::Node* runner = icon ? icon : holder;
  runner->runAction(sequenceOf({engine::DelayTime::create(4.0f), engine::CallFunc::create([this, holder] {
                                  holder->removeFromParentAndCleanup(true);
                                  singleReveal_ = nullptr;
                                  busy_ = false;
                                  if (revealIndex_ >= roundStart_ + roundCount()) showAllItems();
                                })}));
}

// --- Several rewards -----------------------------------------------------------

void LuckDrawOpenAniUI::playMultipleOpenBoxAni() {
  busy_ = true;
  playSound(kTenSound);
  if (!boxSprite_) return;
  boxSprite_->runAction(sequenceOf({engine::CallFunc::create([this] { playBoxExposureAni(); }),
                                    frames("openBox/%d.png", kOpenFrameSeconds), engine::CallFunc::create([this] {
                                      const uint32_t n = roundCount();
                                      for (uint32_t i = 0; i < n; ++i) {
                                        engine::Node* target = slot(static_cast<int>(i) + 1);
                                        if (!target) continue;
                                        target->runAction(
                                            sequenceOf({engine::DelayTime::create(static_cast<float>(i) * kBounceGap),
                                                        engine::CallFunc::create([this] { showSingleItem(); })}));
                                      }
                                    })}));
}

void LuckDrawOpenAniUI::playBoxExposureAni() {
  if (!boxSprite_) return;
  if (engine::Sprite* light = spriteOf("multipleOpenBoxLight/0.png"); light && boxSprite_->getParent()) {
    light->setOpacity(0);
    light->setScale(5.0f);
    light->setPosition(engine::Vec2(-14.0f, 107.0f));
    boxSprite_->getParent()->addChild(light);
    lightSprite_ = light;
    light->runAction(sequenceOf({engine::DelayTime::create(kLightDelay),
                                 spawnOf({engine::FadeIn::create(0.1f),
                                          frames("multipleOpenBoxLight/%d.png", kEffectFrameSeconds)})}));
  }
  if (engine::Sprite* scaleLight = spriteOf("openBoxScaleLight.png")) {
    const engine::Size box = boxSprite_->getContentSize();
    scaleLight->setPosition(engine::Vec2(box.width * 0.5f, box.height * 0.5f + 30.0f));
    scaleLight->setScale(0.5f);
    scaleLight->setVisible(false);
    boxSprite_->addChild(scaleLight);
    scaleLight->runAction(sequenceOf({engine::DelayTime::create(kLightDelay), engine::Show::create(),
                                      engine::ScaleTo::create(0.15f, 3.5f), engine::Hide::create()}));
  }
}

void LuckDrawOpenAniUI::showSingleItem() {
  ++revealIndex_;
  const uint32_t k = revealIndex_ - roundStart_;
  engine::Node* target = slot(static_cast<int>(k));
  const uint32_t n = roundCount();
  const auto bounced = [this, n] {
    if (++bounceCounter_ == static_cast<int32_t>(n)) itemsRuptureEffects();
  };
  if (!target) {
    bounced();
    return;
  }
  const LuckDrawItemData& reward = roundEntry(k);
  engine::Node* icon = createItemByIdAndNum(reward.itemId, reward.count, kBounceIconSize);
  icon->setTag(kSlotIconTag);
  icon->setVisible(false);
  target->addChild(icon);

  engine::Node* maskHolder = engine::Node::create();
  maskHolder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  maskHolder->setContentSize(engine::Size(kBounceIconSize, kBounceIconSize));
  maskHolder->setScaleX(0.3f);
  maskHolder->setScaleY(0.8f);
  maskHolder->setTag(kMaskTag);
  maskHolder->setPosition(engine::Vec2(0.0f, 0.0f));
  target->addChild(maskHolder);
  if (engine::Sprite* mask = spriteOf(kMaskFrame)) {
    mask->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    mask->setPosition(engine::Vec2(60.0f, 60.0f));
    mask->setScale(0.6f);
    mask->setTag(kMaskTag);
    mask->setOpacity(0);
    maskHolder->addChild(mask);
    mask->runAction(engine::FadeIn::create(0.06f));
  }
  maskHolder->runAction(sequenceOf(
      {spawnOf({engine::MoveTo::create(0.25f, engine::Vec2(0.0f, 82.0f)), engine::ScaleTo::create(0.25f, 1.2f)}),
       engine::MoveTo::create(0.1f, engine::Vec2(0.0f, 100.0f)),
       spawnOf({engine::MoveTo::create(0.1f, engine::Vec2(0.0f, 0.0f)), engine::ScaleTo::create(0.1f, 1.0f)}),
       engine::MoveTo::create(0.05f, engine::Vec2(0.0f, -15.0f)), engine::MoveTo::create(0.05f, engine::Vec2(0.0f, 0.0f)),
       engine::CallFunc::create(bounced)}));
}

void LuckDrawOpenAniUI::itemsRuptureEffects() {
  bounceCounter_ = 0;
  engine::Node* first = slot(1);
  if (!first) first = this;
  first->runAction(sequenceOf({engine::DelayTime::create(0.2f), engine::CallFunc::create([this] {
                                 const auto n = static_cast<int>(roundCount());
                                 for (int k = 1; k <= n; ++k) {
                                   engine::Node* target = slot(k);
                                   if (!target) continue;
                                   if (engine::Node* icon = target->getChildByTag(kSlotIconTag)) icon->setVisible(true);
                                   if (engine::Sprite* flash = spriteOf("flashParticle/0.png")) {
                                     flash->setScale(2.25f);
                                     flash->setAnchorPoint(engine::Vec2(0.519f, 0.535f));
                                     target->addChild(flash);
                                     flash->runAction(ActionFactory::createAnimateWithRemoveSelf(
                                         kSheet, "flashParticle/%d.png", kEffectFrameSeconds));
                                   }
                                   // On the slot's timeline, whatever the flash's length.
                                   target->runAction(sequenceOf(
                                       {engine::DelayTime::create(0.44f), engine::CallFunc::create([target] {
                                          target->removeChildByTag(kMaskTag, true);
                                        })}));
                                 }
                               })}));
  first->runAction(sequenceOf({engine::DelayTime::create(1.8f), engine::CallFunc::create([this] {
                                 playCloseBoxAni();
                                 if (lightSprite_) lightSprite_->runAction(engine::FadeOut::create(0.7f));
                               }),
                               engine::DelayTime::create(0.44f), engine::CallFunc::create([this] {
                                 busy_ = false;
                                 closeAllowed_ = true;
                               })}));
}

// --- Both ------------------------------------------------------------------------

void LuckDrawOpenAniUI::playCloseBoxAni() {
  if (lightSprite_) lightSprite_->runAction(engine::FadeOut::create(0.5f));
  if (!boxSprite_) return;
  boxSprite_->runAction(
      sequenceOf({ActionFactory::createAnimateReverse(kSheet, "openBox/%d.png", kCloseFrameSeconds, 0.0f),
                  engine::CallFunc::create([] {})}));
}

void LuckDrawOpenAniUI::showAllItems() {
  if (skipBtn_) skipBtn_->setVisible(false);
  playCloseBoxAni();
  busy_ = true;
  const uint32_t n = roundCount();
  bool finishing = false;
  for (uint32_t k = 1; k <= static_cast<uint32_t>(kSlotCount); ++k) {
    engine::Node* target = slot(static_cast<int>(k));
    if (!target) continue;
    // A grid built over a skipped bounce leaves nothing of the bounce behind.
    target->stopAllActions();
    target->removeAllChildrenWithCleanup(true);
    if (k > n) {
      target->setVisible(false);
      continue;
    }
    target->setVisible(true);
    const LuckDrawItemData& reward = roundEntry(k);
    engine::Node* icon = createItemByIdAndNum(reward.itemId, reward.count, kGridIconSize);
    icon->setTag(kSlotIconTag);
    icon->setOpacity(0);
    target->addChild(icon);
    const bool last = k == n;
    finishing = finishing || last;
    icon->runAction(sequenceOf({engine::DelayTime::create(static_cast<float>(k - 1) * 0.1f),
                                engine::FadeIn::create(0.2f),
                                last ? engine::CallFunc::create([this] {
                                  busy_ = false;
                                  closeAllowed_ = true;
                                })
                                     : nullptr}));
  }
  if (!finishing) {
    // A layout without the last slot still lets the overlay close.
    busy_ = false;
    closeAllowed_ = true;
  }
}

engine::Node* LuckDrawOpenAniUI::createItemByIdAndNum(int32_t itemId, int32_t count, float size) {
  engine::Node* holder = engine::Node::create();
  holder->setCascadeOpacityEnabled(true);
  if (CollectionViewCommonItem* item =
          CollectionViewCommonItem::createWithCCB(engine::Size(size, size), ItemStyle_NoNameBigCount)) {
    item->setCascadeOpacityEnabled(true);
    item->setItemData(ItemData{ItemTypeItem, itemId, false, true, "", count});
    item->setPosition(engine::Vec2(0.0f, 0.0f));
    holder->addChild(item);
  }
  return holder;
}

// --- Touches ---------------------------------------------------------------------

void LuckDrawOpenAniUI::onOpenBoxClicked(engine::Object* sender) {
  if (sender && sender == skipBtn_) {
    if (boxSprite_) boxSprite_->stopAllActions();
    if (singleReveal_) {
      singleReveal_->removeAllChildrenWithCleanup(true);
      singleReveal_->removeFromParentAndCleanup(true);
      singleReveal_ = nullptr;
    }
    revealIndex_ = roundStart_ + roundCount();
    showAllItems();
    return;
  }
  if (busy_ || !closeAllowed_) return;
  if (roundStart_ + roundCount() < rewards_.size()) {
    // The next round of a long list.
    roundStart_ += roundCount();
    revealIndex_ = roundStart_;
    closeAllowed_ = false;
    if (lightSprite_) {
      lightSprite_->removeFromParentAndCleanup(true);
      lightSprite_ = nullptr;
    }
    if (boxSprite_) boxSprite_->stopAllActions();
    for (int k = 1; k <= kSlotCount; ++k) {
      if (engine::Node* target = slot(k)) {
        target->stopAllActions();
        target->removeAllChildrenWithCleanup(true);
        target->setVisible(true);
      }
    }
    startRound();
    return;
  }
  popSelfFromViewStack();
}

engine::Node* LuckDrawOpenAniUILoader::createNode() const { return engine::createAutoreleased<LuckDrawOpenAniUI>(); }
