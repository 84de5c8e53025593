// The servers a headless run of the hall talks to, on 127.0.0.1: the game
// server (HTTP, the "MSG=" envelope) answering the game-server login, the
// hall data and the battle information; the hall socket accepting the login
// and answering heartbeats, with a world chat line for the history request
// and the echoes of the player's world and private lines; and the match socket the battle information
// names, logging the player in with no room. Every address is printed on one
// line each, then the servers run until the process is stopped (SIGINT or
// SIGTERM) or `--seconds` have passed. `--silent game|hall|match` makes one
// of them silent: it takes the connection and the requests and answers none.
//   hallservers [--seconds S] [--silent game|hall|match]
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/GameServerResponder.h"
#include "support/HttpTestServer.h"
#include "support/LoopbackGameServer.h"

namespace {

std::atomic<bool> g_stop{false};

void onSignal(int) { g_stop.store(true); }

// The player the game server signs in: an id above 32 bits, as real ids are.
constexpr const char* kPlayerId = "7000000001";
// 2026-01-01 00:00:00 UTC, the start of the host's virtual clock.
constexpr long long kServerTime = 1767225600LL;
// The match server's answer to the login: a team-match room type, no room yet.
constexpr int32_t kRoomType = 101;
constexpr int32_t kNoRoomStatus = 4;

}  // namespace

int main(int argc, char** argv) {
  double seconds = 3600.0;
  std::string silent;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--seconds" && i + 1 < argc) {
      seconds = std::strtod(argv[++i], nullptr);
    } else if (name == "--silent" && i + 1 < argc &&
               (std::string(argv[i + 1]) == "game" || std::string(argv[i + 1]) == "hall" ||
                std::string(argv[i + 1]) == "match")) {
      silent = argv[++i];
    } else {
      std::fprintf(stderr, "usage: hallservers [--seconds S] [--silent game|hall|match]\n");
      return 2;
    }
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  testsupport::LoopbackGameServer hall;
  hall.answerAsHall(1);
  hall.answerAsChat("desktop", std::strtoll(kPlayerId, nullptr, 10), 1,
                    {testsupport::LoopbackGameServer::worldLine("Ann", 7000000002LL, 1, kServerTime, "hello")},
                    kServerTime + 1);
  hall.setSilent(silent == "hall");
  hall.start();
  testsupport::LoopbackGameServer match;
  match.answerAsMatch(kRoomType, kNoRoomStatus);
  match.setSilent(silent == "match");
  match.start();
  if (!hall.listening() || !match.listening()) {
    std::fprintf(stderr, "hallservers: the sockets could not listen\n");
    return 1;
  }
  const std::string hallPort = std::to_string(hall.port());
  testsupport::GameServerResponder game;
  game.answer("10001", std::string(R"({"PK":"pk-desktop","SPK":"spk-desktop","PId":")") + kPlayerId +
                           R"(","SId":"1","CId":"1","NN":"desktop","Time":)" + std::to_string(kServerTime) +
                           R"(,"Socket":{"host":"127.0.0.1:)" + hallPort + R"(","port":)" + hallPort + "}}");
  game.answer("10002", std::string(R"({"PP":1,"LV":3,"LVEXP":40,"PVE":1010,"Time":)") + std::to_string(kServerTime) +
                           R"(,"BBOX":{"MCL":10,"UCL":0,"NCL":3},"BRN":2500,"BRNT":)" +
                           std::to_string(kServerTime + 86400) + R"(,"BRE":1000})");
  game.answer("10004", std::string(R"({"Match":{"host":"127.0.0.1","port":)") + std::to_string(match.port()) +
                           R"(,"id":1,"key":"mk-desktop"}})");
  testsupport::HttpTestServer http;
  if (silent == "game") {
    // Every answer is held until the server stops.
    http.setResponder([](const testsupport::HttpTestServer::Request&) {
      testsupport::HttpTestServer::Reply held;
      held.delay = std::chrono::hours(1);
      return held;
    });
  } else {
    http.setResponder(game.responder());
  }
  if (!http.start()) {
    std::fprintf(stderr, "hallservers: the game server could not listen\n");
    return 1;
  }
  std::printf("game server: %s\n", http.url("/game").c_str());
  std::printf("hall socket: 127.0.0.1:%u\n", static_cast<unsigned>(hall.port()));
  std::printf("match socket: 127.0.0.1:%u\n", static_cast<unsigned>(match.port()));
  std::fflush(stdout);

  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!g_stop.load() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::printf("served %zu game-server requests, %zu hall and %zu match messages\n", game.calls().size(),
              hall.received().size(), match.received().size());
  http.stop();
  match.stop();
  hall.stop();
  return 0;
}
