/*
 * Builds a grid of emoticon sprites when the layout has loaded and turns taps into text tags for
 * whoever opened the picker. The sheet is loaded in init, the sprites are laid out in loadIcon,
 * and the owner then places the panel with setInputPos and sets the two functions. From then on
 * the touch listener drives everything through onTapEnded. A sprite's node tag is the number that
 * ends up in the text, so the numbering in loadIcon is part of the message format.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatInputIconUI.h"

#include <algorithm>
#include <cstdio>

#include "Common/PopUpViewManager.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "network/SoundManager.h"

HallChatInputIconUI* HallChatInputIconUI::create() {
  auto* view = new HallChatInputIconUI();
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

HallChatInputIconUI* HallChatInputIconUI::showUI() {
  if (PopUpViewManager::instance(true)->getViewById(kViewId)) return nullptr;
  return dynamic_cast<HallChatInputIconUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new HallChatInputIconUILoader(), BaseViewOption::FullScreen(kViewId)));
}

bool HallChatInputIconUI::init() {
  if (!BaseView::init()) return false;
  // The frames must be in the cache before loadIcon asks for them by name.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  return true;
}

bool HallChatInputIconUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                    engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRoot", engine::Node, m_pRoot);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBg", engine::NineSliceSprite, m_pBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTr", engine::Sprite, m_pTr);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIconRoot", engine::Node, m_pIconRoot);
  return false;
}

void HallChatInputIconUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  listener_ = engine::TouchListener::create();
  listener_->setSwallowTouches(true);
  // Returning true claims the touch; without it the listener would get no onTouchEnded, where the
  // tap is handled.
  listener_->onTouchBegan = [](engine::Touch*, engine::TouchEvent*) { return true; };
  listener_->onTouchEnded = [this](engine::Touch* touch, engine::TouchEvent*) { onTapEnded(touch->getLocation()); };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener_.get(), this);
  loadIcon();
}

// Lays the rows downward from y = 0 into negative coordinates, then lifts them all so that the
// panel starts at 0. With sprites of 60 by 60, the first row sits at y = -100 and the fifth at
// -500, bottom becomes -540, and after the lift they sit at 440 and 40 in a panel 540 high. A full
// row is 40 + 14 * 60 + 13 * 40 + 40 = 1440 wide. Nothing is cleared first, so a second call would
// add the sprites again.
void HallChatInputIconUI::loadIcon() {
  if (!m_pIconRoot) return;
  int icon = 1;
  int tag = kFirstTag;
  float rowTop = -kMargin;
  float widest = 0.0f;
  float lastHeight = 0.0f;
  float bottom = 0.0f;
  for (int row = 0; row < kRows; ++row) {
    float width = 2.0f * kMargin;
    if (icon <= kIconCount) {
      float x = kMargin;
      for (int column = 0; column < kPerRow && icon <= kIconCount; ++column, ++icon) {
        char frame[32];
        std::snprintf(frame, sizeof(frame), "chat_ico_%02d.png", icon);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        // An empty sprite stands in for a missing frame, so the later icons keep their tags: icon
        // n has tag 99 + n.
        if (!sprite) sprite = engine::Sprite::create();
        sprite->setTag(tag++);
        sprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        sprite->setIgnoreAnchorPointForPosition(false);
        m_pIconRoot->addChild(sprite);
        const engine::Size size = sprite->getContentSize();
        lastHeight = size.height;
        sprite->setPosition(engine::Vec2(x, rowTop - size.height));
        x += size.width;
        if (column != kPerRow - 1) x += kMargin;
      }
      width = x + kMargin;
    }
    // The row step follows the height of the last sprite placed in the row.
    bottom = rowTop - lastHeight;
    widest = std::max(widest, width);
    if (row != kRows - 1) rowTop = bottom - kMargin;
  }
  bottom -= kMargin;
  const float height = -bottom;
  for (engine::Node* child : m_pIconRoot->getChildren()) {
    child->setPosition(engine::Vec2(child->getPosition().x, child->getPosition().y - bottom));
  }
  const engine::Size panel(widest, height);
  if (m_pBg) m_pBg->setPreferredSize(panel);
  m_pIconRoot->setContentSize(panel);
  if (m_pRoot) m_pRoot->setContentSize(panel);
}

// The panel takes the whole offset plus the shift, the pointer only half the offset. For offset
// (40, 65), shift 200 and a pointer 20 high, the panel goes to anchor + (240, 75) and the pointer
// to anchor + (20, 75).
void HallChatInputIconUI::setInputPos(const engine::Vec2& anchor, const engine::Vec2& offset, float shiftX) {
  const float pointerHalf = m_pTr ? m_pTr->getContentSize().height * 0.5f : 0.0f;
  if (m_pRoot) m_pRoot->setPosition(engine::Vec2(anchor.x + offset.x + shiftX, anchor.y + offset.y + pointerHalf));
  if (m_pTr) m_pTr->setPosition(engine::Vec2(anchor.x + offset.x * 0.5f, anchor.y + offset.y + pointerHalf));
}

void HallChatInputIconUI::touchCheck(const engine::Vec2& point) {
  if (!m_pIconRoot) return;
  for (engine::Node* child : m_pIconRoot->getChildren()) {
    if (child->getBoundingBox().containsPoint(point)) {
      onButtonClick(child);
      return;
    }
  }
}

void HallChatInputIconUI::onButtonClick(engine::Node* icon) {
  SoundManager::instance(true)->playSystemSound("choice", kSoundTypeSystemPick, 0, false);
  // The fifth icon, tag 104, gives "#img=104#".
  const std::string tag = "#img=" + std::to_string(icon->getTag()) + "#";
  if (select_) select_(tag);
}

void HallChatInputIconUI::onTapEnded(const engine::Vec2& location) {
  if (!m_pIconRoot) return;
  const engine::Vec2 point = m_pIconRoot->convertToNodeSpace(location);
  // A tap inside the panel leaves the picker open, even on a gap between icons, so several
  // emoticons can be chosen in a row.
  if (m_pRoot && m_pRoot->getBoundingBox().containsPoint(location)) {
    touchCheck(point);
    return;
  }
  // An icon hit is reported before the unselect function runs, so that function already sees the
  // text with the new tag in it.
  touchCheck(point);
  if (unselect_) unselect_();
  popSelfFromViewStack(static_cast<PopUpAnimate>(0));
}
