/*
 * Answers from a static do-nothing object until install() supplies another, so current() needs no
 * null check.
 */
#include "network/SessionNotices.h"

namespace {
SessionNotices g_noNotices;
SessionNotices* g_notices = nullptr;
}  // namespace

SessionNotices& SessionNotices::current() { return g_notices != nullptr ? *g_notices : g_noNotices; }

void SessionNotices::install(SessionNotices* notices) { g_notices = notices; }
