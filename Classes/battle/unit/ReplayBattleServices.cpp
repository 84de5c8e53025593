/*
 * Supplies a battle with its configuration tables and its units, the latter by passing the type
 * number on to the unit manager.
 */
#include "battle/unit/ReplayBattleServices.h"

#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Unit.h"
#include "foundation/CFGBattleOther.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGRobotLevel.h"
#include "foundation/CFGSound.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGTechnologyEffect.h"
#include "foundation/CFGUnit.h"

bool ReplayBattleServices::loadBattleTables() {
  CFGUnit::load(false);
  CFGBullet::load(false);
  CFGBattleOther::load(false);
  CFGTechnology::load(false);
  CFGTechnologyEffect::load(false);
  CFGRobotLevel::load(false);
  CFGSound::load(false);
  // Only the unit table decides the result; a failure of the other tables is not reported here.
  return CFGUnit::loaded && !CFGUnit::array.empty();
}

LogicUnit* ReplayBattleServices::createUnit(int32_t unitType) {
  return BattleUnitManager::instance(false)->createUnit(static_cast<UnitType>(unitType));
}
