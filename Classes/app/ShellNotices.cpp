/*
 * Keeps the installed pointer and falls back to one default object made on first use.
 */
#include "app/ShellNotices.h"

namespace {

ShellNotices* g_installed = nullptr;

}  // namespace

ShellNotices& ShellNotices::current() {
  static ShellNotices defaults;
  return g_installed ? *g_installed : defaults;
}

void ShellNotices::install(ShellNotices* notices) { g_installed = notices; }
