// One echo stream, cut into arrivals in different ways: every client must carry
// out the same commands at every think tick, whether it runs frames as soon as a
// message arrives, waits for whole frames, or catches up after a long silence.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "StreamTestKit.h"
#include "battle/robot/BattleRobot.h"
#include "battle/logic/BattleStateHash.h"
#include "engine/base/Clock.h"
#include "network/NetManager.h"

using namespace streamtest;

namespace {

using Bytes = std::vector<uint8_t>;

struct TickHash {
  int32_t time;
  uint64_t hash;
  bool operator==(const TickHash& other) const { return time == other.time && hash == other.hash; }
};

void PrintTo(const TickHash& tick, std::ostream* out) { *out << tick.time << ":" << std::hex << tick.hash << std::dec; }

Bytes idList(std::initializer_list<int32_t> ids) {
  BattleWireWriter body(0);
  for (const int32_t id : ids) body.append<int32_t>(id);
  return body.bytes();
}

Bytes moveBody(int32_t unit, float x, float y) {
  return BattleWireWriter(14).put<int16_t>(0, 0).put<float>(2, x).put<float>(6, y).put<int32_t>(10, unit).bytes();
}

constexpr int32_t kStreamEnd = 6000;

// Both teams hold a building, so the battle goes on; the second player is a
// robot, whose recorded events join the state hash.
Bytes bothTeamsStart() {
  BattleStartMessage start = twoPlayerStart();
  start.units.push_back({kSecond, static_cast<int16_t>(kBarrack), 30.0f, 30.0f});
  start.players[1].robotFlag = 1;
  return start.encode();
}

// A team signal to gather: no frame number, stamped with its battle time.
Bytes gatherSignal(int32_t stamp, int64_t sender) {
  BattleWireWriter out(32);
  out.put<int32_t>(0, 80127).put<int32_t>(4, -1).put<int32_t>(8, stamp).put<int64_t>(12, sender);
  out.put<int16_t>(20, 3).put<int16_t>(22, 1).put<float>(24, 12.0f).put<float>(28, 14.0f);
  return out.bytes();
}

// A server's stream: the start message, then for every 100 ms the command
// echoes stamped with that time and the frame end closing it. Some frames hold
// two or three echoes with one stamp.
std::vector<Bytes> echoStream() {
  std::vector<Bytes> stream;
  stream.push_back(bothTeamsStart());
  int32_t fps = 0;
  const auto add = [&](int32_t id, int32_t stamp, int64_t sender, const Bytes& body) {
    stream.push_back(echo(id, ++fps, stamp, sender, body));
  };
  for (int32_t t = 100; t <= kStreamEnd; t += 100) {
    if (t == 500) {
      add(80107, t, kFirst, moveBody(10001, 9.0f, 9.0f));
      add(80109, t, kSecond, idList({10002}));
    }
    if (t == 1200) add(80108, t, kSecond, idList({10001, 10002}));
    if (t == 2500) stream.push_back(gatherSignal(t, kFirst));  // the robots hear it at 2500 on every client
    if (t == 1900) {
      add(80107, t, kSecond, moveBody(10002, 30.0f, 31.0f));
      add(80133, t, kFirst, idList({10001}));
      add(80109, t, kFirst, idList({10001}));
    }
    stream.push_back(headOnly(80800, ++fps, t));
  }
  return stream;
}

// One client of the battle with no socket behind it: the test hands it the
// stream's messages as the receive pump would.
class Receiver {
 public:
  Receiver() : socket("ArrivalTest") {
    services.factory = [this](int32_t type) { return factory.make(type); };
    services.install(logic);
    BattleRobot::install(logic);
    network = std::make_unique<BattleNetwork>(&logic, socket, &host);
    network->setOwnPlayerId(kFirst);
    // The battle begins at once; the start message starts the logic (its
    // fallback start runs without delay here).
    logic.setStartDelay(0);
    logic.setThinkTickListener([this](const BattleLogic& l) {
      hashes.push_back({l.getBattleTime(), BattleStateHash::compute(l)});
      executedFrames.push_back(l.getLastExecutedFpsId());
    });
  }
  ~Receiver() { network.reset(); }

  void receive(Bytes message) {
    network->deliver(message.data(), static_cast<unsigned>(message.size()));
  }
  // Every frame the known battle time allows.
  void runAllowed() {
    while (logic.getBattleTime() + BattleLogic::kFrameMs <= logic.getServerTime() && logic.runOneFrame()) {
    }
  }

  UnitFactory factory;
  logictest::RecordingServices services;
  BattleLogic logic;
  NetManager socket;
  RecordingHost host;
  std::unique_ptr<BattleNetwork> network;
  std::vector<TickHash> hashes;
  std::vector<int32_t> executedFrames;  // the last frame carried out, per think tick
};

struct ArrivalCase {
  const char* name;
  // Called with each message in stream order; may run the logic.
  std::function<void(Receiver&, Bytes)> onMessage;
  // Called once the whole stream has arrived.
  std::function<void(Receiver&)> atEnd;
};

// Device frames of 25 ms until the logic reaches the end of the stream.
void updateToEnd(Receiver& r) {
  for (int i = 0; i < 2000 && r.logic.getBattleTime() < kStreamEnd; ++i) r.logic.update(0.025f);
}

const ArrivalCase kArrivals[] = {
    {"whole stream first", [](Receiver& r, Bytes m) { r.receive(std::move(m)); },
     [](Receiver& r) { r.runAllowed(); }},
    {"runs after every message, echoes of one stamp split across frames",
     [](Receiver& r, Bytes m) {
       r.receive(std::move(m));
       r.runAllowed();
     },
     [](Receiver& r) { r.runAllowed(); }},
    {"device frames between messages",
     [](Receiver& r, Bytes m) {
       r.receive(std::move(m));
       r.logic.update(0.025f);
     },
     updateToEnd},
    {"silent for almost five seconds, then catches up at the hundredfold speed",
     [](Receiver& r, Bytes m) {
       const int32_t stamp = BattleWireReader(m.data(), m.size()).i32(8);
       r.receive(std::move(m));
       if (stamp > 4600) r.logic.update(0.025f);
     },
     updateToEnd},
};

TEST(StreamArrival, EveryWayOfCuttingTheStreamGivesTheSameHashAtEveryTick) {
  PoolDrain drain;
  engine::ManualClock clock;
  engine::setWallClock(&clock);
  StreamTables tables;
  std::vector<TickHash> reference;
  for (const ArrivalCase& arrival : kArrivals) {
    SCOPED_TRACE(arrival.name);
    Receiver receiver;
    for (Bytes& message : echoStream()) arrival.onMessage(receiver, std::move(message));
    arrival.atEnd(receiver);
    EXPECT_EQ(receiver.logic.getBattleTime(), kStreamEnd);
    ASSERT_EQ(receiver.hashes.size(), static_cast<size_t>(kStreamEnd / 100));
    // Echoes run at the tick of their stamp: at 500 ms the two orders (frames 5
    // and 6) and the frame end after them (7); at 1900 ms the three orders and
    // their frame end (frame 25).
    EXPECT_EQ(receiver.executedFrames[4], 7);
    EXPECT_EQ(receiver.executedFrames[18], 25);
    if (reference.empty()) {
      reference = receiver.hashes;
      // The orders did run at their stamped ticks and changed the state.
      EXPECT_NE(reference[3].hash, reference[4].hash);
    } else {
      EXPECT_EQ(receiver.hashes, reference);
    }
  }
  engine::setWallClock(nullptr);
}

TEST(StreamArrival, AnEchoStampedForAClosedTimeRunsRightAfterIt) {
  PoolDrain drain;
  engine::ManualClock clock;
  engine::setWallClock(&clock);
  StreamTables tables;
  Receiver receiver;
  receiver.receive(bothTeamsStart());
  receiver.receive(headOnly(80800, 1, 100));
  receiver.receive(headOnly(80800, 2, 200));
  EXPECT_EQ(receiver.logic.getServerTime(), 200);
  // An echo stamped 150 after the frame end of 200, and a frame end that goes back.
  receiver.receive(echo(80109, 3, 150, kFirst, idList({10001})));
  receiver.receive(headOnly(80800, 4, 120));
  EXPECT_EQ(receiver.logic.getServerTime(), 200);  // the known time never moves back
  ASSERT_EQ(receiver.logic.getServerCommands().size(), 4u);
  EXPECT_EQ(receiver.logic.getServerCommands()[2].battleTime, 201);
  EXPECT_EQ(receiver.logic.getServerCommands()[3].battleTime, 201);
  engine::setWallClock(nullptr);
}

// A teammate's offline notice makes the client send its battle report at once,
// at whatever logic time the notice happens to arrive; reading the report's
// idle marks must change no logic state. The player who never acted becomes
// idle at the think tick of three minutes on every client alike.
TEST(StreamArrival, AnOfflineNoticeAtAnyMomentChangesNoLogicState) {
  PoolDrain drain;
  engine::ManualClock clock;
  engine::setWallClock(&clock);
  StreamTables tables;
  constexpr int32_t kEnd = 181000;
  Receiver notified;
  Receiver quiet;
  for (Receiver* r : {&notified, &quiet}) {
    r->receive(bothTeamsStart());
    for (int32_t f = 1; f * 100 <= kEnd; ++f) r->receive(headOnly(80800, f, f * 100));
  }
  BattleWireWriter offline(20);
  offline.put<int32_t>(0, 80123).put<int32_t>(4, -1).put<int64_t>(12, kSecond);
  for (const int32_t at : {179950, 180050}) {
    while (notified.logic.getBattleTime() < at && notified.logic.runOneFrame()) {
    }
    notified.receive(offline.bytes());
  }
  notified.runAllowed();
  quiet.runAllowed();
  ASSERT_EQ(notified.logic.getBattleTime(), kEnd);
  EXPECT_EQ(notified.hashes, quiet.hashes);
  EXPECT_TRUE(quiet.logic.getPlayer(kFirst)->getDazed());
  engine::setWallClock(nullptr);
}

}  // namespace
