#pragma once
// One side of a battle: identity and team, resources and population, the idle
// check, the battling-tile notices and the statistics behind the battle report.
// A copyable value; the logic keeps its players in a container whose elements
// never move, so units and the logic may hold `BattlePlayer*`.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/logic/BattleRequests.h"
#include "battle/logic/FlatMap.h"
#include "battle/logic/RobotPlayerState.h"
#include "battle/logic/UpgradeEffect.h"
#include "engine/base/Object.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"

class BattleLogic;
class CFGTechnology;
class LogicUnit;
class StateHasher;
struct BattleMessage;

// A building of this player destroyed by another player.
struct _DieUnitRecord {
  int32_t unitId = 0;
  int32_t unitType = 0;
  int64_t killerPlayerId = 0;
  int32_t battleTime = 0;
  int32_t reserved = 0;
};

class BattlePlayer {
 public:
  // Events for the screens: gold or crystal changed, population changed (each
  // with this player), a team notice on the map (its "nt", "tileX", "tileY").
  static constexpr const char* kMoneyEvent = "event_battle_money";
  static constexpr const char* kPopulationEvent = "event_battle_population";
  static constexpr const char* kNoticeSignalEvent = "event_notice_signal";

  struct SoldierRecord {
    int32_t type = 0;
    int16_t level = 1;
    int32_t trained = 0;
    int32_t losses = 0;
    int32_t kills = 0;
  };
  struct BuildingRecord {
    int32_t unitId = 0;
    int32_t type = 0;
    int16_t level = 1;
    int32_t built = 0;
    int32_t losses = 0;
    int32_t reserved = 0;
  };
  // Plain fields without padding: the state hash takes a run of them.
  struct KillPair {
    int32_t victimType = 0;
    int32_t count = 0;
  };
  // The upgrade bonus of one chosen unit type (filled by the battle start).
  struct UnitUpgrade {
    int32_t type = 0;
    UpgradeEffect effect;
  };
  struct BattlingTile {
    engine::Vec2 tile;
    float life = 0.0f;
    float noticeCooldown = 0.0f;
  };

  BattlePlayer();
  // Each copy holds its own reference to every building plan.
  virtual ~BattlePlayer() = default;
  BattlePlayer(const BattlePlayer&) = default;
  BattlePlayer& operator=(const BattlePlayer&) = default;

  void reset();
  // Releases the player's building plans (the logic is going away).
  void destory();

  // Identity, filled from the battle start message.
  BattleLogic* getLogic() const { return logic_; }
  void setLogic(BattleLogic* logic) { logic_ = logic; }
  int64_t getPlayerId() const { return playerId_; }
  void setPlayerId(int64_t id) { playerId_ = id; }
  int16_t getTeam() const { return team_; }
  void setTeam(int16_t team) { team_ = team; }
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  int32_t getColor() const { return color_; }
  void setColor(int32_t color) { color_ = color; }
  int32_t getRecordValue() const { return recordValue_; }
  void setRecordValue(int32_t value) { recordValue_ = value; }
  int16_t getRobotFlag() const { return robotFlag_; }
  void setRobotFlag(int16_t flag) { robotFlag_ = flag; }
  // A robot player's level switches, script, tasks and snapshot (empty for
  // people, apart from the snapshot that robots read of their enemies).
  RobotPlayerState& robotState() { return robotState_; }
  const RobotPlayerState& robotState() const { return robotState_; }
  // The script's order: column 14 ascending, equal values by column 1.
  static bool robotTaskOrder(const CFGRobotOrder& first, const CFGRobotOrder& second);
  // A unit (kind 1) or building (kind 2) of the type is done: walking the
  // task statuses in key order, the first training or building status for
  // the type counts one more completion; one entry of the type leaves
  // `toBeBuilt` whether or not a status was credited.
  void updateRobotTaskStatus(int32_t kind, int32_t unitType);
  int32_t getNextRadarTime() const { return nextRadarTime_; }
  void setNextRadarTime(int32_t time) { nextRadarTime_ = time; }
  int32_t getNextRallyTime() const { return nextRallyTime_; }
  void setNextRallyTime(int32_t time) { nextRallyTime_ = time; }
  void addBuildingPlan(engine::Object* plan);
  size_t getBuildingPlanCount() const { return buildingPlans_.size(); }

  // Resources and population. Events reach the screens only for the viewed player.
  void addGold(int n, bool notIncome);
  void addCrystal(int n, bool notIncome);
  void addPopulation(int n);
  void addPopulationMax(int n);
  int getPopulation() const { return population_; }
  int getPopulationMax() const { return populationMax_; }
  int getPopulationOverflow() const { return populationOverflow_; }
  virtual int getGold() const { return gold_; }
  virtual int getCrystal() const { return crystal_; }
  virtual int getPopulationMaxLimit() const { return populationMaxLimit_; }
  void sendEvent(const char* name, void* data);

  virtual int getKillUnitSum() const { return killUnitSum_; }
  virtual int getlossesUnitSum() const { return lossesUnitSum_; }
  void addKillUnitSum(int n) { killUnitSum_ += n; }
  void addlossesUnitSum(int n) { lossesUnitSum_ += n; }
  virtual int getMissileType() const { return missileType_; }
  void setMissileType(int type) { missileType_ = type; }
  void useMissile() { ++missilesUsed_; }
  int getMissilesUsed() const { return missilesUsed_; }
  virtual int16_t getHeadId() const { return headId_; }
  virtual void setHeadId(int16_t id) { headId_ = id; }
  virtual int16_t getHeadWindow() const { return headWindow_; }
  virtual void setHeadWindow(int16_t window) { headWindow_ = window; }
  virtual int getCountObtainedGold() const { return countObtainedGold_; }
  virtual void setCountObtainedGold(int value) { countObtainedGold_ = value; }
  virtual bool getExposeMiniMap() const { return exposeMiniMap_; }
  virtual void setExposeMiniMap(bool exposed) { exposeMiniMap_ = exposed; }
  virtual uint32_t getCumulativeDamage() const { return cumulativeDamage_; }
  virtual void setCumulativeDamage(uint32_t damage) { cumulativeDamage_ = damage; }

  // The player's fog of war as the fog layer draws it: one RGBA texel per
  // tile, rows from the top, alpha 0 where the tile is in sight. Owned by the
  // fog layer; null (nothing in sight) while no fog is drawn. Drawing only:
  // no logic reads it.
  void setFogBuffer(const uint8_t* buffer, size_t size) {
    fogBuffer_ = buffer;
    fogBufferSize_ = buffer == nullptr ? 0 : size;
  }
  const uint8_t* getFogBuffer() const { return fogBuffer_; }
  size_t getFogBufferSize() const { return fogBufferSize_; }

  // Ownership queries over the logic's units.
  bool hasUnit(int32_t type, bool finishedOnly) const;
  bool isBattleSelf() const;
  const std::vector<int32_t>& getSelectUnitType() const { return selectUnitType_; }
  void setSelectUnitType(const int32_t* types, int16_t count);

  // Upgrades per unit type, in the order the battle start made them.
  std::vector<UnitUpgrade>& getUpgrades() { return upgrades_; }
  const std::vector<UnitUpgrade>& getUpgrades() const { return upgrades_; }
  // True for types below 1 and for every type the player has an upgrade entry of.
  bool bringUnit(int32_t type) const;
  // Hands every upgrade entry of the unit's type to the unit, in order.
  void initUnitUpgrade(LogicUnit* unit) const;

  // Technologies: researched ones in completion order (kept as ids, so a table
  // reload never leaves a dangling row), and the researched series per type.
  bool hasTechnology(int32_t id) const;
  const std::vector<int32_t>& getTechnologies() const { return technologies_; }
  int getTechNumByUnitType(int32_t type) const;
  void techUpgradeSuc(const CFGTechnology* technology);
  // Applies the researched technologies (all when technologyId < 1) to a unit.
  void initUnitTechnology(LogicUnit* unit, int32_t technologyId) const;
  const std::vector<int32_t>& getTechnologyEffectIds() const { return technologyEffectIds_; }
  void setTechnologyEffectIds(const std::vector<int32_t>& ids) { technologyEffectIds_ = ids; }
  // Prerequisite test of the build and research menus (kind 1: a unit type;
  // condition 1: a finished unit must exist, 3: a technology must be known).
  bool checkPrev(int kind, int32_t id, int condition) const;

  // Idle check.
  static bool isDazeAction(const BattleMessage& message);
  void checkDaze(const BattleMessage& message);
  // Whether the player counts as idle. It only reads: a battle report may be
  // asked for at any moment (the offline notice of a teammate), so the idle
  // mark of a player who never acted is set by the think tick (`battleUpdate`),
  // the same tick on every client.
  bool isDaze() const;
  bool getDazed() const { return dazed_; }
  int32_t getLastActionTime() const { return lastActionTime_; }

  // Battling tiles: where the player's units are being hit.
  void setBattlingTile(const engine::Vec2& tile);
  void updateBattlingTile(int ms);
  void battleUpdate(int ms);
  std::vector<BattlingTile> getBattlingTile() const { return battlingTiles_; }

  // Statistics for the battle report.
  void recordKill(const LogicUnit* victim, int n);
  void recordKillCount(const LogicUnit* killer, const LogicUnit* victim, int n);
  void recordLossCount(const LogicUnit* unit, int n);
  void recordTrainCount(const LogicUnit* unit, int n, bool initial);
  void recordSoldierLevel(int32_t type, int level);
  void recordBuildingLevel(int32_t unitId, int32_t type, int level);
  void recordDieUnit(const _DieUnitRecord& record);
  bool checkRecordDieUnit(int32_t unitId, int32_t battleTime) const;

  int getTotalKillCount() const;
  int getTotalLossCount() const;
  int getTotalKillBuildCount() const;
  int getKillUnitCount(int32_t type) const;
  int getSurviveUnitCount(int32_t type) const;
  int getTotalKillPopulationCount() const;
  int getTotalLossPopulationCount() const;
  // Keyed by unit type (buildings by unit id), in key order.
  const FlatMap<int32_t, int32_t>& getKillSoldiers() const { return killSoldiers_; }
  const FlatMap<int32_t, int32_t>& getKillBuildings() const { return killBuildings_; }
  const FlatMap<int32_t, SoldierRecord>& getSoldierStatistics() const { return soldierStatistics_; }
  const FlatMap<int32_t, BuildingRecord>& getBuildingStatistics() const { return buildingStatistics_; }
  const FlatMap<int32_t, std::vector<KillPair>>& getKillDetails() const { return killDetails_; }
  int32_t getBuiltValue() const { return builtValue_; }
  int32_t getTrainedValue() const { return trainedValue_; }
  int32_t getLostBuildingValue() const { return lostBuildingValue_; }
  int32_t getLostSoldierValue() const { return lostSoldierValue_; }
  int32_t getKilledBuildingValue() const { return killedBuildingValue_; }
  int32_t getKilledSoldierValue() const { return killedSoldierValue_; }

  // Fills this player's report result and appends its soldier, building and
  // kill-detail records to the shared lists.
  void setReqBattleReportResult(ReqBattleReport::PlayerResult& result,
                                std::vector<ReqBattleReport::SoldierInfo>& soldiers,
                                std::vector<ReqBattleReport::BuildInfo>& buildings,
                                std::vector<ReqBattleReport::KillDetailInfo>& killDetails);

  // Adds everything of this player that is battle state to the state hash.
  void hashLogicState(StateHasher& hasher) const;

 private:
  bool isRecovering() const;
  bool sameTeamAsSelf() const;
  void dispatchNotice(const char* kind, const engine::Vec2& tile) const;

  BattleLogic* logic_ = nullptr;
  int64_t playerId_ = 0;
  int32_t recordValue_ = 0;
  std::string name_;
  int16_t robotFlag_ = 0;
  int16_t team_ = 0;
  int32_t color_ = 0;
  int32_t nextRadarTime_ = 0;
  int32_t nextRallyTime_ = 0;
  RobotPlayerState robotState_;
  std::vector<engine::RefPtr<engine::Object>> buildingPlans_;
  std::vector<UnitUpgrade> upgrades_;
  std::vector<int32_t> technologyEffectIds_;
  std::vector<int32_t> technologies_;
  // The keyed collections are flat (sorted vectors): the state hash walks
  // them at every think tick.
  FlatMap<int32_t, int32_t> techCountByUnitType_;
  int32_t population_ = 0;
  int32_t populationMax_ = 0;
  int32_t populationOverflow_ = 0;
  int32_t gold_ = 0;
  int32_t crystal_ = 0;
  int32_t populationMaxLimit_ = 0;
  int32_t killUnitSum_ = 0;
  int32_t lossesUnitSum_ = 0;
  std::vector<BattlingTile> battlingTiles_;
  std::vector<_DieUnitRecord> dieUnitRecords_;
  std::vector<int32_t> selectUnitType_;
  int32_t missileType_ = 0;
  int16_t headId_ = 1;
  int16_t headWindow_ = 0;
  int32_t countObtainedGold_ = 0;
  bool exposeMiniMap_ = false;
  FlatMap<int32_t, int32_t> killSoldiers_;
  int32_t missilesUsed_ = 0;
  FlatMap<int32_t, int32_t> killBuildings_;
  FlatMap<int32_t, SoldierRecord> soldierStatistics_;
  FlatMap<int32_t, BuildingRecord> buildingStatistics_;
  FlatMap<int32_t, std::vector<KillPair>> killDetails_;
  int32_t builtValue_ = 0;
  int32_t trainedValue_ = 0;
  int32_t lostBuildingValue_ = 0;
  int32_t lostSoldierValue_ = 0;
  int32_t killedBuildingValue_ = 0;
  int32_t killedSoldierValue_ = 0;
  uint32_t cumulativeDamage_ = 0;
  bool dazed_ = false;
  int32_t lastActionTime_ = 0;
  const uint8_t* fogBuffer_ = nullptr;
  size_t fogBufferSize_ = 0;
};
