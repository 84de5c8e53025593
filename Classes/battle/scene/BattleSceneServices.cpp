/*
 * Answers the battle's service calls by handing them to shared objects: the unit manager for
 * units, selection and guide lines, the game controller for scene switches, and the replay screen
 * and tutorial guides for the two queries.
 */
#include "battle/scene/BattleSceneServices.h"

#include "app/GameController.h"
#include "app/VideoScene.h"
#include "battle/logic/BattleLogic.h"
#include "battle/scene/BattleScreens.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Unit.h"

LogicUnit* BattleSceneServices::createUnit(int32_t unitType) {
  return BattleUnitManager::instance(true)->createUnit(static_cast<UnitType>(unitType));
}

void BattleSceneServices::destroyUnitManager() {
  // The selection retains units: it must not outlive the battle that made them.
  BattleUnitManager::singletonClearFunc();
}

int64_t BattleSceneServices::getReplayListPlayerId() const { return VideoScene::playerId; }

void BattleSceneServices::switchScene(int scene, int transition) {
  GameController::instance(false)->switchScene(scene, transition);
}

void BattleSceneServices::unselectUnit(LogicUnit* unit) {
  // Logic units that are not battle units stop here, before the conversion to Unit.
  if (unit == nullptr || !unit->isBattleUnit()) return;
  BattleUnitManager::instance(true)->unselectUnit(Unit::fromLogic(unit));
}

bool BattleSceneServices::isNoviceSpecial() const { return BattleGuides::get().getIsNoviceSpecial(); }

void BattleSceneServices::setGuideLineTime(float seconds) { BattleUnitManager::instance(true)->setGuideLineTime(seconds); }
