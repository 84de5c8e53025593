#pragma once
// Every movable unit: infantry, vehicles, aircraft and the harvester. A
// soldier is also a member of the battle's crowd (`RVO::Agent`): every logic
// frame it turns the head of its road into a preferred velocity, the crowd
// step moves it by the velocity it is granted and reports back
// (`setPositionAgent`, `onMove`, `onStop`, `onSlow`). Soldiers moved together
// keep a formation; a soldier with a load capacity carries others.
#include <deque>
#include <string>
#include <vector>

#include "battle/crowd/Agent.h"
#include "battle/unit/Unit.h"

class HPBar;
namespace engine {
class ProgressTimer;
}

// Raised through the owner's `BattlePlayer::sendEvent` with the soldier (for
// loading and unloading, the transport).
constexpr const char* kEventSoldierBorn = "event_battle_soldier_born";
constexpr const char* kEventSoldierDie = "event_battle_soldier_die";
constexpr const char* kEventSoldierLoad = "event_battle_soldier_load";
constexpr const char* kEventSoldierUnload = "event_battle_soldier_unload";

class Soldier : public Unit, public RVO::Agent {
 public:
  static constexpr float kDisplayScale = 0.875f;
  static constexpr int32_t kAimOffset = 25;
  // Crowd speeds are in pixels per second: a tile per second is 70 of them.
  static constexpr float kPixelsPerTile = 70.0f;
  static constexpr float kDefaultRadius = 17.0f;
  static constexpr float kDefaultNeighborDist = 59.5f;
  static constexpr size_t kDefaultMaxNeighbors = 10;
  // Shown when no tile near a transport is free to put a soldier down.
  static constexpr const char* kNoUnloadTileTip = "没有找到空地放下士兵。";

  bool init() override;
  Soldier* asSoldier() override { return this; }
  float getAgentRadius() const override { return getRadius(); }
  RVO::Agent* getCrowdAgent() override { return this; }
  void hashLogicState(StateHasher& hasher) const override;
  void onBorn() override;
  void onDie(Unit* killer, BattlePlayer* killerPlayer) override;
  void dieAndRemoveSelf() override;
  bool isInvincible() const override;
  engine::Vec2 getBodyCenterPosition() const override;
  // The unit's position is the agent's after every move.
  void onPositionUpdated() override;
  using Unit::setTile;
  void setTile(float tx, float ty, bool updateMap) override;

  // Path following, every logic frame before the crowd step: consumes the
  // road points reached or passed and sets the maximum speed and the
  // preferred velocity toward the next one.
  void calculatePrefVelocity() override;
  // Whether the squared pixel distance to the point is at most `limit`
  // (compared with the squared distance itself).
  bool isReached(const engine::Vec2& point, float limit) const;
  // Whether the soldier has passed the point, walking from its move start point.
  bool isCrossed(const engine::Vec2& point) const;
  // Whether a soldier that blocks the way stands on a diagonal neighbour tile.
  bool soldiersStandAround() const;

  // Feedback of the crowd step: the new position (the soldier moves and turns
  // toward it), then whether it moved, stopped or was slowed.
  void setPositionAgent(const RVO::Vector2& position) override;
  void onMove() override;
  void onStop() override;
  void onSlow() override;
  // Between the crowd step's velocities and its updates: the mesh road this
  // soldier's update is about to ask when it finds the soldier slowed
  // (onSlow, replanning from where the update moves it).
  bool nextReplanQuestion(RoadQuestion& question) const override;

  int32_t getStuckSince() const { return stuckSince_; }

  // Formations: a waiting soldier does not move; a formation speed above 0
  // replaces the soldier's own.
  bool getIsWait() const { return isWait_; }
  void setIsWait(bool wait) { isWait_ = wait; }
  int32_t getFormationId() const { return formationId_; }
  void setFormationId(int32_t id) override { formationId_ = id; }
  float getFormationSpeed() const { return formationSpeed_; }
  void setFormationSpeed(float speed) override { formationSpeed_ = speed; }
  // The formation rule of a think tick against the frame's live soldiers.
  void stepFormation(const std::vector<LogicUnit*>& soldiers) override;

  // Transports. Load targets and carried soldiers are held (retained).
  void addLoadTarget(LogicUnit* soldier) override;
  void addNeedToUnload(int32_t unitId) override;
  bool canLoad(const Soldier* soldier) const;
  void addSoldierLoaded(Soldier* soldier);
  void removeSoldierLoaded(Soldier* soldier);
  int getLoadedNum() const { return loadedNum_; }
  const std::vector<Soldier*>& getLoadTargets() const { return loadTargets_; }
  const std::vector<Soldier*>& getLoadedSoldiers() const { return loadedSoldiers_; }
  const std::deque<int32_t>& getUnloadQueue() const { return unloadQueue_; }
  // The boarding soldier leaves the map; the landing one comes back on `tile`.
  void loaded();
  void unloaded(const engine::Vec2& tile);
  // A transport that shows its load redraws it here after each change.
  virtual void updateLoadBar() {}
  void fightStatusLoad() override;
  void fightStatusUnload() override;

  // Selected, the soldier shows its hit-point bar; unselected it hides it at
  // once, and its firing range.
  void selected() override;
  void unselected() override;
  // The hit-point bar over the soldier, made on first display.
  void setHp(int32_t hp) override;
  void showHP() override;
  void hideHP(bool fade) override;
  void updateHP() override;
  void showTeamId(const int16_t& group) override;
  HPBar* getHpBar() const { return hpBar_; }
  int16_t getHpBarWidth() const { return hpBarWidth_; }
  int16_t getHpBarOffset() const { return hpBarOffset_; }

  // --- Pictures (SoldierPictures.cpp). Frame names come from the layer
  // patterns below filled by `getFormat`; every frame is in the sheet
  // `getPlist()`. Art exists for directions 0 to 8; 9 to 15 are drawn
  // mirrored from 16 - d.
  static constexpr const char* kBodyPattern = "%s/%s/%d/%%d.png";
  static constexpr const char* kShadowPattern = "%s/%s/%d/shadow_%%d.png";
  static constexpr const char* kColorPattern = "%s/%s/%d/color_%%d.png";
  static constexpr const char* kGunPattern = "%s/%s/%d/gun_%%d.png";
  static constexpr const char* kGunColorPattern = "%s/%s/%d/gunColor_%%d.png";
  static constexpr const char* kEffectPattern = "%s/%s/%d/effect_%%d.png";
  // Modes of `playAction`: frame 0 still, the frames once, the frames forever.
  static constexpr int kPlayStill = 0;
  static constexpr int kPlayOnce = 1;
  static constexpr int kPlayRepeat = 2;
  static constexpr float kFrameSeconds = 0.125f;
  // A dying soldier faces this way (battle state); its die frames last 0.3 s.
  static constexpr int16_t kDeathDirection = 2;
  static constexpr float kDieFramesSeconds = 0.3f;

  // The sheet "battle/unitLayer/soldier/<art folder>.plist", built once.
  const std::string& getPlist() const;
  // The pattern filled with the art folder, the unit status name and the
  // direction: a frame-name pattern with one "%d" for the frame number.
  virtual std::string getFormat(const char* pattern, int16_t direction) const;
  // A sprite showing frame 0 of the layer pattern in the direction; null when
  // that frame does not exist.
  engine::Sprite* initSoldierSprite(const char* pattern, int16_t direction);
  // Stops the layer and plays its frames in the direction (mirrored for 9 to
  // 15): still, once or forever, `frameDelay` a frame or `totalTime` spread
  // over them. Animations only in a shown battle that is not catching up.
  void playAction(engine::Sprite* layer, int16_t direction, const char* pattern, int mode, float frameDelay,
                  float totalTime);
  void playStandAction() override;
  void playMoveAction() override;
  void playAttackAction() override;
  engine::Sprite* getShadowSprite() const { return shadowSprite_; }
  engine::Sprite* getEffectSprite() const { return effectSprite_; }

  // The ground circle under a selected (or a visible enemy) soldier, and the
  // line up to a flier; red for enemies.
  void showSelectCircle();
  void updateSelectCircle();
  void hideSelectCircle();
  engine::Sprite* getSelectCircle() const { return selectCircle_; }
  engine::Sprite* getSelectLine() const { return selectLine_; }
  float getSelectCircleSize() const { return selectCircleSize_; }
  // The firing-range ring while selected.
  void firingRangeShow() override;
  void firingRangeHide() override;
  void updateFiringRange() override;
  engine::Node* getFiringRangeNode() const { return firingRangeNode_; }
  // The countdown shown over a stealthed soldier an enemy has revealed.
  void battleUpdate(int index) override;
  void stealthFoundShow();
  void stealthFoundHide();
  void stealthFoundUpdete();
  engine::Node* getStealthFoundNode() const { return stealthFoundNode_; }
  engine::ProgressTimer* getStealthFoundProgress() const { return stealthFoundProgress_; }

 protected:
  Soldier();
  ~Soldier() override;

  void setHpBarOffset(int16_t offset) { hpBarOffset_ = offset; }
  void setHpBarWidth(int16_t width) { hpBarWidth_ = width; }
  void setSelectCircleSize(float size) { selectCircleSize_ = size; }
  // The effect layer, an empty sprite added as a child when the art has none.
  engine::Sprite* effectLayer();
  // Death pictures of the kinds: circle and hit-point bar hidden at once.
  void hideDisplays();
  // The death status, whether or not the death is shown: it is battle state
  // that a shown battle and a headless one must hash alike.
  void enterDeathStatus();
  // The die frames of the body and colour layers once in `direction`, spread
  // over 0.3 s.
  void playDieFrames(int16_t direction);
  // Whether the death may be drawn: a battle that is not catching up.
  bool deathShown() const;
  // Infantry: the body and colour walk; the death frames play in the facing
  // rounded up to an even direction, the body lies 0.9 s and fades out.
  void walkAsInfantry();
  void dieAsInfantry();
  // Tesla troopers and spies: the Die status and an odd body direction raised
  // by 1 (battle state, set whether or not the death is shown); a shown death
  // plays its frames, lies 0.9 s and fades out, whatever the effects setting.
  void dieFacingRaised();
  // Vehicles and the heavy soldiers: a wreck and two explosions in the scene,
  // the unit gone at once.
  void dieAsWreck();
  // The soldiers it was ordered to pick up, let go.
  void releaseLoadTargets();
  // --- RVO::Agent
  void describeOwner(RVO::OwnerState& state) const override;

 private:
  // What onSlow does with the soldier at `position`: it has arrived (blocked
  // next to the last point of its road); nothing (it flies, or its slow check
  // is not due); only the next check's time (no road, no map); or plans a new
  // road, the ordinary one or through agents (the slow counter alternates
  // them when blockers stand around). onSlow acts on it, and the gathering of
  // a frame's replans reads it at the position the update moves the soldier to.
  enum class SlowStep { kArrive, kNone, kCheckOnly, kReplan, kReplanThroughAgents };
  SlowStep slowStep(const engine::Vec2& position) const;
  bool slowCheckDue() const;
  // Plans a new road when the crowd keeps the soldier slow.
  void replanWhenSlow(bool passAgents);
  // Where the crowd's move to `agentPosition` leaves the soldier: there, or
  // where it stands for a move too small to change anything.
  engine::Vec2 positionAfterMove(const RVO::Vector2& agentPosition) const;
  // Whether the soldier stands next to the last point of a road of one point.
  bool arrivedAt(const std::deque<engine::Vec2>& road, const engine::Vec2& position) const;

  // Pictures.
  void initLayers();
  engine::Sprite* addLayer(const char* pattern, int16_t direction, int zOrder);
  void createStealthFoundNode();

  // What the state hash reads, together on few lines.
  int32_t stuckSince_ = 0;
  int32_t formationId_ = 0;
  float formationSpeed_ = -1.0f;
  int loadedNum_ = 0;
  bool isWait_ = false;
  std::vector<Soldier*> loadTargets_;
  std::vector<Soldier*> loadedSoldiers_;
  std::deque<int32_t> unloadQueue_;
  // The pictures.
  mutable std::string plistPath_;
  engine::Node* firingRangeNode_ = nullptr;        // retained; in replication layer 0
  engine::Node* stealthFoundNode_ = nullptr;       // retained; in replication layer 2
  engine::ProgressTimer* stealthFoundProgress_ = nullptr;  // a child of the indicator
  int16_t hpBarWidth_ = 52;
  HPBar* hpBar_ = nullptr;  // a child of the soldier
  engine::Node* teamIdSprite_ = nullptr;  // a child of the soldier
  engine::Sprite* shadowSprite_ = nullptr;  // a child of the soldier
  engine::Sprite* effectSprite_ = nullptr;  // a child of the soldier
  engine::Sprite* selectCircle_ = nullptr;  // retained; in replication layer 0
  float selectCircleSize_ = 56.0f;
  engine::Sprite* selectLine_ = nullptr;    // retained; in replication layer 0
  int16_t hpBarOffset_ = 90;
};
