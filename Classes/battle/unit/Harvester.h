#pragma once
// The harvester: mines ore and constructs buildings. Its jobs follow from its
// fight status and target: a building in making it constructs, a remembered
// ore field it returns to, a repair flag for an own building it tops up.
#include "battle/unit/Soldier.h"

class Harvester : public Soldier, public LogicHarvester {
 public:
  static constexpr float kAgentRadius = 13.0f;
  static constexpr float kSelectCircleSize = 62.0f;
  // Construction hits between two walks around the building site.
  static constexpr int32_t kHitsPerWalk = 4;

  static Harvester* create();
  ~Harvester() override;
  // The soldier's parts, then the goods flag, hidden.
  bool init() override;

  // 1 gold (types 1101-1199), 2 crystal (1201-1299), 0 anything else or null.
  static int32_t getMineralType(const Unit* unit);

  LogicHarvester* asHarvester() override { return this; }
  void hashLogicState(StateHasher& hasher) const override;
  void detachFromBattle() override;
  void onDie(Unit* killer, BattlePlayer* killerPlayer) override;
  // Every new order first frees the current jobs: claim, construction (given
  // up), repair.
  void setFightStatus(int32_t status) override;
  // Slot 0: an ore field becomes the remembered field; a building that needs
  // hit points sets the repair flag.
  void setTarget(LogicUnit* target, int slot) override;
  using Unit::getTarget;
  using Unit::canAttack;
  bool canAttack(const Unit* target) const override;
  // Whether the harvester may take the unit as its target; `byOrder` for a
  // player's order, false for its own choices.
  bool canAttackForHarvester(const Unit* target, bool byOrder) const;
  // Ore fields first, then the nearer to the come-back tile (its own tile
  // while the come-back point is the zero point).
  bool findTargetCompare(const Unit* a, const Unit* b) const override;
  // Claims a field, leaves full or refused fields, holds fire while walking
  // around a site, then fires as any unit.
  bool attackLogic() override;
  // Normal status only walks back; Hold does nothing.
  void fightStatusNormal() override;
  void fightStatusHold() override {}
  void onAttackGiveUp() override;

  // --- LogicHarvester ---
  // Construction ended (or the battle begins): look for ore near an own refinery.
  void onBuildFinish() override;
  void clearAllocationMark() override { allocationMark_ = 0; }
  LogicUnit* getBuildingMaking() const override { return buildingMaking_; }
  void setBuildingMaking(LogicUnit* building) override;
  // Drops the field and the building in making.
  void free() override;

  Unit* getMineral() const { return mineral_; }
  void setMineral(Unit* mineral);
  int32_t getAllocationMark() const { return allocationMark_; }
  void setAllocationMark(int32_t kind) { allocationMark_ = kind; }
  // Counts construction hits; every fourth one walks the harvester to the next
  // of eight points around the site.
  void moveAround();
  // A started build is abandoned (the robots are told); an unstarted one is
  // refunded and removed.
  void giveUpBuild();
  bool getRepair() const { return repair_; }
  int32_t getGoldCarried() const { return goldCarried_; }
  int32_t getCrystalCarried() const { return crystalCarried_; }
  int32_t getMoveAroundCount() const { return moveAroundCount_; }
  // Battle time at which the current walk around a site ends (0: none).
  int32_t getMoveAroundEnd() const { return moveAroundEnd_; }
  bool isMovingAround() const;
  bool isFull() const;
  // The load flag's frame pattern: gold when strictly more gold is carried,
  // else crystal; null (no flag) until one kind passes a third of the capacity.
  static const char* goodsFlagFor(int32_t gold, int32_t crystal, int32_t capacity);
  // Shows the load flag for the load (pictures only), in the action mode of the body.
  void updateGoods(int mode, float frameDelay);
  engine::Sprite* getGoodsFlag() const { return goodsFlag_; }
  int32_t getLoadCapacity() const;

  // The tool's hit on an ore field: takes `amount` of ore, or what is left
  // (the field then dies, no kill counted), into the load.
  void mine(Unit* field, int amount, BattlePlayer* bulletPlayer);
  // Kind 1 gold, 2 crystal; the total never passes the capacity. A full
  // harvester heads for a refinery unless it builds.
  void addLoadMineral(int32_t kind, int32_t amount);
  // Credits the load to the owner (income) and heads back to ore.
  void unLoadMineral(Unit* refinery);
  void onRepairFinish();
  // Targets the best field within 20 tiles; kind 0 keeps the current field's kind.
  void findMineralLogic(int32_t kind);
  // Targets the nearest finished own refinery.
  void findFactoryLogic();

  // --- Pictures (HarvesterPictures.cpp; presentation only) ---
  void playStandAction() override;
  void playMoveAction() override;
  void playAttackAction() override;
  void playGunAction() override {}
  void dieAndRemoveSelf() override;
  // The floating income over the local player's harvester as it unloads.
  void showDigingAnimate(int32_t amount, bool isGold);

 protected:
  Harvester();

 private:
  // Releases the construction: the building's builder when it is this one,
  // then the building in making.
  void dropConstruction();
  // Lets go of the remembered field's claim when it is this harvester's; the
  // field stays remembered.
  void releaseClaim();
  void stopMoveAround() { moveAroundEnd_ = 0; }

  bool repair_ = false;
  int32_t allocationMark_ = 0;
  int32_t moveAroundCount_ = 0;
  int32_t moveAroundEnd_ = 0;
  int32_t goldCarried_ = 0;
  int32_t crystalCarried_ = 0;
  engine::Sprite* goodsFlag_ = nullptr;  // child
  Unit* mineral_ = nullptr;
  Unit* buildingMaking_ = nullptr;
};
