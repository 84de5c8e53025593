/*
 * Runs actions on a node in a live scene, steps the engine by frames of chosen length and checks
 * what the node looks like afterwards. Most tests go the same way: set a start value, hand an
 * action to runAction, step, then compare position, opacity, rotation or the count of running
 * actions. Time passes only when a test steps it, so each expected value follows from frames times
 * frame length. Step counts often stop one frame short of an action's end and then take that last
 * frame, which pins the end to one exact frame. Other tests cover who keeps a node alive, removal
 * from the scene, and factories given bad input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/AnimationFrameTarget.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackInOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/EaseTween.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/actions/TweenFunction.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace {

using namespace engine;

// Gives each test a fresh running scene with one plain node in it. Both pointers are non-owning: a
// test that takes node out of the scene and goes on stepping needs a reference of its own.
class Actions : public EngineTest {
 protected:
  void SetUp() override {
    scene = runScene();
    node = Node::create();
    scene->addChild(node);
  }
  Scene* scene = nullptr;
  Node* node = nullptr;
};

// The delay takes 7 frames of 0.1 s and the fade 5 more. After 8 frames the fade is 0.1 / 0.5 =
// 0.2 done, and 0.2 * 255 = 51; after 12 it is complete at 255.
TEST_F(Actions, DelayThenFadeInReachesFullOpacityExactlyAtItsEnd) {
  node->setOpacity(0);
  node->runAction(Sequence::create({DelayTime::create(0.7f), FadeIn::create(0.5f)}));
  struct Probe {
    // Counted from the start of the action, not from the previous probe, so the list must be in
    // rising order.
    int frames;  // of 0.1 s
    int opacity;
  };
  const Probe probes[] = {{7, 0}, {8, 51}, {10, 153}, {11, 204}, {12, 255}};
  int stepped = 0;
  for (const Probe& probe : probes) {
    // Steps just the difference to the previous probe: 7, 1, 2, 1 and 1 frames.
    stepFrames(probe.frames - stepped, 0.1f);
    stepped = probe.frames;
    EXPECT_EQ(node->getOpacity(), probe.opacity) << "after " << probe.frames << " frames";
  }
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, MoveEndsExactlyOnItsTargetWithFrameSizedSteps) {
  // These coordinates have no exact float form, so start plus distance may round to a neighbour of
  // the target. Comparing without a tolerance demands that the last step lands on the target
  // itself.
  node->setPosition(0.3f, 7.1f);
  const Vec2 target(100.7f, -33.3f);
  node->runAction(MoveTo::create(0.2f, target));
  // Nine frames are 0.18 s of 0.2 s. Summed float steps may fall a hair short of 0.2 after the
  // tenth, and the move must still count as finished there.
  stepFrames(9, 0.02f);
  EXPECT_NE(node->getPosition(), target);
  stepFrames(1, 0.02f);
  EXPECT_EQ(node->getPosition(), target) << "ten 0.02 s frames finish a 0.2 s move, exactly on target";
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, MovesMadeByOthersCarryTheMoveAlongAndItStillEndsOnItsPoint) {
  node->setPosition(0, 0);
  node->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
  stepFrames(10, 0.05f);
  EXPECT_EQ(node->getPosition(), Vec2(50, 0));
  // Another move of the node while the first runs: the path is carried along.
  node->setPosition(50, 20);
  // The shift of 20 in y moves the start of the path to (0, 20) while its end stays (100, 0). At
  // 0.75 s that gives y = 20 - 0.75 * 20 = 5; a new straight line from (50, 20) would give 10
  // instead.
  stepFrames(5, 0.05f);
  EXPECT_NEAR(node->getPositionX(), 75.0f, 1e-4f);
  EXPECT_NEAR(node->getPositionY(), 5.0f, 1e-4f);
  stepFrames(5, 0.05f);
  EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

// One easing curve sampled at one moment. Since the move covers 0 to 100, expectedX is the eased
// progress in percent.
struct EaseCase {
  // Becomes part of the test's name, so it must be unique in the list and made of letters, digits
  // or underscores, as GoogleTest requires.
  const char* name;
  // A plain function pointer, so the lambdas in the list must not capture anything.
  IntervalAction* (*make)(IntervalAction*);
  // Has to be a multiple of 0.05, because the test reaches it in whole frames of that length.
  float t;
  float expectedX;  // a move of 0 -> 100 over 1 s at time t
};

class EasingTimings : public Actions, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EasingTimings, EasedMoveIsAtTheCurveAndEndsOnTarget) {
  const EaseCase& c = GetParam();
  node->setPosition(0, 0);
  node->runAction(c.make(MoveTo::create(1.0f, Vec2(100, 0))));
  // Adding 0.5 rounds to the nearest frame, so a product such as 0.1 * 20 that came out just under
  // 2 would not be cut down to 1.
  const int frames = static_cast<int>(c.t * 20.0f + 0.5f);
  stepFrames(frames, 0.05f);
  EXPECT_NEAR(node->getPositionX(), c.expectedX, 1e-3) << c.name;
  // The rest of the 20 frames completes the 1 s move, where each curve has to arrive at 100
  // whatever its shape in between.
  stepFrames(20 - frames, 0.05f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f) << c.name;
}

// The expected values come from the curves. EaseIn is t to the power of the rate: 0.5 squared is
// 0.25, so x is 25. EaseOut uses the inverse power: the square root of 0.25 is 0.5, so 50.
// EaseInOut at 0.25 gives half of 0.5 squared, 12.5, and its second half mirrors that, 87.5 at
// 0.75.
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingTimings,
    ::testing::Values(
        EaseCase{"InRate2", [](IntervalAction* a) -> IntervalAction* { return EaseIn::create(a, 2.0f); }, 0.5f, 25.0f},
        EaseCase{"InRateHalf", [](IntervalAction* a) -> IntervalAction* { return EaseIn::create(a, 0.5f); }, 0.25f,
                 50.0f},
        EaseCase{"OutRate2", [](IntervalAction* a) -> IntervalAction* { return EaseOut::create(a, 2.0f); }, 0.25f,
                 50.0f},
        EaseCase{"InOutRate2Early", [](IntervalAction* a) -> IntervalAction* { return EaseInOut::create(a, 2.0f); },
                 0.25f, 12.5f},
        EaseCase{"InOutRate2Late", [](IntervalAction* a) -> IntervalAction* { return EaseInOut::create(a, 2.0f); },
                 0.75f, 87.5f},
        // Back in-out pulls back first: below zero early on.
        EaseCase{"BackInOut", [](IntervalAction* a) -> IntervalAction* { return EaseBackInOut::create(a); }, 0.1f,
                 -3.751f},
        EaseCase{"QuadTween", [](IntervalAction* a) -> IntervalAction* { return EaseTween::create(a, TweenType::QuadEaseIn); },
                 0.5f, 25.0f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

TEST(TweenFunction, QuadraticEaseInIsPlainFloatSquare) {
  for (float t : {0.0f, 0.1f, 0.3f, 0.77f, 1.0f}) {
    const float expected = t * t;
    // Compared for equality, so a result that differs from the float product in its last bit
    // fails.
    EXPECT_EQ(tweenTo(t, TweenType::QuadEaseIn), expected);
  }
  EXPECT_EQ(tweenTo(0.4f, static_cast<TweenType>(99)), 0.4f) << "unknown types are linear";
}

TEST_F(Actions, SpawnRunsTogetherAndEndsWithTheLongest) {
  node->setPosition(0, 0);
  node->runAction(Spawn::create({MoveTo::create(1.0f, Vec2(10, 0)), FadeOut::create(0.5f)}));
  // At 0.5 s the fade is over and the move is halfway. The spawn still counts as one running
  // action until its longest member ends at 1 s.
  stepFrames(5, 0.1f);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_NEAR(node->getPositionX(), 5.0f, 1e-4);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  stepFrames(5, 0.1f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatRunsTheInnerActionAgainFromWhereItIs) {
  std::vector<uint64_t> callFrames;
  node->setPosition(0, 0);
  node->runAction(Repeat::create(
      Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)),
                        CallFunc::create([&] { callFrames.push_back(director().getTotalFrames()); })}),
      3));
  // Three rounds of 0.5 s need 6 frames of 0.25 s. The other 14 would expose a fourth round, as a
  // further entry in callFrames or an x beyond 3 * 10 = 30.
  stepFrames(20, 0.25f);
  EXPECT_EQ(callFrames, (std::vector<uint64_t>{2, 4, 6})) << "calls run inside the steps at 0.5, 1.0, 1.5 s";
  EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
}

TEST_F(Actions, RepeatForeverCarriesTheOverflow) {
  node->runAction(RepeatForever::create(RotateBy::create(4.0f, 360.0f)));
  // Ten seconds are two rounds of 4 s plus 2 s of a third: 720 + 180 = 900 degrees. The angle adds
  // up over the rounds and is not wrapped at 360.
  stepFrames(10, 1.0f);
  EXPECT_NEAR(node->getRotation(), 720.0f + 180.0f, 1e-3);
  stepFrames(1, 0.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, ManyShortCallsInASequenceAllRun) {
  int calls = 0;
  std::vector<FiniteTimeAction*> steps;
  for (int i = 0; i < 75; ++i) {
    steps.push_back(CallFunc::create([&calls] { ++calls; }));
    steps.push_back(DelayTime::create(0.04f));
  }
  node->runAction(Sequence::create(steps));
  // The last call is due after 74 delays, at 2.96 s, so 149 frames (2.98 s) cover it while its own
  // delay is still running.
  stepFrames(149, 0.02f);
  EXPECT_EQ(calls, 75);
  stepFrames(1, 0.02f);  // 3 s
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, ToastSequenceLastsTwoAndAHalfSecondsAndRemovesTheNode) {
  bool freed = false;
  // Reports its own destruction. The destructor writes through flag, so flag must be set before
  // the node can be freed.
  struct Watched : Node {
    bool* flag = nullptr;
    ~Watched() override { *flag = true; }
  };
  Watched* toast = createAutoreleased<Watched>();
  toast->flag = &freed;
  toast->setOpacity(0);
  scene->addChild(toast);
  int ended = 0;
  toast->runAction(Sequence::create({Spawn::create({FadeIn::create(0.25f),
                                                    EaseIn::create(MoveBy::create(0.2f, Vec2(0, 50)), 0.5f)}),
                                     DelayTime::create(2.0f), FadeOut::create(0.25f),
                                     CallFunc::create([&] { ++ended; }), RemoveSelf::create()}));
  // The spawn lasts as long as its longer member, 0.25 s, so the whole takes 0.25 + 2.0 + 0.25 =
  // 2.5 s, or 50 frames. After 49 neither the callback nor the removal may have happened.
  stepFrames(49, 0.05f);
  EXPECT_EQ(toast->getParent(), scene);
  EXPECT_EQ(ended, 0);
  // This frame frees toast, so the pointer dangles from here on and the checks read local
  // variables instead.
  stepFrames(1, 0.05f);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(freed) << "removed with cleanup and freed at the end of the 2.5 s frame";
}

TEST_F(Actions, RemovalWithCleanupStopsActionsAndTimers) {
  int calls = 0;
  // The reference of the test's own lets child be inspected after its parent has left the scene.
  RefPtr<Node> child(Node::create());
  node->addChild(child.get());
  child->runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([&] { ++calls; })}));
  child->schedule([&](float) { ++calls; }, 0.5f, "tick");
  // Cleanup has to reach down the tree: node is removed, but the action and the timer belong to
  // its child.
  node->removeFromParentAndCleanup(true);
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(child->isScheduled("tick"));
  scene->addChild(node);
  // Back in the scene for 2.5 s, longer than the 1 s sequence and the 0.5 s timer, so anything
  // that had merely been paused would raise calls.
  stepFrames(10, 0.25f);
  EXPECT_EQ(calls, 0);
}

TEST_F(Actions, RemovalWithoutCleanupPausesAndResumes) {
  node->setPosition(0, 0);
  node->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
  stepFrames(2, 0.25f);
  // Keeps node valid through the frames it spends outside the scene.
  RefPtr<Node> keep(node);
  node->removeFromParentAndCleanup(false);
  // Two seconds off stage would finish the move four times over from its halfway point, yet x must
  // stay at 5. The 0.5 s stepped after the return then bring it to 10.
  stepFrames(8, 0.25f);
  EXPECT_NEAR(node->getPositionX(), 5.0f, 1e-4) << "off stage the action waits";
  scene->addChild(node);
  stepFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
}

TEST_F(Actions, RunningActionRetainsItsNode) {
  bool freed = false;
  struct Watched : Node {
    bool* flag = nullptr;
    ~Watched() override { *flag = true; }
  };
  Watched* orphan = createAutoreleased<Watched>();
  orphan->flag = &freed;
  scene->addChild(orphan);
  orphan->runAction(DelayTime::create(1.0f));
  orphan->removeFromParentAndCleanup(false);  // nobody but the action holds it now
  stepFrames(2, 0.25f);
  EXPECT_FALSE(freed);
  // Off stage its actions are paused; stopping them lets it go.
  orphan->stopAllActions();
  // A step of zero length runs a frame without moving time on; the node must be gone by its end.
  director().step(0.0f);
  EXPECT_TRUE(freed);
}

TEST_F(Actions, TagsFindAndStopActions) {
  // runAction hands back the running action, which is how a tag can still be given to it here.
  Action* slide = node->runAction(MoveBy::create(1.0f, Vec2(1, 0)));
  slide->setTag(6983);
  Action* other = node->runAction(DelayTime::create(1.0f));
  other->setTag(100);
  Action* other2 = node->runAction(DelayTime::create(1.0f));
  other2->setTag(100);
  EXPECT_EQ(node->getActionByTag(6983), slide);
  EXPECT_EQ(node->getActionByTag(1), nullptr);
  node->stopActionByTag(6983);
  EXPECT_EQ(node->getActionByTag(6983), nullptr);
  // Two actions share this tag, so the count drops to zero only if both are stopped, not just the
  // first match.
  node->stopAllActionsByTag(100);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, CallbackMayStopEverythingOnItsNode) {
  int after = 0;
  // The callback stops the very sequence that is calling it, in the middle of a step. The sequence
  // must not go on to its delay and second callback, and the unrelated 5 s delay on the same node
  // has to go too.
  node->runAction(Sequence::create({CallFunc::create([&] { node->stopAllActions(); }),
                                    DelayTime::create(0.1f), CallFunc::create([&] { ++after; })}));
  node->runAction(DelayTime::create(5.0f));
  stepFrames(5, 0.1f);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, ActionStartedInACallbackMovesFromTheNextStep) {
  Node* other = Node::create();
  scene->addChild(other);
  other->setPosition(0, 0);
  node->runAction(CallFunc::create([&] { other->runAction(MoveBy::create(1.0f, Vec2(10, 0))); }));
  // The move begins during this frame but takes none of its 0.5 s. The next frame is the first to
  // count, which brings it to 5 of 10.
  director().step(0.5f);
  EXPECT_FLOAT_EQ(other->getPositionX(), 0.0f);
  director().step(0.5f);
  EXPECT_FLOAT_EQ(other->getPositionX(), 5.0f);
}

TEST_F(Actions, InstantAndLookActions) {
  node->setVisible(true);
  node->setScale(2.0f);
  node->setRotation(350.0f);
  node->runAction(Sequence::create({Hide::create(), ScaleTo::create(0.5f, 1.0f, 3.0f), ScaleBy::create(0.5f, 2.0f),
                                    RotateTo::create(0.5f, 10.0f), TintTo::create(0.5f, Color3B(0, 128, 255)),
                                    FadeTo::create(0.5f, 100)}));
  // Hide takes no time, so a zero-length step is enough to carry it out and leaves the five 0.5 s
  // actions after it at their start.
  director().step(0.0f);
  EXPECT_FALSE(node->isVisible());
  stepFrames(1, 0.5f);
  EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 3.0f);
  stepFrames(1, 0.5f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 6.0f);
  // RotateTo takes the short way: 350 counts as -10, so halfway to 10 the angle reads 0 rather
  // than 360.
  stepFrames(1, 0.25f);
  EXPECT_NEAR(node->getRotation(), 0.0f, 1e-4) << "350 -> 10 turns 20 degrees forward, not 340 back";
  stepFrames(1, 0.25f);
  EXPECT_NEAR(node->getRotation(), 10.0f, 1e-4);
  stepFrames(2, 0.5f);
  EXPECT_EQ(node->getColor(), Color3B(0, 128, 255));
  EXPECT_EQ(node->getOpacity(), 100);
  node->runAction(Show::create());
  director().step(0.0f);
  EXPECT_TRUE(node->isVisible());
}

TEST_F(Actions, TimeScaleSpeedsActionsUp) {
  node->setPosition(0, 0);
  node->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
  scheduler().setTimeScale(2.0f);
  // A 0.25 s step at double speed is 0.5 s for the action, half of its move.
  director().step(0.25f);
  EXPECT_NEAR(node->getPositionX(), 5.0f, 1e-4);
}

// Stands in for a sprite: it logs the frames an animation hands over, in order. The pointers hold
// no reference, so the frames must be kept alive elsewhere.
class FrameNode : public Node, public AnimationFrameTarget {
 public:
  void showAnimationFrame(Object* frame) override { shown.push_back(frame); }
  std::vector<Object*> shown;
};

TEST_F(Actions, AnimateShowsEachFrameAtItsTimeAndReverses) {
  FrameNode* sprite = createAutoreleased<FrameNode>();
  scene->addChild(sprite);
  std::vector<Object*> frames = {Node::create(), Node::create(), Node::create()};
  // The frames outlive the first animation, which is freed when it ends.
  const std::vector<RefPtr<Object>> keepFrames(frames.begin(), frames.end());
  // Three frames of 0.1 s played twice make 0.6 s. The test steps a seventh frame to show that
  // nothing more is displayed once the animation has ended.
  Animation* animation = Animation::create(frames, 0.1f, 2);
  ASSERT_NE(animation, nullptr);
  EXPECT_NEAR(animation->getDuration(), 0.6f, 1e-6);
  sprite->runAction(Animate::create(animation));
  stepFrames(7, 0.1f);
  EXPECT_EQ(sprite->shown, (std::vector<Object*>{frames[0], frames[1], frames[2], frames[0], frames[1], frames[2]}));

  sprite->shown.clear();
  Animate* forward = Animate::create(Animation::create(frames, 0.1f));
  // Only the reversed action runs; forward serves as its source. The log was cleared first, so it
  // holds the second animation alone.
  sprite->runAction(static_cast<Animate*>(forward->reverse()));
  stepFrames(4, 0.1f);
  EXPECT_EQ(sprite->shown, (std::vector<Object*>{frames[2], frames[1], frames[0]}));
}

TEST_F(Actions, ASpritePlaysSpriteFramesAndIgnoresOtherObjects) {
  Sprite* sprite = Sprite::create();
  scene->addChild(sprite);
  const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
  std::vector<Object*> frames;
  for (int i = 0; i < 2; ++i) {
    frames.push_back(SpriteFrame::createWithTexture(
        Texture2D::createWithPixels("animated" + std::to_string(i), 4, 4, pixels)));
  }
  // A plain node among the sprite frames; it comes due at 0.2 s and has to be passed over.
  frames.push_back(Node::create());
  const std::vector<RefPtr<Object>> keepFrames(frames.begin(), frames.end());
  sprite->runAction(Animate::create(Animation::create(frames, 0.1f)));
  // Read before any step: runAction already starts the animation and shows its first frame.
  EXPECT_EQ(sprite->getSpriteFrame(), frames[0]) << "frame 0 shows as the animation starts";
  stepFrames(1, 0.1f);
  EXPECT_EQ(sprite->getSpriteFrame(), frames[1]);
  stepFrames(1, 0.1f);
  EXPECT_EQ(sprite->getSpriteFrame(), frames[1]) << "a node is no sprite frame: the sprite keeps its frame";
}

// The factories report bad input by returning null, and they accept the null of another factory,
// so a failure inside a nested expression comes out as one null at the end.
TEST_F(Actions, BadInputsYieldNull) {
  EXPECT_EQ(Sequence::create({}), nullptr);
  // A single null member spoils the whole list, even next to a valid action.
  EXPECT_EQ(Sequence::create({DelayTime::create(1), nullptr}), nullptr);
  EXPECT_EQ(Spawn::create({nullptr}), nullptr);
  EXPECT_EQ(Repeat::create(DelayTime::create(1), 0), nullptr);
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
  EXPECT_EQ(EaseIn::create(nullptr, 2.0f), nullptr);
  EXPECT_EQ(Animation::create({}, 0.0f), nullptr);
  EXPECT_EQ(Animate::create(Animation::create({}, 0.1f)), nullptr);
  EXPECT_EQ(node->runAction(nullptr), nullptr);
  EXPECT_EQ(CallFunc::create(nullptr), nullptr);
  // The delay is a valid action; the null says that it offers no copy of itself.
  EXPECT_EQ(DelayTime::create(1.0f)->clone(), nullptr);
}

}  // namespace
