/*
 * Hands callers the installed check, or a shared do-nothing one while none is set.
 */
#include "info/MailRedPointCheck.h"

namespace {
MailRedPointCheck g_noCheck;
MailRedPointCheck* g_check = nullptr;
}  // namespace

MailRedPointCheck& MailRedPointCheck::current() { return g_check != nullptr ? *g_check : g_noCheck; }

void MailRedPointCheck::install(MailRedPointCheck* check) { g_check = check; }
