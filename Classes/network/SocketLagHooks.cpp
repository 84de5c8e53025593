/*
 * Keeps one hooks pointer behind a reader-writer lock. Reports share the lock and may run side by
 * side, while install() takes it alone.
 */
#include "network/SocketLagHooks.h"

#include <mutex>
#include <shared_mutex>

namespace {

SocketLagHooks g_noLagHooks;
// Never null, since install() swaps null for the default object, so withHooks can dereference it
// unchecked.
SocketLagHooks* g_lagHooks = &g_noLagHooks;
std::shared_mutex g_lagHooksMutex;

// The lock is held through the callback, so a hook must not call install(): it would wait for its
// own report to finish.
template <class Report>
void withHooks(Report report) {
  std::shared_lock<std::shared_mutex> lock(g_lagHooksMutex);
  report(*g_lagHooks);
}

}  // namespace

void SocketLagHooks::install(SocketLagHooks* hooks) {
  std::unique_lock<std::shared_mutex> lock(g_lagHooksMutex);
  g_lagHooks = hooks ? hooks : &g_noLagHooks;
}

bool SocketLagHooks::isInstalled(const SocketLagHooks* hooks) {
  std::shared_lock<std::shared_mutex> lock(g_lagHooksMutex);
  return g_lagHooks == hooks;
}

void SocketLagHooks::notifyAddIpTask(NetManager* manager) {
  withHooks([manager](SocketLagHooks& hooks) { hooks.addIpTask(manager); });
}

void SocketLagHooks::notifyEndIpTask(NetManager* manager, const std::string& address) {
  withHooks([manager, &address](SocketLagHooks& hooks) { hooks.endIpTask(manager, address); });
}

void SocketLagHooks::notifyAddSocketTask(NetManager* manager) {
  withHooks([manager](SocketLagHooks& hooks) { hooks.addSocketTask(manager); });
}

void SocketLagHooks::notifyEndSocketTask(NetManager* manager) {
  withHooks([manager](SocketLagHooks& hooks) { hooks.endSocketTask(manager); });
}
