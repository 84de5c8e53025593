#pragma once
// What the robots know of the battle between two robot seconds (ordered
// sites, ore around each mining area, recorded events) and the operations
// the script's actions are made of: the snapshot of every robot second, the
// unit counters, training and research.
#include <cstdint>
#include <vector>

#include "battle/logic/FlatMap.h"
#include "battle/logic/RobotPlayerState.h"
#include "battle/robot/RobotBase.h"
#include "engine/base/Vec2.h"

class CFGRobotOrder;
class CFGTechnology;
class CFGUnit;
class LogicUnit;
class MapManager;
class StateHasher;

// One building site a robot ordered (one hash block).
struct RobotBuild {
  int32_t tileX = 0;
  int32_t tileY = 0;
  int32_t sizeY = 0;
  int32_t sizeX = 0;
  int32_t type = 0;
  int32_t time = 0;
  int64_t playerId = 0;
};

// The ore of the fields nearest one mining-area point (one hash block).
struct MineralArea {
  int32_t x = 0;
  int32_t y = 0;
  int32_t gold = 0;
  int32_t crystal = 0;
};

// One recorded event. Units are kept by id and found again when read, so a
// unit recorded and killed in one think tick is simply gone.
struct _TriggerPoint {
  int32_t type = 0;
  BattlePlayer* player = nullptr;
  int32_t tileX = 0;
  int32_t tileY = 0;
  std::vector<int32_t> eventUnitIds;
  int32_t attackerId = 0;
  int32_t value = 0;
};

class RobotReact : public RobotBase {
 public:
  // Clears all robot state, as `clearup`.
  virtual void destory() { clearup(); }

  void setMapManager(MapManager* map) { mapManager_ = map; }
  void prepare();
  int32_t getReactTime(const BattlePlayer* player) const;
  int32_t getRotbotUnitNum(const BattlePlayer* player, int32_t type) const;
  int32_t getRotbotBuildMakingNum(const BattlePlayer* player, int32_t type) const;
  int32_t getRotbotSoldierMakingNum(const BattlePlayer* player, int32_t type) const;
  void clearup();

  // Training and research.
  int32_t makeSoldier(BattlePlayer* player, int32_t type, int32_t n);
  int32_t makeSoldier(BattlePlayer* player, const CFGUnit* row, int32_t n);
  bool canMakeSoldier(BattlePlayer* player, const CFGUnit* row, int32_t& missingProducer, int32_t& missingKind,
                      int32_t& missingId);
  int32_t technologyResearch(BattlePlayer* player, int32_t technologyId);
  bool canResearch(BattlePlayer* player, const CFGTechnology* row, int32_t& missingLab);
  int32_t research(BattlePlayer* player, int32_t technologyId);

  // Building.
  int32_t build(BattlePlayer* player, int32_t type, const engine::Vec2& point, const CFGRobotOrder* order);
  bool trainLoopCheck(BattlePlayer* player, const CFGUnit* row);

  // Places. Tiles are integer tile coordinates as floats; (0, 0) is none.
  engine::Vec2 shortFromMap(int32_t kind, const engine::Vec2& tile) const;
  engine::Vec2 getBaseTile(const BattlePlayer* player) const;
  engine::Vec2 getDoorTile(const BattlePlayer* player) const;
  engine::Vec2 getNewMineralTile(const BattlePlayer* player) const;
  engine::Vec2 getLastMineralTile(const BattlePlayer* player) const;
  engine::Vec2 getLastTileByUnit(const BattlePlayer* player, int32_t type) const;
  engine::Vec2 getBornTile(BattlePlayer* player, const CFGRobotOrder* order);
  LogicUnit* getNearGold(const BattlePlayer* player) const;
  engine::Vec2 findBuildTile(const BattlePlayer* player, const CFGUnit* row, const engine::Vec2& tile) const;
  bool isOverlayBuilding(int32_t x, int32_t y, int32_t halfWidth, int32_t halfHeight) const;
  engine::Vec2 getEnemyDoorTile(BattlePlayer* player);
  // The air route (map points) from ring point `from` to ring point `to`
  // (tiles) the shorter way round the map's ring, ending on the drop point
  // nearest its last point; empty when the map has no ring.
  std::vector<engine::Vec2> airDroRoads(const engine::Vec2& from, const engine::Vec2& to) const;
  // Up to `n` free tiles around `tile`, nearest rings first, searched no
  // farther than the map's tiles per side.
  std::vector<engine::Vec2> robotStandTile(const engine::Vec2& tile, int32_t n) const;

  // Enemies. The enemy of the robot's team stays chosen until it has nothing left.
  BattlePlayer* getWeakestEnemy(BattlePlayer* player, BattlePlayer* given);
  // The units of attack modes from 20 up, each tagged `tag`.
  std::vector<LogicUnit*> findAttacker(BattlePlayer* player, const CFGRobotOrder* order, int16_t tag);
  // Enemy soldiers and buildings around `tile`: the nearest, those within 15
  // tiles, and the weakest of those with at most 150 hit points. `filter` 1
  // keeps ground units only, 2 fliers only.
  void findEnemy(const BattlePlayer* player, const engine::Vec2& tile, LogicUnit*& nearest,
                 std::vector<LogicUnit*>& near, LogicUnit*& weakest, int32_t filter) const;

  // Commands that move and fight; each carries the robot's player id, as the
  // executors take only the sender's units.
  void attack(BattlePlayer* player, const std::vector<int32_t>& ids, int32_t targetId);
  void attack(BattlePlayer* player, const std::vector<LogicUnit*>& units, int32_t targetId, int16_t tag);
  void attack(BattlePlayer* player, const std::vector<int32_t>& ids, const engine::Vec2& tile);
  void attack(BattlePlayer* player, const std::vector<LogicUnit*>& units, const engine::Vec2& tile, bool move,
              int16_t tag);
  void buildCancel(BattlePlayer* player, int32_t buildingId);

  // Reactions to the recorded events that passed the robot's filters.
  void reactTo(BattlePlayer* player, const _TriggerPoint& event);
  void reactBuild(BattlePlayer* player, const _TriggerPoint& event);
  void reactBeAttack(BattlePlayer* player, const _TriggerPoint& event);
  void selfUnderAttack(BattlePlayer* player, const _TriggerPoint& event);
  void allyUnderAttack(BattlePlayer* player, const _TriggerPoint& event);
  void reactMakeSoldier(BattlePlayer* player, const _TriggerPoint& event);
  void reactMoveAttack(BattlePlayer* player, const _TriggerPoint& event);
  void reactMuster(BattlePlayer* player, const _TriggerPoint& event);
  // Counter units.
  int32_t getRelSoldier(const BattlePlayer* player, int32_t enemyType) const;
  void defenseMutant(BattlePlayer* player, int32_t enemyType, int32_t enemyCount);
  void defenseMutant(BattlePlayer* player, const BattlePlayer* enemy, int32_t enemyType);
  bool isInbase(const BattlePlayer* player, const engine::Vec2& tile, float squaredRange) const;

  // The task status an order starts (`repeat` from its column 15).
  static _RobotTaskStatus taskOf(const CFGRobotOrder& order, int16_t kind, int32_t readyTime, int32_t target = 0,
                                 int32_t need = 0);

  // Money checks on the robot's estimates.
  static bool affordable(const BattlePlayer* player, int32_t gold, int32_t crystal);
  static bool affordableBeyondReserve(const BattlePlayer* player, int32_t gold, int32_t crystal);

  const std::vector<RobotBuild>& getPendingSites() const { return pendingSites_; }
  const FlatMap<int32_t, MineralArea>& getMineralAreas() const { return mineralAreas_; }
  const std::vector<_TriggerPoint>& getTriggers() const { return triggers_; }
  const FlatMap<int32_t, int64_t>& getEnemyByTeam() const { return enemyByTeam_; }
  bool isTenSecondTick() const { return tenSecondTick_; }
  bool getIsMap1001() const { return isMap1001_; }

 protected:
  // The cell key (x / 20) × 10000 + y / 20 of a mining-area point.
  static int32_t areaKeyOf(int32_t x, int32_t y) { return (x / 20) * 10000 + y / 20; }
  void spend(BattlePlayer* player, int32_t gold, int32_t crystal);
  // One destination a unit (tiles): stand tiles around `tile` for at most 20, else `tile` for each.
  std::vector<engine::Vec2> pointsFor(const engine::Vec2& tile, size_t units) const;
  void hashReactState(StateHasher& hasher) const;

  MapManager* mapManager_ = nullptr;
  bool tenSecondTick_ = false;
  bool isMap1001_ = false;
  std::vector<RobotBuild> pendingSites_;
  FlatMap<int32_t, MineralArea> mineralAreas_;
  std::vector<_TriggerPoint> triggers_;
  FlatMap<int32_t, int64_t> enemyByTeam_;
  int32_t mapId_ = 0;
};
