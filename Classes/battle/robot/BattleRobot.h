#pragma once
// The robot players of one battle: their script of table orders (tried once
// per robot second, at most one succeeding per robot), the events they may
// react to every 100 ms, and the economy actions of the script. One engine
// belongs to one battle; the logic owns it (`install`).
#include <cstdint>
#include <memory>

#include "battle/logic/RobotEngine.h"
#include "battle/logic/RobotPlayerState.h"
#include "battle/robot/RobotReact.h"

class CFGRobotOrder;

class BattleRobot : public RobotReact, public RobotEngine {
 public:
  // Gives the logic an engine of its own.
  static void install(BattleLogic& logic);
  explicit BattleRobot(BattleLogic& logic);

  // RobotEngine.
  void init() override;
  void run() override;
  void stop() override { running_ = false; }
  void resume() override { running_ = true; }
  void recordRobotCommand(const RobotCommandRecord& record) override;
  void recordMusterSignal(BattlePlayer* player, const engine::Vec2& tile) override;
  void abortedBuild(BattlePlayer* player, LogicUnit* building) override;
  void abortBuild(BattlePlayer* player, LogicUnit* building) override;
  void abortTrain(BattlePlayer* player, int32_t unitType) override;
  void abortTech(BattlePlayer* player, int32_t technologyId) override;
  void updateRobotTaskStatus(BattlePlayer* player, int32_t kind, int32_t unitType) override;
  void hashState(StateHasher& hasher) const override;

  bool isRunning() const { return running_; }

  // The three forms of recording an event (units are kept by id).
  void record(int32_t kind, BattlePlayer* player, const engine::Vec2& tile);
  void record(int32_t kind, BattlePlayer* player, const std::vector<LogicUnit*>& units, const engine::Vec2& tile);
  void record(int32_t kind, BattlePlayer* player, LogicUnit* unit, LogicUnit* attacker, int32_t value);

  // The script's steps.
  bool checkTask(BattlePlayer* player, const _RobotTaskStatus& status);
  bool finishTask(BattlePlayer* player, const _RobotTaskStatus& status);
  void trigger();
  bool triggerPick(BattlePlayer* player, const _TriggerPoint& event);
  int32_t execAction(BattlePlayer* player, CFGRobotOrder* order);

  // Economy actions.
  int32_t execAction_Main_Build(BattlePlayer* player, CFGRobotOrder* order);
  int32_t execAction_Main_SetGather(BattlePlayer* player, CFGRobotOrder* order);
  int32_t execAction_depot_check(BattlePlayer* player, CFGRobotOrder* order);
  int32_t execAction_MineralFactoryBuildAuto(BattlePlayer* player, CFGRobotOrder* order);
  int32_t execAction_CheckBuilding(BattlePlayer* player, CFGRobotOrder* order);
  int32_t execAction_Main_Train_Loop(BattlePlayer* player, CFGRobotOrder* order);
  int32_t execAction_Main_Train_Loop2(BattlePlayer* player, CFGRobotOrder* order);
  void harvesterGuard(BattlePlayer* player);
  int32_t execAction_Main_SetPoint(BattlePlayer* player, CFGRobotOrder* order);
  int32_t execAction_Main_Tech_Research(BattlePlayer* player, CFGRobotOrder* order);
  int32_t execAction_Main_Train(BattlePlayer* player, CFGRobotOrder* order);
  int32_t execAction_Main_Assign_Harvester(BattlePlayer* player, CFGRobotOrder* order);
  int32_t execAction_HarvesterTrainAuto(BattlePlayer* player, CFGRobotOrder* order);
  int32_t execAction_HarvesterAssignAuto(BattlePlayer* player, CFGRobotOrder* order);
  int32_t execAction_UpgradeTec(BattlePlayer* player, CFGRobotOrder* order);
  // Sends the cheapest free harvester to an ore field of `kind` (1 gold, 2
  // crystal) near the refinery; true when a harvester got a new target.
  bool allocateHarvester(BattlePlayer* player, LogicUnit* refinery, int32_t kind);

  // Attack orders and the attack guard.
  int32_t execAction_Attack(BattlePlayer* player, CFGRobotOrder* order);
  int32_t execAction_Move(BattlePlayer* player, CFGRobotOrder* order);
  // The transport plane's air drop, one stage a robot second (the stage is
  // kept on the plane): load, wait until full, fly the ring to the drop
  // point, unload, fly home.
  int32_t execAction_AirDrop(BattlePlayer* player, CFGRobotOrder* order);
  void attackGuard(BattlePlayer* player);

 protected:
  // The reaction to one event that passed the robot's filters.
  virtual void react(BattlePlayer* player, const _TriggerPoint& event) { reactTo(player, event); }

 private:
  bool hasRobotPlayer() const;
  // The training task of a mix order (3703, 3704).
  void trainTask(BattlePlayer* player, const CFGRobotOrder* order, int32_t type, int32_t made, int32_t readyTime);
  void runOrders(BattlePlayer* player, int32_t now);
  static void removeOrder(BattlePlayer* player, int32_t orderId);
  void setMineralAreas();

  bool running_ = true;
  bool hasRobots_ = false;
};
