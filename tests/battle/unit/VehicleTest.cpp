// The vehicles' own rules: the flak tank's four-shot magazine.
#include <gtest/gtest.h>

#include "CombatTestKit.h"
#include "battle/unit/FlakTank.h"

namespace combattest {
namespace {

using engine::Vec2;

class VehicleFixture : public CombatFixture {
 protected:
  void SetUp() override {
    gunRow();
    soldierRow(unittype::kFlakTank);
    soldierRow(kFlier).moveType = kMoveAir;
  }
};

// Three shots, then 1200 ms out of the attack status give back two shots
// (integer 1200 / 500): the next shot finds one in the magazine. After the
// fourth shot of a magazine the count is 0 and the next interval is a second
// longer.
TEST_F(VehicleFixture, TheFlakMagazineRefillsByWholeHalfSeconds) {
  runTicks(1);
  auto* flak = dynamic_cast<FlakTank*>(born(unittype::kFlakTank, west, Vec2(10.0f, 10.0f)));
  ASSERT_NE(flak, nullptr);
  flak->setFightStatus(kFightHold);
  flak->setOperatingLock(true);
  Unit* flier = born(kFlier, east, Vec2(12.0f, 10.0f));
  flier->getMutableEffectInfo().disabled = true;
  flak->setTarget(flier, 0);
  const int32_t base = flak->Unit::getAttackSpeed(true);
  EXPECT_EQ(flak->getAttackSpeed(true), base + 1000) << "a fresh magazine waits a second longer";
  flak->setUnitStatus(kUnitStatusAttack);
  for (int shot = 1; shot <= 3; ++shot) {
    flak->attack();
    EXPECT_EQ(flak->getBurstCount(), shot);
    EXPECT_EQ(flak->getAttackSpeed(true), base);
  }
  const int32_t stopped = logic->getBattleTime();
  flak->setUnitStatus(1);
  EXPECT_EQ(flak->getReloadStart(), stopped);
  runTicks(12);  // 1200 ms
  ASSERT_EQ(logic->getBattleTime() - stopped, 1200);
  flak->setUnitStatus(kUnitStatusAttack);
  flak->filledBullets();
  EXPECT_EQ(flak->getBurstCount(), 1);
  EXPECT_EQ(flak->getReloadStart(), 0);
  // A full magazine: shots two to four, then the count wraps to 0.
  flak->attack();
  flak->attack();
  EXPECT_EQ(flak->getBurstCount(), 3);
  flak->attack();
  EXPECT_EQ(flak->getBurstCount(), 0);
  EXPECT_EQ(flak->getAttackSpeed(true), base + 1000);
  // Less than 500 ms out of attack gives nothing back.
  flak->attack();
  flak->setUnitStatus(1);
  runTicks(4);
  flak->setUnitStatus(kUnitStatusAttack);
  flak->filledBullets();
  EXPECT_EQ(flak->getBurstCount(), 1);
}

}  // namespace
}  // namespace combattest
