/*
 * Steps a BattleLogic frame by frame on battle time alone, with no wall clock, so the same
 * argument gives the same script. Small in-memory tables replace the loaded ones for the length of
 * the run, and both direct births and the logic's own factory calls go through the one
 * BattleUnitManager. Each whole second adds reinforcements, starts actions directly on the
 * soldiers and queues one server command, all before the frame that reaches that second. The think
 * tick listener gathers the hashes that are returned. The manager is shared state: it must point
 * at the logic while the battle runs and be detached before the logic is destroyed.
 */
#include "UnitBattle.h"

#include <memory>

#include "battle/robot/BattleRobot.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattleMessage.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/InvincibleEffect.h"
#include "battle/unit/ParalyzeEffect.h"
#include "battle/unit/Unit.h"
#include "battle/unit/UnitMove.h"
#include "battle/unit/UnitParabolaTo.h"
#include "battle/unit/UnitSequence.h"
#include "battle/unit/UnitTurn.h"
#include "engine/base/AutoreleasePool.h"
#include "foundation/CFGBattleOther.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGUnit.h"
#include "foundation/LogicMath.h"
#include "foundation/UnitTypeIds.h"
#include "support/ScenarioTables.h"

namespace {

constexpr int64_t kRed = 2001;
constexpr int64_t kBlue = 2002;
constexpr int32_t kInfantry = unittype::kAmericanSoldier;
constexpr int32_t kTank = unittype::kGrizzlyTank;
constexpr int32_t kBarrack = unittype::kBarrack;

// In-memory rows of the three unit types; the loaded tables come back after.
class UnitTables {
 public:
  // The member held_ is constructed before this body runs, so it exists before the loaded rows are
  // cleared here. The bullet table is left empty but marked as loaded.
  UnitTables() {
    CFGUnit::array.clear();
    add(kInfantry, 125, 1.5f);
    add(kTank, 450, 1.1f);
    add(kBarrack, 1500, 0.0f);
    CFGUnit::loaded = true;
    CFGBullet::array.clear();
    CFGBullet::loaded = true;
    CFGBattleOther::single = CFGBattleOther();
    CFGBattleOther::single.populationLimit = 200;
    CFGBattleOther::loaded = true;
  }

 private:
  static void add(int id, int hp, float speed) {
    CFGUnit row;
    row.id = id;
    row.hp = hp;
    row.speed = speed;
    row.width = id == kBarrack ? 3 : 1;
    row.height = id == kBarrack ? 2 : 1;
    row.blockWidth = row.width;
    row.blockHeight = row.height;
    row.moveType = id == kBarrack ? 0 : 1;
    // Integer division: 125 hp costs 25 gold, 450 costs 90 and 1500 costs 300.
    row.gold = hp / 5;
    CFGUnit::array.push_back(row);
  }

  testsupport::HeldTables<CFGUnit, CFGBullet, CFGBattleOther> held_;
};

// The unit factory of a headless battle.
class FactoryServices final : public BattleLogicServices {
 public:
  LogicUnit* createUnit(int32_t type) override { return BattleUnitManager::instance(true)->createUnit(type); }
};

// Returns null when the manager makes no unit, and then no unit id is used up. Owner and id are
// set before addUnit, so the logic receives a complete unit.
Unit* born(BattleLogic& logic, int32_t type, BattlePlayer* owner, const engine::Vec2& tile) {
  Unit* unit = BattleUnitManager::instance(true)->createUnit(type);
  if (unit == nullptr) {
    return nullptr;
  }
  unit->setPlayer(owner);
  unit->setUnitId(logic.getOnlyUnitId());
  logic.addUnit(unit, tile);
  return unit;
}

// Every second: a wave of orders for every unit, with durations and targets
// that come out of the logic's own trigonometry.
void orderWave(BattleLogic& logic, int wave) {
  // A copy of the list, so the loop does not depend on the logic's own container while actions and
  // effects are started.
  const std::vector<LogicUnit*> units = logic.getUnits();
  int index = 0;
  for (LogicUnit* logicUnit : units) {
    // Unchecked cast: it holds because births and FactoryServices both take their units from
    // BattleUnitManager.
    auto* unit = static_cast<Unit*>(logicUnit);
    // Counted before the skip below, so buildings and dead units still in the list shift the
    // values of the units after them.
    ++index;
    if (unit->getUnitClass() != kUnitClassSoldier || unit->getHp() <= 0) {
      continue;
    }
    const float angle = 0.37f * static_cast<float>(wave) + 0.91f * static_cast<float>(index);
    const engine::Vec2 from = unit->getPosition();
    const engine::Vec2 to(from.x + 140.0f * logicmath::cosf(angle), from.y + 84.0f * logicmath::sinf(angle));
    // Runs from 0.3 to 0.674: wave 2 with index 3 gives 17 % 23 = 17, so 0.3 + 0.289 = 0.589.
    const float duration = 0.3f + 0.017f * static_cast<float>((wave * 7 + index) % 23);
    // On waves 0, 3, 6 and so on the unit moves out and then returns to its starting point by
    // parabola in half the time; on the others it only moves out.
    if (wave % 3 == 0) {
      unit->runBattleAction(UnitSequence::create(
          {UnitMove::create(duration, to), UnitParabolaTo::create(duration * 0.5f, from, 0.35f, index % 2 == 0)}));
    } else {
      unit->runBattleAction(UnitMove::create(duration, to));
    }
    const auto facing = static_cast<int16_t>((wave + index) % 16);
    unit->runBattleAction(UnitTurn::create(UnitTurn::BOTH, static_cast<int16_t>(index % 16), facing, 24.0f, true,
                                           (wave + index) % 2 == 0));
    // The shield is tested first, so a sum divisible by both, such as 35, gives a shield and no
    // paralysis.
    if ((wave + index) % 5 == 0) {
      unit->gainEffect(InvincibleEffect::create(700 + 100 * (wave % 4)));
    } else if ((wave + index) % 7 == 0) {
      unit->gainEffect(ParalyzeEffect::create(450 + 50 * (wave % 3)));
    }
  }
}

}  // namespace

std::vector<TickHash> UnitBattle::run(int32_t battleMilliseconds) {
  const UnitTables tables;
  // Declared outside the block below, like the tables and the hashes, so that they outlive the
  // logic that uses them.
  FactoryServices services;
  std::vector<TickHash> hashes;
  {
    auto logic = std::make_unique<BattleLogic>();
    logic->setServices(&services);
    BattleRobot::install(*logic);
    logic->setStartDelay(0);
    BattleUnitManager::instance(true)->setBattleLogic(logic.get());
    BattlePlayer red;
    red.setPlayerId(kRed);
    red.setTeam(1);
    BattlePlayer* redPlayer = logic->addPlayer(red);
    logic->setSelf(redPlayer);
    BattlePlayer blue;
    blue.setPlayerId(kBlue);
    blue.setTeam(2);
    BattlePlayer* bluePlayer = logic->addPlayer(blue);
    logic->setThinkTickListener(
        [&hashes](const BattleLogic& battle) { hashes.push_back({battle.getBattleTime(), BattleStateHash::compute(battle)}); });

    born(*logic, kBarrack, redPlayer, engine::Vec2(20.5f, 30.0f));
    born(*logic, kBarrack, bluePlayer, engine::Vec2(60.5f, 30.0f));
    int32_t nextFrame = 1;
    int wave = 0;
    while (logic->getBattleTime() < battleMilliseconds && !logic->isEnded()) {
      const int32_t next = logic->getBattleTime() + BattleLogic::kFrameMs;
      if (next % 1000 == 0) {
        // Reinforcements, then the echoed orders of this second.
        if (wave < 10) {
          // Over the ten waves red gets tanks on the odd ones and blue on 0, 3, 6 and 9, while the
          // birth points close in from x 24 to 28.5 and from 56 to 51.5.
          born(*logic, wave % 2 == 0 ? kInfantry : kTank, redPlayer,
               engine::Vec2(24.0f + 0.5f * static_cast<float>(wave), 28.0f + 0.25f * static_cast<float>(wave)));
          born(*logic, wave % 3 == 0 ? kTank : kInfantry, bluePlayer,
               engine::Vec2(56.0f - 0.5f * static_cast<float>(wave), 32.0f - 0.25f * static_cast<float>(wave)));
        }
        orderWave(*logic, wave);
        BattleMessage hold;
        hold.action = wave % 2 == 0 ? kActionHold : kActionNormal;
        hold.fpsId = nextFrame++;
        hold.battleTime = next;
        hold.playerId = wave % 2 == 0 ? kRed : kBlue;
        // Runs after the births, so it names this second's newcomers too, and it lists the units
        // of both sides whichever player gives the order.
        for (const LogicUnit* unit : logic->getUnits()) hold.unitIds.push_back(unit->getUnitId());
        logic->addServerCommand(hold);
        ++wave;
      }
      logic->setServerTime(next);
      logic->runOneFrame();
      engine::AutoreleasePool::getInstance().drain();
    }
    BattleUnitManager::instance(true)->unSelectAllUnits();
    // The manager outlives this block, so it must drop its pointer before the logic is destroyed
    // at the closing brace.
    BattleUnitManager::instance(true)->setBattleLogic(nullptr);
  }
  // A last drain for what was autoreleased while the logic was torn down, done while the services
  // and the script's tables still exist.
  engine::AutoreleasePool::getInstance().drain();
  return hashes;
}
