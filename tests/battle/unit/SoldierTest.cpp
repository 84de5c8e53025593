// Soldiers in the crowd: path following in logic time, getting unstuck,
// formations, transports, and birth and death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CombatTestKit.h"
#include "battle/crowd/RVOSimulator.h"
#include "battle/map/TileData.h"
#include "battle/unit/HPBar.h"
#include "battle/unit/Soldier.h"

namespace {

using combattest::CombatFixture;
using engine::Vec2;

constexpr UnitType kTransport = combattest::kTank;
constexpr UnitType kRider = combattest::kRifleman;
constexpr UnitType kSlow = combattest::kTrooper;

class SoldierTest : public CombatFixture {
 protected:
  // The rows are changed here, before a test has any soldier born, so every birth sees them. kSlow
  // gets half the pace of kRider: 1 tile a second is 70 pixels against 140. A rider takes 1
  // population and the transport 3, which the death test adds up to 4.
  SoldierTest() {
    soldierRow(kRider).population = 1;
    soldierRow(kSlow).speed = 1.0f;
    CFGUnit& transport = soldierRow(kTransport);
    transport.loadCapacity = 4;
    transport.maxRange = 2;
    transport.population = 3;
    gunRow();
    logic->setSelf(west);
  }

  Soldier* soldier(UnitType type, BattlePlayer* owner, const Vec2& tile) {
    // The cast is unchecked, so type must be one that born() builds as a Soldier.
    return static_cast<Soldier*>(born(type, owner, tile));
  }
  // A soldier that follows its road but is left out of the crowd's moves.
  Soldier* outOfCrowd(const Vec2& tile) {
    Soldier* s = soldier(kRider, west, tile);
    // With the agent gone from the simulator, a position the test sets is not shifted by crowd
    // steps, so exact comparisons hold.
    logic->getRvoSimulator().removeAgent(s);
    return s;
  }
  static float length(const RVO::Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
};

TEST_F(SoldierTest, PointsWithinRootTwoAreConsumedInOneFrameAndTheSoldierPutOnTheLast) {
  loadTestGround();
  runTicks(1);
  Soldier* s = outOfCrowd(Vec2(10.5f, 10.5f));
  const Vec2 p = s->getPosition();
  // The second point is 2.5 pixels from p, beyond root two, but only about 1.12 from the first
  // point. It can go in the same frame only if the soldier is put on the first point before the
  // second is measured. The third is 138 pixels further on and must stay.
  s->getRoad() = {p + Vec2(1.0f, 1.0f), p + Vec2(2.0f, 1.5f), p + Vec2(140.0f, 1.5f)};
  runFrames(1);
  EXPECT_EQ(s->getRoad().size(), 1u);
  EXPECT_EQ(s->getPosition(), p + Vec2(2.0f, 1.5f));
  EXPECT_EQ(s->getMoveStartPoint(), p + Vec2(2.0f, 1.5f));
  EXPECT_EQ(s->getAgentRadius(), 17.0f);
  // A point equal to the move start point counts as passed at once.
  s->getRoad() = {s->getMoveStartPoint() + Vec2(0.0f, 0.0f), p + Vec2(140.0f, 1.5f)};
  // About 40 pixels away from the front point, so distance cannot consume it; only its equality
  // with the move start point can.
  s->setPosition(p + Vec2(30.0f, 30.0f));
  s->setMoveStartPoint(s->getRoad().front());
  runFrames(1);
  EXPECT_EQ(s->getRoad().size(), 1u);
}

TEST_F(SoldierTest, ANearPointIsGivenUpTwoSecondsAfterTheSoldierFirstCameNear) {
  loadTestGround();
  runTicks(1);
  Soldier* s = outOfCrowd(Vec2(10.5f, 10.5f));
  const Vec2 p = s->getPosition();
  // Starting 50 pixels to the left keeps the move start point different from the road point, which
  // would otherwise count as passed at once and end the wait early.
  s->setMoveStartPoint(p + Vec2(-50.0f, 0.0f));
  s->getRoad() = {p + Vec2(8.0f, 2.0f)};  // 68 squared pixels: near, not on it
  runFrames(1);
  const int32_t firstNear = s->getStuckSince();
  EXPECT_EQ(firstNear, logic->getBattleTime());
  // Leaving the zone in between does not restart the count.
  s->setPosition(p + Vec2(-30.0f, 0.0f));
  runFrames(1);
  s->setPosition(p);
  while (logic->getBattleTime() < firstNear + 2000) runFrames(1);
  // The limit is exclusive: at exactly 2000 ms the point is still there, and it goes on the next
  // frame, 25 ms later.
  EXPECT_EQ(s->getRoad().size(), 1u) << "kept at t + 2000";
  runFrames(1);
  EXPECT_EQ(logic->getBattleTime(), firstNear + 2025);
  EXPECT_TRUE(s->getRoad().empty());
  // Giving up records where the soldier stood, not the point it failed to reach, and clears the
  // near time so that the next point starts a fresh count.
  EXPECT_EQ(s->getComeBackPoint(), p);
  EXPECT_EQ(s->getStuckSince(), 0);
}

TEST_F(SoldierTest, TheVelocityHoldsTheGroundSpeedAndNeverPassesThePoint) {
  runTicks(1);
  Soldier* s = outOfCrowd(Vec2(10.5f, 10.5f));
  const Vec2 p = s->getPosition();
  struct Case {
    Vec2 offset;
    RVO::Vector2 expected;
  };
  // 2 tiles a second is 140 pixels; vertical pixels count 1 / 0.6 on the
  // ground, so 84 pixels down take as long as 140 across.
  const Case cases[] = {{Vec2(140.0f, 0.0f), {140.0f, 0.0f}},
                        {Vec2(0.0f, 84.0f), {0.0f, 84.0f}},
                        {Vec2(3.0f, 0.0f), {120.0f, 0.0f}},  // 3.5 pixels a frame would pass it: 3 × 40
                        {Vec2(0.0f, -2.0f), {0.0f, -80.0f}}};
  // The expected speed is the smaller of the ground speed and what reaches the point in one 25 ms
  // frame. For the last case 84 / 40 = 2.1 pixels a frame would overshoot 2 pixels, so it is 2 ×
  // 40 = 80. No frame runs in the loop, so each case starts exactly at p.
  for (const Case& c : cases) {
    s->setPosition(p);
    s->setMoveStartPoint(p);
    s->getRoad() = {p + c.offset};
    s->calculatePrefVelocity();
    EXPECT_FLOAT_EQ(s->getPrefVelocity().x, c.expected.x) << c.offset.x << "," << c.offset.y;
    EXPECT_FLOAT_EQ(s->getPrefVelocity().y, c.expected.y) << c.offset.x << "," << c.offset.y;
    // The maximum stays at full speed even where the preferred velocity was cut to stop on the
    // point.
    EXPECT_FLOAT_EQ(s->getMaxSpeed(), 140.0f);
  }
  // Held, the soldier keeps still and asks for a plan again.
  s->setFightStatus(kFightHold);
  s->calculatePrefVelocity();
  EXPECT_EQ(s->getMaxSpeed(), 0.0f);
  EXPECT_EQ(s->getPrefVelocity(), RVO::Vector2());
  EXPECT_EQ(s->getSlowCounter(), 0);
}

TEST_F(SoldierTest, ASlowedSoldierReplansAtMostEveryThreeHundredMilliseconds) {
  loadTestGround();
  runTicks(1);
  Soldier* s = outOfCrowd(Vec2(5.5f, 5.5f));
  const Vec2 goal = logic->getMapManager().tileCenter(14, 14);
  s->getRoad() = {s->getPosition() + Vec2(100.0f, 0.0f), goal};
  // A check time in the past opens the gate for the first call. Battle time then stands still for
  // the rest of the test, so every later onSlow() falls inside the 300 ms window.
  s->setSlowCheckTime(logic->getBattleTime() - 1);
  s->onSlow();
  EXPECT_EQ(s->getSlowCheckTime(), logic->getBattleTime() + 300);
  ASSERT_FALSE(s->getRoad().empty());
  // A new plan may change the points on the way but must keep the last one, the goal.
  EXPECT_EQ(s->getRoad().back(), goal);
  EXPECT_GT(s->getChaseTime(), logic->getBattleTime());
  EXPECT_EQ(s->getSlowCounter(), 0) << "the ordinary road came first";
  const size_t planned = s->getRoad().size();
  // The doubled goal is a marker: a second plan would replace the road and lose it, so the size
  // planned + 1 shows that nothing was touched.
  s->getRoad().push_back(goal);
  s->onSlow();  // within 300 ms: nothing
  EXPECT_EQ(s->getRoad().size(), planned + 1);
  EXPECT_EQ(s->getSlowCounter(), 0);

  // Blocked next to its last point, the soldier has arrived.
  s->getRoad() = {s->getPosition() + Vec2(20.0f, 0.0f)};
  s->getWaypoints() = {s->getRoad().front()};
  s->setUnitStatus(kUnitStatusMove);
  // This call is still inside the 300 ms window, so arrival has to be tested ahead of the time
  // gate. The road point is also the last waypoint, hence both lists empty and the unit stands.
  s->onSlow();
  EXPECT_TRUE(s->getRoad().empty());
  EXPECT_TRUE(s->getWaypoints().empty());
  EXPECT_EQ(s->getUnitStatus(), kUnitStatusStand);
}

TEST_F(SoldierTest, OnlyDiagonalBlockersCountAsStandingAround) {
  loadTestGround();
  runTicks(1);
  Soldier* s = soldier(kRider, west, Vec2(10.5f, 10.5f));
  EXPECT_FALSE(s->soldiersStandAround());
  // An enemy is used because it would block on a diagonal tile; the false result therefore comes
  // from its row and not from its side. No tick runs after these births, so everybody is still on
  // the tile of birth.
  Soldier* sameRow = soldier(kRider, east, Vec2(11.5f, 10.5f));
  EXPECT_FALSE(s->soldiersStandAround()) << "the own row is not examined";
  Soldier* friendDiagonal = soldier(kRider, west, Vec2(11.5f, 11.5f));
  EXPECT_FALSE(s->soldiersStandAround()) << "a movable teammate does not block";
  friendDiagonal->setFightStatus(kFightHold);
  EXPECT_TRUE(s->soldiersStandAround()) << "a holding teammate blocks";
  // The teammate is made movable again so that the enemy on tile (9, 11) is the only possible
  // blocker.
  friendDiagonal->setFightStatus(kFightNormal);
  soldier(kRider, east, Vec2(9.5f, 11.5f));
  EXPECT_TRUE(s->soldiersStandAround()) << "an enemy blocks";
  (void)sameRow;
}

TEST_F(SoldierTest, AFormationMovesAtItsSlowestMemberUnlessThatOneCannotMove) {
  loadTestGround();
  runTicks(1);
  Soldier* fast = soldier(kRider, west, Vec2(5.5f, 5.5f));
  Soldier* slow = soldier(kSlow, west, Vec2(5.5f, 8.5f));
  for (Soldier* member : {fast, slow}) {
    member->setFormationId(77);
    // 600 pixels is more than either can walk in the few ticks here, so no member arrives and
    // drops out of the comparison.
    member->getRoad() = {member->getPosition() + Vec2(600.0f, 0.0f)};
    member->setMoveStartPoint(member->getPosition());
  }
  // The shared speed is worked out in the logic tick and only then used by the frame that computes
  // the preferred velocity, so a tick has to come before each frame check.
  runTicks(1);
  EXPECT_FLOAT_EQ(fast->getFormationSpeed(), 70.0f);
  EXPECT_FLOAT_EQ(slow->getFormationSpeed(), 70.0f);
  EXPECT_FALSE(fast->getIsWait());
  runFrames(1);
  EXPECT_FLOAT_EQ(length(fast->getPrefVelocity()), 70.0f);

  // The slow one cannot move: formation speed 0, which the others ignore.
  slow->getMutableEffectInfo().disabled = true;
  runTicks(1);
  // Zero is the true minimum of the group, but taken as a limit it would freeze everybody. The
  // fast member falls back to its own 140 instead.
  EXPECT_FLOAT_EQ(fast->getFormationSpeed(), 0.0f);
  runFrames(1);
  EXPECT_FLOAT_EQ(length(fast->getPrefVelocity()), 140.0f);

  // Out of the formation, the rule leaves it alone.
  fast->setFormationId(0);
  runTicks(1);
  // -1 stands for no formation speed and must stay distinct from 0, which means a formation with a
  // member that cannot move.
  EXPECT_FLOAT_EQ(fast->getFormationSpeed(), -1.0f);
}

TEST_F(SoldierTest, TheNearestTargetBoardsAndAFarOneIsChased) {
  loadTestGround();
  runTicks(1);
  Soldier* transport = soldier(kTransport, west, Vec2(10.5f, 10.5f));
  Soldier* far = soldier(kRider, west, Vec2(16.5f, 10.5f));
  Soldier* near = soldier(kRider, west, Vec2(11.5f, 10.5f));
  Soldier* foreign = soldier(kRider, east, Vec2(10.5f, 11.5f));
  // The far rider is added first on purpose: the list keeps the order of adding, while boarding
  // goes by distance. The near one is a single tile away, inside the range of 2.
  for (Soldier* rider : {far, near, foreign}) transport->addLoadTarget(rider);
  EXPECT_EQ(transport->getLoadTargets(), (std::vector<Soldier*>{far, near})) << "only the own player's soldiers";
  transport->setFightStatus(kFightLoad);
  // The births above have already sent events, so the list is emptied to count only those of
  // boarding.
  services.events.clear();
  runTicks(1);
  EXPECT_EQ(transport->getLoadedSoldiers(), (std::vector<Soldier*>{near}));
  EXPECT_EQ(transport->getLoadedNum(), 1);
  EXPECT_FALSE(near->canOperating());
  EXPECT_TRUE(near->isInvincible());
  EXPECT_EQ(std::count(services.events.begin(), services.events.end(), kEventSoldierLoad), 1);
  const TileData* tile = logic->getMapManager().getTileData(11, 10);
  EXPECT_EQ(std::count(tile->units.begin(), tile->units.end(), near), 0) << "off the map while carried";
  // The far one is six tiles away, beyond the range of 2: chased.
  ASSERT_TRUE(runUntil([&] { return transport->getLoadedSoldiers().size() == 2; }, 10000));
  EXPECT_TRUE(runUntil([&] { return transport->getFightStatus() == kFightNormal; }, 1000));
  EXPECT_FALSE(transport->canLoad(transport));
  EXPECT_FALSE(transport->canLoad(foreign));
}

TEST_F(SoldierTest, UnloadingQueuesInBoardingOrderAndLandsOnTileCentresOrCorners) {
  loadTestGround();
  runTicks(1);
  Soldier* transport = soldier(kTransport, west, Vec2(10.5f, 10.5f));
  Soldier* small = soldier(kRider, west, Vec2(12.5f, 12.5f));
  Soldier* large = soldier(kRider, west, Vec2(13.5f, 13.5f));
  // The larger radius alone makes the landing spot differ: this soldier is put on a tile corner,
  // the small one on a tile centre.
  large->setRadius(18.5f);
  for (Soldier* rider : {small, large}) {
    logic->getRvoSimulator().removeAgent(rider);
    // The soldiers are put aboard by hand, without the loading order, so the boarding order is
    // fixed as small, then large.
    transport->addSoldierLoaded(rider);
    rider->retain();  // the carried list holds its reference
    rider->loaded();
  }
  transport->addNeedToUnload(large->getUnitId());
  // Naming the same soldier twice leaves one entry in the queue.
  transport->addNeedToUnload(large->getUnitId());
  EXPECT_EQ(transport->getUnloadQueue(), (std::deque<int32_t>{large->getUnitId()}));
  // Id 0 means the whole load. The queue comes out in boarding order, so the large one, queued
  // earlier, moves behind the small one and is not doubled.
  transport->addNeedToUnload(0);
  EXPECT_EQ(transport->getUnloadQueue(), (std::deque<int32_t>{small->getUnitId(), large->getUnitId()}));
  transport->setFightStatus(kFightUnload);
  ASSERT_TRUE(runUntil([&] { return transport->getLoadedSoldiers().empty(); }, 2000));
  EXPECT_TRUE(small->canOperating());
  EXPECT_EQ(small->getFightStatus(), kFightNormal);
  // The fraction of the tile position tells the two apart: a centre such as 12.5 leaves 0.5, a
  // corner such as 13.0 leaves 0.
  EXPECT_FLOAT_EQ(small->getTile().x - std::floor(small->getTile().x), 0.5f);
  EXPECT_FLOAT_EQ(small->getTile().y - std::floor(small->getTile().y), 0.5f);
  EXPECT_FLOAT_EQ(large->getTile().x - std::floor(large->getTile().x), 0.0f);
  EXPECT_FLOAT_EQ(large->getTile().y - std::floor(large->getTile().y), 0.0f);
  EXPECT_TRUE(runUntil([&] { return transport->getFightStatus() == kFightMove; }, 1000));
}

TEST_F(SoldierTest, WithNoFreeTileTheTipShowsAndTheOrderStays) {
  runTicks(1);  // no map: no tile is free anywhere
  Soldier* transport = soldier(kTransport, west, Vec2(10.5f, 10.5f));
  Soldier* rider = soldier(kRider, west, Vec2(10.5f, 10.5f));
  transport->addSoldierLoaded(rider);
  rider->retain();
  rider->loaded();
  transport->addNeedToUnload(0);
  transport->setFightStatus(kFightUnload);
  runTicks(2);
  // The attempt is repeated on later ticks and shows the tip again, since a failed one removes
  // neither the queue entry nor the passenger.
  EXPECT_GE(services.tips.size(), 2u);
  EXPECT_EQ(services.tips.front(), Soldier::kNoUnloadTileTip);
  EXPECT_EQ(transport->getUnloadQueue().size(), 1u);
  EXPECT_EQ(transport->getLoadedNum(), 1);
}

TEST_F(SoldierTest, AKilledTransportKillsItsLoadWithoutCredit) {
  loadTestGround();
  runTicks(1);
  Soldier* transport = soldier(kTransport, west, Vec2(10.5f, 10.5f));
  Soldier* rider = soldier(kRider, west, Vec2(11.5f, 10.5f));
  Soldier* killer = soldier(kRider, east, Vec2(3.5f, 3.5f));
  transport->addSoldierLoaded(rider);
  rider->retain();
  rider->loaded();
  // 3 for the transport and 1 for the rider, so the total reaches 0 only if both deaths give their
  // share back.
  west->addPopulation(4);
  // Taken after boarding: the rider was not removed from the crowd by hand here, so both deaths
  // must each take an agent out.
  const size_t crowdBefore = logic->getRvoSimulator().getAgents().size();
  services.events.clear();
  transport->setHp(0);
  transport->onDie(killer, east);
  EXPECT_EQ(rider->getHp(), 0);
  EXPECT_TRUE(transport->getLoadedSoldiers().empty());
  EXPECT_EQ(transport->getLoadedNum(), 0);
  // The rider's death sends its event and returns its population, but adds to neither the killer's
  // sum nor the owner's losses.
  EXPECT_EQ(east->getKillUnitSum(), 1) << "the transport only";
  EXPECT_EQ(west->getlossesUnitSum(), 1);
  EXPECT_EQ(west->getPopulation(), 0) << "both populations come back";
  EXPECT_EQ(logic->getRvoSimulator().getAgents().size(), crowdBefore - 2);
  EXPECT_EQ(std::count(services.events.begin(), services.events.end(), kEventSoldierDie), 2);
  runTicks(1);  // the dead leave the unit list
  // The rider is only compared as an address here; after the tick that drops the dead it must no
  // longer be dereferenced.
  EXPECT_EQ(std::count(logic->getUnits().begin(), logic->getUnits().end(), rider), 0);
}

TEST_F(SoldierTest, ABornSoldierJoinsTheCrowdWithItsSpeed) {
  runTicks(1);
  services.events.clear();
  Soldier* s = soldier(kRider, west, Vec2(5.5f, 5.5f));
  const std::vector<RVO::Agent*>& agents = logic->getRvoSimulator().getAgents();
  ASSERT_FALSE(agents.empty());
  EXPECT_EQ(agents.back(), static_cast<RVO::Agent*>(s));
  // The agent id is its index in the simulator's list, so a newcomer at the back gets size - 1.
  EXPECT_EQ(s->getID(), static_cast<int32_t>(agents.size()) - 1);
  EXPECT_FLOAT_EQ(s->getMaxSpeed(), 140.0f);
  EXPECT_EQ(s->getSim(), &logic->getRvoSimulator());
  EXPECT_EQ(s->getPositionAgent(), RVO::Vector2(s->getPosition().x, s->getPosition().y));
  EXPECT_EQ(services.events, (std::vector<std::string>{kEventSoldierBorn}));
  EXPECT_TRUE(s->isVisible()) << "allied to the local player";
  Soldier* enemy = soldier(kRider, east, Vec2(7.5f, 5.5f));
  EXPECT_FALSE(enemy->isVisible()) << "the fog reveals enemies";
}

TEST_F(SoldierTest, TheHpBarComesWithSelectionInAShownBattleOnly) {
  runTicks(1);
  Soldier* s = soldier(kRider, west, Vec2(5.5f, 5.5f));
  s->selected();
  EXPECT_EQ(s->getHpBar(), nullptr) << "no scene: no pictures";
  unittest::LayerScene scene;
  logic->setScene(&scene);
  // The bar is made on selection, not at birth, so a soldier born before the scene existed still
  // gets one when selected again.
  s->selected();
  ASSERT_NE(s->getHpBar(), nullptr);
  EXPECT_TRUE(s->getHpBar()->isVisible());
  EXPECT_EQ(s->getHpBar()->getHpMax(), s->getHpMax());
  s->setHp(40);
  EXPECT_EQ(s->getHpBar()->getHp(), 40);
  s->unselected();
  // Deselecting hides the bar but keeps the object for the next selection.
  EXPECT_FALSE(s->getHpBar()->isVisible());
  // The scene is a local that ends with this test while logic belongs to the fixture, so it is
  // detached before it goes.
  logic->setScene(nullptr);
}

}  // namespace
