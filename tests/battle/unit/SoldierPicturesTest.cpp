// What soldiers, vehicles and aircraft show: the frames of their layers per
// status and direction (mirrored from 9 to 15), their animations, the
// selection circle and line, the firing-range ring, the stealth-found
// indicator and the death pictures, on the headless engine with registered
// frames standing in for the art.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatTestKit.h"
#include "battle/logic/BattleSound.h"
#include "battle/unit/Aircraft.h"
#include "battle/unit/Soldier.h"
#include "battle/unit/Tank.h"
#include "engine/actions/ActionManager.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "info/SettingInfo.h"
#include "support/PictureFrames.h"
#include "support/TempDir.h"

namespace {

using combattest::CombatFixture;
using engine::Vec2;

using testsupport::actions;
using testsupport::addFrame;
using testsupport::shows;
using testsupport::step;

// Frames 0 .. count-1 of a layer: "<folder>/<status>/<direction>/<prefix><k>.png".
void addLayerFrames(const std::string& folder, const std::string& status, int direction, const std::string& prefix,
                    int count) {
  // Callers pass the direction of the art, 0 to 8, never a mirrored one. For example
  // "AmericanSoldier", "move", 4, "" and 3 register AmericanSoldier/move/4/0.png, 1.png and 2.png;
  // with the prefix "gun_" they would be gun_0.png to gun_2.png.
  for (int k = 0; k < count; ++k) {
    addFrame(folder + "/" + status + "/" + std::to_string(direction) + "/" + prefix + std::to_string(k) + ".png");
  }
}

// Each test registers the frames it needs, makes soldiers on the combat fixture, changes their
// status or direction and then reads their sprites. West is the own side throughout unless a test
// calls setSelf itself, so green pictures belong to west and red ones to east.
class SoldierPicturesTest : public CombatFixture {
 protected:
  SoldierPicturesTest() {
    for (UnitType type : {unittype::kAmericanSoldier, unittype::kEngineer, unittype::kGrizzlyTank,
                          unittype::kFlakTank}) {
      soldierRow(type);
    }
    // The three kinds that get moveType 2 are the ones the tests expect to have a selection line,
    // and whose deaths are looked for in the flying unit layer.
    for (UnitType type : {unittype::kFlyMan, unittype::kBomber, unittype::kAirShip}) soldierRow(type).moveType = 2;
    gunRow();
    logic->setSelf(west);
    logic->setScene(&scene);
    // The setting sits in a shared instance and some tests switch it off, so it is switched on
    // here for each test, even if an earlier one ended early on a failed assertion.
    SettingInfo::instance(true)->setEffectsOpen(true);
  }
  // The scene is a member of this class and is destroyed before the base fixture is, so the logic
  // has to let go of its pointer first.
  ~SoldierPicturesTest() override { logic->setScene(nullptr); }

  // The cast is unchecked, so the type must be one whose unit really is a Soldier. Without a tile
  // argument all units of a test are born on the same tile.
  Soldier* soldier(UnitType type, BattlePlayer* owner, const Vec2& tile = Vec2(5.5f, 5.5f)) {
    return static_cast<Soldier*>(born(type, owner, tile));
  }

  unittest::LayerScene scene;
};

TEST_F(SoldierPicturesTest, FrameNamesFollowStatusAndDirectionWithTheLeftHalfMirrored) {
  // Art direction and flip of every direction: 9 to 15 draw 16 - d mirrored.
  const struct {
    int16_t direction;
    int art;
    bool mirrored;
  } cases[] = {{0, 0, false}, {3, 3, false}, {8, 8, false}, {9, 7, true}, {12, 4, true}, {15, 1, true}};
  // Only the folders of the art are filled. Direction 9 has no frames of its own, so the picture
  // it shows can only have come from folder 7.
  for (const auto& c : cases) {
    addLayerFrames("AmericanSoldier", "move", c.art, "", 1);
    addLayerFrames("AmericanSoldier", "move", c.art, "color_", 1);
  }
  // The soldier is born standing in direction 0 and its layers are made from the art of that
  // moment, so these frames must be registered before it is made.
  addLayerFrames("AmericanSoldier", "stand", 0, "", 1);
  addLayerFrames("AmericanSoldier", "stand", 0, "color_", 1);
  Soldier* s = soldier(unittype::kAmericanSoldier, west);
  ASSERT_NE(s->getMainSprite(), nullptr);
  s->setUnitStatus(kUnitStatusMove);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    // Playing still sets frame 0 at once, so the picture can be checked without stepping an
    // action. The same sprite goes through all the cases, so the flip has to be set anew for each
    // direction.
    s->playAction(s->getMainSprite(), c.direction, Soldier::kBodyPattern, Soldier::kPlayStill, 0.0f, 0.0f);
    EXPECT_TRUE(shows(s->getMainSprite(), "AmericanSoldier/move/" + std::to_string(c.art) + "/0.png"));
    EXPECT_EQ(s->getMainSprite()->isFlippedX(), c.mirrored);
  }
  // The patterns of the layers, filled with the folder, the status name and the direction.
  s->setUnitStatus(kUnitStatusAttack);
  // getFormat only builds the name: no attack or die frames are registered in this test. The %d
  // stays in the text for the frame number.
  EXPECT_EQ(s->getFormat(Soldier::kGunColorPattern, 5), "AmericanSoldier/attack/5/gunColor_%d.png");
  s->setUnitStatus(kUnitStatusDie);
  EXPECT_EQ(s->getFormat(Soldier::kShadowPattern, 2), "AmericanSoldier/die/2/shadow_%d.png");
  EXPECT_EQ(s->getPlist(), "battle/unitLayer/soldier/AmericanSoldier.plist");
}

TEST_F(SoldierPicturesTest, OnlyLayersWithArtAreMadeAndTheSoldierIsHiddenUntilBorn) {
  // A tank at its start direction 6: body, shadow and gun exist, colours and effect do not.
  addLayerFrames("GrizzlyTank", "stand", 6, "", 1);
  addLayerFrames("GrizzlyTank", "stand", 6, "shadow_", 1);
  addLayerFrames("GrizzlyTank", "stand", 6, "gun_", 1);
  // The tank is created through the manager instead of the soldier() helper, because the helper
  // returns units already born and this test needs one that is still hidden.
  Unit* made = manager()->createUnit(unittype::kGrizzlyTank);
  auto* tank = static_cast<Tank*>(made);
  EXPECT_FALSE(tank->isVisible());
  EXPECT_TRUE(shows(tank->getMainSprite(), "GrizzlyTank/stand/6/0.png"));
  EXPECT_TRUE(shows(tank->getSecondSprite(), "GrizzlyTank/stand/6/gun_0.png"));
  ASSERT_NE(tank->getShadowSprite(), nullptr);
  EXPECT_EQ(tank->getShadowSprite()->getLocalZOrder(), -1);
  EXPECT_EQ(tank->getMainColorOverlay(), nullptr);
  EXPECT_EQ(tank->getSecondColorOverlay(), nullptr);
  EXPECT_EQ(tank->getEffectSprite(), nullptr);
  // Without any art a soldier has no layers at all, and nothing breaks.
  Soldier* bare = soldier(unittype::kEngineer, west);
  EXPECT_EQ(bare->getMainSprite(), nullptr);
  // All the sprite pointers of this soldier are null here, so the move, attack and death calls
  // each have to cope with a missing layer. The death must still set the status and run its action
  // on the soldier itself.
  bare->playMoveAction();
  bare->playAttackAction();
  bare->dieAndRemoveSelf();
  EXPECT_EQ(bare->getUnitStatus(), kUnitStatusDie);
  EXPECT_EQ(bare->getNumberOfRunningActions(), 1u) << "it still lies and fades out";
}

TEST_F(SoldierPicturesTest, MoveRepeatsAttackPlaysOnceAndStandHoldsFrameZero) {
  addLayerFrames("AmericanSoldier", "stand", 0, "", 1);
  addLayerFrames("AmericanSoldier", "stand", 4, "", 1);
  addLayerFrames("AmericanSoldier", "move", 4, "", 3);
  addLayerFrames("AmericanSoldier", "attack", 4, "", 2);
  Soldier* s = soldier(unittype::kAmericanSoldier, west);
  s->setUnitStatus(kUnitStatusStand);
  // A change of direction refreshes the picture straight away: no play call stands between this
  // line and the check for stand/4.
  s->setDirection(4);
  engine::Sprite* body = s->getMainSprite();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(shows(body, "AmericanSoldier/stand/4/0.png"));

  // Move: 0.125 s a frame, forever.
  s->setUnitStatus(kUnitStatusMove);
  s->playMoveAction();
  // The step of zero starts the action, and the times after it add up from there. At 0.13 s the
  // first 0.125 s frame is over and frame 1 shows; at 0.38 s all three frames (0.375 s) are over
  // and frame 0 is back.
  step(body, 0.0f);
  EXPECT_TRUE(shows(body, "AmericanSoldier/move/4/0.png"));
  step(body, 0.13f);
  EXPECT_TRUE(shows(body, "AmericanSoldier/move/4/1.png"));
  step(body, 0.25f);
  EXPECT_TRUE(shows(body, "AmericanSoldier/move/4/0.png")) << "the walk starts over after its three frames";

  // Attack: once, then the last frame stays.
  s->setUnitStatus(kUnitStatusAttack);
  s->playAttackAction();
  step(body, 0.0f);
  // One second outlasts both frames. A repeating animation would still have an action running
  // here, which the count of zero rules out.
  step(body, 1.0f);
  EXPECT_TRUE(shows(body, "AmericanSoldier/attack/4/1.png"));
  EXPECT_EQ(body->getNumberOfRunningActions(), 0u);

  // Stand: frame 0 still.
  s->setUnitStatus(kUnitStatusStand);
  s->playStandAction();
  EXPECT_TRUE(shows(body, "AmericanSoldier/stand/4/0.png"));
  EXPECT_EQ(body->getNumberOfRunningActions(), 0u);

  // Without a scene nothing animates; the still frame is still set.
  logic->setScene(nullptr);
  s->setUnitStatus(kUnitStatusMove);
  s->playMoveAction();
  EXPECT_EQ(body->getNumberOfRunningActions(), 0u);
  s->playAction(body, 4, Soldier::kBodyPattern, Soldier::kPlayStill, 0.0f, 0.0f);
  EXPECT_TRUE(shows(body, "AmericanSoldier/move/4/0.png"));
}

TEST_F(SoldierPicturesTest, VehiclesTurnTheirTurretAndRunTheirTracksWhileMoving) {
  // The tracks have art only for moving: the effect layer is made on the first move.
  for (const char* status : {"stand", "move", "attack"}) {
    // The body needs one frame per status because it holds still, while the turret gets three so
    // that its recoil can be followed through frames 1 and 2.
    addLayerFrames("GrizzlyTank", status, 6, "", 1);
    addLayerFrames("GrizzlyTank", status, 6, "gun_", 3);
  }
  addLayerFrames("GrizzlyTank", "move", 6, "effect_", 2);
  auto* tank = static_cast<Tank*>(soldier(unittype::kGrizzlyTank, west));
  engine::Sprite* gun = tank->getSecondSprite();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(tank->getEffectSprite(), nullptr);
  // Moving: the tracks (the effect layer) run at 0.1 s, body and turret hold still.
  tank->setUnitStatus(kUnitStatusMove);
  tank->playMoveAction();
  // The sprite can be fetched only now: standing has no effect art, so before the first move the
  // pointer was null.
  engine::Sprite* tracks = tank->getEffectSprite();
  ASSERT_NE(tracks, nullptr);
  EXPECT_TRUE(tracks->isVisible());
  EXPECT_EQ(gun->getNumberOfRunningActions(), 0u);
  step(tracks, 0.0f);
  // At 0.1 s a frame, 0.15 s lies within the second of the two track frames, number 1.
  step(tracks, 0.15f);
  EXPECT_TRUE(shows(tracks, "GrizzlyTank/move/6/effect_1.png"));
  // Firing: the turret recoils once at 0.04 s a frame; the tracks stop and hide.
  tank->setUnitStatus(kUnitStatusAttack);
  tank->playAttackAction();
  EXPECT_FALSE(tracks->isVisible());
  EXPECT_EQ(tracks->getNumberOfRunningActions(), 0u);
  step(gun, 0.0f);
  // At 0.04 s a frame, 0.05 s falls in frame 1 and the 0.10 s reached by the next step falls in
  // frame 2. The recoil would end at 0.12 s, so the gun turn below comes while it is still running
  // and has to replace it with frame 0.
  step(gun, 0.05f);
  EXPECT_TRUE(shows(gun, "GrizzlyTank/attack/6/gun_1.png"));
  step(gun, 0.05f);
  EXPECT_TRUE(shows(gun, "GrizzlyTank/attack/6/gun_2.png"));
  // A gun turn shows the turret still in its new direction (10: mirrored 6).
  tank->setDirectionGun(10);
  EXPECT_TRUE(gun->isFlippedX());
  EXPECT_TRUE(shows(gun, "GrizzlyTank/attack/6/gun_0.png"));
  // The flak tank's shells show its shots: firing only stops the tracks.
  addLayerFrames("FlakTank", "stand", 6, "gun_", 1);
  auto* flak = static_cast<Tank*>(soldier(unittype::kFlakTank, west));
  flak->setUnitStatus(kUnitStatusMove);
  flak->playMoveAction();
  flak->playAttackAction();
  EXPECT_FALSE(flak->getEffectSprite()->isVisible());
  EXPECT_EQ(flak->getSecondSprite()->getNumberOfRunningActions(), 0u);
}

TEST_F(SoldierPicturesTest, AnAircraftFloatsTenPixelsWithAFourSecondPeriodWhileStanding) {
  addLayerFrames("Bomber", "stand", 0, "", 1);
  addLayerFrames("Bomber", "move", 0, "", 1);
  auto* bomber = static_cast<Aircraft*>(soldier(unittype::kBomber, west));
  engine::Sprite* body = bomber->getMainSprite();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->getPosition(), Vec2(0.0f, 220.0f)) << "the body flies at the unit's height";
  bomber->setUnitStatus(kUnitStatusStand);
  bomber->playStandAction();
  step(body, 0.0f);
  step(body, 2.0f);
  // The body rises from 220 to 230 in the first 2 s and sinks back in the next 2 s. One second
  // into the way down it is halfway, at 225.
  EXPECT_NEAR(body->getPosition().y, 230.0f, 0.01f);
  step(body, 1.0f);
  EXPECT_NEAR(body->getPosition().y, 225.0f, 0.01f);
  // Moving stops the float where it is.
  bomber->setUnitStatus(kUnitStatusMove);
  bomber->playMoveAction();
  step(body, 1.0f);
  // Had the float gone on, this further second would have completed the period and brought the
  // body back to 220.
  EXPECT_NEAR(body->getPosition().y, 225.0f, 0.01f);
  EXPECT_TRUE(shows(body, "Bomber/move/0/0.png"));
}

TEST_F(SoldierPicturesTest, SelectionCircleSizeAndPictureByKindAndAlliance) {
  for (const char* name : {"selectCircle/green.png", "selectCircle/red.png", "selectCircle/greenBig.png",
                           "selectCircle/redBig.png"}) {
    // The circle pictures are registered 100 wide, so the horizontal scale times 100 is the width
    // on screen: a size of 56 means a scale of 0.56. The lines below are 10 high for the same
    // reason.
    addFrame(name, 100, 50);
  }
  addFrame("selectCircle/greenLine.png", 2, 10);
  addFrame("selectCircle/redLine.png", 2, 10);
  // The kind decides the width, the small or big picture and whether there is a line; the side
  // decides only the colour. Width and picture are separate choices: the bomber's circle is
  // narrower than a tank's but uses the big picture too.
  const struct {
    UnitType type;
    bool own;
    float size;
    const char* picture;
    bool line;
  } cases[] = {
      {unittype::kAmericanSoldier, true, 56.0f, "selectCircle/green.png", false},
      {unittype::kGrizzlyTank, true, 118.0f, "selectCircle/greenBig.png", false},
      {unittype::kFlakTank, false, 118.0f, "selectCircle/redBig.png", false},
      {unittype::kFlyMan, true, 56.0f, "selectCircle/green.png", true},
      {unittype::kBomber, false, 74.0f, "selectCircle/redBig.png", true},
      {unittype::kAirShip, true, 104.0f, "selectCircle/greenBig.png", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Soldier* s = soldier(c.type, c.own ? west : east);
    EXPECT_EQ(s->getSelectCircleSize(), c.size);
    s->selected();
    engine::Sprite* circle = s->getSelectCircle();
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(shows(circle, c.picture));
    EXPECT_TRUE(circle->isVisible());
    EXPECT_FLOAT_EQ(circle->getScaleX() * 100.0f, c.size);
    EXPECT_EQ(circle->getOpacity(), 200);
    EXPECT_EQ(circle->getParent(), s->getReplicationNodeWithLayerIndex(0));
    // This one has to be an ASSERT, because the checks below read through the line pointer when
    // the case expects a line.
    ASSERT_EQ(s->getSelectLine() != nullptr, c.line);
    if (c.line) {
      EXPECT_TRUE(s->getSelectLine()->isVisible());
      EXPECT_EQ(s->getSelectLine()->getAnchorPoint(), Vec2(0.5f, 0.0f));
      // The line is anchored at the middle of its lower edge, so it stretches upwards from the
      // ground. Its length is the unit's height times the unit's own scale, since the picture is
      // 10 high.
      EXPECT_FLOAT_EQ(s->getSelectLine()->getScaleY() * 10.0f, static_cast<float>(s->getHeight()) * s->getScaleX());
      EXPECT_TRUE(shows(s->getSelectLine(), c.own ? "selectCircle/greenLine.png" : "selectCircle/redLine.png"));
    }
    // Unselected, an own soldier hides its circle; a visible enemy keeps it.
    s->unselected();
    // Only the own side's circle depends on the selection. Code that hid the circle on every
    // unselect would lose the mark of a visible enemy.
    EXPECT_EQ(circle->isVisible(), !c.own);
  }
}

TEST_F(SoldierPicturesTest, EnemiesBornInALiveBattleShowTheirCircleAndTheViewedPlayerRecoloursIt) {
  addFrame("selectCircle/green.png", 100, 50);
  addFrame("selectCircle/red.png", 100, 50);
  logic->setViewedPlayerId(0);  // a replay before a player is chosen
  // With no viewed player there is no side to call an enemy, so a soldier born now gets no circle,
  // although the art for it is there.
  EXPECT_EQ(soldier(unittype::kAmericanSoldier, east)->getSelectCircle(), nullptr);
  logic->setViewedPlayerId(west->getPlayerId());
  Soldier* enemy = soldier(unittype::kAmericanSoldier, east);
  Soldier* own = soldier(unittype::kAmericanSoldier, west);
  ASSERT_NE(enemy->getSelectCircle(), nullptr);
  EXPECT_TRUE(shows(enemy->getSelectCircle(), "selectCircle/red.png"));
  // An own soldier gets its circle only when it is selected, not at birth.
  EXPECT_EQ(own->getSelectCircle(), nullptr);
  // Watching from the other side, the same circle turns green.
  logic->setSelf(east);
  // The sides are now swapped: the soldier called enemy belongs to the player who watches. The
  // call works on a circle that already exists and has to change its picture, not just choose one
  // for a new circle.
  enemy->updateSelectCircle();
  EXPECT_TRUE(shows(enemy->getSelectCircle(), "selectCircle/green.png"));
  enemy->hideSelectCircle();
  EXPECT_FALSE(enemy->getSelectCircle()->isVisible());
}

TEST_F(SoldierPicturesTest, TheFiringRangeRingIsFourTintedQuartersScaledToTheRange) {
  for (const char* name : {"firingRange/whiteSmall.png", "firingRange/whiteMiddle.png", "firingRange/whiteLarge.png"}) {
    addFrame(name, 100, 100);
  }
  // The range picks one of three pictures and the side picks the tint. The art itself is white, so
  // one set of pictures serves both colours.
  const struct {
    int range;
    bool own;
    const char* quarter;
    engine::Color3B tint;
  } cases[] = {
      {3, true, "firingRange/whiteSmall.png", engine::Color3B(0, 186, 255)},
      {5, false, "firingRange/whiteMiddle.png", engine::Color3B(255, 30, 0)},
      {8, true, "firingRange/whiteLarge.png", engine::Color3B(0, 186, 255)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    Soldier* s = soldier(unittype::kAmericanSoldier, c.own ? west : east);
    // The technology effect is added to the row's range and may be negative: a range of 3 needs
    // -2, and a range of 8 needs 3.
    s->getTechnologyEffect().firingRangeMax = static_cast<int16_t>(c.range - 5);  // the row's range is 5
    s->firingRangeShow();
    engine::Node* ring = s->getFiringRangeNode();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->getParent(), s->getReplicationNodeWithLayerIndex(0));
    // Two quarters of 100 pixels side by side make an unscaled ring 200 across, hence the division
    // by 200. A range of 5 gives a diameter of 495.35 and a scale of 2.47675.
    const float diameter = static_cast<float>(c.range) * 2.0f * 49.535f;
    EXPECT_FLOAT_EQ(ring->getScaleX(), diameter / 200.0f);
    ASSERT_EQ(ring->getChildrenCount(), 4u);
    // All quarters sit on the same point and the anchor decides which way each extends. Anchored
    // at its lower right corner (1, 0), the first lies up and left of the centre, unflipped; then
    // come upper right, lower right and lower left. They are compared by child index, so the order
    // in which the ring adds them matters.
    const struct {
      Vec2 anchor;
      bool flippedX;
      bool flippedY;
    } quarters[] = {{Vec2(1, 0), false, false}, {Vec2(0, 0), true, false}, {Vec2(0, 1), true, true},
                    {Vec2(1, 1), false, true}};
    for (int i = 0; i < 4; ++i) {
      auto* quarter = static_cast<engine::Sprite*>(ring->getChildren()[static_cast<size_t>(i)]);
      EXPECT_TRUE(shows(quarter, c.quarter));
      EXPECT_EQ(quarter->getAnchorPoint(), quarters[i].anchor);
      EXPECT_EQ(quarter->isFlippedX(), quarters[i].flippedX);
      EXPECT_EQ(quarter->isFlippedY(), quarters[i].flippedY);
      EXPECT_EQ(quarter->getColor(), c.tint);
      EXPECT_EQ(quarter->getPosition(), Vec2(100.0f, 100.0f)) << "the quarters meet at the centre";
    }
    s->unselected();
    EXPECT_FALSE(ring->isVisible());
    // The ring is shown again before the range changes, since its replacement is expected to be
    // visible without another call to show it.
    s->firingRangeShow();
    // A new range makes the ring again at its size, still shown.
    s->getTechnologyEffect().firingRangeMax = static_cast<int16_t>(c.range - 5 + 2);
    s->updateFiringRange();
    ASSERT_NE(s->getFiringRangeNode(), nullptr);
    EXPECT_NE(s->getFiringRangeNode(), ring);
    EXPECT_TRUE(s->getFiringRangeNode()->isVisible());
    // In the first case the range goes from 3 to 5, and the scale from 1.48605 to 2.47675.
    EXPECT_FLOAT_EQ(s->getFiringRangeNode()->getScaleX(), static_cast<float>(c.range + 2) * 2.0f * 49.535f / 200.0f);
  }
  // With effects off, or no range, there is no ring.
  SettingInfo::instance(true)->setEffectsOpen(false);
  Soldier* plain = soldier(unittype::kAmericanSoldier, west);
  plain->firingRangeShow();
  EXPECT_EQ(plain->getFiringRangeNode(), nullptr);
  SettingInfo::instance(true)->setEffectsOpen(true);
}

TEST_F(SoldierPicturesTest, ARevealedStealthSoldierShowsItsCountdownToItsOwnSide) {
  Soldier* s = soldier(unittype::kAmericanSoldier, west);
  logic->setViewedPlayerId(west->getPlayerId());
  s->setRevealCountdown(2500);
  s->stealthFoundUpdete();
  engine::Node* indicator = s->getStealthFoundNode();
  ASSERT_NE(indicator, nullptr);
  EXPECT_TRUE(indicator->isVisible());
  EXPECT_EQ(indicator->getParent(), s->getReplicationNodeWithLayerIndex(2));
  EXPECT_EQ(indicator->getPosition(), Vec2(0.0f, 90.0f + 0.0f + 30.0f));
  EXPECT_EQ(indicator->getScaleX(), 2.0f);
  // The bar fills while the countdown runs down from 5000: with 2500 left it is at (5000 - 2500) /
  // 5000, or 50 percent, and with 1000 left at 80 percent.
  EXPECT_FLOAT_EQ(s->getStealthFoundProgress()->getPercentage(), 50.0f);
  s->setRevealCountdown(1000);
  s->stealthFoundUpdete();
  EXPECT_FLOAT_EQ(s->getStealthFoundProgress()->getPercentage(), 80.0f);
  // The countdown over: hidden.
  s->setRevealCountdown(0);
  s->stealthFoundUpdete();
  EXPECT_FALSE(indicator->isVisible());
  // The other side is not shown the indicator.
  Soldier* enemy = soldier(unittype::kAmericanSoldier, east);
  // The countdown is well above zero, so the missing indicator can only be due to the side the
  // soldier is on.
  enemy->setRevealCountdown(4000);
  enemy->stealthFoundUpdete();
  EXPECT_EQ(enemy->getStealthFoundNode(), nullptr);
}

TEST_F(SoldierPicturesTest, NothingIsDrawnWhileTheBattleCatchesUp) {
  addLayerFrames("AmericanSoldier", "stand", 0, "", 1);
  addLayerFrames("AmericanSoldier", "move", 0, "", 2);
  addLayerFrames("AmericanSoldier", "die", 0, "", 2);
  // The art for moving, dying and the ring is all registered, so that what is missing below is
  // missing because of the catching up and not for want of frames.
  addFrame("firingRange/whiteMiddle.png", 100, 100);
  Soldier* s = soldier(unittype::kAmericanSoldier, west);
  logic->setViewedPlayerId(west->getPlayerId());
  // Far behind the server: the logic runs fast and shows nothing.
  logic->setServerTime(logic->getBattleTime() + 100000);
  // One short update is enough for the logic to notice how far it is behind. The assertion after
  // it guards the rest of the test, which would mean nothing in a battle running at normal speed.
  logic->update(0.025f);
  ASSERT_TRUE(logic->isRecovering());
  s->setUnitStatus(kUnitStatusMove);
  s->playMoveAction();
  EXPECT_EQ(s->getMainSprite()->getNumberOfRunningActions(), 0u);
  s->firingRangeShow();
  EXPECT_EQ(s->getFiringRangeNode(), nullptr);
  s->selected();
  EXPECT_EQ(s->getHpBar(), nullptr);
  s->setRevealCountdown(3000);
  s->stealthFoundUpdete();
  EXPECT_EQ(s->getStealthFoundNode(), nullptr);
  s->dieAndRemoveSelf();
  EXPECT_EQ(s->getParent(), nullptr) << "removed at once";
  EXPECT_EQ(s->getUnitStatus(), kUnitStatusDie) << "the death status is the same as when shown";
}

// Death pictures: what is left in the scene, the frames, the sound.
class DeathPicturesTest : public SoldierPicturesTest {
 protected:
  // Puts a manual clock and a recording audio engine in place of the real ones and writes the
  // sound files to a temporary folder. Each folder holds only die0.mp3, so the path to expect is
  // fixed, and its content does not matter because only recorded paths are compared. The search
  // paths are saved before the folder is added.
  DeathPicturesTest() {
    engine::setWallClock(&clock);
    engine::AudioEngine::install(&audio);
    savedPaths = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().addSearchPath(dir.path(), true);
    for (const char* folder : {"AmericanSoldier", "GrizzlyTank", "Bomber", "AirShip"}) {
      dir.write(std::string("sound/battle/soldier/") + folder + "/die0.mp3", "x");
    }
    BattleSound::instance(true)->setPlayer(west);
  }
  // Clock, audio engine and folder are members, destroyed right after this body. The shared
  // objects that point to them outlive the test, so they have to be reset here first; the sound's
  // player goes the same way, before the base fixture ends.
  ~DeathPicturesTest() override {
    BattleSound::instance(true)->setPlayer(nullptr);
    engine::FileUtils::getInstance().setSearchPaths(savedPaths);
    engine::AudioEngine::install(nullptr);
    engine::setWallClock(nullptr);
  }
  // Paths come in the order they were played, counted from the last clearRecords call.
  std::vector<std::string> soundsPlayed() const {
    std::vector<std::string> paths;
    for (const auto& record : audio.recordsOf(engine::RecordingAudioEngine::Call::PlayEffect)) {
      paths.push_back(record.path);
    }
    return paths;
  }
  // Sprites a death left in the unit layer (the units themselves excluded).
  std::vector<engine::Sprite*> leftPictures(int layer) const {
    // The sprites keep the order of the layer's children, which the tests rely on when they index
    // the result. The pointers are borrowed and last only as long as the pictures do.
    std::vector<engine::Sprite*> pictures;
    for (engine::Node* child : scene.layers[layer]->getChildren()) {
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) pictures.push_back(sprite);
    }
    return pictures;
  }

  // Moved on between deaths: a sound repeats no sooner than 100 ms.
  engine::ManualClock clock{1800000000000000LL};
  engine::RecordingAudioEngine audio;
  testsupport::TempDir dir;
  std::vector<std::string> savedPaths;
};

TEST_F(DeathPicturesTest, InfantryDieInTheirFacingRoundedUpToEvenAndLieBeforeFading) {
  // An odd facing is rounded up before it is mirrored. Facing 5 becomes 6; 11 becomes 12, which is
  // drawn as 4 mirrored; 15 becomes 16, a full turn, and so 0 without mirroring.
  const struct {
    int16_t facing;
    int art;
    bool mirrored;
  } cases[] = {{4, 4, false}, {5, 6, false}, {11, 4, true}, {15, 0, false}};
  for (const auto& c : cases) addLayerFrames("AmericanSoldier", "die", c.art, "", 3);
  addLayerFrames("AmericanSoldier", "stand", 0, "", 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.facing);
    // Each case needs its own single sound: the records are emptied, and the clock moves 1 s so
    // that the same file is not held back as a repeat.
    audio.clearRecords();
    clock.advanceMilliseconds(1000);
    Soldier* s = soldier(unittype::kAmericanSoldier, west);
    ASSERT_NE(s->getMainSprite(), nullptr);
    s->setDirection(c.facing);
    s->dieAndRemoveSelf();
    EXPECT_EQ(s->getUnitStatus(), kUnitStatusDie);
    EXPECT_EQ(s->getDirection(), Soldier::kDeathDirection) << "the stored facing is battle state, as before";
    // The stored direction is the same for all deaths, so the picture has to be chosen from the
    // facing before it is overwritten.
    engine::Sprite* body = s->getMainSprite();
    EXPECT_EQ(body->isFlippedX(), c.mirrored);
    step(body, 0.0f);
    step(body, 0.11f);  // three frames over 0.3 s
    EXPECT_TRUE(shows(body, "AmericanSoldier/die/" + std::to_string(c.art) + "/1.png"));
    EXPECT_EQ(s->getParent(), scene.layers[kGroundUnitLayer]) << "the body lies 0.9 s, then fades 0.6 s";
    // The body's animation and the soldier's lying and fading are separate actions, so the steps
    // on the body have not moved this one. Lying and fading take 0.9 + 0.6 = 1.5 s, and 1.6 s is
    // past that.
    step(s, 0.0f);
    step(s, 1.6f);
    EXPECT_EQ(s->getParent(), nullptr);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/battle/soldier/AmericanSoldier/die0.mp3"});
  }
}

TEST_F(DeathPicturesTest, AFlyManFallsToTheGroundPlayingItsDeathInItsFacing) {
  addLayerFrames("FlyMan", "stand", 0, "", 1);
  addLayerFrames("FlyMan", "die", 3, "", 3);
  Soldier* man = soldier(unittype::kFlyMan, west);
  engine::Sprite* body = man->getMainSprite();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->getPosition(), Vec2(0.0f, 190.0f));
  // Unlike the infantry's, this facing is not rounded to even: 13 would become 14 and be drawn as
  // 2, but only the art of 3 is registered.
  man->setDirection(13);  // drawn as 3, mirrored
  man->dieAndRemoveSelf();
  EXPECT_EQ(man->getUnitStatus(), kUnitStatusDie);
  EXPECT_TRUE(body->isFlippedX());
  step(body, 0.0f);
  step(body, 0.15f);
  EXPECT_TRUE(shows(body, "FlyMan/die/3/1.png"));
  EXPECT_NEAR(body->getPosition().y, 95.0f, 0.01f) << "halfway down after 0.15 of 0.3 s";
  step(body, 0.15f);
  EXPECT_EQ(body->getPosition(), Vec2(0.0f, 0.0f));
  step(man, 0.0f);
  // The soldier's 1.5 s are not over at 1.4 s, and are at 1.51 s after the next step, which pins
  // the removal between the two.
  step(man, 1.4f);
  EXPECT_EQ(man->getParent(), scene.layers[kFlyingUnitLayer]) << "lies 0.9 s and fades 0.6 s";
  step(man, 0.11f);
  EXPECT_EQ(man->getParent(), nullptr);
}

TEST_F(DeathPicturesTest, ATankLeavesItsWreckAndTwoExplosionsAndGoesAtOnce) {
  // All three variants of the wreck get their art, because the test does not know which one a
  // death will use. It therefore checks number, place, depth and scale, but not which picture is
  // shown.
  for (int v = 0; v < 3; ++v) {
    addFrame("tankDie/" + std::to_string(v) + "/bg.png");
    for (int e = 0; e < 2; ++e) addFrame("tankDie/" + std::to_string(v) + "/" + std::to_string(e) + "/0.png");
  }
  Soldier* tank = soldier(unittype::kGrizzlyTank, west);
  // Place and depth are read while the tank is still in its layer, to be compared with what it
  // leaves behind. The explosions take over its depth, while the wreck lies at 0.
  const Vec2 place = tank->getPosition();
  const int depth = tank->getLocalZOrder();
  tank->dieAndRemoveSelf();
  EXPECT_EQ(tank->getParent(), nullptr);
  const std::vector<engine::Sprite*> left = leftPictures(kGroundUnitLayer);
  ASSERT_EQ(left.size(), 3u);
  const engine::Sprite* wreck = left[0];
  EXPECT_EQ(wreck->getLocalZOrder(), 0);
  for (const engine::Sprite* picture : left) {
    EXPECT_EQ(picture->getPosition(), place);
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1.7f);
  }
  EXPECT_EQ(left[1]->getLocalZOrder(), depth);
  EXPECT_EQ(left[2]->getLocalZOrder(), depth);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/battle/soldier/GrizzlyTank/die0.mp3"});
  // The explosions go when played, the wreck after 4 s and a 0.6 s fade.
  for (engine::Sprite* picture : left) step(picture, 0.0f);
  // Time now runs for all actions at once instead of through a sprite, since the explosions remove
  // themselves on the way. The two updates add up to 4.8 s, past the wreck's 4.6 s.
  actions().update(0.1f);
  EXPECT_EQ(leftPictures(kGroundUnitLayer).size(), 1u);
  actions().update(4.7f);
  EXPECT_TRUE(leftPictures(kGroundUnitLayer).empty());
  // With effects off the tank just goes.
  SettingInfo::instance(true)->setEffectsOpen(false);
  Soldier* quiet = soldier(unittype::kGrizzlyTank, west);
  quiet->dieAndRemoveSelf();
  EXPECT_EQ(quiet->getParent(), nullptr);
  EXPECT_TRUE(leftPictures(kGroundUnitLayer).empty());
  SettingInfo::instance(true)->setEffectsOpen(true);
}

TEST_F(DeathPicturesTest, AircraftExplodeAtTheirBodyAndTheAirshipBurstsThreeTimesAlongItsHull) {
  for (int v = 0; v < 3; ++v) addFrame("aircraftDie/" + std::to_string(v) + "/0.png");
  for (int e = 0; e < 3; ++e) addFrame("AirShip/die/" + std::to_string(e) + "/0.png");
  addLayerFrames("Bomber", "stand", 0, "", 1);
  addLayerFrames("AirShip", "stand", 4, "", 1);

  // The bomber: one explosion after 0.15 s at its body, effects switch ignored.
  SettingInfo::instance(true)->setEffectsOpen(false);
  auto* bomber = static_cast<Aircraft*>(soldier(unittype::kBomber, west));
  // The explosion is placed in the layer and not in the bomber, so the body's height of 220 has to
  // be multiplied by the bomber's scale to reach the same point.
  const Vec2 body = bomber->getPosition() + Vec2(0.0f, 220.0f) * bomber->getScaleX();
  bomber->dieAndRemoveSelf();
  std::vector<engine::Sprite*> left = leftPictures(kFlyingUnitLayer);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->getPosition(), body);
  EXPECT_FLOAT_EQ(left[0]->getScaleX(), 0.875f);
  EXPECT_FALSE(left[0]->isVisible()) << "waits 0.15 s";
  EXPECT_EQ(bomber->getParent(), scene.layers[kFlyingUnitLayer]);
  step(bomber, 0.0f);
  // The bomber's waiting and fading and its body's colouring are separate actions, so each is
  // started with its own step of zero. After 0.1 s the tint is reached; after 0.35 s the 0.3 s of
  // waiting and fading are over.
  step(bomber->getMainSprite(), 0.0f);
  actions().update(0.1f);
  EXPECT_EQ(bomber->getMainSprite()->getColor(), engine::Color3B(255, 123, 123));
  actions().update(0.25f);
  EXPECT_EQ(bomber->getParent(), nullptr) << "waits 0.2 s, fades 0.1 s";
  SettingInfo::instance(true)->setEffectsOpen(true);
  // The bomber's explosion is cleared away so that the count of three below covers the airship's
  // alone.
  for (engine::Sprite* picture : left) picture->removeFromParentAndCleanup(true);

  // The airship facing right: explosions at the hull's two ends and its middle.
  Soldier* ship = soldier(unittype::kAirShip, west);
  ship->setDirection(4);
  const Vec2 hull = ship->getPosition() + Vec2(0.0f, 190.0f) * ship->getScaleX();
  ship->dieAndRemoveSelf();
  left = leftPictures(kFlyingUnitLayer);
  ASSERT_EQ(left.size(), 3u);
  // The ends lie 60 to either side of the hull's centre. The first burst's height is checked only
  // as a range, from 30 below up to but not including 30 above, while the middle one must sit
  // exactly on the centre.
  EXPECT_EQ(left[0]->getPosition().x, hull.x - 60.0f);
  EXPECT_GE(left[0]->getPosition().y, hull.y - 30.0f);
  EXPECT_LT(left[0]->getPosition().y, hull.y + 30.0f);
  EXPECT_EQ(left[1]->getPosition().x, hull.x + 60.0f);
  EXPECT_EQ(left[2]->getPosition(), hull);
  // The middle burst is drawn at four fifths of the usual size: 0.875 times 0.8 is 0.7.
  EXPECT_FLOAT_EQ(left[2]->getScaleX(), 0.875f * 0.8f);
  EXPECT_FALSE(left[2]->isFlippedX());
  EXPECT_TRUE(left[0]->isVisible());
  EXPECT_FALSE(left[1]->isVisible()) << "after 0.3 s";
  EXPECT_FALSE(left[2]->isVisible()) << "after 0.6 s";
  const std::vector<std::string> sounds = soundsPlayed();
  // The records were not cleared after the bomber's death, so only the latest sound is compared.
  EXPECT_EQ(sounds.back(), "sound/battle/soldier/AirShip/die0.mp3");
}

}  // namespace
