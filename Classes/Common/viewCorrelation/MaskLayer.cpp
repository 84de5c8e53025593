/*
 * Builds the mask sprite with its touch listener and draws it without the clipping of the panel
 * around it. MaskLayer owns one MaskNode as a child and sets its opacity, while the node decides
 * by itself whether it takes a touch. Darkness and touch blocking are separate: a fully
 * transparent mask still swallows touches while it is active.
 */
#include "Common/viewCorrelation/MaskLayer.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/textures/TextureCache.h"
#include "engine/touch/TouchDispatcher.h"

MaskNode* MaskNode::create() { return engine::createAutoreleased<MaskNode>(); }

bool MaskNode::init() {
  if (!Sprite::init()) return false;
  engine::Texture2D* texture = engine::FileUtils::getInstance().isFileExist(kPicture)
                                   ? engine::TextureCache::getInstance().addImage(kPicture)
                                   : nullptr;
  // The size check also guards the divisions below against a zero width or height.
  if (texture && texture->getContentSize().width > 0 && texture->getContentSize().height > 0) {
    const engine::Size picture = texture->getContentSize();
    setTexture(texture);
    setTextureRect(engine::Rect(0.0f, 0.0f, picture.width, picture.height));
    // The scale stretches the picture to the mask's size: one 100 points wide gets a horizontal
    // scale of 10000 / 100 = 100.
    setScale(maskSize_.width / picture.width, maskSize_.height / picture.height);
  } else {
    // No picture: the mask still spans its size and takes its touches.
    IV_LOGD("MaskNode", "\"%s\" is missing; the mask draws nothing", kPicture);
    setContentSize(maskSize_);
  }
  touchListener_ = engine::TouchListener::create();
  touchListener_->setSwallowTouches(true);
  // The flag is read at each touch, so `setActivateMask` takes effect without registering the
  // listener again.
  touchListener_->onTouchBegan = [this](engine::Touch*, engine::TouchEvent*) { return activateMask_; };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(touchListener_.get(), this);
  return true;
}

void MaskNode::onExit() {
  // The listener's callback holds `this`, so it is removed when the node leaves the stage.
  if (touchListener_) {
    engine::TouchDispatcher::getInstance().removeListener(touchListener_.get());
    touchListener_ = nullptr;
  }
  Sprite::onExit();
}

MaskLayer* MaskLayer::create() { return engine::createAutoreleased<MaskLayer>(); }

bool MaskLayer::init() {
  if (!Layer::init()) return false;
  maskNode_ = MaskNode::create();
  if (!maskNode_) return false;
  maskNode_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  addChild(maskNode_);
  maskNode_->setColor(engine::Color3B{0, 0, 0});
  maskNode_->setOpacity(0);
  return true;
}

void MaskLayer::setDarken(bool darken) {
  if (maskNode_) maskNode_->setOpacity(darken ? kDarkOpacity : 0);
}

void MaskLayer::setMaskOpacity(unsigned int opacity) {
  // Masking with 0xFF wraps instead of clamping: 140 stays 140, but 256 becomes 0.
  if (maskNode_) maskNode_->setOpacity(static_cast<uint8_t>(opacity & 0xFFu));
}

void MaskLayer::visit(engine::Renderer* renderer) {
  if (!renderer) {
    Layer::visit(renderer);
    return;
  }
  // `visit` runs once per drawing pass, so the saved state is taken anew each time. An enclosing
  // scissor gets its rectangle back afterwards; without one the scissor is switched off again.
  restoreSaved_ = false;
  if (renderer->isScissorEnabled()) {
    restoreSaved_ = true;
    savedRect_ = renderer->scissorRect();
  } else {
    renderer->setScissorEnabled(true);
  }
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  renderer->setScissorRect(engine::Rect(0.0f, 0.0f, window.width, window.height));
  Layer::visit(renderer);
  if (restoreSaved_) {
    renderer->setScissorRect(savedRect_);
  } else {
    renderer->setScissorEnabled(false);
  }
}
