#pragma once
// Every structure a player places: production buildings, laboratories, the
// refinery, the supply depot, the missile buildings and the prism tower. Its
// footprint outline (the second base) is cut out of the walkable ground.
//
// A placed building waits for a harvester: the builder's first hit tests the
// footprint and starts construction (the footprint then enters the tile map,
// the crowd and the navigation mesh); from then on every think tick raises it
// by (hp max / build time) x 100 hit points while a builder is assigned.
#include <string>
#include <vector>

#include "battle/unit/HoleUnit.h"
#include "battle/unit/Unit.h"
#include "engine/base/RefPtr.h"

class BuildProgressBar;
class Harvester;
class HPBar;
class ParticleSystemGame;

class Building : public Unit, public HoleUnit, public LogicBuilding {
 public:
  static constexpr float kBaseScale = 0.875f;
  static constexpr int32_t kAimOffset = 12;
  // Construction time of every building in the tutorial's special novice mode.
  static constexpr int32_t kNoviceBuildMs = 5000;
  static constexpr const char* kNoHarvesterTip = "BattleNoHarvester";
  static constexpr const char* kDoneOrDieEvent = "event_battle_building_done_or_die";

  ~Building() override;

  bool init() override;
  using HoleUnit::getHole;
  bool getHole(MapPolygon* hole) const override;

  // --- LogicUnit ---
  bool isBeforeBuildStart() const override { return underConstruction_ && !buildStarted_; }
  bool isUnderConstruction() const override { return underConstruction_; }
  void battleUpdate(int index) override;
  void hashLogicState(StateHasher& hasher) const override;
  LogicBuilding* asBuilding() override { return this; }
  void detachFromBattle() override;

  // --- LogicBuilding ---
  void buildStart(int32_t builderId) override;
  void setUnderConstruction(bool underConstruction) override { underConstruction_ = underConstruction; }
  // Removes the building at once (hp 0, death without killer); gives nothing back.
  void sell() override;
  void addObstacle() override;
  void dropBuilder() override { setBuildHarvester(nullptr); }

  // --- Unit ---
  // Halved (toward zero) in room class 1.
  int32_t getHpMax() const override;
  int16_t getView() const override;
  bool isInvincible() const override;
  bool isHpFull() const override;
  void onDie(Unit* killer, BattlePlayer* killerPlayer) override;
  // The base value, then (a finished building, pictures on) the worn body
  // below half and the smoke and fire of the hit points.
  void setHp(int32_t hp) override;
  static constexpr int kScaleActionTag = 10001;
  static constexpr int kTintActionTag = 10002;
  // Selected: the HP bar shows, the building pulses in brightness and bounces
  // once in scale; unselected: the bar hides at once, pulse and bounce stop.
  void selected() override;
  void unselected() override;
  void showHP() override;
  void hideHP(bool fade) override;
  void updateHP() override;
  void dieAndRemoveSelf() override;
  void removeFromParentAndCleanup(bool cleanup) override;

  // Chooses and sends the builder: the harvester `harvesterId` when it is a
  // live own harvester, or (id <= 0) the best-scored free own harvester.
  void sendFarmerWork(int32_t harvesterId);
  Unit* getBuildHarvester() const { return buildHarvester_; }
  // Releases the old builder and retains the new one.
  void setBuildHarvester(Unit* harvester);
  // Sends the listed own soldiers to free tiles next to the footprint.
  void buildGiveWay(const std::vector<Soldier*>& soldiers);

  // Completion hook.
  virtual void buildFinish();
  // A hit of the builder's tool: the first one that passes the footprint test
  // starts construction; `amount` is not used here.
  virtual void buildingAddHp(Unit* harvester, int amount);
  // One think tick of construction progress.
  virtual void buildingAddHp();

  // Smoke and fire: slot 0..5, mode 0 off, 1 smoke, 2 fire; `stackOn` a slot
  // whose emitter this one stands 4 pixels above (-1 none). Slots 2 and 3
  // need a block width above 2, slots 4 and 5 one of 5 or more.
  static constexpr int kSmokeSlots = 6;
  void modifySmoke(int slot, int mode, float sizeAdd, float lifeAdd, int stackOn);
  ParticleSystemGame* getSmoke(int slot) const;
  const std::string& getBodyState() const { return bodyState_; }
  HPBar* getHPBar() const { return hpBar_; }

  bool isBuildStarted() const { return buildStarted_; }
  int32_t getBuiltHp() const { return builtHp_; }
  int32_t getBuildStartTime() const { return buildStartTime_; }
  // The construction bar while it is shown (battles with a scene only).
  BuildProgressBar* getProgressBar() const { return progressBar_.get(); }

 protected:
  Building();

 private:
  // Gold and crystal costs back to the owner (not counted as income).
  void refund();
  // The footprint test of the first hit: false when a tile is missing or
  // flagged or an enemy soldier stands on it; own soldiers to move are listed.
  bool footprintFree(std::vector<Soldier*>& giveWay) const;
  void startConstruction(const std::vector<Soldier*>& giveWay);
  void completeConstruction();
  // Construction time in ms: the table's, or the novice mode's.
  int32_t buildTimeMs() const;
  // The construction bar over the site, in the unit's replication node of layer 2.
  void createProgressBar();
  void removeProgressBar();
  // The smoke slots for the hit-point fraction.
  void updateSmoke(float fraction);
  void runActionTint(bool on);
  void runActionScale(bool on);
  void removeSmoke();

  bool buildStarted_ = false;
  Unit* buildHarvester_ = nullptr;
  bool underConstruction_ = false;
  int32_t buildStartTime_ = 0;
  int32_t builtHp_ = 0;
  float progressAccumulator_ = 0.0f;
  engine::RefPtr<BuildProgressBar> progressBar_;  // presentation
  std::string bodyState_ = "normal";
  HPBar* hpBar_ = nullptr;  // child, made on the first showHP
  engine::RefPtr<ParticleSystemGame> smoke_[kSmokeSlots];
};
