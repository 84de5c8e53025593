/*
 * Runs a battle between two armies of soldiers: the judged player's, and one gathered from the
 * other players whose id is not 0. A think tick that finds the pending flag set collects both,
 * stores their type and size, and spreads each in rings around its first soldier. The end test
 * looks for teams with living soldiers and announces the result itself. Placement follows the
 * order of getUnits(), so that order decides who is the anchor and who gets which place.
 */
#include "battle/logic/TrainingCampBattleLogic.h"

#include <limits>

#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattleSceneLink.h"
#include "battle/logic/LogicUnit.h"
#include "battle/map/MapManager.h"
#include "foundation/CFGUnit.h"
#include "foundation/LogicMath.h"

namespace {

constexpr float kBlockToSpacing = 70.0f * 0.5f;  // a block width's spacing in map points
constexpr float kRingPi = 3.1415f;
constexpr float kDegreesToRadians = 0.017452778f;
constexpr float kFirstRoundAngle = 270.0f;  // the first place of a round ring: straight below
constexpr UnitType kVehicleFirst = 22000;
constexpr UnitType kVehicleLast = 22999;
// The sides of a square ring: the corner each starts from and the way it runs.
constexpr int kSquareSides[4][2][2] = {{{-1, -1}, {0, 1}}, {{-1, 1}, {1, 0}}, {{1, 1}, {0, -1}}, {{1, -1}, {-1, 0}}};

struct Army {
  std::vector<LogicUnit*> soldiers;
  UnitType type = 0;
  engine::Vec2 anchor;
  float spacing = 0.0f;
  int shape = TrainingCampBattleLogic::kSquareShape;

  // The first soldier fixes the anchor and the spacing, while the type follows the latest one. A
  // single vehicle makes the whole army round, whoever joins after it. A block width of 2 gives a
  // spacing of 2 * 35 = 70 map points.
  void join(LogicUnit* soldier) {
    type = soldier->getUnitType();
    if (soldiers.empty()) {
      anchor = soldier->getTile();
      const CFGUnit* row = CFGUnit::getConfig(type);
      spacing = static_cast<float>(row != nullptr ? row->blockWidth : 0) * kBlockToSpacing;
    }
    if (type >= kVehicleFirst && type <= kVehicleLast) shape = TrainingCampBattleLogic::kRoundShape;
    soldiers.push_back(soldier);
  }
  // The army's size in population units, within the sum's range.
  int16_t sum() const {
    const CFGUnit* row = CFGUnit::getConfig(type);
    const int64_t each = row != nullptr ? row->population : 1;
    // Multiplied in 64 bits so that the limits are tested on the true total: 40000 becomes 32767
    // instead of wrapping to a negative number.
    const int64_t total = each * static_cast<int64_t>(soldiers.size());
    if (total > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (total < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(total);
  }
};

}  // namespace

TrainingCampBattleLogic::TrainingCampBattleLogic() { setStartDelay(kStartDelay); }

void TrainingCampBattleLogic::onStart() {
  fixJudgedPlayer();
  if (getScene() != nullptr) getScene()->showLeaveButton();
}

void TrainingCampBattleLogic::onFinish() {
  for (LogicUnit* unit : getUnits()) {
    if (unit->getUnitClass() == kUnitClassSoldier) unit->stand();
  }
  services().setTimeScale(1.0f);
  if (isReplay() && getScene() != nullptr) getScene()->showResultUI();
}

// Not a pure test: when it returns true it has also called announceEnd. Two different teams with a
// living soldier each are enough to go on; units without an owner or with a team of 0 or less do
// not count.
bool TrainingCampBattleLogic::isBattlEnd() {
  int32_t onlyTeam = 0;
  for (const LogicUnit* unit : getUnits()) {
    if (unit->getUnitClass() != kUnitClassSoldier || unit->getHp() <= 0) continue;
    const BattlePlayer* owner = unit->getPlayer();
    if (owner == nullptr || owner->getTeam() <= 0) continue;
    if (onlyTeam == 0) {
      onlyTeam = owner->getTeam();
    } else if (owner->getTeam() != onlyTeam) {
      return false;
    }
  }
  // Nobody is left alive, so the announced team is one the judged player is not in: 2 when that
  // player is in team 1, otherwise 1, also when there is no judged player.
  if (onlyTeam == 0) {
    fixJudgedPlayer();
    const BattlePlayer* judged = getJudgedPlayer();
    onlyTeam = judged != nullptr && judged->getTeam() == 1 ? 2 : 1;
  }
  announceEnd(onlyTeam);
  return true;
}

void TrainingCampBattleLogic::onThinkTick() {
  if (!positionPending_) return;
  positionPending_ = false;
  initSoldierPosition();
}

void TrainingCampBattleLogic::initSoldierPosition() {
  fixJudgedPlayer();
  const BattlePlayer* judged = getJudgedPlayer();
  Army own;
  Army enemy;
  for (LogicUnit* unit : getUnits()) {
    if (unit->getUnitClass() != kUnitClassSoldier) continue;
    const BattlePlayer* owner = unit->getPlayer();
    if (owner == nullptr) continue;
    if (owner == judged) {
      own.join(unit);
    } else if (owner->getPlayerId() != 0) {
      enemy.join(unit);
    }
  }
  playerUnitType_ = own.type;
  enemyUnitType_ = enemy.type;
  playerUnitSum_ = own.sum();
  enemyUnitSum_ = enemy.sum();
  sortSoldierPosition(own.anchor, own.spacing, own.shape, own.soldiers);
  sortSoldierPosition(enemy.anchor, enemy.spacing, enemy.shape, enemy.soldiers);
}

void TrainingCampBattleLogic::sortSoldierPosition(const engine::Vec2& anchorTile, float spacing, int shape,
                                                  const std::vector<LogicUnit*>& units) {
  if (units.size() < 2 || !(spacing > 0.0f)) return;  // no ring has room without a spacing
  const MapManager& map = getMapManager();
  const engine::Vec2 anchor = map.tileToPoint(anchorTile);
  // Soldier 0 stands on the anchor and keeps its tile. The place call returns false once the last
  // soldier is set, and the caller must then stop, or the next call would index past the end.
  size_t next = 1;
  const auto place = [&](const engine::Vec2& point) {
    units[next++]->setTile(map.pointToTile(point));
    return next < units.size();
  };
  for (int ring = 1; next < units.size(); ++ring) {
    const float radius = static_cast<float>(ring) * spacing;
    if (shape == kRoundShape) {
      // The spacing cancels out, so the count depends on the ring alone: ring 1 gives 6.283, hence
      // 6 places, 60 degrees apart.
      const int32_t count = logicmath::toInt(radius * kRingPi * 2.0f / spacing);
      for (int32_t k = 0; k < count; ++k) {
        const float degrees = kFirstRoundAngle - static_cast<float>(k) * 360.0f / static_cast<float>(count);
        const float radians = degrees * kDegreesToRadians;
        const engine::Vec2 point(anchor.x + radius * logicmath::cosf(radians),
                                 anchor.y + radius * logicmath::sinf(radians));
        if (!place(point)) return;
      }
      continue;
    }
    // Steps start at 1, so a side leaves out its own starting corner and ends on the next side's.
    // No place is used twice, and a ring holds 8 * ring places: 8, then 16.
    for (const auto& side : kSquareSides) {
      const engine::Vec2 corner(anchor.x + radius * static_cast<float>(side[0][0]),
                                anchor.y + radius * static_cast<float>(side[0][1]));
      for (int step = 1; step <= 2 * ring; ++step) {
        const float along = spacing * static_cast<float>(step);
        const engine::Vec2 point(corner.x + along * static_cast<float>(side[1][0]),
                                 corner.y + along * static_cast<float>(side[1][1]));
        if (!place(point)) return;
      }
    }
  }
}

void TrainingCampBattleLogic::hashKindState(StateHasher& hasher) const {
  // The pending flag is part of the state: two runs with equal army values still differ if one has
  // its placement ahead of it.
  hasher.add(playerUnitSum_, enemyUnitSum_, playerUnitType_, enemyUnitType_, positionPending_, getGuideMode());
}
