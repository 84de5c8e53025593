/*
 * Takes a building from a placed site through construction to a working building, and out again by
 * death or sale. buildStart picks a harvester through sendFarmerWork; the first buildingAddHp with
 * a harvester then checks the ground, and startConstruction claims tiles, crowd obstacle and mesh.
 * From there battleUpdate calls the buildingAddHp without arguments until builtHp_ reaches the
 * maximum and completeConstruction clears underConstruction_, after which ticks go to
 * Unit::battleUpdate. onDie gives back what startConstruction claimed, and sell ends the building
 * through onDie.
 */
#include "battle/unit/Building.h"

#include <algorithm>
#include <cmath>

#include "battle/crowd/RVOSimulator.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSound.h"
#include "battle/logic/StateHasher.h"
#include "battle/map/MapManager.h"
#include "battle/map/TileData.h"
#include "battle/unit/Harvester.h"
#include "battle/unit/Soldier.h"
#include "Common/component/BuildProgressBar.h"
#include "Common/component/ParticleSystemGame.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGUnit.h"
#include "foundation/LanguageManager.h"
#include "foundation/LogicMath.h"
#include "foundation/TimeLog.h"

namespace {

// Robot triggers of a building's construction start and end.
constexpr int32_t kRobotBuildStart = 1;
constexpr int32_t kRobotBuildFinish = 2;
// Builder score additions by the candidate's order.
constexpr float kMovingPenalty = 45.0f;
constexpr float kBusyPenalty = 25.0f;
// The construction bar's layer and its height over the site, by the body's height.
constexpr int kProgressBarLayer = 2;
constexpr float kProgressBarRaise = 0.8f;
// Opacity of a building site before construction starts.
constexpr uint8_t kSiteOpacity = 183;
// The expected hit points of a site fall back to its hit points this long after they were set.
constexpr int32_t kSiteExpectHpMs = 1000;

// The crowd obstacle is the outline pulled in by these offsets, point by point.
constexpr int kObstacleShift[8][2] = {{5, 12}, {-5, 12}, {-20, 3}, {-20, -3}, {-5, -12}, {5, -12}, {20, -3}, {20, 3}};

// The type is tested before the cast, and null or any other unit gives null, so callers can pass
// buildHarvester_ unchecked.
Harvester* harvesterOf(Unit* unit) {
  return unit != nullptr && unit->getUnitType() == unittype::kHarvester ? static_cast<Harvester*>(unit->asHarvester())
                                                                         : nullptr;
}

// Lists crowd obstacle `id` (-1: none) on every tile of the block rectangle
// (x from int(min x) to int(max x) - 1, y likewise) that exists.
void setBlockObstacleId(MapManager& map, const engine::Rect& block, int32_t id) {
  for (int32_t x = logicmath::toInt(block.getMinX()); x < logicmath::toInt(block.getMaxX()); ++x) {
    for (int32_t y = logicmath::toInt(block.getMinY()); y < logicmath::toInt(block.getMaxY()); ++y) {
      map.setObstacleId(x, y, id);
    }
  }
}

}  // namespace

Building::Building() {
  setUnitClass(kUnitClassBuilding);
  setAimOffset(kAimOffset);
  setLogicalScale(kBaseScale);
}

Building::~Building() {
  setBuildHarvester(nullptr);
  removeProgressBar();
  releasePictures();
}

bool Building::init() {
  loadResource();
  if (!Unit::init()) return false;
  setScale(kBaseScale);
  updateBody();
  // Birth decides who sees it.
  setVisible(false);
  setContentSize(getMainSprite()->getContentSize());
  return true;
}

bool Building::getHole(MapPolygon* hole) const {
  if (hole == nullptr) return false;
  // The outline is built once, on first use, and kept.
  *hole = HoleUnit::getHole();
  return !hole->empty();
}

void Building::detachFromBattle() {
  // Both steps can be repeated: the destructor runs them again and finds nothing left to release
  // or remove.
  setBuildHarvester(nullptr);
  removeProgressBar();
  Unit::detachFromBattle();
}

// ---------------------------------------------------------------------------
// Hit points and sight

int32_t Building::getHpMax() const {
  const int32_t base = Unit::getHpMax();
  const BattleLogic* logic = getBattleLogic();
  // Rooms of class 1 halve the maximum in whole numbers, 1001 becoming 500. Construction progress
  // uses this value too, so the builder works towards the halved one.
  return logic != nullptr && logic->getRoomClass() == 1 ? base / 2 : base;
}

int16_t Building::getView() const { return underConstruction_ ? int16_t{0} : Unit::getView(); }

bool Building::isInvincible() const { return isBeforeBuildStart() || Unit::isInvincible(); }

// During construction "full" means as much as has been built so far: with 400 of 1000 built, 400
// hit points are full and 350 are not.
bool Building::isHpFull() const { return underConstruction_ ? getHp() >= builtHp_ : getHp() >= getHpMax(); }

// ---------------------------------------------------------------------------
// Construction

void Building::setBuildHarvester(Unit* harvester) {
  // The one place that changes buildHarvester_, so each harvester stored is retained once and
  // released once. Null gives the current one up.
  if (harvester == buildHarvester_) return;
  if (harvester != nullptr) harvester->retain();
  if (buildHarvester_ != nullptr) buildHarvester_->release();
  buildHarvester_ = harvester;
}

void Building::createProgressBar() {
  if (progressBar_) return;
  engine::Node* layer = getReplicationNodeWithLayerIndex(kProgressBarLayer);
  const BattleLogic* logic = getBattleLogic();
  if (layer == nullptr || logic == nullptr) return;
  const bool novice = logic->isNoviceSpecial();
  progressBar_ = BuildProgressBar::create(getUnitId(), getUnitType(), novice);
  if (!progressBar_) return;
  // Half the bar's width to the left centres it on the site: a bar 80 wide is placed at x -40.
  progressBar_->setPosition(-progressBar_->getContentSize().width / 2,
                            kProgressBarRaise * getBoundingBox().size.height);
  layer->addChild(progressBar_.get());
  if (getPlayer() == nullptr || !getPlayer()->isBattleSelf()) progressBar_->hideCancelBtn();
}

void Building::removeProgressBar() {
  if (!progressBar_) return;
  progressBar_->removeFromParentAndCleanup(true);
  progressBar_.reset();
}

void Building::buildStart(int32_t builderId) {
  createProgressBar();
  // One hit point makes the site count as alive while it waits for its harvester; with 0,
  // buildingAddHp would not begin the construction.
  setHp(1);
  resetExpectHp();
  buildStarted_ = false;
  buildStartTime_ = getBattleTime();
  // Other alliances see neither the site nor its bar until startConstruction shows them.
  if (!isAllianceUnit()) {
    setVisible(false);
    if (progressBar_) progressBar_->setVisible(false);
  }
  sendFarmerWork(builderId);
  // Tested again because sendFarmerWork may have found no builder and sold the site, which leaves
  // 0 hit points.
  if (getHp() > 0) {
    if (isPresentationOn()) BattleSound::instance(true)->playBattle(this, kSoundMakeStart);
    additive(true);
    setOpacity(kSiteOpacity);
  }
}

void Building::sendFarmerWork(int32_t harvesterId) {
  BattleLogic* logic = getBattleLogic();
  if (logic == nullptr) return;
  Harvester* builder = nullptr;
  // An id of 1 or more names the harvester. If that one is dead, of another type or owned by
  // someone else there is no builder; no other is searched for. Ids below 1 start the search.
  if (harvesterId >= 1) {
    Unit* unit = Unit::fromLogic(logic->getUnitById(harvesterId));
    if (unit != nullptr && unit->getPlayer() == getPlayer() && unit->getUnitType() == unittype::kHarvester &&
        unit->getHp() > 0) {
      builder = harvesterOf(unit);
    }
  } else {
    float best = 0.0f;
    for (LogicUnit* listed : logic->getUnits()) {
      Harvester* candidate = listed->isBattleUnit() ? harvesterOf(Unit::fromLogic(listed)) : nullptr;
      if (candidate == nullptr || candidate->getPlayer() != getPlayer() || candidate->getHp() <= 0 ||
          candidate->getBuildingMaking() != nullptr) {
        continue;
      }
      // The lowest score wins, and the harvester listed first wins a tie. An idle one at distance
      // 60 beats a moving one at distance 20, whose score is 20 + 45 = 65.
      float score = distance(candidate);
      const int32_t status = candidate->getFightStatus();
      if (status == kFightMove) score += kMovingPenalty;
      if (status == kFightMoveWithAttack) score += kBusyPenalty;
      // An attack costs extra only when it is aimed at a mineral or a mineral factory; other
      // targets leave the plain distance.
      if (status == kFightAttack) {
        const Unit* target = candidate->getTarget(0);
        if (target != nullptr &&
            (target->getUnitClass() == kUnitClassMineral || target->getUnitType() == unittype::kMineralFactory)) {
          score += kBusyPenalty;
        }
      }
      if (builder == nullptr || score < best) {
        builder = candidate;
        best = score;
      }
    }
  }
  if (builder != nullptr) {
    builder->setFightStatus(kFightAttack);
    builder->setTarget(this, 0);
    builder->setBuildingMaking(this);
    builder->setComeBackPoint(getPosition());
    setBuildHarvester(builder);
    logic->services().unselectUnit(builder);
  } else {
    // The tip is for the local player only and is not shown while the battle is recovering. The
    // refund below runs for every owner, because it changes the battle itself.
    if (getPlayer() != nullptr && getPlayer() == logic->getSelf() && !logic->isRecovering()) {
      logic->showBattleTip(LanguageManager::instance(true)->getLanguage(kNoHarvesterTip));
    }
    // Only a site whose construction has not begun is paid back and removed; one already begun
    // stays and waits without a builder. The refund comes before the sale, while the site is still
    // whole.
    if (isBeforeBuildStart()) {
      refund();
      sell();
    }
  }
  TimeLog::saveLogFormat("%d,建造完成 %d", logic->getBattleTime(), getUnitType());
}

// Pays back the full gold and crystal of the table row, with nothing taken off.
void Building::refund() {
  const CFGUnit* row = getConfig();
  if (getPlayer() == nullptr || row == nullptr) return;
  getPlayer()->addGold(row->gold, true);
  getPlayer()->addCrystal(row->crystal, true);
}

bool Building::footprintFree(std::vector<Soldier*>& giveWay) const {
  const MapManager* map = getMap();
  if (map == nullptr) return false;
  const engine::Rect block = getBlockRect();
  // The corner is rounded down and the size to the nearest whole number, so a width that comes out
  // as 2.99 still covers 3 tiles.
  const int32_t x0 = logicmath::toInt(std::floor(block.origin.x));
  const int32_t y0 = logicmath::toInt(std::floor(block.origin.y));
  const int32_t width = logicmath::toInt(std::round(block.size.width));
  const int32_t height = logicmath::toInt(std::round(block.size.height));
  for (int32_t x = x0; x < x0 + width; ++x) {
    for (int32_t y = y0; y < y0 + height; ++y) {
      const TileData* tile = map->getTileData(x, y);
      // A tile that does not exist counts as taken, so a footprint reaching over the map's edge is
      // refused.
      if (tile == nullptr || tile->block != 0 || tile->used != 0 || tile->noStand != 0) return false;
      for (MapUnit* standing : tile->units) {
        Unit* unit = static_cast<Unit*>(standing);
        // Flying units, dead units and anything but soldiers do not hinder the building.
        if (unit->isFlying() || unit->getHp() <= 0 || unit->getUnitClass() != kUnitClassSoldier) continue;
        // A soldier of another team refuses the site at once. giveWay may be partly filled by
        // then, so it counts only when the answer is true.
        if (unit->getOwnerTeam() != getOwnerTeam()) return false;
        const bool harvester = unit->getUnitType() == unittype::kHarvester;
        // A harvester is sent away only in the normal status, so one at work is left alone. Other
        // soldiers are sent unless they are already moving.
        const bool moves = harvester ? unit->getFightStatus() == kFightNormal : unit->getFightStatus() != kFightMove;
        Soldier* soldier = unit->asSoldier();
        // A soldier touches several tiles: it is sent once.
        if (moves && soldier != nullptr && std::find(giveWay.begin(), giveWay.end(), soldier) == giveWay.end()) {
          giveWay.push_back(soldier);
        }
      }
    }
  }
  return true;
}

void Building::buildingAddHp(Unit* harvester, int /*amount*/) {
  // Runs once, on the first call with a living site. The ground is tested now because units or
  // tiles may have changed since the site was placed. After the sale the return is needed: the
  // building is dead and must not take a harvester again.
  if (getHp() > 0 && !buildStarted_) {
    std::vector<Soldier*> giveWay;
    if (!footprintFree(giveWay)) {
      refund();
      sell();
      return;
    }
    startConstruction(giveWay);
  }
  setBuildHarvester(harvester);
  if (Harvester* builder = harvesterOf(harvester)) builder->moveAround();
  showBuildSpark();
}

// Needs a building that is in a battle: logic and map are used without a test here. The map part
// holds because footprintFree answers false without one.
void Building::startConstruction(const std::vector<Soldier*>& giveWay) {
  BattleLogic* logic = getBattleLogic();
  buildStarted_ = true;
  if (!logic->getOpenFogTwo()) setVisible(true);
  // The tiles are claimed before the mesh is rebuilt, so the new mesh already goes round the
  // building. The soldiers are sent away after that, when their search for a free tile sees the
  // footprint as taken.
  getMap()->updateMap(this, true);
  addObstacle();
  setHole();
  logic->updateTriangles();
  if (progressBar_) progressBar_->setVisible(true);
  if (!giveWay.empty()) buildGiveWay(giveWay);
  showScaffold();
  RobotCommandRecord record;
  record.trigger = kRobotBuildStart;
  record.owner = getPlayer();
  record.building = this;
  logic->robots().recordRobotCommand(record);
}

void Building::addObstacle() {
  BattleLogic* logic = getBattleLogic();
  if (logic == nullptr) return;
  const MapPolygon& outline = HoleUnit::getHole();
  // The shift table has one entry for each of 8 outline points; an outline of another size gets no
  // crowd obstacle.
  if (outline.size() != 8) return;
  std::vector<RVO::Vector2> points;
  points.reserve(outline.size());
  for (size_t i = 0; i < outline.size(); ++i) {
    // The shift pulls each point inwards: a first point at (100, 200) becomes (105, 212).
    points.emplace_back(static_cast<float>(outline[i].x + kObstacleShift[i][0]),
                        static_cast<float>(outline[i].y + kObstacleShift[i][1]));
  }
  const int32_t id = logic->getRvoSimulator().addObstacle(points, false);
  // The id is kept on the building and on its tiles, and onDie clears it in both places.
  setRvoObsID(id);
  setBlockObstacleId(logic->getMapManager(), getBlockRect(), id);
}

void Building::buildGiveWay(const std::vector<Soldier*>& soldiers) {
  const MapManager* map = getMap();
  if (map == nullptr) return;
  const engine::Rect block = getBlockRect();
  for (Soldier* soldier : soldiers) {
    // The fallback when no free tile is found: the middle of the tile diagonally outside the
    // block's lowest corner. A block starting at (10, 20) gives (9.5, 19.5), the middle of tile
    // (9, 19).
    engine::Vec2 tile(block.getMinX() - 0.5f, block.getMinY() - 0.5f);
    if (const TileData* free = map->findCanStandTile(block, soldier, 1)) {
      tile = engine::Vec2(free->tileX + 0.5f, free->tileY + 0.5f);
    }
    const engine::Vec2 point = map->tileToPoint(tile);
    // The old route goes first, so the soldier walks straight to the new point. Its come-back
    // point moves there as well, which keeps it from returning to the footprint.
    soldier->clearWaypoints();
    soldier->getRoad().clear();
    soldier->getRoad().push_back(point);
    soldier->setFightStatus(kFightMove);
    soldier->setComeBackPoint(point);
  }
}

// Novice battles use one fixed time for all buildings. Without a table row the time is 0, which
// completes the building at its first tick.
int32_t Building::buildTimeMs() const {
  const BattleLogic* logic = getBattleLogic();
  if (logic != nullptr && logic->isNoviceSpecial()) return kNoviceBuildMs;
  const CFGUnit* row = getConfig();
  return row != nullptr ? row->buildTime : 0;
}

void Building::buildingAddHp() {
  // Nothing is built before startConstruction has run or while no harvester is held.
  if (!buildStarted_ || getHp() <= 0 || buildHarvester_ == nullptr) return;
  const int32_t most = getHpMax();
  const int32_t time = buildTimeMs();
  // A build time of 0 (or less) completes at the first tick instead of
  // dividing into infinity.
  if (time > 0) {
    // Each call counts as 100 ms of work. With a maximum of 1000 and a build time of 20000 it adds
    // 5, so about 200 calls finish the building. Shares below one hit point stay in the
    // accumulator until they add up to a whole one.
    progressAccumulator_ += static_cast<float>(most) / static_cast<float>(time) * 100.0f;
  } else {
    progressAccumulator_ = static_cast<float>(most);
  }
  if (builtHp_ < most) {
    const int32_t step = logicmath::toInt(progressAccumulator_ - static_cast<float>(builtHp_));
    if (step > 0) {
      builtHp_ = std::min(builtHp_ + step, most);
      // Hit points grow by the same step as the built amount, so damage taken on the way is kept:
      // 400 built with 350 left becomes 405 and 355 after a step of 5.
      setHp(std::min(getHp() + step, most));
      resetExpectHp();
      if (isPresentationOn()) {
        const float built = static_cast<float>(builtHp_) / static_cast<float>(most);
        if (progressBar_) progressBar_->updateProcess(built);
        buildFireAnimate(built);
      }
    }
  }
  // The built amount decides, not the hit points, so a damaged site is completed and stays
  // damaged.
  if (builtHp_ >= most) completeConstruction();
}

void Building::completeConstruction() {
  // Cleared first, so the calls below already find a finished building with its normal sight and
  // full maximum.
  underConstruction_ = false;
  additive(false);
  setOpacity(255);
  removeProgressBar();
  Unit* builder = buildHarvester_;
  // onBuildFinish may make this building let go of its harvester, so an extra hold keeps the
  // harvester alive through the call.
  if (builder != nullptr) builder->retain();
  if (Harvester* harvester = harvesterOf(builder)) harvester->onBuildFinish();
  if (builder != nullptr) builder->release();
  buildFinish();
  finishBuildAnimate();
  if (getPlayer() != nullptr) getPlayer()->recordTrainCount(this, 1, false);
}

void Building::buildFinish() {
  BattleLogic* logic = getBattleLogic();
  if (logic == nullptr || getPlayer() == nullptr) return;
  logic->robots().updateRobotTaskStatus(getPlayer(), 2, getUnitType());
  RobotCommandRecord record;
  record.trigger = kRobotBuildFinish;
  record.owner = getPlayer();
  record.building = this;
  logic->robots().recordRobotCommand(record);
  if (isPresentationOn()) BattleSound::instance(true)->playBattle(this, kSoundMakeComplete);
  getPlayer()->sendEvent(kDoneOrDieEvent, this);
  showFinishAnimation();
}

// ---------------------------------------------------------------------------
// Think tick, death and sale

void Building::battleUpdate(int index) {
  // A site does not run the unit's own tick; it only builds.
  if (!underConstruction_) {
    Unit::battleUpdate(index);
    return;
  }
  buildingAddHp();
  // A stamp of 0 means that no expected value is waiting. One set at 5000 is dropped at the first
  // tick after 6000.
  if (getExpectHpStamp() != 0 && getBattleTime() - getExpectHpStamp() > kSiteExpectHpMs) resetExpectHp();
}

void Building::onDie(Unit* killer, BattlePlayer* killerPlayer) {
  BattleLogic* logic = getBattleLogic();
  // Ids start at 0 and -1 means none, so a site that never began construction skips this. The
  // tiles are cleared before the simulator drops the obstacle, and none is left with an id that no
  // longer exists.
  if (logic != nullptr && getRvoObsID() >= 0) {
    setBlockObstacleId(logic->getMapManager(), getBlockRect(), -1);
    logic->getRvoSimulator().removeObstacle(static_cast<uint32_t>(getRvoObsID()));
    setRvoObsID(-1);
  }
  // The footprint leaves the tile map before the mesh is rebuilt without it.
  if (MapManager* map = getMap()) map->updateMap(this, false);
  if (logic != nullptr) logic->updateTriangles();
  // Frees the harvester of an unfinished site; after completion it has already been told.
  if (underConstruction_ && buildHarvester_ != nullptr) {
    Unit* builder = buildHarvester_;
    builder->retain();
    if (Harvester* harvester = harvesterOf(builder)) harvester->onBuildFinish();
    builder->release();
  }
  if (logic != nullptr) {
    logic->robots().abortedBuild(getPlayer(), this);
    // A sale passes no killer, so it is neither recorded as a loss nor sent for verification.
    if (killer != nullptr) {
      if (getPlayer() != nullptr) {
        _DieUnitRecord record;
        record.unitId = getUnitId();
        record.unitType = getUnitType();
        record.killerPlayerId = killerPlayer != nullptr ? killerPlayer->getPlayerId() : 0;
        record.battleTime = logic->getBattleTime();
        getPlayer()->recordDieUnit(record);
      }
      logic->sendVerifyData(this, killer);
    }
  }
  Unit::onDie(killer, killerPlayer);
  // The same event is sent on completion, so its name alone does not tell the two apart.
  if (getPlayer() != nullptr) getPlayer()->sendEvent(kDoneOrDieEvent, this);
}

void Building::sell() {
  BattleLogic* logic = getBattleLogic();
  retain();  // leaving the scene must not end the building before this call does
  // Hit points go to 0 before onDie, so whatever onDie reaches sees a dead building. The sale then
  // clears up exactly as a death does.
  setHp(0);
  onDie(nullptr, nullptr);
  removeFromParentAndCleanup(true);
  if (logic != nullptr) logic->services().playBattleSound("sound/battle/building/delete.mp3", getPlayer());
  release();
}

void Building::hashLogicState(StateHasher& hasher) const {
  Unit::hashLogicState(hasher);
  hasher.add(underConstruction_, buildStarted_, buildStartTime_, builtHp_, progressAccumulator_, getRvoObsID());
  // -1 keeps "no harvester" apart from a harvester's id, and a value is added either way.
  hasher.add(buildHarvester_ == nullptr ? int32_t{-1} : buildHarvester_->getUnitId());
}
