/*
 * Holds one plain pointer, null until install(), so callers must check current().
 */
#include "network/TeamVoiceEngine.h"

namespace {
TeamVoiceEngine* g_voiceEngine = nullptr;
}  // namespace

TeamVoiceEngine* TeamVoiceEngine::current() { return g_voiceEngine; }

void TeamVoiceEngine::install(TeamVoiceEngine* engine) { g_voiceEngine = engine; }
