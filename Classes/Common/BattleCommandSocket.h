#pragma once
// The battle connection as the toolkit's battle widgets see it: a packed
// command queued for the battle server. The sockets live above the toolkit
// (network) and install the battle connection at start-up
// (BattleCommandSender::install); until then nothing is sent.
//
// Main thread only.
#include <cstdint>

class BattleCommandSocket {
 public:
  virtual ~BattleCommandSocket() = default;

  // Queues `size` bytes of one packed command.
  virtual void send(const uint8_t* /*bytes*/, unsigned /*size*/) {}

  // The installed connection, or the silent default.
  static BattleCommandSocket& current();
  // Installs `socket` (not owned); null restores the silent default.
  static void install(BattleCommandSocket* socket);
};
