/*
 * Drives the robot players of a battle. Battle events are queued by the record functions and
 * offered to the robots on the next run(); on whole seconds run() also walks each robot's sorted
 * order list. execAction turns an order into messages, builds or training, and many actions leave
 * a task under the order's taskKey, which later passes poll with checkTask and close with
 * finishTask. Finished order ids unlock the orders that name them as preOrder. init() has to come
 * first, because it sets hasRobots_ and fills the order lists that run() works from.
 */
#include "battle/robot/BattleRobot.h"

#include <algorithm>
#include <cmath>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/LogicUnit.h"
#include "battle/logic/StateHasher.h"
#include "battle/map/MapManager.h"
#include "battle/unit/Harvester.h"
#include "battle/unit/Mineral.h"
#include "battle/unit/SoldierMake.h"
#include "foundation/CFGRobotCombination.h"
#include "foundation/CFGRobotMap.h"
#include "foundation/CFGRobotOrder.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGUnit.h"
#include "foundation/LogicMath.h"
#include "foundation/MergeSort.h"
#include "foundation/TimeLog.h"
#include "foundation/UnitTypeIds.h"

namespace {

constexpr int32_t kMiningArea = 2;
constexpr int32_t kBuildingMapId = 1001;  // the map whose production buildings use another born tile

int32_t harvesterCount(const RobotReact& robots, const BattlePlayer* player) {
  return robots.getRotbotUnitNum(player, unittype::kHarvester);
}

}  // namespace

void BattleRobot::install(BattleLogic& logic) { logic.setRobotEngine(std::make_unique<BattleRobot>(logic)); }

BattleRobot::BattleRobot(BattleLogic& logic) {
  setBattleLogic(&logic);
  setMapManager(&logic.getMapManager());
}

bool BattleRobot::hasRobotPlayer() const {
  for (const BattlePlayer& player : battleLogic_->getPlayers()) {
    if (player.getRobotFlag() > 0) return true;
  }
  return false;
}

void BattleRobot::init() {
  clearup();
  running_ = true;  // a tutorial of an earlier battle left between stop and resume keeps nothing off
  BattleLogic& logic = *battleLogic_;
  mapId_ = logic.getMapId();
  isMap1001_ = mapId_ == kBuildingMapId;
  hasRobots_ = hasRobotPlayer();
  if (!hasRobots_) return;  // robot areas and snapshots are read by robots only
  setMineralAreas();
  std::vector<CFGRobotOrder> scratch;
  CFGRobotOrder::load(false);
  CFGTechnology::load(false);
  for (BattlePlayer& listed : logic.getPlayers()) {
    BattlePlayer* player = &listed;
    RobotPlayerState& state = player->robotState();
    // Cleared before the flag test, so a player without a robot keeps an empty list, and run()
    // picks its players by a list that is not empty.
    state.robotOrders.clear();
    if (player->getRobotFlag() == 0) continue;
    for (const CFGRobotOrder& row : CFGRobotOrder::array) {
      // Rows are copied, because training lowers orderCount and finished orders are erased; the
      // shared table stays as loaded.
      if (row.group == state.robotGroup) state.robotOrders.push_back(row);
    }
    stableMergeSort(state.robotOrders, BattlePlayer::robotTaskOrder, scratch);
    for (const CFGTechnology& row : CFGTechnology::array) {
      if (player->hasTechnology(row.id)) state.robot.techList.push_back(row.id);
    }
  }
}

// Each ore field remembers the mining-area point of its map nearest to it.
// A row is kept only when its distance is below the integer part of the
// best so far, so the first of two rows whose distances share it wins.
void BattleRobot::setMineralAreas() {
  CFGRobotMap::load(false);
  for (LogicUnit* unit : battleLogic_->getUnits()) {
    auto* field = dynamic_cast<Mineral*>(unit);
    if (field == nullptr || unit->getUnitClass() != kUnitClassMineral) continue;
    const engine::Vec2 tile = unit->getTile();
    float best = 2147483647.0f;
    int32_t x = 0;
    int32_t y = 0;
    for (const CFGRobotMap& row : CFGRobotMap::array) {
      if (row.mapId != mapId_ || row.kind != kMiningArea) continue;
      const float dx = static_cast<float>(row.x) - tile.x;
      const float dy = static_cast<float>(row.y) - tile.y;
      const float distance = std::sqrt(dx * dx + dy * dy);
      // With a best of 7.9, a row at 7.2 is refused, since 7.2 is not below 7, while a row at 6.9
      // is taken.
      if (distance < std::trunc(best)) {
        best = distance;
        x = row.x;
        y = row.y;
      }
    }
    // A map without mining-area rows leaves the field with the area (0, 0).
    field->setRobotArea(x, y);
  }
}

// Queued events are handled on every call while the robots run, and events queued during a stop
// are dropped, not kept for the resume. The order pass needs a battle time that is an exact
// multiple of 1000: at 12000 it runs with now = 12, at 12040 the call ends before it. A clock step
// that jumps over the whole second skips that second's pass.
void BattleRobot::run() {
  if (!running_) {
    triggers_.clear();
    return;
  }
  if (!triggers_.empty()) {
    trigger();
    triggers_.clear();
  }
  BattleLogic& logic = *battleLogic_;
  if (!hasRobots_ || logic.getBattleTime() % 1000 != 0) return;
  const int32_t now = logic.getBattleTime() / 1000;
  prepare();
  const int32_t time = logic.getBattleTime();
  // A pending site is kept for 60 seconds: one stamped 10000 goes in the pass at 70000.
  pendingSites_.erase(std::remove_if(pendingSites_.begin(), pendingSites_.end(),
                                     [time](const RobotBuild& site) { return site.time + 60000 <= time; }),
                      pendingSites_.end());
  for (BattlePlayer& listed : logic.getPlayers()) {
    BattlePlayer* player = &listed;
    // The guards hang on the order list as well: once a robot's list is empty it gets no guards in
    // later passes, though they still run in the pass that emptied it.
    if (player->robotState().robotOrders.empty()) continue;
    runOrders(player, now);
    attackGuard(player);
    harvesterGuard(player);
  }
}

// Walks the orders in their sorted order until one starts something, finishes or expires. An order
// whose task is still open is passed over, so later orders can start beside it. Each path that
// erases an order returns at once, because the erase shifts the list under the index and the order
// reference.
void BattleRobot::runOrders(BattlePlayer* player, int32_t now) {
  RobotPlayerState& state = player->robotState();
  for (size_t i = 0; i < state.robotOrders.size(); ++i) {
    CFGRobotOrder& order = state.robotOrders[i];
    const auto status = state.taskStatus.find(order.taskKey);
    if (status != state.taskStatus.end()) {
      if (!checkTask(player, status->second)) continue;
      // Copied, because the map entry is erased before the order id is read from it. When
      // finishTask keeps the order, the walk goes on below with the same order, which may start
      // its next batch in this very pass.
      const _RobotTaskStatus done = status->second;
      const bool finished = finishTask(player, done);
      state.taskStatus.erase(status);
      if (finished) {
        removeOrder(player, done.orderId);
        return;
      }
    }
    if (order.preOrder > 0 && state.finishedOrders.count(order.preOrder) == 0) continue;
    if (order.startSec > 0 && now < order.startSec) continue;
    // An expired order is removed without entering finishedOrders, so its expiry does not unlock
    // the orders that wait for it.
    if (order.endSec > 0 && now > order.endSec) {
      removeOrder(player, order.orderId);
      return;
    }
    const int32_t result = execAction(player, &order);
    // A result of 1 ends this player's pass but leaves the order listed; either its task or the
    // action's own tests decide what happens to it next second. A result of 2 means done at once,
    // so the order is recorded and removed without a task.
    if (result == 1) {
      if (TimeLog::logOpen) {
        TimeLog::saveLogFormat("%d机器人执行%s", battleLogic_->getBattleTime(), order.name.c_str());
      }
      return;
    }
    if (result == 2) {
      state.finishedOrders.insert(order.orderId);
      removeOrder(player, order.orderId);
      return;
    }
    // A building order that did not start sets its price as the reserve, but only for the resource
    // the robot is short of. With 300 gold and 500 crystal against a price of 800 gold and 200
    // crystal, reserveGold becomes 800 and reserveCrystal is left alone. The amount is assigned,
    // not added, so a later building order in the same walk replaces it.
    if (order.actionCode == 2201 || order.actionCode == 3603) {
      const int32_t type = order.actionCode == 2201 ? order.orderTarget : unittype::kMineralFactory;
      if (const CFGUnit* row = CFGUnit::getConfig(type)) {
        _CacheRobot& robot = state.robot;
        if (robot.gold < row->gold) robot.reserveGold = row->gold;
        if (robot.crystal < row->crystal) robot.reserveCrystal = row->crystal;
      }
    }
  }
}

// Erases the first order with this id; ids of 0 and below match nothing, so such orders stay. The
// id is passed by value because callers hand in a field of the row that is being erased.
void BattleRobot::removeOrder(BattlePlayer* player, int32_t orderId) {
  if (orderId <= 0) return;
  std::vector<CFGRobotOrder>& orders = player->robotState().robotOrders;
  const auto found = std::find_if(orders.begin(), orders.end(),
                                  [orderId](const CFGRobotOrder& order) { return order.orderId == orderId; });
  if (found != orders.end()) orders.erase(found);
}

// Tells whether an open task is over, which it cannot be before its ready time. Kinds 1 and 2 wait
// for a count, kind 3 has nothing more to wait for, and kind 4 waits until the research has left
// the researching set and the player owns the technology. Another kind stays open, and its order
// is passed over as long as it does.
bool BattleRobot::checkTask(BattlePlayer* player, const _RobotTaskStatus& status) {
  if (battleLogic_->getBattleTime() < status.readyTime) return false;
  switch (status.kind) {
    case 1:
    case 2: return status.done >= status.need;
    case 3: return true;
    case 4:
      if (player->robotState().robot.researching.count(status.target) != 0) return false;
      return player->hasTechnology(status.target);
    default: return false;
  }
}

// Returns true when the order is to leave the list. The training actions 2401 and 2601 go by what
// is left to order: with orderCount above 0 the order stays and is not yet recorded as finished,
// so the orders waiting for it stay locked. Other actions are recorded as finished even when
// repeat keeps them listed.
bool BattleRobot::finishTask(BattlePlayer* player, const _RobotTaskStatus& status) {
  RobotPlayerState& state = player->robotState();
  bool result = !status.repeat;
  if (status.actionCode != 2401 && status.actionCode != 2601) {
    state.finishedOrders.insert(status.orderId);
    return result;
  }
  for (const CFGRobotOrder& order : state.robotOrders) {
    if (order.orderId != status.orderId) continue;
    if (order.orderCount > 0) {
      result = false;
    } else {
      state.finishedOrders.insert(status.orderId);
    }
  }
  return result;
}

// Offers each queued event to the robots with a pick mode above 0, except the robot that caused
// it.
void BattleRobot::trigger() {
  BattleLogic& logic = *battleLogic_;
  for (BattlePlayer& listed : logic.getPlayers()) {
    BattlePlayer* player = &listed;
    if (player->getRobotFlag() <= 0 || player->robotState().pickMode <= 0) continue;
    for (const _TriggerPoint& event : triggers_) {
      if (event.player == player) continue;
      // The cooldown key joins type and cell: type 7 in cell 12 gives 1207. Keys of different
      // cells stay apart only while event types are below 100.
      if (inSuddenEventCD(player, event.type + 100 * cellOf(event.tileX, event.tileY))) continue;
      if (logic.getOpenFogTwo() && !triggerPick(player, event)) continue;
      react(player, event);
    }
  }
}

// Decides whether a robot may notice an event under fog. Mode 4 notices everything, and so do the
// other modes above 0 when the event lists no units. Otherwise only the first listed unit counts,
// by the cell it stands in now and not the recorded tile: the robot must have explored that cell,
// or, in modes 2 and 3, the unit's owner must have, if both are on one team.
bool BattleRobot::triggerPick(BattlePlayer* player, const _TriggerPoint& event) {
  const int16_t pickMode = player->robotState().pickMode;
  if (pickMode == 0) return false;
  if (pickMode == 4) return true;
  if (event.eventUnitIds.empty()) return true;
  const LogicUnit* unit = battleLogic_->getUnitById(event.eventUnitIds.front());
  if (unit == nullptr) return false;  // gone since it was recorded
  const engine::Vec2 tile = unit->getTile();
  const int32_t cell = cellOf(logicmath::toInt(tile.x), logicmath::toInt(tile.y));
  if (player->robotState().robot.exploredCells.count(cell) != 0) return true;
  if (pickMode == 2 || pickMode == 3) {
    const BattlePlayer* owner = unit->getPlayer();
    if (owner != nullptr && owner->getTeam() == player->getTeam() &&
        owner->robotState().robot.exploredCells.count(cell) != 0) {
      return true;
    }
  }
  return false;
}

void BattleRobot::record(int32_t kind, BattlePlayer* player, const engine::Vec2& tile) {
  _TriggerPoint event;
  event.type = kind;
  event.player = player;
  event.tileX = logicmath::toInt(tile.x);
  event.tileY = logicmath::toInt(tile.y);
  triggers_.push_back(std::move(event));
}

// Units are kept as ids, not pointers, because they may be destroyed before the next run() looks
// at them. Null entries are left out.
void BattleRobot::record(int32_t kind, BattlePlayer* player, const std::vector<LogicUnit*>& units,
                         const engine::Vec2& tile) {
  _TriggerPoint event;
  event.type = kind;
  event.player = player;
  event.tileX = logicmath::toInt(tile.x);
  event.tileY = logicmath::toInt(tile.y);
  for (const LogicUnit* unit : units) {
    if (unit != nullptr) event.eventUnitIds.push_back(unit->getUnitId());
  }
  triggers_.push_back(std::move(event));
}

// A unit without hit points cancels the whole event, while a fallen attacker only leaves
// attackerId at its default. Without a unit the event is still queued, with no ids and the default
// tile.
void BattleRobot::record(int32_t kind, BattlePlayer* player, LogicUnit* unit, LogicUnit* attacker, int32_t value) {
  if (unit != nullptr && unit->getHp() < 1) return;
  _TriggerPoint event;
  event.type = kind;
  event.player = player;
  event.value = value;
  if (unit != nullptr) {
    event.eventUnitIds.push_back(unit->getUnitId());
    const engine::Vec2 tile = unit->getTile();
    event.tileX = logicmath::toInt(tile.x);
    event.tileY = logicmath::toInt(tile.y);
  }
  if (attacker != nullptr && attacker->getHp() > 0) event.attackerId = attacker->getUnitId();
  triggers_.push_back(std::move(event));
}

void BattleRobot::recordRobotCommand(const RobotCommandRecord& record) {
  if (!hasRobots_) return;
  switch (record.trigger) {
    case 7:
    case 8:
    case 9:
      // The parameter hides the member functions of the same name, so the calls need this->.
      // Triggers 7 to 9 carry a group and a tile; the others carry a building, with the target
      // passed as the attacker and the unit type as the value.
      this->record(record.trigger, record.owner, record.units != nullptr ? *record.units : std::vector<LogicUnit*>(),
                   record.tile);
      break;
    default:
      this->record(record.trigger, record.owner, record.building, record.target, record.unitType);
      break;
  }
}

void BattleRobot::recordMusterSignal(BattlePlayer* player, const engine::Vec2& tile) {
  if (hasRobots_) record(15, player, tile);
}

// Clears the robot's bookkeeping for a building that will not be finished. Sites are matched by
// player and type, and one at most is dropped, so a second pending site of that type survives. The
// erased task does not mark its order as finished; the order is still listed and can start again
// in a later pass.
void BattleRobot::abortedBuild(BattlePlayer* player, LogicUnit* building) {
  if (player == nullptr || player->getRobotFlag() <= 0 || building == nullptr) return;
  const int32_t type = building->getUnitType();
  const int64_t playerId = player->getPlayerId();
  const auto site = std::find_if(pendingSites_.begin(), pendingSites_.end(), [&](const RobotBuild& s) {
    return s.playerId == playerId && s.type == type;
  });
  if (site != pendingSites_.end()) pendingSites_.erase(site);
  RobotPlayerState& state = player->robotState();
  if (building->isUnderConstruction()) {
    const int32_t unitId = building->getUnitId();
    state.eraseTasksIf([&](const _RobotTaskStatus& status) {
      return status.target == type && status.buildingUnitId == unitId;
    });
  }
  state.dropToBeBuilt(type);
}

// Only sends the cancel message, and only for a building still under construction; tasks and
// pending sites are not touched here.
void BattleRobot::abortBuild(BattlePlayer* player, LogicUnit* building) {
  if (player == nullptr || player->getRobotFlag() <= 0 || building == nullptr) return;
  if (!building->isUnderConstruction()) return;
  BattleMessage message;
  message.action = kActionBuildCancel;
  message.battleTime = getReactTime(player);
  message.playerId = player->getPlayerId();
  message.unitId = building->getUnitId();
  sendRobotMsg(message);
}

void BattleRobot::abortTrain(BattlePlayer* player, int32_t unitType) {
  if (player == nullptr || player->getRobotFlag() <= 0) return;
  RobotPlayerState& state = player->robotState();
  // One unit of this type is taken back: the task needs one less and its order asks for one more.
  // With need 3 and done 2, need falls to 2, the task passes checkTask, and the raised orderCount
  // makes finishTask keep a 2401 or 2601 order for the missing unit. The predicate changes the
  // status it tests, so it has to be called exactly once per task.
  state.eraseTasksIf([&](_RobotTaskStatus& status) {
    if (status.target != unitType) return false;
    for (CFGRobotOrder& order : state.robotOrders) {
      if (order.orderId == status.orderId) ++order.orderCount;
    }
    return --status.need <= 0;
  });
  state.dropToBeBuilt(unitType);
}

// Erasing the research task frees its order, which is still listed, to ask for the technology
// again.
void BattleRobot::abortTech(BattlePlayer* player, int32_t technologyId) {
  if (player == nullptr || player->getRobotFlag() <= 0) return;
  player->robotState().eraseTasksIf(
      [&](const _RobotTaskStatus& status) { return status.kind == 4 && status.target == technologyId; });
}

void BattleRobot::updateRobotTaskStatus(BattlePlayer* player, int32_t kind, int32_t unitType) {
  if (player != nullptr && hasRobots_) player->updateRobotTaskStatus(kind, unitType);
}

// Robot state enters the hash in a fixed order: flag, reactions, players in list order, then the
// areas of the ore fields in unit order. A battle without robots adds nothing, as init() stops
// before it sets those areas.
void BattleRobot::hashState(StateHasher& hasher) const {
  if (!hasRobots_) return;
  hasher.add(running_);
  hashReactState(hasher);
  for (const BattlePlayer& player : battleLogic_->getPlayers()) player.robotState().hash(hasher);
  // Ore fields are minerals by their class: no cast has to find that out.
  for (const LogicUnit* unit : battleLogic_->getUnits()) {
    if (unit->getUnitClass() != kUnitClassMineral) continue;
    const auto* field = static_cast<const Mineral*>(Unit::fromLogic(unit));
    if (field != nullptr) hasher.add(field->getRobotAreaX(), field->getRobotAreaY());
  }
}

// ---------------------------------------------------------------------------
// Economy actions

int32_t BattleRobot::execAction(BattlePlayer* player, CFGRobotOrder* order) {
  switch (order->actionCode) {
    case 2201: return execAction_Main_Build(player, order);
    case 2204: return execAction_Main_SetPoint(player, order);
    case 2205: return execAction_Main_SetGather(player, order);
    case 3101: return execAction_depot_check(player, order);
    case 3603: return execAction_MineralFactoryBuildAuto(player, order);
    case 3701: return execAction_CheckBuilding(player, order);
    case 3703: return execAction_Main_Train_Loop(player, order);
    case 3704: return execAction_Main_Train_Loop2(player, order);
    case 2301: return execAction_Main_Tech_Research(player, order);
    case 2401:
    case 2601: return execAction_Main_Train(player, order);
    case 2603: return execAction_Main_Assign_Harvester(player, order);
    case 3601: return execAction_HarvesterTrainAuto(player, order);
    case 3602: return execAction_HarvesterAssignAuto(player, order);
    case 3702: return execAction_UpgradeTec(player, order);
    case 2504: return execAction_Move(player, order);
    case 2505: return execAction_Attack(player, order);
    case 2700: return execAction_AirDrop(player, order);
    default: return 0;
  }
}

// Makes one finished building of the type the main one: the only one, or else the one farthest
// from the robot's base. Squared distances are enough for the comparison.
int32_t BattleRobot::execAction_Main_SetPoint(BattlePlayer* player, CFGRobotOrder* order) {
  const int32_t type = order->orderTarget != 0 ? order->orderTarget : unittype::kBarrack;
  const int32_t owned = getRotbotUnitNum(player, type);
  if (owned < 1) return 0;
  const _CacheRobot& robot = player->robotState().robot;
  const std::vector<LogicUnit*>& units = battleLogic_->getUnits();
  LogicUnit* chosen = nullptr;
  float farthest = -1.0f;
  for (auto it = units.rbegin(); it != units.rend(); ++it) {
    LogicUnit* unit = *it;
    if (unit->getPlayer() != player || unit->getUnitType() != type || unit->getHp() <= 0 ||
        unit->isUnderConstruction()) {
      continue;
    }
    if (owned == 1) {
      chosen = unit;
      break;
    }
    const engine::Vec2 tile = unit->getTile();
    const float dx = tile.x - static_cast<float>(robot.baseX);
    const float dy = tile.y - static_cast<float>(robot.baseY);
    const float distance = dx * dx + dy * dy;
    // The walk runs backwards and accepts ties, so among equally distant buildings the one listed
    // first wins: 25, 49, 49 met in that order ends on the last 49.
    if (distance >= farthest) {
      farthest = distance;
      chosen = unit;
    }
  }
  if (chosen == nullptr) return 0;
  BattleMessage message;
  message.action = kActionSetBuildingMain;
  message.battleTime = getReactTime(player);
  message.playerId = player->getPlayerId();
  message.unitId = chosen->getUnitId();
  sendRobotMsg(message);
  player->robotState().taskStatus[order->taskKey] = taskOf(*order, 3, getReactTime(player));
  return 1;
}

// Only a result of 1 leaves a task, of kind 4, which checkTask keeps open until the technology is
// owned; other results go back to the walk unchanged.
int32_t BattleRobot::execAction_Main_Tech_Research(BattlePlayer* player, CFGRobotOrder* order) {
  const int32_t result = technologyResearch(player, order->orderTarget);
  if (result != 1) return result;
  player->robotState().taskStatus[order->taskKey] = taskOf(*order, 4, getReactTime(player), order->orderTarget, 1);
  return 1;
}

int32_t BattleRobot::execAction_Main_Train(BattlePlayer* player, CFGRobotOrder* order) {
  const int32_t asked = order->orderCount;
  const int32_t made = makeSoldier(player, order->orderTarget, asked);
  if (made == 0) return 0;
  // What was accepted comes off the order at once. Asked for 10 with 6 made, the order keeps 4 and
  // the task needs 6; when those are done, finishTask sees 4 left and the order asks for them
  // next.
  order->orderCount -= made;
  _RobotTaskStatus status = taskOf(*order, 1, getReactTime(player), order->orderTarget, made);
  status.repeat = made != asked;  // what did not fit is ordered again
  player->robotState().taskStatus[order->taskKey] = status;
  return 1;
}

int32_t BattleRobot::execAction_Main_Assign_Harvester(BattlePlayer* player, CFGRobotOrder* order) {
  const _CacheRobot& robot = player->robotState().robot;
  if (!tenSecondTick_ || robot.factories.empty()) return 0;
  if (harvesterCount(*this, player) < order->orderCount) return 0;
  int32_t budget = order->orderCount;
  bool any = false;
  // Works on a copy, so the walk does not depend on the cached list staying unchanged while
  // harvesters are reassigned.
  const std::vector<_MfactoryItem> factories = robot.factories;
  for (const _MfactoryItem& item : factories) {
    if (item.goldHave == 0 || item.goldWant == 0) continue;
    LogicUnit* refinery = battleLogic_->getUnitById(item.factoryId);
    // The budget falls with each call, whether or not a harvester moved, and that is what ends the
    // loop. The first refinery that qualifies and still exists therefore takes the whole budget.
    while (budget > 0 && refinery != nullptr) {
      allocateHarvester(player, refinery, 1);
      any = true;
      --budget;
    }
    if (budget <= 0) break;
  }
  return any ? 2 : 0;
}

// Queues harvesters at the refineries that want more, but only while none is in the making and
// none is idle. It returns 0 even after sending messages, so the order stays listed and the orders
// behind it still get their turn in the same pass.
int32_t BattleRobot::execAction_HarvesterTrainAuto(BattlePlayer* player, CFGRobotOrder* order) {
  const _CacheRobot& robot = player->robotState().robot;
  if (!tenSecondTick_ || robot.factories.empty()) return 0;
  if (getRotbotSoldierMakingNum(player, unittype::kHarvester) > 0 || !robot.idleHarvesters.empty()) return 0;
  const CFGUnit* row = CFGUnit::getConfig(unittype::kHarvester);
  if (row == nullptr) return 0;
  const std::vector<_MfactoryItem> factories = robot.factories;
  for (auto it = factories.rbegin(); it != factories.rend(); ++it) {
    if (it->goldWant == 0 && it->crystalWant == 0) continue;
    // Wanted plus the spare count in param1, less those at work: 8 + 2 - 5 gives 5. The free queue
    // slots then limit it, so a queue of 5 with 2 in the making leaves 3.
    int32_t n = logicmath::toInt(static_cast<float>(it->goldWant) + order->param1 - static_cast<float>(it->goldHave));
    if (n <= 0) continue;
    if (player->getPopulationMax() < player->getPopulation() + row->population) return 0;
    LogicUnit* refinery = battleLogic_->getUnitById(it->factoryId);
    const auto* queue = refinery == nullptr ? nullptr : dynamic_cast<const SoldierMake*>(refinery->asProducer());
    if (queue == nullptr) continue;
    n = std::min(n, queue->getQueueSize() - queue->getMakingSoldierNum());
    for (int32_t k = 1; k <= n; ++k) {
      // The messages do not raise the population within this loop, so the room is tested for all k
      // harvesters of this refinery together. With 48 of 50 used and a population of 1 each, k = 3
      // stops.
      if (player->getPopulationMax() < player->getPopulation() + row->population * k) break;
      if (!affordable(player, row->gold, row->crystal)) break;
      BattleMessage message;
      message.action = kActionTrain;
      message.battleTime = getReactTime(player);
      message.playerId = player->getPlayerId();
      message.unitId = refinery->getUnitId();
      message.unitType = unittype::kHarvester;
      message.unitIds = {0};
      sendRobotMsg(message);
      spend(player, row->gold, row->crystal);
    }
  }
  return 0;
}

// Balances gold and crystal harvesters per refinery. With nobody on gold, two or more on crystal
// bring one over to gold. Otherwise one is sent to crystal when the player has at least param1
// harvesters and the crystal share is at most param2 percent: 1 on crystal and 4 on gold gives 25,
// which passes a limit of 30.
int32_t BattleRobot::execAction_HarvesterAssignAuto(BattlePlayer* player, CFGRobotOrder* order) {
  const _CacheRobot& robot = player->robotState().robot;
  if (!tenSecondTick_ || robot.factories.empty()) return 0;
  const int32_t harvesters = harvesterCount(*this, player);
  bool any = false;
  const std::vector<_MfactoryItem> factories = robot.factories;
  for (const _MfactoryItem& item : factories) {
    LogicUnit* refinery = battleLogic_->getUnitById(item.factoryId);
    if (refinery == nullptr) continue;
    if (item.goldHave == 0) {
      if (item.crystalHave == 0) continue;
      if (item.crystalHave > 1) {
        // The call stands before any, so || cannot skip it once an earlier refinery has had a
        // harvester moved.
        any = allocateHarvester(player, refinery, 1) || any;
        continue;
      }
    }
    // A float32 quotient: with no gold harvester it is +infinity (or NaN for
    // 0 / 0), and the test is false on every processor.
    const float ratio = static_cast<float>(item.crystalHave) / static_cast<float>(item.goldHave) * 100.0f;
    if (static_cast<float>(harvesters) >= order->param1 && order->param2 >= ratio) {
      any = allocateHarvester(player, refinery, 2) || any;
    }
  }
  return any ? 1 : 0;
}

int32_t BattleRobot::execAction_UpgradeTec(BattlePlayer* /*player*/, CFGRobotOrder* /*order*/) { return 0; }

// Sends one harvester to an ore field near the refinery: kind 1 to a field with a unit type below
// 1200, another kind to the rest. Returns true only when the chosen harvester's target or status
// really changes, and false when there is no field or no harvester to take.
bool BattleRobot::allocateHarvester(BattlePlayer* player, LogicUnit* refinery, int32_t kind) {
  const engine::Vec2 base = refinery->getTile();
  std::vector<const LogicUnit*> candidates;
  LogicUnit* field = nullptr;
  for (LogicUnit* unit : battleLogic_->getUnits()) {
    if (unit->getUnitClass() != kUnitClassMineral || unit->getHp() < 0) continue;
    const engine::Vec2 tile = unit->getTile();
    const float dx = tile.x - base.x;
    const float dy = tile.y - base.y;
    // Squared distance: fields within 20 tiles of the refinery count.
    if (dx * dx + dy * dy > 400.0f) continue;
    const bool gold = unit->getUnitType() < 1200;
    if ((kind == 1) != gold) continue;
    candidates.push_back(unit);
    // Each match overwrites the last, so the target is the matching field latest in the unit list,
    // not the nearest one.
    field = unit;
  }
  if (field == nullptr) return false;
  LogicUnit* chosen = nullptr;
  float cheapest = 0.0f;
  for (LogicUnit* unit : battleLogic_->getUnits()) {
    if (unit->getPlayer() != player || unit->getUnitType() != unittype::kHarvester || unit->getHp() < 0) continue;
    auto* harvester = dynamic_cast<Harvester*>(unit);
    if (harvester == nullptr || harvester->getBuildingMaking() != nullptr) continue;
    const int32_t fight = unit->getFightStatus();
    const LogicUnit* working = harvester->getMineral();
    // A harvester already working one of these fields is left there, since moving it would gain
    // nothing.
    if (fight == kFightAttack && std::find(candidates.begin(), candidates.end(), working) != candidates.end()) {
      continue;
    }
    const engine::Vec2 tile = unit->getTile();
    const float dx = tile.x - base.x;
    const float dy = tile.y - base.y;
    float cost = dx * dx + dy * dy;
    // Busy harvesters cost 1600 more, the square of 40 tiles. An idle one 30 tiles away (900)
    // beats a busy one beside the refinery (1600), but an idle one 45 tiles away (2025) loses to a
    // busy one at 10 tiles (1700).
    if (fight == kFightAttack || fight == kFightMoveWithAttack || fight == kFightRevengeAttack) cost += 1600.0f;
    if (chosen == nullptr || cost < cheapest) {
      chosen = unit;
      cheapest = cost;
    }
  }
  if (chosen == nullptr) return false;
  // Read before the setters below overwrite the target and status it compares.
  const bool moved = chosen->getTarget(0) != field || chosen->getFightStatus() != kFightAttack;
  chosen->setFightStatus(kFightAttack);
  chosen->setTarget(field, 0);
  chosen->setComeBackPoint(field->getPosition());
  return moved;
}

int32_t BattleRobot::execAction_Main_Build(BattlePlayer* player, CFGRobotOrder* order) {
  if (harvesterCount(*this, player) < 1) return 0;
  const CFGUnit* row = CFGUnit::getConfig(order->orderTarget);
  if (row == nullptr || !affordableBeyondReserve(player, row->gold, row->crystal)) return 0;
  if (row->needId <= 0 || getRotbotUnitNum(player, row->needId) > 0) {
    return build(player, order->orderTarget, getBornTile(player, order), order);
  }
  // The required building comes first, unless one is already in the making. It is built without an
  // order and the result is 0, so this order stays listed and is tried again once the requirement
  // stands.
  if (getRotbotBuildMakingNum(player, row->needId) == 0) {
    build(player, row->needId, getBornTile(player, nullptr), nullptr);
  }
  return 0;
}

// Gives the first listed building of the type a rally point at the robot's door tile. A rally unit
// or point that is already set is respected. No task is left: the order stays listed and returns 0
// once a rally is in place. A door of (0, 0) counts as none.
int32_t BattleRobot::execAction_Main_SetGather(BattlePlayer* player, CFGRobotOrder* order) {
  if (getRotbotUnitNum(player, order->orderTarget) < 1) return 0;
  const engine::Vec2 door = getDoorTile(player);
  if (door.x == 0.0f && door.y == 0.0f) return 0;
  LogicUnit* building = nullptr;
  for (LogicUnit* unit : battleLogic_->getUnits()) {
    if (unit->getPlayer() == player && unit->getUnitType() == order->orderTarget) {
      building = unit;
      break;
    }
  }
  const auto* queue = building == nullptr ? nullptr : dynamic_cast<const SoldierMake*>(building->asProducer());
  if (queue == nullptr || queue->getRallyUnit() != nullptr) return 0;
  const engine::Vec2 rally = queue->getRallyPoint();
  if (rally.x != SoldierMake::kNoPoint || rally.y != SoldierMake::kNoPoint) return 0;
  const engine::Vec2 point = battleLogic_->getMapManager().tileToPoint(door);
  // Rounds to half points: 10.3 becomes trunc(21.1) / 2 = 10.5, and 10.2 becomes trunc(20.9) / 2 =
  // 10.
  const auto half = [](float v) { return std::trunc(v * 2.0f + 0.5f) * 0.5f; };
  BattleMessage message;
  message.action = kActionRallyPoint;
  message.battleTime = getReactTime(player);
  message.playerId = player->getPlayerId();
  message.unitId = building->getUnitId();
  message.point = engine::Vec2(half(point.x), half(point.y));
  message.targetId = 0;
  sendRobotMsg(message);
  return 1;
}

// Population room: with a maximum of 0 (before the start sets it) there is
// no room to divide by; that counts as short of room, and the other tests
// decide.
int32_t BattleRobot::execAction_depot_check(BattlePlayer* player, CFGRobotOrder* order) {
  if (!tenSecondTick_) return 0;
  const int32_t population = player->getPopulation();
  const int32_t most = player->getPopulationMax();
  if (population > 90) return 0;
  // Percent in use, in whole numbers: 41 of 50 gives 82, so a param1 of 80 lets the depot be built
  // and one of 82 does not.
  if (most > 0 && population * 100 / most <= logicmath::toInt(order->param1)) return 0;
  if (most >= player->getPopulationMaxLimit()) return 0;
  if (getRotbotBuildMakingNum(player, unittype::kSupplyDepot) > 0) return 0;
  if (harvesterCount(*this, player) < 1) return 0;
  const CFGUnit* row = CFGUnit::getConfig(unittype::kSupplyDepot);
  if (row == nullptr || !affordable(player, row->gold, row->crystal)) return 0;
  return build(player, unittype::kSupplyDepot, getBornTile(player, order), order);
}

// Builds the first refinery without looking at ore. Later ones wait until the ore of the areas at
// the present refineries has fallen to param1: with 5000, a sum of 6200 returns 0 and 4800 builds.
// A param1 of 0 lifts both this limit and the ten-second gate.
int32_t BattleRobot::execAction_MineralFactoryBuildAuto(BattlePlayer* player, CFGRobotOrder* order) {
  if (order->param1 > 0.0f && !tenSecondTick_) return 0;
  if (harvesterCount(*this, player) < 1) return 0;
  if (getRotbotBuildMakingNum(player, unittype::kMineralFactory) > 0) return 0;
  const CFGUnit* row = CFGUnit::getConfig(unittype::kMineralFactory);
  if (row == nullptr || !affordable(player, row->gold, row->crystal)) return 0;
  const _CacheRobot& robot = player->robotState().robot;
  if (robot.factories.empty()) {
    return build(player, unittype::kMineralFactory, getNewMineralTile(player), order);
  }
  int32_t ore = 0;
  for (const _MfactoryItem& item : robot.factories) {
    const auto area = mineralAreas_.find(item.areaKey);
    if (area != mineralAreas_.end()) ore += area->second.gold + area->second.crystal;
  }
  if (order->param1 != 0.0f && order->param1 < static_cast<float>(ore)) return 0;
  return build(player, unittype::kMineralFactory, getNewMineralTile(player), order);
}

int32_t BattleRobot::execAction_CheckBuilding(BattlePlayer* player, CFGRobotOrder* order) {
  if (harvesterCount(*this, player) < 1) return 0;
  // The order of this list is the building order. The first type neither owned nor in the making
  // decides the result: if it is too dear or lacks its requirement, the function returns 0 and
  // does not try the next type.
  static constexpr int32_t kStandard[] = {unittype::kBarrack,    unittype::kChariotFactory, unittype::kPrismTower,
                                          unittype::kAirCommand, unittype::kMissiles,       unittype::kBarrackLab,
                                          unittype::kChariotLab, unittype::kAircommandLab,  unittype::kMissileCenter};
  for (const int32_t type : kStandard) {
    if (getRotbotUnitNum(player, type) > 0 || getRotbotBuildMakingNum(player, type) > 0) continue;
    const CFGUnit* row = CFGUnit::getConfig(type);
    if (row == nullptr) return 0;
    // Half as much again as the price must be in hand, not just the price: 25 gold asks for (75 +
    // 1) / 2 = 38.
    const _CacheRobot& robot = player->robotState().robot;
    // ceil(1.5 × cost) in integers: (3 × cost + 1) / 2 for costs ≥ 0.
    if (robot.gold < (3 * row->gold + 1) / 2 || robot.crystal < (3 * row->crystal + 1) / 2) return 0;
    if (row->needId > 0 && getRotbotUnitNum(player, row->needId) < 1) return 0;
    return build(player, type, getBornTile(player, order), order);
  }
  return 0;
}

void BattleRobot::trainTask(BattlePlayer* player, const CFGRobotOrder* order, int32_t type, int32_t made,
                            int32_t readyTime) {
  player->robotState().taskStatus[order->taskKey] = taskOf(*order, 1, readyTime, type, made);
}

// Trains towards a mix by counting what has been ordered so far, not what is alive, so losses do
// not shift the proportions. The robot's own combination goes before the one in param1; if no row
// matches, the order's target alone is trained, one at a time.
int32_t BattleRobot::execAction_Main_Train_Loop(BattlePlayer* player, CFGRobotOrder* order) {
  RobotPlayerState& state = player->robotState();
  const int32_t mixId = state.robot.combinationId != 0 ? state.robot.combinationId : logicmath::toInt(order->param1);
  int32_t types[4] = {order->orderTarget, 0, 0, 0};
  int32_t sizes[4] = {1, 0, 0, 0};
  CFGRobotCombination::load(false);
  for (const CFGRobotCombination& row : CFGRobotCombination::array) {
    if (row.id != mixId) continue;
    for (int i = 0; i < 4; ++i) {
      types[i] = row.slotTypes[i] > 0 ? row.slotTypes[i] : 0;
      sizes[i] = row.slotCounts[i];
    }
    break;
  }
  if (types[0] == 0) return 0;
  int chosen = -1;
  int32_t chosenCycles = 0;
  int32_t chosenNeed = 0;
  for (int i = 0; i < 4; ++i) {
    if (sizes[i] < 1) continue;
    const int32_t cycles = state.loopMade[i] / sizes[i];
    const int32_t need = sizes[i] - state.loopMade[i] % sizes[i];
    // The slot with the fewest complete rounds goes first, then the one with the most left in its
    // round; a full tie goes to the later slot. With sizes 3 and 2 and 3 and 1 made, the first
    // slot has 1 round and the second 0, so the second gets the 1 it lacks.
    if (chosen < 0 || cycles < chosenCycles || (cycles == chosenCycles && need >= chosenNeed)) {
      chosen = i;
      chosenCycles = cycles;
      chosenNeed = need;
    }
  }
  if (chosen < 0) return 0;
  const CFGUnit* row = CFGUnit::getConfig(types[chosen]);
  if (row == nullptr || !affordableBeyondReserve(player, row->gold, row->crystal)) return 0;
  if (!trainLoopCheck(player, row)) return 0;
  const int32_t made = makeSoldier(player, row, chosenNeed);
  if (made <= 0) return 0;
  // Counts what makeSoldier accepted, which may be less than asked; the rest of the round is still
  // owed next time.
  state.loopMade[chosen] += made;
  trainTask(player, order, types[chosen], made, getReactTime(player) + 5000);
  return 1;
}

// Trains towards a mix by what the player owns now, so losses are replaced. Slots are filled in
// order: with 5 and 3 wanted and 4 and 0 owned, the first slot gets its 1 before the second is
// looked at.
int32_t BattleRobot::execAction_Main_Train_Loop2(BattlePlayer* player, CFGRobotOrder* order) {
  const RobotPlayerState& state = player->robotState();
  const int32_t mixId = state.robot.combinationId != 0 ? state.robot.combinationId : logicmath::toInt(order->param1);
  CFGRobotCombination::load(false);
  const CFGRobotCombination* mix = nullptr;
  for (const CFGRobotCombination& row : CFGRobotCombination::array) {
    if (row.id == mixId) {
      mix = &row;
      break;
    }
  }
  if (mix == nullptr || mix->slotTypes[0] <= 0) return 0;
  int32_t type = 0;
  int32_t deficit = 0;
  for (int i = 0; i < 4 && type == 0; ++i) {
    if (mix->slotTypes[i] <= 0) continue;
    const int32_t missing = mix->slotCounts[i] - getRotbotUnitNum(player, mix->slotTypes[i]);
    if (missing > 0) {
      type = mix->slotTypes[i];
      deficit = missing;
    }
  }
  if (type == 0) return 0;
  const CFGUnit* row = CFGUnit::getConfig(type);
  if (row == nullptr || !affordableBeyondReserve(player, row->gold, row->crystal)) return 0;
  if (!trainLoopCheck(player, row)) return 0;
  const int32_t made = makeSoldier(player, row, deficit);
  if (made <= 0) return 0;
  const int32_t wait = logicmath::toInt(order->param2);
  // A param2 of 1 or more sets the wait in battle-time milliseconds from now; anything less, such
  // as 0.5, which truncates to 0, falls back to five seconds after the react time.
  trainTask(player, order, type, made, wait >= 1 ? battleLogic_->getBattleTime() + wait : getReactTime(player) + 5000);
  return 1;
}

// Keeps a robot's harvesters busy from 90 seconds of battle on. With none idle it only fills up to
// five. Idle ones go to the refinery that wants most; if no refinery wants any, a new refinery is
// built or, when that is too dear, they are sent to nearby gold. It sets targets on the units
// directly, without messages.
void BattleRobot::harvesterGuard(BattlePlayer* player) {
  RobotPlayerState& state = player->robotState();
  if (state.pickMode <= 0 || battleLogic_->getBattleTime() <= 89999 || !tenSecondTick_) return;
  const _CacheRobot& robot = state.robot;
  const int32_t harvesters = harvesterCount(*this, player);
  const CFGUnit* harvesterRow = CFGUnit::getConfig(unittype::kHarvester);
  if (robot.idleHarvesters.empty()) {
    // A harvester already in the making blocks a new request; otherwise the same shortage would be
    // ordered again on the next tick. With 3 owned, 2 are asked for.
    if (harvesters < 5 && getRotbotSoldierMakingNum(player, unittype::kHarvester) == 0 && harvesterRow != nullptr &&
        affordable(player, harvesterRow->gold, harvesterRow->crystal)) {
      makeSoldier(player, unittype::kHarvester, 5 - harvesters);
    }
    return;
  }
  const _MfactoryItem* wanted = nullptr;
  for (const _MfactoryItem& item : robot.factories) {
    if (item.goldWant <= 0 && item.crystalWant <= 0) continue;
    // Strictly more, so the first listed refinery keeps a tie.
    if (wanted == nullptr || item.goldWant + item.crystalWant > wanted->goldWant + wanted->crystalWant) wanted = &item;
  }
  const std::vector<int32_t> idle = robot.idleHarvesters;
  if (wanted != nullptr) {
    LogicUnit* refinery = battleLogic_->getUnitById(wanted->factoryId);
    for (const int32_t id : idle) {
      LogicUnit* harvester = battleLogic_->getUnitById(id);
      if (harvester == nullptr || refinery == nullptr) continue;
      harvester->setTarget(refinery, 0);
      harvester->setFightStatus(kFightAttack);
    }
    return;
  }
  // Five refineries or more rule out another one from here, however much new ore is needed.
  if (!robot.needNewMineral || robot.factories.size() > 4) return;
  const CFGUnit* refineryRow = CFGUnit::getConfig(unittype::kMineralFactory);
  if (refineryRow == nullptr) return;
  if (!affordable(player, refineryRow->gold, refineryRow->crystal)) {
    LogicUnit* gold = getNearGold(player);
    if (gold == nullptr) return;
    for (const int32_t id : idle) {
      LogicUnit* harvester = battleLogic_->getUnitById(id);
      // Only harvesters in attack status are given the gold field; the status is not changed here,
      // so the others stay as they are.
      if (harvester != nullptr && harvester->getFightStatus() == kFightAttack) harvester->setTarget(gold, 0);
    }
    return;
  }
  if (getRotbotBuildMakingNum(player, unittype::kMineralFactory) == 0) {
    build(player, unittype::kMineralFactory, getNewMineralTile(player), nullptr);
  }
}
