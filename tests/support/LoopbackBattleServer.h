#pragma once
// A battle server on 127.0.0.1 for tests and the replay maker. It plays the
// server's side of a battle for any number of clients: the check-battle login
// (70028 -> 80028), the loading steps (70022) each answered with every
// player's latest loading state (80022; the one where every expected player
// has loaded is the ready message), the start message on 70021, the echo of every
// command to all clients stamped with a frame number and battle time, the
// announcement of battle time by frame ends (80800), and frame recovery
// (70020 -> the missing frames from its history, then 80020), and typed chat
// (70002 -> 80002 stamped with the sender's id, to the sender's team for a
// team line and to everyone for a line to all), and team signals (70127 ->
// 80127 with the sender's id and team as the server knows them, a command), and
// a player's giving up (70035 -> 80035 to that player, who leaves). Frames can be
// dropped or held back per player, and a player's connection can be cut. The
// battle time moves only when the test calls `advanceTo`, so every run sends
// the same stream. The stream every client receives (the start message and
// every frame) is kept and can be saved as a recording ("BattleMessage.data").
//
// One thread serves the connections; every wait is bounded by the clients'
// progress and the destructor stops and joins it.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgressWait.h"

namespace testsupport {

class LoopbackBattleServer {
 public:
  using Bytes = std::vector<uint8_t>;

  // `start` is the 80021 payload sent in answer to 70021; `players` the ids
  // whose loading must reach 100 % before the ready message goes out.
  LoopbackBattleServer(Bytes start, std::vector<int64_t> players);
  ~LoopbackBattleServer();
  LoopbackBattleServer(const LoopbackBattleServer&) = delete;
  LoopbackBattleServer& operator=(const LoopbackBattleServer&) = delete;

  bool listening() const { return listenSocket_ >= 0; }
  uint16_t port() const { return port_; }
  static const char* host() { return "127.0.0.1"; }
  void start();
  void stop();

  // A player's team, which decides who sees the player's team chat (a player
  // of no known team reaches only itself) and which team its team signals
  // (70127, echoed as 80127 with the connection's id and team) go to.
  void setTeam(int64_t playerId, int16_t team);
  // A battle started as a one-player guide battle: only there are the
  // tutorial's own commands (70137 units and 70139 a building for any player,
  // 70700 pause) echoed; anywhere else they are dropped, as a battle server
  // must, since any player could otherwise spawn units or pause everyone.
  void setGuideBattle(bool guide);
  int tutorialCommandsDropped() const;
  // The answer to 70028 (1: the battle goes on).
  void setCheckResult(int32_t result);
  // Announces a frame end for every 100 ms of battle time up to `battleTime`.
  void advanceTo(int32_t battleTime);
  int32_t battleTime() const;
  int32_t lastFpsId() const;

  // One player's line of the battle report (80026).
  struct ReportRecord {
    int64_t playerId = 0;
    int32_t obtainedGold = 0;
    int16_t killCount = 0;
    int16_t lossCount = 0;
    int32_t score = 0;
    int16_t valueH = 0;
    int32_t buildKillValue = 0;
    int32_t killValue = 0;
    int32_t beKilledValue = 0;
  };
  struct BattleReport {
    int16_t winTeam = 0;
    int32_t battleSeconds = 0;
    int16_t roomType = 0;
    int32_t roomId = 0;
    int32_t roomCreateTime = 0;
    std::vector<ReportRecord> players;
  };
  // The report as the server packs it: the 20-byte echo head, the 16 bytes
  // of the battle, then 38 bytes per player.
  Bytes packReport(const BattleReport& report) const;
  // Ends the battle: every client gets the report (not a frame, so not recorded).
  void endBattle(const BattleReport& report);

  // Faults: frames never delivered live to a player (recovery still serves
  // them), frames held back until released, a cut connection.
  void dropFrames(int64_t playerId, const std::set<int32_t>& fpsIds);
  void holdFrames(int64_t playerId, bool hold);
  void disconnect(int64_t playerId);

  // Observations.
  // Waits until `done` holds; false once no client has talked with the server
  // (`traffic`) for `stall` of real time.
  bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds stall = kStallLimit) const;
  // Connections accepted and bytes read and messages written so far: it moves
  // on while any client talks with the server.
  int64_t traffic() const;
  int connectionsOf(int64_t playerId) const;
  int recoveryRequestsOf(int64_t playerId) const;
  // The newest frame written to a player's connection, live, resent or released
  // (0 before the first): what the player can hold once its socket is read.
  int32_t lastFpsIdSentTo(int64_t playerId) const;
  std::vector<int16_t> loadingOf(int64_t playerId) const;
  int commandsEchoed() const;
  bool readySent() const;
  // Requests of a player other than the login, loading and recovery ones.
  std::vector<Bytes> requestsOf(int64_t playerId) const;
  std::vector<std::string> failures() const;

  // The recorded stream: [int32 LE length][payload] per message.
  Bytes recording() const;
  bool saveRecording(const std::string& path) const;

 private:
  struct Client {
    int fd = -1;
    int64_t playerId = -1;
    std::string inbox;
    bool holding = false;
    std::vector<Bytes> held;
  };

  void run();
  void acceptClients();
  bool readClient(Client& client);
  void handle(Client& client, const Bytes& request);
  void broadcastFrame(Bytes frame);
  void echoChat(const Client& sender, const Bytes& request);
  void echoTeamSignal(const Client& sender, const Bytes& request);
  // The tutorial's commands in the layouts of their echoes; false when dropped.
  bool echoTutorialCommand(const Bytes& request);
  Bytes buildingEcho(int32_t id, int64_t player, const Bytes& request) const;
  void sendTo(Client& client, const Bytes& payload);
  void sendFrameTo(Client& client, const Bytes& frame);
  void closeClient(Client& client);
  Client* clientOf(int64_t playerId);
  Bytes head(int32_t id, int32_t fpsId, int32_t battleTime, size_t size) const;
  void fail(const std::string& what);

  const Bytes start_;
  const std::vector<int64_t> players_;
  int listenSocket_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopRequested_{false};

  mutable std::mutex mutex_;
  std::vector<Client> clients_;
  int32_t checkResult_ = 1;
  int32_t battleTime_ = 0;
  int32_t nextFpsId_ = 1;
  std::vector<Bytes> history_;  // every frame, index fpsId - 1
  std::vector<Bytes> recorded_;
  bool startRecorded_ = false;
  bool readySent_ = false;
  int commandsEchoed_ = 0;
  int64_t traffic_ = 0;
  bool guideBattle_ = false;
  int tutorialDropped_ = 0;
  std::map<int64_t, std::set<int32_t>> dropped_;
  std::map<int64_t, int> connections_;
  std::map<int64_t, int16_t> teams_;
  std::map<int64_t, int> recoveries_;
  std::map<int64_t, int32_t> lastSent_;
  std::map<int64_t, std::vector<int16_t>> loading_;
  std::map<int64_t, std::vector<Bytes>> requests_;
  std::vector<std::string> failures_;
};

}  // namespace testsupport
