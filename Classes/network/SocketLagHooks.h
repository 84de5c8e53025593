#pragma once
// Where the socket layer reports how long resolving a server's address and
// connecting to it took. The network lag report installs its own hooks; until
// then the default ones record nothing. Called from the socket threads.
#include <string>

class NetManager;

class SocketLagHooks {
 public:
  virtual ~SocketLagHooks() = default;
  virtual void addIpTask(NetManager* /*manager*/) {}
  virtual void endIpTask(NetManager* /*manager*/, std::string /*address*/) {}
  virtual void addSocketTask(NetManager* /*manager*/) {}
  virtual void endSocketTask(NetManager* /*manager*/) {}

  // The installed hooks (never null). The installer keeps them alive while
  // any connection may run.
  static SocketLagHooks& current();
  // Installs `hooks` (not owned); null restores the no-op default.
  static void install(SocketLagHooks* hooks);
};
