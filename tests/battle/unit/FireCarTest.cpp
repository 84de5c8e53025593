// The fire car's lasting flame: one flame on the target that burns it at the
// hit time and once per attack interval, no new shot while it burns, the
// ways it ends (and the 400 ms rest after), and the car and its flame letting
// each other go when either leaves the battle.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "CombatTestKit.h"
#include "battle/unit/BulletFireCar.h"
#include "battle/unit/FireCar.h"

namespace combattest {
namespace {

using engine::Vec2;

constexpr int32_t kNever = std::numeric_limits<int32_t>::max();

// Public: the table rows reach the car and its target through it.
class FireCarFixture : public CombatFixture {
 public:
  void SetUp() override {
    gunRow();  // instant, 10 damage, an attack every second
    soldierRow(unittype::kFireCar);
    soldierRow(kTrooper).hp = 1000;
  }
  // A target that neither fires nor walks.
  Unit* victim(const Vec2& tile) {
    Unit* unit = born(kTrooper, east, tile);
    unit->setFightStatus(kFightHold);
    unit->getMutableEffectInfo().disabled = true;
    return unit;
  }
  // A car holding its ground and burning its target at (12, 10).
  void light() {
    runTicks(1);
    car = dynamic_cast<FireCar*>(born(unittype::kFireCar, west, Vec2(10.5f, 10.5f)));
    ASSERT_NE(car, nullptr);
    car->setFightStatus(kFightHold);
    target = victim(Vec2(12.5f, 10.5f));
    ASSERT_TRUE(runUntil([&] { return car->getFlame() != nullptr; }, 3000)) << "the car lights its flame";
    flame = car->getFlame();
  }
  int burns() const { return (1000 - target->getHp()) / 10; }

  FireCar* car = nullptr;
  Unit* target = nullptr;
  BulletFireCar* flame = nullptr;
};

// The first burn comes at the hit time, the next ones once a second at the
// think ticks; there is one flame and no second shot while it burns.
TEST_F(FireCarFixture, TheFlameBurnsAtTheHitTimeAndEveryInterval) {
  light();
  EXPECT_EQ(burns(), 1) << "an instant flame burns in the tick it is lit";
  const int32_t firstBurn = logic->getBattleTime();
  EXPECT_EQ(bulletsInFlight(), 1);
  EXPECT_EQ(car->getNextAttackTime(), kNever) << "no new shot while the flame burns";
  EXPECT_EQ(flame->getNextDamageTime(), firstBurn + 1000);
  std::vector<int32_t> burnTimes;
  for (int last = burns(); logic->getBattleTime() < firstBurn + 3050;) {
    runTicks(1);
    if (burns() != last) burnTimes.push_back(logic->getBattleTime() - firstBurn);
    last = burns();
  }
  EXPECT_EQ(burnTimes, (std::vector<int32_t>{1000, 2000, 3000}));
  EXPECT_EQ(bulletsInFlight(), 1);
  EXPECT_EQ(car->getFlame(), flame);
}

// Each way out ends the flame at the next think tick; the car rests 400 ms
// and then lights a new one at its (remaining or new) target.
TEST_F(FireCarFixture, EveryEndOfTheFlameLetsTheCarAttackAgain400msLater) {
  struct Row {
    const char* name;
    std::function<void(FireCarFixture&)> change;
    bool attacksAgain;
  };
  const Row rows[] = {
      {"target out of range", [](FireCarFixture& f) { f.target->setTile(Vec2(18.5f, 10.5f)); }, false},
      {"a new target",
       [](FireCarFixture& f) {
         Unit* other = f.victim(Vec2(13.5f, 10.5f));  // no turn of the gun
         f.car->setTarget(other, 0);
       },
       true},
      {"the car paralysed", [](FireCarFixture& f) { f.car->getMutableEffectInfo().disabled = true; }, false},
      {"the target dead",
       [](FireCarFixture& f) {
         f.target->setHp(0);
         f.target->onDie(nullptr, nullptr);
       },
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    freshBattle();
    light();
    flame->retain();  // looked at after it left the battle
    const int32_t lit = logic->getBattleTime();
    row.change(*this);
    const int32_t stopped = logic->getBattleTime() + BattleLogic::kThinkMs;
    runTicks(1);
    EXPECT_EQ(car->getFlame(), nullptr);
    EXPECT_EQ(flame->getHp(), 0);
    EXPECT_EQ(bulletsInFlight(), 0) << "the ended flame leaves the list";
    if (row.attacksAgain) {
      EXPECT_EQ(car->getNextAttackTime(), logic->getBattleTime() - BattleLogic::kThinkMs + 400)
          << "a new target ends the flame at once";
      ASSERT_TRUE(runUntil([&] { return car->getFlame() != nullptr; }, 1000));
      EXPECT_EQ(logic->getBattleTime() - stopped, 300) << "the first think tick 400 ms after the stop";
      EXPECT_NE(car->getFlame()->getTarget(0), target);
    } else {
      EXPECT_EQ(car->getNextAttackTime(), stopped + 400);
    }
    EXPECT_GT(stopped, lit);
    flame->release();
    manager()->setBattleLogic(nullptr);
    logic.reset();
    engine::AutoreleasePool::getInstance().drain();
  }
}

// The car's death ends its flame; with the battle gone, neither the burning
// car nor its flame is held by the other (each is freed when the last outside
// holder lets go).
TEST_F(FireCarFixture, TheCarAndItsFlameLetEachOtherGo) {
  light();
  car->retain();
  flame->retain();
  manager()->setBattleLogic(nullptr);
  logic.reset();
  engine::AutoreleasePool::getInstance().drain();
  EXPECT_EQ(car->getFlame(), nullptr);
  EXPECT_EQ(flame->getReferenceCount(), 1) << "the car no longer holds its flame";
  flame->release();  // the flame goes, and lets its car go
  EXPECT_EQ(car->getReferenceCount(), 1) << "nothing else holds the car";
  car->release();
}

TEST_F(FireCarFixture, TheCarsDeathEndsItsFlame) {
  light();
  flame->retain();
  car->setHp(0);
  car->onDie(target, east);
  EXPECT_EQ(car->getFlame(), nullptr);
  EXPECT_EQ(flame->getHp(), 0);
  runTicks(1);
  EXPECT_EQ(bulletsInFlight(), 0);
  flame->release();
}

}  // namespace
}  // namespace combattest
