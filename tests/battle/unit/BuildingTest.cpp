// Buildings raised by harvesters: the build command's site, the builder
// choice, the footprint test of the first hit, construction progress by think
// ticks, the footprint in the tile map and the crowd, refunds and sales; and
// the harvester tool's ore, repair and unload rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CombatTestKit.h"
#include "battle/crowd/RVOSimulator.h"
#include "battle/logic/BattleMessage.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/map/TileData.h"
#include "battle/unit/Building.h"
#include "battle/unit/BulletHarvester.h"
#include "battle/unit/BulletManager.h"
#include "battle/unit/Harvester.h"
#include "battle/unit/Mineral.h"
#include "battle/unit/MineralFactory.h"
#include "battle/unit/HPBar.h"
#include "battle/unit/Radar.h"
#include "Common/component/BuildProgressBar.h"
#include "Common/component/MenuItemBase.h"
#include "Common/component/ParticleSystemGame.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGTechnology.h"

namespace {

using combattest::CombatFixture;
using engine::Vec2;

// The price of 100 gold and 50 crystal that the fixture sets on this type is what the balances
// rest on: a paid site leaves 900 and 950 of the starting 1000 each, and a refund brings both back
// to 1000.
constexpr UnitType kSite = combattest::kDepot;
constexpr UnitType kRefinery = unittype::kMineralFactory;
constexpr UnitType kCrystal = 1201;
constexpr int kTool = 502;
// Site used by tests that do not load the test ground. Tests that load it take their point from
// freeSite(), because loaded tiles may be flagged there.
const Vec2 kSitePoint(10.0f, 10.0f);

class BuildingTest : public CombatFixture {
 protected:
  // Births follow the rows they need, and their order matters. The west refinery is born first and
  // the east one second, so tests read them as getUnits()[0], [1] or front(). A unit born earlier
  // here would shift those indexes.
  BuildingTest() {
    // The reference edits the row in place. With 1000 hit points and a build time of 10000 ms, a
    // think tick of 100 ms raises the site by 10 hit points, so construction takes 100 ticks.
    CFGUnit& site = buildingRow(kSite, 1000);
    site.buildTime = 10000;
    site.gold = 100;
    site.crystal = 50;
    buildingRow(kRefinery, 1000);
    // The harvester's tool: 4 a shot, one a second, reaching 2 tiles.
    harvesterRow(kTool);
    gunRow(kTool).damage = 4;
    tables.addUnit(combattest::kGold, 500);
    tables.addUnit(kCrystal, 500);
    soldierRow(combattest::kRifleman);
    gunRow();
    logic->setSelf(west);
    // A standing building on each side keeps the battle going.
    born(kRefinery, west, Vec2(2.0f, 17.0f));
    born(kRefinery, east, Vec2(17.0f, 17.0f));
    // Only west gets money here; a test that lets east build has to pay it first. These grants are
    // not counted as obtained gold, which the cancel test relies on when it expects that count to
    // be 0.
    west->addGold(1000, true);
    west->addCrystal(1000, true);
  }

  Harvester* harvester(BattlePlayer* owner, const Vec2& tile) {
    return static_cast<Harvester*>(born(unittype::kHarvester, owner, tile));
  }
  // The build command of `owner` for a building of `type` (the site type by
  // default) at `point`; the new building, null when none of that type came.
  Building* build(BattlePlayer* owner, const Vec2& point, int32_t builderId = 0, UnitType type = kSite) {
    BattleMessage message;
    message.action = kActionBuild;
    message.playerId = owner->getPlayerId();
    message.unitType = type;
    message.point = point;
    // An id of 0 leaves the choice of builder to the battle logic. Any other id names one unit,
    // and when that unit is not acceptable no other harvester is tried.
    message.targetId = builderId;
    logic->messageBuild(message);
    // The command hands back no unit, so the new site is looked for at the end of the list. If the
    // last unit already had this type before the call, a dropped command would return that older
    // one; a caller building twice in a row should compare the two pointers.
    LogicUnit* last = logic->getUnits().empty() ? nullptr : logic->getUnits().back();
    if (last == nullptr || last->getUnitType() != type) return nullptr;
    return static_cast<Building*>(Unit::fromLogic(last));
  }
  // Think ticks until construction ends; -1 when it did not within `limit`.
  int ticksToComplete(Building* building, int limit = 400) {
    // The tick runs before the check, so the result counts the completing tick and is at least 1,
    // even for a building that was already finished. The default limit of 400 ticks is four times
    // the longest construction used here.
    for (int tick = 1; tick <= limit; ++tick) {
      runTicks(1);
      if (!building->isUnderConstruction()) return tick;
    }
    return -1;
  }
  // The first site point (scanning rows from the middle of the test ground)
  // whose 2 x 2 footprint has no flagged tile; the site's tiles are x-1..x, y-1..y.
  Vec2 freeSite() const {
    const MapManager& map = logic->getMapManager();
    // Sites from 8 to 17 are tried, so the tiles looked at run from 7 to 17. The result is a
    // whole-number corner between four tiles: for (8, 8) they are 7 and 8 on both axes, and
    // subtracting (0.5, 0.5) gives the middle of tile (7, 7).
    for (int y = 8; y < 18; ++y) {
      for (int x = 8; x < 18; ++x) {
        bool free = true;
        for (int i = x - 1; i <= x; ++i) {
          for (int j = y - 1; j <= y; ++j) {
            const TileData* tile = map.getTileData(i, j);
            // A missing tile counts as taken, and the null test has to stand before the field
            // reads. Once free is false the remaining tiles are no longer dereferenced, though the
            // loops run on.
            free = free && tile != nullptr && tile->block == 0 && tile->used == 0 && tile->noStand == 0;
          }
        }
        if (free) return Vec2(static_cast<float>(x), static_cast<float>(y));
      }
    }
    // ADD_FAILURE marks the test as failed without leaving the function. The ASSERT macros return
    // without a value, so they cannot be used in a function that returns a point.
    ADD_FAILURE() << "no free site on the test ground";
    return kSitePoint;
  }
  std::vector<TileData*> footprintTiles(const Building* building) {
    std::vector<TileData*> tiles;
    // The maximum edges are excluded, so a block from 7 to 9 yields columns 7 and 8 and a 2 x 2
    // site yields four tiles. Entries can be null where the map has no tile, hence the null checks
    // in the callers before the fields are read.
    const engine::Rect block = building->getBlockRect();
    for (int x = static_cast<int>(block.getMinX()); x < static_cast<int>(block.getMaxX()); ++x) {
      for (int y = static_cast<int>(block.getMinY()); y < static_cast<int>(block.getMaxY()); ++y) {
        tiles.push_back(logic->getMapManager().getTileData(x, y));
      }
    }
    return tiles;
  }
  // The obstacle id the crowd reads for the tile: the map's copy.
  int32_t crowdObstacleId(const TileData* tile) const {
    // The id is kept both in the tile and in the map's copy, so a change to one alone would leave
    // the crowd out of step with the tile. The first-hit test compares both, after the footprint
    // is taken and again after it is freed.
    return logic->getMapManager().obstacleIdOnTile(static_cast<int>(tile->tileX), static_cast<int>(tile->tileY));
  }
};

// West has a single harvester, so the unnamed build must pick it. The site begins with 1 hit point
// while its built hit points are 0; the two counts are separate, and later tests depend on that
// offset of one.
TEST_F(BuildingTest, SiteWaitsForItsBuilderPaidInvincibleAndBlind) {
  loadTestGround();
  const Vec2 site0 = freeSite();
  Harvester* worker = harvester(west, Vec2(4.5f, 4.5f));
  runTicks(1);
  Building* site = build(west, site0);
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(west->getGold(), 900);
  EXPECT_EQ(west->getCrystal(), 950);
  EXPECT_TRUE(site->isBeforeBuildStart());
  EXPECT_TRUE(site->isInvincible());
  EXPECT_EQ(site->getView(), 0);
  EXPECT_EQ(site->getHp(), 1);
  EXPECT_EQ(site->getBuildHarvester(), worker);
  EXPECT_EQ(worker->getBuildingMaking(), site);
  EXPECT_EQ(worker->getFightStatus(), kFightAttack);
  EXPECT_EQ(worker->getTarget(0), site);
  // Nothing of the footprint is taken before the first hit.
  for (TileData* tile : footprintTiles(site)) {
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->obstacleId, -1);
    EXPECT_EQ(tile->block, 0);
  }
  runTicks(5);
  EXPECT_EQ(site->getBuiltHp(), 0) << "no progress before the first builder hit";
}

// The tick counts follow from 1000 hit points and 100 ms ticks. 10000 ms gives 10 a tick and 100
// ticks, novice mode doubles the step to 20 and needs 50, and a build time of 0 finishes within
// the first tick.
struct ProgressCase {
  const char* name;
  int32_t buildTime;
  bool novice;
  bool damaged;
  int ticks;  // think ticks from the first hit to completion
};

class BuildingProgressTest : public BuildingTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(BuildingProgressTest, ConstructionCompletesAfterTheSameTicksWhateverTheDamage) {
  const ProgressCase& c = GetParam();
  loadTestGround();
  const Vec2 site0 = freeSite();
  // The build time must be in the row before the site is placed, and the novice switch below must
  // be set before start(), which fixes the mode for the battle.
  const_cast<CFGUnit*>(CFGUnit::getConfig(kSite))->buildTime = c.buildTime;
  services.novice = c.novice;
  logic->start();  // the novice mode is fixed when the battle starts
  Harvester* worker = harvester(west, Vec2(4.5f, 4.5f));
  runTicks(1);
  Building* site = build(west, site0);
  ASSERT_NE(site, nullptr);
  // The first hit is given by hand, so the worker need not walk to the site and the tick count
  // starts at a known moment. Its amount is 0: the hit only starts the construction, and the ticks
  // that follow add the hit points.
  site->buildingAddHp(worker, 0);
  ASSERT_TRUE(site->isBuildStarted());
  // One tick is run here to look at the first step, and the 1 added below puts it back into the
  // count. The case without a build time is complete after that tick, so it has no halfway state
  // to look at.
  if (c.ticks > 1) {
    runTicks(1);
    EXPECT_EQ(site->getBuiltHp(), c.novice ? 20 : 10);
    EXPECT_EQ(site->getHp(), c.novice ? 21 : 11);
    // The tick before left 11 hit points. Set to 3, the site gains 10 in each of the other 99
    // ticks and ends at 3 + 990 = 993. Undamaged it would come to 11 + 990 = 1001, and the maximum
    // holds it at 1000.
    if (c.damaged) site->setHp(3);
    EXPECT_EQ(ticksToComplete(site) + 1, c.ticks);
  } else {
    EXPECT_EQ(ticksToComplete(site), c.ticks);
  }
  EXPECT_EQ(site->getBuiltHp(), 1000);
  // Damage lowers hp, never the built hit points: the site still ends on time.
  EXPECT_EQ(site->getHp(), c.damaged ? 993 : 1000);
  EXPECT_EQ(site->isHpFull(), !c.damaged);
  EXPECT_EQ(worker->getBuildingMaking(), nullptr) << "the builder is let go at completion";
  EXPECT_EQ(site->getBuildHarvester(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, BuildingProgressTest,
                         ::testing::Values(ProgressCase{"TenSeconds", 10000, false, false, 100},
                                           ProgressCase{"TenSecondsHitMeanwhile", 10000, false, true, 100},
                                           ProgressCase{"NoviceMode", 10000, true, false, 50},
                                           ProgressCase{"NoBuildTime", 0, false, false, 1}),
                         [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

TEST_F(BuildingTest, WithASceneTheSiteShowsItsConstructionBarUntilItIsBuilt) {
  loadTestGround();
  unittest::LayerScene scene;
  // The scene has to be set before the site is placed, or no bar could be expected on it. The
  // scene is a local of this test and is destroyed before the fixture's battle, so the pointer is
  // cleared again at the end.
  logic->setScene(&scene);
  const Vec2 site0 = freeSite();
  Harvester* worker = harvester(west, Vec2(4.5f, 4.5f));
  // East needs a harvester of its own for the second half of the test. Without one its site would
  // be refunded and dropped to 0 hit points at once, as in the test without harvesters.
  harvester(east, Vec2(15.5f, 4.5f));
  runTicks(1);
  Building* site = build(west, site0);
  ASSERT_NE(site, nullptr);
  BuildProgressBar* bar = site->getProgressBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getUnitId(), site->getUnitId());
  EXPECT_EQ(bar->getBuildTime(), 10000);
  EXPECT_EQ(bar->getParent(), site->getReplicationNodeWithLayerIndex(2));
  EXPECT_TRUE(bar->getCancelItem()->isVisible()) << "the local player may cancel its own site";
  site->buildingAddHp(worker, 0);
  // 50 of the 100 ticks are half the construction, which the bar must show as half of its full
  // width.
  runTicks(50);
  EXPECT_FLOAT_EQ(bar->getProgress()->getContentSize().width, 0.5f * BuildProgressBar::kFullWidth);
  ASSERT_GT(ticksToComplete(site), 0);
  EXPECT_EQ(site->getProgressBar(), nullptr);

  // Another player's site cannot be cancelled from here.
  east->addGold(1000, true);
  east->addCrystal(1000, true);
  Building* other = build(east, Vec2(16.0f, 9.0f));
  ASSERT_NE(other, nullptr);
  // build() looks at the last unit of the list, so this makes sure that it found east's new site
  // and not west's depot, which has the same type.
  ASSERT_NE(other, site);
  ASSERT_NE(other->getProgressBar(), nullptr);
  EXPECT_FALSE(other->getProgressBar()->getCancelItem()->isVisible());
  // Selling an unfinished site has to take its bar away too, just as completion did for the first
  // one.
  other->sell();
  EXPECT_EQ(other->getProgressBar(), nullptr);
  logic->setScene(nullptr);
}

TEST_F(BuildingTest, RoomClassOneHalvesBuildingHitPoints) {
  CFGUnit* row = const_cast<CFGUnit*>(CFGUnit::getConfig(kSite));
  // An odd maximum shows how the half is rounded: 1501 / 2 gives 750, with the fraction dropped.
  // The maximum of a building that already stands follows each change of the room class, so class
  // 4 brings back the full 1501.
  row->hp = 1501;
  Building* depot = static_cast<Building*>(born(kSite, west, kSitePoint));
  EXPECT_EQ(depot->getHpMax(), 1501);
  logic->setRoomClass(1);
  EXPECT_EQ(depot->getHpMax(), 750);
  logic->setRoomClass(4);
  EXPECT_EQ(depot->getHpMax(), 1501);
}

// The lower score wins. A score is the distance to the site plus an extra for what the harvester
// is doing: nothing when idle, 45 when walking and 25 when moving with attack. Equal scores go to
// the harvester that comes first in the list.
struct ChoiceCase {
  const char* name;
  float firstDistance;
  int32_t firstStatus;
  float secondDistance;
  int32_t secondStatus;
  int winner;  // 0 the first harvester in the list, 1 the second
};

class BuilderChoiceTest : public BuildingTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(BuilderChoiceTest, BuilderIsTheBestScoredFreeHarvesterEarlierOnTies) {
  const ChoiceCase& c = GetParam();
  // The two stand on different axes from the site, so each distance is exactly the number of the
  // case and they never share a tile. The first is born earlier and so comes earlier in the list,
  // which decides the tie.
  Harvester* first = harvester(west, kSitePoint + Vec2(c.firstDistance, 0.0f));
  Harvester* second = harvester(west, kSitePoint + Vec2(0.0f, c.secondDistance));
  first->setFightStatus(c.firstStatus);
  second->setFightStatus(c.secondStatus);
  Building* site = build(west, kSitePoint);
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->getBuildHarvester(), c.winner == 0 ? first : second);
}

// Each extra is tested from both sides. Walking at 40 scores 85, which loses to an idle one at 80
// and beats one at 86; attack-moving at 10 scores 35, which beats 36 and loses to 34.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuilderChoiceTest,
    ::testing::Values(ChoiceCase{"EqualDistance", 5.0f, kFightNormal, 5.0f, kFightNormal, 0},
                      ChoiceCase{"NearerWins", 6.0f, kFightNormal, 5.0f, kFightNormal, 1},
                      ChoiceCase{"Walking40Scores85AgainstIdle80", 40.0f, kFightMove, 80.0f, kFightNormal, 1},
                      ChoiceCase{"Walking40BeatsIdle86", 40.0f, kFightMove, 86.0f, kFightNormal, 0},
                      ChoiceCase{"AttackMovingAdds25", 10.0f, kFightMoveWithAttack, 36.0f, kFightNormal, 0},
                      ChoiceCase{"AttackMovingAdds25AndLoses", 10.0f, kFightMoveWithAttack, 34.0f, kFightNormal, 1}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(BuildingTest, NamedBuilderMustBeALiveOwnHarvester) {
  Harvester* own = harvester(west, Vec2(3.5f, 3.5f));
  Harvester* enemy = harvester(east, Vec2(2.5f, 2.5f));
  // The enemy's id does not drop the command. The site is created, ends at 0 hit points for want
  // of a builder, and the own harvester nearby stays free, so the next command can name it.
  Building* site = build(west, kSitePoint, enemy->getUnitId());
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->getHp(), 0) << "no other harvester is sought";
  EXPECT_EQ(own->getBuildingMaking(), nullptr);
  Building* second = build(west, kSitePoint, own->getUnitId());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getBuildHarvester(), own);
}

TEST_F(BuildingTest, NoHarvesterTellsTheLocalPlayerRefundsAndRemoves) {
  // Without a harvester the command still creates the site. It is paid for and refunded within the
  // same call, so the balance reads 1000 again, and the site stays in the list with 0 hit points
  // until the next tick, which is why build() can return it.
  Building* site = build(west, kSitePoint);
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->getHp(), 0);
  EXPECT_EQ(west->getGold(), 1000);
  EXPECT_EQ(west->getCrystal(), 1000);
  EXPECT_EQ(services.tips.size(), 1u);
  east->addGold(1000, true);
  east->addCrystal(1000, true);
  build(east, kSitePoint);
  EXPECT_EQ(services.tips.size(), 1u) << "only the local player sees the tip";
  EXPECT_EQ(east->getGold(), 1000);
  runTicks(1);
  for (LogicUnit* unit : logic->getUnits()) EXPECT_NE(unit->getUnitType(), kSite) << "sold sites leave the list";
}

TEST_F(BuildingTest, FirstHitTakesTheFootprintIntoMapCrowdAndMesh) {
  loadTestGround();
  const Vec2 site0 = freeSite();
  Harvester* worker = harvester(west, Vec2(4.5f, 4.5f));
  runTicks(1);
  Building* site = build(west, site0);
  ASSERT_NE(site, nullptr);
  // The count is taken after placing and before the hit, so the 8 new entries come from the hit
  // alone. The building's obstacle id is an index into this same list.
  const size_t obstaclesBefore = logic->getRvoSimulator().getObstacles().size();
  site->buildingAddHp(worker, 0);
  ASSERT_TRUE(site->isBuildStarted());
  EXPECT_FALSE(site->isInvincible());
  const int32_t id = site->getRvoObsID();
  ASSERT_GE(id, 0);
  EXPECT_EQ(logic->getRvoSimulator().getObstacles().size(), obstaclesBefore + 8);
  EXPECT_TRUE(logic->getRvoSimulator().getObstacles()[static_cast<size_t>(id)].active);
  for (TileData* tile : footprintTiles(site)) {
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->obstacleId, id);
    EXPECT_EQ(crowdObstacleId(tile), id);
    EXPECT_NE(tile->block, 0);
  }
  EXPECT_EQ(services.robotRecords.back().trigger, 1);
  // Death frees it all again.
  site->sell();
  EXPECT_EQ(site->getHp(), 0);
  for (TileData* tile : footprintTiles(site)) {
    EXPECT_EQ(tile->obstacleId, -1);
    EXPECT_EQ(crowdObstacleId(tile), -1);
    EXPECT_EQ(tile->block, 0);
  }
  // The entry is looked up by the same index after the sale and must be inactive. Code that reads
  // obstacles therefore has to check the active flag and not just whether the entry is there.
  EXPECT_FALSE(logic->getRvoSimulator().getObstacles()[static_cast<size_t>(id)].active);
  EXPECT_EQ(worker->getBuildingMaking(), nullptr);
  EXPECT_EQ(west->getGold(), 900) << "selling gives nothing back";
}

TEST_F(BuildingTest, EnemySoldierOnTheFootprintRefundsAndRemoves) {
  loadTestGround();
  const Vec2 site0 = freeSite();
  Harvester* worker = harvester(west, Vec2(4.5f, 4.5f));
  // The soldier stands in the middle of a footprint tile before the build command is given.
  // Placing the site succeeds all the same: occupation is tested at the first builder hit, and
  // there it ends the site and returns the full price.
  born(combattest::kRifleman, east, site0 - Vec2(0.5f, 0.5f));
  runTicks(1);
  Building* site = build(west, site0);
  ASSERT_NE(site, nullptr);
  site->buildingAddHp(worker, 0);
  EXPECT_FALSE(site->isBuildStarted());
  EXPECT_EQ(site->getHp(), 0);
  EXPECT_EQ(west->getGold(), 1000);
  EXPECT_EQ(west->getCrystal(), 1000);
  EXPECT_EQ(site->getBuildHarvester(), nullptr) << "the builder is not kept";
  for (TileData* tile : footprintTiles(site)) EXPECT_EQ(tile->obstacleId, -1);
}

TEST_F(BuildingTest, OwnIdleHarvesterOnTheFootprintWalksOff) {
  loadTestGround();
  const Vec2 site0 = freeSite();
  Harvester* worker = harvester(west, Vec2(4.5f, 4.5f));
  Harvester* idle = harvester(west, site0 - Vec2(0.5f, 0.5f));
  runTicks(1);
  // The worker is named because the harvester on the footprint is nearer and would be chosen as
  // the builder otherwise. The builder must be someone else for the other one to be idle and sent
  // away.
  Building* site = build(west, site0, worker->getUnitId());
  ASSERT_NE(site, nullptr);
  site->buildingAddHp(worker, 0);
  ASSERT_TRUE(site->isBuildStarted());
  EXPECT_EQ(idle->getFightStatus(), kFightMove);
  ASSERT_EQ(idle->getRoad().size(), 1u);
  // Road points are in map points while the block rectangle is in tiles, so the goal is converted
  // before the two are compared.
  const Vec2 goal = logic->getMapManager().pointToTile(idle->getRoad().front());
  EXPECT_FALSE(site->getBlockRect().containsPoint(goal)) << goal.x << "," << goal.y;
}

TEST_F(BuildingTest, CancelRefundsTheSiteAndNewOrdersGiveUpUnstartedBuilds) {
  Harvester* worker = harvester(west, Vec2(4.5f, 4.5f));
  Building* site = build(west, kSitePoint);
  ASSERT_NE(site, nullptr);
  BattleMessage cancel;
  cancel.action = kActionBuildCancel;
  cancel.playerId = west->getPlayerId();
  cancel.unitId = site->getUnitId();
  // Cancelling an unstarted site returns the whole price and frees the builder, unlike sell(),
  // which pays nothing. The worker has to be free again here, since the second build below expects
  // to get it.
  logic->messageBuildCancel(cancel);
  EXPECT_EQ(site->getHp(), 0);
  EXPECT_EQ(west->getGold(), 1000);
  EXPECT_EQ(worker->getBuildingMaking(), nullptr);
  // A new order to the builder of an unstarted site gives it up: refund, removal.
  Building* second = build(west, kSitePoint);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->getBuildHarvester(), worker);
  // Giving the builder another status is enough to end the unstarted site; no cancel message and
  // no tick is needed. Code that sets a harvester's status in passing would thus cost the player
  // the site.
  worker->setFightStatus(kFightMove);
  EXPECT_EQ(second->getHp(), 0);
  EXPECT_EQ(west->getGold(), 1000);
  EXPECT_EQ(west->getCrystal(), 1000);
  EXPECT_EQ(west->getCountObtainedGold(), 0) << "a refund is not income";
}

TEST_F(BuildingTest, ToolMinesLoadsToCapacityAndTheLastShotTakesTheRest) {
  Harvester* worker = harvester(west, Vec2(4.5f, 4.5f));
  Unit* gold = born(combattest::kGold, nullptr, Vec2(6.5f, 4.5f));
  // With 45 in the field the first shot of 30 leaves 15 and the second loads just those 15, not
  // 30. The crystal shot of 80 then finds room for 100 - 45 = 55, so both kinds share one capacity
  // of 100.
  gold->setHp(45);
  worker->mine(gold, 30, west);
  EXPECT_EQ(worker->getGoldCarried(), 30);
  EXPECT_EQ(gold->getHp(), 15);
  worker->mine(gold, 30, west);
  EXPECT_EQ(worker->getGoldCarried(), 45) << "the last shot loads exactly what was left";
  EXPECT_EQ(gold->getHp(), 0);
  EXPECT_EQ(west->getTotalKillCount(), 0) << "an ore field is no kill";
  Unit* crystal = born(kCrystal, nullptr, Vec2(4.5f, 6.5f));
  worker->mine(crystal, 80, west);
  EXPECT_EQ(worker->getCrystalCarried(), 55) << "capacity less the other kind";
  EXPECT_TRUE(worker->isFull());
  // Unloading credits the owner as income; strictly more crystal sends it to crystal.
  Unit* refinery = born(kRefinery, west, Vec2(8.0f, 8.0f));
  const int gold0 = west->getGold();
  const int crystal0 = west->getCrystal();
  // The balances are read just before, so the differences are the load itself. Crystal outweighs
  // gold by 55 to 45, and so the harvester's next target is the crystal field, the gold field
  // being empty as well.
  worker->unLoadMineral(refinery);
  EXPECT_EQ(west->getGold(), gold0 + 45);
  EXPECT_EQ(west->getCrystal(), crystal0 + 55);
  EXPECT_EQ(worker->getGoldCarried() + worker->getCrystalCarried(), 0);
  EXPECT_EQ(worker->getTarget(0), crystal);
}

TEST_F(BuildingTest, ToolRepairsADamagedBuildingAndUnloadsAtTheRefinery) {
  Harvester* worker = harvester(west, Vec2(4.5f, 4.5f));
  Unit* refinery = born(kRefinery, west, Vec2(8.0f, 8.0f));
  refinery->setHp(990);
  BulletHarvester* tool =
      static_cast<BulletHarvester*>(BulletManager::instance(true)->create(worker, kTool, MuzzleData(), refinery, 0));
  ASSERT_NE(tool, nullptr);
  // Setting the target decides between repair and unloading, so the damage and the load must be in
  // place before it. That is why the same target is set once more below, after the harvester has
  // been loaded.
  worker->setTarget(refinery, 0);
  ASSERT_TRUE(worker->getRepair()) << "an empty harvester repairs a damaged refinery";
  tool->unitDamage(refinery, 4);
  EXPECT_EQ(refinery->getHp(), 994);
  // The first 4 took the refinery from 990 to 994; 8 more would make 1002, so the maximum cuts it
  // to 1000. Reaching the maximum also ends the repair and leaves the harvester idle.
  tool->unitDamage(refinery, 8);
  EXPECT_EQ(refinery->getHp(), 1000) << "capped at the maximum";
  EXPECT_FALSE(worker->getRepair());
  EXPECT_EQ(worker->getFightStatus(), kFightNormal);
  // A loaded harvester visiting the damaged refinery unloads instead.
  refinery->setHp(990);
  worker->addLoadMineral(1, 20);
  worker->setTarget(refinery, 0);
  EXPECT_FALSE(worker->getRepair());
  const int gold0 = west->getGold();
  // The same tool call now unloads: the 20 gold go to the owner, and the refinery stays at 990
  // because this hit repairs nothing.
  tool->unitDamage(refinery, 4);
  EXPECT_EQ(west->getGold(), gold0 + 20);
  EXPECT_EQ(refinery->getHp(), 990);
}

}  // namespace

namespace {

TEST_F(BuildingTest, BuilderWalksToTheSiteAndItsOwnShotsRaiseIt) {
  loadTestGround();
  const Vec2 site0 = freeSite();
  const_cast<CFGUnit*>(CFGUnit::getConfig(kSite))->buildTime = 2000;
  Harvester* worker = harvester(west, Vec2(4.5f, 4.5f));
  runTicks(1);
  Building* site = build(west, site0);
  ASSERT_NE(site, nullptr);
  // No hit is given by hand in this test. The builder must walk up, come within reach of its tool
  // and shoot, so this covers the path that the other tests shorten with buildingAddHp().
  ASSERT_TRUE(runUntil([&] { return site->isBuildStarted(); }, 20000)) << "the builder's tool never hit";
  EXPECT_GE(worker->getMoveAroundCount(), 1);
  ASSERT_TRUE(runUntil([&] { return !site->isUnderConstruction(); }, 5000));
  EXPECT_EQ(site->getHp(), 1000);
  EXPECT_EQ(worker->getBuildingMaking(), nullptr);
  // The event is counted over the whole battle, so neither the refineries born by the fixture nor
  // the placing and starting of the site may send it.
  EXPECT_EQ(std::count(services.events.begin(), services.events.end(), std::string(Building::kDoneOrDieEvent)), 1)
      << "the done event once, at completion";
}

}  // namespace

namespace {

// A needType of 0 asks for nothing, 1 asks for a finished building of type needId that the owner
// has, and 3 asks for the technology needId.
struct NeedCase {
  const char* name;
  short needType;
  int needId;
  bool researched;  // the owner knows technology 7001
  bool placed;
};

class BuildRequirementTest : public BuildingTest, public ::testing::WithParamInterface<NeedCase> {};

// The build command checks what the site's type needs, not only its price.
TEST_P(BuildRequirementTest, BuildNeedsItsRequirement) {
  const NeedCase& c = GetParam();
  CFGUnit* row = const_cast<CFGUnit*>(CFGUnit::getConfig(kSite));
  row->needType = c.needType;
  row->needId = c.needId;
  CFGTechnology technology;
  technology.id = 7001;
  // The owner gets a pointer to a local object, so the technology must outlive the build command
  // below.
  if (c.researched) west->techUpgradeSuc(&technology);
  harvester(west, Vec2(4.5f, 4.5f));
  // Counted after the harvester is born, so the difference is the site alone. A command that fails
  // its requirement creates no unit and takes no money, while one that merely lacks a builder
  // creates the site and refunds it.
  const size_t before = logic->getUnits().size();
  build(west, kSitePoint);
  EXPECT_EQ(logic->getUnits().size(), before + (c.placed ? 1 : 0));
  EXPECT_EQ(west->getGold(), c.placed ? 900 : 1000);
  EXPECT_EQ(services.droppedBuilds.size(), c.placed ? 0u : 1u) << "the robots hear of a dropped build";
}

// The refinery case is met by the one the fixture gives to west, and no barrack is ever born. The
// two technology cases differ only in whether west has learned it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildRequirementTest,
    ::testing::Values(NeedCase{"NoNeed", 0, 0, false, true},
                      NeedCase{"FinishedRefineryStands", 1, kRefinery, false, true},
                      NeedCase{"NoBarrack", 1, unittype::kBarrack, false, false},
                      NeedCase{"TechnologyKnown", 3, 7001, true, true},
                      NeedCase{"TechnologyMissing", 3, 7001, false, false}),
    [](const ::testing::TestParamInfo<NeedCase>& info) { return std::string(info.param.name); });

TEST_F(BuildingTest, BuildOfATypeWithoutRowIsDroppedAndTheRobotsHearOfIt) {
  BattleMessage message;
  message.action = kActionBuild;
  message.playerId = west->getPlayerId();
  message.unitType = 12999;
  const size_t before = logic->getUnits().size();
  logic->messageBuild(message);
  EXPECT_EQ(logic->getUnits().size(), before);
  EXPECT_EQ(west->getGold(), 1000);
  ASSERT_EQ(services.droppedBuilds.size(), 1u);
  // The robots still get an entry for the dropped command, but a null one as the type has no row,
  // so whoever reads these entries must allow for null.
  EXPECT_EQ(services.droppedBuilds[0], nullptr);
}

}  // namespace

namespace {

TEST_F(BuildingTest, FieldDepletionStateFromSinglePrecisionShares) {
  // State 2 begins at a share of 0.66 and state 1 at 0.33, with the bounds themselves in the upper
  // state: 66 of 100 is still 2 and 65 is 1. Rounding differently in the share would move exactly
  // these cases.
  const struct {
    int hp;
    int state;
  } cases[] = {{100, 2}, {66, 2}, {65, 1}, {33, 1}, {32, 0}, {0, 0}};
  tables.addUnit(1102, 100);
  for (const auto& c : cases) {
    Mineral* field = static_cast<Mineral*>(born(static_cast<UnitType>(1102), nullptr, Vec2(6.5f, 6.5f)));
    field->setHp(c.hp);
    EXPECT_EQ(field->getMineraState(), c.state) << c.hp << " of 100";
  }
  Mineral* small = static_cast<Mineral*>(born(static_cast<UnitType>(1102), nullptr, Vec2(6.5f, 7.5f)));
  // The maximum is lowered after the loop because the cases above count on 100. 1 of 4 is a share
  // of 0.25, below 0.33, so a field with ore left can already show the lowest state.
  const_cast<CFGUnit*>(small->getConfig())->hp = 4;
  small->setHp(1);
  EXPECT_EQ(small->getMineraState(), 0) << "1 of 4";
}

TEST_F(BuildingTest, ClaimedFieldLosesToAFreeOneOfTheKindAndIsLetGo) {
  Harvester* first = harvester(west, Vec2(4.5f, 4.5f));
  Harvester* second = harvester(west, Vec2(4.5f, 5.5f));
  Mineral* nearField = static_cast<Mineral*>(born(combattest::kGold, nullptr, Vec2(5.5f, 5.5f)));
  Mineral* farField = static_cast<Mineral*>(born(combattest::kGold, nullptr, Vec2(15.5f, 5.5f)));
  // The claim is set up from both ends, the field knowing its harvester and the harvester its
  // target. The second harvester is 1 tile from this field and 11 from the free one, so plain
  // distance would pick the claimed field.
  nearField->setHarvester(first);
  first->setTarget(nearField, 0);
  second->findMineralLogic(1);
  EXPECT_EQ(second->getTarget(0), farField) << "a free field of the kind within 20 tiles wins";
  farField->setHp(0);
  // Expected hit points are kept apart from the current ones, so both are set to 0 to take the
  // field out of the search.
  farField->setExpectHp(0);
  second->findMineralLogic(1);
  EXPECT_EQ(second->getTarget(0), nearField) << "with nothing better it waits at the claimed one";
  // A new order lets the claim go; the field stays remembered.
  first->setFightStatus(kFightMove);
  EXPECT_EQ(nearField->getHarvester(), nullptr);
  EXPECT_EQ(first->getMineral(), nearField);
}

}  // namespace

namespace {

TEST_F(BuildingTest, RadarLivesTenSecondsAndFadesOnceFromTheLastTwo) {
  tables.addUnit(unittype::kRadar, 1);
  auto* radar = static_cast<Radar*>(born(unittype::kRadar, west, Vec2(6.5f, 6.5f)));
  ASSERT_NE(radar, nullptr);
  // The radar is held for the whole test because the loop and the checks still read it after its
  // hit points reach 0, when the battle may let it go. The release at the end balances this.
  radar->retain();
  EXPECT_EQ(radar->getHp(), 1);
  EXPECT_EQ(radar->getLifetime(), Radar::kLifetimeMs);
  int fadingSince = -1;
  int ticks = 0;
  // The 200 ticks are a stop for a radar that never ends. At 100 ms a tick its ten seconds take
  // 100 ticks, and 80 ticks leave 2000 ms, where the fading begins; the first fading tick alone is
  // kept.
  while (radar->getHp() > 0 && ticks < 200) {
    runTicks(1);
    ++ticks;
    if (radar->isFading() && fadingSince < 0) fadingSince = ticks;
  }
  EXPECT_EQ(ticks, 100) << "ten seconds of think ticks";
  EXPECT_EQ(fadingSince, 80) << "fading from 2000 ms left";
  radar->release();
}

}  // namespace

namespace {

// The refinery's ore, its harvester count and the minimap exposure of a
// player without one; the harvester's own target order and its walk around a site.
class RefineryTest : public BuildingTest {
 protected:
  MineralFactory* refinery(BattlePlayer* owner, const Vec2& tile) {
    return static_cast<MineralFactory*>(born(kRefinery, owner, tile));
  }
  Unit* field(UnitType type, const Vec2& tile) { return born(type, nullptr, tile); }
  // Destroyed by the other side.
  void destroy(Unit* unit) {
    // The hit points go to 0 first and the death is then run directly, so its effects, such as the
    // minimap exposure, can be checked at once without a think tick.
    unit->setHp(0);
    unit->onDie(nullptr, east);
  }
};

TEST_F(RefineryTest, TheRallyOreIsTheNearestGoldWithinTwentyTilesElseTheNearestCrystal) {
  struct Case {
    Vec2 goldOffset;
    bool goldWins;
  };
  // The offset (12, 16) is exactly 20 tiles long and still counts, so gold wins over the crystal 1
  // tile away. (20, 1) is about 20.02 tiles long, just out of reach, and the crystal is taken.
  for (const Case& c : {Case{Vec2(12, 16), true}, Case{Vec2(20, 1), false}}) {
    MineralFactory* home = refinery(west, Vec2(30.0f, 30.0f));
    const Vec2 at = home->getTile();
    Unit* gold = field(combattest::kGold, at + c.goldOffset);
    Unit* crystal = field(kCrystal, at + Vec2(1, 0));
    EXPECT_EQ(home->findRallyMineral(), c.goldWins ? gold : crystal) << c.goldOffset.x;
    home->buildFinish();
    EXPECT_EQ(home->getRallyUnit(), c.goldWins ? gold : crystal) << "the finished refinery's rally unit";
    destroy(home);  // a lost producer lets its born building (itself) go
    // The ore is emptied and a tick is run so that the next case, on the same tiles, finds only
    // its own two fields.
    for (Unit* unit : {gold, crystal}) unit->setHp(0);
    runTicks(1);
  }
  MineralFactory* alone = refinery(west, Vec2(60.0f, 60.0f));
  field(kCrystal, alone->getTile() + Vec2(20, 1));
  EXPECT_EQ(alone->findRallyMineral(), nullptr) << "nothing beyond 20 tiles";
  // The rally point is set before the building is finished, so a completion that overwrote it
  // without ore in reach would show.
  alone->setRallyPoint(Vec2(700.0f, 500.0f));
  alone->buildFinish();
  EXPECT_EQ(alone->getRallyUnit(), nullptr);
  EXPECT_EQ(alone->getRallyPoint(), Vec2(700.0f, 500.0f)) << "no ore in reach leaves the rally settings";
}

// The refinery is a producer: the battle start gives each one its nearest
// gold field, one finished later takes its nearest ore itself, and the
// harvesters it trains go mining that field.
TEST_F(RefineryTest, RefineriesTrainHarvestersThatMineTheirRallyField) {
  loadTestGround();
  // These two are the fixture's refineries in the order of their birth, and the owner checks below
  // guard that order. The ore has to be born before the first tick, since the battle start hands
  // out the fields.
  MineralFactory* west0 = static_cast<MineralFactory*>(Unit::fromLogic(logic->getUnits()[0]));
  MineralFactory* east0 = static_cast<MineralFactory*>(Unit::fromLogic(logic->getUnits()[1]));
  ASSERT_EQ(west0->getPlayer(), west);
  ASSERT_EQ(east0->getPlayer(), east);
  Unit* crystalNear = field(kCrystal, Vec2(3.5f, 15.5f));
  Unit* westGold = field(combattest::kGold, Vec2(6.5f, 14.5f));
  Unit* eastGold = field(combattest::kGold, Vec2(13.5f, 14.5f));
  runTicks(1);
  EXPECT_EQ(west0->getRallyUnit(), westGold) << "gold at the start, though crystal is nearer";
  EXPECT_EQ(east0->getRallyUnit(), eastGold);
  EXPECT_NE(west0->getRallyUnit(), crystalNear);

  CFGUnit* row = const_cast<CFGUnit*>(CFGUnit::getConfig(unittype::kHarvester));
  // The row is set so that the refinery may train harvesters, at once and for 50 gold: 1000
  // becomes 950.
  row->buildingType = kRefinery;
  row->buildTime = 0;
  row->population = 0;  // the players of this battle have no population room
  row->gold = 50;
  BattleMessage train;
  train.action = kActionTrain;
  train.playerId = west->getPlayerId();
  train.unitId = west0->getUnitId();
  train.unitType = unittype::kHarvester;
  logic->messageTrain(train);
  EXPECT_EQ(west0->getMakingSoldierNum(), 1);
  EXPECT_EQ(west->getGold(), 950);
  runTicks(3);
  // No harvester has been born so far in this test, so the one found here must be the trained one.
  // The worker for the later site is created only after this check.
  std::vector<Unit*> trained;
  for (LogicUnit* unit : logic->getUnits()) {
    if (unit->getUnitType() == unittype::kHarvester) trained.push_back(Unit::fromLogic(unit));
  }
  ASSERT_EQ(trained.size(), 1u);
  EXPECT_EQ(trained.front()->getPlayer(), west);
  EXPECT_EQ(trained.front()->getTarget(0), westGold) << "a harvester always takes its rally unit";
  EXPECT_EQ(trained.front()->getFightStatus(), kFightAttack);

  // A refinery raised later: its completion takes the nearest gold in reach,
  // though crystal is nearer (the start's gold fields are gone).
  for (Unit* ore : {westGold, eastGold}) ore->setHp(0);
  // A build time of 100 ms is one tick. The worker is named in the command because the trained
  // harvester is there too and might be chosen.
  const_cast<CFGUnit*>(CFGUnit::getConfig(kRefinery))->buildTime = 100;
  Harvester* worker = harvester(west, Vec2(4.5f, 4.5f));
  runTicks(1);
  auto* site = static_cast<MineralFactory*>(build(west, freeSite(), worker->getUnitId(), kRefinery));
  ASSERT_NE(site, nullptr) << "the refinery's site stands";
  // The crystal is 3 tiles away and the gold about 5.7, both within 20, so the result shows that
  // gold is preferred and not merely nearer.
  field(kCrystal, site->getTile() + Vec2(3, 0));
  Unit* siteGold = field(combattest::kGold, site->getTile() + Vec2(4, 4));
  site->buildingAddHp(worker, 0);
  ASSERT_TRUE(site->isBuildStarted());
  EXPECT_EQ(site->getRallyUnit(), nullptr) << "not before it is finished";
  ASSERT_GT(ticksToComplete(site), 0);
  EXPECT_EQ(site->getRallyUnit(), siteGold);
}

TEST_F(RefineryTest, HarvestersWantedAreTheFieldsAndAThirdMoreAndWorkersAreCounted) {
  struct Case {
    int goldFields;
    int crystalFields;
    int goldWanted;
    int crystalWanted;
  };
  // The number wanted is the fields plus a third, rounded up: 4 gives 5.33 and so 6, 3 gives
  // exactly 4, 1 gives 1.33 and so 2, and no field wants no harvester. Each kind is worked out by
  // itself.
  const Case cases[] = {{4, 3, 6, 4}, {3, 0, 4, 0}, {0, 1, 0, 2}, {0, 0, 0, 0}};
  float base = 30.0f;
  for (const Case& c : cases) {
    MineralFactory* home = refinery(west, Vec2(base, base));
    std::vector<Unit*> golds;
    for (int i = 0; i < c.goldFields; ++i) golds.push_back(field(combattest::kGold, home->getTile() + Vec2(2.0f + i, 3)));
    for (int i = 0; i < c.crystalFields; ++i) field(kCrystal, home->getTile() + Vec2(-3, 2.0f + i));
    // Beyond 20 tiles: not the refinery's.
    field(combattest::kGold, home->getTile() + Vec2(20, 1));
    // Starting from -1 shows that all four results are written, including the zeros.
    int goldWanted = -1, goldWorkers = -1, crystalWanted = -1, crystalWorkers = -1;
    home->getHarvesterNum(goldWanted, goldWorkers, crystalWanted, crystalWorkers);
    EXPECT_EQ(goldWanted, c.goldWanted) << c.goldFields;
    EXPECT_EQ(crystalWanted, c.crystalWanted) << c.crystalFields;
    EXPECT_EQ(goldWorkers, 0);
    EXPECT_EQ(crystalWorkers, 0);
    // The next refinery stands 40 tiles further on both axes, so the fields of earlier cases,
    // which stay on the map, are out of its 20-tile reach.
    base += 40.0f;
  }

  MineralFactory* home = refinery(west, Vec2(base, base));
  Unit* gold = field(combattest::kGold, home->getTile() + Vec2(2, 3));
  Harvester* working = harvester(west, home->getTile() + Vec2(1, 1));
  Harvester* idle = harvester(west, home->getTile() + Vec2(1, 2));
  Harvester* foreign = harvester(east, home->getTile() + Vec2(1, 3));
  for (Harvester* worker : {working, idle, foreign}) {
    worker->setTarget(gold, 0);
    // The qualified call runs Soldier's own version. Harvester orders have side effects, such as
    // giving up a claim or an unstarted build, and the counting is to be tested without them.
    worker->Soldier::setFightStatus(kFightAttack);
  }
  idle->Soldier::setFightStatus(kFightNormal);
  int goldWanted = 0, goldWorkers = 0, crystalWanted = 0, crystalWorkers = 0;
  home->getHarvesterNum(goldWanted, goldWorkers, crystalWanted, crystalWorkers);
  EXPECT_EQ(goldWanted, 2);
  EXPECT_EQ(goldWorkers, 1) << "only the owner's attacking harvesters on a listed field";
  // Any unit set as the building in the making marks the harvester as a builder, so another
  // harvester will do here. It is cleared afterwards so that the battle does not end with a false
  // building set.
  working->setBuildingMaking(idle);
  home->getHarvesterNum(goldWanted, goldWorkers, crystalWanted, crystalWorkers);
  EXPECT_EQ(goldWorkers, 0) << "a builder is not a worker";
  working->setBuildingMaking(nullptr);
}

TEST_F(RefineryTest, LosingTheLastRefineryExposesItsOwnerUntilANewOnesConstructionStarts) {
  loadTestGround();
  Unit* first = Unit::fromLogic(logic->getUnits().front());
  ASSERT_EQ(first->getUnitType(), kRefinery);
  ASSERT_EQ(first->getPlayer(), west);
  MineralFactory* second = refinery(west, Vec2(4.0f, 17.0f));
  destroy(first);
  // The exposure depends on the owner's remaining refineries, so the loss of the first changes
  // nothing and the loss of the second sets it.
  EXPECT_FALSE(west->getExposeMiniMap()) << "a second refinery still stands";
  destroy(second);
  EXPECT_TRUE(west->getExposeMiniMap());
  runTicks(1);

  // A new refinery: placing it changes nothing, its first builder hit ends the exposure.
  const_cast<CFGUnit*>(CFGUnit::getConfig(kRefinery))->buildTime = 3000;
  Harvester* worker = harvester(west, Vec2(4.5f, 4.5f));
  runTicks(1);
  auto* site = static_cast<MineralFactory*>(build(west, freeSite(), worker->getUnitId(), kRefinery));
  ASSERT_NE(site, nullptr) << "the refinery's site stands";
  ASSERT_TRUE(site->isBeforeBuildStart());
  EXPECT_TRUE(west->getExposeMiniMap());
  site->buildingAddHp(worker, 0);
  ASSERT_TRUE(site->isBuildStarted());
  EXPECT_FALSE(west->getExposeMiniMap());
  // Exposed again when the rising one dies; a finished refinery ignores construction hits.
  destroy(site);
  EXPECT_TRUE(west->getExposeMiniMap());
  // A refinery born finished does not lift the exposure, which ends when a construction starts.
  // The hit on it must leave both its state and the exposure as they were.
  MineralFactory* standing = refinery(west, Vec2(4.0f, 17.0f));
  standing->buildingAddHp(worker, 0);
  EXPECT_FALSE(standing->isBuildStarted());
  EXPECT_TRUE(west->getExposeMiniMap());
}

TEST_F(RefineryTest, HarvesterTargetsOreBeforeAnythingAndTheNearerToItsComeBackTile) {
  Harvester* worker = harvester(west, Vec2(10.5f, 10.5f));
  Unit* nearGold = field(combattest::kGold, Vec2(11.5f, 10.5f));
  Unit* farGold = field(combattest::kGold, Vec2(14.5f, 10.5f));
  Unit* damaged = refinery(west, Vec2(10.5f, 11.5f));
  // True means that the first unit is the better target. The gold is 4 tiles away and the damaged
  // refinery just 1, so the kind of target is weighed before the distance.
  EXPECT_TRUE(worker->findTargetCompare(farGold, damaged)) << "ore first";
  EXPECT_FALSE(worker->findTargetCompare(damaged, nearGold));
  EXPECT_TRUE(worker->findTargetCompare(nearGold, farGold));
  EXPECT_FALSE(worker->findTargetCompare(nearGold, nearGold)) << "equal distances keep the base order";
  // With a come-back point the distance is measured from its tile.
  worker->setComeBackPoint(logic->getMapManager().tileToPoint(Vec2(15.5f, 10.5f)));
  // Measured from tile 15.5 the far field is 1 tile away and the near one 4, which turns round the
  // order found above from the harvester's own place.
  EXPECT_TRUE(worker->findTargetCompare(farGold, nearGold));
}

TEST_F(RefineryTest, EveryFourthConstructionHitWalksTheBuilderAroundAndFireHoldsMeanwhile) {
  loadTestGround();
  const Vec2 site0 = freeSite();
  Harvester* worker = harvester(west, Vec2(4.5f, 4.5f));
  runTicks(1);
  Building* site = build(west, site0, worker->getUnitId());
  ASSERT_NE(site, nullptr);
  // The hit that starts the construction counts as the first, so three hits bring the counter to 3
  // without a walk. No tick runs between them, so the builder's own tool adds none.
  for (int hit = 1; hit <= 3; ++hit) site->buildingAddHp(worker, 0);
  ASSERT_TRUE(site->isBuildStarted());
  EXPECT_FALSE(worker->isMovingAround());
  site->buildingAddHp(worker, 0);
  EXPECT_EQ(worker->getMoveAroundCount(), 4);
  ASSERT_TRUE(worker->isMovingAround());
  EXPECT_EQ(worker->getUnitStatus(), kUnitStatusMove);
  EXPECT_EQ(worker->getLastShotDirection(), -1);
  // The length of the road is kept so that a call to attackLogic() that replaced or cleared the
  // walk would show, even though it fires no shot.
  const size_t road = worker->getRoad().size();
  EXPECT_FALSE(worker->attackLogic()) << "no shot while walking";
  EXPECT_EQ(worker->getRoad().size(), road) << "the walk goes on";
  ASSERT_TRUE(runUntil([&] { return !worker->isMovingAround(); }, 10000));
  // A new order ends the walk at once.
  for (int hit = 1; hit <= 4; ++hit) site->buildingAddHp(worker, 0);
  ASSERT_TRUE(worker->isMovingAround());
  worker->setFightStatus(kFightNormal);
  EXPECT_EQ(worker->getMoveAroundEnd(), 0);
}

}  // namespace

namespace {

// Smoke and fire by hit points, and the HP bar of a selected building
// (pictures of a battle shown by a scene).
class BuildingPicturesTest : public BuildingTest {
 protected:
  // The scene is set after the base fixture is built, so the two refineries born there came into a
  // battle without a scene. Buildings born in the tests themselves have one from the start.
  BuildingPicturesTest() { logic->setScene(&scene); }
  // The scene is a member of this class and is destroyed before the base fixture, so the battle
  // must let go of the pointer here.
  ~BuildingPicturesTest() override { logic->setScene(nullptr); }
  static std::vector<int> smoking(const Building* building) {
    std::vector<int> slots;
    for (int slot = 0; slot < Building::kSmokeSlots; ++slot) {
      if (building->getSmoke(slot) != nullptr) slots.push_back(slot);
    }
    return slots;
  }
  unittest::LayerScene scene;
};

TEST_F(BuildingPicturesTest, SmokeAndFireFollowTheHitPointsAndTheBlockWidth) {
  CFGUnit& wide = tables.addUnit(unittype::kBarrack, 1000);
  // The size has to be in the row before the building is born. The block width sets how many smoke
  // slots are used: up to six for this one of 5 tiles, and two for the refinery however low its
  // hit points fall.
  wide.width = wide.height = wide.blockWidth = wide.blockHeight = 5;
  Building* large = static_cast<Building*>(born(unittype::kBarrack, west, Vec2(40.0f, 40.0f)));
  Building* small = static_cast<Building*>(born(kRefinery, west, Vec2(50.0f, 50.0f)));
  struct Case {
    int hp;
    std::vector<int> large;
    std::vector<int> small;
  };
  const Case cases[] = {
      {950, {}, {}},
      {850, {0}, {0}},
      {700, {0, 1}, {0, 1}},
      {500, {0, 1, 2}, {0, 1}},
      {300, {0, 1, 2, 3}, {0, 1}},
      {190, {0, 1, 2, 3, 4, 5}, {0, 1}},
      {1000, {}, {}},
  };
  // The same two buildings go through all cases, so slots are added as the hit points fall, and
  // the last case, back at 1000, checks that they are emptied again.
  for (const Case& c : cases) {
    large->setHp(c.hp);
    small->setHp(c.hp);
    EXPECT_EQ(smoking(large), c.large) << c.hp;
    EXPECT_EQ(smoking(small), c.small) << c.hp;
  }
  large->setHp(400);
  EXPECT_EQ(large->getBodyState(), "worn0") << "below half the body is worn";
  // Slot 1 holds the fire and slot 0 the smoke under it, so the two are compared by height. At 400
  // of 1000 both are lit, as the cases above show for 500 and 300.
  ASSERT_NE(large->getSmoke(1), nullptr);
  EXPECT_FLOAT_EQ(large->getSmoke(1)->getPositionY(), large->getSmoke(0)->getPositionY() + 4.0f)
      << "fire stands on its smoke";
  EXPECT_FLOAT_EQ(large->getSmoke(0)->getStartSize(), 55.0f + 30.0f);
  EXPECT_FLOAT_EQ(large->getSmoke(0)->getLife(), 6.5f + 3.0f);
  large->setHp(600);
  EXPECT_EQ(large->getBodyState(), "normal");
}

TEST_F(BuildingPicturesTest, ASelectedBuildingShowsItsHitPointsAndHidesThemWhenLetGo) {
  Building* depot = static_cast<Building*>(born(kRefinery, west, Vec2(50.0f, 50.0f)));
  EXPECT_EQ(depot->getHPBar(), nullptr);
  // Hit points are changed before the first selection, so the new bar must take the current 600
  // and not the full value. The later change to 500 must reach the bar while it is shown.
  depot->setHp(600);
  depot->selected();
  ASSERT_NE(depot->getHPBar(), nullptr);
  EXPECT_TRUE(depot->getHPBar()->isVisible());
  EXPECT_EQ(depot->getHPBar()->getHp(), 600);
  depot->setHp(500);
  EXPECT_EQ(depot->getHPBar()->getHp(), 500);
  EXPECT_NE(depot->getActionByTag(Building::kTintActionTag), nullptr) << "a selected building pulses";
  EXPECT_NE(depot->getActionByTag(Building::kScaleActionTag), nullptr);
  depot->unselected();
  // Letting go hides the bar but keeps the object, so after the first selection a bar that exists
  // is not a sign of being selected.
  EXPECT_FALSE(depot->getHPBar()->isVisible());
  EXPECT_EQ(depot->getActionByTag(Building::kTintActionTag), nullptr);
  // The pulse changes the scale, so stopping it halfway must also put the building back to its
  // logical scale.
  EXPECT_FLOAT_EQ(depot->getScaleX(), depot->getLogicalScale());
  EXPECT_TRUE(smoking(static_cast<Building*>(Unit::fromLogic(logic->getUnits().front()))).empty());
}

}  // namespace

namespace {

TEST_F(BuildingPicturesTest, TheLoadFlagShowsPastAThirdOfTheCapacityGoldOnlyWhenStrictlyMore) {
  struct Case {
    int gold;
    int crystal;
    const char* flag;
  };
  // With a capacity of 100 one kind alone must pass a third: 33 of each shows no flag although
  // they add up to 66, and 34 does. At 34 each the crystal flag is shown, so gold needs at least
  // one more.
  const Case cases[] = {{33, 33, nullptr}, {34, 0, "%s/%s/%d/flag_%%d.png"}, {34, 34, "%s/%s/%d/flag1_%%d.png"},
                        {20, 40, "%s/%s/%d/flag1_%%d.png"}, {40, 39, "%s/%s/%d/flag_%%d.png"}};
  for (const Case& c : cases) {
    const char* flag = Harvester::goodsFlagFor(c.gold, c.crystal, 100);
    EXPECT_STREQ(flag == nullptr ? "" : flag, c.flag == nullptr ? "" : c.flag) << c.gold << "/" << c.crystal;
  }
  Harvester* worker = harvester(west, Vec2(4.5f, 4.5f));
  EXPECT_FLOAT_EQ(worker->getSelectCircleSize(), Harvester::kSelectCircleSize);
  ASSERT_NE(worker->getGoodsFlag(), nullptr);
  EXPECT_FALSE(worker->getGoodsFlag()->isVisible());
  // 30 is below a third of the capacity and the flag stays hidden; the next 10 make 40 and it
  // appears without a tick.
  worker->addLoadMineral(1, 30);
  EXPECT_FALSE(worker->getGoodsFlag()->isVisible());
  worker->addLoadMineral(1, 10);
  EXPECT_TRUE(worker->getGoodsFlag()->isVisible());
  worker->unLoadMineral(Unit::fromLogic(logic->getUnits().front()));
  EXPECT_FALSE(worker->getGoodsFlag()->isVisible()) << "unloaded, the flag goes";
}

}  // namespace
