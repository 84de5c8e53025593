#pragma once
// Flying soldiers: they hover at their height above the ground point, their
// body floating up and down while they stand.
#include "battle/unit/Soldier.h"

class Aircraft : public Soldier {
 public:
  static constexpr int32_t kHeight = 190;
  static constexpr int32_t kAimOffset = -10;
  // Seconds of each half of the hover: up, then down.
  static constexpr float kHoverSeconds = 2.0f;

  bool init() override;
  int32_t getHoverAmplitude() const { return hoverAmplitude_; }
  void playStandAction() override;
  void playMoveAction() override;
  void playAttackAction() override;
  // An explosion in the scene, the body reddening and fading out.
  void dieAndRemoveSelf() override;

 protected:
  Aircraft();

  // Pictures of the air units: a battle that is shown and not catching up.
  bool picturesOn() const;
  // Where the explosions of the death start: the body layer's place, scaled.
  engine::Vec2 bodyPoint() const;
  // Body and colour reddened over `seconds`.
  void tintBodyRed(float seconds);
  // The unit itself after `wait` seconds fades out over `fade` and goes.
  void fadeOutAndRemove(float wait, float fade);

 private:
  void holdStill();

  int32_t hoverAmplitude_ = 10;
};
