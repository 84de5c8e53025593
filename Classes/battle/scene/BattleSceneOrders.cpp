// The orders of the battle scene. The scene never changes the battle itself:
// every order leaves as a request on the battle link (the road the logic's own
// requests take) and is carried out when the server's echo reaches every
// client. Group move targets are computed here, on the sender, and travel in
// the request.
#include <cmath>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSetting.h"
#include "battle/map/MapManager.h"
#include "battle/scene/BattleOrderRequests.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/MapBuildingPlan.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Soldier.h"
#include "battle/unit/Unit.h"
#include "foundation/GeometryUtils.h"

namespace {

// Switch 1 of the battle settings: formations.
constexpr int kFormationSwitch = 1;

}  // namespace

// A scene without a battle link drops the request silently; callers get no result, so nothing
// after a send may assume that it left.
void BattleScene::sendRequest(const std::vector<uint8_t>& request) {
  if (battleNetwork_ != nullptr) battleNetwork_->sendToBattleServer(request.data(), request.size());
}

// The revision uses the map alone, so without a battle logic the point comes back unchanged.
engine::Vec2 BattleScene::revisePosition(const engine::Vec2& point, const std::vector<Unit*>& units) const {
  if (battleLogic_ == nullptr) return point;
  return GroupMoveTargets(battleLogic_->getMapManager()).revisePosition(point, units);
}

std::vector<MoveRecord> BattleScene::getMoveOperating(const std::vector<Unit*>& units,
                                                      const engine::Vec2& point) const {
  if (battleLogic_ == nullptr) return {};
  // The formation switch is read here for the targets and again in sendMoveRequest for the flag in
  // the request; both reads must agree, or the flag would not match the targets sent with it.
  const bool formation = BattleSetting::instance(true)->getSwitch(kFormationSwitch);
  return GroupMoveTargets(battleLogic_->getMapManager()).getMoveOperating(units, point, formation);
}

void BattleScene::sendMoveOperating(const std::vector<Unit*>& units, const engine::Vec2& point, bool showMarker) {
  sendMoveRequest(units, point, showMarker, false);
}

void BattleScene::sendMoveWithAttackOperating(const std::vector<Unit*>& units, const engine::Vec2& point,
                                              bool showMarker) {
  sendMoveRequest(units, point, showMarker, true);
}

// The shared path of both move orders. The point is revised first, and the marker, the remembered
// target and the unit targets all derive from that revised point, so what the player sees matches
// what is sent.
void BattleScene::sendMoveRequest(const std::vector<Unit*>& units, const engine::Vec2& point, bool showMarker,
                                  bool attack) {
  if (battleLogic_ == nullptr) return;
  const engine::Vec2 revised = revisePosition(point, units);
  if (showMarker) moveNavEffect(revised, attack ? 1 : 0);
  // The guide lines of the selection start from the group that goes nearest here.
  lastMoveTarget_ = revised;
  const std::vector<MoveRecord> records = getMoveOperating(units, revised);
  // An empty request is never sent, but by now the marker has been shown and lastMoveTarget_ has
  // changed.
  if (records.empty()) return;
  const bool formation = BattleSetting::instance(true)->getSwitch(kFormationSwitch);
  // The revised point is in map coordinates while the request carries tiles, hence the conversion.
  const engine::Vec2 orderedTile = battleLogic_->getMapManager().pointToTile(revised);
  std::vector<MoveTarget> targets;
  targets.reserve(records.size());
  for (const MoveRecord& record : records) {
    // A plain move sends every flying unit to the ordered point itself.
    const bool toOrderedPoint = !attack && record.unit->isFlying();
    // With attack set, a flying unit gets its own computed tile like the ground units; without it,
    // the tile computed for it is ignored.
    targets.push_back({record.unit->getUnitId(), toOrderedPoint ? orderedTile : record.tile});
  }
  sendRequest(attack ? battleorders::encodeMoveWithAttack(formation, targets)
                     : battleorders::encodeMove(formation, targets));
}

void BattleScene::sendAttackOperating(const std::vector<Unit*>& units, const Unit* target) {
  // tapOrders calls this without a check of its own, so an empty list or a missing target has to
  // end quietly here.
  if (units.empty() || target == nullptr) return;
  std::vector<int32_t> attackers;
  attackers.reserve(units.size());
  for (const Unit* unit : units) attackers.push_back(unit->getUnitId());
  sendRequest(battleorders::encodeAttack(target->getUnitId(), attackers));
}

// One call fires at most one missile: the first own centre in the logic's list that is alive, on
// the map and charged.
void BattleScene::toMissileOperating(const engine::Vec2& tile) {
  if (battleLogic_ == nullptr) return;
  for (LogicUnit* listed : battleLogic_->getUnits()) {
    Unit* unit = Unit::fromLogic(listed);
    if (unit == nullptr || unit->getHp() <= 0 || unit->getParent() == nullptr || unit->getPlayer() == nullptr ||
        !unit->getPlayer()->isBattleSelf() || unit->getType() != unittype::kMissileCenter) {
      continue;
    }
    LogicMissileCenter* centre = unit->asMissileCenter();
    // A charging centre is passed over, not the end of the search: with countdowns 12 and 0 the
    // second centre fires.
    if (centre == nullptr || centre->getChargeCountdown() > 0) continue;
    const int32_t missileType = centre->getMissileType();
    const int32_t centreId = unit->getUnitId();
    // A charged centre with a negative type or id ends the search, and no later centre is tried.
    if (missileType < 0 || centreId < 0) return;
    sendRequest(battleorders::encodeMissile(tile, static_cast<int16_t>(missileType), centreId));
    return;
  }
}

void BattleScene::buildTickCallBack(int32_t buildingType, const engine::Vec2& tile) {
  if (battleLogic_ == nullptr) return;
  // The harvester builds only when it is the one unit selected.
  const std::vector<Unit*>& selected = BattleUnitManager::instance(true)->getSelectedUnits();
  int32_t harvesterId = 0;
  // The size test comes first because front() needs a non-empty list. In any other case the id
  // stays 0 and the build request still goes out.
  if (selected.size() == 1 && selected.front()->getPlayer() == battleLogic_->getSelf() &&
      selected.front()->getType() == unittype::kHarvester) {
    harvesterId = selected.front()->getUnitId();
  }
  sendRequest(battleorders::encodeBuild(static_cast<int16_t>(buildingType), tile, harvesterId));
}

void BattleScene::buildCrossCallBack(int32_t /*buildingType*/, const engine::Vec2& /*tile*/) {
  if (buildingPlan_ != nullptr) buildingPlan_->hide();
}

void BattleScene::sendRadar(const engine::Vec2& tile) { sendRequest(battleorders::encodeRadar(tile)); }

// Each selected own building gets a request of its own, with the same tile; the tapped id is 0
// when the tap hit no unit.
void BattleScene::sendRallyPoints(const engine::Vec2& tile, const Unit* tapped) {
  const int32_t tappedId = tapped != nullptr ? tapped->getUnitId() : 0;
  for (const Unit* unit : BattleUnitManager::instance(true)->getSelectedUnits()) {
    if (unit->getUnitClass() != kUnitClassBuilding || unit->getPlayer() != ownPlayer_) continue;
    sendRequest(battleorders::encodeRallyPoint(unit->getUnitId(), tile, tappedId));
  }
}

void BattleScene::sendPickUp(const std::vector<Unit*>& planes, const Unit* soldier) {
  if (planes.empty() || soldier == nullptr) return;
  // The nearest plane by tile, the first of equals.
  const Unit* nearest = planes.front();
  float nearestDistance = squaredDistance(nearest->getTile(), soldier->getTile());
  for (const Unit* plane : planes) {
    const float distance = squaredDistance(plane->getTile(), soldier->getTile());
    // The strict comparison keeps the earlier plane: squared distances 9, 4, 4 choose the second.
    // Squares order the same way as distances, so no root is needed.
    if (distance < nearestDistance) {
      nearest = plane;
      nearestDistance = distance;
    }
  }
  // A single plane is sent however many were selected; its id comes first, then the list of
  // passengers, here one soldier.
  sendRequest(battleorders::encodeLoad(nearest->getUnitId(), {soldier->getUnitId()}));
}
