// The robots' reactions to what happens in the battle: enemy production
// buildings near their soldiers, their own units or an ally's under attack,
// enemy training and new enemy soldiers, enemy forces moving into the base,
// and a teammate's signal. Every reaction that acts starts the two-second
// cooldown of its kind and cell.
#include <cmath>
#include <map>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleMessage.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/LogicUnit.h"
#include "battle/robot/RobotReact.h"
#include "battle/robot/RobotUnits.h"
#include "battle/unit/Unit.h"
#include "foundation/CFGRobotCombination.h"
#include "foundation/CFGUnit.h"
#include "foundation/CFGUnitRel.h"
#include "foundation/UnitTypeIds.h"

using robotunits::squared;
using robotunits::markOf;
using robotunits::idsOf;

namespace {

// Caps what one defenseMutant call orders: against 12 enemies with no counters yet, 6 are missing
// but 4 are ordered.
constexpr int32_t kMostCounterUnits = 4;

bool flies(const LogicUnit* unit) {
  const Unit* body = Unit::fromLogic(unit);
  return body != nullptr && body->getMoveType() == 2;
}

bool canHit(const LogicUnit* attacker, const LogicUnit* target) {
  const Unit* body = Unit::fromLogic(attacker);
  return body != nullptr && body->canAttack(Unit::fromLogic(target));
}

void setMark(LogicUnit* unit, int16_t mark) {
  if (Unit* body = Unit::fromLogic(unit)) body->setRobotMark(mark);
}

}  // namespace

// The range is in squared tiles and inclusive: 1600 means 40 tiles, 3600 means 60. One near
// factory is enough; a player without factories has no base, so the answer is false.
bool RobotReact::isInbase(const BattlePlayer* player, const engine::Vec2& tile, float squaredRange) const {
  for (const _MfactoryItem& item : player->robotState().robot.factories) {
    if (squared(engine::Vec2(item.tileX, item.tileY), tile) <= squaredRange) return true;
  }
  return false;
}

// Offers the relation table just the types bringUnit accepts for this player. defenseMutant takes
// a result of zero or less as no counter.
int32_t RobotReact::getRelSoldier(const BattlePlayer* player, int32_t enemyType) const {
  return CFGUnitRel::getAnswerSoldier(enemyType, [player](int type) { return player->bringUnit(type); });
}

// Aims for one counter unit per two enemies, rounded up. Units in training count as present, so
// repeated events do not pile up orders: 7 enemies want 4, and with 1 present and 1 in training 2
// more are ordered.
void RobotReact::defenseMutant(BattlePlayer* player, int32_t enemyType, int32_t enemyCount) {
  const int32_t counter = getRelSoldier(player, enemyType);
  if (counter <= 0) return;
  const int32_t wanted = (enemyCount + 1) / 2;  // ceil(n × 0.5) for n ≥ 0
  const int32_t missing = wanted - (getRotbotUnitNum(player, counter) + getRotbotSoldierMakingNum(player, counter));
  if (missing > 0) makeSoldier(player, counter, std::min(missing, kMostCounterUnits));
}

// Takes the enemy's own total for the type, units in training included, rather than the number in
// one event. Does nothing when counterTrain is 0 or there is no enemy player.
void RobotReact::defenseMutant(BattlePlayer* player, const BattlePlayer* enemy, int32_t enemyType) {
  if (player->robotState().counterTrain == 0 || enemy == nullptr) return;
  const int32_t n = getRotbotUnitNum(enemy, enemyType) + getRotbotSoldierMakingNum(enemy, enemyType);
  defenseMutant(player, enemyType, n);
}

void RobotReact::reactTo(BattlePlayer* player, const _TriggerPoint& event) {
  switch (event.type) {
    case 1:
    case 2: reactBuild(player, event); break;
    case 3:
    case 11: reactBeAttack(player, event); break;
    case 4:
    case 5: reactMakeSoldier(player, event); break;
    case 7:
    case 8:
    case 9: reactMoveAttack(player, event); break;
    case 15: reactMuster(player, event); break;
    default: break;
  }
}

// Harvesters are sent just when no other unit qualifies and the building lies within 40 tiles of
// one of the player's factories, so mining does not stop for a distant site.
void RobotReact::reactBuild(BattlePlayer* player, const _TriggerPoint& event) {
  if (event.player == nullptr || event.player->getTeam() == player->getTeam() || event.eventUnitIds.empty()) return;
  LogicUnit* building = battleLogic_->getUnitById(event.eventUnitIds.front());
  if (building == nullptr) return;
  const int32_t type = building->getUnitType();
  if (type != unittype::kBarrack && type != unittype::kChariotFactory && type != unittype::kAirCommand) return;
  const engine::Vec2 tile = building->getTile();
  std::vector<int32_t> harvesters;
  std::vector<int32_t> others;
  for (LogicUnit* unit : battleLogic_->getUnits()) {
    if (unit->getPlayer() != player || unit->getUnitClass() != kUnitClassSoldier || unit->getHp() <= 0) continue;
    // 1024 is 32 tiles squared. The order below names a tile, not the building, so units that
    // cannot hit the building have to be sorted out here.
    if (squared(unit->getTile(), tile) > 1024.0f || !canHit(unit, building)) continue;
    (unit->getUnitType() == unittype::kHarvester ? harvesters : others).push_back(unit->getUnitId());
  }
  if (!others.empty()) {
    attack(player, others, tile);
    addSuddenEvent(player, &event);
  } else if (!harvesters.empty() && isInbase(player, tile, 1600.0f)) {
    attack(player, harvesters, tile);
    addSuddenEvent(player, &event);
  }
}

// Routes by the owner of the first unit hit. Attacks from the player's own team end here, as
// neither handler tests for them. An attacker that can no longer be found gets through, and both
// handlers then return on their own null check. A hit unit already gone takes the ally path.
void RobotReact::reactBeAttack(BattlePlayer* player, const _TriggerPoint& event) {
  LogicUnit* attacker = event.attackerId > 0 ? battleLogic_->getUnitById(event.attackerId) : nullptr;
  if (attacker != nullptr && attacker->getPlayer() != nullptr && attacker->getPlayer()->getTeam() == player->getTeam()) {
    return;
  }
  const LogicUnit* hit = event.eventUnitIds.empty() ? nullptr : battleLogic_->getUnitById(event.eventUnitIds.front());
  if (hit != nullptr && hit->getPlayer() == player) {
    selfUnderAttack(player, event);
  } else {
    allyUnderAttack(player, event);
  }
}

// Works down a ladder: defenders first, then step 3 (missile strike), step 4 (a tower) and step 5
// (nothing more). One pass over the units gathers what the steps need. Whenever no tower was
// ordered, counter units are considered, whatever the step.
void RobotReact::selfUnderAttack(BattlePlayer* player, const _TriggerPoint& event) {
  LogicUnit* attacker = event.attackerId > 0 ? battleLogic_->getUnitById(event.attackerId) : nullptr;
  const LogicUnit* hit = event.eventUnitIds.empty() ? nullptr : battleLogic_->getUnitById(event.eventUnitIds.front());
  if (attacker == nullptr || hit == nullptr || !isInbase(player, hit->getTile(), 1600.0f)) return;
  const bool attackerFlies = flies(attacker);
  const int32_t tower = attackerFlies ? unittype::kMissiles : unittype::kPrismTower;
  const engine::Vec2 at = attacker->getTile();
  LogicUnit* centre = nullptr;
  std::vector<LogicUnit*> defenders;
  std::vector<LogicUnit*> harvesters;
  int32_t nearTowers = 0;
  LogicUnit* refinery = nullptr;
  float refineryBest = 0.0f;
  int32_t enemies = 0;
  for (LogicUnit* unit : battleLogic_->getUnits()) {
    const BattlePlayer* owner = unit->getPlayer();
    if (owner == nullptr || unit->getHp() <= 0) continue;
    // Squared tiles from the attacker, not from the unit hit. The limits below are squares too:
    // 400 is 20 tiles, 3600 is 60 and 8100 is 90.
    const float distance = squared(unit->getTile(), at);
    const int32_t type = unit->getUnitType();
    if (owner->getTeam() != player->getTeam()) {
      const int32_t unitClass = unit->getUnitClass();
      if ((unitClass == kUnitClassSoldier || unitClass == kUnitClassBuilding) && distance <= 400.0f) ++enemies;
      continue;
    }
    if (owner != player) continue;
    if (type == unittype::kMissileCenter && centre == nullptr && !unit->isUnderConstruction()) {
      const LogicMissileCenter* charge = unit->asMissileCenter();
      if (charge != nullptr && charge->getChargeCountdown() <= 0) centre = unit;
    }
    if (unit->getUnitClass() == kUnitClassSoldier && type != unittype::kHarvester && canHit(unit, attacker)) {
      const int16_t mark = markOf(unit);
      // A unit with mark 0 is called from any distance, one with another mark from within 90
      // tiles, and one marked 4 not at all. Setting mark 4 at once keeps the next event from
      // calling it again while the mark stands.
      if ((distance <= 8100.0f && mark != 4) || mark == 0) {
        setMark(unit, 4);
        defenders.push_back(unit);
      }
    }
    const LogicHarvester* harvester = type == unittype::kHarvester ? unit->asHarvester() : nullptr;
    if (harvester != nullptr && harvester->getBuildingMaking() == nullptr && canHit(unit, attacker)) {
      const LogicUnit* target = unit->getTarget(0);
      if (target == nullptr || target->getUnitClass() == kUnitClassMineral) {
        setMark(unit, 0);
        harvesters.push_back(unit);
      }
    }
    // Finished towers only; step 4 adds those still being made as k.
    if (type == tower && !unit->isUnderConstruction() && distance <= 3600.0f) ++nearTowers;
    if (type == unittype::kMineralFactory && (refinery == nullptr || distance < refineryBest)) {
      refinery = unit;
      refineryBest = distance;
    }
  }
  const int32_t d = static_cast<int32_t>(defenders.size());
  int step = 5;
  if (d > 0) {
    attack(player, idsOf(defenders), at);
    addSuddenEvent(player, &event);
    // Defenders that outnumber the enemies settle it. With 3 defenders, 6 enemies give step 3 and
    // 4 enemies give step 4; 5 defenders against 4 enemies give step 5.
    step = enemies > 4 && d <= enemies ? 3 : (d <= enemies ? 4 : 5);
  } else {
    // Harvesters defend only against fliers, with few enemies around.
    if (harvesters.size() >= 5 && enemies <= 2 && attackerFlies) {
      attack(player, idsOf(harvesters), attacker->getUnitId());
      addSuddenEvent(player, &event);
    }
    step = enemies > 4 ? 3 : 4;
  }
  if (step == 3) {
    // The strike is for ground attackers and replaces the tower. Without a charged centre, or
    // against a flier, the tower step follows.
    if (centre != nullptr && !attackerFlies) {
      BattleMessage message;
      message.action = kActionMissileAttack;
      message.battleTime = getReactTime(player);
      message.playerId = player->getPlayerId();
      message.point = at;
      message.unitType = centre->asMissileCenter()->getMissileType();
      message.unitIds = {centre->getUnitId()};
      sendRobotMsg(message);
      addSuddenEvent(player, &event);
      step = 5;
    } else {
      step = d <= enemies ? 4 : 5;
    }
  }
  bool built = false;
  if (step == 4) {
    const _CacheRobot& robot = player->robotState().robot;
    const int32_t k = getRotbotBuildMakingNum(player, tower);
    const CFGUnit* row = CFGUnit::getConfig(tower);
    // The first tower needs no reserve here, but while one is being made the robot must hold three
    // times the tower's price in each resource: a price of 500 gold means holding 1500.
    const bool poor = row != nullptr && k > 0 && (robot.gold < 3 * row->gold || robot.crystal < 3 * row->crystal);
    if (row != nullptr && k <= 2 && nearTowers + k <= 3 && !poor) {
      // The place is the refinery nearest the attacker, or the born tile without one. If no
      // finished tower is near and that place is within 25 tiles of the attacker, the attacker's
      // own tile is used instead.
      engine::Vec2 place = refinery != nullptr ? refinery->getTile() : getBornTile(player, nullptr);
      if (nearTowers == 0 && squared(place, at) <= 625.0f) place = at;
      if (build(player, tower, place, nullptr) != 0) {
        addSuddenEvent(player, &event);
        built = true;
      }
    }
  }
  if (!built) defenseMutant(player, attacker->getPlayer(), attacker->getUnitType());
  // Short of money (a tower just bought, or not), a rebuild in progress gives way.
  const _CacheRobot& robot = player->robotState().robot;
  if (robot.gold > 400 && robot.crystal > 400) return;
  // Handles the first task with action 3701 and then stops, whether or not a building matched. The
  // task's target is compared with unit types, and the inner break limits it to one cancelled
  // building.
  for (const auto& entry : player->robotState().taskStatus) {
    if (entry.second.actionCode != 3701) continue;
    for (LogicUnit* unit : battleLogic_->getUnits()) {
      if (unit->getPlayer() == player && unit->getUnitType() == entry.second.target && unit->isUnderConstruction()) {
        buildCancel(player, unit->getUnitId());
        break;
      }
    }
    break;
  }
}

// Gives one kind of help: a charged missile centre fires at a ground attacker and ends the
// reaction, otherwise troops near the attacker go.
void RobotReact::allyUnderAttack(BattlePlayer* player, const _TriggerPoint& event) {
  if (player->robotState().allyHelp == 0 || event.attackerId <= 0) return;
  LogicUnit* attacker = battleLogic_->getUnitById(event.attackerId);
  if (attacker == nullptr) return;
  const engine::Vec2 at = attacker->getTile();
  if (!flies(attacker)) {
    for (LogicUnit* unit : battleLogic_->getUnits()) {
      if (unit->getPlayer() != player || unit->getUnitType() != unittype::kMissileCenter || unit->getHp() <= 0 ||
          unit->isUnderConstruction()) {
        continue;
      }
      const LogicMissileCenter* centre = unit->asMissileCenter();
      if (centre == nullptr || centre->getChargeCountdown() > 0) continue;
      BattleMessage message;
      message.action = kActionMissileAttack;
      message.battleTime = getReactTime(player);
      message.playerId = player->getPlayerId();
      message.point = at;
      message.unitType = centre->getMissileType();
      message.unitIds = {unit->getUnitId()};
      sendRobotMsg(message);
      addSuddenEvent(player, &event);
      return;
    }
  }
  std::vector<int32_t> helpers;
  for (LogicUnit* unit : battleLogic_->getUnits()) {
    if (unit->getPlayer() != player || unit->getUnitClass() != kUnitClassSoldier || unit->getHp() <= 0 ||
        unit->getUnitType() == unittype::kHarvester || markOf(unit) == 4) {
      continue;
    }
    // Help comes from within 20 tiles. Mark 4 is shared with selfUnderAttack, so units already
    // defending are not pulled away and helpers are not called twice while it stands.
    if (squared(unit->getTile(), at) > 400.0f || !canHit(unit, attacker)) continue;
    setMark(unit, 4);
    helpers.push_back(unit->getUnitId());
  }
  if (helpers.empty()) return;
  attack(player, helpers, at);
  addSuddenEvent(player, &event);
}

// Type 5 events carry a soldier that has appeared: they may change the unit mix and draw an
// attack. Type 4 events can lead to a tower against the trained type.
void RobotReact::reactMakeSoldier(BattlePlayer* player, const _TriggerPoint& event) {
  if (event.player == nullptr || event.player->getTeam() == player->getTeam() ||
      event.value == unittype::kHarvester) {
    return;
  }
  const CFGUnit* row = CFGUnit::getConfig(event.value);
  if (row == nullptr) return;
  if (event.type == 5) {
    RobotPlayerState& state = player->robotState();
    // Just the robot's chosen target can change the mix. Types below 1 count as available, so they
    // do not rule a combination out, and a result of 0 or less keeps the current mix.
    if (event.player->getPlayerId() == state.robot.targetPlayerId) {
      const BattlePlayer* enemy = event.player;
      const int32_t mix = CFGRobotCombination::chooseCombination(
          [player](int type) { return type < 1 || player->bringUnit(type); },
          [enemy](int type) { return enemy->robotState().robot.unitNum.count(type) != 0; });
      if (mix > 0) {
        state.robot.combinationId = mix;
        // The made counts belong to the old mix, so they start over.
        state.loopMade.fill(0);
      }
    }
    const LogicUnit* born = event.eventUnitIds.empty() ? nullptr : battleLogic_->getUnitById(event.eventUnitIds.front());
    if (born == nullptr) return;
    std::vector<int32_t> near;
    for (LogicUnit* unit : battleLogic_->getUnits()) {
      // At most 10 units answer one new soldier, taken in list order and not by distance.
      if (near.size() >= 10) break;
      if (unit->getPlayer() != player || unit->getUnitClass() != kUnitClassSoldier || unit->getHp() <= 0 ||
          unit->getUnitType() == unittype::kHarvester) {
        continue;
      }
      if (squared(unit->getTile(), born->getTile()) <= 900.0f && canHit(unit, born)) near.push_back(unit->getUnitId());
    }
    if (near.empty()) return;
    attack(player, near, born->getTile());
    addSuddenEvent(player, &event);
    return;
  }
  const int32_t tower = row->moveType == 2 ? unittype::kMissiles : unittype::kPrismTower;
  // One tower at a time, none once 4 stand, and not before the enemy has 5 units of the trained
  // type.
  if (getRotbotBuildMakingNum(player, tower) != 0 || getRotbotUnitNum(player, tower) >= 4 ||
      getRotbotUnitNum(event.player, event.value) <= 4) {
    return;
  }
  if (build(player, tower, getBornTile(player, nullptr), nullptr) == 0) return;
  if (const CFGUnit* towerRow = CFGUnit::getConfig(tower)) {
    // The tower's full price is credited to the player once the order went through; the tower in
    // selfUnderAttack gets no such credit.
    player->addGold(towerRow->gold, false);
    player->addCrystal(towerRow->crystal, false);
  }
  addSuddenEvent(player, &event);
}

void RobotReact::reactMoveAttack(BattlePlayer* player, const _TriggerPoint& event) {
  if (event.player == nullptr || event.player->getTeam() == player->getTeam()) return;
  if (!isInbase(player, engine::Vec2(static_cast<float>(event.tileX), static_cast<float>(event.tileY)), 3600.0f)) {
    return;
  }
  // Units that can no longer be found are not counted. The map yields types in ascending order, so
  // training orders go out in the same sequence however the ids are listed. With 3 units of one
  // type and 5 of another, 2 and 3 counters are wanted.
  std::map<int32_t, int32_t> byType;
  for (const int32_t id : event.eventUnitIds) {
    if (const LogicUnit* unit = battleLogic_->getUnitById(id)) ++byType[unit->getUnitType()];
  }
  for (const auto& entry : byType) defenseMutant(player, entry.first, entry.second);
}

void RobotReact::reactMuster(BattlePlayer* player, const _TriggerPoint& event) {
  if (player->robotState().muster == 0 || event.player == nullptr || event.player->getTeam() != player->getTeam()) {
    return;
  }
  std::vector<LogicUnit*> army;
  // Distance does not matter here, but soldiers already attacking stay in their fight.
  for (LogicUnit* unit : battleLogic_->getUnits()) {
    if (unit->getPlayer() != player || unit->getUnitClass() != kUnitClassSoldier || unit->getHp() <= 0 ||
        unit->getUnitType() == unittype::kHarvester || unit->getFightStatus() == kFightAttack) {
      continue;
    }
    army.push_back(unit);
  }
  if (army.empty()) return;
  for (LogicUnit* unit : army) {
    if (Unit* body = Unit::fromLogic(unit)) body->setRobotTag(1);
  }
  attack(player, idsOf(army), engine::Vec2(static_cast<float>(event.tileX), static_cast<float>(event.tileY)));
  addSuddenEvent(player, &event);
}
