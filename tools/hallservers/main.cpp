// The servers a headless run of the game talks to, on 127.0.0.1: one HTTP
// server routed by path playing the main server ("/main": the pre-login notice, the login and the
// device's start-up steps), the game server ("/game": the game-server login,
// the player's steps, the configuration check, the hall data and the battle
// information) and the update server ("/update": nothing to update); the
// hall socket accepting the login and answering heartbeats, with a world chat
// line for the history request and the echoes of the player's world and
// private lines; and the match socket the battle information names, logging
// the player in with no room. Every address is printed on one line each, then
// the servers run until the process is stopped (SIGINT or SIGTERM) or
// `--seconds` have passed. `--silent main|game|hall|match` makes one of them
// silent: it takes the connection and the requests and answers none.
//   hallservers [--seconds S] [--silent main|game|hall|match]
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/HallScenario.h"
#include "support/LoginServers.h"
#include "support/LoopbackGameServer.h"

namespace {

std::atomic<bool> g_stop{false};

void onSignal(int) { g_stop.store(true); }

// 2026-01-01 00:00:00 UTC, the start of the host's virtual clock.
constexpr long long kServerTime = 1767225600LL;
// The match server's answer to the login: a team-match room type, no room yet.
constexpr int32_t kRoomType = 101;
constexpr int32_t kNoRoomStatus = 4;
// The player the game server's login signs in.
constexpr long long kPlayerId = 7000000001LL;

bool isServerName(const std::string& name) {
  return name == "main" || name == "game" || name == "hall" || name == "match";
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 3600.0;
  std::string silent;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--seconds" && i + 1 < argc) {
      seconds = std::strtod(argv[++i], nullptr);
    } else if (name == "--silent" && i + 1 < argc && isServerName(argv[i + 1])) {
      silent = argv[++i];
    } else {
      std::fprintf(stderr, "usage: hallservers [--seconds S] [--silent main|game|hall|match]\n");
      return 2;
    }
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  testsupport::LoopbackGameServer hall;
  hall.answerAsHall(1);
  hall.answerAsChat("desktop", kPlayerId, 1,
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
  testsupport::LoginServers http;
  if (silent == "main" || silent == "game") http.setSilent(silent);
  if (!http.start()) {
    std::fprintf(stderr, "hallservers: the HTTP servers could not listen\n");
    return 1;
  }
  http.scriptLogin("127.0.0.1", hall.port(), kServerTime);
  // A notice board before the login: a normal notice, closed by its button.
  http.main().answer("10003", R"({"DemoSign":1,"PNT":{"TT":"Ironvale","CT":"<p>Welcome back, commander.</p>",)"
                              R"("BT":"OK","IE":0,"LK":""}})");
  http.game().answer("10002", testsupport::hallDataJson(kServerTime));
  // A renewed hall login (the settings window closed with a changed
  // do-not-disturb switch) hands a new hall key: the hall socket logs in again.
  http.game().answer("10003", R"({"SPK":"hall-key-renewed"})");
  // The do-not-disturb switches: the first on.
  http.game().answer("20302", R"({"OF":{"1":1,"2":0,"3":0,"4":0,"5":0,"6":0}})");
  http.game().answer("10004", std::string(R"({"Match":{"host":"127.0.0.1","port":)") + std::to_string(match.port()) +
                                  R"(,"id":1,"key":"mk-desktop"}})");
  // The backpack's luck draws and the mall's battle supply boxes.
  http.game().answer("20101", R"({"L":[{"I":1,"T":1,"N":10,"M":1,"EN":""},{"I":2,"T":1,"N":90,"M":10,"EN":""},)"
                              R"({"I":3,"T":3,"N":1000,"M":1,"EN":"3"},{"I":4,"T":3,"N":9000,"M":10,"EN":""}]})");
  http.game().answer("20102", R"({"I":1,"EN":"2","L":[{"I":30001,"N":1}]})");
  http.game().answerBody("20103", R"({"status":{"flag":1},"data":{"LS":[{"ID":30001,"N":2}]}})");
  std::printf("main server: %s\n", http.url("main").c_str());
  std::printf("game server: %s\n", http.url("game").c_str());
  std::printf("hall socket: 127.0.0.1:%u\n", static_cast<unsigned>(hall.port()));
  std::printf("match socket: 127.0.0.1:%u\n", static_cast<unsigned>(match.port()));
  std::fflush(stdout);

  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!g_stop.load() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::printf("served %zu HTTP requests, %zu hall and %zu match messages\n", http.calls().size(),
              hall.received().size(), match.received().size());
  http.stop();
  match.stop();
  hall.stop();
  return 0;
}
