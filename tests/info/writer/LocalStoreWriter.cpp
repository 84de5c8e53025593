// The child process of the local database kill test: signs a player in and
// writes messages and dot changes in a loop, one commit at a time, printing a
// line on standard output after each commit returned ("m <index>" for a
// message, "d <index>" for a dot change), until it is killed.
//
//   local_store_writer <writable folder> <server url> <server id> <player id> <first index>
//
// Message i goes to partner 500 + i % 7 with time i and the text
// "message <i>"; dot change i sets type i % 101 to DotStateOf(i) below.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "info/FriendChatInfo.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"

namespace {

// Each round over the 101 types flips them: open in even rounds, closed in odd ones.
int dotStateOf(long index) { return (index / 101) % 2 == 0 ? 1 : 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s <writable folder> <server url> <server id> <player id> <first index>\n", argv[0]);
    return 2;
  }
  engine::setLogLevel(engine::LogLevel::Warning);
  engine::FileUtils::getInstance().setWritablePath(argv[1]);
  PlayerInfo::g_serverUrl = argv[2];
  PlayerInfo& player = *PlayerInfo::instance(true);
  player.setServerId(std::atoi(argv[3]));
  player.setPlayerId(std::atoll(argv[4]));
  FriendChatInfo& chats = *FriendChatInfo::instance(true);
  RedPointInfo& dots = *RedPointInfo::instance(true);
  for (long index = std::atol(argv[5]);; ++index) {
    const int time = static_cast<int>(index);
    chats.insertChat(500 + index % 7, 3, "message " + std::to_string(index), time, FriendChatInfo::Recv);
    std::printf("m %ld\n", index);
    std::fflush(stdout);
    dots.updateInfo(static_cast<int>(index % 101), dotStateOf(index));
    std::printf("d %ld\n", index);
    std::fflush(stdout);
  }
}
