// Plays a scripted two-player battle over the loopback battle server, checks
// that both clients agree on the state hash at every think tick, and writes the
// server's recorded stream: the short recording of Resources/replay.
//   replaymaker OUTPUT
#include <chrono>
#include <cstring>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleNetworkHost.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/BattleStart.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/logic/BattleWire.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "foundation/UnitTypeIds.h"
#include "network/NetManager.h"
#include "support/LoopbackBattleServer.h"

namespace {

using testsupport::LoopbackBattleServer;

constexpr int64_t kNorth = 71001;
constexpr int64_t kSouth = 71002;
constexpr int32_t kEndTime = 75000;

class HeadlessHost final : public BattleNetworkHost {
 public:
  bool runsDelaysAtOnce() const override { return true; }
};

struct Client {
  Client(const char* name, int64_t playerId, uint16_t port) : socket(name) {
    logic.setServices(&services);
    network = std::make_unique<BattleNetwork>(&logic, socket, &host);
    network->setOwnPlayerId(playerId);
    network->setServer(LoopbackBattleServer::host(), port);
    logic.setThinkTickListener([this](const BattleLogic& l) { hashes.push_back(BattleStateHash::compute(l)); });
  }
  ~Client() {
    socket.stop();
    network.reset();
  }
  void send(int32_t id, const BattleWireWriter& body) {
    std::vector<uint8_t> request(4);
    std::memcpy(request.data(), &id, 4);
    request.insert(request.end(), body.bytes().begin(), body.bytes().end());
    socket.send(reinterpret_cast<const ProtocolRequest*>(request.data()), static_cast<unsigned>(request.size()));
  }
  void runFrames(int32_t limit) {
    while (logic.getBattleTime() + BattleLogic::kFrameMs <= logic.getServerTime() && logic.getBattleTime() < limit &&
           logic.runOneFrame()) {
    }
  }

  ReplayBattleServices services;
  BattleLogic logic;
  NetManager socket;
  HeadlessHost host;
  std::unique_ptr<BattleNetwork> network;
  std::vector<uint64_t> hashes;
};

BattleStartPlayer side(int64_t id, int16_t team, const char* name) {
  BattleStartPlayer player;
  player.playerId = id;
  player.name = name;
  player.colorId = team;
  player.team = team;
  player.gold = 3000;
  player.crystal = 500;
  player.missileType = 1001;
  player.choices[0] = {unittype::kAmericanSoldier, 100, 100, 100};
  player.choices[1] = {unittype::kGrizzlyTank, 100, 110, 100};
  return player;
}

// Unit ids follow the list order from 10001: north 10001..10005, south 10006..10010.
std::vector<uint8_t> startMessage() {
  BattleStartMessage start;
  start.roomId = 4242;
  start.battleNumber = 1;
  start.players.push_back(side(kNorth, 1, "North"));
  start.players.push_back(side(kSouth, 2, "South"));
  const struct {
    int64_t owner;
    int16_t type;
    float x, y;
  } units[] = {
      {kNorth, unittype::kMineralFactory, 8, 8},
      {kNorth, unittype::kAmericanSoldier, 12, 10},
      {kNorth, unittype::kAmericanSoldier, 13, 11},
      {kNorth, unittype::kAmericanSoldier, 12, 12},
      {kNorth, unittype::kGrizzlyTank, 14, 9},
      {kSouth, unittype::kMineralFactory, 40, 40},
      {kSouth, unittype::kAmericanSoldier, 36, 38},
      {kSouth, unittype::kAmericanSoldier, 37, 39},
      {kSouth, unittype::kAmericanSoldier, 36, 40},
      {kSouth, unittype::kGrizzlyTank, 38, 36},
      {0, 1101, 24, 24},  // a gold field
  };
  for (const auto& unit : units) start.units.push_back({unit.owner, unit.type, unit.x, unit.y});
  return start.encode();
}

BattleWireWriter moveOrder(std::initializer_list<int32_t> ids, float x, float y) {
  BattleWireWriter body(2);
  size_t at = 2;
  float offset = 0.0f;
  for (const int32_t id : ids) {
    body.put<float>(at, x + offset).put<float>(at + 4, y).put<int32_t>(at + 8, id);
    at += 12;
    offset += 1.0f;
  }
  return body;
}

BattleWireWriter attackOrder(int32_t target, std::initializer_list<int32_t> ids) {
  BattleWireWriter body(4);
  body.put<int32_t>(0, target);
  size_t at = 4;
  for (const int32_t id : ids) body.put<int32_t>((at += 4) - 4, id);
  return body;
}

bool pumpUntil(const std::vector<Client*>& clients, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    for (Client* client : clients) client->socket.recvData();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: replaymaker OUTPUT\n");
    return 2;
  }
  engine::FileUtils::getInstance().setSearchPaths({IRONVALE_BUILD_RESOURCES, IRONVALE_SOURCE_RESOURCES});
  if (!ReplayBattleServices::loadBattleTables()) {
    std::fprintf(stderr, "replaymaker: the battle tables were not found under %s\n", IRONVALE_BUILD_RESOURCES);
    return 1;
  }
  LoopbackBattleServer server(startMessage(), {kNorth, kSouth});
  if (!server.listening()) {
    std::fprintf(stderr, "replaymaker: cannot listen on the loopback address\n");
    return 1;
  }
  server.start();
  int status = 0;
  {
    Client north("North", kNorth, server.port());
    Client south("South", kSouth, server.port());
    const std::vector<Client*> both{&north, &south};
    north.network->start();
    south.network->start();
    if (!pumpUntil(both, [&] { return north.logic.isStarted() && south.logic.isStarted() && server.readySent(); })) {
      std::fprintf(stderr, "replaymaker: the clients did not get into the battle\n");
      return 1;
    }
    struct Order {
      int32_t time;
      Client* client;
      int32_t request;
      BattleWireWriter body;
    };
    const std::vector<Order> script = {
        {10000, &north, 70107, moveOrder({10002, 10003, 10004}, 20, 18)},
        {11000, &south, 70107, moveOrder({10007, 10008, 10009}, 28, 30)},
        {14000, &north, 70107, moveOrder({10005}, 22, 20)},
        {20000, &north, 70108, attackOrder(10007, {10002, 10003, 10004, 10005})},
        {21000, &south, 70108, attackOrder(10002, {10007, 10008, 10009, 10010})},
        {30000, &south, 70109, BattleWireWriter(4).put<int32_t>(0, 10010)},
        {42000, &north, 70107, moveOrder({10002, 10003}, 30, 32)},
        {50000, &north, 70108, attackOrder(10006, {10002, 10003, 10004, 10005})},
        {61000, &south, 70133, BattleWireWriter(4).put<int32_t>(0, 10010)},
    };
    size_t next = 0;
    for (int32_t t = 100; t <= kEndTime && status == 0; t += 100) {
      while (next < script.size() && script[next].time == t) {
        const int echoed = server.commandsEchoed();
        script[next].client->send(script[next].request, script[next].body);
        if (!server.waitUntil([&] { return server.commandsEchoed() > echoed; })) status = 1;
        ++next;
      }
      server.advanceTo(t);
      if (!pumpUntil(both, [&] {
            return north.logic.getLastReceivedFpsId() == server.lastFpsId() &&
                   south.logic.getLastReceivedFpsId() == server.lastFpsId();
          })) {
        status = 1;
      }
      north.runFrames(t);
      south.runFrames(t);
      engine::AutoreleasePool::getInstance().drain();
    }
    if (status != 0 || north.hashes != south.hashes || north.hashes.empty()) {
      std::fprintf(stderr, "replaymaker: the clients disagree or the session stalled\n");
      return 1;
    }
    std::printf("session: %zu think ticks, both clients agree, final hash %016llx\n", north.hashes.size(),
                static_cast<unsigned long long>(north.hashes.back()));
  }
  server.stop();
  const std::vector<uint8_t> recording = BattleReplay::withChecksum(server.recording());
  std::FILE* file = std::fopen(argv[1], "wb");
  const bool written = file != nullptr && std::fwrite(recording.data(), 1, recording.size(), file) == recording.size();
  if (file == nullptr || std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "replaymaker: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("recording: %s (%zu bytes, %d frames, with its checksum)\n", argv[1], recording.size(),
              server.lastFpsId());
  return 0;
}
