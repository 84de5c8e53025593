// The game's own actions on real nodes stepped by the director: parabolas and
// their end clamp, the ellipse's phase, the homing curve, following moves,
// shakes, brightness through recorded program states, the interval call, the
// off-screen particle system and the frame animations of sheets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Common/component/ActionFactory.h"
#include "Common/component/BezierTrackAction.h"
#include "Common/component/BrightFromTo.h"
#include "Common/component/CallFuncInterval.h"
#include "Common/component/Eclipse.h"
#include "Common/component/MoveToTarget.h"
#include "Common/component/ParabolaTo.h"
#include "Common/component/ParabolaToNode.h"
#include "Common/component/ParabolaToX.h"
#include "Common/component/ParticleSystemGame.h"
#include "Common/component/PlayEffect.h"
#include "Common/component/Shake.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/base/View.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"

namespace {

using engine::Vec2;

// Fixture that gives each test a freshly reset director, a 960 by 640 window, a running scene and
// node_ as the usual subject of the actions. The tests advance time only through director().step,
// so the outcome depends on the steps they take and not on the clock.
class CustomActionTest : public ::testing::Test {
 protected:
  // The director is a singleton, so it is reset before the new view and scene are set. The
  // zero-length step runs before node_ exists, so the time of an action is counted from the test's
  // own steps.
  void SetUp() override {
    director().reset();
    engine::View* view = engine::View::create("test", engine::Size(960, 640));
    director().setView(view);
    scene_ = engine::Scene::create();
    director().runWithScene(scene_);
    director().step(0.0f);
    node_ = engine::Node::create();
    scene_->addChild(node_);
  }
  // Some tests hand the director the address of a Renderer that is local to the test body and
  // already destroyed here, so that pointer is dropped before the reset. The frame cache is a
  // singleton too: a leftover "fx/0.png" would give the sheet numbered from one a first frame that
  // it must lack.
  void TearDown() override {
    director().setRenderer(nullptr);
    director().reset();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
  }

  static engine::Director& director() { return *engine::Director::getInstance(); }
  // The first step after runAction already counts with its full dt: ten steps of 0.05 put a
  // one-second action at t = 0.5. A test that wants to see t = 0 has to take a zero-length step
  // first.
  static void stepFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) director().step(dt);
  }
  // A node on the scene at `position`.
  engine::Node* nodeAt(const Vec2& position) {
    engine::Node* node = engine::Node::create();
    node->setPosition(position);
    scene_->addChild(node);
    return node;
  }

  engine::Scene* scene_ = nullptr;
  engine::Node* node_ = nullptr;
};

// A parabola y = a·x² + b·x + c cannot join two points with the same x, and nearly equal ones make
// it extremely steep. The end is therefore moved to a distance of 1 from the start: from x = 100,
// an end at 100.5 lands at 101, while ends at 100 and 99.5 both land at 99.
TEST_F(CustomActionTest, AParabolaEndsOneAwayFromAStartItCouldNotPassThrough) {
  const struct {
    Vec2 start;
    Vec2 end;
    bool alongY;
    Vec2 landed;
  } rows[] = {
      {{100, 0}, {100.5f, 50}, false, {101, 50}},  // within 1 to the right: 1 to the right
      {{100, 0}, {100, 50}, false, {99, 50}},      // straight above: 1 to the left
      {{100, 0}, {99.5f, 50}, false, {99, 50}},
      {{0, 100}, {50, 100.5f}, true, {50, 101}},  // along y the same holds for y
      {{0, 100}, {50, 100}, true, {50, 99}},
      {{0, 0}, {200, 80}, false, {200, 80}},  // far enough: unchanged
  };
  for (const auto& row : rows) {
    node_->setPosition(row.start);
    // The cast sets the type of the whole conditional to the common base; the ParabolaTo pointer
    // then converts to it by itself.
    engine::FiniteTimeAction* action =
        row.alongY ? static_cast<engine::FiniteTimeAction*>(ParabolaToX::create(1.0f, row.end, 0.01f, false))
                   : ParabolaTo::create(1.0f, row.end, 0.01f, false);
    node_->runAction(action);
    // 30 steps of 0.05 make 1.5 s for an action of 1 s, so it has surely ended and the next row
    // can place node_ anew.
    stepFrames(30, 0.05f);
    EXPECT_NEAR(node_->getPosition().x, row.landed.x, 1e-3f) << row.end.x << "," << row.end.y;
    EXPECT_NEAR(node_->getPosition().y, row.landed.y, 1e-3f) << row.end.x << "," << row.end.y;
  }
}

// With a = -0.04 and the end at (100, 0), 0 = -0.04·100² + b·100 gives b = 4. The slope 4 - 0.08·x
// is 2 at x = 25 and -2 at x = 75, about 63 degrees either way, so the bounds of 45 leave room for
// how the turn is sampled.
TEST_F(CustomActionTest, AParabolaBendsByItsCoefficientAndTurnsAlongItsWay) {
  node_->setPosition(0, 0);
  node_->runAction(ParabolaTo::create(1.0f, Vec2(100, 0), -0.04f, true));
  stepFrames(5, 0.05f);
  EXPECT_LT(node_->getRotation(), -45.0f) << "climbing steeply turns counter-clockwise";
  stepFrames(5, 0.05f);  // halfway: the top of the arc y = -0.04·x² + 4·x at x = 50
  EXPECT_NEAR(node_->getPosition().x, 50.0f, 1e-3f);
  EXPECT_NEAR(node_->getPosition().y, 100.0f, 1e-2f);
  stepFrames(5, 0.05f);
  EXPECT_GT(node_->getRotation(), 45.0f) << "heading down turns clockwise";
}

TEST_F(CustomActionTest, AFollowingParabolaReAimsEveryStep) {
  engine::Node* followed = nodeAt(Vec2(100, 0));
  node_->setPosition(0, 0);
  // The last argument is added to the followed node's position, so its later place (300, 40) makes
  // the end (300, 50).
  node_->runAction(ParabolaToNode::create(1.0f, followed, 0.0f, Vec2(0, 10)));
  stepFrames(10, 0.05f);
  followed->setPosition(300, 40);
  // One step more than the remaining half second needs, so that rounding in the summed 0.05 steps
  // cannot leave the action just short of its end.
  stepFrames(11, 0.05f);
  EXPECT_NEAR(node_->getPosition().x, 300.0f, 1e-3f);
  EXPECT_NEAR(node_->getPosition().y, 50.0f, 1e-3f);
}

// The centre is (200, 100) and the radii are 50 and 30. A phase of 0.25 is a quarter of a turn,
// which puts the start at (200, 100 + 30); another quarter leads to (200 - 50, 100), and the full
// turn comes back to the top.
TEST_F(CustomActionTest, AnEllipseWithPhaseAQuarterStartsAndEndsAtTheTop) {
  node_->setPosition(0, 0);
  auto* ellipse = Eclipse::create(1.0f, Vec2(200, 100), 50, 30);
  ellipse->setStartRotation(0.25f);
  node_->runAction(ellipse);
  director().step(0.0f);  // t = 0
  EXPECT_NEAR(node_->getPosition().x, 200.0f, 1e-3f);
  EXPECT_NEAR(node_->getPosition().y, 130.0f, 1e-3f);
  stepFrames(5, 0.05f);  // t = 0.25: a quarter turn counter-clockwise, to the left
  EXPECT_NEAR(node_->getPosition().x, 150.0f, 1e-3f);
  EXPECT_NEAR(node_->getPosition().y, 100.0f, 1e-3f);
  stepFrames(15, 0.05f);
  EXPECT_NEAR(node_->getPosition().x, 200.0f, 1e-3f);
  EXPECT_NEAR(node_->getPosition().y, 130.0f, 1e-3f);
}

TEST_F(CustomActionTest, TheHomingCurveReachesItsTargetAndATargetOnItsStartLeavesItPut) {
  engine::Node* unit = nodeAt(Vec2(300, 100));
  engine::Node* trail = nodeAt(Vec2());
  node_->setPosition(0, 0);
  node_->runAction(BezierTrackAction::create(1.0f, node_, unit, Vec2(0, 20), trail));
  stepFrames(20, 0.05f);
  EXPECT_NEAR(node_->getPosition().x, 300.0f, 1e-2f);
  EXPECT_NEAR(node_->getPosition().y, 120.0f, 1e-2f);
  EXPECT_EQ(trail->getPosition(), node_->getPosition());

  // Start and aim coincide here, so the path has no length, and a direction computed from it could
  // become 0 / 0. The unit must stay where it is and its rotation must remain a number.
  engine::Node* still = nodeAt(Vec2(40, 40));
  engine::Node* onIt = nodeAt(Vec2(40, 40));
  still->runAction(BezierTrackAction::create(1.0f, still, onIt, Vec2(), trail));
  stepFrames(20, 0.05f);
  EXPECT_EQ(still->getPosition(), Vec2(40, 40));
  EXPECT_FALSE(std::isnan(still->getRotation()));
}

TEST_F(CustomActionTest, FollowingMoveEndsOnTheFollowedNodeAndKeepsOthersMoves) {
  engine::Node* followed = nodeAt(Vec2(100, 0));
  node_->setPosition(0, 0);
  node_->runAction(MoveToTarget::create(1.0f, followed));
  stepFrames(10, 0.05f);
  EXPECT_NEAR(node_->getPosition().x, 50.0f, 1e-3f);
  followed->setPosition(200, 100);
  // The shift is carried into the action's start instead of being overwritten. At t = 0.75 that
  // gives x = 200·0.75 = 150 and y = 30 + (100 - 30)·0.75 = 82.5; without the shift y would be 75.
  node_->setPosition(node_->getPosition() + Vec2(0, 30));  // another move on the follower
  stepFrames(5, 0.05f);                                    // t = 0.75: start (0, 30), aim (200, 100)
  EXPECT_NEAR(node_->getPosition().x, 150.0f, 1e-3f);
  EXPECT_NEAR(node_->getPosition().y, 82.5f, 1e-3f);
  stepFrames(5, 0.05f);
  EXPECT_EQ(node_->getPosition(), Vec2(200, 100));
  // Without a node to follow no action is created, so a caller has to check the result before
  // running it.
  EXPECT_EQ(MoveToTarget::create(1.0f, nullptr), nullptr);
}

TEST_F(CustomActionTest, AShakeGrowsAndEndsWhereItStarted) {
  // Seeds the drand48 family, so that offsets drawn from it repeat from run to run.
  srand48(7);
  node_->setPosition(100, 100);
  node_->runAction(Shake::create(1.0f, 20.0f));
  director().step(0.0f);  // t = 0: no offset yet
  EXPECT_EQ(node_->getPosition(), Vec2(100, 100));
  float farthest = 0.0f;
  // 19 steps stop at 0.95 s, while the shake is still running; the two steps after the loop carry
  // it past 1 s, where the offset must be gone.
  for (int i = 0; i < 19; ++i) {
    director().step(0.05f);
    farthest = std::max(farthest, std::fabs(node_->getPosition().x - 100.0f));
    EXPECT_LE(std::fabs(node_->getPosition().x - 100.0f), 20.0f);
  }
  EXPECT_GT(farthest, 0.0f);
  director().step(0.05f);
  director().step(0.05f);
  EXPECT_EQ(node_->getPosition(), Vec2(100, 100)) << "back exactly where it was";
  // A shake cannot be copied: clone() returns null, which code that clones actions has to expect.
  EXPECT_EQ(Shake::create(1.0f, 5.0f)->clone(), nullptr);
}

// Derives from engine::Object so that the action can hold a counted reference to it, and keeps the
// fractions in the order in which they arrive.
class Recipient : public engine::Object {
 public:
  void reveal(float fraction) { fractions.push_back(fraction); }
  std::vector<float> fractions;
};

TEST_F(CustomActionTest, TheIntervalCallGetsTheElapsedFraction) {
  // The count is 1 after new and belongs to the test; the second reference is the action's.
  auto* recipient = new Recipient;
  node_->runAction(CallFuncInterval::create(1.0f, recipient, &Recipient::reveal));
  EXPECT_EQ(recipient->getReferenceCount(), 2) << "the action keeps it";
  // 0.25 is exact in binary, so four steps reach 1.0 without rounding. The size check below allows
  // further calls but needs these four before any element is read.
  stepFrames(4, 0.25f);
  ASSERT_GE(recipient->fractions.size(), 4u);
  EXPECT_FLOAT_EQ(recipient->fractions[0], 0.25f);
  EXPECT_FLOAT_EQ(recipient->fractions.back(), 1.0f);
  // Gives up the test's own reference. The pointer must not be used after this, since the finished
  // action may have let go of its reference already.
  recipient->release();
  // Nothing is compared here: the sound action only has to get through one step.
  node_->runAction(PlayEffect::create("boom"));
  director().step(0.0f);
}

engine::Sprite* texturedSprite(const std::string& key) {
  // 2 by 2 pixels of four bytes each make the 16 bytes, all 255.
  engine::Texture2D* texture = engine::Texture2D::createWithPixels(key, 2, 2, std::vector<uint8_t>(16, 255));
  return engine::Sprite::createWithTexture(texture);
}

// The depth says how many levels of children are brightened along with the node. In the chain
// building, glow, deeper, depth 0 changes building alone and depth 1 also glow; deeper keeps the
// standard program in both rounds.
TEST_F(CustomActionTest, BrightnessReachesItsDepthAndTheStandardProgramComesBack) {
  engine::Renderer renderer;
  director().setRenderer(&renderer);
  for (const int depth : {0, 1}) {
    SCOPED_TRACE(depth);
    engine::Sprite* building = texturedSprite("building" + std::to_string(depth));
    engine::Sprite* glow = texturedSprite("glow" + std::to_string(depth));
    engine::Sprite* deeper = texturedSprite("deeper" + std::to_string(depth));
    building->setName("building");
    glow->setName("glow");
    deeper->setName("deeper");
    building->addChild(glow);
    glow->addChild(deeper);
    scene_->addChild(building);
    building->runAction(BrightFromTo::create(1.0f, 0.0f, 0.5f, depth));
    director().step(0.0f);
    stepFrames(10, 0.05f);  // t = 0.5: intensity 0.25
    // Clearing the record and then taking a zero-length step leaves exactly one frame in it, drawn
    // at t = 0.5 without moving the action on. The intensity is then 0 + (0.5 - 0)·0.5 = 0.25.
    renderer.clearRecord();
    director().step(0.0f);
    std::map<std::string, engine::Renderer::Command> drawn;
    // Commands are looked up by node name, which is why each sprite was given one; a later command
    // of the same name replaces the earlier one.
    for (const auto& command : renderer.draws()) drawn[command.draw.name] = command;
    EXPECT_EQ(drawn["building"].programName, "ShaderSpriteBlendColor");
    EXPECT_FLOAT_EQ(drawn["building"].programState->uniform("intensity").values[0], 0.25f);
    EXPECT_EQ(drawn["building"].programState->uniform("blendColor").components, 3);
    EXPECT_EQ(drawn["glow"].programName, depth >= 1 ? "ShaderSpriteBlendColor" : "ShaderPositionTextureColor");
    EXPECT_EQ(drawn["deeper"].programName, "ShaderPositionTextureColor");

    // Stopping midway must restore the program just as a normal end would. A new frame has to be
    // drawn to see it, because the record still holds commands from before the stop.
    building->stopAllActions();
    renderer.clearRecord();
    director().step(0.0f);
    for (const auto& command : renderer.draws()) {
      EXPECT_NE(command.programName, "ShaderSpriteBlendColor") << command.draw.name << " after stop";
    }
    // Takes the whole chain off the scene, so that the next round's frames hold only its own
    // sprites.
    building->removeFromParent();
  }
  EXPECT_TRUE(engine::ProgramCache::instance().hasProgram(BrightFromTo::SHADER_NAME_SPRITE_BLEND_COLOR_ETC1));
}

TEST_F(CustomActionTest, OffScreenParticlesAgeAndFinishWithoutDrawing) {
  engine::Renderer renderer;
  director().setRenderer(&renderer);
  ParticleSystemGame* smoke = ParticleSystemGame::createWithTotalParticles(20);
  smoke->setEmissionRate(40.0f);
  smoke->setLife(0.5f);
  smoke->setDuration(0.5f);
  smoke->setSpeed(100.0f);
  smoke->setAutoRemoveOnFinish(true);
  smoke->setPosition(-2000, -2000);  // far outside the window
  scene_->addChild(smoke);
  // The system removes itself when finished, which drops the scene's reference. This one keeps it
  // alive for the checks that follow and is given back by release() below.
  smoke->retain();

  stepFrames(5, 0.05f);  // 0.25 s: not looked at yet, off screen from the start
  EXPECT_TRUE(smoke->isOutsideScreen());
  ASSERT_GT(smoke->getParticleCount(), 0u);
  // A copy, to compare with the same particle later. At 0.35 s the first particle is still within
  // its life of 0.5 s; at speed 100 it would have moved about 10 units in the two steps between.
  const Vec2 born = smoke->getParticles()[0].position;
  stepFrames(2, 0.05f);  // past 0.3 s: looked at, still off screen
  EXPECT_TRUE(smoke->isOutsideScreen());
  EXPECT_EQ(smoke->getParticles()[0].position, born) << "nothing moves off screen";
  // Emission stops at 0.5 s and the last particle lives 0.5 s more, so two further seconds are
  // ample for all to expire, even though nothing is drawn.
  stepFrames(40, 0.05f);
  EXPECT_EQ(smoke->getParticleCount(), 0u) << "the particles still expired";
  EXPECT_EQ(smoke->getParent(), nullptr) << "it removed itself when finished";
  for (const auto& command : renderer.draws()) EXPECT_NE(command.draw.kind, "ParticleSystem");
  smoke->release();

  // The same system inside the window moves and draws once it has looked.
  ParticleSystemGame* seen = ParticleSystemGame::createWithTotalParticles(20);
  seen->setEmissionRate(40.0f);
  seen->setLife(2.0f);
  seen->setSpeed(100.0f);
  seen->setPosition(480, 320);
  scene_->addChild(seen);
  renderer.clearRecord();
  // Four steps make 0.2 s, before the first look at 0.3 s; four more make 0.4 s, after it. No
  // other node on the scene draws, so the record has to be empty until then.
  stepFrames(4, 0.05f);
  EXPECT_TRUE(renderer.draws().empty()) << "off screen until the first look";
  stepFrames(4, 0.05f);
  EXPECT_FALSE(seen->isOutsideScreen());
  bool drawn = false;
  for (const auto& command : renderer.draws()) drawn = drawn || command.draw.kind == "ParticleSystem";
  EXPECT_TRUE(drawn);
}

// A sheet of `count` frames named "<folder>/<first + i>.png".
void loadSheet(const std::string& name, int first, int count, const std::string& folder = "fx") {
  // Builds the frame entries as JSON text, separated by commas: first = 0 and count = 2 give
  // "fx/0.png" and "fx/1.png", each 8 by 8.
  std::string frames;
  for (int i = 0; i < count; ++i) {
    if (i > 0) frames += ",";
    frames += "\"" + folder + "/" + std::to_string(first + i) + ".png\": {\"rect\": [0, 0, 8, 8]}";
  }
  const std::string text = "{\"format\": \"ironvale-sheet\", \"version\": 1, \"frames\": {" + frames + "}}";
  // The sheet is registered under `name`, by which the factory calls refer to it. No texture is
  // given, since these tests look at frames and timing, not at pixels.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithText(text, name, nullptr);
}

TEST_F(CustomActionTest, FrameAnimationsOfASheet) {
  loadSheet("fx12.plist", 0, 12);
  // The last argument is the total time: 1.2 s over 12 frames is 0.1 s each, and the delay of 0.5
  // is ignored. With a total of 0 the delay applies.
  engine::Animate* spread = ActionFactory::createAnimate("fx12.plist", "fx/%d.png", 0.5f, 1.2f);
  ASSERT_NE(spread, nullptr);
  EXPECT_EQ(spread->getAnimation()->getFrames().size(), 12u);
  EXPECT_FLOAT_EQ(spread->getAnimation()->getDelayPerFrame(), 0.1f) << "the total wins over the delay";
  EXPECT_FLOAT_EQ(
      ActionFactory::createAnimate("fx12.plist", "fx/%d.png", 0.5f, 0.0f)->getAnimation()->getDelayPerFrame(), 0.5f);
  EXPECT_FLOAT_EQ(
      ActionFactory::createAnimateWithDuration("fx12.plist", "fx/%d.png", 2.4f)->getAnimation()->getDelayPerFrame(),
      0.2f);
  engine::Animate* backwards = ActionFactory::createAnimateReverse("fx12.plist", "fx/%d.png", 0.1f, 0.0f);
  EXPECT_EQ(backwards->getAnimation()->getFrames().front().get(),
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName("fx/11.png"));
  EXPECT_NE(ActionFactory::createRepeatForever("fx12.plist", "fx/%d.png", 0.1f, 0.0f), nullptr);

  // Both ends are included, and a last of 0 means up to the end of the sheet: from 1 that is
  // frames 1 to 11. A last beyond the sheet is cut, so 11 to 20 gives one frame, and a first of 12
  // finds none.
  const struct {
    int first;
    int last;
    size_t frames;
  } ranges[] = {{1, 0, 11}, {1, 3, 3}, {5, 5, 1}, {11, 20, 1}, {12, 0, 0}};
  for (const auto& range : ranges) {
    engine::Animate* animate = ActionFactory::createAnimate("fx12.plist", "fx/%d.png", range.first, range.last, 0.1f);
    // A null animation counts as zero frames, so the row that starts past the end passes with
    // either a null or an empty result.
    EXPECT_EQ(animate ? animate->getAnimation()->getFrames().size() : 0u, range.frames)
        << range.first << ".." << range.last;
  }
}

// Without an explicit range the frames are looked up from number 0, and a sheet holding 1 to 5 has
// no such frame. Each factory call then returns null, just as it does for a sheet that was never
// loaded.
TEST_F(CustomActionTest, FramesNumberedFromOneGiveNoAnimationAndTheEffectRemovesItselfAtOnce) {
  loadSheet("from1.plist", 1, 5);
  EXPECT_EQ(ActionFactory::createAnimate("from1.plist", "fx/%d.png", 0.1f, 0.0f), nullptr);
  EXPECT_EQ(ActionFactory::createRepeatForever("from1.plist", "fx/%d.png", 0.1f, 0.0f), nullptr);
  EXPECT_EQ(ActionFactory::createAnimateReverse("from1.plist", "fx/%d.png", 0.1f, 0.0f), nullptr);
  EXPECT_EQ(ActionFactory::createAnimateWithDuration("from1.plist", "fx/%d.png", 1.0f), nullptr);
  EXPECT_EQ(ActionFactory::createAnimate("missing.plist", "fx/%d.png", 0.1f, 0.0f), nullptr);

  // The RefPtr keeps the sprite alive after it leaves the scene, so that its parent can still be
  // read.
  engine::RefPtr<engine::Sprite> effect(engine::Sprite::create());
  scene_->addChild(effect.get());
  // With no animation to play, only the removal is left, and a single zero-length step is enough
  // for it.
  effect->runAction(ActionFactory::createAnimateWithRemoveSelf("from1.plist", "fx/%d.png", 0.1f));
  director().step(0.0f);
  EXPECT_EQ(effect->getParent(), nullptr);

  loadSheet("smoke3.plist", 0, 3, "smoke");
  engine::RefPtr<engine::Sprite> played(engine::Sprite::create());
  scene_->addChild(played.get());
  played->runAction(ActionFactory::createAnimateWithRemoveSelf("smoke3.plist", "smoke/%d.png", 0.1f));
  // Three frames of 0.1 s last 0.3 s: after two steps the sprite must still be there, and after
  // five, at 0.5 s, it must be gone.
  stepFrames(2, 0.1f);
  EXPECT_NE(played->getParent(), nullptr) << "still playing";
  stepFrames(3, 0.1f);
  EXPECT_EQ(played->getParent(), nullptr);
}

}  // namespace
