// The child process of the local database kill and full-disk tests: signs a
// player in and writes messages and dot changes in a loop, one commit at a
// time, printing a line on standard output after each write returned: "m
// <index>" for a message the store reports kept, "d <index>" for a dot change,
// and "M <index>" or "D <index>" for one it reports not kept. It runs until it
// is killed, or, given a file size limit, under that limit until that many
// message writes and as many dot writes were not kept.
//
//   local_store_writer <writable folder> <server url> <server id> <player id> <first index>
//                      [<file size limit in bytes> <refused writes before the end>]
//
// Message i goes to partner 500 + i % 7 with time i and the text
// "message <i>"; dot change i sets type i % 101 to DotStateOf(i) below.
#include <signal.h>
#include <sys/resource.h>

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
  if (argc != 6 && argc != 8) {
    std::fprintf(stderr,
                 "usage: %s <writable folder> <server url> <server id> <player id> <first index> "
                 "[<file size limit> <refused writes>]\n",
                 argv[0]);
    return 2;
  }
  long refusalsLeft = -1;
  if (argc == 8) {
    // A full disk: writes past the limit fail (EFBIG) instead of raising SIGXFSZ.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(std::atoll(argv[6]));
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    refusalsLeft = std::atol(argv[7]);
  }
  engine::setLogLevel(engine::LogLevel::Warning);
  // The full disk's failures are what is being shown: they go unlogged.
  if (argc == 8) engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
  engine::FileUtils::getInstance().setWritablePath(argv[1]);
  PlayerInfo::g_serverUrl = argv[2];
  PlayerInfo& player = *PlayerInfo::instance(true);
  player.setServerId(std::atoi(argv[3]));
  player.setPlayerId(std::atoll(argv[4]));
  FriendChatInfo& chats = *FriendChatInfo::instance(true);
  RedPointInfo& dots = *RedPointInfo::instance(true);
  long messageRefusals = 0;
  long dotRefusals = 0;
  for (long index = std::atol(argv[5]);; ++index) {
    const int time = static_cast<int>(index);
    const bool message =
        chats.insertChat(500 + index % 7, 3, "message " + std::to_string(index), time, FriendChatInfo::Recv);
    std::printf("%c %ld\n", message ? 'm' : 'M', index);
    std::fflush(stdout);
    if (!message) ++messageRefusals;
    const bool dot = dots.updateInfo(static_cast<int>(index % 101), dotStateOf(index));
    std::printf("%c %ld\n", dot ? 'd' : 'D', index);
    std::fflush(stdout);
    if (!dot) ++dotRefusals;
    if (refusalsLeft >= 0 && messageRefusals >= refusalsLeft && dotRefusals >= refusalsLeft) return 0;
  }
}
