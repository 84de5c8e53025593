/*
 * Hands out the installed tips object, or a silent default without one.
 */
#include "info/ErrorTips.h"

namespace {
ErrorTips g_noTips;
ErrorTips* g_tips = nullptr;
}  // namespace

ErrorTips& ErrorTips::current() { return g_tips != nullptr ? *g_tips : g_noTips; }

void ErrorTips::install(ErrorTips* tips) { g_tips = tips; }
