/*
 * Picks who answers the hall's calls: the installed object, else one shared default object.
 */
#include "app/HallSceneLinks.h"

namespace {

HallSceneLinks* g_installed = nullptr;

}  // namespace

HallSceneLinks& HallSceneLinks::current() {
  static HallSceneLinks defaults;
  return g_installed ? *g_installed : defaults;
}

void HallSceneLinks::install(HallSceneLinks* links) { g_installed = links; }
