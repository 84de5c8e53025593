#pragma once
// A particle system that saves work while it is off screen: there it keeps
// its emission timeline and its particles' lives (so it still finishes and
// removes itself on time) but moves no particle, builds no quad and draws
// nothing. Whether it is off screen is looked at once per 0.3 s of updates,
// from its position in the world and its system size; a new system counts as
// off screen until the first look. Building smoke uses it.
#include "engine/base/Size.h"
#include "engine/particles/ParticleSystem.h"

class ParticleSystemGame : public engine::ParticleSystem {
 public:
  static constexpr float kVisibilityCheckSeconds = 0.3f;

  static ParticleSystemGame* create();
  static ParticleSystemGame* createWithTotalParticles(int numberOfParticles);

  virtual engine::Size getSystemSize() const { return systemSize_; }
  virtual void setSystemSize(const engine::Size& size) { systemSize_ = size; }

  // Looks again when more than 0.3 s of updates passed since the last look.
  bool isOutsideScreen();

  void update(float dt) override;
  void draw(engine::Renderer* renderer) override;

 private:
  // The particles' lives and the emission, without moving anything.
  void ageOffScreen(float dt);

  engine::Size systemSize_{300.0f, 300.0f};
  float checkTimer_ = 0.0f;
  bool offScreen_ = true;
};
