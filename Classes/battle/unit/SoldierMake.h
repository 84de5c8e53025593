#pragma once
// The production queue of a building that trains units (barrack, vehicle
// factory, air command, refinery): its second base beside `Building`.
//
// An order is checked and paid when its train command runs; it waits at the
// back of the queue. The front entry starts when the owner's population has
// room for it (the population is taken then), counts its build time down by
// the logic's think ticks and comes out as a new unit next to the born
// building (the main building of the type, or this one), which sends it to
// its rally unit or rally point. Everything here is battle state, the same on
// every client; tips and sounds are presentation.
#include <cstdint>
#include <deque>

#include "battle/logic/LogicUnit.h"
#include "battle/logic/SoldierMakeData.h"
#include "battle/unit/UnitTypes.h"
#include "engine/base/Vec2.h"

class BattlePlayer;
class Building;
class Soldier;
class StateHasher;
class Unit;

class SoldierMake : public LogicProducer {
 public:
  static constexpr int32_t kQueueSize = 8;
  // Build time of every unit in the tutorial's special novice mode.
  static constexpr int32_t kNoviceMakeMs = 1000;
  static constexpr float kNoPoint = -9999.0f;
  // Refusal codes of `canAddSoldier`, and the two of a population stall.
  enum Refusal : int32_t {
    kAllowed = 0,
    kNotBound = 1,
    kNotReady = 2,
    kQueueFull = 3,
    kNotProducedHere = 4,
    kNoGold = 5,
    kNoCrystal = 6,
    kNoRequiredUnit = 7,
    kNoRequiredTechnology = 8,
    kPopulationBelowLimit = 9,
    kPopulationAtLimit = 10,
  };

  SoldierMake();
  ~SoldierMake() override;
  SoldierMake(const SoldierMake&) = delete;
  SoldierMake& operator=(const SoldierMake&) = delete;

  // Binds the building and its owner (the producer's birth), then the born building.
  void initSoldierMake(Building* building, BattlePlayer* player);
  void initBuildingBorn();
  // The first live building of this one's type and owner marked main, in
  // unit-list order; null when none.
  Building* getCurMainBuilding() const;

  virtual int32_t getQueueSize() const { return kQueueSize; }
  // The building's production animation hooks: they say whether the making
  // flag may change, and decide nothing of production.
  virtual bool startMakingAction() { return false; }
  virtual bool endMakingAction() { return false; }

  int32_t canAddSoldier(UnitType type) const;
  int32_t addSoldier(int32_t unitType, int32_t reservedId) override;
  void removeSoldier(int32_t unitType) override;
  // The producer is lost: population back, no refund, robots told.
  virtual void removeAllSoldier();
  // One think tick of production (after the building's own think tick).
  void makeSoldier();
  // Where a produced unit is put: a free tile around the born building.
  engine::Vec2 findCanStandTile(const Soldier* soldier) const;
  // Explains a refusal to the local player (nothing for others, while
  // recovering, or for code 0).
  static void showTips(BattlePlayer* player, int32_t code, int32_t buildingType, int32_t requirementId);

  // --- LogicProducer ---
  const std::deque<SoldierMakeData>& getQueue() const override { return queue_; }
  void setRallyPoint(const engine::Vec2& point) override { rallyPoint_ = point; }
  // Releases the old rally unit and retains the new one.
  void setRallyUnit(LogicUnit* unit) override;
  bool isMainBuilding() const override { return mainBuilding_; }
  void setMainBuilding(bool main) override { mainBuilding_ = main; }
  // Nothing when it is the current one; a new building is taken only when it
  // belongs to this queue's player.
  void setBuildingBorn(LogicUnit* building) override;

  Building* getBuilding() const { return building_; }
  BattlePlayer* getMakePlayer() const { return player_; }
  Unit* getRallyUnit() const { return rallyUnit_; }
  // The rally unit's position when there is one, else the rally point.
  engine::Vec2 getRallyPoint() const;
  Building* getBuildingBorn() const { return buildingBorn_; }
  int32_t getMakingSoldierNum() const { return static_cast<int32_t>(queue_.size()); }
  int32_t getFutureMakeNum() const { return futureMakeNum_; }
  void addFutureMakeNum(int32_t delta);
  bool isMaking() const { return making_; }
  bool isPopulationWarned() const { return populationWarned_; }

  // The queue's battle state for the per-tick hash (the future count is the
  // local screen's and stays out).
  void hashProduction(StateHasher& hasher) const;

 private:
  // Step 2c: the front entry starts when the population has room; false while it waits.
  bool startFront();
  void produce(UnitType type);
  void sendToRally(Unit* unit) const;
  void stallTip();

  bool populationWarned_ = false;
  bool making_ = false;
  bool mainBuilding_ = false;
  Unit* rallyUnit_ = nullptr;
  engine::Vec2 rallyPoint_{kNoPoint, kNoPoint};
  Building* building_ = nullptr;
  BattlePlayer* player_ = nullptr;
  Building* buildingBorn_ = nullptr;
  std::deque<SoldierMakeData> queue_;
  int32_t futureMakeNum_ = 0;
};
