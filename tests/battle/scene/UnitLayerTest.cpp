// The six sub-layers of the battle map: which sub-layer real units land in,
// and that the sub-layer, not the order of arrival, decides what draws above.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/scene/UnitBatchNode.h"
#include "battle/scene/UnitLayer.h"
#include "battle/unit/Bullet.h"
#include "battle/unit/BulletManager.h"
#include "battle/unit/UnitTestKit.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "support/LogCapture.h"

namespace {

using unittest::BattleFixture;

// Puts units, bullets and plain nodes into a UnitLayer on a two-player battle and checks its
// structure, the sub-layer it picks and the order in which one visit draws. Units come from born
// and bullets from the BulletManager; addUnit must then store the chosen index on the unit and
// hang it under the batch node of that index. In the drawing test, probes write their names into
// one shared vector, so the vector ends up holding the draw order. The table rows have to exist
// before a unit of that type is spawned, which the fixture's constructor sees to.
constexpr int kShell = 501;

// A node that notes its name when it is drawn.
class DrawProbe final : public engine::Node {
 public:
  // The probe keeps a reference to the vector, not a copy, so the vector must outlive the last
  // draw of the probe.
  static DrawProbe* create(const std::string& name, std::vector<std::string>& drawn) {
    auto* probe = new DrawProbe(name, drawn);
    probe->init();
    probe->autorelease();
    return probe;
  }
  void draw(engine::Renderer*) override { drawn_.push_back(probeName_); }

 private:
  DrawProbe(std::string name, std::vector<std::string>& drawn) : probeName_(std::move(name)), drawn_(drawn) {}
  std::string probeName_;
  std::vector<std::string>& drawn_;
};

class UnitLayerTest : public BattleFixture {
 protected:
  UnitLayerTest() {
    for (UnitType type : {unittype::kFlyMan, unittype::kJFighter, unittype::kGrizzlyTank, unittype::kFlakTank,
                          unittype::kAmericanSoldier, unittype::kSupplyDepot}) {
      // Each type that a test below passes to born has its row added in this constructor, so a new
      // case needs its type here too.
      tables.addUnit(type);
    }
    tables.addUnit(1101);  // gold ore
    tables.addBullet(kShell);
    west = addPlayer(1, 1);
    east = addPlayer(2, 2);
  }

  engine::RefPtr<UnitLayer> layer{UnitLayer::create()};
  BattlePlayer* west = nullptr;
  BattlePlayer* east = nullptr;
};

TEST_F(UnitLayerTest, HoldsSixSubLayersInIndexOrder) {
  // Asserted rather than expected, because the loop goes on to index getChildren() from 0 to 5.
  ASSERT_EQ(layer->getChildrenCount(), 6u);
  for (int index = 0; index < 6; ++index) {
    UnitBatchNode* batch = layer->getBatchNode(index);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getUnitLayerIndex(), index);
    EXPECT_EQ(batch->getLocalZOrder(), index);
    EXPECT_EQ(layer->getChildren()[index], batch);
  }
  EXPECT_EQ(layer->getBatchNode(-1), nullptr);
  EXPECT_EQ(layer->getBatchNode(6), nullptr);
}

TEST_F(UnitLayerTest, RealUnitsLandInTheirSubLayerAndRememberIt) {
  struct Case {
    const char* name;
    UnitType type;
    int expected;
  };
  const Case cases[] = {
      {"flying soldier", unittype::kFlyMan, 4},
      {"fighter plane", unittype::kJFighter, 4},
      {"tank", unittype::kGrizzlyTank, 1},
      {"foot soldier", unittype::kAmericanSoldier, 1},
      {"building", unittype::kSupplyDepot, 1},
      {"mineral", 1101, 1},
  };
  for (const Case& c : cases) {
    Unit* unit = born(c.type, west, engine::Vec2(5.0f, 5.0f));
    ASSERT_NE(unit, nullptr) << c.name;
    // The choice is asked for before the unit is added, so a wrong pick can be told from a right
    // pick that addUnit then fails to store or to parent.
    EXPECT_EQ(layer->getAutoUnitLayerIndex(unit), c.expected) << c.name;
    layer->addUnit(unit);
    EXPECT_EQ(unit->getUnitLayerIndex(), c.expected) << c.name;
    EXPECT_EQ(unit->getParent(), layer->getBatchNode(c.expected)) << c.name;
  }
}

TEST_F(UnitLayerTest, ABulletDrawsWithWhatItFliesAt) {
  Unit* gunner = born(unittype::kFlakTank, west, engine::Vec2(5.0f, 5.0f));
  Unit* plane = born(unittype::kJFighter, east, engine::Vec2(8.0f, 8.0f));
  Unit* tank = born(unittype::kGrizzlyTank, east, engine::Vec2(9.0f, 9.0f));
  ASSERT_NE(gunner, nullptr);
  BulletManager* bullets = BulletManager::instance(true);
  struct Case {
    const char* name;
    Bullet* bullet;
    int expected;
  };
  Bullet* atPlane = bullets->create(gunner, kShell, MuzzleData(), plane, 0);
  Bullet* atTank = bullets->create(gunner, kShell, MuzzleData(), tank, 0);
  // Created just like atPlane, so the target cleared below is the sole difference between
  // sub-layer 4 for the one and 1 for the other. The pick thus follows the target at the time of
  // adding, not the one at creation.
  Bullet* targetGone = bullets->create(gunner, kShell, MuzzleData(), plane, 0);
  Bullet* atGround = bullets->create(gunner, kShell, MuzzleData(), engine::Vec2(6.0f, 6.0f), 0);
  ASSERT_NE(targetGone, nullptr);
  targetGone->setTarget(nullptr, 0);  // the aircraft died before the bullet was added
  const Case cases[] = {{"at an aircraft", atPlane, 4},
                        {"at a tank", atTank, 1},
                        {"target gone", targetGone, 1},
                        {"at a ground point", atGround, 1}};
  for (const Case& c : cases) {
    ASSERT_NE(c.bullet, nullptr) << c.name;
    layer->addUnit(c.bullet);
    EXPECT_EQ(c.bullet->getUnitLayerIndex(), c.expected) << c.name;
    EXPECT_EQ(c.bullet->getParent(), layer->getBatchNode(c.expected)) << c.name;
  }
}

TEST_F(UnitLayerTest, AGuideLineAddedFirstStillDrawsAboveUnits) {
  std::vector<std::string> drawn;
  logic->setOpenFogTwo(false);  // soldiers of every side are shown from birth
  ASSERT_TRUE(layer->addNode(DrawProbe::create("guide line", drawn), kUnitLayer5));
  ASSERT_TRUE(layer->addNode(DrawProbe::create("ground mark", drawn), kUnitLayer0));
  Unit* plane = born(unittype::kFlyMan, west, engine::Vec2(5.0f, 5.0f));
  Unit* tank = born(unittype::kGrizzlyTank, east, engine::Vec2(6.0f, 6.0f));
  // With the two nodes above, the arrival order is sub-layer 5, 0, 4, 1. The expected drawing is
  // 0, 1, 4, 5, so a layer that drew in order of arrival would fail.
  layer->addUnit(plane);
  layer->addUnit(tank);
  // The probes are children of the units and are reached through them; a unit hidden by fog would
  // leave its name out of the list.
  plane->addChild(DrawProbe::create("plane", drawn));
  tank->addChild(DrawProbe::create("tank", drawn));

  engine::Renderer renderer;
  layer->visit(&renderer);
  EXPECT_EQ(drawn, (std::vector<std::string>{"ground mark", "tank", "plane", "guide line"}));
}

TEST_F(UnitLayerTest, AnIndexOutsideTheSixIsRefusedWithALogLine) {
  testsupport::LogCapture log;
  // One index just below the range, one just above it and one far outside.
  for (int index : {-1, 6, 1000}) {
    engine::Node* node = engine::Node::create();
    EXPECT_FALSE(layer->addNode(node, index)) << index;
    EXPECT_EQ(node->getParent(), nullptr) << index;
  }
  EXPECT_EQ(log.count("outside 0 to 5"), 3u);
  size_t children = 0;
  // Summing over the six sub-layers also catches a node that was moved to the nearest valid index
  // instead of being refused.
  for (int index = 0; index < 6; ++index) children += layer->getBatchNode(index)->getChildrenCount();
  EXPECT_EQ(children, 0u);
}

}  // namespace
