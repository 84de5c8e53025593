#pragma once
// A small stand-in unit for headless determinism runs: it walks towards the
// nearest enemy with the logic's own trigonometry, shoots it when in range,
// pays its owner for damage dealt and dies at zero hit points. Its float state
// exercises exactly the arithmetic that must agree between compilers.
#include <cstdint>

#include "battle/logic/LogicUnit.h"

class ProbeUnit final : public LogicUnit {
 public:
  ProbeUnit(int32_t id, int32_t type, BattlePlayer* owner, float speed, float range);

  void retainUnit() override { ++references_; }
  void releaseUnit() override;
  int32_t getUnitId() const override { return id_; }
  int32_t getUnitType() const override { return type_; }
  int32_t getUnitClass() const override { return kUnitClassSoldier; }
  int32_t getHp() const override { return hp_; }
  BattlePlayer* getPlayer() const override { return owner_; }
  engine::Vec2 getTile() const override { return tile_; }
  engine::Vec2 getPosition() const override { return tile_; }
  void setBattleLogic(BattleLogic* logic) override { logic_ = logic; }
  void setTile(const engine::Vec2& tile) override { tile_ = tile; }
  void onBorn() override {}
  void actionsUpdate(float seconds) override;
  void battleUpdate(int index) override;
  void stand() override { speed_ = 0.0f; }
  bool isBeforeBuildStart() const override { return false; }
  bool isUnderConstruction() const override { return false; }
  void setVisible(bool) override {}
  int32_t getMineralType() const override { return 0; }
  void hashLogicState(StateHasher& hasher) const override;

  void takeDamage(int32_t damage) { hp_ -= damage; }

 private:
  ProbeUnit* nearestEnemy() const;

  int references_ = 1;
  int32_t id_;
  int32_t type_;
  BattlePlayer* owner_;
  BattleLogic* logic_ = nullptr;
  engine::Vec2 tile_;
  float heading_ = 0.0f;
  float speed_;
  float range_;
  int32_t hp_ = 400;
  int32_t shots_ = 0;
};
