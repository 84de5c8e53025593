// Group move targets: the order point snapped to a tile, a cluster far from
// the target keeping its shape, the grid and the hexagonal spiral of
// formation slots, lower formation priorities in front, and the helpers'
// right-first order of equals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "SceneTestKit.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/map/MapManager.h"
#include "battle/scene/GroupMoveTargets.h"
#include "battle/unit/Soldier.h"

namespace {

using namespace scenetest;

constexpr int16_t kRifleman = 21001;  // formation priority 1, radius 17
constexpr int16_t kTesla = 21002;     // priority 1
constexpr int16_t kGrizzly = 22001;   // priority 2
constexpr int16_t kHarvester = 20001; // priority 5

// Gives each test its own battle logic with map 1 loaded, and keeps a reference to every unit
// made, so the raw pointers passed around stay valid until TearDown.
class GroupMoveTargetsTest : public SceneFixture {
 protected:
  // The base fixture comes first, and the map is chosen before it is loaded. A fatal failure here
  // keeps the test body from running without a map.
  void SetUp() override {
    SceneFixture::SetUp();
    ASSERT_TRUE(HeadlessBattleHost::setMap(logic_, 1));
    ASSERT_TRUE(HeadlessBattleHost::loadMap(logic_));
  }
  // Drops the unit references while the base fixture is still up.
  void TearDown() override {
    held_.clear();
    SceneFixture::TearDown();
  }

  // EXPECT is used because gtest's ASSERT macros need a function returning void.
  Unit* make(int16_t type, const engine::Vec2& position) {
    Unit* unit = BattleUnitManager::instance(true)->createUnit(type);
    EXPECT_NE(unit, nullptr) << type;
    unit->setPosition(position);
    held_.emplace_back(unit);
    return unit;
  }
  std::vector<Unit*> row(int16_t type, const engine::Vec2& first, const engine::Vec2& step, int count) {
    std::vector<Unit*> units;
    for (int i = 0; i < count; ++i) units.push_back(make(type, first + step * static_cast<float>(i)));
    return units;
  }
  const MapManager& map() const { return logic_.getMapManager(); }
  GroupMoveTargets targets() const { return GroupMoveTargets(map()); }
  // A record's target back in map points, each coordinate to the nearest integer.
  engine::Vec2 pointOf(const MoveRecord& record) const {
    // Converting to a tile and back can leave small float errors; whole numbers let the rows test
    // use x as an exact map key.
    const engine::Vec2 point = map().tileToPoint(record.tile);
    return {std::round(point.x), std::round(point.y)};
  }
  // The records of a group that keeps its shape.
  std::vector<engine::Vec2> keptShape(const std::vector<Unit*>& units, const engine::Vec2& point) const {
    // Computes the expected result independently: every unit shifts by point minus centroid, then
    // is rounded to whole points before the tile is taken. Units at x 1000, 1140 and 1280 ordered
    // to x 2000 have their centroid at 1140 and land at 1860, 2000 and 2140. The group must not be
    // empty, since the sum is divided by its size.
    engine::Vec2 sum;
    for (const Unit* unit : units) sum = sum + unit->getPosition();
    const engine::Vec2 centroid(sum.x / units.size(), sum.y / units.size());
    std::vector<engine::Vec2> tiles;
    for (const Unit* unit : units) {
      const engine::Vec2 at = point + unit->getPosition() - centroid;
      tiles.push_back(map().pointToTile(engine::Vec2(std::round(at.x), std::round(at.y))));
    }
    return tiles;
  }
  // Keeps the order of the records, so comparing with keptShape also checks that they come in the
  // order of the group.
  static std::vector<engine::Vec2> tilesOf(const std::vector<MoveRecord>& records) {
    std::vector<engine::Vec2> tiles;
    for (const MoveRecord& record : records) tiles.push_back(record.tile);
    return tiles;
  }

  BattleLogic logic_;
  std::vector<engine::RefPtr<Unit>> held_;
};

TEST_F(GroupMoveTargetsTest, OneUnitGetsExactlyTheTileOfThePointUnrounded) {
  Unit* unit = make(kRifleman, {1000.0f, 1000.0f});
  // Both coordinates are fractional, so rounding or snapping the point would show in the tile.
  const engine::Vec2 point(1234.3f, 987.7f);
  const std::vector<MoveRecord> records = targets().getMoveOperating({unit}, point, false);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].unit, unit);
  EXPECT_EQ(records[0].tile, map().pointToTile(point));
  EXPECT_NE(records[0].tile.x, std::floor(records[0].tile.x));
  EXPECT_TRUE(targets().getMoveOperating({}, point, false).empty());
}

TEST_F(GroupMoveTargetsTest, AChainUnder150PointsApartFarFromTheTargetKeepsItsShapeOneUnitApartBreaksIt) {
  const engine::Vec2 point(2000.0f, 1000.0f);
  // Neighbours are 140 apart, and the centroid (1140, 1000) lies 860 from the target.
  const std::vector<Unit*> chain = row(kRifleman, {1000.0f, 1000.0f}, {140.0f, 0.0f}, 3);
  EXPECT_EQ(tilesOf(targets().getMoveOperating(chain, point, false)), keptShape(chain, point));
  // One priority: the switch on keeps the shape too.
  EXPECT_EQ(tilesOf(targets().getMoveOperating(chain, point, true)), keptShape(chain, point));

  std::vector<Unit*> apart = row(kRifleman, {1000.0f, 1000.0f}, {140.0f, 0.0f}, 2);
  // Leaves a gap of 290 after the unit at 1140, which splits the group in two. One differing tile
  // is enough for the inequality below.
  apart.push_back(make(kRifleman, {1430.0f, 1000.0f}));
  EXPECT_NE(tilesOf(targets().getMoveOperating(apart, point, false)), keptShape(apart, point));
  // Too near the target: a formation too.
  EXPECT_NE(tilesOf(targets().getMoveOperating(chain, {1300.0f, 1000.0f}, false)),
            keptShape(chain, {1300.0f, 1000.0f}));
}

TEST_F(GroupMoveTargetsTest, WithTheSwitchOnMixedPrioritiesNeverKeepTheShapeAndLowerOnesFillTheFrontRow) {
  // Tanks first in the list and in front of the riflemen; all in one cluster.
  std::vector<Unit*> group = row(kGrizzly, {1300.0f, 1000.0f}, {0.0f, 60.0f}, 3);
  const std::vector<Unit*> riflemen = row(kRifleman, {1200.0f, 1000.0f}, {0.0f, 60.0f}, 3);
  group.insert(group.end(), riflemen.begin(), riflemen.end());
  // The centroid is (1250, 1060), so travel is along +x and a larger x means nearer the front. A
  // kept shape would put the tanks at 2450 and the riflemen at 2350, the reverse of what is
  // expected here.
  const engine::Vec2 point(2400.0f, 1060.0f);
  const std::vector<MoveRecord> records = targets().getMoveOperating(group, point, true);
  ASSERT_EQ(records.size(), 6u);
  EXPECT_NE(tilesOf(records), keptShape(group, point));
  // These hold x positions, not speeds: the rearmost rifleman and the foremost tank. The seeds lie
  // far outside the map, so the first record of each kind replaces them.
  float slowestRifleman = 1e9f;
  float fastestTank = -1e9f;
  for (const MoveRecord& record : records) {
    const float x = pointOf(record).x;
    if (record.unit->getType() == kRifleman) {
      slowestRifleman = std::min(slowestRifleman, x);
    } else {
      fastestTank = std::max(fastestTank, x);
    }
  }
  EXPECT_GT(slowestRifleman, fastestTank) << "the riflemen (priority 1) stand nearer the target";
}

TEST_F(GroupMoveTargetsTest, FiveUnitsWithTheSwitchOnStandInRowsOfThreeAndTwo) {
  // Steps of 200 are too wide for a cluster, so the group forms up. Its centroid has y 1200 like
  // the target, which makes the travel purely +x.
  const std::vector<Unit*> group = row(kRifleman, {1000.0f, 800.0f}, {0.0f, 200.0f}, 5);
  const engine::Vec2 point(2000.0f, 1200.0f);
  const std::vector<MoveRecord> records = targets().getMoveOperating(group, point, true);
  ASSERT_EQ(records.size(), 5u);
  // Spacing 17 * 2 + 28; travel along +x: the front row at x + 31, the other at x - 31.
  std::map<float, std::vector<float>> rows;
  for (const MoveRecord& record : records) rows[pointOf(record).x].push_back(pointOf(record).y);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[2031.0f].size(), 3u);
  EXPECT_EQ(rows[1969.0f].size(), 2u);
  // Only the set of slots matters, not which rifleman takes which. Neighbours in the row are 62
  // apart, centred on 1200.
  std::sort(rows[2031.0f].begin(), rows[2031.0f].end());
  EXPECT_EQ(rows[2031.0f], (std::vector<float>{1138.0f, 1200.0f, 1262.0f}));
}

TEST_F(GroupMoveTargetsTest, SevenUnitsWithTheSwitchOffFillTheCentreAndTheFirstRing) {
  // Again too spread out to keep its shape, with the centroid level with the target.
  const std::vector<Unit*> group = row(kRifleman, {800.0f, 600.0f}, {0.0f, 200.0f}, 7);
  const engine::Vec2 point(2200.0f, 1200.0f);
  const std::vector<MoveRecord> records = targets().getMoveOperating(group, point, false);
  ASSERT_EQ(records.size(), 7u);
  std::vector<float> distances;
  for (const MoveRecord& record : records) {
    const engine::Vec2 at = pointOf(record);
    distances.push_back(std::sqrt((at.x - point.x) * (at.x - point.x) + (at.y - point.y) * (at.y - point.y)));
  }
  // After sorting, the centre slot comes first, whichever unit holds it.
  std::sort(distances.begin(), distances.end());
  EXPECT_LT(distances[0], 1.0f);
  // The six others stand one spacing out, 17 * 2 + 28 = 62. The tolerance absorbs the rounding in
  // pointOf: an offset of (31, 53.69) reads back as (31, 54), about 62.3 away. Only distances are
  // checked, not angles.
  for (size_t i = 1; i < 7; ++i) EXPECT_NEAR(distances[i], 62.0f, 1.0f) << i;
}

// One soldier is made per radius; `centre` says whether the tile's centre or its corner is
// expected.
struct SnapCase {
  const char* name;
  std::vector<float> radii;
  bool centre;
};

class SnapTest : public GroupMoveTargetsTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SnapTest, TheOrderPointSnapsToATileCentreUnlessMostSoldiersAreLarge) {
  std::vector<Unit*> group;
  for (const float radius : GetParam().radii) {
    Unit* unit = make(kRifleman, {1000.0f + 100.0f * group.size(), 1000.0f});
    // All are riflemen with the radius overridden, so radius alone separates the cases.
    unit->asSoldier()->setRadius(radius);
    group.push_back(unit);
  }
  const engine::Vec2 point(1234.3f, 987.7f);
  const engine::Vec2 tile = map().pointToTile(point);
  // The floor is the tile's corner and half a tile more its centre: tile (12.3, 9.8) would give
  // (12, 9) or (12.5, 9.5).
  engine::Vec2 expected(std::floor(tile.x), std::floor(tile.y));
  if (GetParam().centre) expected = expected + engine::Vec2(0.5f, 0.5f);
  EXPECT_EQ(targets().revisePosition(point, group), map().tileToPoint(expected));
}

// Together the cases pin the limit between 18 and 19: with 17, 18 and 20 the 18 must count as
// small, and with 20, 19 and 18 the 19 must count as large. A tie, including the empty group, goes
// to the centre.
INSTANTIATE_TEST_SUITE_P(Radii, SnapTest,
                         ::testing::Values(SnapCase{"no_unit_centre", {}, true},
                                           SnapCase{"more_small_centre", {17.0f, 18.0f, 20.0f}, true},
                                           SnapCase{"as_many_centre", {17.0f, 20.0f}, true},
                                           SnapCase{"more_large_corner", {20.0f, 19.0f, 18.0f}, false}),
                         [](const ::testing::TestParamInfo<SnapCase>& info) { return info.param.name; });

TEST_F(GroupMoveTargetsTest, TheHelpersPutTheRightOfTwoEqualsFirst) {
  Unit* grizzly = make(kGrizzly, {0.0f, 0.0f});
  Unit* rifleman1 = make(kRifleman, {0.0f, 0.0f});
  Unit* tesla = make(kTesla, {0.0f, 0.0f});
  Unit* rifleman2 = make(kRifleman, {0.0f, 0.0f});
  Unit* harvester = make(kHarvester, {0.0f, 0.0f});
  // Groups come out by rising priority. Rifleman and tesla share priority 1, and the tesla, later
  // in the list, comes first; within one type the list order stays.
  const std::vector<std::vector<Unit*>> groups =
      GroupMoveTargets::getSelectSoldierClassify({grizzly, rifleman1, tesla, rifleman2, harvester});
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0], std::vector<Unit*>{tesla});
  EXPECT_EQ(groups[1], (std::vector<Unit*>{rifleman1, rifleman2}));
  EXPECT_EQ(groups[2], std::vector<Unit*>{grizzly});
  EXPECT_EQ(groups[3], std::vector<Unit*>{harvester});

  Unit* a = make(kRifleman, {0.0f, 0.0f});
  Unit* b = make(kRifleman, {10.0f, 5.0f});
  Unit* c = make(kRifleman, {-10.0f, 5.0f});
  Unit* d = make(kRifleman, {3.0f, 20.0f});
  Unit* e = make(kRifleman, {1.0f, 30.0f});
  // With angle 0 and two to a row, units are ranked by y. b and c tie at 5 and the later c goes
  // first, giving a, c, b, d, e. Each pair is then ordered by x, so c precedes a and d precedes b.
  // The incomplete last row, e alone, is not returned.
  const std::vector<std::vector<Unit*>> rows = GroupMoveTargets::getSoldierMatrixs({a, b, c, d, e}, 0.0f, 2);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<Unit*>{c, a}));
  EXPECT_EQ(rows[1], (std::vector<Unit*>{d, b}));
}

}  // namespace
