/*
 * Keeps one pointer to the battle connection and falls back to a do-nothing socket when none is
 * set.
 */
#include "Common/BattleCommandSocket.h"

namespace {
BattleCommandSocket silent;
BattleCommandSocket* installed = nullptr;
}  // namespace

BattleCommandSocket& BattleCommandSocket::current() { return installed ? *installed : silent; }

void BattleCommandSocket::install(BattleCommandSocket* socket) { installed = socket; }
