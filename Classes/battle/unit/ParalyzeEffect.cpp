#include "battle/unit/ParalyzeEffect.h"

#include <cstdio>
#include <string>
#include <vector>

#include "battle/unit/EffectSprite.h"
#include "battle/unit/Unit.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

constexpr float kFrameSeconds = 0.08f;
constexpr int kFadeOutMs = 500;
// Animations stop collecting at the first missing frame; this bounds a sheet
// that lists an absurd number of them.
constexpr int kMostFrames = 1000;

std::string frameName(const std::string& folder, int index) {
  char name[512];
  std::snprintf(name, sizeof(name), "%s/append/effect/immobile/%d.png", folder.c_str(), index);
  return name;
}

// The frames 0, 1, 2 ... of the pattern looped forever; null without frames.
engine::Action* loopFrames(const std::string& folder) {
  std::vector<engine::Object*> frames;
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
  for (int index = 0; index < kMostFrames; ++index) {
    engine::SpriteFrame* frame = cache.getSpriteFrameByName(frameName(folder, index));
    if (frame == nullptr) break;
    frames.push_back(frame);
  }
  if (frames.empty()) return nullptr;
  return engine::RepeatForever::create(engine::Animate::create(engine::Animation::create(frames, kFrameSeconds)));
}

}  // namespace

ParalyzeEffect* ParalyzeEffect::create(int32_t durationMs) { return autoreleased(new ParalyzeEffect(durationMs)); }

ParalyzeEffect::~ParalyzeEffect() {
  if (sprite_ != nullptr) sprite_->release();
}

bool ParalyzeEffect::enter(Unit* unit) {
  getMutableEffectInfo(unit).disabled = true;
  unit->stand();
  sprite_ = EffectSprite::attach(unit, frameName(unit->getResourceFolder(), 0));
  if (sprite_ != nullptr) {
    if (engine::Action* loop = loopFrames(unit->getResourceFolder())) sprite_->runAction(loop);
  }
  return true;
}

void ParalyzeEffect::update(Unit* unit, int elapsedMs) {
  UnitEffect::update(unit, elapsedMs);
  if (sprite_ != nullptr && !fadeStarted_ && duration_ < kFadeOutMs) {
    EffectSprite::fadeOut(sprite_, duration_);
    fadeStarted_ = true;
  }
}

// Clears the flag even while a holder bullet holds the unit: the bullet sets
// it again at its own tick.
void ParalyzeEffect::exit(Unit* unit) {
  getMutableEffectInfo(unit).disabled = false;
  EffectSprite::detach(sprite_);
}
