// The battle tutorial's other overlays on the screen harness: the target box
// and marker, the count-down, proposal and trigger tips, the finger slide.
#include <gtest/gtest.h>

#include <string>

#include "Common/component/DragonBonesSprite.h"
#include "Common/component/EfRichText.h"
#include "engine/base/RefPtr.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "guide/ArrowTipUI.h"
#include "guide/FingerSlideUI.h"
#include "guide/GuideTips.h"
#include "guide/TargetBoxUI.h"
#include "support/PictureFrames.h"
#include "guide/GuideFixture.h"
#include "support/ScreenHarness.h"

namespace {

using GuideTipsTest = guidetest::OverlayTest;
using guidetest::styled;

// Steps the smaller battle tutorial overlays through their animations and reads back positions,
// texts and flags between the steps. Every test adds or creates an overlay, changes it through its
// public calls, and then moves the harness clock by a little more than the movement should take.
// The expected positions follow from the point the test gave the overlay, which is the resting
// place a slide returns to. Taps on the proposal tip go through the touch dispatcher at scene
// points, so its real hit area decides.
TEST_F(GuideTipsTest, TheTargetBoxZoomsInAgainOnEveryMoveAndKeepsItsFrameForUnknownTypes) {
  // Both pictures are registered before the box is made, so that type 2 has a frame to change to.
  testsupport::addFrame(TargetBoxUI::kFrame, 60, 60);
  testsupport::addFrame(TargetBoxUI::kFrameTwo, 60, 60);
  TargetBoxUI* box = add(TargetBoxUI::create());
  box->setPosition(engine::Vec2(400, 300));
  EXPECT_FLOAT_EQ(box->getBox()->getScale(), 5.0f);
  screens_.step(0.3);
  EXPECT_FLOAT_EQ(box->getBox()->getScale(), 1.0f);
  // The zoom had settled at 1, so a scale of 5 after this call can only come from a new start.
  box->setPosition(engine::Vec2(500, 300));
  EXPECT_FLOAT_EQ(box->getBox()->getScale(), 5.0f) << "restarted";
  EXPECT_EQ(box->getBox()->getOpacity(), 255);
  box->setBoxType(2);
  EXPECT_EQ(box->getBoxType(), 2);
  box->setBoxType(3);
  EXPECT_EQ(box->getBoxType(), 2);
  engine::Node* target = engine::Node::create();
  target->setContentSize(engine::Size(100, 40));
  target->setPosition(engine::Vec2(50, 60));
  screens_.scene()->addChild(target);
  box->gotoNodePos(target);
  // The box is 30 points wider than its target: 100 + 30 = 130. It is placed on the target's
  // middle, which is 50 + 100 / 2 = 100 across and 60 + 40 / 2 = 80 up.
  EXPECT_FLOAT_EQ(box->getBox()->getPreferredSize().width, 130.0f);
  EXPECT_FLOAT_EQ(box->getPositionX(), 100.0f);
  EXPECT_FLOAT_EQ(box->getPositionY(), 80.0f);
}

TEST_F(GuideTipsTest, TheCountDownShowsMinutesAndSecondsThenHoursAndNothingBelowZero) {
  CountDownTip* tip = add(CountDownTip::create());
  struct Case {
    const char* name;
    int64_t seconds;
    const char* shown;
  };
  // The hours appear only when there are some: 3600 s gains a third field, while 59 s has two. A
  // time already past is shown as zero and not with a minus sign.
  const Case cases[] = {{"59 s", 59, "00:59"}, {"an hour", 3600, "01:00:00"}, {"negative", -5, "00:00"}};
  for (const Case& c : cases) {
    tip->updateCountDown(c.seconds);
    EXPECT_EQ(tip->getTimeLabel()->getString(), c.shown) << c.name;
  }
}

TEST_F(GuideTipsTest, TheCountDownSlidesInOnceAndANewTitleWhileShownOnlyChangesTheTitle) {
  CountDownTip* tip = add(CountDownTip::create());
  tip->setVisible(false);
  tip->setPosition(engine::Vec2(10, 700));
  tip->showTip("Hold out");
  // The slide starts 400 points left of the resting place, 10 - 400 = -390, and ends back at 10.
  EXPECT_FLOAT_EQ(tip->getPositionX(), -390.0f);
  screens_.step(0.25);
  EXPECT_FLOAT_EQ(tip->getPositionX(), 10.0f);
  tip->showTip("Still holding");
  EXPECT_EQ(tip->getTitleLabel()->getString(), "Still holding");
  EXPECT_FLOAT_EQ(tip->getPositionX(), 10.0f);
  // No running action means that the new title did not start a second slide.
  EXPECT_EQ(tip->getNumberOfRunningActions(), 0u);
  tip->showTip("");
  screens_.step(0.25);
  EXPECT_FALSE(tip->isVisible());
  // Hiding must not change the resting place, or the next slide in would end somewhere else.
  EXPECT_FLOAT_EQ(tip->getHome().x, 10.0f);
}

TEST_F(GuideTipsTest, AProposalTipIsHitFromHalfItsHeightBelowToHalfAboveAndOpensOnlyAnExplanation) {
  testsupport::addFrame("guideProposalBg.png", 380, 40);
  ProposalTip* tip = add(ProposalTip::create());
  tip->setPosition(engine::Vec2(100, 500));
  tip->showTip("Build a refinery", "");
  screens_.step(0.3);
  // The cases below rest on this height, so the test stops here if it differs. Half of 40 on each
  // side of 500 makes the tip answer from 480 to 520, which puts 479 and 521 just outside.
  ASSERT_FLOAT_EQ(tip->getContentSize().height, 40.0f);
  engine::TouchDispatcher& touches = engine::TouchDispatcher::getInstance();
  struct Case {
    const char* name;
    float y;
    bool opens;
  };
  tip->showTip("Build a refinery", "Refineries turn ore into credits.");
  const Case cases[] = {{"21 below", 479, false}, {"19 below", 481, true}, {"19 above", 519, true},
                        {"21 above", 521, false}};
  for (const Case& c : cases) {
    touches.tap(engine::Vec2(150, c.y));
    EXPECT_EQ(tip->getExplainHolder()->isVisible(), c.opens) << c.name;
    // The tap elsewhere also resets the tip, so each case starts with the explanation closed.
    touches.tap(engine::Vec2(1500, 100));  // elsewhere: closes
    EXPECT_FALSE(tip->getExplainHolder()->isVisible()) << c.name;
  }
  tip->showTip("Build a refinery", "");
  touches.tap(engine::Vec2(150, 500));
  EXPECT_FALSE(tip->getExplainHolder()->isVisible()) << "no explanation: nothing opens";
}

TEST_F(GuideTipsTest, TriggerTipChangesAsAStateTable) {
  TriggerTip* tip = add(TriggerTip::showUI(), 92);
  tip->setPosition(engine::Vec2(10, 800));
  tip->setVisible(false);
  // Hidden and empty: nothing happens, the flag stays.
  tip->setTipString("", true, false);
  EXPECT_FALSE(tip->getIsInAction());
  // Hidden, a new text: it slides down from above.
  tip->setTipString(styled("Gather ore"), true, false);
  EXPECT_TRUE(tip->getIsInAction());
  EXPECT_TRUE(tip->isVisible());
  // The text starts 200 points above its resting place, 800 + 200 = 1000, and slides down to it.
  EXPECT_FLOAT_EQ(tip->getPositionY(), 1000.0f);
  EXPECT_EQ(tip->getTipString(), styled("Gather ore"));
  screens_.step(0.25);
  EXPECT_FALSE(tip->getIsInAction());
  EXPECT_FLOAT_EQ(tip->getPositionY(), 800.0f);
  // The same text: nothing, whatever the flags.
  tip->setTipString(styled("Gather ore"), true, true);
  EXPECT_FALSE(tip->getIsInAction());
  // Shown, ticked off: the old text stays for the tick and the slide up.
  tip->setTipString(styled("Build a barrack"), true, false);
  EXPECT_TRUE(tip->getIsInAction());
  EXPECT_TRUE(tip->m_tickAni->isVisible());
  screens_.step(1.1);
  EXPECT_EQ(tip->getTipString(), styled("Gather ore"));
  // Interrupted: the earlier change never clears the flag; this one sets it.
  tip->setTipString(styled("Train riflemen"), true, true);
  EXPECT_TRUE(tip->getIsInAction());
  EXPECT_FALSE(tip->m_tickAni->isVisible());
  // The tip was caught partway through the earlier change. It first finishes its way with the old
  // text, so the new text is expected only by 0.5 s and not yet at 0.3 s.
  screens_.step(0.3);
  EXPECT_EQ(tip->getTipString(), styled("Gather ore")) << "the new text comes after the way back";
  screens_.step(0.2);
  EXPECT_EQ(tip->getTipString(), styled("Train riflemen"));
  EXPECT_FALSE(tip->getIsInAction());
  // Not animated: at once, the flag untouched.
  tip->setTipString(styled("Attack"), false, false);
  EXPECT_EQ(tip->getTipString(), styled("Attack"));
  EXPECT_FALSE(tip->getIsInAction());
  // Empty while shown, immediate: up and hidden.
  tip->setTipString("", true, true);
  EXPECT_TRUE(tip->getIsInAction());
  screens_.step(0.25);
  EXPECT_FALSE(tip->isVisible());
  EXPECT_FALSE(tip->getIsInAction());
}

TEST_F(GuideTipsTest, EqualSlidePointsGiveNoDirectionAndAStoppedSlideRestartsAtItsStart) {
  FingerSlideUI* finger = add(FingerSlideUI::create(), 93);
  ASSERT_NE(finger->getFinger(), nullptr);
  // Equal points have a distance of 0, and dividing by it would give no usable direction. The
  // result has to be a zero vector.
  finger->setStartAndEndPos(engine::Vec2(5, 5), engine::Vec2(5, 5));
  EXPECT_FLOAT_EQ(finger->getDirection().x, 0.0f);
  EXPECT_FLOAT_EQ(finger->getDirection().y, 0.0f);

  finger->setStartAndEndPos(engine::Vec2(0, 0), engine::Vec2(10, 0));
  finger->playAnimation();
  EXPECT_TRUE(finger->getIsPlaying());
  // The points are only 10 apart, yet the finger runs from 250 to -250. Here they give the
  // direction, not the length of the run.
  EXPECT_FLOAT_EQ(finger->getContainer()->getPositionX(), 250.0f);
  EXPECT_EQ(finger->getFinger()->getLastAnimationName(), "quan");
  screens_.step(0.55);  // the tap (12 frames at 24 a second) ends: the slide starts
  EXPECT_EQ(finger->getFinger()->getLastAnimationName(), "shou");
  EXPECT_TRUE(finger->getArrow()->isVisible());
  // Half a second is about half of the one-second slide, so the finger must be strictly between
  // the two ends.
  screens_.step(0.5);
  const float midway = finger->getContainer()->getPositionX();
  EXPECT_LT(midway, 250.0f);
  EXPECT_GT(midway, -250.0f);
  finger->stopAnimation();
  EXPECT_FALSE(finger->getIsPlaying());
  screens_.step(0.5);
  EXPECT_FLOAT_EQ(finger->getContainer()->getPositionX(), midway) << "stays where it stopped";
  finger->playAnimation();
  EXPECT_FLOAT_EQ(finger->getContainer()->getPositionX(), 250.0f);
  // This covers the tap again, the one-second slide, and 0.45 s for what follows before the
  // playing flag drops.
  screens_.step(0.55 + 1.0 + 0.45);
  EXPECT_FALSE(finger->getIsPlaying());
  EXPECT_FLOAT_EQ(finger->getContainer()->getPositionX(), -250.0f);
}

TEST_F(GuideTipsTest, ADestroyedFingerSlideLeavesTheOtherArmaturesData) {
  ArrowTipUI* arrow = add(ArrowTipUI::showUI(), 91);
  // The arrow's circle keeps its own armature data loaded in the shared factory, which is what the
  // finger's removal must leave alone.
  ASSERT_NE(arrow->getCircle(), nullptr);
  engine::SkeletonFactory& factory = engine::SkeletonFactory::getInstance();
  {
    // This reference ends with the block, but the pool still holds the finger, so its data can
    // only be gone after the next frame.
    engine::RefPtr<FingerSlideUI> finger(FingerSlideUI::create());
    EXPECT_TRUE(factory.hasSkeletonData(FingerSlideUI::kDataName));
  }
  screens_.frame();  // the autorelease pool lets the finger go
  EXPECT_FALSE(factory.hasSkeletonData(FingerSlideUI::kDataName));
  // The finger must remove its data by name. Clearing the whole factory would also take the data
  // the arrow's circle is still using.
  EXPECT_TRUE(factory.hasSkeletonData("mbdianji"));
  EXPECT_GT(factory.textureAtlasCount("mbdianji"), 0u);
}

}  // namespace
