#pragma once
// Base of every battle entity: soldiers, vehicles and aircraft, buildings,
// bullets, minerals, scenery and the radar. A unit is a scene-graph node, but
// its game state is advanced only by the battle's logic clock: every 25 ms
// logic frame steps its own list of unit actions (`actionsUpdate`), every
// 100 ms think tick runs `battleUpdate`. Nothing here runs on the engine's
// scheduler, and logic never reads presentation state (node scale,
// visibility, selection). Presentation calls are skipped while the battle
// recovers or runs without a scene.
#include <cstdint>
#include <functional>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "battle/logic/LogicUnit.h"
#include "battle/map/MapUnit.h"
#include "battle/unit/MuzzleSparkInfo.h"
#include "battle/unit/UnitBonus.h"
#include "battle/unit/UnitTypes.h"
#include "engine/base/Color3B.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

class CFGBullet;
class CFGTechnologyEffect;
class CFGUnit;
class MapManager;
class Soldier;
class UnitAction;
class UnitEffect;
namespace engine {
class Sprite;
}

// The plain fields of a unit's logic state, in one block without padding:
// the state hash takes them as they lie (StateHasher::addBlock), so a field
// added here is hashed with nothing more to write. Only what the logic reads
// back belongs here, never presentation state. Four-byte fields come first,
// then the two- and one-byte ones, so that no padding arises (the hasher
// refuses to compile a block with padding or a field without initialiser).
struct UnitLogicFields {
  int32_t unitStatus_ = kUnitStatusStand;
  int32_t previousUnitStatus_ = kUnitStatusStand;
  int32_t fightStatus_ = kFightNormal;
  engine::Vec2 tile_;
  int32_t height_ = 0;
  int32_t expectedHp_ = 1;
  int32_t expectedHpStamp_ = 0;
  int32_t nextAttackTime_ = 0;
  int32_t nextThinkTime_ = 0;
  int32_t chaseTime_ = 0;
  int32_t nextComeBackTime_ = 0;
  int32_t slowCheckTime_ = 0;
  int32_t slowCounter_ = 1;
  engine::Vec2 moveStartPoint_;
  int32_t revealCountdown_ = 0;
  int32_t stealthRegainCountdown_ = 0;
  int32_t muzzleTurn_ = 0;
  engine::Vec2 comeBackPoint_;
  int16_t direction_ = 0;
  int16_t gunDirection_ = 0;
  int16_t lastShotDirection_ = -1;
  int16_t robotTag_ = 0;
  int16_t robotMark_ = 0;
  bool flying_ = false;
  bool stealth_ = false;
  bool operatingLock_ = false;
  bool movePending_ = false;
  bool sixteenDirections_ = true;
  bool hasSeparateGun_ = false;
};

class Unit : public engine::Node, public LogicUnit, public MapUnit, private UnitLogicFields {
 public:
  static constexpr int kTargetSlots = 3;
  static constexpr int kReplicationLayers = 6;
  // An unselected unit that was hit shows its hp bar this long.
  static constexpr int32_t kHpBarShowMs = 3000;
  // A walking unit looks at its progress again this long after a road or a waypoint.
  static constexpr int32_t kSlowCheckMs = 300;
  // A stealth unit that fired or was detected regains stealth this long after.
  static constexpr int32_t kStealthRegainMs = 20000;

  // --- Node overrides ---
  bool init() override;
  void setPosition(const engine::Vec2& position) override;
  using engine::Node::setPosition;
  void setVisible(bool visible) override;
  void removeFromParentAndCleanup(bool cleanup) override;
  engine::Rect getBoundingBox() const override;

  // --- LogicUnit ---
  void retainUnit() override { retain(); }
  void releaseUnit() override { release(); }
  int32_t getUnitId() const final { return unitId_; }
  void setUnitId(int32_t id) override;
  int32_t getUnitType() const final { return type_; }
  int32_t getUnitClass() const final { return unitClass_; }
  int32_t getHp() const final { return hp_; }
  BattlePlayer* getPlayer() const final { return player_; }
  engine::Vec2 getTile() const override { return tile_; }
  engine::Vec2 getPosition() const override { return engine::Node::getPosition(); }
  void setBattleLogic(BattleLogic* logic) override { battleLogic_ = logic; }
  // Stores the owner and tints the unit in its colour; null changes nothing.
  void setPlayer(BattlePlayer* player) override;
  void setTile(const engine::Vec2& tile) override;
  void onBorn() override;
  void actionsUpdate(float seconds) override;
  void battleUpdate(int index) override;
  void stand() override;
  bool isBeforeBuildStart() const override { return false; }
  bool isUnderConstruction() const override { return false; }
  void hashLogicState(StateHasher& hasher) const override;
  // The same fields as the default, read without calls.
  void hashUnitState(StateHasher& hasher) const final;
  bool isFlying() const final { return flying_; }
  int32_t getUnitStatus() const override { return unitStatus_; }
  int32_t getFightStatus() const override { return fightStatus_; }
  // When different from the current status: store it and restart chase planning.
  void setFightStatus(int32_t status) override;
  // Slots outside 0..2 are ignored; a held target is retained.
  void setTarget(LogicUnit* target, int slot) override;
  void setComeBackPoint(const engine::Vec2& point) override { comeBackPoint_ = point; }
  void clearWaypoints() override { waypoints_.clear(); }
  void addWaypoint(const engine::Vec2& point) override { waypoints_.push_back(point); }
  void setMovePending(bool pending) override { movePending_ = pending; }
  // A walking soldier ordered to move (or attack-move) whose think is due and
  // whose move is pending plans its road to the first waypoint it does not
  // stand on (moveLogic).
  bool nextRoadQuestion(RoadQuestion& question) const override;
  void setSlowCounter(int32_t counter) override { slowCounter_ = counter; }
  int16_t getRobotTag() const override { return robotTag_; }
  void setRobotMark(int16_t mark) override { robotMark_ = mark; }
  // Adds one researched technology's bonuses (its effect kind replaces the
  // unit's); more hit points keep the unit's share of its maximum.
  void addTechnologyEffect(const CFGTechnologyEffect& row) override;
  void addUpgradeEffect(const UpgradeEffect& upgrade) override;

  // --- MapUnit ---
  // Able to move or fight: a move (attack) type, no operating lock, not disabled.
  bool canMove() const override;
  bool hasPlayer() const override { return player_ != nullptr; }
  int getTeam() const override { return getOwnerTeam(); }
  engine::Rect getUseRect() const override { return useRect_; }
  engine::Rect getBlockRect() const override { return blockRect_; }
  float getAgentRadius() const override { return 0.0f; }
  bool isBuilding() const override { return unitClass_ == kUnitClassBuilding; }
  bool getHole(MapPolygon* /*hole*/) const override { return false; }
  void retainOnMap() override { retain(); }
  void releaseFromMap() override { release(); }
  MapUnit* asMapUnit() override { return this; }

  // Soldiers of the soldier class tree answer themselves; other units null.
  virtual Soldier* asSoldier() { return nullptr; }
  // Class, art folder, owner and place, with the screen centre (half the
  // window) converted into the parent's space; off stage without a parent.
  bool getSoundSource(BattleSoundSource& source) const override;

  // The battle is going away: links to other units are dropped.
  virtual void detachFromBattle();

  // --- Virtual contract of the unit tree ---
  virtual void setTile(float tx, float ty, bool updateMap);
  virtual void setUnitColor(int32_t color);
  virtual int32_t getAttackType() const;
  virtual int32_t getMoveType() const;
  virtual int32_t getHpMax() const;
  virtual int32_t getAttackSpeed(bool air) const;
  virtual int16_t getView() const;
  virtual bool isViewObstruct(Unit* /*other*/) const { return false; }
  virtual void selected();
  virtual void unselected();
  virtual Unit* getDirectionTarget() const { return getTarget(0); }
  virtual engine::Vec2 getBodyCenterPosition() const { return engine::Node::getPosition(); }
  virtual void setHp(int32_t hp);
  virtual void showHP() {}
  virtual void hideHP(bool /*fade*/) {}
  virtual void updateHP() {}
  virtual void updateFiringRange() {}
  virtual void showTeamId(const int16_t& /*group*/) {}
  virtual void setDirection(int16_t direction);
  virtual void onDie(Unit* killer, BattlePlayer* killerPlayer);
  virtual void dieAndRemoveSelf();
  virtual void setUnitStatus(const UnitStatus& status);
  virtual bool canOperating() const { return !operatingLock_; }
  virtual bool isInvincible() const { return effectInfo_.invincible; }
  virtual bool isHpFull() const { return hp_ >= getHpMax(); }
  virtual void firingRangeShow() {}
  virtual void firingRangeHide() {}
  virtual void firingRangeShowForEnemy() {}
  virtual void counterStealthRangeShowForEnemy() {}
  virtual void additive(bool on);
  virtual void setStealth(bool /*stealth*/) {}
  virtual int getTargetsMax() const { return 1; }
  virtual int getGroundMax() const { return 1; }
  virtual int getAirMax() const { return 1; }
  // Fight-status handlers of the think tick (UnitMovement.cpp). Each does
  // nothing before the next think time.
  virtual void fightStatusNormal();
  virtual void fightStatusMove();
  virtual void fightStatusAttack();
  virtual void fightStatusHold();
  virtual void fightStatusRevengeAttack();
  virtual void fightStatusMoveWithAttack();
  virtual void fightStatusBeLoad() {}
  virtual void fightStatusLoad() {}
  virtual void fightStatusUnload() {}
  virtual void onMoveLogicFinish() {}
  virtual void updateZOrder();
  virtual void playStandAction() {}
  virtual void playMoveAction() {}
  virtual void playAttackAction() {}
  virtual void playGunAction() {}
  virtual void updatePosition(float tx, float ty, float px, float py, bool updateMap);
  virtual void onPositionUpdated();
  virtual int32_t getUnitLayerIndex() const { return unitLayerIndex_; }
  // Nine entries per muzzle, one per art direction 0 to 8.
  virtual const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const;

  // --- Targeting and combat (UnitTargeting.cpp) ---
  // What `checkTarget` says of a target. Out of reach (4) is never answered by
  // the base; the handlers treat it as out of range.
  enum TargetCheck : int {
    kCheckNoTarget = 0,
    kCheckDead = 1,
    kCheckNotAttackable = 2,
    kCheckBeyondView = 3,
    kCheckOutOfReach = 4,
    kCheckOutOfRange = 5,
    kCheckInRange = 6,
  };
  // A shot at a unit keeps the shooter visible to the unit's owner, and a hit
  // keeps the hit unit visible to the attacker, this many think ticks.
  static constexpr int64_t kExposeTicks = 100;
  // A hit calls idle soldiers of the team within this many tiles on each axis.
  static constexpr int kRevengeRadius = 7;

  // Packs the held targets to the front, keeping their order.
  void reorganizeTargets();
  // Whether this unit may attack `target` now (class, hit points and
  // expected hit points, invincibility, team, stealth, mind control, kind).
  virtual bool canAttack(const Unit* target) const;
  // Whether an attack type reaches the target's kind: ground, air or both.
  static bool attackTypeReaches(int32_t attackType, const Unit* target);
  int checkTarget(const Unit* target) const;
  // Tiles from this unit's tile (or from `tile`) to the nearest point of the
  // other unit's block rect.
  float distance(const Unit* other) const;
  float distance(const engine::Vec2& tile, const Unit* other) const;
  // The point clamped into the rect; with `inset` the rect first loses half a
  // tile on every side.
  static engine::Vec2 countAttackTile(const engine::Vec2& point, const engine::Rect& rect, bool inset);
  bool isInFiringRange(const Unit* target) const;
  bool isInHateRange(const Unit* target) const;
  // New targets for the free slots: the best ones in firing range, or, with
  // `allowChase` and none in range or held, the best one to chase.
  virtual std::vector<Unit*> findTarget(bool allowChase) const;
  // The listed units that may come within `range` tiles (to their block
  // rect) of `tile`, with some farther ones, in unit-list order.
  void gatherNear(const engine::Vec2& tile, float range, std::vector<LogicUnit*>& out) const;
  // How far from its tile any unit's block or footprint reaches, in tiles, by
  // the unit table.
  static float largestBlockReach();
  // The same, worked out once per logic frame (at every call between frames).
  float frameBlockReach() const;
  // Units this unit may attack within `range` tiles of `tile`, in unit-list
  // order; more than `maxCount` are sorted and cut.
  std::vector<Unit*> findTarget(const engine::Vec2& tile, int range, int maxCount, const Unit* exclude) const;
  // True when `a` is a better target than `b` for this unit.
  virtual bool findTargetCompare(const Unit* a, const Unit* b) const;
  // Aims at target 0, waits for the turn and the interval, fires; true when
  // shots were fired.
  virtual bool attackLogic();
  // The moment of firing: status, picture, stealth and exposure.
  virtual void attack();
  // The attack of the kinds that hold one lasting bullet on their target (the
  // fire car's flame, the beam soldiers' beams). `aimChannel` stops a moving
  // unit, aims at the faced target and waits for the gun's turn and the
  // interval; `fireChannel` then fires, once per held target within the
  // ground and air limits, handing each bullet to `take` (true while the
  // unit holds a bullet), fires nothing new until the bullet ends, and rests
  // `restMs` when it holds none after the last.
  enum ChannelStep : int { kChannelNoTarget = 0, kChannelWaiting = 1, kChannelReady = 2 };
  ChannelStep aimChannel();
  void fireChannel(const std::function<bool(Unit* bullet)>& take, int32_t restMs);
  // Makes a bullet at the target (or the ground point, in tiles) and adds it
  // to the battle; null when no bullet could be made.
  Unit* createBullet(Unit* target);
  Unit* createBullet(int bulletId, const engine::Vec2& point);
  // After a hit whose damage the bullet has already taken off.
  virtual void beAttacked(int damage, Unit* attacker, BattlePlayer* attackerPlayer);
  // Non-zero when the unit turned on (or keeps fighting back against) the attacker.
  int strikeBack(Unit* attacker);
  // Calls idle soldiers of the team near this unit to revenge it.
  void revengeNotify(Unit* attacker, int radius);

  // Exposure: think ticks for which the unit counts as seen by a player.
  void setTimeExpose(int64_t playerId, int64_t ticks) { exposure_[playerId] = ticks; }
  bool isTimeExpose(int64_t playerId) const { return getExposure(playerId) > 0; }
  int64_t getExposure(int64_t playerId) const;
  const std::map<int64_t, int64_t>& getExposureMap() const { return exposure_; }
  // Whether the viewer sees the unit (its block rect, or `rect` in tiles)
  // through the fog. Drawing only: logic never asks.
  bool isViewExpose(const BattlePlayer* viewer) const;
  bool isViewExpose(const BattlePlayer* viewer, const engine::Rect& rect) const;

  // --- Movement (UnitMovement.cpp) ---
  // A standing tile from which to attack a target (`findNearestTileFromTarget`).
  struct TileWithDistance {
    engine::Vec2 tile;
    float first = 0.0f;   // the larger axis distance to the target's tile
    float second = 0.0f;  // the distance to this unit's tile
  };
  // Not transitive (its 1.6 tolerance): sorted only by the project's stable merge sort.
  static bool tileDistanceCompare(const TileWithDistance& a, const TileWithDistance& b);

  // Plans the road to the next waypoint when a move is pending.
  virtual void moveLogic();
  // Starts walking the road (scene points, the first being the unit's own);
  // answers the travel time in seconds.
  virtual float move(const std::vector<engine::Vec2>& road);
  // A road from the unit's position to `to` (empty for a unit that cannot walk).
  virtual void findRoad(std::vector<engine::Vec2>& road, const engine::Vec2& to);
  // Turns the gun (or the body) toward a direction; answers the seconds it takes.
  virtual float turnGun(int16_t direction);
  // Plans a chase to a standing tile from which the target can be hit.
  bool catchUp(Unit* target);
  void comeBack();
  virtual void escape(Unit* attacker);
  virtual void onAttackGiveUp();
  // (0, 0) when there is none.
  virtual engine::Vec2 findNearestTileFromTarget(const Unit* target) const;
  // The best standable tile centre within [firing range minimum, reach] of
  // the target's block rect, sorted by `tileDistanceCompare`; (0, 0) when none.
  engine::Vec2 findStandingTile(const Unit* target, float reach) const;
  engine::Vec2 getAttackTile(const Unit* target) const;
  engine::Vec2 getAttackPosition(const Unit* target) const;
  float logicalDistance3D(const Unit* target) const;
  float logicalDistance3D(float tileX, float tileY, float z) const;

  // --- Accessors ---
  UnitType getType() const { return type_; }
  void setType(UnitType type) { type_ = type; }
  const CFGUnit* getConfig() const { return config_; }
  const CFGBullet* getAirBulletConfig() const { return airBulletConfig_; }
  const CFGBullet* getGroundBulletConfig() const { return groundBulletConfig_; }
  BattleLogic* getBattleLogic() const { return battleLogic_; }
  int16_t getTeamId() const { return groupNumber_; }
  void setTeamId(int16_t group) { groupNumber_ = group; }
  // The owner's team; 0 without an owner.
  int16_t getOwnerTeam() const;
  const std::string& getResourceFolder() const { return resourceFolder_; }
  void setResourceFolder(const std::string& folder) { resourceFolder_ = folder; }
  int32_t getPreviousUnitStatus() const { return previousUnitStatus_; }
  void setPreviousUnitStatus(int32_t status) { previousUnitStatus_ = status; }
  static const char* statusString(int32_t status);
  Unit* getTarget(int slot) const override;
  int32_t getBattleTime() const;
  void setFlying(bool flying);
  void setBattleZOrder(int32_t base) { zOrderBase_ = base; }
  int32_t getBattleZOrder() const { return zOrderBase_; }
  int getZOrder() const { return getLocalZOrder(); }
  void setUnitLayerIndex(int32_t index) { unitLayerIndex_ = index; }
  engine::Rect getUseRectByTile(const engine::Vec2& tile) const;
  engine::Rect getBlockRectByTile(const engine::Vec2& tile) const;
  // The block rect in scene points (its four corners' bounds).
  engine::Rect getRect() const;
  int16_t getDirection() const { return direction_; }
  int16_t getDirectionGun() const { return hasSeparateGun_ ? gunDirection_ : direction_; }
  void setDirectionGun(int16_t direction);
  bool hasSeparateGun() const { return hasSeparateGun_; }
  void setHasSeparateGun(bool separate) { hasSeparateGun_ = separate; }
  bool isSixteenDirections() const { return sixteenDirections_; }
  void setSixteenDirections(bool sixteen) { sixteenDirections_ = sixteen; }
  bool isSelected() const { return selected_; }
  void setRvoObsID(int32_t id) { rvoObstacleId_ = id; }
  int32_t getRvoObsID() const { return rvoObstacleId_; }
  bool isAllianceUnit() const;
  int32_t getHeight() const { return height_; }
  void setHeight(int32_t height) { height_ = height; }
  int32_t getAimOffset() const { return aimOffset_; }
  void setAimOffset(int32_t offset) { aimOffset_ = offset; }
  bool isStealth() const { return stealth_; }
  void setStealthFlag(bool stealth) { stealth_ = stealth; }
  int32_t getRevealCountdown() const { return revealCountdown_; }
  void setRevealCountdown(int32_t ms) { revealCountdown_ = ms; }
  int32_t getStealthRegainCountdown() const { return stealthRegainCountdown_; }
  void setStealthRegainCountdown(int32_t ms) { stealthRegainCountdown_ = ms; }
  void setOperatingLock(bool locked) { operatingLock_ = locked; }
  int32_t getHpBarCountdown() const { return hpBarCountdown_; }
  void setHpBarCountdown(int32_t ms) { hpBarCountdown_ = ms; }
  float getDisplayScale() const { return displayScale_; }
  void setDisplayScale(float scale) { displayScale_ = scale; }
  // The scale the logic uses for muzzle and aim points. It follows what the
  // unit's class gives its body, never the node's live scale (a selection
  // pulse on one client must not move a shot).
  float getLogicalScale() const { return logicalScale_; }
  void setLogicalScale(float scale) { logicalScale_ = scale; }
  int32_t getMuzzleCount() const { return muzzleCount_; }
  void setMuzzleCount(int32_t count) { muzzleCount_ = count; }
  int32_t getMuzzleTurn() const { return muzzleTurn_; }
  void setMuzzleTurn(int32_t turn) { muzzleTurn_ = turn; }
  int32_t getLastShotDirection() const { return lastShotDirection_; }
  void setLastShotDirection(int16_t direction) { lastShotDirection_ = direction; }

  // Timers (battle time in ms).
  int32_t getNextAttackTime() const { return nextAttackTime_; }
  void setNextAttackTime(int32_t time) { nextAttackTime_ = time; }
  int32_t getNextThinkTime() const { return nextThinkTime_; }
  void setNextThinkTime(int32_t time) { nextThinkTime_ = time; }
  int32_t getChaseTime() const { return chaseTime_; }
  void setChaseTime(int32_t time) { chaseTime_ = time; }
  int32_t getNextComeBackTime() const { return nextComeBackTime_; }
  int32_t getSlowCheckTime() const { return slowCheckTime_; }
  void setSlowCheckTime(int32_t time) { slowCheckTime_ = time; }
  const engine::Vec2& getMoveStartPoint() const { return moveStartPoint_; }
  void setMoveStartPoint(const engine::Vec2& point) { moveStartPoint_ = point; }

  // Expected hit points: what is left after the bullets already on their way.
  int32_t getExpectHp() const { return expectedHp_; }
  void setExpectHp(int32_t hp);
  void resetExpectHp();
  int32_t getExpectHpStamp() const { return expectedHpStamp_; }


  // Orders.
  std::deque<engine::Vec2>& getWaypoints() { return waypoints_; }
  const std::deque<engine::Vec2>& getWaypoints() const { return waypoints_; }
  std::deque<engine::Vec2>& getRoad() { return road_; }
  const std::deque<engine::Vec2>& getRoad() const { return road_; }
  bool isMovePending() const { return movePending_; }
  const engine::Vec2& getComeBackPoint() const { return comeBackPoint_; }
  void setRobotTag(int16_t tag) { robotTag_ = tag; }
  int16_t getRobotMark() const { return robotMark_; }
  int32_t getSlowCounter() const { return slowCounter_; }

  // Bonuses.
  TechnologyEffect& getTechnologyEffect() { return technologyBonus_; }
  const TechnologyEffect& getTechnologyEffect() const { return technologyBonus_; }
  UpgradeEffect& getUpgradeEffect() { return upgradeBonus_; }
  const UpgradeEffect& getUpgradeEffect() const { return upgradeBonus_; }

  // Derived values.
  float getMoveSpeed() const;
  float getTurnSpeed() const;
  int16_t getFiringRangeMin() const;
  int16_t getFiringRangeMax() const;
  int16_t getHate() const;
  int32_t getLoadage() const;
  int32_t getFormationPriority() const;
  int32_t getAirBulletId() const;
  int32_t getGroundBulletId() const;
  int32_t getAttackActionTime(bool air) const;
  bool isAirCounterStealth() const { return technologyBonus_.detectsAirStealth(); }
  bool isGroundCounterStealth() const { return technologyBonus_.detectsGroundStealth(); }
  bool canAttack() const;

  // Directions.
  int16_t angleToDirection(float angle) const;
  int16_t directionByTagetPos(const engine::Vec2& to, const engine::Vec2& from) const;
  MuzzleData getMuzzleData(int bulletId, int16_t direction, int muzzle);

  // Colours.
  static engine::Color3B getColorByColorId(int32_t color);
  static engine::Color3B getHighlightColorByColorId(int32_t color);

  // Display parts (presentation; the logic never reads them).
  engine::Sprite* getMainSprite() const { return mainSprite_; }
  engine::Sprite* getSecondSprite() const { return secondSprite_; }
  engine::Sprite* getMainColorOverlay() const { return mainColorOverlay_; }
  engine::Sprite* getSecondColorOverlay() const { return secondColorOverlay_; }
  void setMainSprite(engine::Sprite* sprite) { mainSprite_ = sprite; }
  void setSecondSprite(engine::Sprite* sprite) { secondSprite_ = sprite; }
  void setMainColorOverlay(engine::Sprite* overlay) { mainColorOverlay_ = overlay; }
  void setSecondColorOverlay(engine::Sprite* overlay) { secondColorOverlay_ = overlay; }

  // Unit actions.
  void runBattleAction(UnitAction* action);
  void stopBattleAction(UnitAction* action);
  void stopAllBattleAction();
  const std::vector<UnitAction*>& getBattleActions() const { return actions_; }
  UnitAction* getBodyTurnAction() const { return bodyTurnAction_; }
  void setBodyTurnAction(UnitAction* action) { bodyTurnAction_ = action; }
  UnitAction* getGunTurnAction() const { return gunTurnAction_; }
  void setGunTurnAction(UnitAction* action) { gunTurnAction_ = action; }

  // Unit effects.
  void gainEffect(UnitEffect* effect);
  bool haveEffect(int type) const;
  void updateEffect(int elapsedMs);
  void clearEffectList();
  const UnitEffectInfo& getEffectInfo() const { return effectInfo_; }
  UnitEffectInfo& getMutableEffectInfo() { return effectInfo_; }
  std::vector<UnitEffect*>& getMutableEffectList() { return effects_; }

  // Replication nodes: one extra node per unit layer that follows the unit.
  engine::Node* getReplicationNodeWithLayerIndex(int layerIndex);
  void addChildToReplicationNode(engine::Node* child, int layerIndex);
  void setReplicationNodesVisible(bool visible);
  void updateReplicationNodesPosition();
  void removeReplicationNodes();

  // --- Pictures shared by the unit kinds (presentation only) ---
  // The sheet of the selection circles and the firing-range quarters.
  static constexpr const char* kGroundLayerSheet = "battle/groundLayer/groundLayer.plist";
  // Whether the frame is in the sprite-frame cache.
  static bool hasPicture(const std::string& frameName);
  // A sprite showing the frame; an empty sprite when the frame is not in the
  // cache (a battle with no art shows nothing and logs nothing).
  static engine::Sprite* createPicture(const std::string& frameName);
  // The pattern filled with the values, like printf; the result is cut at 255 bytes.
  static std::string formatName(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
  // Diameter in pixels of the ring around a firing range of `range` tiles.
  static float firingRangeDiameter(int range);
  // The quarter picture that draws a ring of that diameter.
  static const char* firingRangePicture(float diameter);
  // A ring of four tinted quarters meeting at its centre (bottom-right,
  // bottom-left mirrored, top-left mirrored both ways, top-right mirrored
  // vertically), its opacity cascading, scaled to `diameter`.
  static engine::Node* createFiringRangeRing(float diameter, const engine::Color3B& tint);
  // A new sprite in the unit's parent at `position` that plays the frames of
  // `pattern` (one "%d" from 0) once, `secondsPerFrame` each, after `delay`
  // seconds, then removes itself. Nothing is added (null) when the first frame
  // is missing or the unit has no parent.
  engine::Sprite* addOneShotPicture(const std::string& sheet, const std::string& pattern,
                                    const engine::Vec2& position, float scale, int zOrder, float secondsPerFrame,
                                    float delay, bool flippedX);
  // A number in [0, below) for a picture's variant or offset: the system
  // generator, never the battle's sequence.
  static int pictureRandom(int below);
  // The death sound of this unit (kind 3) for the listening player.
  void playDeathSound() const;

  // True when presentation may run: a battle with a scene that is not
  // recovering. Without a battle (menus, tests of the node alone) it may too.
  bool isPresentationOn() const;
  // The battle's map, when the battle has one.
  MapManager* getMap() const;
  // The unit behind an entry of the battle's lists; null for any other kind.
  static Unit* fromLogic(LogicUnit* unit) {
    return unit != nullptr && unit->isBattleUnit() ? static_cast<Unit*>(unit) : nullptr;
  }
  static const Unit* fromLogic(const LogicUnit* unit) {
    return unit != nullptr && unit->isBattleUnit() ? static_cast<const Unit*>(unit) : nullptr;
  }
  engine::Vec2 tileToPoint(const engine::Vec2& tile) const;
  engine::Vec2 pointToTile(const engine::Vec2& point) const;

 protected:
  Unit();
  ~Unit() override;

  void setUnitClass(int32_t unitClass) { unitClass_ = unitClass; }
  // The factories' common tail: `init`, then autorelease; null (and the unit
  // freed) when `init` fails.
  template <class T>
  static T* initAutoreleased(T* unit) {
    if (!unit->init()) {
      unit->release();
      return nullptr;
    }
    unit->autorelease();
    return unit;
  }
  // Constructor values of the unit kinds (no animation is replayed).
  void initDirections(int16_t body, int16_t gun) {
    direction_ = body;
    gunDirection_ = gun;
  }
  // Stores the tile and the block rect as they are, for kinds whose place is
  // not the map's business (bullets).
  void storeTile(const engine::Vec2& tile, const engine::Rect& blockRect) {
    tile_ = tile;
    blockRect_ = blockRect;
  }
  // Step 10 of the think tick: reveal enemy stealth units in firing range.
  void scanCounterStealth();

  static const std::vector<MuzzleSparkInfo>& baseMuzzleArray();

 private:
  void dispatchFightStatus();
  void releaseTargets();
  // Handler steps (UnitMovement.cpp).
  bool beforeNextThink() const;
  // What the think of a marching unit (moving, or attack-moving) does about
  // its march: wait for the next think time; stop (it cannot move); hold its
  // ground (attack-moving, it cannot move); plan its road (moveLogic); or
  // look for targets in range first, marching on when it finds none. The
  // handlers act on it, and the gathering of a tick's road questions reads it.
  enum class MarchStep { kWait, kStop, kHold, kMove, kSeekTargets };
  MarchStep marchStep() const;
  // How many waypoints at the front of the queue the unit stands on: moveLogic
  // drops them and plans its road to the next.
  size_t waypointsReached() const;
  // Whether the unit's roads are mesh roads (a soldier on the ground, on a map).
  bool asksMeshRoads() const;
  void backOff();
  // Clears the slots from `firstSlot` on whose check code is in `codes` (a
  // bit per code); true when one was cleared for a dead or unattackable target.
  bool cleanSlots(unsigned codes, int firstSlot);
  void fillSlots(const std::vector<Unit*>& found);
  // Attack and RevengeAttack with the target in range: further slots refilled,
  // then fire when slot 0 is in firing range.
  void fightOrderedTarget();
  // Attack and RevengeAttack on target 0 by its check code: chase it once
  // beyond view, chase it again out of range, fight it in range; `giveUp`
  // is the handler's way out when it is lost or out of reach.
  void pursueTarget0(void (Unit::*giveUp)());
  void resumeMarch() { setFightStatus(kFightMoveWithAttack); }

  // What the state hash reads comes first, next to the plain fields of the
  // UnitLogicFields base, so that a hash touches few lines of each unit.
  int32_t unitId_ = -1;
  UnitType type_ = 0;
  int32_t unitClass_ = kUnitClassNone;
  int32_t hp_ = 1;
  BattlePlayer* player_ = nullptr;
  UnitEffectInfo effectInfo_;
  TechnologyEffect technologyBonus_;
  UpgradeEffect upgradeBonus_;
  std::deque<engine::Vec2> waypoints_;
  std::deque<engine::Vec2> road_;
  Unit* targets_[kTargetSlots] = {nullptr, nullptr, nullptr};
  std::map<int64_t, int64_t> exposure_;
  std::vector<UnitAction*> actions_;
  std::vector<UnitEffect*> effects_;
  // The rest in the order of the unit's data model.
  std::string resourceFolder_;
  int32_t aimOffset_ = 0;
  engine::Sprite* mainSprite_ = nullptr;
  engine::Sprite* mainColorOverlay_ = nullptr;
  engine::Sprite* secondSprite_ = nullptr;
  engine::Sprite* secondColorOverlay_ = nullptr;
  UnitAction* bodyTurnAction_ = nullptr;
  UnitAction* gunTurnAction_ = nullptr;
  engine::Rect useRect_;
  engine::Rect blockRect_;
  int32_t zOrderBase_ = kBattleZOrderGround;
  int32_t rvoObstacleId_ = -1;
  bool selected_ = false;
  const CFGBullet* groundBulletConfig_ = nullptr;
  const CFGBullet* airBulletConfig_ = nullptr;
  const CFGUnit* config_ = nullptr;
  BattleLogic* battleLogic_ = nullptr;
  int16_t groupNumber_ = 0;
  float displayScale_ = 0.875f;
  float logicalScale_ = 1.0f;
  int32_t hpBarCountdown_ = -1;
  int32_t muzzleCount_ = 1;
  int32_t replicationLayerCount_ = kReplicationLayers;
  engine::Node* replicationNodes_[kReplicationLayers] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  int32_t unitLayerIndex_ = -1;
  // Reused by the frame and think-tick steps so they allocate nothing once warm.
  std::vector<UnitAction*> finishedActions_;
  std::vector<UnitEffect*> endedEffects_;
  std::vector<LogicUnit*> nearbyUnits_;
};
