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
namespace engine {
class Node;
class Sprite;
}  // namespace engine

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

  bool isBuildStarted() const { return buildStarted_; }
  int32_t getBuiltHp() const { return builtHp_; }
  int32_t getBuildStartTime() const { return buildStartTime_; }
  // The construction bar while it is shown (battles with a scene only).
  BuildProgressBar* getProgressBar() const { return progressBar_.get(); }

  // --- Pictures (BuildingPictures.cpp; presentation only) ---
  static constexpr int kSmokeSlots = 6;
  // Emitter modes of `modifySmoke`.
  static constexpr int kSmokeOff = 0;
  static constexpr int kSmokeOn = 1;
  static constexpr int kFireOn = 2;
  // Action tags of the selection look.
  static constexpr int kScaleActionTag = 10001;
  static constexpr int kTintActionTag = 10002;
  // The selected building's rally arrow check, every half second.
  static constexpr int kRallyCheckTag = 10003;
  static constexpr float kRallyCheckSeconds = 0.5f;
  static constexpr const char* kRallyArrowFrame = "navLine/nav_arrow_green.png";
  static constexpr const char* kBuildFinishSheet = "battle/unitLayer/building/buildFinish.plist";

  // The building and construction sheets, into the sprite-frame cache.
  static void loadResource();
  // The body, colour and second colour sprites of the body state, then the flags.
  virtual void updateBody();
  // The layer showing `frame`: made (and added) on first use, its frame
  // replaced afterwards when the frame exists.
  engine::Sprite* showLayerFrame(engine::Sprite* layer, const std::string& frame);
  // The three looping flag animations of the body.
  virtual void updateAnimation();
  void setHp(int32_t hp) override;
  void showHP() override;
  void hideHP(bool fade) override;
  void updateHP() override;
  void selected() override;
  void unselected() override;
  void onBorn() override;
  void additive(bool on) override;
  void firingRangeShow() override;
  void firingRangeHide() override;
  void firingRangeShowForEnemy() override;
  void counterStealthRangeShowForEnemy() override;
  // The scaffold of a site: made when its frame exists (true then).
  bool createBuildAnimate();
  void startBuildAnimate();
  void buildFireAnimate(float fraction);
  void finishBuildAnimate();
  // Sets one smoke or fire emitter slot (mode 0 off, 1 smoke, 2 fire).
  void modifySmoke(int slot, int mode, float sizeAdd, float lifeAdd, int stackOn);
  engine::Node* firingRangeCreate(const engine::Color3B& tint) const;
  void showRallyAction();
  void removeRallyAction();
  void runActionTint(bool on);
  void runActionScale(bool on);

  const std::string& getBodyState() const { return bodyState_; }
  int32_t getDeathVariant() const { return deathVariant_; }
  engine::Sprite* getFlagSprite(int index) const { return flagSprites_[index]; }
  engine::Sprite* getScaffoldSprite() const { return scaffoldSprite_; }
  engine::Sprite* getScaffoldFlagSprite() const { return scaffoldFlagSprite_; }
  // The emitter of a slot; null when it is off or the slot does not exist.
  ParticleSystemGame* getSmoke(int slot) const;
  HPBar* getHPBar() const { return hpBar_; }
  engine::Node* getOwnRangeRing() const { return ownRangeRing_; }
  engine::Node* getEnemyRangeRing() const { return enemyRangeRing_; }
  engine::Node* getStealthRangeRing() const { return stealthRangeRing_; }
  engine::Node* getRallyArrow() const { return rallyArrow_; }

 protected:
  Building();

  // Seconds a flag frame shows.
  static constexpr float kFlagFrameSeconds = 0.1f;
  // The frame pattern of flag `index` (0..2) in the body state, one "%d" for the frame.
  std::string flagPattern(int index) const;
  // The flag slots, for the producers' own flag animations (children of the building).
  engine::Sprite*& flagSlot(int index) { return flagSprites_[index]; }

 private:
  // Pictures of the construction hooks (BuildingPictures.cpp).
  // The site's scaffold replaces the body when construction starts.
  void showScaffold();
  // A spark at a random point of the site, on a builder's hit.
  void showBuildSpark();
  // The one-shot picture over the local player's finished building.
  void showFinishAnimation();
  // Body state and emitters by the share of hit points left.
  void updateHpPictures();
  engine::Vec2 smokePosition(int slot, int stackOn) const;
  // Hides the body parts (scaffold up) or shows them again.
  void setBodyPartsVisible(bool visible);
  // Every emitter stopped and let go (each leaves once its particles are gone).
  void removeSmoke();
  void releasePictures();
  // Hides the rally arrow when there is no rally point, else draws it from
  // the building to the point.
  void updateRallyArrow();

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

  bool buildStarted_ = false;
  Unit* buildHarvester_ = nullptr;
  bool underConstruction_ = false;
  int32_t buildStartTime_ = 0;
  int32_t builtHp_ = 0;
  float progressAccumulator_ = 0.0f;
  engine::RefPtr<BuildProgressBar> progressBar_;  // presentation

  // Pictures (presentation; no logic reads them).
  std::string bodyState_ = "normal";
  int32_t deathVariant_ = 0;
  engine::Sprite* flagSprites_[3] = {nullptr, nullptr, nullptr};  // children of the building
  HPBar* hpBar_ = nullptr;                                       // a child of the building
  engine::Node* rallyArrow_ = nullptr;                            // retained; in unit layer 5
  engine::RefPtr<ParticleSystemGame> smoke_[kSmokeSlots];  // children of the building
  engine::Node* enemyRangeRing_ = nullptr;    // retained; in replication layer 0
  engine::Node* ownRangeRing_ = nullptr;      // retained; in replication layer 0
  engine::Node* stealthRangeRing_ = nullptr;  // retained; in replication layer 0
  engine::Sprite* scaffoldSprite_ = nullptr;      // a child of the building
  engine::Sprite* scaffoldFlagSprite_ = nullptr;  // a child of the building
};
