#pragma once
// A timed state on a unit (a shield, a paralysis). Effects sit in the unit's
// effect list, count down in its think tick and change the unit through its
// effect flags; two effects of one type never coexist on a unit: the newer one
// only extends the older. Durations and flags are logic; the effects' sprites
// are presentation and are skipped while the battle recovers or has no scene.
#include <cstdint>
#include <vector>

#include "battle/unit/UnitBonus.h"
#include "battle/unit/UnitTypes.h"
#include "engine/base/Object.h"
#include "engine/base/Vec2.h"

class Unit;
namespace engine {
class Node;
}

class UnitEffect : public engine::Object {
 public:
  // Effect type ids.
  static constexpr int32_t kInvincible = 10001;
  static constexpr int32_t kParalyze = 10002;
  static constexpr int32_t kInvincibleUnAni = 10003;

  // Answers true when the effect is to be added.
  virtual bool enter(Unit* unit) = 0;
  virtual void update(Unit* unit, int elapsedMs);
  virtual void exit(Unit* unit) = 0;
  // Merges a newer effect of the same type: the longer duration stays.
  virtual void superpose(UnitEffect* other);
  // A new effect of the same class with the remaining duration.
  virtual UnitEffect* clone() const = 0;
  virtual int32_t getDuration() const { return duration_; }
  virtual int32_t getInfluence() const { return influence_; }
  virtual int32_t getType() const { return type_; }

 protected:
  UnitEffect(int32_t durationMs, int32_t influence, int32_t type)
      : duration_(durationMs), influence_(influence), type_(type) {}
  ~UnitEffect() override = default;
  template <class T>
  static T* autoreleased(T* effect) {
    effect->autorelease();
    return effect;
  }

  // Helpers for the effect classes.
  static void addNode(Unit* unit, engine::Node* node, int layerIndex);
  // Centre of the unit's bounding box, relative to the unit's position.
  static engine::Vec2 getUnitPosition(const Unit* unit);
  // The larger of half the bounding box's width and half its height.
  static float getUnitRadius(const Unit* unit);
  static UnitEffectInfo& getMutableEffectInfo(Unit* unit);
  static std::vector<UnitEffect*>& getMutableEffectList(Unit* unit);

  int32_t duration_;  // ms left; the effect ends below 1
  int32_t influence_;
  int32_t type_;
};
