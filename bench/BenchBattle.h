#pragma once
// A headless battle full of real units for the frame benchmarks: two players,
// `unitCount` units (soldiers, vehicles and one barracks in seven) one to a
// tile, every unit carrying a shield and one in ten detecting stealth. `rearm` gives every unit whose
// actions ended a new move and turn, so the battle keeps moving for as long as
// a benchmark runs. Where to depends on the crowd:
// - kConverging: units start on a field 30 tiles wide and as deep as the count
//   needs, and go to a point of one line of 900 points, where they stay; the
//   whole battle packs into one strip, so the units within a detector's range
//   grow with the count and so does each unit's work.
// - kSpread: units start on a square field and go out two tiles from their
//   own tile and back; the crowd around any unit stays as dense whatever the
//   count, and a square keeps the share of detectors near an edge (who see
//   less of the crowd) from shrinking much as the count grows.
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
#include "BenchTables.h"
#include "TwoPlayers.h"

namespace benchbattle {

inline void prepareTables() {
  clearUnitTables();
  for (const int type : {21001, 22001, 11003}) addUnitRow(type, 500, type == 11003 ? 0 : 1).maxRange = 6;
}

enum class Crowd { kConverging, kSpread };

class Battle {
 public:
  explicit Battle(int unitCount, Crowd crowd = Crowd::kConverging)
      : logic_(std::make_unique<BattleLogic>()), crowd_(crowd) {
    prepareTables();
    logic_->setStartDelay(0);
    const auto players = addTwoPlayers(*logic_);
    BattleUnitManager* manager = BattleUnitManager::instance(true);
    int width = 30;
    if (crowd == Crowd::kSpread) {
      for (width = 1; width * width < unitCount;) ++width;
    }
    for (int i = 0; i < unitCount; ++i) {
      Unit* unit = manager->createUnit(i % 7 == 0 ? 11003 : (i % 2 == 0 ? 21001 : 22001));
      unit->setPlayer(players[i % 2]);
      unit->setUnitId(logic_->getOnlyUnitId());
      if (i % 10 == 0) unit->getTechnologyEffect().counterStealth = 11;
      const engine::Vec2 home(static_cast<float>(i % width), static_cast<float>(i / width));
      logic_->addUnit(unit, home);
      unit->gainEffect(InvincibleEffect::create(1 << 30));
      units_.push_back(unit);
      homes_.push_back(home);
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
    static const float kOut[8][2] = {{2, 0}, {2, 2}, {0, 2}, {-2, 2}, {-2, 0}, {-2, -2}, {0, -2}, {2, -2}};
    for (size_t i = 0; i < units_.size(); ++i) {
      Unit* unit = units_[i];
      if (!unit->getBattleActions().empty()) continue;
      const int k = static_cast<int>(i);
      engine::Vec2 target;
      if (crowd_ == Crowd::kConverging) {
        target = engine::Vec2(static_cast<float>((k * 37) % 900), 300.0f);
      } else {
        const bool atHome = unit->getTile() == homes_[i];
        target = unit->tileToPoint(atHome ? homes_[i] + engine::Vec2(kOut[k % 8][0], kOut[k % 8][1]) : homes_[i]);
      }
      unit->runBattleAction(UnitMove::create(1.0f, target));
      unit->runBattleAction(UnitTurn::create(UnitTurn::BOTH, 0, static_cast<int16_t>(k % 16), 24.0f, true, true));
    }
  }

  std::unique_ptr<BattleLogic> logic_;
  Crowd crowd_;
  std::vector<Unit*> units_;
  std::vector<engine::Vec2> homes_;
};

}  // namespace benchbattle
