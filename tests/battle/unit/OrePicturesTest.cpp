// What ore fields, scenery, the radar and the harvester show: the field's
// frame by depletion and its selection look, the scenery bodies, the radar's
// sweep, the harvester's load flag, its floating income and its wreck, on the
// headless engine with registered frames standing in for the art.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatTestKit.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/unit/Harvester.h"
#include "battle/unit/Mineral.h"
#include "battle/unit/Radar.h"
#include "battle/unit/Tree.h"
#include "engine/sprite/Sprite.h"
#include "info/SettingInfo.h"
#include "support/PictureFrames.h"

namespace {

using combattest::CombatFixture;
using engine::Vec2;

// Art is registered for 1101 but not for 1201, so a field of the second kind stands for one
// without a picture.
constexpr UnitType kGold = 1101;
constexpr UnitType kCrystal = 1201;

using testsupport::addFrame;
using testsupport::addFrames;
using testsupport::shows;
using testsupport::step;

class OrePicturesTest : public CombatFixture {
 protected:
  // Everything that a unit looks at when it is born has to stand before the tests call born: the
  // table rows, the local player, the scene and the three pictures of field 1101. The hit points
  // of 100 and the load capacity of 90 are the numbers that the thresholds below are worked out
  // from.
  OrePicturesTest() {
    tables.addUnit(kGold, 100);
    tables.addUnit(kCrystal, 100);
    tables.addUnit(unittype::kRadar, 1).viewRange = 10;
    CFGUnit& harvester = tables.addUnit(unittype::kHarvester, 100);
    harvester.loadCapacity = 90;
    logic->setSelf(west);
    logic->setScene(&scene);
    SettingInfo::instance(true)->setEffectsOpen(true);
    for (int state = 0; state < 3; ++state) {
      addFrame("mineral/1101/" + std::to_string(state) + ".png");
    }
  }
  // The scene is a member of this class and is destroyed before the base fixture that holds the
  // logic, so the logic has to let go of the pointer here.
  ~OrePicturesTest() override { logic->setScene(nullptr); }

  // A field belongs to no player, hence the null owner. The cast is unchecked: pass only types
  // that the manager creates as a Mineral.
  Mineral* field(UnitType type) { return static_cast<Mineral*>(born(type, nullptr, Vec2(8.5f, 8.5f))); }
  Harvester* harvester() { return static_cast<Harvester*>(born(unittype::kHarvester, west, Vec2(5.5f, 5.5f))); }

  unittest::LayerScene scene;
};

// With 100 hit points the picture changes between 66 and 65 and again between 33 and 32. The table
// tests both edges from both sides, and the last hit point still shows state 0 rather than
// nothing.
TEST_F(OrePicturesTest, AFieldLooksAsFullAsItIs) {
  Mineral* gold = field(kGold);
  ASSERT_NE(gold->getMainSprite(), nullptr);
  EXPECT_EQ(gold->getMainSprite()->getParent(), gold);
  EXPECT_EQ(gold->getMainSprite()->getAnchorPoint(), Vec2(0.5f, 0.5f));
  const struct {
    int32_t hp;
    int state;
  } cases[] = {{100, 2}, {66, 2}, {65, 1}, {33, 1}, {32, 0}, {1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hp);
    gold->setHp(c.hp);
    EXPECT_EQ(gold->getMineralFolderName(kGold), "mineral/1101/" + std::to_string(c.state) + ".png");
    EXPECT_TRUE(shows(gold->getMainSprite(), "mineral/1101/" + std::to_string(c.state) + ".png"));
  }
  // Without art for its kind a field still has an (empty) body.
  Mineral* crystal = field(kCrystal);
  ASSERT_NE(crystal->getMainSprite(), nullptr);
  // By the table above 10 of 100 is state 0, whose picture was never registered for this kind. The
  // change must leave the sprite in place without a frame.
  crystal->setHp(10);
  EXPECT_EQ(crystal->getMainSprite()->getSpriteFrame(), nullptr);
  // Under the second fog mode a field is born hidden.
  logic->setOpenFogTwo(true);
  // The mode is read at birth, so it is switched on before this field is made.
  EXPECT_FALSE(field(kGold)->isVisible());
}

TEST_F(OrePicturesTest, ASelectedFieldPulsesAndPopsAndSettlesWhenLetGo) {
  Mineral* gold = field(kGold);
  gold->selected();
  EXPECT_NE(gold->getActionByTag(Mineral::kSelectTintTag), nullptr);
  ASSERT_NE(gold->getActionByTag(Mineral::kSelectScaleTag), nullptr);
  // The zero step starts the actions before any time is counted; 0.09 s then brings the pop to its
  // peak of 1.3.
  step(gold, 0.0f);
  step(gold, 0.09f);
  EXPECT_NEAR(gold->getScale(), 1.3f, 1e-4);
  gold->unselected();
  EXPECT_EQ(gold->getActionByTag(Mineral::kSelectTintTag), nullptr);
  EXPECT_EQ(gold->getActionByTag(Mineral::kSelectScaleTag), nullptr);
  // Letting go in the middle of the pop must put the scale back itself, since the stopped action
  // no longer does.
  EXPECT_FLOAT_EQ(gold->getScale(), 1.0f);
  // Nothing pulses while the battle has no scene.
  logic->setScene(nullptr);
  gold->selected();
  EXPECT_EQ(gold->getActionByTag(Mineral::kSelectTintTag), nullptr);
}

TEST_F(OrePicturesTest, SceneryBodiesSitInAHolderAndTheRadarSweeps) {
  const struct {
    UnitType type;
    const char* frame;
  } cases[] = {{2105, "tree/2105.png"}, {2201, "rock/2201.png"}, {2450, "decor/2450.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The picture has to be registered before the unit is created, because the body takes its
    // frame then.
    addFrame(c.frame);
    tables.addUnit(c.type);
    Unit* scenery = manager()->createUnit(c.type);
    ASSERT_NE(scenery, nullptr);
    engine::Sprite* body = scenery->getMainSprite();
    EXPECT_TRUE(shows(body, c.frame));
    ASSERT_NE(body->getParent(), nullptr);
    EXPECT_EQ(body->getParent()->getParent(), scenery) << "in its holder node";
  }
  EXPECT_EQ(Tree::getTreeFolderName(2100), "tree/2100.png");

  // No art: the radar has no sweep and still works.
  EXPECT_EQ(manager()->createUnit(unittype::kRadar)->getChildrenCount(), 0u);
  // These frames come after the first radar on purpose: once they are registered, the case without
  // art can no longer be shown.
  addFrames("radar/%d.png", 3, 500, 500);
  Unit* radar = manager()->createUnit(unittype::kRadar);
  ASSERT_EQ(radar->getChildrenCount(), 1u);
  auto* sweep = static_cast<engine::Sprite*>(radar->getChildren().front());
  // The view range of 10 gives 10 * 49.535 * 2 = 990.7, over the frame's width of 500 that is
  // 1.9814, and times 0.7 it is about 1.387.
  EXPECT_FLOAT_EQ(sweep->getScale(), 10 * 49.535f * 2 / 500 * 0.7f);
  step(sweep, 0.0f);
  // 0.1 s lies between the first change at 0.08 s and the second at 0.16 s, so frame 1 is due.
  step(sweep, 0.1f);
  EXPECT_TRUE(shows(sweep, "radar/1.png")) << "0.08 s a frame, forever";
}

// Each kind is held against the third on its own, not the sum: 20 and 20 make 40 but show nothing.
// Exactly 30 is not enough, and on a tie such as 40 and 40 the crystal flag wins.
TEST_F(OrePicturesTest, TheLoadFlagShowsTheLargerKindPastAThirdOfTheCapacity) {
  for (const char* prefix : {"flag_", "flag1_"}) {
    for (const char* status : {"stand", "move"}) {
      addFrames(std::string("Harvester/") + status + "/0/" + prefix + "%d.png", 2);
    }
  }
  addFrames("Harvester/stand/0/%d.png", 1);
  // Capacity 90: a third is 30.
  const struct {
    int32_t gold;
    int32_t crystal;
    const char* flag;  // null: hidden
  } cases[] = {{30, 0, nullptr}, {31, 0, "flag_"}, {0, 31, "flag1_"}, {40, 40, "flag1_"}, {41, 40, "flag_"},
               {20, 20, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.gold) + "/" + std::to_string(c.crystal));
    // Loads add up, so each case needs a new harvester. Its direction is set to 0 because the flag
    // pictures exist for that direction alone.
    Harvester* h = harvester();
    h->setDirection(0);
    ASSERT_NE(h->getGoodsFlag(), nullptr);
    EXPECT_FALSE(h->getGoodsFlag()->isVisible());
    h->addLoadMineral(1, c.gold);
    h->addLoadMineral(2, c.crystal);
    EXPECT_EQ(h->getGoodsFlag()->isVisible(), c.flag != nullptr);
    if (c.flag != nullptr) {
      EXPECT_TRUE(shows(h->getGoodsFlag(), std::string("Harvester/stand/0/") + c.flag + "0.png"));
      // Moving, the flag runs with the body.
      h->setUnitStatus(kUnitStatusMove);
      h->playMoveAction();
      // One action, not two: the moving animation takes the place of the earlier one instead of
      // running beside it.
      EXPECT_EQ(h->getGoodsFlag()->getNumberOfRunningActions(), 1u);
    }
  }
  EXPECT_FLOAT_EQ(harvester()->getSelectCircleSize(), 62.0f);
}

TEST_F(OrePicturesTest, UnloadingShowsTheIncomeOfTheLocalPlayerOnly) {
  // The widths given here enter the layout checked below, the icon's 50 px above all.
  addFrame("Harvester/moneyEffect/Gold.png", 50, 20);
  addFrame("Harvester/moneyEffect/GoldNumAdd.png", 10, 20);
  for (int d = 0; d < 10; ++d) addFrame("Harvester/moneyEffect/GoldNum" + std::to_string(d) + ".png", 8, 20);
  engine::Layer* layer = scene.layers[kGroundUnitLayer];
  Harvester* own = harvester();
  own->addLoadMineral(1, 45);
  const size_t before = layer->getChildrenCount();
  own->unLoadMineral(nullptr);
  ASSERT_EQ(layer->getChildrenCount(), before + 1) << "gold only: no crystal was carried";
  engine::Node* income = nullptr;
  for (engine::Node* child : layer->getChildren()) {
    // The harvesters may be children of the same layer, so the income is found as the node that is
    // no unit and has four parts.
    if (dynamic_cast<Unit*>(child) == nullptr && child->getChildrenCount() == 4) income = child;
  }
  ASSERT_NE(income, nullptr);
  EXPECT_EQ(income->getPosition(), own->getPosition() + Vec2(-20.0f, 20.0f));
  EXPECT_FLOAT_EQ(income->getScale(), 0.48f);
  EXPECT_EQ(income->getOpacity(), 0);
  // Icon, plus sign, then "4" and "5", each after the last by its width and 6 px.
  ASSERT_EQ(income->getChildrenCount(), 4u);
  const std::vector<engine::Node*>& parts = income->getChildren();
  // The plus sign stands at 50 * 0.68 - 6 = 28 and the first digit at 28 + 14 = 42.
  EXPECT_FLOAT_EQ(parts[1]->getPositionX(), 50 * 0.68f - 6);
  EXPECT_FLOAT_EQ(parts[2]->getPositionX(), 50 * 0.68f - 6 + 14);
  EXPECT_TRUE(shows(static_cast<engine::Sprite*>(parts[3]), "Harvester/moneyEffect/GoldNum5.png"));
  step(income, 0.0f);
  step(income, 0.7f);
  EXPECT_EQ(income->getOpacity(), 255);
  // 0.7 s and 1.4 s make 2.1 s, just past the end.
  step(income, 1.4f);
  EXPECT_EQ(income->getParent(), nullptr) << "faded and gone after 2 s";
  // Another player's harvester unloads without it.
  auto* foreign = static_cast<Harvester*>(born(unittype::kHarvester, east, Vec2(6.5f, 6.5f)));
  foreign->addLoadMineral(1, 45);
  const size_t later = layer->getChildrenCount();
  foreign->unLoadMineral(nullptr);
  EXPECT_EQ(layer->getChildrenCount(), later);
}

TEST_F(OrePicturesTest, AWreckPlaysLiesAndFadesUnlessThereIsNoArt) {
  Harvester* plain = harvester();
  // This half runs before the wreck frames are registered, as it needs them to be absent.
  plain->dieAndRemoveSelf();
  EXPECT_EQ(plain->getParent(), nullptr) << "no wreck art: removed at once";
  EXPECT_EQ(plain->getUnitStatus(), kUnitStatusDie);

  addFrames("Harvester/die/%d.png", 3);
  Harvester* h = harvester();
  // 60 is past the third of 90, so the flag is tested on a harvester loaded enough to carry one.
  h->addLoadMineral(1, 60);
  ASSERT_TRUE(h->getGoodsFlag() != nullptr);
  h->dieAndRemoveSelf();
  EXPECT_EQ(h->getUnitStatus(), kUnitStatusDie);
  EXPECT_FALSE(h->getGoodsFlag()->isVisible());
  // The wreck is added at death and is therefore the last child.
  auto* wreck = static_cast<engine::Sprite*>(h->getChildren().back());
  EXPECT_TRUE(wreck->isVisible());
  EXPECT_FLOAT_EQ(wreck->getScale(), 1.6f);
  step(h, 0.0f);
  // The whole takes 3 * 0.08 + 0.6 + 0.6 = 1.44 s: at 1.3 s the harvester is still there, at 1.5 s
  // it is gone.
  step(h, 1.3f);
  EXPECT_NE(h->getParent(), nullptr) << "three frames of 0.08 s, 0.6 s lying, 0.6 s fading";
  step(h, 0.2f);
  EXPECT_EQ(h->getParent(), nullptr);
}

}  // namespace
