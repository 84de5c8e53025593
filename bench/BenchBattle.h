#pragma once
// A headless battle full of real units for the frame benchmarks: two players,
// `unitCount` units (soldiers, vehicles and one barracks in seven) on a block
// of tiles, every unit carrying a shield and one in ten detecting stealth.
// `rearm` gives every unit whose actions ended a new move and turn, so the
// battle keeps moving for as long as a benchmark runs.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/InvincibleEffect.h"
#include "battle/unit/Unit.h"
#include "battle/unit/UnitMove.h"
#include "battle/unit/UnitTurn.h"
#include "engine/base/AutoreleasePool.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGUnit.h"

namespace benchbattle {

inline void prepareTables() {
  CFGUnit::array.clear();
  CFGBullet::array.clear();
  for (const int type : {21001, 22001, 11003}) {
    CFGUnit row;
    row.id = type;
    row.hp = 500;
    row.width = row.height = row.blockWidth = row.blockHeight = 1;
    row.moveType = type == 11003 ? 0 : 1;
    row.maxRange = 6;
    CFGUnit::array.push_back(row);
  }
  CFGUnit::loaded = true;
  CFGBullet::loaded = true;
}

class Battle {
 public:
  explicit Battle(int unitCount) : logic_(std::make_unique<BattleLogic>()) {
    prepareTables();
    logic_->setStartDelay(0);
    BattlePlayer red;
    red.setPlayerId(1);
    red.setTeam(1);
    BattlePlayer blue = red;
    blue.setPlayerId(2);
    blue.setTeam(2);
    BattlePlayer* players[2] = {logic_->addPlayer(red), logic_->addPlayer(blue)};
    BattleUnitManager* manager = BattleUnitManager::instance(true);
    manager->setBattleLogic(logic_.get());
    for (int i = 0; i < unitCount; ++i) {
      Unit* unit = manager->createUnit(i % 7 == 0 ? 11003 : (i % 2 == 0 ? 21001 : 22001));
      unit->setPlayer(players[i % 2]);
      unit->setUnitId(logic_->getOnlyUnitId());
      if (i % 10 == 0) unit->getTechnologyEffect().counterStealth = 11;
      logic_->addUnit(unit, engine::Vec2(static_cast<float>(i % 30), static_cast<float>(i / 30)));
      unit->gainEffect(InvincibleEffect::create(1 << 30));
      units_.push_back(unit);
    }
    engine::AutoreleasePool::getInstance().drain();
  }

  ~Battle() {
    BattleUnitManager::instance(true)->setBattleLogic(nullptr);
    logic_.reset();
    engine::AutoreleasePool::getInstance().drain();
  }

  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  BattleLogic& logic() { return *logic_; }

  // One logic frame as a catch-up runs it, then the re-arming of idle units.
  void runFrame() {
    logic_->setServerTime(logic_->getBattleTime() + BattleLogic::kFrameMs);
    logic_->runOneFrame();
    rearm();
    engine::AutoreleasePool::getInstance().drain();
  }

 private:
  void rearm() {
    for (size_t i = 0; i < units_.size(); ++i) {
      Unit* unit = units_[i];
      if (!unit->getBattleActions().empty()) continue;
      const int k = static_cast<int>(i);
      const float x = static_cast<float>((k * 37) % 900);
      unit->runBattleAction(UnitMove::create(1.0f, engine::Vec2(x, 300.0f)));
      unit->runBattleAction(UnitTurn::create(UnitTurn::BOTH, 0, static_cast<int16_t>(k % 16), 24.0f, true, true));
    }
  }

  std::unique_ptr<BattleLogic> logic_;
  std::vector<Unit*> units_;
};

}  // namespace benchbattle
