// The logic on the engine: started, it is stepped by the director's frame step
// on the virtual clock, fast forward scales it, and its events reach listeners.
#include <memory>

#include "LogicTestKit.h"
#include "battle/logic/EngineBattleServices.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"

namespace logictest {
namespace {

class EngineBattleServicesTest : public ::testing::Test {
 protected:
  EngineBattleServicesTest() {
    logic->setServices(&engineServices);
    logic->setStartDelay(0);
  }
  ~EngineBattleServicesTest() override {
    logic.reset();
    engine::Director::getInstance()->reset();
  }

  TableRows tables;
  EngineBattleServices engineServices;
  std::unique_ptr<BattleLogic> logic = std::make_unique<BattleLogic>();
};

TEST_F(EngineBattleServicesTest, TheDirectorsFrameStepDrivesTheStartedLogic) {
  engine::Director* director = engine::Director::getInstance();
  logic->setServerTime(500);  // no lead: catch-up speed 1 throughout
  director->step(0.5f);
  EXPECT_EQ(logic->getBattleTime(), 0);  // not started: not scheduled

  logic->start();
  director->step(0.5f);
  EXPECT_EQ(logic->getBattleTime(), 500);

  logic->setServerTime(800);
  logic->speedGame(3);  // replay fast forward: 0.1 s of wall clock is 300 ms
  director->step(0.1f);
  EXPECT_EQ(logic->getBattleTime(), 800);
  logic->speedGame(1);

  logic->pauseGame();
  director->step(0.5f);
  EXPECT_EQ(logic->getBattleTime(), 800);
  logic->pauseGame();

  const BattleLogic* gone = logic.get();
  EXPECT_TRUE(director->getScheduler()->isUpdateScheduled(gone));
  logic.reset();  // unregisters itself: the next step must not reach it
  EXPECT_FALSE(director->getScheduler()->isUpdateScheduled(gone));
  director->step(0.5f);
}

TEST_F(EngineBattleServicesTest, PlayerEventsReachEngineListeners) {
  BattlePlayer player;
  player.setPlayerId(7);
  BattlePlayer* self = logic->addPlayer(player);
  logic->setSelf(self);
  void* received = nullptr;
  int calls = 0;
  engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      "event_battle_money", [&](engine::CustomEvent* event) {
        received = event->getUserData();
        ++calls;
      });
  self->addGold(50, false);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(received, self);
}

}  // namespace
}  // namespace logictest
