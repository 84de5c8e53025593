#include "network/SocketLagHooks.h"

#include <atomic>

namespace {
SocketLagHooks g_noLagHooks;
std::atomic<SocketLagHooks*> g_lagHooks{&g_noLagHooks};
}  // namespace

SocketLagHooks& SocketLagHooks::current() { return *g_lagHooks.load(std::memory_order_acquire); }

void SocketLagHooks::install(SocketLagHooks* hooks) {
  g_lagHooks.store(hooks ? hooks : &g_noLagHooks, std::memory_order_release);
}
