#include "battle/unit/Engineer.h"

#include <cassert>

#include "battle/logic/BattleLogic.h"

namespace {

constexpr int16_t kDirections = 16;
constexpr float kRepairFrameSeconds = 0.1f;

}  // namespace

Engineer::Engineer() {
  setType(unittype::kEngineer);
  setResourceFolder("Engineer");
}

Engineer* Engineer::create() { return initAutoreleased(new Engineer()); }

void Engineer::playRepair() {
  const BattleLogic* logic = getBattleLogic();
  assert(logic == nullptr || logic->isInThinkTick());
  (void)logic;
  setUnitStatus(kUnitStatusAttack);
  // The pose has art for even directions only; 15 rounds up to 0, the
  // direction after it.
  const int16_t direction = getDirection();
  setDirection(static_cast<int16_t>((direction + direction % 2) % kDirections));
  // The pose itself is a picture (nothing while catching up or headless).
  const int16_t gun = getDirectionGun();
  playAction(getMainSprite(), gun, kBodyPattern, kPlayOnce, kRepairFrameSeconds, 0.0f);
  playAction(getMainColorOverlay(), gun, kColorPattern, kPlayOnce, kRepairFrameSeconds, 0.0f);
}
