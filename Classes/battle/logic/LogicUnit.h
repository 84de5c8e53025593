#pragma once
// What the battle logic asks of a unit on the battlefield. The battle's `Unit`
// (with its buildings, soldiers and bullets) implements it; the logic keeps its
// unit and bullet lists as these pointers and reaches units only through here.
//
// The first block is what every unit must answer. The orders below it have
// defaults that do nothing, so a unit kind overrides only what it can do; the
// roles (production queue, research queue, missile centre, harvester,
// building) are answered by `as...()`, null for units without that role.
#include <cstdint>
#include <deque>
#include <vector>

#include "battle/logic/ResearchData.h"
#include "battle/logic/SoldierMakeData.h"
#include "engine/base/Vec2.h"
#include "foundation/UnitTypeIds.h"

class BattleLogic;
class BattlePlayer;
class CFGTechnologyEffect;
class StateHasher;
struct BattleSoundSource;
class LogicUnit;
class MapUnit;
struct RoadQuestion;
struct UpgradeEffect;

// The class field of every unit.
enum UnitClass : int32_t {
  kUnitClassNone = 0,
  kUnitClassSoldier = 1,
  kUnitClassBuilding = 2,
  kUnitClassBullet = 3,
  kUnitClassMineral = 4,
  kUnitClassTree = 5,
  kUnitClassRock = 6,
  kUnitClassDecor = 7,
  kUnitClassRadar = 8,
};

// The order state of a unit.
enum FightStatus : int32_t {
  kFightNormal = 0,
  kFightMove = 1,
  kFightAttack = 2,
  kFightHold = 3,
  kFightRevengeAttack = 4,
  kFightMoveWithAttack = 5,
  kFightPatrol = 6,
  kFightTransform = 7,
  kFightLoad = 8,
  kFightUnload = 9,
};

// Presentation state values the logic reads.
constexpr int32_t kUnitStatusStand = 1;
constexpr int32_t kUnitStatusMove = 2;

// The production queue of a building (barracks, factories, the refinery).
class LogicProducer {
 public:
  virtual ~LogicProducer() = default;
  // Queues one unit with the reserved id (the train command gives 0): 1 when
  // queued and paid, 0 when refused.
  virtual int32_t addSoldier(int32_t unitType, int32_t reservedId) = 0;
  // Cancels the last queued unit of the type with a full refund.
  virtual void removeSoldier(int32_t unitType) = 0;
  // Front first: the unit in production.
  virtual const std::deque<SoldierMakeData>& getQueue() const = 0;
  // A map point; (-9999, -9999) means no rally point.
  virtual void setRallyPoint(const engine::Vec2& point) = 0;
  virtual void setRallyUnit(LogicUnit* unit) = 0;
  virtual bool isMainBuilding() const = 0;
  virtual void setMainBuilding(bool main) = 0;
  // The building whose queue produces for this one (itself when it is not
  // routed to a main building); null clears the link.
  virtual void setBuildingBorn(LogicUnit* building) = 0;
};

// The technology research queue of a laboratory.
class LogicResearcher {
 public:
  virtual ~LogicResearcher() = default;
  // 1 when queued and paid, 0 when refused.
  virtual int32_t addResearch(int32_t technologyId) = 0;
  // Cancels the most recently queued entry of the technology with a refund.
  virtual void removeResearch(int32_t technologyId) = 0;
  // Front first: the research in progress.
  virtual const std::deque<ResearchData>& getQueue() const = 0;
};

class LogicMissileCenter {
 public:
  virtual ~LogicMissileCenter() = default;
  // Milliseconds until the missile is charged; 0 or less when ready.
  virtual int32_t getChargeCountdown() const = 0;
  // The missile the centre fires (the battle scene's missile order sends it).
  virtual int32_t getMissileType() const = 0;
  virtual void setAttackTile(const engine::Vec2& tile) = 0;
};

class LogicHarvester {
 public:
  virtual ~LogicHarvester() = default;
  // Battle begin: the harvester looks for work.
  virtual void onBuildFinish() = 0;
  // Drops the gold or crystal allocation mark set from the refinery card.
  virtual void clearAllocationMark() = 0;
  virtual LogicUnit* getBuildingMaking() const = 0;
  virtual void setBuildingMaking(LogicUnit* building) = 0;
  // The logic is going away: the mineral claim is released.
  virtual void free() = 0;
};

class LogicBuilding {
 public:
  virtual ~LogicBuilding() = default;
  // Starts construction; the harvester with unit id `builderId` builds it, 0 or
  // less lets the building choose one.
  virtual void buildStart(int32_t builderId) = 0;
  virtual void setUnderConstruction(bool underConstruction) = 0;
  virtual void sell() = 0;
  // Puts the footprint into the crowd and its tiles (buildings present at the start).
  virtual void addObstacle() = 0;
  // The building leaves the unit list: its builder is let go.
  virtual void dropBuilder() = 0;
};

class LogicUnit {
 public:
  LogicUnit() = default;
  // A copy is a unit of its own kind, not listed where the original is.
  LogicUnit(const LogicUnit& other) : battleUnit_(other.battleUnit_) {}
  LogicUnit& operator=(const LogicUnit& /*other*/) { return *this; }
  virtual ~LogicUnit() = default;

  // Reference counting of the engine object behind the unit: the logic's lists
  // retain what they keep and release what they let go.
  virtual void retainUnit() = 0;
  virtual void releaseUnit() = 0;

  virtual int32_t getUnitId() const = 0;
  virtual int32_t getUnitType() const = 0;
  virtual int32_t getUnitClass() const = 0;
  virtual int32_t getHp() const = 0;
  virtual BattlePlayer* getPlayer() const = 0;
  // Tile coordinates (floats) and scene position of the unit.
  virtual engine::Vec2 getTile() const = 0;
  virtual engine::Vec2 getPosition() const = 0;

  virtual void setBattleLogic(BattleLogic* logic) = 0;
  virtual void setTile(const engine::Vec2& tile) = 0;
  virtual void onBorn() = 0;

  // One logic frame of the unit's actions (seconds), and one think tick with the
  // unit's index in the logic's list.
  virtual void actionsUpdate(float seconds) = 0;
  virtual void battleUpdate(int index) = 0;
  virtual void stand() = 0;

  // Buildings: construction has not begun yet (such buildings hold no team).
  virtual bool isBeforeBuildStart() const = 0;
  // Buildings: placed but not finished (set by the build command, cleared when
  // construction completes). Other units are never under construction.
  virtual bool isUnderConstruction() const = 0;
  virtual void setVisible(bool visible) = 0;

  // Adds the unit's own logic state (position, timers, orders, effects...) to
  // the per-tick state hash. Id, type, class, hp and owner come before it, from
  // hashUnitState.
  virtual void hashLogicState(StateHasher& hasher) const = 0;
  // The whole unit in the state hash: id, type, class, hp and the owner's id
  // (-1 without an owner), then hashLogicState. The default asks the getters;
  // a unit may answer it in one call with the same fields.
  virtual void hashUnitState(StateHasher& hasher) const;

  // ---- Identity set by the commands that create units. A listed unit whose
  // id changes tells its logic (BattleLogic::onUnitIdChanged); units of the
  // battle's unit tree tell it when their tile changes too
  // (BattleLogic::onUnitTileChanged), as the rules that look near a place
  // count on.
  virtual void setUnitId(int32_t /*id*/) {}
  virtual void setPlayer(BattlePlayer* /*player*/) {}
  // Ore kind of a mineral: 1 gold, 2 crystal, 0 not a mineral.
  virtual int32_t getMineralType() const { return 0; }
  virtual bool isFlying() const { return false; }
  // Presentation state (1 stand, 2 move, ...): the hold order reads it.
  virtual int32_t getUnitStatus() const { return kUnitStatusStand; }

  // ---- Orders given by the battle commands.
  virtual int32_t getFightStatus() const { return kFightNormal; }
  virtual void setFightStatus(int32_t /*status*/) {}
  virtual void setTarget(LogicUnit* /*target*/, int /*slot*/) {}
  // The unit held in a target slot (0 is the current target), or null.
  virtual LogicUnit* getTarget(int /*slot*/) const { return nullptr; }
  // The unit leaves the battle's lists (it died, or the battle is going
  // away): a link it holds to a unit that holds it back is dropped, so
  // neither keeps the other alive.
  virtual void leaveLists() {}
  virtual void setComeBackPoint(const engine::Vec2& /*point*/) {}
  virtual void clearWaypoints() {}
  virtual void addWaypoint(const engine::Vec2& /*point*/) {}
  virtual void setMovePending(bool /*pending*/) {}
  // The mesh road this unit's think of this tick is about to ask the map
  // (MapManager::findRoad), when it can tell before the think: false when it
  // asks none or it cannot tell. Only a hint for solving roads ahead: a
  // question that differs from what the think asks is searched when asked.
  virtual bool nextRoadQuestion(RoadQuestion& /*question*/) const { return false; }
  // The same for the soldier's update of this frame's crowd step, asked
  // between the step's velocities and its updates.
  virtual bool nextReplanQuestion(RoadQuestion& /*question*/) const { return false; }
  virtual void setSlowCounter(int32_t /*counter*/) {}
  // The move command copies the robot tag into the robot mark.
  virtual int16_t getRobotTag() const { return 0; }
  virtual void setRobotMark(int16_t /*mark*/) {}
  // Soldiers: formation group and its common speed (-1 not yet chosen).
  virtual void setFormationId(int32_t /*id*/) {}
  virtual void setFormationSpeed(float /*speed*/) {}
  // Soldiers, every logic frame before the crowd step: the crowd agent's
  // maximum speed and preferred velocity from the unit's road.
  virtual void calculatePrefVelocity() {}
  // Soldiers, every think tick: the formation rule against the frame's live
  // soldiers (this one among them), in list order.
  virtual void stepFormation(const std::vector<LogicUnit*>& /*soldiers*/) {}
  // Transports: a soldier to take on board; carried units to put down (0 all).
  virtual void addLoadTarget(LogicUnit* /*soldier*/) {}
  virtual void addNeedToUnload(int32_t /*unitId*/) {}

  // ---- Bonuses of the owner's researched technologies (the unit's share of
  // `BattlePlayer::initUnitTechnology`): the row's first member replaces the
  // unit's, every other bonus is added; a hit-point bonus above 0 rescales the
  // hit points to the new maximum (truncated), resets the expected hit points
  // and updates the HP bar; a maximum-range bonus above 0 updates the range.
  virtual void addTechnologyEffect(const CFGTechnologyEffect& /*row*/) {}
  // ---- The owner's upgrade of the unit's type (the unit's share of
  // `BattlePlayer::initUnitUpgrade`): the record's first member replaces the
  // unit's, every other member is added to the unit's upgrade bonus.
  virtual void addUpgradeEffect(const UpgradeEffect& /*upgrade*/) {}

  // ---- Roles; null when the unit has none.
  virtual LogicProducer* asProducer() { return nullptr; }
  virtual LogicResearcher* asResearcher() { return nullptr; }
  virtual LogicMissileCenter* asMissileCenter() { return nullptr; }
  virtual LogicHarvester* asHarvester() { return nullptr; }
  virtual LogicBuilding* asBuilding() { return nullptr; }
  // What the tile map asks of the unit (occupancy, building footprints).
  virtual MapUnit* asMapUnit() { return nullptr; }

  // ---- Presentation: where the unit's sounds come from. Fills `source`
  // (class, art folder, owner, place and view centre) and says true; false for
  // a unit that has no place on a battlefield to sound from.
  virtual bool getSoundSource(BattleSoundSource& /*source*/) const { return false; }

  // ---- Kind tag: true for the battle's own unit tree (every kind derived
  // from its base `Unit`), so code above the logic reaches that base without
  // a cast that searches the types.
  bool isBattleUnit() const { return battleUnit_; }

 protected:
  struct BattleUnitKind {};
  explicit LogicUnit(BattleUnitKind /*kind*/) : battleUnit_(true) {}

 private:
  friend class UnitIndex;
  bool battleUnit_ = false;
  int32_t indexSlot_ = -1;  // the unit's record in its battle's UnitIndex while listed
};
