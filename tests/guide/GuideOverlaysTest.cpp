// The tutorial overlays on the screen harness: the dialog box's and the
// announcer's typewriter and queues, the arrow tip's layout, the new-unit show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Common/component/EfRichText.h"
#include "engine/base/RefPtr.h"
#include "engine/clipping/ClippingNode.h"
#include "engine/draw/LayerColor.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/ControlButton.h"
#include "Common/component/DragonBonesSprite.h"
#include "guide/AnnouncerUI.h"
#include "guide/ArrowTipUI.h"
#include "guide/DialogUI.h"
#include "guide/GetSoldierUI.h"
#include "guide/GuideFixture.h"
#include "guide/RecordingBattleSounds.h"
#include "support/ScreenHarness.h"

namespace {

using guidetest::RecordingBattleSounds;

using GuideOverlaysTest = guidetest::OverlayTest;
using guidetest::styled;

// --- Typewriter ---

TEST_F(GuideOverlaysTest, AOneLineTextPrintsInJustUnderASecondAndThreeLinesWithAHalfLastLineInTwoAndAHalf) {
  DialogUI* dialog = add(DialogUI::showUI());
  // One digit's width gives the digits a line holds.
  EfRichText* measure = dialog->getPrinter().getRichText();
  // The dialog's own text object does the measuring, so the digit has the font and style that will
  // be printed. The size is read after commitSetting, and nextTxt later replaces the measuring
  // text.
  measure->setString(styled("0"));
  measure->commitSetting();
  const float digit = measure->getRealSize().width;
  ASSERT_GT(digit, 0.0f);
  const int perLine = static_cast<int>(dialog->m_textNode->getContentSize().width / digit);
  // With 20 digits to a line this makes 2 x 20 + 10 = 50 digits, which is two full lines and half
  // of a third.
  const std::string threeLines(static_cast<size_t>(2 * perLine + perLine / 2), '0');
  dialog->dialogList = {styled("Welcome"), styled(threeLines)};
  dialog->playEnterAnim(false);
  dialog->nextTxt();
  const GuidePrinter& printer = dialog->getPrinter();
  EXPECT_EQ(printer.getLineCount(), 1);
  // Its own width cut to whole points over that width: at most a second.
  const float width = printer.getTextSize().width;
  // A width of 123.4 points gives 123 / 123.4, about 0.997 s. The loss is under one point, so for
  // a text wider than ten points the result stays above 0.9.
  EXPECT_FLOAT_EQ(printer.getPrintLength(), std::floor(width) / width);
  EXPECT_LE(printer.getPrintLength(), 1.0f);
  EXPECT_GT(printer.getPrintLength(), 0.9f);
  // Printing starts 0.1 s after nextTxt, and the last 0.05 s is a margin for the steps.
  screens_.step(0.1 + printer.getPrintLength() + 0.05);
  EXPECT_FALSE(dialog->isPrinting());
  EXPECT_TRUE(testsupport::isShown(dialog->m_nextSprite));

  testsupport::tap(dialog->m_nextBtn);
  ASSERT_EQ(printer.getLineCount(), 3);
  // Each full line takes about a second and the half line half of one. An odd perLine rounds the
  // half line down: with 21 digits it holds 10, which is 10 / 21 = 0.476 instead of 0.5, and 0.5 /
  // 21 covers that difference. The extra 0.01 covers the cut to whole points.
  EXPECT_NEAR(printer.getPrintLength(), 2.5f, 0.5f / static_cast<float>(perLine) + 0.01f);
  EXPECT_TRUE(dialog->isPrinting());
  EXPECT_FALSE(testsupport::isShown(dialog->m_nextSprite));
}

TEST_F(GuideOverlaysTest, DialogTapsAreIgnoredEarlyThenShowAllThenNextThenClose) {
  DialogUI* dialog = add(DialogUI::showUI());
  dialog->dialogList = {styled("first text"), styled("second text")};
  dialog->playEnterAnim(true);
  EXPECT_FALSE(testsupport::isShown(dialog->m_maskBg)) << "plain: no dimmed background";
  EXPECT_FALSE(testsupport::isShown(dialog->m_npcNode)) << "plain: no role figure";
  dialog->nextTxt();
  screens_.step(0.3);  // 0.2 s printed: print value about 0.2 x 0.95
  // This checks that the tap below really falls in the first half of the printing, where taps are
  // ignored. If printing became faster, this line would fail first and show why.
  EXPECT_LE(dialog->getPrinter().getPrintValue(), 0.5f);
  testsupport::tap(dialog->m_nextBtn);
  EXPECT_TRUE(dialog->isPrinting()) << "too early: ignored";
  EXPECT_EQ(dialog->getPrinter().getRichText()->getString(), styled("first text"));
  // Now about 0.7 s is printed, a print value near 0.67. That is past the half but not finished,
  // so the same tap shows the rest of the text instead of being ignored.
  screens_.step(0.5);
  testsupport::tap(dialog->m_nextBtn);
  EXPECT_FALSE(dialog->isPrinting()) << "shown whole";
  EXPECT_TRUE(testsupport::isShown(dialog->m_nextSprite));
  // The cover block hides the part not yet printed, so a height of 0 means that nothing is hidden
  // any more.
  EXPECT_EQ(dialog->getPrinter().getCoverBlock()->getContentSize().height, 0.0f);
  testsupport::tap(dialog->m_nextBtn);
  EXPECT_EQ(dialog->getPrinter().getRichText()->getString(), styled("second text"));
  // Two seconds outlast the 0.1 s delay and one line of print, so the next tap meets a finished
  // text. The list is used up by then, and that tap closes the dialog.
  screens_.step(2.0);
  EXPECT_FALSE(dialog->isExit());
  testsupport::tap(dialog->m_nextBtn);
  EXPECT_TRUE(dialog->isExit());
  EXPECT_FALSE(testsupport::isShown(dialog->m_downNode));
  EXPECT_FALSE(testsupport::isShown(dialog->m_nextBtn));
}

TEST_F(GuideOverlaysTest, TheAnnouncerHoldsEachTextItsTimeConsumesEmptyVoicesAndExitsAtOnce) {
  // The recorder is made before the announcer starts, so that it is in place when the first voice
  // would play.
  RecordingBattleSounds sounds;
  AnnouncerUI* announcer = add(AnnouncerUI::showUI());
  announcer->setVisible(false);
  announcer->dialogList = {styled("one"), styled("two"), styled("three")};
  announcer->voiceList = {"", "voice/two.mp3", ""};
  // The three lists run side by side, one entry for each text. Times are in milliseconds, so 1500
  // holds for 1.5 s, while 0 and -3 fall back to 2 s.
  announcer->timeList = {1500, 0, -3};
  announcer->playEnterAnim();
  EXPECT_FALSE(announcer->isExit());
  EXPECT_TRUE(announcer->isVisible());
  screens_.step(0.55);  // no frame animation: the bubble opens after 0.5 s
  EXPECT_EQ(announcer->getPrinter().getRichText()->getString(), styled("one"));
  EXPECT_FLOAT_EQ(announcer->getHoldTime(), 1.5f);
  EXPECT_TRUE(sounds.played.empty()) << "an empty voice plays nothing";
  // A text lasts the 0.1 s delay, its print time and its hold. The clock already stands about 0.05
  // s past the bubble's opening, so a step of exactly this length lands just inside the second
  // text.
  const float first = 0.1f + announcer->getPrinter().getPrintLength() + 1.5f;
  screens_.step(first);
  EXPECT_EQ(announcer->getPrinter().getRichText()->getString(), styled("two"));
  EXPECT_FLOAT_EQ(announcer->getHoldTime(), 2.0f);
  // The empty first entry used up its place in the list. Had it been skipped over, the second
  // text's voice would have played with the first text.
  ASSERT_EQ(sounds.played.size(), 1u);
  EXPECT_EQ(sounds.played[0], "voice/two.mp3");
  screens_.step(0.1 + announcer->getPrinter().getPrintLength() + 2.0 + 0.05);
  EXPECT_EQ(announcer->getPrinter().getRichText()->getString(), styled("three"));
  EXPECT_FLOAT_EQ(announcer->getHoldTime(), 2.0f);
  // The margins add up: the steps land about 0.05 s into the second text, 0.1 s into the third and
  // 0.15 s into the shrinking. The last must stay shorter than the shrinking, or the bubble would
  // already be hidden when the test expects to see it.
  screens_.step(0.1 + announcer->getPrinter().getPrintLength() + 2.0 + 0.05);
  EXPECT_TRUE(announcer->isExit()) << "exited when the bubble starts to shrink";
  EXPECT_TRUE(announcer->isVisible());
  screens_.step(0.25);
  EXPECT_FALSE(announcer->isVisible());
}

TEST_F(GuideOverlaysTest, TheAnnouncerShowsOneCharacterAtATime) {
  AnnouncerUI* announcer = add(AnnouncerUI::showUI());
  // Both characters hang under the head node from the start, and setNpc only switches which of
  // them is visible.
  engine::Node* one = announcer->m_headAniNode->getChildByTag(AnnouncerUI::kCharacterOneTag);
  engine::Node* two = announcer->m_headAniNode->getChildByTag(AnnouncerUI::kCharacterTwoTag);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  announcer->setNpc(2);
  EXPECT_FALSE(one->isVisible());
  EXPECT_TRUE(two->isVisible());
  // There is no character 7, so the one shown last stays. An unknown number must not leave the
  // announcer without a figure.
  announcer->setNpc(7);
  EXPECT_TRUE(two->isVisible());
  announcer->setNpc(1);
  EXPECT_TRUE(one->isVisible());
  EXPECT_FALSE(two->isVisible());
}

// --- Arrow tip ---

TEST_F(GuideOverlaysTest, TheArrowTipLaysItsBoxTowardTheMiddleAndSizesItToItsLabel) {
  ArrowTipUI* arrow = add(ArrowTipUI::showUI(), 91);
  struct Case {
    const char* name;
    float labelWidth;
    engine::Vec2 point;
    float box;
    float line;
    float scaleX;
    float scaleY;
  };
  const float w = testsupport::ScreenHarness::kWidth;
  const float h = testsupport::ScreenHarness::kHeight;
  // The box is the label plus 40, but at least 250, and the line is the box plus 100. A label of
  // 230 gives 270 and 370; one of 200 would give 240, so it gets 250 and 350. The scales turn to
  // -1 left of or below the middle, and a point exactly on the middle keeps 1.
  const Case cases[] = {
      {"wide label, lower left", 230, {100, 100}, 270, 370, -1, -1},
      {"narrow label, upper right", 200, {1500, 900}, 250, 350, 1, 1},
      {"middle counts as right and upper", 100, {w * 0.5f, h * 0.5f}, 250, 350, 1, 1},
  };
  for (const Case& c : cases) {
    arrow->setTip("tip");
    // This overwrites the size measured from the text, so the expected widths do not depend on a
    // font. It must come after setTip and before commitSetting, which lays out the box from it.
    arrow->getTipLabel()->setContentSize(engine::Size(c.labelWidth, 40));
    arrow->setPosition(c.point);
    arrow->commitSetting();
    EXPECT_FLOAT_EQ(arrow->m_tipLabelNode->getContentSize().width, c.box) << c.name;
    EXPECT_FLOAT_EQ(arrow->m_tipLabelNode->getContentSize().height, 58.0f) << c.name;
    EXPECT_FLOAT_EQ(arrow->m_tipLine->getPreferredSize().width, c.line) << c.name;
    EXPECT_FLOAT_EQ(arrow->m_linkNode->getScaleX(), c.scaleX) << c.name;
    EXPECT_FLOAT_EQ(arrow->m_linkNode->getScaleY(), c.scaleY) << c.name;
    EXPECT_FLOAT_EQ(arrow->m_tipLabelNode->getScaleY(), c.scaleY) << c.name;
  }
}

TEST_F(GuideOverlaysTest, TheArrowTipReplaysItsCircleOnlyForMovesOfMoreThanTenPoints) {
  ArrowTipUI* arrow = add(ArrowTipUI::showUI(), 91);
  ASSERT_NE(arrow->getCircle(), nullptr);
  const engine::ArmatureDisplay* display = arrow->getCircle()->getArmatureDisplay();
  arrow->setPosition(engine::Vec2(300, 300));
  // The first setPosition may have played the circle too, so the later counts are compared with
  // this number and not with zero.
  const size_t plays = display->getRequests().size();
  // From 300 to 310 is exactly ten points and does not replay. The next move, from 310 to 321, is
  // eleven and does.
  arrow->setPosition(engine::Vec2(310, 300));
  EXPECT_EQ(display->getRequests().size(), plays);
  arrow->setPosition(engine::Vec2(321, 300));
  ASSERT_EQ(display->getRequests().size(), plays + 1);
  EXPECT_EQ(display->getRequests().back().animationName, "chuxian");
  EXPECT_EQ(display->getRequests().back().playTimes, -1);
}

TEST_F(GuideOverlaysTest, AnEmptyTipLeavesOnlyTheCircleAndDropsTheDimmerAndNoClickActionLetsTapsThrough) {
  ArrowTipUI* arrow = add(ArrowTipUI::showUI(), 91);
  arrow->setTip("go");
  // The dimmer is switched on while there is a text, so that the empty tip has something to drop.
  arrow->setMask(true);
  EXPECT_TRUE(arrow->getMask()->isVisible());
  arrow->setTip("");
  EXPECT_FALSE(arrow->getMask()->isVisible());
  EXPECT_FALSE(arrow->m_linkNode->isVisible());
  EXPECT_FALSE(arrow->getTipLabel()->isVisible());
  EXPECT_TRUE(arrow->getCircle()->isVisible());

  int clicks = 0;
  arrow->setPosition(engine::Vec2(400, 400));
  arrow->setClickFunc([&clicks] { ++clicks; });
  testsupport::tap(arrow->m_clickBtn);
  EXPECT_EQ(clicks, 1);
  // Taking the action away also hides the button, so it no longer catches the tap at its place and
  // the count stays at 1.
  arrow->setClickFunc(nullptr);
  EXPECT_FALSE(arrow->m_clickBtn->isVisible());
  testsupport::tap(arrow->m_clickBtn);
  EXPECT_EQ(clicks, 1);
}

// --- New-unit show ---

TEST_F(GuideOverlaysTest, ReplayingARunningShowCallsTheReturnCallbackOnceAndTheReturnButtonWaitsForTheEnd) {
  GetSoldierUI* show = add(GetSoldierUI::create(), 92);
  show->setPosition(engine::Vec2(852, 480));
  int returns = 0;
  // The counter covers both ways a show can finish: being replayed while it runs, and a tap on the
  // return button.
  show->setReturnCallBack([&returns] { ++returns; });
  show->setUnitType(22002);
  show->playAnimation();
  EXPECT_FALSE(show->getIsEnd());
  screens_.step(0.5);
  EXPECT_FALSE(show->getReturnButton()->isVisible());
  testsupport::tap(show->getReturnButton());
  EXPECT_FALSE(show->getIsEnd()) << "the button takes no tap before the show ends";
  // Replaying first finishes the running show, which calls the callback, and then starts a new
  // one. That is why returns is 1 while getIsEnd is still false.
  show->playAnimation();
  EXPECT_EQ(returns, 1);
  EXPECT_FALSE(show->getIsEnd());
  // The packaged effect frames play before the name plate's wait.
  screens_.step(3.0);
  EXPECT_TRUE(show->getReturnButton()->isVisible());
  testsupport::tap(show->getReturnButton());
  EXPECT_TRUE(show->getIsEnd());
  EXPECT_EQ(returns, 2);
  // Finishing takes the title and the name plate off the show, so that a later show does not find
  // the old ones under the same tags.
  EXPECT_EQ(show->getChildByTag(GetSoldierUI::kTitleTag), nullptr);
  EXPECT_EQ(show->getChildByTag(GetSoldierUI::kPlateTag), nullptr);
}

}  // namespace
