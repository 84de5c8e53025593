// Picture helpers shared by the unit kinds: frames from the sprite-frame
// cache, the firing-range ring, one-shot pictures left in the scene, the
// death sound. Presentation only; nothing here is battle state.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "Common/component/ActionFactory.h"
#include "battle/logic/BattleSound.h"
#include "battle/unit/Unit.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

// Pixels of ring diameter per tile of range, on each side of the centre.
constexpr float kRingPixelsPerTile = 49.535f;
// One tile of range adds 99.07 pixels of diameter, so ranges up to 3 tiles (297.21) use the small
// picture, 4 to 7 (693.49) the middle one and longer ranges the large one.
constexpr float kRingSmallBelow = 350.0f;
constexpr float kRingMiddleBelow = 700.0f;

}  // namespace

bool Unit::hasPicture(const std::string& frameName) {
  return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName) != nullptr;
}

// A name that is not in the cache gives a sprite without a picture instead of null, so callers can
// place and add the result without a check.
engine::Sprite* Unit::createPicture(const std::string& frameName) {
  engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
  return frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
}

// The arguments must match the printf pattern, since nothing checks them here. A result longer
// than 255 characters is cut to fit the buffer and still ends with a null.
std::string Unit::formatName(const char* pattern, ...) {
  char name[256];
  va_list values;
  va_start(values, pattern);
  std::vsnprintf(name, sizeof name, pattern, values);
  va_end(values);
  return name;
}

float Unit::firingRangeDiameter(int range) { return static_cast<float>(range) * 2.0f * kRingPixelsPerTile; }

const char* Unit::firingRangePicture(float diameter) {
  if (diameter < kRingSmallBelow) return "firingRange/whiteSmall.png";
  if (diameter < kRingMiddleBelow) return "firingRange/whiteMiddle.png";
  return "firingRange/whiteLarge.png";
}

// Builds the ring from four copies of one quarter picture and scales the whole to the diameter.
// The sheet is loaded first because createPicture looks only in the frame cache.
engine::Node* Unit::createFiringRangeRing(float diameter, const engine::Color3B& tint) {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kGroundLayerSheet);
  const std::string picture = firingRangePicture(diameter);
  engine::Node* ring = engine::Node::create();
  ring->setCascadeOpacityEnabled(true);
  ring->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The quarter is the ring's top-left; the other three are its mirror images.
  struct Quarter {
    engine::Vec2 anchor;
    bool flippedX;
    bool flippedY;
  };
  // Each anchor is the corner of the quarter that touches the ring's centre. All four sprites can
  // then share one position and still spread out in four directions.
  static const Quarter kQuarters[4] = {
      {engine::Vec2(1.0f, 0.0f), false, false},
      {engine::Vec2(0.0f, 0.0f), true, false},
      {engine::Vec2(0.0f, 1.0f), true, true},
      {engine::Vec2(1.0f, 1.0f), false, true},
  };
  float quarterWidth = 0.0f;
  for (const Quarter& quarter : kQuarters) {
    engine::Sprite* sprite = createPicture(picture);
    quarterWidth = sprite->getContentSize().width;
    ring->setContentSize(engine::Size(quarterWidth * 2.0f, sprite->getContentSize().height * 2.0f));
    sprite->setAnchorPoint(quarter.anchor);
    sprite->setFlippedX(quarter.flippedX);
    sprite->setFlippedY(quarter.flippedY);
    sprite->setColor(tint);
    ring->addChild(sprite);
  }
  const engine::Size size = ring->getContentSize();
  for (engine::Node* sprite : ring->getChildren()) sprite->setPosition(size.width / 2.0f, size.height / 2.0f);
  // With no art the quarters have no size to scale by.
  if (quarterWidth > 0.0f) ring->setScale(diameter / (2.0f * quarterWidth));
  return ring;
}

// Plays the frames once on a sprite that belongs to the unit's parent, so the picture does not
// move with the unit. Returns null if the unit has no parent or the first frame is not in the
// cache.
engine::Sprite* Unit::addOneShotPicture(const std::string& sheet, const std::string& pattern,
                                        const engine::Vec2& position, float scale, int zOrder, float secondsPerFrame,
                                        float delay, bool flippedX) {
  engine::Node* parent = getParent();
  if (parent == nullptr) return nullptr;
  if (!sheet.empty()) engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
  // Frame 0 stands for the whole animation in this check, so the pattern needs one integer
  // conversion and numbering that starts at 0.
  const std::string first = formatName(pattern.c_str(), 0);
  if (!hasPicture(first)) return nullptr;
  engine::FiniteTimeAction* play = ActionFactory::createAnimateWithRemoveSelf(sheet, pattern, secondsPerFrame);
  engine::Sprite* sprite = createPicture(first);
  sprite->setPosition(position);
  sprite->setScale(scale);
  sprite->setFlippedX(flippedX);
  // The sprite is hidden while it waits; otherwise its first frame would stand still in the scene
  // for the length of the delay.
  if (delay > 0.0f) {
    sprite->setVisible(false);
    sprite->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create(), play}));
  } else {
    sprite->runAction(play);
  }
  parent->addChild(sprite, zOrder);
  return sprite;
}

// Gives 0 to below - 1. A bound of zero or less gives 0, which also avoids a remainder by zero.
int Unit::pictureRandom(int below) { return below > 0 ? static_cast<int>(lrand48() % below) : 0; }

void Unit::playDeathSound() const { BattleSound::instance(true)->playBattle(this, kSoundDie); }
