// A whole battle over real TCP on the loopback battle server, played as a
// player plays it: one client is the battle scene, given its orders through
// the order driver's touches; the other is a headless battle host on its own
// connection. Every order goes out as the scene builds it, is echoed by the
// server and carried out on both clients, which keep equal state hashes at
// every think tick.
#include <gtest/gtest.h>

#include "LiveSceneKit.h"

namespace {

using namespace scenetest;

class BattleLoopbackTest : public LiveSceneFixture {
 protected:
  void TearDown() override {
    afterFrame = nullptr;
    otherClients.clear();
    headless.reset();
    LiveSceneFixture::TearDown();
  }
  std::unique_ptr<HeadlessClient> headless;
};

TEST_F(BattleLoopbackTest, TheScenePlayedByTouchesAndAHeadlessHostHashAlikeAtEveryThinkTick) {
  beforeStart = [this] { headless = std::make_unique<HeadlessClient>(*server); };
  otherClients.push_back({kEnemy, &headless});
  afterFrame = [this] {
    if (headless != nullptr) headless->runFrames();
  };
  startBattle(defaultUnits(), {kOwn, kEnemy});
  ASSERT_TRUE(headless->logic.isStarted());

  const std::vector<Unit*> riflemen = {unitOf(kOwn, kRifleman, 0), unitOf(kOwn, kRifleman, 1),
                                       unitOf(kOwn, kRifleman, 2)};
  // A frame and a single-tap attack-move, a double-tap move, an attack on the
  // enemy, the tank selected by a tap and sent off, then a flyer and a
  // rifleman framed and sent by a double tap in formation.
  driver->select(riflemen);
  driver->moveTo(kGround);
  driver->wait(1.0);
  driver->doubleMoveTo(kMapMiddle);
  driver->wait(1.0);
  driver->attack(unitOf(kEnemy, kRifleman));
  driver->wait(1.0);
  driver->tapUnit(unitOf(kOwn, kGrizzly));
  driver->settle();
  driver->moveTo(kMapMiddle + engine::Vec2(200.0f, 100.0f));
  setSwitch(1, true);
  driver->select({unitOf(kOwn, kFlyMan), unitOf(kOwn, kRifleman, 1)});
  driver->doubleMoveTo(kGround + engine::Vec2(-200.0f, 0.0f));
  driver->wait(4.0);

  EXPECT_EQ(requestIds(), (std::vector<int32_t>{70110, 70107, 70108, 70110, 70107}));
  EXPECT_TRUE(server->waitUntil([&] { return server->commandsEchoed() == 5; }));
  EXPECT_EQ(server->failures(), std::vector<std::string>{});
  driver->wait(1.0);

  // Both ran the orders: the riflemen are no longer where they began.
  EXPECT_NE(riflemen[1]->getPosition(), map().tileToPoint(engine::Vec2(44.0f, 56.0f)));
  const std::vector<TickHash>& shown = scene->hashes;
  const std::vector<TickHash>& hidden = headless->hashes;
  const size_t common = std::min(shown.size(), hidden.size());
  ASSERT_GT(common, 120u);
  EXPECT_GT(shown[common - 1].time, 12000) << "the last order ran before the last tick compared";
  EXPECT_EQ(std::vector<TickHash>(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(common)),
            std::vector<TickHash>(hidden.begin(), hidden.begin() + static_cast<std::ptrdiff_t>(common)));
}

}  // namespace
