#pragma once
// An ore field, gold or crystal. Its hit points are its ore amount.
#include "battle/unit/Unit.h"

class Harvester;

class Mineral : public Unit {
 public:
  static constexpr int32_t kBattleZOrder = -2000;

  ~Mineral() override;

  // The harvester that works the field (the claim); the setter releases the
  // previous one and retains the new one.
  Unit* getHarvester() const { return harvester_; }
  void setHarvester(Unit* harvester);
  // Depletion: hp / hp max in single precision, compared in double: below
  // 0.33 gives 0, below 0.66 gives 1, else 2.
  virtual int32_t getMineraState() const;
  // A dead field lets its harvester go.
  void onDie(Unit* killer, BattlePlayer* killerPlayer) override;
  void detachFromBattle() override;
  void hashLogicState(StateHasher& hasher) const override;

  // --- Pictures (OrePictures.cpp; presentation only) ---
  static constexpr int kSelectScaleTag = 11001;
  static constexpr int kSelectTintTag = 11002;
  // The shared sheet of ore fields and scenery.
  static void loadResource();
  bool init() override;
  // The body sprite of the field's depletion state.
  virtual void initBody();
  // "mineral/<type>/<depletion state>.png".
  std::string getMineralFolderName(UnitType type) const;
  // The picture follows the depletion.
  void setHp(int32_t hp) override;
  void onBorn() override;
  void selected() override;
  void unselected() override;

  // The tile of the robot players' mining-area point nearest to the field.
  int32_t getRobotAreaX() const { return robotAreaX_; }
  int32_t getRobotAreaY() const { return robotAreaY_; }
  void setRobotArea(int32_t x, int32_t y) {
    robotAreaX_ = x;
    robotAreaY_ = y;
  }

 protected:
  explicit Mineral(UnitType type);

 private:
  Unit* harvester_ = nullptr;
  int32_t robotAreaX_ = -1;
  int32_t robotAreaY_ = -1;
};
