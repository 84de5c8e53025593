#pragma once
// The ground of the robot players: the battle they think for, the queue
// their commands go into and their reaction cooldowns.
#include <cstdint>

#include "battle/logic/BattleMessage.h"

class BattleLogic;
class BattlePlayer;
struct _TriggerPoint;

class RobotBase {
 public:
  virtual ~RobotBase() = default;
  virtual BattleLogic* getBattleLogic() const { return battleLogic_; }
  virtual void setBattleLogic(BattleLogic* logic) { battleLogic_ = logic; }

  // Appends a copy at the back of the logic's local command queue; every
  // client carries it out at its stamped battle time.
  void sendRobotMsg(const BattleMessage& message);
  // Reaction cooldowns, keyed type + cell × 100: a reaction to the event
  // starts one of 2 s unless its key is held already.
  void addSuddenEvent(BattlePlayer* player, const _TriggerPoint* event);
  // True while the key's cooldown runs; an ended one is erased.
  bool inSuddenEventCD(BattlePlayer* player, int32_t key);

  // Cell of a tile: (x / 50) × 10000 + y / 50, integer divisions.
  static int32_t cellOf(int32_t tileX, int32_t tileY) { return (tileX / 50) * 10000 + tileY / 50; }

 protected:
  BattleLogic* battleLogic_ = nullptr;
};
