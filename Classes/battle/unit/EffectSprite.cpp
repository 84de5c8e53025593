/*
 * Manages one picture laid over a unit: attach adds it and takes an extra reference, fadeOut makes
 * it leave the unit by itself, and detach gives the reference back. Self-removal does not drop
 * that extra reference, so detach is still needed after a fade.
 */
#include "battle/unit/EffectSprite.h"

#include "battle/unit/Unit.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"

namespace {
constexpr int kEffectZOrder = 1;
}

engine::Sprite* EffectSprite::attach(Unit* unit, const std::string& frameName) {
  if (unit == nullptr || !unit->isPresentationOn()) return nullptr;
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
  if (sprite == nullptr) return nullptr;
  // A picture that is missing has no width to scale by; it keeps scale 1.
  const float width = sprite->getContentSize().width;
  // A unit box 90 wide over a picture 60 wide gives scale 1.5.
  if (width > 0.0f) sprite->setScale(unit->getBoundingBox().size.width / width);
  sprite->setPosition(0.0f, static_cast<float>(unit->getHeight()));
  unit->addChild(sprite, kEffectZOrder);
  sprite->retain();
  return sprite;
}

void EffectSprite::fadeOut(engine::Sprite* sprite, int remainingMs) {
  if (sprite == nullptr) return;
  sprite->runAction(engine::Sequence::create(
      {engine::FadeOut::create(static_cast<float>(remainingMs) / 1000.0f), engine::RemoveSelf::create()}));
}

// The caller's pointer is nulled, so a second call does nothing.
void EffectSprite::detach(engine::Sprite*& sprite) {
  if (sprite == nullptr) return;
  sprite->removeFromParentAndCleanup(true);
  sprite->release();
  sprite = nullptr;
}
