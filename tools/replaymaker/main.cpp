// Plays a scripted two-player battle on the packaged two-player map over the
// loopback battle server, checks that both clients agree on the state hash at
// every think tick, and writes the server's recorded stream: the recording of
// Resources/replay. The two armies march to the middle lane, meet and fight;
// the stronger one then takes the other's refinery.
//   replaymaker OUTPUT   (replay it with: ironvale replay OUTPUT --map 1)
#include <chrono>
#include <cstring>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "battle/robot/BattleRobot.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/map/MapManager.h"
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

constexpr int64_t kWest = 71001;
constexpr int64_t kEast = 71002;
// Twin Rivers, the packaged two-player map: the west base is left of the
// map's middle, the east base right of it, two rivers between them.
constexpr int32_t kMapId = 1;
constexpr int32_t kEndTime = 150000;

struct Client {
  Client(const char* name, int64_t playerId, uint16_t port) : socket(name), host(logic, kMapId) {
    logic.setServices(&services);
    BattleRobot::install(logic);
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
  HeadlessBattleHost host;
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

// Unit ids follow the list order from 10001: the west 10001..10007, the east
// 10008..10013, the gold field 10014.
constexpr int32_t kWestRefinery = 10001;
constexpr int32_t kEastRefinery = 10008;

std::vector<uint8_t> startMessage() {
  BattleStartMessage start;
  start.roomId = 4242;
  start.battleNumber = 1;
  start.players.push_back(side(kWest, 1, "West"));
  start.players.push_back(side(kEast, 2, "East"));
  const struct {
    int64_t owner;
    int16_t type;
    float x, y;
  } units[] = {
      {kWest, unittype::kMineralFactory, 30, 70},
      {kWest, unittype::kAmericanSoldier, 36, 62},
      {kWest, unittype::kAmericanSoldier, 37, 63},
      {kWest, unittype::kAmericanSoldier, 36, 64},
      {kWest, unittype::kAmericanSoldier, 38, 62},
      {kWest, unittype::kGrizzlyTank, 38, 64},
      {kWest, unittype::kGrizzlyTank, 39, 63},
      {kEast, unittype::kMineralFactory, 69, 29},
      {kEast, unittype::kAmericanSoldier, 63, 37},
      {kEast, unittype::kAmericanSoldier, 62, 36},
      {kEast, unittype::kAmericanSoldier, 63, 35},
      {kEast, unittype::kAmericanSoldier, 61, 37},
      {kEast, unittype::kGrizzlyTank, 61, 35},
      {0, 1101, 28, 60},  // a gold field by the west base
  };
  for (const auto& unit : units) start.units.push_back({unit.owner, unit.type, unit.x, unit.y});
  return start.encode();
}

// Destinations side by side, one tile apart on x, from (x, y). An attack-move
// carries four more bytes before its formation flag.
BattleWireWriter moveOrder(std::initializer_list<int32_t> ids, float x, float y, bool attacking = false) {
  const size_t head = attacking ? 6 : 2;
  BattleWireWriter body(head);
  size_t at = head;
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
  LoopbackBattleServer server(startMessage(), {kWest, kEast});
  if (!server.listening()) {
    std::fprintf(stderr, "replaymaker: cannot listen on the loopback address\n");
    return 1;
  }
  server.start();
  int status = 0;
  {
    Client west("West", kWest, server.port());
    Client east("East", kEast, server.port());
    const std::vector<Client*> both{&west, &east};
    west.network->start();
    east.network->start();
    if (!pumpUntil(both, [&] { return west.logic.isStarted() && east.logic.isStarted() && server.readySent(); })) {
      std::fprintf(stderr, "replaymaker: the clients did not get into the battle\n");
      return 1;
    }
    if (!west.host.isMapReady() || west.logic.getMapManager().getTilesPerSide() < 2) {
      std::fprintf(stderr, "replaymaker: map %d was not loaded: %s\n", kMapId, west.host.getMapError().c_str());
      return 1;
    }
    struct Order {
      int32_t time;
      Client* client;
      int32_t request;
      BattleWireWriter body;
    };
    const std::vector<Order> script = {
        // Both armies march to the muster points of the middle lane.
        {10000, &west, 70110, moveOrder({10002, 10003, 10004, 10005, 10006, 10007}, 43, 56, true)},
        {10500, &east, 70110, moveOrder({10009, 10010, 10011, 10012, 10013}, 52, 45, true)},
        // One east rifleman holds its ground, then is released again.
        {24000, &east, 70109, BattleWireWriter(4).put<int32_t>(0, 10012)},
        // They advance on each other and fight wherever they meet.
        {26000, &west, 70110, moveOrder({10002, 10003, 10004, 10005, 10006, 10007}, 52, 45, true)},
        {26500, &east, 70110, moveOrder({10009, 10010, 10011, 10013}, 43, 56, true)},
        {40000, &east, 70133, BattleWireWriter(4).put<int32_t>(0, 10012)},
        // Both go for the other's refinery with what is left of them.
        {45000, &east, 70108, attackOrder(kWestRefinery, {10009, 10010, 10011, 10012, 10013})},
        {70000, &west, 70108, attackOrder(kEastRefinery, {10002, 10003, 10004, 10005, 10006, 10007})},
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
            return west.logic.getLastReceivedFpsId() == server.lastFpsId() &&
                   east.logic.getLastReceivedFpsId() == server.lastFpsId();
          })) {
        status = 1;
      }
      west.runFrames(t);
      east.runFrames(t);
      engine::AutoreleasePool::getInstance().drain();
      if (west.logic.isEnded() && east.logic.isEnded()) break;
    }
    if (status != 0 || west.hashes != east.hashes || west.hashes.empty()) {
      std::fprintf(stderr, "replaymaker: the clients disagree or the session stalled\n");
      return 1;
    }
    if (west.logic.isEnded()) {
      std::printf("session: team %d wins at %d ms\n", west.logic.getWinnerTeam(), west.logic.getBattleTime());
    }
    std::printf("session: %zu think ticks, both clients agree, final hash %016llx\n", west.hashes.size(),
                static_cast<unsigned long long>(west.hashes.back()));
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
