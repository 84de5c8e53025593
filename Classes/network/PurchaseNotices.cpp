/*
 * Falls back to a static do-nothing object, so current() can be used without a null check.
 */
#include "network/PurchaseNotices.h"

namespace {
PurchaseNotices g_noNotices;
PurchaseNotices* g_notices = nullptr;
}  // namespace

PurchaseNotices& PurchaseNotices::current() { return g_notices != nullptr ? *g_notices : g_noNotices; }

void PurchaseNotices::install(PurchaseNotices* notices) { g_notices = notices; }
