#pragma once
// Answers the toolkit's battle connection with the game's battle socket
// (g_SocketBattle).
class BattleCommandSender {
 public:
  static void install();
};
