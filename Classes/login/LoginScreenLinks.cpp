/*
 * Hands out the installed answers, looked up afresh on each call, or a shared default object made
 * on first use.
 */
#include "login/LoginScreenLinks.h"

namespace {

LoginScreenLinks* g_installed = nullptr;

}  // namespace

LoginScreenLinks& LoginScreenLinks::current() {
  static LoginScreenLinks defaults;
  return g_installed ? *g_installed : defaults;
}

void LoginScreenLinks::install(LoginScreenLinks* links) { g_installed = links; }
