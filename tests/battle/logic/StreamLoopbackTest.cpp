// Whole battles over real TCP against the loopback battle server: two clients
// with the same scripted commands reach the same state hash at every tick, also
// when one of them loses frames, falls behind or loses its connection.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <thread>

#include "StreamTestKit.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/BattleStateHash.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "network/NetManager.h"
#include "support/LoopbackBattleServer.h"

using namespace streamtest;
using testsupport::LoopbackBattleServer;

namespace {

struct TickHash {
  int32_t time;
  uint64_t hash;
  bool operator==(const TickHash& other) const { return time == other.time && hash == other.hash; }
};

void PrintTo(const TickHash& tick, std::ostream* out) { *out << tick.time << ":" << std::hex << tick.hash << std::dec; }

// One client of the battle: its socket, logic, link and the hash of every tick.
class Client {
 public:
  Client(const char* name, int64_t id, const LoopbackBattleServer& server) : playerId(id), socket(name) {
    services.factory = [this](int32_t type) { return factory.make(type); };
    services.install(logic);
    network = std::make_unique<BattleNetwork>(&logic, socket, &host);
    network->setOwnPlayerId(id);
    logic.setThinkTickListener(
        [this](const BattleLogic& l) { hashes.push_back({l.getBattleTime(), BattleStateHash::compute(l)}); });
    network->setServer(LoopbackBattleServer::host(), server.port());
  }
  ~Client() {
    socket.stop();
    network.reset();
  }
  // Runs every frame the server's battle time allows (at most `limit`).
  void runFrames(int32_t limit) {
    while (logic.getBattleTime() + BattleLogic::kFrameMs <= logic.getServerTime() &&
           logic.getBattleTime() < limit && logic.runOneFrame()) {
    }
  }
  void sendCommand(int32_t id, const std::vector<uint8_t>& body) {
    BattleWireWriter request(4);
    request.put<int32_t>(0, id);
    request.bytes().insert(request.bytes().end(), body.begin(), body.end());
    socket.send(reinterpret_cast<const ProtocolRequest*>(request.bytes().data()),
                static_cast<unsigned>(request.bytes().size()));
  }

  const int64_t playerId;
  UnitFactory factory;
  logictest::RecordingServices services;
  BattleLogic logic;
  NetManager socket;
  RecordingHost host;
  std::unique_ptr<BattleNetwork> network;
  std::vector<TickHash> hashes;
};

// Both teams hold a building, so the battle goes on.
BattleStartMessage sessionStart() {
  BattleStartMessage start = twoPlayerStart();
  start.units.push_back({kSecond, static_cast<int16_t>(kBarrack), 30.0f, 30.0f});
  return start;
}

class StreamLoopback : public ::testing::Test {
 protected:
  StreamLoopback() : server(sessionStart().encode(), {kFirst, kSecond}) {
    engine::setWallClock(&clock);
    clock.setMicroseconds(2000000000000LL);
    server.start();
  }
  ~StreamLoopback() override {
    first.reset();
    second.reset();
    server.stop();
    engine::setWallClock(nullptr);
  }

  void connectBoth() {
    first = std::make_unique<Client>("BattleA", kFirst, server);
    second = std::make_unique<Client>("BattleB", kSecond, server);
    first->network->start();
    second->network->start();
    ASSERT_TRUE(pumpUntil([&] { return first->logic.isStarted() && second->logic.isStarted(); }));
    ASSERT_TRUE(pumpUntil([&] { return server.readySent(); }));
  }
  // Pumps both clients' links until `done` holds; false once neither the
  // server nor what the clients received has moved for the stall bound.
  bool pumpUntil(const std::function<bool()>& done) {
    return testsupport::waitWithProgress(
        done,
        [this] {
          int64_t moved = server.traffic();
          for (const Client* c : {first.get(), second.get()}) {
            if (c != nullptr) moved += c->logic.getLastReceivedFpsId();
          }
          return moved;
        },
        testsupport::kStallLimit, [this] {
          for (Client* c : {first.get(), second.get()}) {
            if (c != nullptr) c->socket.recvData();
          }
        });
  }
  bool caughtUp(const Client& c) const { return c.logic.getLastReceivedFpsId() == server.lastFpsId(); }
  void command(Client& c, int32_t id, const std::vector<uint8_t>& body) {
    const int echoed = server.commandsEchoed();
    c.sendCommand(id, body);
    ASSERT_TRUE(server.waitUntil([&] { return server.commandsEchoed() > echoed; }));
  }
  // The scripted session: orders of both players, battle time announced in
  // steps of 100 ms up to `endTime`; `each` runs after every step.
  void play(int32_t endTime, const std::function<void(int32_t)>& each) {
    for (int32_t t = 100; t <= endTime; t += 100) {
      if (t == 9000) {
        command(*first, 70107, BattleWireWriter(14).put<int16_t>(0, 0).put<float>(2, 9.0f).put<float>(6, 9.0f)
                                   .put<int32_t>(10, 10001).bytes());
      }
      if (t == 9500) command(*second, 70109, BattleWireWriter(4).put<int32_t>(0, 10002).bytes());
      if (t == 10300) {
        command(*second, 70108, BattleWireWriter(8).put<int32_t>(0, 10001).put<int32_t>(4, 10002).bytes());
      }
      if (t == 11100) command(*first, 70133, BattleWireWriter(4).put<int32_t>(0, 10001).bytes());
      server.advanceTo(t);
      each(t);
    }
  }
  // A client that lost the newest frame only learns of it from the next one, so
  // a lossy step waits for every frame the server did write to each client. One
  // frame short is not enough: a command echo and the frame end after it carry
  // the same battle time, and a client holding only the echo would run that tick
  // without the frame end while the other client runs it with both.
  void runBothInStep(int32_t t, bool lossy = false) {
    const auto ready = [&](const Client& c) {
      return caughtUp(c) || (lossy && c.logic.getLastReceivedFpsId() >= server.lastFpsIdSentTo(c.playerId));
    };
    ASSERT_TRUE(pumpUntil([&] { return ready(*first) && ready(*second); }))
        << "at " << t << ": frames " << first->logic.getLastReceivedFpsId() << " and "
        << second->logic.getLastReceivedFpsId() << " of " << server.lastFpsId() << ", recovery asked "
        << server.recoveryRequestsOf(kFirst) << "/" << server.recoveryRequestsOf(kSecond) << ", pending "
        << first->network->isRecoveryRequested() << second->network->isRecoveryRequested();
    first->runFrames(t);
    second->runFrames(t);
  }

  PoolDrain drain;
  engine::ManualClock clock;
  LoopbackBattleServer server;
  std::unique_ptr<Client> first;
  std::unique_ptr<Client> second;
};

TEST_F(StreamLoopback, TwoClientsReachTheSameHashAtEveryTick) {
  ASSERT_TRUE(server.listening());
  connectBoth();
  EXPECT_EQ(server.loadingOf(kFirst), (std::vector<int16_t>{10, 30, 60, 100}));
  play(12000, [&](int32_t t) { runBothInStep(t); });
  ASSERT_EQ(first->logic.getBattleTime(), 12000);
  // Think ticks from the battle's begin at 8500 ms.
  ASSERT_EQ(first->hashes.size(), 35u);
  EXPECT_EQ(first->hashes, second->hashes);
  EXPECT_EQ(first->logic.getLastExecutedFpsId(), second->logic.getLastExecutedFpsId());
  // The orders did run: the hash differs from a battle without them.
  EXPECT_NE(first->hashes[4].hash, first->hashes[5].hash);
  EXPECT_TRUE(server.failures().empty());
}

// The server stamps every echo of a frame with that frame's time. A client that
// runs frames as soon as an echo arrives must wait for the frame end before it
// runs that time, or it would carry out the first order a think tick before the
// second while the other client runs both together.
TEST_F(StreamLoopback, AClientRunningOnEveryEchoAgreesWithOneThatWaitsForFrameEnds) {
  connectBoth();
  const auto runEagerly = [&] {
    ASSERT_TRUE(pumpUntil([&] {
      first->runFrames(20000);
      return caughtUp(*first);
    }));
    first->runFrames(20000);
  };
  for (int32_t t = 100; t <= 11000; t += 100) {
    if (t == 9100 || t == 10200) {
      command(*first, 70107, BattleWireWriter(14).put<int16_t>(0, 0).put<float>(2, 9.0f).put<float>(6, 9.0f)
                                 .put<int32_t>(10, 10001).bytes());
      runEagerly();
      command(*second, 70109, BattleWireWriter(4).put<int32_t>(0, 10002).bytes());
      runEagerly();
    }
    server.advanceTo(t);
    runEagerly();
    ASSERT_TRUE(pumpUntil([&] { return caughtUp(*second); }));
    second->runFrames(t);
  }
  ASSERT_EQ(first->logic.getBattleTime(), 11000);
  EXPECT_EQ(first->hashes, second->hashes);
}

// The logic's own requests go out on the battle socket: when the last building
// of the second team falls, each client sends the end notice and its battle
// report, and the server reads exactly the bytes the client wrote.
TEST_F(StreamLoopback, TheBattleEndReachesTheServerByteForByte) {
  connectBoth();
  std::vector<std::vector<uint8_t>> sent;
  first->network->setRequestObserver([&](const std::vector<uint8_t>& r) {
    const int32_t id = requestId(r);
    if (id == 70023 || id == 70026) sent.push_back(r);
  });
  play(9000, [&](int32_t t) { runBothInStep(t); });
  for (Client* c : {first.get(), second.get()}) {
    for (auto& unit : c->factory.units) {
      if (unit->getUnitType() == kBarrack) unit->hp = 0;
    }
  }
  server.advanceTo(9100);
  runBothInStep(9100);
  ASSERT_TRUE(first->logic.isEnded());
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(requestId(sent[0]), 70023);
  EXPECT_EQ(BattleWireReader(sent[0].data(), sent[0].size()).i16(4), 1);  // the winning team
  EXPECT_EQ(requestId(sent[1]), 70026);
  const auto endRequests = [&] {
    std::vector<std::vector<uint8_t>> received;
    for (const std::vector<uint8_t>& r : server.requestsOf(kFirst)) {
      if (requestId(r) == 70023 || requestId(r) == 70026) received.push_back(r);
    }
    return received;
  };
  ASSERT_TRUE(server.waitUntil([&] { return endRequests().size() >= sent.size(); }));
  EXPECT_EQ(endRequests(), sent);
}

TEST_F(StreamLoopback, AClientThatLosesFramesRecoversThemAndTheHashes) {
  connectBoth();
  server.dropFrames(kSecond, {6, 86, 92, 94, 110});
  play(12000, [&](int32_t t) { runBothInStep(t, true); });
  server.advanceTo(12100);
  runBothInStep(12000);
  EXPECT_GE(server.recoveryRequestsOf(kSecond), 1);
  EXPECT_EQ(server.recoveryRequestsOf(kFirst), 0);
  EXPECT_EQ(first->hashes, second->hashes);
  EXPECT_EQ(second->logic.getLastReceivedFpsId(), server.lastFpsId());
}

TEST_F(StreamLoopback, AClientFiveSecondsBehindCatchesUpAtTheHundredfoldSpeed) {
  connectBoth();
  play(9000, [&](int32_t t) { runBothInStep(t); });
  server.holdFrames(kSecond, true);
  play(14000, [&](int32_t t) {
    if (t <= 9000) return;
    ASSERT_TRUE(pumpUntil([&] { return caughtUp(*first); }));
    first->runFrames(t);
  });
  server.holdFrames(kSecond, false);
  ASSERT_TRUE(pumpUntil([&] { return caughtUp(*second); }));
  // Device frames of 25 ms: the first shows the lead of 5 s and switches to 100.
  second->logic.update(0.025f);
  EXPECT_EQ(second->logic.getCatchUpSpeed(), 100);
  EXPECT_TRUE(second->logic.isRecovering());
  for (int i = 0; i < 400 && second->logic.getBattleTime() < 14000; ++i) second->logic.update(0.025f);
  EXPECT_EQ(second->logic.getBattleTime(), 14000);
  EXPECT_EQ(second->logic.getCatchUpSpeed(), 1);
  EXPECT_FALSE(second->logic.isRecovering());
  // In step again: the next second runs frame by frame with the first client.
  for (int32_t t = 14100; t <= 15000; t += 100) {
    server.advanceTo(t);
    ASSERT_TRUE(pumpUntil([&] { return caughtUp(*first) && caughtUp(*second); }));
    first->runFrames(t);
    for (int i = 0; i < 8 && second->logic.getBattleTime() < t; ++i) second->logic.update(0.025f);
    EXPECT_EQ(second->logic.getCatchUpSpeed(), 1);
  }
  EXPECT_EQ(second->logic.getBattleTime(), 15000);
  EXPECT_EQ(first->hashes, second->hashes);
}

TEST_F(StreamLoopback, TheWatchReconnectsASilentLinkAndTheFramesComeBack) {
  connectBoth();
  play(9000, [&](int32_t t) { runBothInStep(t); });
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  // Silence of 4 s: the next 3-second check asks the socket to reconnect.
  clock.advanceMilliseconds(4000);
  server.dropFrames(kFirst, {92, 93, 94});  // lost while the link is being replaced
  scheduler->update(3.0f);
  ASSERT_TRUE(pumpUntil([&] { return server.connectionsOf(kFirst) == 2; }));
  play(10000, [&](int32_t t) {
    if (t > 9000) runBothInStep(t, true);
  });
  server.advanceTo(10100);
  runBothInStep(10000);
  EXPECT_GE(server.recoveryRequestsOf(kFirst), 1);
  EXPECT_EQ(first->hashes, second->hashes);
  EXPECT_TRUE(first->host.boxes.empty());
}

TEST_F(StreamLoopback, ADroppedConnectionShowsTheBoxWhoseReconnectRecovers) {
  connectBoth();
  play(9000, [&](int32_t t) { runBothInStep(t); });
  server.disconnect(kFirst);
  ASSERT_TRUE(pumpUntil([&] { return !first->host.boxes.empty(); }));
  const BattleBoxRequest box = first->host.boxes.front();
  EXPECT_EQ(box.cancelText, "重新连接");
  EXPECT_EQ(box.content, "您与战斗服务器已失去连接，请检查您的网络。");
  EXPECT_TRUE(box.closeButton);
  server.advanceTo(9300);  // frames the first client misses while away
  box.onCancel();          // "reconnect": a new connect repeats the handshake
  ASSERT_TRUE(pumpUntil([&] { return server.connectionsOf(kFirst) == 2 && caughtUp(*first); }));
  EXPECT_FALSE(first->network->isBoxShown());
  play(10000, [&](int32_t t) {
    if (t > 9000) runBothInStep(t);
  });
  EXPECT_EQ(server.recoveryRequestsOf(kFirst), 1);
  EXPECT_EQ(first->hashes, second->hashes);
}

TEST_F(StreamLoopback, TheRecordedStreamReplaysToTheSameHashes) {
  connectBoth();
  play(12000, [&](int32_t t) { runBothInStep(t); });
  const std::vector<uint8_t> recording = server.recording();
  UnitFactory replayFactory;
  logictest::RecordingServices replayServices;
  replayServices.factory = [&](int32_t type) { return replayFactory.make(type); };
  std::vector<TickHash> replayed;
  const BattleReplayResult result = BattleReplay::run(
      recording, &replayServices, {},
      [&](const BattleLogic& l, uint64_t hash) { replayed.push_back({l.getBattleTime(), hash}); });
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.endTime, 12000);
  EXPECT_EQ(result.frames, 480);
  EXPECT_EQ(result.lastFrame, server.lastFpsId());
  EXPECT_EQ(replayed, first->hashes);
  ASSERT_FALSE(first->hashes.empty());
  EXPECT_EQ(result.finalHash, first->hashes.back().hash);

  // A truncated recording stops with a clear error and plays nothing.
  std::vector<uint8_t> cut(recording.begin(), recording.end() - 5);
  const BattleReplayResult damaged = BattleReplay::run(cut, &replayServices);
  EXPECT_FALSE(damaged.ok);
  EXPECT_NE(damaged.error.find("cut short"), std::string::npos) << damaged.error;
  EXPECT_EQ(damaged.frames, 0);
}

}  // namespace
