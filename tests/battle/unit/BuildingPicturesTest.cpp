// What buildings show: body, colour and flag frames by body state, smoke and
// fire by the share of hit points left, the scaffold of a site and its sparks,
// the hit-point bar, the rings and the selection look, the finish animation,
// the ruins and the building sounds, on the headless engine with registered
// frames standing in for the art.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatTestKit.h"
#include "Common/component/ParticleSystemGame.h"
#include "battle/logic/BattleMessage.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSound.h"
#include "battle/map/TileData.h"
#include "battle/unit/Barrack.h"
#include "battle/unit/Building.h"
#include "battle/unit/ChariotFactory.h"
#include "battle/unit/Harvester.h"
#include "battle/unit/HPBar.h"
#include "battle/unit/SoldierMake.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/Sprite.h"
#include "info/SettingInfo.h"
#include "support/PictureFrames.h"
#include "support/TempDir.h"

namespace {

using combattest::CombatFixture;
using engine::Vec2;

// Spawns real buildings on a recording scene and checks the sprites, emitters, rings, actions and
// sounds they hold after each change of state. Time moves in two separate ways: runTicks and
// logic->update advance the battle, while step advances the actions of one node, so an animation
// can be halted at a chosen moment. Frames are registered by name before the building that uses
// them is made, and leaving some out is a case of its own. The fixture installs its own clock,
// audio engine, search path and scene, and its destructor takes them out again.
constexpr UnitType kDepot = unittype::kSupplyDepot;
constexpr UnitType kFactory = unittype::kChariotFactory;
constexpr int kTool = 502;

using testsupport::addFrame;
using testsupport::addFrames;
using testsupport::shows;
using testsupport::step;

// Turns a colour into text such as "88,255,233", so a failed comparison prints all three channels.
std::string colourText(const engine::Color3B& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class BuildingArtTest : public CombatFixture {
 protected:
  BuildingArtTest() {
    for (UnitType type : {kDepot, kFactory}) {
      // With 1000 hit points the values set in the tests read as shares: 499 is just under half,
      // 190 just under a fifth. The range of 5 set below is what the ring sizes are worked out
      // from.
      CFGUnit& row = buildingRow(type, 1000);
      row.buildTime = 1000;
      row.maxRange = 5;
    }
    harvesterRow(kTool);
    gunRow(kTool);
    west->setColor(kPlayerColorBlue);
    logic->setSelf(west);
    logic->setScene(&scene);
    SettingInfo::instance(true)->setEffectsOpen(true);
    engine::setWallClock(&clock);
    engine::AudioEngine::install(&audio);
    // Saved before the temporary directory is added, so the destructor can restore the list as it
    // was.
    savedPaths = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().addSearchPath(dir.path(), true);
    // One file per kind, numbered 0, so the tests can compare the full path of the sound that was
    // played.
    for (const char* kind : {"makeStart0", "makeComplete0", "die0"}) {
      dir.write(std::string("sound/battle/building/SupplyDepot/") + kind + ".mp3", "x");
    }
    BattleSound::instance(true)->reset();
    BattleSound::instance(true)->setPlayer(west);
    // The body of both states; flags only on the sound body.
    for (const char* folder : {"SupplyDepot", "ChariotFactory"}) {
      addFrame(std::string(folder) + "/normal/0.png", 40, 30);
      addFrame(std::string(folder) + "/worn0/0.png", 40, 30);
    }
  }
  // The clock, the audio engine and the scene are members of this fixture, while the logic that
  // points to the scene belongs to the base. A destructor body runs before the members are
  // destroyed, and the base goes last, so the pointers must be cleared here or they would dangle.
  ~BuildingArtTest() override {
    BattleSound::instance(true)->setPlayer(nullptr);
    engine::FileUtils::getInstance().setSearchPaths(savedPaths);
    engine::AudioEngine::install(nullptr);
    engine::setWallClock(nullptr);
    logic->setScene(nullptr);
  }

  // The cast is not checked, so the type has to be one that born makes as a Building.
  Building* building(UnitType type, BattlePlayer* owner, const Vec2& tile = Vec2(10.0f, 10.0f)) {
    return static_cast<Building*>(born(type, owner, tile));
  }
  // Keeps the order in which the effects were played, so back() is the latest sound.
  std::vector<std::string> soundsPlayed() const {
    std::vector<std::string> paths;
    for (const auto& record : audio.recordsOf(engine::RecordingAudioEngine::Call::PlayEffect)) {
      paths.push_back(record.path);
    }
    return paths;
  }
  // Builds a depot at the first free 2 x 2 site of the test ground for `owner`.
  Building* buildOnTestGround(BattlePlayer* owner) {
    const MapManager& map = logic->getMapManager();
    for (int y = 8; y < 18; ++y) {
      for (int x = 8; x < 18; ++x) {
        bool free = true;
        // A depot ordered at (x, y) takes the tiles x - 1 to x and y - 1 to y; for (8, 8) these
        // are 7 and 8 on both axes. A tile outside the map comes back null and counts as taken.
        for (int i = x - 1; i <= x; ++i) {
          for (int j = y - 1; j <= y; ++j) {
            const TileData* tile = map.getTileData(i, j);
            free = free && tile != nullptr && tile->block == 0 && tile->used == 0 && tile->noStand == 0;
          }
        }
        if (!free) continue;
        // The order goes through messageBuild, not born, because the scaffold test needs a site
        // that is still to be built.
        BattleMessage message;
        message.action = kActionBuild;
        message.playerId = owner->getPlayerId();
        message.unitType = kDepot;
        message.point = Vec2(static_cast<float>(x), static_cast<float>(y));
        logic->messageBuild(message);
        // A refused order adds no unit, and the type check then turns whatever is last into null.
        // This works as long as the newest unit before the call is not a depot itself; the
        // scaffold test places factories first.
        LogicUnit* last = logic->getUnits().back();
        return last->getUnitType() == kDepot ? static_cast<Building*>(Unit::fromLogic(last)) : nullptr;
      }
    }
    return nullptr;
  }

  unittest::LayerScene scene;
  engine::ManualClock clock{1800000000000000LL};
  engine::RecordingAudioEngine audio;
  testsupport::TempDir dir;
  std::vector<std::string> savedPaths;
};

TEST_F(BuildingArtTest, BodyColourAndFlagsFollowTheBodyState) {
  addFrame("SupplyDepot/normal/color_0.png");
  addFrame("SupplyDepot/normal/color1_0.png");
  addFrames("SupplyDepot/normal/flag_%d.png", 2);
  addFrames("SupplyDepot/normal/flag1_%d.png", 3);
  addFrame("SupplyDepot/worn0/color_0.png");
  // createUnit without born leaves the building in its state before birth, where the pictures are
  // already set up but not yet shown.
  Unit* made = manager()->createUnit(kDepot);
  auto* depot = static_cast<Building*>(made);
  EXPECT_FALSE(depot->isVisible()) << "hidden until born";
  EXPECT_EQ(depot->getContentSize().width, 40.0f) << "the body's size";
  EXPECT_TRUE(shows(depot->getMainSprite(), "SupplyDepot/normal/0.png"));
  EXPECT_TRUE(shows(depot->getMainColorOverlay(), "SupplyDepot/normal/color_0.png"));
  EXPECT_TRUE(shows(depot->getSecondColorOverlay(), "SupplyDepot/normal/color1_0.png"));
  ASSERT_NE(depot->getFlagSprite(0), nullptr);
  ASSERT_NE(depot->getFlagSprite(1), nullptr);
  EXPECT_EQ(depot->getFlagSprite(2), nullptr) << "no frames, no flag";
  // The flags loop at 0.1 s a frame.
  engine::Sprite* flag1 = depot->getFlagSprite(1);
  // The zero step starts the action. After 0.15 s the second frame, 0.1 to 0.2 s, is showing;
  // after 0.35 s in all, the 0.3 s round is over and the flag is 0.05 s into frame 0 again.
  step(flag1, 0.0f);
  step(flag1, 0.15f);
  EXPECT_TRUE(shows(flag1, "SupplyDepot/normal/flag1_1.png"));
  step(flag1, 0.2f);
  EXPECT_TRUE(shows(flag1, "SupplyDepot/normal/flag1_0.png")) << "after its three frames it starts over";

  Building* b = building(kDepot, west);
  EXPECT_TRUE(b->isVisible());
  EXPECT_EQ(colourText(b->getMainColorOverlay()->getColor()), colourText(Unit::getColorByColorId(kPlayerColorBlue)));
  // Below half the hit points the body is worn; the worn art has no flags.
  const struct {
    int32_t hp;
    const char* state;
    bool flags;
  } cases[] = {{500, "normal", true}, {499, "worn0", false}, {120, "worn0", false}, {1000, "normal", true}};
  // 500 is exactly half and stays normal, 499 is worn. The last row heals the building, so the
  // flags must come back and not just go. The colour is checked in each row because a change of
  // body gives the overlay another frame, and the owner's tint must survive that.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hp);
    b->setHp(c.hp);
    EXPECT_EQ(b->getBodyState(), c.state);
    EXPECT_TRUE(shows(b->getMainSprite(), std::string("SupplyDepot/") + c.state + "/0.png"));
    EXPECT_TRUE(shows(b->getMainColorOverlay(), std::string("SupplyDepot/") + c.state + "/color_0.png"));
    EXPECT_EQ(b->getFlagSprite(0) != nullptr, c.flags);
    EXPECT_EQ(colourText(b->getMainColorOverlay()->getColor()),
              colourText(Unit::getColorByColorId(kPlayerColorBlue)));
  }
}

TEST_F(BuildingArtTest, BirthUnderTheSecondFogShowsOnlyOwnAndAlliedBuildings) {
  logic->setOpenFogTwo(true);
  EXPECT_TRUE(building(kDepot, west)->isVisible());
  EXPECT_FALSE(building(kDepot, east)->isVisible());
  logic->setOpenFogTwo(false);
  // The same owner as in the hidden case, with just the fog switch changed, so it is the fog that
  // hid the building and not its side.
  EXPECT_TRUE(building(kDepot, east)->isVisible());
}

// In modes, even slots are smoke and odd slots the fire on top of it: 0 is an empty slot, 1 smoke
// and 2 fire.
struct SmokeCase {
  const char* name;
  int16_t blockWidth;
  int32_t hp;  // of 1000
  int modes[Building::kSmokeSlots];
};

// The parameter is joined to the art fixture, so its constructor and destructor run anew for each
// row and no emitter or hit point carries over.
class BuildingSmokeTest : public BuildingArtTest, public ::testing::WithParamInterface<SmokeCase> {};

TEST_P(BuildingSmokeTest, EmittersFollowTheHitPointTable) {
  const SmokeCase& c = GetParam();
  // getConfig gives out a const row, and the cast writes to that row itself, so the width changes
  // for any depot of this test. It is set before the building is made and damaged.
  const_cast<CFGUnit*>(CFGUnit::getConfig(kDepot))->blockWidth = c.blockWidth;
  Building* b = building(kDepot, west);
  b->setHp(c.hp);
  for (int slot = 0; slot < Building::kSmokeSlots; ++slot) {
    SCOPED_TRACE(slot);
    ParticleSystemGame* emitter = b->getSmoke(slot);
    // Compares presence with the table in both directions: an emitter that is missing fails, and
    // so does one that should not be there. Past this line a null emitter is an expected one.
    ASSERT_EQ(emitter != nullptr, c.modes[slot] != Building::kSmokeOff);
    if (emitter == nullptr) continue;
    EXPECT_EQ(emitter->getParent(), b);
    EXPECT_EQ(emitter->getLocalZOrder(), 10);
    EXPECT_EQ(emitter->getTotalParticles(), c.modes[slot] == Building::kFireOn ? 25 : 30);
    // The rate has to follow the life whenever the life changes. Smoke at 700 hit points has 30
    // particles that live 7.5 s, which makes 4 a second; the fire on it has 25 that live 4 s,
    // which makes 6.25.
    EXPECT_FLOAT_EQ(emitter->getEmissionRate(), emitter->getTotalParticles() / emitter->getLife());
  }
  // Healed, every emitter stops.
  b->setHp(1000);
  for (int slot = 0; slot < Building::kSmokeSlots; ++slot) EXPECT_EQ(b->getSmoke(slot), nullptr) << slot;
}

// With falling hit points the slots fill from the left, smoke before its fire: 850 gives one
// smoke, 700 adds its fire, 500 a second smoke, 300 the second fire. The block width limits the
// number of pairs: at 190 a width of 5 burns in three pairs, 3 in two and 2 in one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildingSmokeTest,
    ::testing::Values(SmokeCase{"Sound", 5, 900, {0, 0, 0, 0, 0, 0}}, SmokeCase{"Scratched", 5, 850, {1, 0, 0, 0, 0, 0}},
                      SmokeCase{"Burning", 5, 700, {1, 2, 0, 0, 0, 0}}, SmokeCase{"Half", 5, 500, {1, 2, 1, 0, 0, 0}},
                      SmokeCase{"Low", 5, 300, {1, 2, 1, 2, 0, 0}}, SmokeCase{"LastLegsWide", 5, 190, {1, 2, 1, 2, 1, 2}},
                      SmokeCase{"LastLegsMiddle", 3, 190, {1, 2, 1, 2, 0, 0}},
                      SmokeCase{"LastLegsNarrow", 2, 190, {1, 2, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<SmokeCase>& info) { return std::string(info.param.name); });

TEST_F(BuildingArtTest, EmitterSizesAndLivesGrowWithTheDamageAndFireSitsOnItsSmoke) {
  const_cast<CFGUnit*>(CFGUnit::getConfig(kDepot))->blockWidth = 5;
  Building* b = building(kDepot, west);
  // The same emitter is kept and reset through the rows.
  const struct {
    int32_t hp;
    float smokeStart, smokeEnd, smokeLife;
    float fireStart, fireLife;
  } rows[] = {{700, 70, 55, 7.5f, 20, 4}, {500, 85, 70, 9.5f, 30, 5}, {300, 85, 70, 9.5f, 30, 5.5f}};
  ParticleSystemGame* first = nullptr;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.hp);
    b->setHp(r.hp);
    ParticleSystemGame* smoke = b->getSmoke(0);
    ParticleSystemGame* fire = b->getSmoke(1);
    ASSERT_NE(smoke, nullptr);
    ASSERT_NE(fire, nullptr);
    if (first == nullptr) first = smoke;
    EXPECT_EQ(smoke, first);
    // From 500 to 300 hit points just the fire's life still grows, from 5 to 5.5 s, so the last
    // row catches a table that steps all values together.
    EXPECT_FLOAT_EQ(smoke->getStartSize(), r.smokeStart);
    EXPECT_FLOAT_EQ(smoke->getEndSize(), r.smokeEnd);
    EXPECT_FLOAT_EQ(smoke->getLife(), r.smokeLife);
    EXPECT_FLOAT_EQ(fire->getStartSize(), r.fireStart);
    EXPECT_FLOAT_EQ(fire->getLife(), r.fireLife);
    EXPECT_EQ(fire->getPosition(), smoke->getPosition() + Vec2(0.0f, 4.0f)) << "fire stacks 4 px over its smoke";
  }
  // The presets: dark smoke drifting up, spinning; orange fire fading to red.
  ParticleSystemGame* smoke = b->getSmoke(0);
  EXPECT_FLOAT_EQ(smoke->getSpeed(), 17.0f);
  EXPECT_FLOAT_EQ(smoke->getAngleVar(), 18.0f);
  EXPECT_FLOAT_EQ(smoke->getStartColor().a, 0.38f);
  EXPECT_FLOAT_EQ(smoke->getEndSpin(), -99999.0f);
  EXPECT_EQ(smoke->getPositionType(), engine::ParticleSystem::PositionType::Relative);
  ParticleSystemGame* fire = b->getSmoke(1);
  EXPECT_FLOAT_EQ(fire->getStartColor().g, 0.7f);
  EXPECT_FLOAT_EQ(fire->getEndColor().g, 0.1f);
  EXPECT_FLOAT_EQ(fire->getStartSpinVar(), 0.0f);
}

TEST_F(BuildingArtTest, ScaffoldRisesWithConstructionAndGivesWayToTheBody) {
  loadTestGround();
  engine::FileUtils::getInstance().addSearchPath(dir.path(), true);  // the ground took the search paths
  addFrames("buildEffect/2x2/%d.png", 2);
  addFrames("buildEffect/2x2/flag_%d.png", 2);
  addFrames("buildEffect/fire/%d.png", 2);
  addFrames("buildFinish/%d.png", 2, 20, 20);
  Harvester* worker = static_cast<Harvester*>(born(unittype::kHarvester, west, Vec2(4.5f, 4.5f)));
  // A standing building on each side keeps the battle going.
  building(kFactory, west, Vec2(2.0f, 17.0f));
  building(kFactory, east, Vec2(17.0f, 17.0f));
  runTicks(1);
  west->addGold(1000, true);
  Building* site = buildOnTestGround(west);
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->getOpacity(), 183) << "a placed site is a light outline";
  ASSERT_FALSE(soundsPlayed().empty());
  EXPECT_EQ(soundsPlayed().back(), "sound/battle/building/SupplyDepot/makeStart0.mp3");
  EXPECT_EQ(site->getScaffoldSprite(), nullptr) << "no scaffold before the first hit";

  // Counted after the site is placed and before the first hit, so the difference checked below is
  // what that hit alone adds.
  const size_t childrenBefore = site->getChildrenCount();
  site->buildingAddHp(worker, 0);
  ASSERT_TRUE(site->isBuildStarted());
  engine::Sprite* scaffold = site->getScaffoldSprite();
  ASSERT_NE(scaffold, nullptr);
  EXPECT_TRUE(shows(scaffold, "buildEffect/2x2/0.png"));
  ASSERT_NE(site->getScaffoldFlagSprite(), nullptr);
  EXPECT_EQ(site->getScaffoldFlagSprite()->getNumberOfRunningActions(), 1u) << "the scaffold's flag loops";
  EXPECT_FALSE(site->getMainSprite()->isVisible()) << "the scaffold stands in for the body";
  EXPECT_EQ(site->getOpacity(), 255);
  // Scaffold, its flag and one spark.
  EXPECT_EQ(site->getChildrenCount(), childrenBefore + 3);

  // Half built, the scaffold shows its upper step.
  runTicks(6);
  // The scaffold has two frames, and past 500 of 1000 hit points it shows the second. The site
  // must also be unfinished here, because finishing removes the scaffold that the local pointer
  // still names.
  ASSERT_GT(site->getBuiltHp(), 500);
  ASSERT_TRUE(site->isUnderConstruction());
  EXPECT_TRUE(shows(scaffold, "buildEffect/2x2/1.png"));

  // Bounded to 10 ticks, so a site that never finishes fails at the assertion below and does not
  // hang the test.
  for (int tick = 0; tick < 10 && site->isUnderConstruction(); ++tick) runTicks(1);
  ASSERT_FALSE(site->isUnderConstruction());
  EXPECT_EQ(site->getScaffoldSprite(), nullptr);
  EXPECT_EQ(site->getScaffoldFlagSprite(), nullptr);
  EXPECT_TRUE(site->getMainSprite()->isVisible());
  // The local player's building flashes once it is done, over everything.
  bool flash = false;
  // The flash is recognised among the children by its z order of 100, which puts it above the
  // rest.
  for (engine::Node* child : site->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (sprite != nullptr && child->getLocalZOrder() == 100) {
      flash = true;
      EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.35f));
      // The flash frame was registered 20 px wide and the body 40 px, so the scale is 40 / 20 = 2.
      EXPECT_FLOAT_EQ(sprite->getScale(), 2.0f) << "as wide as the building (40 px)";
    }
  }
  EXPECT_TRUE(flash);
  EXPECT_EQ(soundsPlayed().back(), "sound/battle/building/SupplyDepot/makeComplete0.mp3");
}

TEST_F(BuildingArtTest, HpBarSitsOverTheBuildingWhileSelected) {
  const struct {
    UnitType type;
    float raise;  // per tile of use height
  } cases[] = {{kDepot, 21.0f}, {kFactory, 16.8f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Building* b = building(c.type, west);
    EXPECT_EQ(b->getHPBar(), nullptr) << "made on first display";
    b->setHp(600);
    b->selected();
    HPBar* bar = b->getHPBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->getParent(), b);
    // For a use height of 2 tiles the bar sits at y = -42 for the depot and at -33.6 for the
    // factory.
    EXPECT_FLOAT_EQ(bar->getPosition().y, -c.raise * 2.0f);
    EXPECT_EQ(bar->getHp(), 600);
    EXPECT_FALSE(bar->isEnemy());
    b->setHp(550);
    EXPECT_EQ(bar->getHp(), 550) << "a shown bar follows the hit points";
    b->unselected();
    EXPECT_FALSE(bar->isVisible()) << "hidden at once";
    b->setHp(500);
    EXPECT_EQ(bar->getHp(), 550) << "a hidden bar is left alone";
    // Shown again, it fades away when asked to.
    b->showHP();
    EXPECT_EQ(bar->getHp(), 500) << "shown again with the hit points of now";
    b->hideHP(true);
    // The two checks place the end of the fade after 0.3 s and no later than 0.6 s. This differs
    // from unselected(), which hides the bar within the call.
    step(bar, 0.0f);
    step(bar, 0.3f);
    EXPECT_TRUE(bar->isVisible());
    step(bar, 0.3f);
    EXPECT_FALSE(bar->isVisible());
  }
  // The fixture made west the local player, so a depot of east gets the enemy look.
  Building* enemy = building(kDepot, east);
  enemy->showHP();
  ASSERT_NE(enemy->getHPBar(), nullptr);
  EXPECT_TRUE(enemy->getHPBar()->isEnemy());
}

TEST_F(BuildingArtTest, SelectionPulsesPopsAndOpensTheRangeRing) {
  addFrame("firingRange/whiteMiddle.png", 100, 100);
  Building* b = building(kDepot, west);
  b->selected();
  engine::Node* ring = b->getOwnRangeRing();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->getParent(), b->getReplicationNodeWithLayerIndex(0));
  EXPECT_EQ(colourText(ring->getChildren().front()->getColor()), "88,255,233");
  EXPECT_NE(b->getActionByTag(Building::kScaleActionTag), nullptr);
  EXPECT_NE(b->getActionByTag(Building::kTintActionTag), nullptr);
  // 5 tiles: 495.35 px across a 200 px ring; it opens past its size and settles.
  const float k = 5 * 2 * 49.535f / 200.0f;
  // Here k is about 2.477, so the ring starts at a scale of 0.495, overshoots to 3.467 after 0.12
  // s and rests at 2.477 after 0.2 s.
  EXPECT_FLOAT_EQ(ring->getScale(), 0.2f * k);
  step(ring, 0.0f);
  step(ring, 0.12f);
  EXPECT_TRUE(ring->isVisible());
  EXPECT_NEAR(ring->getScale(), 1.4f * k, 1e-4);
  step(ring, 0.08f);
  EXPECT_NEAR(ring->getScale(), k, 1e-4);
  step(b, 0.0f);
  step(b, 0.09f);
  // The pop is measured against kBaseScale because the building's scale at rest is that constant,
  // not necessarily 1.
  EXPECT_NEAR(b->getScale(), 1.1f * Building::kBaseScale, 1e-4);

  b->unselected();
  // The building is unselected at the peak of its pop. Removing the actions alone would leave it
  // 1.1 times too large, so the scale has to be put back as well.
  EXPECT_EQ(b->getActionByTag(Building::kScaleActionTag), nullptr);
  EXPECT_EQ(b->getActionByTag(Building::kTintActionTag), nullptr);
  EXPECT_FLOAT_EQ(b->getScale(), Building::kBaseScale);
  step(ring, 0.0f);
  step(ring, 0.21f);
  EXPECT_FALSE(ring->isVisible()) << "the ring closes";
}

TEST_F(BuildingArtTest, TheOtherSideSeesARingForAMomentWhenTheBuildingFiresOrReveals) {
  addFrame("firingRange/whiteMiddle.png", 100, 100);
  Building* own = building(kDepot, west);
  Building* enemy = building(kDepot, east);
  enemy->firingRangeShowForEnemy();
  engine::Node* ring = enemy->getEnemyRangeRing();
  ASSERT_NE(ring, nullptr);
  // The tint depends on how the building stands to the local player, west: red for one of east,
  // and for one of west the same tint as the ring of a selected building.
  EXPECT_EQ(colourText(ring->getChildren().front()->getColor()), "255,38,38");
  EXPECT_EQ(ring->getOpacity(), 100);
  step(ring, 0.0f);
  step(ring, 2.0f);
  EXPECT_EQ(ring->getOpacity(), 100) << "held 2 s";
  step(ring, 3.0f);
  EXPECT_EQ(ring->getOpacity(), 0) << "then faded in 3 s";
  // The stealth ring only for buildings of the other team, always red.
  own->counterStealthRangeShowForEnemy();
  EXPECT_EQ(own->getStealthRangeRing(), nullptr);
  enemy->counterStealthRangeShowForEnemy();
  ASSERT_NE(enemy->getStealthRangeRing(), nullptr);
  EXPECT_EQ(colourText(enemy->getStealthRangeRing()->getChildren().front()->getColor()), "255,38,38");
  // An own building's ring is tinted as allied.
  own->firingRangeShowForEnemy();
  ASSERT_NE(own->getEnemyRangeRing(), nullptr);
  EXPECT_EQ(colourText(own->getEnemyRangeRing()->getChildren().front()->getColor()), "88,255,233");
}

TEST_F(BuildingArtTest, RuinsReplaceTheBuildingAndItLeavesAfterTheirFade) {
  // All three variants get their art, because the test does not choose the one a building dies
  // with; it asks getDeathVariant afterwards and looks for that ruin.
  for (int v = 0; v < 3; ++v) {
    const std::string ruins = "buildingDie" + std::to_string(v);
    addFrame(ruins + "/bg.png");
    addFrames(ruins + "/0/%d.png", 2);
    addFrames(ruins + "/1/%d.png", 2);
    addFrames(ruins + "/3/%d.png", 2);  // after a gap: never played
  }
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    clock.advanceMilliseconds(1000);
    Building* b = building(kDepot, west);
    b->setHp(100);
    ASSERT_NE(b->getSmoke(0), nullptr);
    // This count includes the smoke emitters. After the death it is exactly three higher, so the
    // slots are emptied while the emitters themselves stay children for the time being.
    const size_t before = b->getChildrenCount();
    b->setHp(0);
    b->dieAndRemoveSelf();
    for (int slot = 0; slot < Building::kSmokeSlots; ++slot) EXPECT_EQ(b->getSmoke(slot), nullptr);
    EXPECT_FALSE(b->getMainSprite()->isVisible());
    const int v = b->getDeathVariant();
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    // The ruin and two blasts.
    ASSERT_EQ(b->getChildrenCount(), before + 3);
    engine::Sprite* ruin = nullptr;
    for (engine::Node* child : b->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (shows(sprite, "buildingDie" + std::to_string(v) + "/bg.png")) ruin = sprite;
    }
    ASSERT_NE(ruin, nullptr);
    EXPECT_TRUE(ruin->isVisible());
    EXPECT_FLOAT_EQ(ruin->getScale(), v == 1 ? 1.4222f : 1.3333f);
    EXPECT_EQ(soundsPlayed().back(), "sound/battle/building/SupplyDepot/die0.mp3");
    step(b, 0.0f);
    step(b, 4.5f);
    EXPECT_EQ(b->getParent(), scene.layers[kGroundUnitLayer]) << "the ruin stays 4 s and fades 0.6 s";
    // That makes 4.7 s in all, past the 4.6 s of standing and fading, so the building leaves its
    // layer in this step.
    step(b, 0.2f);
    EXPECT_EQ(b->getParent(), nullptr);
  }
}

TEST_F(BuildingArtTest, NothingIsDrawnWhileTheBattleCatchesUpOrHasNoScene) {
  addFrame("firingRange/whiteMiddle.png", 100, 100);
  for (int v = 0; v < 3; ++v) addFrame("buildingDie" + std::to_string(v) + "/bg.png");
  // The round without a scene comes first, because catching up does not end within the test and
  // would otherwise be in force in both rounds.
  for (bool recovering : {false, true}) {
    SCOPED_TRACE(recovering);
    logic->setScene(&scene);
    Building* b = building(kDepot, west);
    if (recovering) {
      // A server time far ahead of the battle time, followed by one update, puts the battle into
      // recovery.
      logic->setServerTime(logic->getBattleTime() + 100000);
      logic->update(0.025f);
      ASSERT_TRUE(logic->isRecovering());
    } else {
      logic->setScene(nullptr);
    }
    // Taken once the state is set up, so the equal count after the death proves that no smoke, bar
    // or ruin was added on the way.
    const size_t children = b->getChildrenCount();
    // On a shown building 150 of 1000 hit points would mean the worn body with smoke and fire.
    // Here the hit points change and the pictures do not, which is why the state still reads
    // normal.
    b->setHp(150);
    EXPECT_EQ(b->getSmoke(0), nullptr);
    EXPECT_EQ(b->getBodyState(), "normal");
    b->selected();
    EXPECT_EQ(b->getHPBar(), nullptr);
    EXPECT_EQ(b->getOwnRangeRing(), nullptr);
    EXPECT_EQ(b->getActionByTag(Building::kTintActionTag), nullptr);
    b->firingRangeShowForEnemy();
    EXPECT_EQ(b->getEnemyRangeRing(), nullptr);
    b->unselected();
    b->setHp(0);
    b->dieAndRemoveSelf();
    EXPECT_EQ(b->getChildrenCount(), children);
    // There is no ruin to wait for, so the building leaves its parent within dieAndRemoveSelf,
    // without a step of its actions.
    EXPECT_EQ(b->getParent(), nullptr) << "removed at once";
  }
}

// The barrack's and vehicle factory's flags run while the queue holds
// entries and stand still while it is empty; the barrack's third flag fades
// in with production and out (and goes) when it ends.
TEST_F(BuildingArtTest, FactoryFlagsRunWhileTheQueueHoldsEntries) {
  constexpr UnitType kTrainee = combattest::kRifleman;
  CFGUnit& barrackRow = tables.addUnit(unittype::kBarrack, 1000);
  barrackRow.width = barrackRow.height = barrackRow.blockWidth = barrackRow.blockHeight = 2;
  CFGUnit& trainee = soldierRow(kTrainee);
  // Long enough that the trainee cannot be finished during the few ticks of this test; production
  // ends by the cancel alone.
  trainee.buildTime = 60000;
  addFrame("Barrack/normal/0.png", 40, 30);
  for (const char* folder : {"Barrack", "ChariotFactory"}) {
    addFrames(std::string(folder) + "/normal/flag_%d.png", 2);
    addFrames(std::string(folder) + "/normal/flag1_%d.png", 2);
    addFrames(std::string(folder) + "/normal/flag2_%d.png", 2);
  }
  born(kDepot, east, Vec2(18.0f, 2.0f));  // standing buildings keep the battle going
  born(kDepot, west, Vec2(2.0f, 18.0f));
  const struct {
    UnitType type;
    bool thirdFlagFades;  // the barrack's: transparent at the start, gone at the end
    Vec2 tile;
  } cases[] = {{unittype::kBarrack, true, Vec2(6.0f, 6.0f)}, {kFactory, false, Vec2(12.0f, 12.0f)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The one trainee row is handed to the building under test, so the same unit can be queued in
    // the barrack and then in the factory.
    trainee.buildingType = c.type;
    Building* b = building(c.type, west, c.tile);
    auto* producer = dynamic_cast<ProducerBuilding*>(b);
    ASSERT_NE(producer, nullptr);
    // Idle: flags 0 and 1 still on their first frame, no flag 2.
    for (int i = 0; i < 2; ++i) {
      ASSERT_NE(b->getFlagSprite(i), nullptr);
      EXPECT_EQ(b->getFlagSprite(i)->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(b->getFlagSprite(2), nullptr);

    ASSERT_EQ(producer->addSoldier(kTrainee, 0), 1);
    // Queuing alone is not yet production: one tick has to pass before the producer is checked to
    // be making and its flags to be running.
    runTicks(1);
    ASSERT_TRUE(producer->isMaking());
    engine::Sprite* third = b->getFlagSprite(2);
    ASSERT_NE(third, nullptr) << "production brings the third flag";
    for (int i = 0; i < 3; ++i) EXPECT_GE(b->getFlagSprite(i)->getNumberOfRunningActions(), 1u) << i;
    step(third, 0.0f);
    if (c.thirdFlagFades) {
      EXPECT_LT(third->getOpacity(), 255);
    }
    // Both rows meet here: the barrack's flag is past its fade, and the factory's has to be fully
    // opaque as well.
    step(third, 0.35f);
    EXPECT_EQ(third->getOpacity(), 255) << "faded in";
    // Damage changes the body: the flags keep running on the new state's frames.
    b->setHp(999);
    EXPECT_GE(b->getFlagSprite(0)->getNumberOfRunningActions(), 1u);

    // Cancelled: the flags stop themselves at the end of their run.
    producer->removeSoldier(kTrainee);
    runTicks(1);
    EXPECT_FALSE(producer->isMaking());
    engine::Sprite* first = b->getFlagSprite(0);
    step(first, 0.0f);
    // A flag is not cut off by the cancel but plays its run to the end, so it must be stepped on
    // before it can be found standing still.
    step(first, 0.25f);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u) << "the idle factory's flag stands still";
    if (c.thirdFlagFades) {
      EXPECT_EQ(b->getFlagSprite(2), nullptr) << "forgotten at once";
      // The building has already given up this flag, and the end of the fade takes it off its
      // parent, which could free it. The extra reference keeps it alive for the check and is given
      // back right after.
      third->retain();
      step(third, 0.35f);
      EXPECT_EQ(third->getParent(), nullptr) << "gone after its fade";
      third->release();
    } else {
      EXPECT_EQ(b->getFlagSprite(2), third);
    }
    b->setHp(0);
    b->dieAndRemoveSelf();
    runTicks(1);
  }
}

TEST_F(BuildingArtTest, FactoryFlagsStayStillWhileTheBattleCatchesUpOrHasNoScene) {
  addFrames("ChariotFactory/normal/flag_%d.png", 2);
  addFrames("ChariotFactory/normal/flag2_%d.png", 2);
  const struct {
    bool recovering;
    bool accepted;  // the making flag may change
    Vec2 tile;
  } cases[] = {{false, true, Vec2(6.0f, 6.0f)}, {true, false, Vec2(12.0f, 12.0f)}};  // recovering lasts
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recovering);
    logic->setScene(&scene);
    auto* factory = static_cast<ChariotFactory*>(building(kFactory, west, c.tile));
    if (c.recovering) {
      logic->setServerTime(logic->getBattleTime() + 100000);
      logic->update(0.025f);
      ASSERT_TRUE(logic->isRecovering());
    } else {
      logic->setScene(nullptr);
    }
    // The two cases differ in the return value: without a scene the change to making is accepted,
    // during recovery it is refused. In both, no third flag appears and flag 0 stays still.
    EXPECT_EQ(factory->startMakingAction(), c.accepted);
    EXPECT_EQ(factory->getFlagSprite(2), nullptr);
    ASSERT_NE(factory->getFlagSprite(0), nullptr);
    EXPECT_EQ(factory->getFlagSprite(0)->getNumberOfRunningActions(), 0u);
    factory->setHp(0);
    factory->dieAndRemoveSelf();
  }
}

TEST_F(BuildingArtTest, SelectedProducerOfTheLocalPlayerShowsItsRallyArrow) {
  engine::Node* top = scene.layers[kUnitLayer5];
  Building* factory = building(kFactory, west);
  auto* producer = dynamic_cast<SoldierMake*>(factory->asProducer());
  ASSERT_NE(producer, nullptr);

  // No rally point yet: the arrow is made in the top layer but stays hidden.
  factory->selected();
  engine::Node* arrow = factory->getRallyArrow();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->getParent(), top);
  ASSERT_EQ(scene.lineFrames.size(), 1u);
  EXPECT_EQ(scene.lineFrames[0], "navLine/nav_arrow_green.png");
  // The zero step runs the rally check for the first time; with no point set it must neither show
  // the arrow nor update the line.
  step(factory, 0.0f);
  EXPECT_FALSE(arrow->isVisible());
  EXPECT_TRUE(scene.lineUpdates.empty());

  // A rally point set while selected is drawn at the next check, from the building.
  const Vec2 point(900.0f, 300.0f);
  producer->setRallyPoint(point);
  // The check repeats at an interval that 0.51 s is enough to pass. Setting the point does not
  // move the arrow by itself; the next check does.
  step(factory, 0.51f);
  EXPECT_TRUE(arrow->isVisible());
  ASSERT_EQ(scene.lineUpdates.size(), 1u);
  EXPECT_EQ(scene.lineUpdates[0].line, arrow);
  EXPECT_EQ(scene.lineUpdates[0].from, factory->getPosition());
  EXPECT_EQ(scene.lineUpdates[0].to, point);
  // Selecting again keeps the one arrow and the one check.
  factory->selected();
  EXPECT_EQ(factory->getRallyArrow(), arrow);
  EXPECT_EQ(scene.lineFrames.size(), 1u);
  // Back to no point: hidden again.
  producer->setRallyPoint(Vec2(SoldierMake::kNoPoint, SoldierMake::kNoPoint));
  step(factory, 0.51f);
  EXPECT_FALSE(arrow->isVisible());

  // Unselected: the arrow leaves the layer and the check stops.
  producer->setRallyPoint(point);
  factory->unselected();
  EXPECT_EQ(factory->getRallyArrow(), nullptr);
  EXPECT_EQ(top->getChildrenCount(), 0u);
  EXPECT_EQ(factory->getActionByTag(Building::kRallyCheckTag), nullptr);
  // The building still has a rally point now, so a check left running would update the line during
  // the next second. An equal count therefore shows that it has stopped.
  const size_t updates = scene.lineUpdates.size();
  step(factory, 1.0f);
  EXPECT_EQ(scene.lineUpdates.size(), updates);
}

TEST_F(BuildingArtTest, RallyArrowIsHiddenForANonProducerAndAbsentForOthersOrWhileCatchingUp) {
  Building* depot = building(kDepot, west);
  depot->selected();
  ASSERT_NE(depot->getRallyArrow(), nullptr);
  // The arrow is made for a depot too; the check run by this step is what keeps it hidden.
  step(depot, 0.0f);
  EXPECT_FALSE(depot->getRallyArrow()->isVisible()) << "a depot sends nothing anywhere";
  depot->unselected();

  Building* theirs = building(kFactory, east, Vec2(20.0f, 20.0f));
  // The point is set so that the owner is the one reason left for the missing arrow.
  dynamic_cast<SoldierMake*>(theirs->asProducer())->setRallyPoint(Vec2(100.0f, 100.0f));
  theirs->selected();
  EXPECT_EQ(theirs->getRallyArrow(), nullptr) << "only the local player's buildings";
  theirs->unselected();

  Building* mine = building(kFactory, west, Vec2(14.0f, 20.0f));
  // Recovery is entered last, since it lasts to the end of the test and would by itself explain a
  // missing arrow in the cases above.
  logic->setServerTime(logic->getBattleTime() + 100000);
  logic->update(0.025f);
  ASSERT_TRUE(logic->isRecovering());
  mine->selected();
  EXPECT_EQ(mine->getRallyArrow(), nullptr);
  EXPECT_EQ(scene.layers[kUnitLayer5]->getChildrenCount(), 0u);
}

}  // namespace
