/*
 * Chooses on each update between the full particle simulation and a cheap ageing pass. The choice
 * rests on offScreen_, which isOutsideScreen refreshes when its timer has run out and which draw
 * reads as well.
 */
#include "Common/component/ParticleSystemGame.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"

ParticleSystemGame* ParticleSystemGame::create() { return createWithTotalParticles(150); }

ParticleSystemGame* ParticleSystemGame::createWithTotalParticles(int numberOfParticles) {
  auto* system = new ParticleSystemGame();
  if (!system->initWithTotalParticles(numberOfParticles)) {
    system->release();
    return nullptr;
  }
  system->autorelease();
  return system;
}

bool ParticleSystemGame::isOutsideScreen() {
  // Until the timer passes the limit, the last answer is reused.
  if (checkTimer_ <= kVisibilityCheckSeconds) return offScreen_;
  checkTimer_ = 0.0f;
  const engine::Vec2 position = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const float halfWidth = systemSize_.width / 2.0f;
  const float halfHeight = systemSize_.height / 2.0f;
  // Touching an edge still counts as on screen: at width 300, x = -150 is on and x = -151 is off.
  offScreen_ = position.x + halfWidth < 0.0f || position.x - halfWidth > window.width ||
               position.y + halfHeight < 0.0f || position.y - halfHeight > window.height;
  return offScreen_;
}

void ParticleSystemGame::update(float dt) {
  checkTimer_ += dt;
  if (isOutsideScreen()) {
    ageOffScreen(dt);
  } else {
    ParticleSystem::update(dt);
  }
}

void ParticleSystemGame::ageOffScreen(float dt) {
  // Holds a reference to the system until this method returns, in case onFinished lets go of the
  // last other one.
  engine::RefPtr<ParticleSystemGame> keep(this);
  if (isActive_ && emissionRate_ > 0.0f) {
    // Seconds per particle: at 50 a second this is 0.02, so a counter of 0.05 asks for 2 particles
    // and keeps 0.01 for the next update.
    const float rate = 1.0f / emissionRate_;
    if (particleCount_ < totalParticles_) emitCounter_ += dt;
    emitCounter_ = std::max(0.0f, emitCounter_);
    const unsigned wanted =
        static_cast<unsigned>(std::min(static_cast<float>(totalParticles_ - particleCount_), emitCounter_ / rate));
    for (unsigned i = 0; i < wanted && addParticle(); ++i) {
    }
    emitCounter_ -= rate * static_cast<float>(wanted);
    elapsed_ += dt;
    if (duration_ != kDurationInfinity && duration_ < elapsed_) stopSystem();
  }
  for (unsigned index = 0; index < particleCount_;) {
    engine::Particle& particle = particles_[index];
    particle.timeToLive -= dt;
    if (particle.timeToLive > 0.0f) {
      ++index;
      continue;
    }
    // Noted before the removal changes the count. After a removal index stays put, so whatever
    // particle now fills that slot is aged too.
    const bool wasLast = particleCount_ == 1;
    removeParticleAt(index);
    if (wasLast && !isActive_) {
      onFinished();
      return;
    }
  }
}

void ParticleSystemGame::draw(engine::Renderer* renderer) {
  if (particleCount_ == 0 || offScreen_) return;
  ParticleSystem::draw(renderer);
}
