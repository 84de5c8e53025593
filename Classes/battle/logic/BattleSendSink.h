#pragma once
// Where the battle logic's own requests to the battle server go (end notice,
// end request, battle report, verification records). The battle socket plugs in
// here; tests and the replay runner capture the bytes instead. A request is
// handed over whole with its exact length and may be freed when the call returns.
#include <cstddef>

class BattleSendSink {
 public:
  virtual ~BattleSendSink() = default;
  virtual void sendToBattleServer(const void* data, size_t length) = 0;
};
