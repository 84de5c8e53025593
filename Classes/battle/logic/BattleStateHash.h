#pragma once
// The state hash of a battle at a think tick: one 64-bit number over everything
// that is battle state and must be equal on every client (logic time and
// counters, the commands carried out so far, the robots' queued commands, the
// players, every unit and bullet). Left out is what legitimately differs between
// clients: the server time and what is still waiting in the server queue (both
// depend on when echoes arrive), the catch-up speed, the accumulator and every
// presentation state. Cheap enough to take at every think tick.
#include <cstdint>

class BattleLogic;
class StateHasher;
struct BattleMessage;

class BattleStateHash {
 public:
  static uint64_t compute(const BattleLogic& logic);
  static void addMessage(StateHasher& hasher, const BattleMessage& message);
};
