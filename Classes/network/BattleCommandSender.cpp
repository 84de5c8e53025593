/*
 * A single static adapter is handed to BattleCommandSocket, and its send passes the bytes on to
 * g_SocketBattle, viewed as a ProtocolRequest, without copying them.
 */
#include "network/BattleCommandSender.h"

#include "Common/BattleCommandSocket.h"
#include "network/NetManager.h"

namespace {

class BattleSocketCommands : public BattleCommandSocket {
 public:
  void send(const uint8_t* bytes, unsigned size) override {
    g_SocketBattle.send(reinterpret_cast<const ProtocolRequest*>(bytes), size);
  }
};

BattleSocketCommands battleSocketCommands;

}  // namespace

void BattleCommandSender::install() { BattleCommandSocket::install(&battleSocketCommands); }
