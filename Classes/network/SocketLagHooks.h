#pragma once
// Where the socket layer reports how long resolving a server's address and
// connecting to it took. The network lag report installs itself here; until
// then the default hooks record nothing. The socket threads report through
// the static notify functions, which hold the installed hooks for the length
// of the call, so install() (and with it the end of the installer's life)
// waits for any report in progress.
#include <string>

class NetManager;

class SocketLagHooks {
 public:
  virtual ~SocketLagHooks() = default;
  virtual void addIpTask(NetManager* /*manager*/) {}
  virtual void endIpTask(NetManager* /*manager*/, std::string /*address*/) {}
  virtual void addSocketTask(NetManager* /*manager*/) {}
  virtual void endSocketTask(NetManager* /*manager*/) {}

  // Installs `hooks` (not owned); null restores the no-op default. Returns
  // once no report runs on the hooks replaced.
  static void install(SocketLagHooks* hooks);
  static bool isInstalled(const SocketLagHooks* hooks);

  static void notifyAddIpTask(NetManager* manager);
  static void notifyEndIpTask(NetManager* manager, const std::string& address);
  static void notifyAddSocketTask(NetManager* manager);
  static void notifyEndSocketTask(NetManager* manager);
};
