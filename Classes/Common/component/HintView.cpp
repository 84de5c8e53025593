/*
 * Builds a hint from an arrow, a stretched bubble and a rich text, and resizes them together when
 * a text is set. init lays them out from bubbleSize_, the size of the whole view with the arrow
 * included; setHintText raises that size where needed and the parts follow. setHintText uses the
 * parts unchecked, so init must have succeeded first, as create ensures.
 */
#include "Common/component/HintView.h"

#include "Common/component/EfRichText.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"

namespace {

const engine::Rect kBubbleCentre(0.45f, 0.2f, 0.2f, 0.45f);

// A frame that is not found gives an empty sprite instead of null, so the layout goes on without
// its picture.
engine::Sprite* frameSprite(const char* frame) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  return sprite ? sprite : engine::Sprite::create();
}

}  // namespace

HintView* HintView::create() {
  auto* view = new HintView();
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

float HintView::arrowHeight() const { return arrow_ ? arrow_->getContentSize().height : 0.0f; }

bool HintView::init() {
  if (!Layer::init()) return false;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  arrow_ = frameSprite(kArrowFrame);
  arrow_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  arrow_->setPositionX(bubbleSize_.width * 0.5f);
  const float arrow = arrowHeight();

  bubble_ = frameSprite(kBubbleFrame);
  bubble_->setCenterRectNormalized(kBubbleCentre);
  bubble_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  // The bubble starts 4 points below the arrow's top, so the two overlap: with an arrow 20 high
  // the bubble stands at 16 and the text at 30.
  bubble_->setPositionY(arrow - kArrowOverlap);
  bubble_->setContentSize(engine::Size(bubbleSize_.width, bubbleSize_.height - (arrow + kArrowOverlap)));

  richText_ = EfRichText::create();
  richText_->setHorizontalAlignment(engine::TextHAlignment::Left);
  richText_->setVerticalAlignment(engine::TextVAlignment::Center);
  richText_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  richText_->setContentSize(
      engine::Size(bubbleSize_.width - 2 * kMargin, bubbleSize_.height - 2 * kMargin - arrow));
  richText_->setLineSpac(5.0f);
  richText_->setDimension(engine::Size(bubbleSize_.width - 2 * kMargin, 0.0f));
  richText_->setPosition(kMargin, bubble_->getPositionY() + kMargin);

  addChild(bubble_);
  addChild(arrow_);
  addChild(richText_);

  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this](engine::Touch*, engine::TouchEvent*) {
    setVisible(false);
    return false;
  };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener, this);
  setContentSize(bubbleSize_);
  return true;
}

void HintView::setHintText(const char* text, float width) {
  if (!text) return;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  const float arrow = arrowHeight();
  bool changed = false;
  if (width > bubbleSize_.width) {
    bubbleSize_.width = width;
    arrow_->setPositionX(width * 0.5f);
    richText_->setContentSize(engine::Size(width - 2 * kMargin, bubbleSize_.height - 2 * kMargin - arrow));
    richText_->setDimension(engine::Size(width - 2 * kMargin, 0.0f));
    changed = true;
  }
  richText_->setString(text);
  richText_->commitSetting();
  // The height is known only after commitSetting. With an arrow 20 high and a view height of 150,
  // 102 points are free; a text 130 high raises the view to 178 and the bubble to 154. A shorter
  // text later keeps that height.
  const float textHeight = richText_->getRealSize().height;
  if (bubbleSize_.height - 2 * kMargin - arrow < textHeight) {
    bubbleSize_.height = textHeight + 2 * kMargin + arrow;
    changed = true;
  }
  if (!changed) return;
  bubble_->setContentSize(engine::Size(bubbleSize_.width, bubbleSize_.height - arrow - kArrowOverlap));
  setContentSize(bubbleSize_);
}
