/*
 * Holds at most one BulletHoldBeam and decides when it begins and ends. attackLogic casts through
 * fireChannel, whose callback stores the beam with takeBeam. Each ending first takes the beam out
 * of beam_ through releaseBeam and then gives back the retain. stopAttack also ends the beam
 * itself and sets the rest time, while forgetBeam and leaveLists only let go of it.
 */
#include "battle/unit/BeamSoldier.h"

#include <cassert>
#include <cstdint>
#include <limits>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/StateHasher.h"
#include "battle/unit/BulletHoldBeam.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/LogicMath.h"

namespace {

// After a beam ends the soldier waits this long before it thinks and casts again.
constexpr int32_t kRestAfterBeamMs = 400;
// The beam animation: frames 0 to 5 start it, 6 to the last end it.
constexpr int kLastStartFrame = 5;
// Only an upper bound: playAttack stops at the first frame the cache lacks.
constexpr int kMostFrames = 1000;
constexpr int16_t kLastArtDirection = 8;
constexpr int16_t kDirections = 16;

}  // namespace

BeamSoldier::~BeamSoldier() {
  if (BulletHoldBeam* beam = releaseBeam()) beam->release();
}

void BeamSoldier::takeBeam(BulletHoldBeam* beam) {
  // The new beam is retained before the old one is released, so passing the beam already held does
  // not end it.
  if (beam != nullptr) beam->retain();
  BulletHoldBeam* previous = releaseBeam();
  beam_ = beam;
  if (previous != nullptr) previous->release();
}

// Hands the retain to the caller, who must release it. beam_ is cleared first, so a forgetBeam or
// stopAttack reached from endBeam() finds nothing and cannot release twice.
BulletHoldBeam* BeamSoldier::releaseBeam() {
  BulletHoldBeam* beam = beam_;
  beam_ = nullptr;
  return beam;
}

void BeamSoldier::setTarget(LogicUnit* target, int slot) {
  // Compared before the base class replaces the target. Naming the same target again keeps the
  // beam, and slots other than 0 do not touch it.
  if (slot == 0 && fromLogic(target) != getTarget(0)) stopAttack();
  Soldier::setTarget(target, slot);
}

void BeamSoldier::setUnitStatus(const UnitStatus& status) {
  const int32_t before = getUnitStatus();
  Soldier::setUnitStatus(status);
  if (before != status) stopAttack();
}

bool BeamSoldier::attackLogic() {
  if (aimChannel() != kChannelReady) return false;
  // A beam still held ends before the new one is cast.
  if (BulletHoldBeam* old = releaseBeam()) {
    old->endBeam();
    old->release();
  }
  fireChannel(
      [this](Unit* bullet) {
        auto* beam = dynamic_cast<BulletHoldBeam*>(bullet);
        if (beam != nullptr) takeBeam(beam);
        // False tells fireChannel that the bullet was no beam; nothing is held then.
        return beam != nullptr;
      },
      kRestAfterBeamMs);
  return true;
}

void BeamSoldier::stopAttack() {
  BulletHoldBeam* beam = releaseBeam();
  if (beam == nullptr) return;
  beam->endBeam();
  beam->release();
  const int32_t now = getBattleTime();
  // Stopped at 10000, the soldier thinks and attacks again from 10400.
  setNextThinkTime(now + kRestAfterBeamMs);
  setNextAttackTime(now + kRestAfterBeamMs);
  playAttackActionEnd();
}

void BeamSoldier::forgetBeam(const BulletHoldBeam* beam) {
  if (beam == nullptr || beam != beam_) return;
  releaseBeam()->release();
}

void BeamSoldier::onDie(Unit* killer, BattlePlayer* killerPlayer) {
  Soldier::onDie(killer, killerPlayer);
  stopAttack();
}

void BeamSoldier::leaveLists() {
  if (BulletHoldBeam* beam = releaseBeam()) beam->release();
  Soldier::leaveLists();
}

void BeamSoldier::hashLogicState(StateHasher& hasher) const {
  const bool holding = beam_ != nullptr;
  // Three values go in with or without a beam, so the sequence keeps its length.
  hasher.add(holding, holding ? beam_->getFireTime() : int32_t{0}, holding ? beam_->getEndTime() : int32_t{0});
  Soldier::hashLogicState(hasher);
}

// ---------------------------------------------------------------------------
// The beam animation (pictures only)

void BeamSoldier::playAttackAction() { playAttack(0, kLastStartFrame); }

void BeamSoldier::playAttackActionEnd() { playAttack(kLastStartFrame + 1, kMostFrames); }

void BeamSoldier::playAttack(int firstFrame, int lastFrame) {
  if (getBattleLogic() == nullptr || !isPresentationOn()) return;
  const int16_t gun = getDirectionGun();
  // Directions 9 to 15 reuse the pictures of 7 to 1, flipped: gun 12 shows art 16 - 12 = 4.
  const bool mirrored = gun > kLastArtDirection && gun < kDirections;
  const int16_t art = mirrored ? static_cast<int16_t>(kDirections - gun) : gun;
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
  const struct {
    engine::Sprite* layer;
    const char* pattern;
  } layers[] = {{getMainSprite(), kBodyPattern}, {getMainColorOverlay(), kColorPattern}};
  for (const auto& entry : layers) {
    if (entry.layer == nullptr) continue;
    const std::string frames = getFormat(entry.pattern, art);
    std::vector<engine::Object*> picked;
    for (int frame = firstFrame; frame <= lastFrame; ++frame) {
      engine::SpriteFrame* picture = cache.getSpriteFrameByName(formatName(frames.c_str(), frame));
      if (picture == nullptr) break;
      picked.push_back(picture);
    }
    // Without frames the layer keeps the action it is running.
    if (picked.empty()) continue;
    entry.layer->stopAllActions();
    entry.layer->setFlippedX(mirrored);
    entry.layer->runAction(engine::Animate::create(engine::Animation::create(picked, kFrameSeconds)));
  }
}
