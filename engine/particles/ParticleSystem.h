#pragma once
// The quad particle system: an emitter that adds particles at its emission
// rate up to its total, ages them and moves them (gravity mode: speed along an
// angle, gravity, radial and tangential acceleration; radius mode: circling
// the source at a shrinking or growing radius), blends their colour, size and
// spin from start to end values over their life, and draws one quad each.
//
// It is a base for the game's own systems: the emission timeline and the
// particle list are protected members a subclass may read and drive, and
// `update` and `draw` are overridable. A particle that dies is removed by
// moving the last living particle into its slot (a batch node, if any, is told
// that slot was freed). A finished system set to remove itself on finish
// leaves its parent with cleanup. Random values come from the system's own
// seeded sequence, so a run can be repeated. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Color4F.h"
#include "engine/scene/Node.h"
#include "engine/textures/Texture2D.h"

namespace engine {

class ParticleBatchNode;

struct Particle {
  Vec2 position;
  Vec2 startPosition;
  Color4F color;
  Color4F deltaColor;
  float size = 0.0f;
  float deltaSize = 0.0f;
  float rotation = 0.0f;
  float deltaRotation = 0.0f;
  float timeToLive = 0.0f;  // seconds of life left
  unsigned atlasIndex = 0;
  // Gravity mode.
  Vec2 direction;
  float radialAccel = 0.0f;
  float tangentialAccel = 0.0f;
  // Radius mode.
  float angle = 0.0f;
  float degreesPerSecond = 0.0f;
  float radius = 0.0f;
  float deltaRadius = 0.0f;
};

class ParticleSystem : public Node {
 public:
  enum class Mode { Gravity, Radius };
  // Free: particles stay where they were emitted in the world; Relative: they
  // follow the emitter's parent; Grouped: they move with the emitter itself.
  enum class PositionType { Free, Relative, Grouped };
  static constexpr float kDurationInfinity = -1.0f;
  static constexpr float kStartSizeEqualToEndSize = -1.0f;
  static constexpr float kStartRadiusEqualToEndRadius = -1.0f;

  static ParticleSystem* createWithTotalParticles(int numberOfParticles);

  // Adds one particle; false when the system is full.
  bool addParticle();
  // Stops emitting; living particles finish their lives.
  void stopSystem();
  // Starts emitting again from the beginning, killing the living particles.
  void resetSystem();
  bool isFull() const { return particleCount_ >= totalParticles_; }
  bool isActive() const { return isActive_; }
  unsigned getParticleCount() const { return particleCount_; }
  const std::vector<Particle>& getParticles() const { return particles_; }

  void setTotalParticles(int total);
  int getTotalParticles() const { return static_cast<int>(totalParticles_); }
  void setDuration(float duration) { duration_ = duration; }
  float getDuration() const { return duration_; }
  void setEmissionRate(float rate) { emissionRate_ = rate; }
  float getEmissionRate() const { return emissionRate_; }
  void setLife(float life) { life_ = life; }
  float getLife() const { return life_; }
  void setLifeVar(float variance) { lifeVar_ = variance; }
  float getLifeVar() const { return lifeVar_; }
  void setAngle(float degrees) { angle_ = degrees; }
  float getAngle() const { return angle_; }
  void setAngleVar(float variance) { angleVar_ = variance; }
  float getAngleVar() const { return angleVar_; }
  void setSourcePosition(const Vec2& position) { sourcePosition_ = position; }
  const Vec2& getSourcePosition() const { return sourcePosition_; }
  void setPosVar(const Vec2& variance) { posVar_ = variance; }
  const Vec2& getPosVar() const { return posVar_; }
  void setStartSize(float size) { startSize_ = size; }
  float getStartSize() const { return startSize_; }
  void setStartSizeVar(float variance) { startSizeVar_ = variance; }
  float getStartSizeVar() const { return startSizeVar_; }
  void setEndSize(float size) { endSize_ = size; }
  float getEndSize() const { return endSize_; }
  void setEndSizeVar(float variance) { endSizeVar_ = variance; }
  float getEndSizeVar() const { return endSizeVar_; }
  void setStartColor(const Color4F& color) { startColor_ = color; }
  const Color4F& getStartColor() const { return startColor_; }
  void setStartColorVar(const Color4F& variance) { startColorVar_ = variance; }
  const Color4F& getStartColorVar() const { return startColorVar_; }
  void setEndColor(const Color4F& color) { endColor_ = color; }
  const Color4F& getEndColor() const { return endColor_; }
  void setEndColorVar(const Color4F& variance) { endColorVar_ = variance; }
  const Color4F& getEndColorVar() const { return endColorVar_; }
  void setStartSpin(float degrees) { startSpin_ = degrees; }
  float getStartSpin() const { return startSpin_; }
  void setStartSpinVar(float variance) { startSpinVar_ = variance; }
  float getStartSpinVar() const { return startSpinVar_; }
  void setEndSpin(float degrees) { endSpin_ = degrees; }
  float getEndSpin() const { return endSpin_; }
  void setEndSpinVar(float variance) { endSpinVar_ = variance; }
  float getEndSpinVar() const { return endSpinVar_; }

  void setEmitterMode(Mode mode) { emitterMode_ = mode; }
  Mode getEmitterMode() const { return emitterMode_; }
  // Gravity mode.
  void setGravity(const Vec2& gravity) { gravity_ = gravity; }
  const Vec2& getGravity() const { return gravity_; }
  void setSpeed(float speed) { speed_ = speed; }
  float getSpeed() const { return speed_; }
  void setSpeedVar(float variance) { speedVar_ = variance; }
  float getSpeedVar() const { return speedVar_; }
  void setRadialAccel(float accel) { radialAccel_ = accel; }
  float getRadialAccel() const { return radialAccel_; }
  void setRadialAccelVar(float variance) { radialAccelVar_ = variance; }
  void setTangentialAccel(float accel) { tangentialAccel_ = accel; }
  float getTangentialAccel() const { return tangentialAccel_; }
  void setTangentialAccelVar(float variance) { tangentialAccelVar_ = variance; }
  // Radius mode.
  void setStartRadius(float radius) { startRadius_ = radius; }
  void setStartRadiusVar(float variance) { startRadiusVar_ = variance; }
  void setEndRadius(float radius) { endRadius_ = radius; }
  void setEndRadiusVar(float variance) { endRadiusVar_ = variance; }
  void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
  void setRotatePerSecondVar(float variance) { rotatePerSecondVar_ = variance; }

  void setPositionType(PositionType type) { positionType_ = type; }
  PositionType getPositionType() const { return positionType_; }
  void setAutoRemoveOnFinish(bool remove) { isAutoRemoveOnFinish_ = remove; }
  bool isAutoRemoveOnFinish() const { return isAutoRemoveOnFinish_; }
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return texture_.get(); }
  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
  const BlendFunc& getBlendFunc() const { return blend_; }
  void setBatchNode(ParticleBatchNode* batchNode) { batchNode_ = batchNode; }
  ParticleBatchNode* getBatchNode() const { return batchNode_; }
  void setRandomSeed(uint32_t seed) { randomState_ = seed ? seed : 1u; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void draw(Renderer* renderer) override;

  bool init() override { return initWithTotalParticles(150); }
  virtual bool initWithTotalParticles(int numberOfParticles);

 protected:
  // Fills a fresh particle from the emitter's settings.
  virtual void initParticle(Particle& particle);
  // Removes the particle at `index` by moving the last living one into its
  // slot; tells the batch node the freed slot.
  void removeParticleAt(unsigned index);
  // Rebuilds the quad of one particle drawn at `position` (a hook: the quads
  // themselves are kept as the particles' data here).
  virtual void updateQuadWithParticle(Particle& particle, const Vec2& position);
  // Called when the last particle of a stopped system is gone.
  virtual void onFinished();
  // Uniform in [-1, 1) and [0, 1) from the system's own sequence.
  float randomMinus1To1();
  float random01();

  std::vector<Particle> particles_;
  unsigned particleCount_ = 0;
  unsigned totalParticles_ = 0;
  bool isActive_ = true;
  float emissionRate_ = 0.0f;
  float emitCounter_ = 0.0f;
  float elapsed_ = 0.0f;
  float duration_ = kDurationInfinity;
  bool isAutoRemoveOnFinish_ = false;
  ParticleBatchNode* batchNode_ = nullptr;  // not owned

 private:
  float life_ = 1.0f;
  float lifeVar_ = 0.0f;
  float angle_ = 90.0f;
  float angleVar_ = 0.0f;
  Vec2 sourcePosition_;
  Vec2 posVar_;
  float startSize_ = 10.0f;
  float startSizeVar_ = 0.0f;
  float endSize_ = kStartSizeEqualToEndSize;
  float endSizeVar_ = 0.0f;
  Color4F startColor_{1, 1, 1, 1};
  Color4F startColorVar_{0, 0, 0, 0};
  Color4F endColor_{1, 1, 1, 0};
  Color4F endColorVar_{0, 0, 0, 0};
  float startSpin_ = 0.0f;
  float startSpinVar_ = 0.0f;
  float endSpin_ = 0.0f;
  float endSpinVar_ = 0.0f;
  Mode emitterMode_ = Mode::Gravity;
  Vec2 gravity_;
  float speed_ = 0.0f;
  float speedVar_ = 0.0f;
  float radialAccel_ = 0.0f;
  float radialAccelVar_ = 0.0f;
  float tangentialAccel_ = 0.0f;
  float tangentialAccelVar_ = 0.0f;
  float startRadius_ = 0.0f;
  float startRadiusVar_ = 0.0f;
  float endRadius_ = kStartRadiusEqualToEndRadius;
  float endRadiusVar_ = 0.0f;
  float rotatePerSecond_ = 0.0f;
  float rotatePerSecondVar_ = 0.0f;
  PositionType positionType_ = PositionType::Free;
  RefPtr<Texture2D> texture_;
  BlendFunc blend_ = BlendFunc::alphaPremultiplied();
  uint32_t randomState_ = 0x2545F491u;
};

}  // namespace engine
