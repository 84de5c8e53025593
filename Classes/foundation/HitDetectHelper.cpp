#include "foundation/HitDetectHelper.h"

#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprite/Sprite.h"

engine::RenderTexture* HitDetectHelper::_sharedRenderTexture = nullptr;
HitDetectHelper::HitDetectHelperNode* HitDetectHelper::_helperNode = nullptr;

namespace {

// What hitTest changes on the sprite and puts back.
struct Placement {
  engine::Vec2 position;
  engine::Vec2 anchor;
  float rotation;
  float skewX;
  float skewY;

  static Placement of(const engine::Sprite& sprite) {
    return {sprite.getPosition(), sprite.getAnchorPoint(), sprite.getRotation(), sprite.getSkewX(),
            sprite.getSkewY()};
  }
  void applyTo(engine::Sprite& sprite) const {
    sprite.setAnchorPoint(anchor);
    sprite.setPosition(position);
    sprite.setRotation(rotation);
    sprite.setSkewX(skewX);
    sprite.setSkewY(skewY);
  }
};

// The 1x1 target whose pixel shows what would be drawn at the window's
// lower-left corner.
engine::RenderTexture* makeTarget() {
  engine::RenderTexture* target = engine::RenderTexture::create(1, 1);
  if (!target) return nullptr;
  target->retain();
  target->setKeepMatrix(true);
  // Points and pixels of the window are the same here (no content scale).
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Rect full(0, 0, window.width, window.height);
  target->setVirtualViewport(engine::Vec2(0, 0), full, full);
  return target;
}

// A batched sprite draws only with its batch: a sprite of the same picture
// stands in for it, scaled and flipped like it so the point means the same.
engine::RefPtr<engine::Sprite> standInFor(const engine::Sprite& sprite) {
  engine::RefPtr<engine::Sprite> standIn =
      engine::Sprite::createWithTexture(sprite.getTexture(), sprite.getTextureRect(), sprite.isTextureRectRotated());
  if (!standIn) return standIn;
  standIn->setContentSize(sprite.getContentSize());
  standIn->setScale(sprite.getScaleX(), sprite.getScaleY());
  standIn->setFlippedX(sprite.isFlippedX());
  standIn->setFlippedY(sprite.isFlippedY());
  return standIn;
}

}  // namespace

HitDetectHelper::HitDetectHelperNode* HitDetectHelper::HitDetectHelperNode::create(const engine::Vec2& point) {
  return engine::createAutoreleased<HitDetectHelperNode>(point);
}

bool HitDetectHelper::HitDetectHelperNode::init(const engine::Vec2& point) {
  pixelPoint_ = point;
  reset();
  if (!Node::init()) return false;
  customCommand_.source = this;
  customCommand_.kind = "HitDetectPixel";
  return true;
}

void HitDetectHelper::HitDetectHelperNode::reset() {
  for (uint8_t& byte : pixel_) byte = 0;
  pixelRead_ = false;
}

uint8_t HitDetectHelper::HitDetectHelperNode::getPixelValue(int index) const {
  return index >= 0 && index < 4 ? pixel_[index] : 0;
}

void HitDetectHelper::HitDetectHelperNode::readPixel() {
  pixelRead_ = true;
  if (drawingRenderer_) {
    drawingRenderer_->readPixel(static_cast<int>(pixelPoint_.x), static_cast<int>(pixelPoint_.y), pixel_);
  }
}

void HitDetectHelper::HitDetectHelperNode::draw(engine::Renderer* renderer) {
  if (!renderer) return;
  customCommand_.globalZOrder = getGlobalZOrder();
  customCommand_.transform = getNodeToWorldTransform();
  drawingRenderer_ = renderer;
  renderer->addCustomCommand(customCommand_, [this] { readPixel(); });
  drawingRenderer_ = nullptr;
}

bool HitDetectHelper::hitTest(engine::Sprite* sprite, const engine::Vec2& point) {
  if (!sprite) return false;
  if (!_sharedRenderTexture) _sharedRenderTexture = makeTarget();
  if (!_sharedRenderTexture) return false;
  if (!_helperNode) {
    _helperNode = HitDetectHelperNode::create(engine::Vec2(0, 0));
    if (!_helperNode) return false;
    _helperNode->retain();
  } else {
    _helperNode->reset();
  }

  _sharedRenderTexture->beginWithClear(0, 0, 0, 0);
  engine::RefPtr<engine::Sprite> standIn;
  if (sprite->isBatched()) {
    standIn = standInFor(*sprite);
    if (standIn) sprite = standIn.get();
  }
  const Placement saved = Placement::of(*sprite);
  // The queried point of the sprite goes to the window's lower-left corner.
  const Placement queried{engine::Vec2(-point.x, -point.y), engine::Vec2(0, 0), 0.0f, 0.0f, 0.0f};
  queried.applyTo(*sprite);

  engine::Renderer* renderer = _sharedRenderTexture->getRenderer();
  // The sprite's draws carry its parents' transforms; undo them.
  const engine::Node* parent = sprite->getParent();
  if (parent) renderer->pushTransform(parent->getWorldToNodeTransform());
  sprite->visit(renderer);
  if (parent) renderer->popTransform();
  _helperNode->visit(renderer);

  saved.applyTo(*sprite);
  _sharedRenderTexture->end();
  renderer->render();
  for (int i = 0; i < 4; ++i) {
    if (_helperNode->getPixelValue(i) != 0) return true;
  }
  return false;
}
