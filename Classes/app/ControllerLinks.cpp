/*
 * Holds the one installed set of answers and falls back to a default object when none is
 * installed.
 */
#include "app/ControllerLinks.h"

namespace {

ControllerLinks* g_installed = nullptr;

}  // namespace

ControllerLinks& ControllerLinks::current() {
  static ControllerLinks defaults;
  return g_installed ? *g_installed : defaults;
}

void ControllerLinks::install(ControllerLinks* links) { g_installed = links; }
