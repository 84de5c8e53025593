// The four connections of the game, created at program start in this order and
// alive until the process ends (their destructors stop and join the threads).
#include "network/NetManager.h"

namespace {
NetManager g_hallConnection("Hall");
NetManager g_clubConnection("Club");
NetManager g_battleConnection("Battle");
NetManager g_matchConnection("Match");
}  // namespace

NetManager& g_SocketHall = g_hallConnection;
NetManager& g_SocketClub = g_clubConnection;
NetManager& g_SocketBattle = g_battleConnection;
NetManager& g_SocketMatch = g_matchConnection;
