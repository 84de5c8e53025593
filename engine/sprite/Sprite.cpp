/*
 * Turns a texture or sheet frame, with its rectangle and look, into one draw request each time the
 * sprite is drawn. The static factories make an empty sprite and then run one init method on it,
 * and a frame or file that is found goes through setTextureRect, so the content size follows the
 * picture. A failed lookup in an init method still counts as success: it marks the sprite missing,
 * and draw then returns early. While a batch node owns the sprite, draw works only inside
 * visitInBatch.
 */
#include "engine/sprite/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {
namespace {

constexpr const char* kTag = "Sprite";

template <class Init>
Sprite* makeSprite(Init initialise) {
  Sprite* sprite = Sprite::create();
  if (sprite && !initialise(sprite)) return nullptr;
  return sprite;
}

}  // namespace

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
  return makeSprite([&filename](Sprite* sprite) { return sprite->initWithFile(filename); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  return makeSprite([&frameName](Sprite* sprite) { return sprite->initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return makeSprite([frame](Sprite* sprite) { return sprite->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  // A null texture gives an empty rectangle here, and initWithTexture then marks the sprite
  // missing.
  const Rect rect = texture ? Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height) : Rect();
  return createWithTexture(texture, rect, false);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  return makeSprite([&](Sprite* sprite) { return sprite->initWithTexture(texture, rect, rotated); });
}

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void Sprite::setMissing(bool missing, const std::string& sourceName) {
  missing_ = missing;
  sourceName_ = sourceName;
}

bool Sprite::initWithFile(const std::string& filename) {
  Texture2D* texture = filename.empty() ? nullptr : TextureCache::getInstance().addImage(filename);
  if (!texture) {
    IV_LOGW(kTag, "picture \"%s\" is missing; the sprite shows nothing", filename.c_str());
    setMissing(true, filename);
    return true;
  }
  initWithTexture(texture, Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height), false);
  // initWithTexture has just stored the texture's key as the source name, so the requested file
  // name must be written after it.
  sourceName_ = filename;
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
  if (!frame) {
    IV_LOGW(kTag, "sprite frame \"%s\" is missing; the sprite shows nothing", frameName.c_str());
    setMissing(true, frameName);
    return true;
  }
  setSpriteFrame(frame);
  // Set after setSpriteFrame, which clears frameName_; in the other order the name would be lost
  // and drawDetail would fall back to the texture key.
  frameName_ = frameName;
  sourceName_ = frameName;
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) {
    setMissing(true, std::string());
    return true;
  }
  setSpriteFrame(frame);
  return true;
}

// The rectangle is applied even when the texture is null, so a missing sprite still takes the size
// asked for. The rectangle's own size serves as the untrimmed size, since no trimming is known
// here.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  texture_ = texture;
  setMissing(texture == nullptr, texture ? texture->getKey() : std::string());
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
  if (!frame) {
    IV_LOGD(kTag, "sprite frame \"%s\" is missing; the sprite is unchanged", frameName.c_str());
    return false;
  }
  setSpriteFrame(frame);
  frameName_ = frameName;
  sourceName_ = frameName;
  return true;
}

void Sprite::showAnimationFrame(Object* frame) {
  if (auto* spriteFrame = dynamic_cast<SpriteFrame*>(frame)) setSpriteFrame(spriteFrame);
}

// Null is ignored and the old picture stays. A frame whose texture is absent still counts as
// found: missing_ becomes false, and draw sends a request with a null texture and the frame's
// texture key as detail.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  frame_ = frame;
  frameName_.clear();
  texture_ = frame->getTexture();
  missing_ = false;
  // The content size comes from the original picture, not the trimmed part: a 40x30 rectangle cut
  // from a 64x64 original makes a 64x64 node.
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setTexture(Texture2D* texture) {
  texture_ = texture;
  frame_.reset();
  frameName_.clear();
  // Only an empty rectangle is replaced by the whole texture. A sprite already showing a 32x32
  // part keeps that part and its content size when the texture is swapped.
  if (texture && textureRect_.size == Size()) {
    setTextureRect(Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
  }
  missing_ = texture == nullptr;
}

void Sprite::setTexture(const std::string& filename) {
  Texture2D* texture = TextureCache::getInstance().addImage(filename);
  if (!texture) {
    setMissing(true, filename);
    texture_.reset();
    return;
  }
  setTexture(texture);
  // Unlike the pointer overload, loading by file name resets the rectangle to the whole new
  // picture, whatever part was shown before.
  setTextureRect(Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
  sourceName_ = filename;
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  textureRect_ = rect;
  rectRotated_ = rotated;
  // setContentSize is virtual and NineSliceSprite overrides it, so it runs last, when the new
  // rectangle and rotation can already be read.
  setContentSize(untrimmedSize);
}

void Sprite::setGrey(bool grey) { grey_ = grey; }

void Sprite::setProgramState(std::shared_ptr<ProgramState> state) { programState_ = std::move(state); }

void Sprite::setCenterRectNormalized(const Rect& rect) { centerRect_ = rect; }

bool Sprite::isStretchedBySlices() const { return !(centerRect_ == Rect(0, 0, 1, 1)); }

// Grey wins over a custom state, which is kept and returns once grey is off. The grey state is one
// object shared by all sprites, while the standard state is made per sprite on first need and then
// reused.
std::shared_ptr<const ProgramState> Sprite::effectiveProgramState() const {
  if (grey_) {
    static const std::shared_ptr<ProgramState> greyState = ProgramState::create(ProgramCache::kGrayScale);
    return greyState;
  }
  if (programState_) return programState_;
  if (!standardState_) standardState_ = ProgramState::create(ProgramCache::kPositionTextureColor);
  return standardState_;
}

std::string Sprite::drawDetail() const {
  if (missing_) return "<missing " + sourceName_ + ">";
  if (!frameName_.empty()) return frameName_;
  if (frame_) return frame_->getTextureKey();
  return texture_ ? texture_->getKey() : std::string();
}

// The flag is up only during this visit, so an ordinary visit of a batched sprite finds it down
// and draws nothing. Sprites nested below have no batchNode_ of their own and pass the check in
// draw.
void Sprite::visitInBatch(Renderer* renderer) {
  drawingInBatch_ = true;
  Node::visit(renderer);
  drawingInBatch_ = false;
}

void Sprite::draw(Renderer* renderer) {
  // A batched sprite is drawn by its batch only.
  if (!renderer || missing_ || (batchNode_ && !drawingInBatch_)) return;
  DrawRequest request;
  request.source = this;
  request.kind = drawKind();
  request.name = getName();
  request.tag = getTag();
  request.transform = getNodeToWorldTransform();
  request.localBounds = Rect(0, 0, getContentSize().width, getContentSize().height);
  request.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
  request.detail = drawDetail();
  request.globalZOrder = getGlobalZOrder();
  request.programState = effectiveProgramState();
  request.blend = blend_;
  request.texture = texture_.get();
  request.textureRect = textureRect_;
  request.flippedX = flippedX_;
  request.flippedY = flippedY_;
  renderer->draw(request);
}

}  // namespace engine
