#pragma once
// Infantry that erases units from time: its beam (`BulletSpacetimeMan`) holds
// one enemy until it vanishes. It does not walk: ordered to a point it jumps
// there at once and then cannot act for as long as the walk would have
// taken (tile distance / move speed, at least 250 ms), with a cooldown bar
// over it for jumps longer than a second. A soldier with a move speed of 0 or
// less cannot jump (as it could not walk).
#include <cstdint>

#include "battle/unit/BeamSoldier.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}

class SpacetimeMan : public BeamSoldier {
 public:
  static SpacetimeMan* create();

  using Unit::canAttack;
  // Never itself nor a unit another space-time soldier's beam holds; else the
  // base rule.
  bool canAttack(const Unit* target) const override;
  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  // The soldier's step, then the cooldown display.
  void battleUpdate(int index) override;
  // The jump: answers the cooldown in seconds (0 when there is no jump).
  float move(const std::vector<engine::Vec2>& road) override;
  // No path search: straight to the point, or to the centre of the nearest
  // standable tile when the point's tile is not; empty with none.
  void findRoad(std::vector<engine::Vec2>& road, const engine::Vec2& to) override;
  // Its roads are never searched.
  bool nextRoadQuestion(RoadQuestion& /*question*/) const override { return false; }
  // A standing tile within the whole firing range of the target.
  engine::Vec2 findNearestTileFromTarget(const Unit* target) const override;
  void hashLogicState(StateHasher& hasher) const override;

  int32_t getReadyTime() const { return readyTime_; }
  int32_t getCooldownLength() const { return cooldownLength_; }
  const engine::Vec2& getJumpDestination() const { return jumpDestination_; }
  bool isCooldownShown() const { return cooldownFrame_ != nullptr; }

 protected:
  SpacetimeMan();
  ~SpacetimeMan() override;

 private:
  void land();
  void showAtDestination();
  void playMoveEffect(const engine::Vec2& at, int z);
  void updateCooldown();
  void removeCooldown();

  engine::Vec2 jumpDestination_;
  int16_t jumpDirection_ = 0;
  engine::Sprite* cooldownFrame_ = nullptr;        // retained; presentation
  engine::ProgressTimer* cooldownBar_ = nullptr;   // retained; presentation
  engine::Label* cooldownLabel_ = nullptr;         // retained; presentation
  int32_t readyTime_ = 0;       // battle ms when the soldier may act again
  int32_t cooldownLength_ = 0;  // ms; 0 when no cooldown runs
};
