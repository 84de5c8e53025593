#include "battle/unit/ArmoredVehicle.h"

#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/MuzzleTables.h"
#include "foundation/CFGUnit.h"
#include "foundation/LogicMath.h"

namespace {

constexpr int kPlacesPerRing = 8;

// The crew's places, ring f = 1, 2, ... around (tx, ty): the four neighbours
// along the axes, then the four diagonals, the order every client uses.
void crewPlaces(int tx, int ty, int count, std::vector<engine::Vec2>& places) {
  places.clear();
  const int rings = (count + kPlacesPerRing - 1) / kPlacesPerRing;
  for (int f = 1; f <= rings; ++f) {
    const int offsets[kPlacesPerRing][2] = {{0, f}, {0, -f}, {f, 0}, {-f, 0}, {f, f}, {-f, -f}, {f, -f}, {-f, f}};
    for (const auto& offset : offsets) {
      places.emplace_back(static_cast<float>(tx + offset[0]), static_cast<float>(ty + offset[1]));
    }
  }
}

}  // namespace

ArmoredVehicle::ArmoredVehicle() {
  setType(unittype::kArmoredVehicle);
  setResourceFolder("ArmoredVehicle");
}

ArmoredVehicle* ArmoredVehicle::create() { return initAutoreleased(new ArmoredVehicle()); }

const std::vector<MuzzleSparkInfo>& ArmoredVehicle::getMuzzleArray(int /*bulletId*/) const { return muzzletables::armoredVehicle(); }

void ArmoredVehicle::onDie(Unit* killer, BattlePlayer* killerPlayer) {
  Tank::onDie(killer, killerPlayer);
  if (killer == nullptr) return;
  const UnitType killerType = killer->getType();
  if (killerType == unittype::kMindController || killerType == unittype::kSpacetimeMan) return;
  createNewSoldier();
}

void ArmoredVehicle::createNewSoldier() {
  BattleLogic* logic = getBattleLogic();
  const CFGUnit* row = getConfig();
  if (logic == nullptr || row == nullptr || row->population <= 0) return;
  const int count = row->population;
  const engine::Vec2 tile = getTile();
  const int tx = logicmath::toInt(tile.x);
  const int ty = logicmath::toInt(tile.y);
  static thread_local std::vector<engine::Vec2> places;
  crewPlaces(tx, ty, count, places);
  const engine::Vec2 wreck(static_cast<float>(tx), static_cast<float>(ty));
  BattlePlayer* owner = getPlayer();
  for (int i = 0; i < count; ++i) {
    Unit* soldier = BattleUnitManager::instance(true)->createUnit(unittype::kAmericanSoldier);
    if (soldier == nullptr) return;  // no rifleman row: logged by the factory
    soldier->setUnitId(logic->getOnlyUnitId());
    soldier->setPlayer(owner);
    logic->addUnit(soldier, wreck);
    const engine::Vec2 place = tileToPoint(places[static_cast<size_t>(i)] + engine::Vec2(0.5f, 0.5f));
    soldier->clearWaypoints();
    soldier->addWaypoint(place);
    soldier->setFightStatus(kFightNormal);
    // An idle soldier in the normal status walks only to its come-back
    // point: the place is that point too, so the rifleman walks there (and
    // fights on the way) once nothing holds it.
    soldier->setComeBackPoint(place);
    if (owner != nullptr) {
      const CFGUnit* soldierRow = soldier->getConfig();
      owner->addPopulation(soldierRow != nullptr ? soldierRow->population : 0);
    }
  }
}

// Also while catching up: the still frames are set, the repeats do nothing then.
void ArmoredVehicle::playMoveAction() {
  constexpr float kMoveFrameSeconds = 0.1f;
  const int16_t body = getDirection();
  const int16_t gun = getDirectionGun();
  playAction(getMainSprite(), body, kBodyPattern, kPlayStill, 0.0f, 0.0f);
  playAction(getMainColorOverlay(), body, kColorPattern, kPlayStill, 0.0f, 0.0f);
  const int gunMode = getGunTurnAction() != nullptr ? kPlayStill : kPlayRepeat;
  playAction(getSecondSprite(), gun, kGunPattern, gunMode, kMoveFrameSeconds, 0.0f);
  playAction(getSecondColorOverlay(), gun, kGunColorPattern, gunMode, kMoveFrameSeconds, 0.0f);
  playAction(effectLayer(), body, kEffectPattern, kPlayRepeat, kMoveFrameSeconds, 0.0f);
}
