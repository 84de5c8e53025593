#pragma once
// A live battle scene on the loopback battle server, in the screen-test
// harness's window and on its virtual clock, started and past its start
// animation, with the requests it sends kept in order and an order driver
// that plays it: the fixture of the touch, order and camera tests. The start message gives the own player
// (the first) and an enemy real unit types of the packaged tables, far enough
// apart that their touch boxes never overlap.
#include <algorithm>
#include <cstring>
#include <string>
#include <functional>
#include <memory>
#include <vector>

#include "SceneTestKit.h"
#include "battle/unit/ReplayBattleServices.h"
#include "support/BattleOrderDriver.h"
#include "support/ScreenHarness.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSetting.h"
#include "battle/logic/BattleStart.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "network/NetManager.h"
#include "battle/logic/BattleWire.h"
#include "battle/map/MapManager.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Soldier.h"
#include "battle/unit/Unit.h"
#include "foundation/CFGUnit.h"
#include "engine/platform/SettingsStore.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/widgets/ScrollView.h"
#include "info/PlayerInfo.h"
#include "support/FrameStepping.h"
#include "support/LoopbackBattleServer.h"

namespace scenetest {

constexpr int64_t kOwn = 1001;
constexpr int64_t kEnemy = 1002;
constexpr int kLiveMap = 1;  // the packaged two-player map (data 1001)

struct StartUnit {
  int64_t owner;
  int16_t type;
  float tileX;
  float tileY;
};

inline BattleStartPlayer startPlayer(int64_t id, int16_t team, int16_t colour) {
  BattleStartPlayer p;
  p.playerId = id;
  p.name = "P" + std::to_string(id);
  p.colorId = colour;
  p.team = team;
  p.gold = 5000;
  p.crystal = 500;
  p.missileType = 1001;
  return p;
}

// Unit types of the packaged tables.
constexpr int16_t kRifleman = 21001;
constexpr int16_t kGrizzly = 22001;
constexpr int16_t kFlak = 22002;  // fires at aircraft only
constexpr int16_t kHarvester = 20001;
constexpr int16_t kFlyMan = 23001;
constexpr int16_t kBarrack = 11003;
constexpr int16_t kRefinery = 11010;

// The default battle, shown around the map's middle (tile (50, 50) is the
// map point (1750, 1050)): on the left three own riflemen in a row, a tank, a
// flak tank, a harvester, a flying man, a barrack and a refinery; on the
// right, beyond every own unit's reach, an enemy rifleman; an enemy barrack
// farther off.
inline std::vector<StartUnit> defaultUnits() {
  return {
      {kOwn, kRifleman, 42.0f, 58.0f},   {kOwn, kRifleman, 44.0f, 56.0f}, {kOwn, kRifleman, 46.0f, 54.0f},
      {kOwn, kGrizzly, 40.0f, 52.0f},    {kOwn, kFlak, 52.0f, 56.0f},     {kOwn, kHarvester, 44.0f, 64.0f},
      {kOwn, kFlyMan, 44.0f, 48.0f},     {kOwn, kBarrack, 34.0f, 54.0f},  {kOwn, kRefinery, 52.0f, 60.0f},
      {kEnemy, kRifleman, 59.0f, 41.0f}, {kEnemy, kBarrack, 70.0f, 40.0f},
  };
}
// Transport planes: the packaged tables have no row for them yet, so a test
// that holds the unit table adds one (the flying man's row with a load).
constexpr int16_t kTransportPlane = 23005;
inline void addTransportPlaneRow() {
  CFGUnit plane = *CFGUnit::getConfig(kFlyMan);
  plane.id = kTransportPlane;
  plane.loadCapacity = 10;
  plane.airBulletId = 0;
  plane.groundBulletId = 0;
  CFGUnit::array.push_back(plane);
}

// Empty ground on screen.
const engine::Vec2 kGround(1750.0f, 700.0f);
const engine::Vec2 kMapMiddle(1750.0f, 1050.0f);

// Whether two lists of think-tick hashes (two clients, or a client and a
// replay) agree over more than `atLeast` ticks that both reached.
inline ::testing::AssertionResult sameHashesOver(const std::vector<TickHash>& a, const std::vector<TickHash>& b,
                                                 size_t atLeast) {
  const size_t common = std::min(a.size(), b.size());
  if (common <= atLeast) return ::testing::AssertionFailure() << "only " << common << " ticks in common";
  for (size_t i = 0; i < common; ++i) {
    if (!(a[i] == b[i])) {
      return ::testing::AssertionFailure() << "tick " << i << " differs: " << a[i].time << ":" << a[i].hash
                                           << " against " << b[i].time << ":" << b[i].hash;
    }
  }
  return ::testing::AssertionSuccess();
}

// The think-tick hashes of a recording replayed on the live map; empty, with
// the reason in `error`, when the replay refuses it.
inline std::vector<TickHash> replayedHashes(const std::vector<uint8_t>& recording, std::string& error) {
  std::vector<TickHash> replayed;
  ReplayBattleServices services;
  const BattleReplayResult result = BattleReplay::run(
      recording, &services, kLiveMap, {},
      [&](const BattleLogic& logic, uint64_t hash) { replayed.push_back({logic.getBattleTime(), hash}); });
  engine::AutoreleasePool::getInstance().drain();
  if (!result.ok) {
    error = result.error;
    replayed.clear();
  }
  return replayed;
}

// The enemy's client without a scene.
class HeadlessClient {
 public:
  explicit HeadlessClient(const testsupport::LoopbackBattleServer& server, int64_t ownId = kEnemy)
      : socket("BattleHeadless"), host(logic, kLiveMap) {
    logic.setServices(&services);
    network = std::make_unique<BattleNetwork>(&logic, socket, &host);
    network->setOwnPlayerId(ownId);
    logic.setThinkTickListener(
        [this](const BattleLogic& l) { hashes.push_back({l.getBattleTime(), BattleStateHash::compute(l)}); });
    network->setServer(testsupport::LoopbackBattleServer::host(), server.port());
    network->start();
  }
  ~HeadlessClient() {
    socket.stop();
    network.reset();
  }
  // Every frame the server's battle time allows.
  void runFrames() {
    while (logic.getBattleTime() + BattleLogic::kFrameMs <= logic.getServerTime() && logic.runOneFrame()) {
    }
  }

  ReplayBattleServices services;
  BattleLogic logic;
  NetManager socket;
  HeadlessBattleHost host;
  std::unique_ptr<BattleNetwork> network;
  std::vector<TickHash> hashes;
};

class LiveSceneFixture : public ::testing::Test {
 protected:
  static constexpr float kFrameSeconds = 0.02f;

  void SetUp() override {
    // A unit manager left by an earlier test goes while its event
    // subscription is still registered, before the harness resets the engine.
    Singleton<BattleUnitManager>::singletonClearFunc();
    harness = std::make_unique<testsupport::ScreenHarness>();
    ASSERT_TRUE(ReplayBattleServices::loadBattleTables());
    CFGMap::load(false);
    BattleScreens::install(&screens);
    BattleGuides::install(&screens);
    setSwitch(1, false);
    setSwitch(3, true);
  }
  void TearDown() override {
    driver.reset();
    if (scene != nullptr) {
      SceneBase::create()->enter();
      frame();
      scene.reset();
    }
    server.reset();
    PlayerInfo::instance(true)->setPlayerId(0);
    Singleton<BattleUnitManager>::singletonClearFunc();
    BattleScreens::install(nullptr);
    BattleGuides::install(nullptr);
    Singleton<GameController>::singletonClearFunc();
    // The switches go back to their first-run defaults with the settings store.
    Singleton<BattleSetting>::singletonClearFunc();
    harness.reset();
    engine::AutoreleasePool::getInstance().drain();
  }

  void frame() { harness->frame(kFrameSeconds); }
  static void setSwitch(int n, bool on) {
    engine::SettingsStore::getInstance().setStringForKey(BattleSetting::keyFor(n), on ? "1" : "0");
    BattleSetting::instance(true)->reload();
  }

  // Connects and waits until the link has started the battle (the start
  // delay still runs, its overlay up).
  void connect(const std::vector<StartUnit>& units = defaultUnits(),
               const std::vector<int64_t>& loadingPlayers = {kOwn}) {
    BattleStartMessage start;
    start.roomClass = 42;
    start.players.push_back(startPlayer(kOwn, 1, 1));
    start.players.push_back(startPlayer(kEnemy, 2, 2));
    for (const BattleStartPlayer& player : morePlayers) start.players.push_back(player);
    for (const StartUnit& unit : units) start.units.push_back({unit.owner, unit.type, unit.tileX, unit.tileY});
    if (editStart) editStart(start);
    server = std::make_unique<testsupport::LoopbackBattleServer>(start.encode(), loadingPlayers);
    // The server knows every player's team, as a battle server does.
    for (const BattleStartPlayer& player : start.players) server->setTeam(player.playerId, player.team);
    server->start();
    ASSERT_TRUE(server->listening());
    PlayerInfo::instance(true)->setPlayerId(kOwn);
    scene = engine::RefPtr<StepScene>(StepScene::create(kLiveMap, false, steps, server->port(), fogOn));
    scene->enter();
    if (beforeStart) beforeStart();
    ASSERT_TRUE(testsupport::stepFramesUntil(
        [&] { return scene->getBattleLogic() != nullptr && scene->getBattleLogic()->isStarted(); },
        [this] { return clientsProgress(); }, testsupport::kStallLimit, kFrameSeconds));
    scene->getBattleNetwork()->setRequestObserver([this](const std::vector<uint8_t>& request) {
      int32_t id = 0;
      if (request.size() >= 4) std::memcpy(&id, request.data(), 4);
      // The login, loading and recovery requests are the link's own.
      if (id != 70028 && id != 70022 && id != 70020) requests.push_back(request);
    });
    driver = std::make_unique<testsupport::BattleOrderDriver>(*scene, [this](double seconds) { play(seconds); });
  }

  // Connects, plays to the start of the battle and past the start animation.
  void startBattle(const std::vector<StartUnit>& units = defaultUnits(),
                   const std::vector<int64_t>& loadingPlayers = {kOwn}) {
    connect(units, loadingPlayers);
    if (HasFatalFailure()) return;
    advanceBattleTo(9000);
    // The start animation's camera steps take 4 s.
    for (int i = 0; i < 250; ++i) liveFrame();
    ASSERT_EQ(scene->getChildByTag(BattleScene::kStartOverlayTag), nullptr);
    ASSERT_NE(hud(), nullptr);
    centreCamera(kMapMiddle);
  }

  // After `connect`: the battle played past its start and the HUD's opening
  // (the bottom bar in place), the map's middle on screen.
  void playPastTheOpening() {
    advanceBattleTo(1000);
    if (HasFatalFailure()) return;
    play(10.0);
    centreCamera(kMapMiddle);
  }

  // Shows the map point in the middle of the screen.
  void centreCamera(const engine::Vec2& mapPoint) {
    engine::ScrollView* view = scene->getMapView();
    const float zoom = view->getZoomScale();
    const engine::Size size = view->getViewSize();
    view->setContentOffset(
        engine::Vec2(-(mapPoint.x * zoom - size.width / 2.0f), -(mapPoint.y * zoom - size.height / 2.0f)), false);
  }

  // A frame while the server's battle time goes on with the clock. The frame
  // waits (in real time, while the clients make progress) until every client
  // has read the frames the server wrote to it: on a loaded machine the socket
  // threads may lag the virtual clock by seconds, and a client that hears
  // nothing for 4 s of its clock reconnects, its reconnect bar taking the
  // test's touches. Frames the server holds back or drops are not waited for.
  // A client that stopped catching up (one that reconnects, say) is waited
  // for only briefly until it has, so that a test of it still ends in its time.
  void liveFrame() {
    serverTime_ += static_cast<int32_t>(kFrameSeconds * 1000.0f);
    server->advanceTo(serverTime_);
    lagging_ = !harness->pump([this] { return clientsCaughtUp(); }, [this] { return clientsProgress(); },
                              lagging_ ? std::chrono::milliseconds(50) : testsupport::kSoftStallLimit);
    frame();
    if (afterFrame) afterFrame();
  }
  // Frames for `seconds`, the server's battle time going on with them.
  void play(double seconds) {
    for (double left = seconds; left > 1e-6; left -= kFrameSeconds) liveFrame();
  }
  // Announces battle time and runs frames until the logic has reached it
  // (however long the logic takes to run the frames, while it runs them).
  void advanceBattleTo(int32_t battleTime) {
    serverTime_ = battleTime;
    server->advanceTo(battleTime);
    ASSERT_TRUE(testsupport::stepFramesUntil(
        [&] {
          if (afterFrame) afterFrame();
          return scene->getBattleLogic()->getBattleTime() >= battleTime;
        },
        [this] { return clientsProgress(); }, testsupport::kStallLimit, kFrameSeconds));
  }

  // Whether every client has read the frames the server wrote to it.
  bool clientsCaughtUp() const {
    if (scene->getBattleLogic() != nullptr &&
        scene->getBattleLogic()->getLastReceivedFpsId() < server->lastFpsIdSentTo(kOwn)) {
      return false;
    }
    for (const OtherClient& other : otherClients) {
      const HeadlessClient* client = other.client->get();
      if (client != nullptr && client->logic.getLastReceivedFpsId() < server->lastFpsIdSentTo(other.playerId)) {
        return false;
      }
    }
    return true;
  }
  // What the clients have received and played, and their talk with the
  // server: it moves on while the links and the logics work.
  int64_t clientsProgress() const {
    int64_t progress = server->traffic();
    const auto add = [&progress](const BattleLogic* logic) {
      if (logic != nullptr) progress += int64_t{logic->getLastReceivedFpsId()} + logic->getBattleTime();
    };
    add(scene != nullptr ? scene->getBattleLogic() : nullptr);
    for (const OtherClient& other : otherClients) {
      const HeadlessClient* client = other.client->get();
      add(client != nullptr ? &client->logic : nullptr);
    }
    return progress;
  }

  RecordedScreen* hud() const { return dynamic_cast<RecordedScreen*>(scene->getBattleUI()); }
  BattleUnitManager& units() const { return *BattleUnitManager::instance(true); }
  const MapManager& map() const { return scene->getBattleLogic()->getMapManager(); }

  // The n-th unit (0 first) of a type and owner, in the unit list's order.
  Unit* unitOf(int64_t owner, int32_t type, int n = 0) const {
    for (LogicUnit* listed : scene->getBattleLogic()->getUnits()) {
      Unit* unit = Unit::fromLogic(listed);
      if (unit == nullptr || unit->getType() != type || unit->getPlayer() == nullptr ||
          unit->getPlayer()->getPlayerId() != owner) {
        continue;
      }
      if (n-- == 0) return unit;
    }
    return nullptr;
  }
  // Where a unit or a map point is on the screen.
  engine::Vec2 screenOf(const Unit* unit) const { return scene->mapToScreen(unit->getPosition()); }
  engine::Vec2 screenOf(const engine::Vec2& mapPoint) const { return scene->mapToScreen(mapPoint); }

  engine::TouchDispatcher& touches() const { return engine::TouchDispatcher::getInstance(); }

  // The requests sent with the message id, in order.
  std::vector<std::vector<uint8_t>> requestsOf(int32_t id) const {
    std::vector<std::vector<uint8_t>> found;
    for (const std::vector<uint8_t>& request : requests) {
      int32_t head = 0;
      if (request.size() >= 4) std::memcpy(&head, request.data(), 4);
      if (head == id) found.push_back(request);
    }
    return found;
  }
  std::vector<int32_t> requestIds() const {
    std::vector<int32_t> ids;
    for (const std::vector<uint8_t>& request : requests) {
      int32_t id = 0;
      if (request.size() >= 4) std::memcpy(&id, request.data(), 4);
      ids.push_back(id);
    }
    return ids;
  }

  std::unique_ptr<testsupport::ScreenHarness> harness;
  RecordedScreens screens;
  std::vector<std::string> steps;
  std::unique_ptr<testsupport::LoopbackBattleServer> server;
  engine::RefPtr<StepScene> scene;
  std::unique_ptr<testsupport::BattleOrderDriver> driver;
  // The battle's fog switch, and players after the own one and the enemy.
  bool fogOn = false;
  std::vector<BattleStartPlayer> morePlayers;
  // Changes the start message before it is sent (the players' money, say).
  std::function<void(BattleStartMessage&)> editStart;
  // Runs once the scene is entered (a second client joins here).
  std::function<void()> beforeStart;
  // Runs after every frame of `play` (a second client runs its frames).
  std::function<void()> afterFrame;
  // Other clients on the server, each live frame waiting for them as it does
  // for the scene: the player id and where the test keeps the client (empty
  // before it joins or once it has gone).
  struct OtherClient {
    int64_t playerId;
    const std::unique_ptr<HeadlessClient>* client;
  };
  std::vector<OtherClient> otherClients;
  std::vector<std::vector<uint8_t>> requests;

 private:
  int32_t serverTime_ = 0;
  // The last frame's wait ran out before every client had caught up.
  bool lagging_ = false;
};

}  // namespace scenetest
