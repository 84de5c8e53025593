// The engineer's repair pose, shown by the tutorial from inside a think tick:
// the attack status and an even direction, which are battle state.
#include <gtest/gtest.h>

#include "CombatTestKit.h"
#include "battle/unit/Engineer.h"

namespace combattest {
namespace {

using engine::Vec2;

// The tutorial's step of the think tick poses the engineer.
class PosingGuide final : public BattleLogicServices {
 public:
  LogicUnit* createUnit(int32_t type) override {
    return BattleUnitManager::instance(true)->createUnit(static_cast<UnitType>(type));
  }
  void guideBattleUpdate(float /*seconds*/, bool /*recovering*/) override {
    if (engineer != nullptr) engineer->playRepair();
    engineer = nullptr;
  }
  Engineer* engineer = nullptr;
};

class EngineerFixture : public CombatFixture {
 protected:
  void SetUp() override {
    gunRow();
    soldierRow(unittype::kEngineer);
  }
};

TEST_F(EngineerFixture, TheRepairPoseTakesTheAttackStatusAndAnEvenDirection) {
  PosingGuide guide;
  logic->setServices(&guide);
  runTicks(1);
  auto* engineer = dynamic_cast<Engineer*>(born(unittype::kEngineer, west, Vec2(10.5f, 10.5f)));
  ASSERT_NE(engineer, nullptr);
  engineer->setFightStatus(kFightHold);
  const struct {
    int16_t before;
    int16_t after;
  } rows[] = {{0, 0}, {1, 2}, {6, 6}, {7, 8}, {9, 10}, {14, 14}, {15, 0}};
  for (const auto& row : rows) {
    engineer->setUnitStatus(kUnitStatusStand);
    engineer->setDirection(row.before);
    guide.engineer = engineer;
    runTicks(1);
    EXPECT_EQ(engineer->getUnitStatus(), kUnitStatusAttack) << "from direction " << row.before;
    EXPECT_EQ(engineer->getDirection(), row.after) << "from direction " << row.before;
  }
  logic->setServices(&services);
}

}  // namespace
}  // namespace combattest
