/*
 * Simulates an emitter whose living particles stay packed at the front of particles_, in the
 * indices below particleCount_; entries beyond that are spare storage. Entering the scene
 * schedules update, which first emits through addParticle and initParticle, then ages and moves
 * each living particle. Deaths go through removeParticleAt, which fills the gap from the end, and
 * the last death of a stopped system leads to onFinished. draw reads the state update left and
 * submits one request for the whole system.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

float clamp01(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// A 32-bit xorshift step. A zero state would stay zero for ever, so setRandomSeed replaces 0 with
// 1.
uint32_t nextRandom(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

}  // namespace

// Returns null for a count of zero or less, after releasing the object that failed to initialise.
ParticleSystem* ParticleSystem::createWithTotalParticles(int numberOfParticles) {
  ParticleSystem* system = new ParticleSystem();
  if (!system->initWithTotalParticles(numberOfParticles)) {
    system->release();
    return nullptr;
  }
  system->autorelease();
  return system;
}

bool ParticleSystem::initWithTotalParticles(int numberOfParticles) {
  if (!Node::init() || numberOfParticles <= 0) return false;
  setTotalParticles(numberOfParticles);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

// A negative total counts as 0. Shrinking drops the particles at the highest indices, and the
// living count is cut to match so that it never exceeds the storage.
void ParticleSystem::setTotalParticles(int total) {
  totalParticles_ = static_cast<unsigned>(std::max(0, total));
  particles_.resize(totalParticles_);
  particleCount_ = std::min(particleCount_, totalParticles_);
}

void ParticleSystem::setTexture(Texture2D* texture) { texture_ = texture; }

// Keeps the top 24 bits and divides by 2^24. A float holds 24-bit integers exactly, so the result
// cannot round up to 1.
float ParticleSystem::random01() { return static_cast<float>(nextRandom(randomState_) >> 8) / 16777216.0f; }

float ParticleSystem::randomMinus1To1() { return random01() * 2.0f - 1.0f; }

bool ParticleSystem::addParticle() {
  if (isFull()) return false;
  Particle& particle = particles_[particleCount_];
  initParticle(particle);
  // Set after initParticle, which resets the whole struct. A new particle's quad slot equals its
  // index, and removeParticleAt preserves that.
  particle.atlasIndex = particleCount_;
  ++particleCount_;
  return true;
}

// Each setting becomes its base value plus its variance times a random number in [-1, 1). Some
// draws depend on the emitter mode and the end-value constants, so changing those shifts the later
// random values for the same seed.
void ParticleSystem::initParticle(Particle& particle) {
  particle = Particle();
  particle.timeToLive = std::max(0.0f, life_ + lifeVar_ * randomMinus1To1());
  particle.position = Vec2(sourcePosition_.x + posVar_.x * randomMinus1To1(),
                           sourcePosition_.y + posVar_.y * randomMinus1To1());

  const Color4F start(clamp01(startColor_.r + startColorVar_.r * randomMinus1To1()),
                      clamp01(startColor_.g + startColorVar_.g * randomMinus1To1()),
                      clamp01(startColor_.b + startColorVar_.b * randomMinus1To1()),
                      clamp01(startColor_.a + startColorVar_.a * randomMinus1To1()));
  const Color4F end(clamp01(endColor_.r + endColorVar_.r * randomMinus1To1()),
                    clamp01(endColor_.g + endColorVar_.g * randomMinus1To1()),
                    clamp01(endColor_.b + endColorVar_.b * randomMinus1To1()),
                    clamp01(endColor_.a + endColorVar_.a * randomMinus1To1()));
  particle.color = start;
  // A zero lifetime would divide by zero in the rates below, so 1 stands in for it; timeToLive
  // itself stays 0.
  const float life = particle.timeToLive > 0.0f ? particle.timeToLive : 1.0f;
  // Change per second: alpha going from 1 to 0 over a life of 2 seconds gives -0.5.
  particle.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                                (end.a - start.a) / life);

  const float startSize = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
  particle.size = startSize;
  // With the "equal" constant, deltaSize keeps the 0 from the reset and the size stays constant.
  if (endSize_ != kStartSizeEqualToEndSize) {
    const float endSize = std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
    particle.deltaSize = (endSize - startSize) / life;
  }

  const float startSpin = startSpin_ + startSpinVar_ * randomMinus1To1();
  const float endSpin = endSpin_ + endSpinVar_ * randomMinus1To1();
  particle.rotation = startSpin;
  particle.deltaRotation = (endSpin - startSpin) / life;

  // Remembers where the emitter was at birth, in the same space update uses for currentPosition.
  // Grouped needs no such record, as update applies no shift to it.
  if (positionType_ == PositionType::Free) {
    particle.startPosition = convertToWorldSpace(Vec2());
  } else if (positionType_ == PositionType::Relative) {
    particle.startPosition = getPosition();
  }

  const float angle = (angle_ + angleVar_ * randomMinus1To1()) * kDegreesToRadians;
  if (emitterMode_ == Mode::Gravity) {
    const float speed = speed_ + speedVar_ * randomMinus1To1();
    particle.direction = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
    particle.radialAccel = radialAccel_ + radialAccelVar_ * randomMinus1To1();
    particle.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * randomMinus1To1();
  } else {
    const float startRadius = startRadius_ + startRadiusVar_ * randomMinus1To1();
    particle.radius = startRadius;
    if (endRadius_ != kStartRadiusEqualToEndRadius) {
      const float endRadius = endRadius_ + endRadiusVar_ * randomMinus1To1();
      particle.deltaRadius = (endRadius - startRadius) / life;
    }
    particle.angle = angle;
    // Holds radians per second from here on, despite the field's name, because update adds it to
    // an angle in radians.
    particle.degreesPerSecond = (rotatePerSecond_ + rotatePerSecondVar_ * randomMinus1To1()) * kDegreesToRadians;
  }
}

// Swaps in the last particle, so order is not kept and the cost is constant. With 5 living and
// index 1 removed, particle 4 moves to index 1, takes over quad slot 1, and slot 4 is reported as
// free. An index outside the living range is ignored.
void ParticleSystem::removeParticleAt(unsigned index) {
  if (index >= particleCount_) return;
  const unsigned freedSlot = particles_[index].atlasIndex;
  const unsigned last = particleCount_ - 1;
  if (index != last) {
    particles_[index] = particles_[last];
    particles_[index].atlasIndex = freedSlot;
  }
  if (batchNode_) batchNode_->disableParticle(last);
  --particleCount_;
}

void ParticleSystem::stopSystem() {
  isActive_ = false;
  elapsed_ = duration_;
  emitCounter_ = 0.0f;
}

void ParticleSystem::resetSystem() {
  isActive_ = true;
  elapsed_ = 0.0f;
  emitCounter_ = 0.0f;
  particleCount_ = 0;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void ParticleSystem::updateQuadWithParticle(Particle& /*particle*/, const Vec2& /*position*/) {}

// Without auto-remove the system stays scheduled, so a later resetSystem can start it again.
void ParticleSystem::onFinished() {
  if (!isAutoRemoveOnFinish_) return;
  unscheduleUpdate();
  if (getParent()) removeFromParentAndCleanup(true);
}

void ParticleSystem::update(float dt) {
  // onFinished may take the system off its parent, which could drop the last reference while this
  // method is still running.
  RefPtr<ParticleSystem> keep(this);
  if (isActive_ && emissionRate_ > 0.0f) {
    const float rate = 1.0f / emissionRate_;
    // Time is not saved up while the system is full, so freed slots are not followed by a burst of
    // overdue particles.
    if (particleCount_ < totalParticles_) emitCounter_ += dt;
    if (emitCounter_ < 0.0f) emitCounter_ = 0.0f;
    // rate is seconds per particle. At 10 particles a second and a counter of 0.25, two are added
    // and about 0.05 seconds carry over to the next update. Capping at the free slots before the
    // cast also keeps a huge quotient within the range of unsigned.
    const unsigned wanted = static_cast<unsigned>(std::min(static_cast<float>(totalParticles_ - particleCount_),
                                                           emitCounter_ / rate));
    for (unsigned i = 0; i < wanted && addParticle(); ++i) {
    }
    emitCounter_ -= rate * static_cast<float>(wanted);
    elapsed_ += dt;
    if (elapsed_ < 0.0f) elapsed_ = 0.0f;
    if (duration_ != kDurationInfinity && duration_ < elapsed_) stopSystem();
  }

  Vec2 currentPosition;
  if (positionType_ == PositionType::Free) {
    currentPosition = convertToWorldSpace(Vec2());
  } else if (positionType_ == PositionType::Relative) {
    currentPosition = getPosition();
  }

  // Particles emitted just above are aged by the full dt in this same pass.
  unsigned index = 0;
  while (index < particleCount_) {
    Particle& particle = particles_[index];
    particle.timeToLive -= dt;
    if (particle.timeToLive <= 0.0f) {
      // Must be read before the removal lowers the count.
      const bool wasLast = particleCount_ == 1;
      removeParticleAt(index);
      if (wasLast && !isActive_) {
        onFinished();
        return;
      }
      // The index stays put, because the particle moved into this place has not been updated yet.
      continue;
    }
    if (emitterMode_ == Mode::Gravity) {
      Vec2 radial;
      const float distance = std::sqrt(particle.position.x * particle.position.x + particle.position.y * particle.position.y);
      // A particle exactly at the origin has no outward direction; skipping the division leaves
      // radial at zero and avoids NaN.
      if (distance > 0.0f) radial = Vec2(particle.position.x / distance, particle.position.y / distance);
      // The unit radial turned a quarter counterclockwise: (1, 0) gives (0, 1). This has to come
      // before radial is scaled by its own acceleration on the next line.
      const Vec2 tangential(-radial.y * particle.tangentialAccel, radial.x * particle.tangentialAccel);
      radial = radial * particle.radialAccel;
      const Vec2 acceleration = radial + tangential + gravity_;
      // Velocity changes first, and the position then uses the new velocity.
      particle.direction += acceleration * dt;
      particle.position += particle.direction * dt;
    } else {
      particle.angle += particle.degreesPerSecond * dt;
      particle.radius += particle.deltaRadius * dt;
      // The position is recomputed from angle and radius rather than accumulated; angle 0 lies at
      // (-radius, 0).
      particle.position = Vec2(-std::cos(particle.angle) * particle.radius, -std::sin(particle.angle) * particle.radius);
    }
    particle.color.r += particle.deltaColor.r * dt;
    particle.color.g += particle.deltaColor.g * dt;
    particle.color.b += particle.deltaColor.b * dt;
    particle.color.a += particle.deltaColor.a * dt;
    particle.size = std::max(0.0f, particle.size + particle.deltaSize * dt);
    particle.rotation += particle.deltaRotation * dt;

    Vec2 drawPosition = particle.position;
    if (positionType_ != PositionType::Grouped) {
      // Cancels the emitter's movement since birth. If it went from x = 100 to 130, a particle at
      // local 5 is drawn at -25, which is still 105 in the world for an unrotated, unscaled
      // emitter.
      const Vec2 shift = currentPosition - particle.startPosition;
      drawPosition = particle.position - shift;
    }
    updateQuadWithParticle(particle, drawPosition);
    ++index;
  }
}

void ParticleSystem::draw(Renderer* renderer) {
  if (!renderer || particleCount_ == 0) return;
  DrawRequest request;
  request.source = this;
  request.kind = "ParticleSystem";
  request.name = getName();
  request.tag = getTag();
  request.transform = getNodeToWorldTransform();
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (unsigned i = 0; i < particleCount_; ++i) {
    const Particle& particle = particles_[i];
    const float half = particle.size / 2.0f;
    // The first particle seeds the bounds; starting from the zeros would wrongly stretch them to
    // include the origin.
    if (i == 0) {
      minX = particle.position.x - half;
      maxX = particle.position.x + half;
      minY = particle.position.y - half;
      maxY = particle.position.y + half;
      continue;
    }
    minX = std::min(minX, particle.position.x - half);
    maxX = std::max(maxX, particle.position.x + half);
    minY = std::min(minY, particle.position.y - half);
    maxY = std::max(maxY, particle.position.y + half);
  }
  request.localBounds = Rect(minX, minY, maxX - minX, maxY - minY);
  request.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
  request.detail = std::to_string(particleCount_) + " particles";
  request.globalZOrder = getGlobalZOrder();
  request.blend = blend_;
  request.texture = texture_.get();
  renderer->draw(request);
}

}  // namespace engine
