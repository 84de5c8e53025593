// The labels and small widgets on the test scene of the screen harness: the
// currency label's colour and layout, picture digits, the time label made
// when it enters the stage, the hint bubble's growth and its hiding at the
// next touch, the player head, the role animation over the skeletal runtime
// and the layout animation node; and layouts naming the widget classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/component/DragonBonesSprite.h"
#include "Common/component/EfRichText.h"
#include "Common/component/HintView.h"
#include "Common/component/NumberLabel.h"
#include "Common/component/PlayerHeadUI.h"
#include "Common/component/TimeLabel.h"
#include "Common/component/UIAnimationNode.h"
#include "WidgetTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutTimeline.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "foundation/IconNames.h"
#include "foundation/LanguageManager.h"
#include "foundation/TimeUtils.h"
#include "info/PlayerInfo.h"
#include "support/PictureFrames.h"
#include "support/TempDir.h"

namespace {

using engine::Size;
using testsupport::find;

constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGold{226, 229, 156, 255};
constexpr const char* kGoldIcon = "iconRelated/generalPurpose_icon_Gold.png";

class SmallWidgetsTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The 40 by 40 size matters: the currency test expects this icon at 0.8 of it, 32 wide.
    testsupport::addFrame(kGoldIcon, 40, 40);
  }
  // The factory is shared by the whole process and keeps data by name, so a skeleton left there
  // would change what the next test finds.
  void TearDown() override { engine::SkeletonFactory::getInstance().clear(); }
  // The test's own directory comes first, so a file written there is found before a packaged one
  // of the same path. The build's resources are searched last, and only when there are any.
  void useFixtures(const testsupport::TempDir& dir) {
    std::vector<std::string> paths{dir.path(), "universal", "img_zh"};
    if (!testsupport::buildResources().empty()) paths.push_back(testsupport::buildResources());
    ui_.files().setSearchPaths(paths);
  }
};

TEST_F(SmallWidgetsTest, TheCurrencyLabelTurnsRedWhenThePlayerHoldsLessAndShowsTheLastAmount) {
  struct ColourCase {
    const char* name;
    int holding;
    int amount;
    bool checkEnough;
    bool ownStyle;
    engine::Color4B colour;
  };
  // The rows pin down the order of the rules. Red needs the check switched on and a holding
  // strictly below the amount: 400 against 500 is red, 500 against 500 is not. When red does not
  // apply, the label's own style gives the colour if asked for, and gold otherwise. Red wins even
  // over an own style.
  const ColourCase cases[] = {
      {"short", 400, 500, true, false, kRed},
      {"short, check off", 400, 500, false, false, kGold},
      {"just enough", 500, 500, true, false, kGold},
      {"own style while enough", 500, 500, true, true, engine::Color4B{10, 20, 30, 255}},
      {"short wins over own style", 400, 500, true, true, kRed},
  };
  for (const ColourCase& row : cases) {
    SCOPED_TRACE(row.name);
    PlayerInfo::instance(true)->setGold(row.holding);
    _CurrencyLabelData data;
    // The kind is left at its default, which is the gold currency set through the player above;
    // the checks further down read it back as id 3.
    data.amount = row.amount;
    data.checkEnough = row.checkEnough;
    data.ownStyle = row.ownStyle;
    data.fontDefinition.fontSize = 24;
    data.fontDefinition.fontFillColor = engine::Color3B(10, 20, 30);
    CurrencyLabel* label = show(CurrencyLabel::create());
    label->setData(data);
    EXPECT_EQ(label->getAmountLabel()->getString(), "500");
    EXPECT_EQ(label->getAmountLabel()->getTextColor(), row.colour);
    label->removeFromParent();
  }

  // Icon first, then the amount `spacing` to its right; the size covers both.
  PlayerInfo::instance(true)->setGold(1000);
  CurrencyLabel* label = show(CurrencyLabel::create());
  // Two rounds on one label: the second must replace the text and build no second icon or amount,
  // so the child count stays at two.
  for (const int amount : {120, 7}) {
    _CurrencyLabelData data;
    data.amount = amount;
    data.spacing = 6;
    label->setData(data);
  }
  EXPECT_EQ(label->getAmountLabel()->getString(), "7") << "the second amount";
  EXPECT_EQ(label->getChildrenCount(), 2u) << "icon and amount are reused";
  EXPECT_EQ(label->getCurrencyId(), 3);
  EXPECT_EQ(label->getAmount(), 7);
  const engine::Rect icon = label->getIcon()->getBoundingBox();
  const engine::Rect amount = label->getAmountLabel()->getBoundingBox();
  EXPECT_FLOAT_EQ(icon.size.width, 32.0f) << "scaled 0.8";
  EXPECT_FLOAT_EQ(icon.getMinX(), 0.0f);
  EXPECT_FLOAT_EQ(amount.getMinX(), icon.getMaxX() + 6.0f);
  // For the icon's 32 and a gap of 6, the width is 38 plus whatever the amount's text measures.
  // The text width is read back because it depends on the font.
  EXPECT_FLOAT_EQ(label->getContentSize().width, 32.0f + amount.size.width + 6.0f);
  EXPECT_FLOAT_EQ(label->getIcon()->getPositionY(), label->getContentSize().height / 2.0f);

  _CurrencyLabelData other;
  // A label that already shows one kind ignores data of another, so 99 is dropped and 7 stays.
  other.kind = 2;
  other.amount = 99;
  label->setData(other);
  EXPECT_EQ(label->getAmountLabel()->getString(), "7") << "another kind leaves the label";
}

TEST_F(SmallWidgetsTest, PictureDigitsStandSpacingApartAndNeedALoadableSheet) {
  testsupport::addFrame("digit_1.png", 20, 30);
  testsupport::addFrame("digit_0.png", 20, 28);
  // Frame 10 stands for the dot in a number, as the "1.0" check below shows. The three frames
  // differ in size so that widths and heights cannot be mixed up.
  testsupport::addFrame("digit_10.png", 8, 10);
  NumberLabel* label = show(NumberLabel::create("panel/itemCell.plist", "digit_%d.png", 2.7f));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getSpacing(), 2) << "truncated";
  label->setString("10");
  // Two digits of 20 with a gap of 2 give 42, and the height is that of the taller digit, 30
  // rather than 28. The second digit therefore starts at 22.
  EXPECT_EQ(label->getContentSize(), Size(42, 30));
  ASSERT_EQ(label->getChildrenCount(), 2u);
  EXPECT_FLOAT_EQ(label->getChildren()[1]->getPositionX(), 22.0f);
  label->setString("1.0");
  EXPECT_EQ(label->getContentSize(), Size(20 + 2 + 8 + 2 + 20, 30));

  // The digit frames are already in the cache, yet a label whose sheet cannot be loaded shows none
  // of them. It is still created and takes a string without harm.
  NumberLabel* missing = show(NumberLabel::create("panel/noSuchSheet.plist", "digit_%d.png", 2.0f));
  missing->setString("10");
  EXPECT_EQ(missing->getChildrenCount(), 0u);
}

TEST_F(SmallWidgetsTest, TheTimeLabelIsMadeWhenItEntersTheStage) {
  // Each entry is an id and a text with {S0} for the number. The space at the end of the minutes
  // text is what parts it from the seconds: 75 becomes "1 min " and "15 s".
  LanguageManager::instance(true)->loadPackText("procure_timem,{S0} min ,\ncommon_time4,{S0} s,\n");
  // The reference keeps the label alive while it is off the stage, both before the first show and
  // between the removal and the second one.
  engine::RefPtr<TimeLabel> label(TimeLabel::create());
  label->setContentSize(Size(200, 40));
  // A time set before the label is on the stage is not kept: the text starts out empty afterwards,
  // and the time has to be set again.
  label->setTime(75);
  EXPECT_EQ(label->getTimeText(), nullptr) << "nothing before the stage";
  show(label.get());
  ASSERT_NE(label->getTimeText(), nullptr);
  EXPECT_EQ(label->getTimeText()->getString(), "");
  label->setTime(75);
  EXPECT_EQ(label->getTimeText()->getString(), TimeUtils::Util_getTimeToDayHourMinSec(75));
  EXPECT_EQ(label->getTimeText()->getString(), "1 min 15 s");
  // Half of the label's height of 40. The text then starts right where the clock ends, with no
  // gap.
  EXPECT_FLOAT_EQ(label->getClockIcon()->getPositionY(), 20.0f);
  EXPECT_FLOAT_EQ(label->getTimeText()->getBoundingBox().getMinX(),
                  label->getClockIcon()->getBoundingBox().getMaxX());
  label->removeFromParent();
  show(label.get());
  EXPECT_EQ(label->getChildrenCount(), 2u) << "entering again makes nothing new";
}

TEST_F(SmallWidgetsTest, TheHintKeepsALargerWidthGrowsInHeightAndHidesAtTheNextTouch) {
  HintView* hint = show(HintView::create());
  ASSERT_NE(hint, nullptr);
  hint->setPosition(300, 300);
  // The arrow's height comes from its picture, so it is read from the widget and used in the sums
  // below instead of a fixed number.
  const float arrow = hint->getArrow()->getContentSize().height;
  EXPECT_EQ(hint->getContentSize(), Size(360, 150));
  EXPECT_FLOAT_EQ(hint->getBubble()->getPositionY(), arrow - 4.0f);

  // The width only grows: 200 against the present 360 leaves 360, and 480 below replaces it. The
  // same holds further down, where a long text asking for 300 stays at 480.
  hint->setHintText("short", 200.0f);
  EXPECT_EQ(hint->getContentSize(), Size(360, 150)) << "a narrower width keeps the width";

  hint->setHintText("wider", 480.0f);
  EXPECT_EQ(hint->getContentSize(), Size(480, 150));
  EXPECT_FLOAT_EQ(hint->getArrow()->getPositionX(), 240.0f);
  // The text gets the hint's width less a margin of 28, so 480 leaves 452. The arrow stays in the
  // middle, at 240.
  EXPECT_FLOAT_EQ(hint->getRichText()->getDimension().width, 452.0f);

  std::string longText = "#fdc=1#";
  for (int i = 0; i < 40; ++i) longText += "a line of the hint that wraps ";
  longText += "#/fdc#";
  hint->setHintText(longText.c_str(), 300.0f);
  const float textHeight = hint->getRichText()->getRealSize().height;
  // The smallest height of 150 leaves this much for the text after the margin and the arrow. A
  // text that fitted would keep the height at 150, and the growth checked next would not take
  // place.
  ASSERT_GT(textHeight, 150.0f - 28.0f - arrow) << "the fixture's text must not fit";
  // Once the text is too tall, the height is the text plus the margin of 28 plus the arrow. The
  // bubble leaves out the arrow and is 4 lower still, the same 4 by which it is set down over the
  // arrow.
  EXPECT_EQ(hint->getContentSize(), Size(480, textHeight + 28.0f + arrow));
  EXPECT_EQ(hint->getBubble()->getContentSize(), Size(480, textHeight + 28.0f - 4.0f));

  hint->setHintText(nullptr, 900.0f);
  EXPECT_FLOAT_EQ(hint->getContentSize().width, 480.0f) << "a null text changes nothing";

  // The tap is aimed at the scene and not at the hint. The hint only becomes invisible and stays a
  // child of the layer, so removing it is left to its owner.
  testsupport::tap(ui_.scene());
  EXPECT_FALSE(hint->isVisible());
  EXPECT_EQ(hint->getParent(), scene_->getUILayer()) << "hidden, not removed";
}

TEST_F(SmallWidgetsTest, ThePlayerHeadBindsItsSpritesAndScalesToItsFrame) {
  PlayerHeadUI* head = PlayerHeadUI::showUI();
  ASSERT_NE(head, nullptr);
  show(head);
  ASSERT_NE(head->getHeadBg(), nullptr);
  ASSERT_NE(head->getHeadSprite(), nullptr);
  ASSERT_NE(head->getHeadFrame(), nullptr);
  ASSERT_NE(head->getHeadEffect(), nullptr);
  // The flag chooses between two background pictures, and the second call must replace the first
  // one's picture.
  head->setHeadBg(true);
  EXPECT_TRUE(widgettest::showsFrame(head->getHeadBg(), "head_Related/commonHaedBg.png"));
  head->setHeadBg(false);
  EXPECT_TRUE(widgettest::showsFrame(head->getHeadBg(), "head_Related/commonHaedBgB.png"));

  // The frames are added before the setters look them up, under names built with the same id and
  // flag that the setters get. A different flag could ask for a picture that was never added.
  testsupport::addFrame(getHeadWindowStr(4, true), 125, 125);
  testsupport::addFrame(getHeadIconStr(9, false), 90, 90);
  head->setHeadFrameWithHeadFrameId(4, true);
  EXPECT_TRUE(widgettest::showsFrame(head->getHeadFrame(), getHeadWindowStr(4, true)));
  // A frame 125 wide in a widget 100 wide scales the whole head to 0.8.
  EXPECT_FLOAT_EQ(head->getScale(), 100.0f / 125.0f) << "the frame fills the widget's width";
  head->setHeadWithHeadId(9, false);
  EXPECT_TRUE(widgettest::showsFrame(head->getHeadSprite(), getHeadIconStr(9, false)));
}

TEST_F(SmallWidgetsTest, LayoutsMayNameTheCurrencyTimeAndHeadClasses) {
  // A layout can use a class only through its registered loader, so this is checked first; a
  // failure here explains the ones below.
  for (const char* name : {"CurrencyLabel", "TimeLabel", "PlayerHeadUI"}) {
    EXPECT_TRUE(PopUpViewManager::instance(true)->hasNodeLoader(name)) << name;
  }
  testsupport::TempDir dir;
  // The children carry a "name" and no "member", so this also covers the lookup by plain name.
  dir.write("ccbi/panel/Test/Labels.ccbi", R"({"format": "ironvale-layout", "version": 1, "root": {
      "class": "Node", "props": {"contentSize": [500, 300]}, "children": [
        {"class": "CurrencyLabel", "name": "price"},
        {"class": "TimeLabel", "name": "time", "props": {"contentSize": [200, 40]}},
        {"class": "PlayerHeadUI", "name": "head", "props": {"contentSize": [100, 100]}}]}})");
  useFixtures(dir);
  engine::Node* root = PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "Node", "ccbi/panel/Test/Labels.ccbi", nullptr, Size(500, 300));
  ASSERT_NE(root, nullptr);
  show(root);
  EXPECT_NE(find<CurrencyLabel>(root, "price"), nullptr);
  auto* time = find<TimeLabel>(root, "time");
  ASSERT_NE(time, nullptr);
  EXPECT_NE(time->getTimeText(), nullptr) << "made when the layout's node entered the stage";
  EXPECT_NE(find<PlayerHeadUI>(root, "head"), nullptr);
}

// At 10 frames a second, "idle" lasts 0.5 s and repeats without end, while "walk" lasts 1 s and is
// meant to play twice. The looping check below relies on these lengths.
const char* const kSkeleton = R"({
  "name": "hero", "frameRate": 10,
  "armature": [
    {"name": "Armature", "animation": [
      {"name": "idle", "duration": 5, "playTimes": 0},
      {"name": "walk", "duration": 10, "playTimes": 2}
    ]}
  ]
})";

TEST_F(SmallWidgetsTest, TheRoleSpriteLoadsANumberedAtlasSeriesAndLoopsWhatItPlays) {
  testsupport::TempDir dir;
  dir.write("anim/hero_ske.json", kSkeleton);
  dir.write("anim/hero_tex_0.json", R"({"imagePath": "hero_0.png"})");
  dir.write("anim/hero_tex_1.json", R"({"imagePath": "hero_1.png"})");
  // Number 2 is left out on purpose. The series is read from 0 until a file is missing, so 3 is
  // never reached and two atlases are counted.
  dir.write("anim/hero_tex_3.json", R"({"imagePath": "hero_3.png"})");
  useFixtures(dir);
  engine::SkeletonFactory& factory = engine::SkeletonFactory::getInstance();

  DragonBonesSprite* sprite =
      show(DragonBonesSprite::create("anim/hero_ske.json", "anim/hero_tex_%d.json", "Armature", "hero", "idle"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(factory.textureAtlasCount("hero"), 2u) << "0 and 1, up to the missing 2";
  engine::ArmatureDisplay* display = sprite->getArmatureDisplay();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->getParent(), sprite);
  EXPECT_EQ(display->getLastAnimationName(), "idle");

  // "walk" plays twice by its data; the sprite loops it on the runtime's clock.
  sprite->playAni("walk");
  // After 3.5 s a walk of 1 s has finished three rounds, one more than its data allows, so it must
  // be looping by the sprite's wish.
  ui_.step(3.5);
  EXPECT_TRUE(display->isPlaying());
  EXPECT_EQ(display->getLastAnimationName(), "walk");
  EXPECT_GE(display->getCurrentPlayTimes(), 3);
  sprite->stopAni("walk");
  EXPECT_FALSE(display->isPlaying());

  // The skeleton itself is loaded by now, so the first null comes from the unknown armature name.
  // The second comes from a skeleton file that does not exist.
  EXPECT_EQ(DragonBonesSprite::create("anim/hero_ske.json", "anim/hero_tex_%d.json", "NoArmature", "hero", ""),
            nullptr);
  EXPECT_EQ(DragonBonesSprite::create("anim/none_ske.json", "anim/none_tex.json", "Armature", "none", ""), nullptr);

  // Released with the sprite when asked.
  sprite->setAutoReleaseResources(true);
  sprite->removeFromParent();
  ui_.frame();
  EXPECT_FALSE(factory.hasSkeletonData("hero"));
  EXPECT_EQ(factory.textureAtlasCount("hero"), 0u);
}

TEST_F(SmallWidgetsTest, ThePlayersRoleComesFromThePackagedRoleOfTheHead) {
  // The head chosen here decides the role: head 1 loads the data named "role1". No fixture
  // directory is set, since the files are the packaged ones.
  PlayerInfo::instance(true)->setHead(1);
  DragonBonesSprite* role = show(DragonBonesSprite::createPlayerDragonBonesSprite());
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->getDataName(), "role1");
  EXPECT_EQ(role->getArmatureDisplay()->getLastAnimationName(), "idle");
  EXPECT_FALSE(role->getAutoReleaseResources());
  role->removeFromParent();
  ui_.frame();
  EXPECT_TRUE(engine::SkeletonFactory::getInstance().hasSkeletonData("role1")) << "kept for the next role";
}

TEST_F(SmallWidgetsTest, TheAnimationNodePlaysItsTimelinesByNameAndForgetsItsHandlerOffTheStage) {
  testsupport::TempDir dir;
  // The two timelines move the logo along different axes, "a" to x 100 and "b" to y 80, each in
  // half a second, so a position tells which one has played.
  dir.write("ccbi/panel/Test/Head.ccbi", R"({"format": "ironvale-layout", "version": 1,
    "sequences": [{"name": "a", "duration": 0.5}, {"name": "b", "duration": 0.5}],
    "root": {"class": "UIAnimationNode", "props": {"contentSize": [200, 200]}, "children": [
      {"class": "Sprite", "member": "m_logo", "props": {"position": [0, 0]},
       "animations": {
         "a": {"position": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [100, 0]}]},
         "b": {"position": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [0, 80]}]}}}]}})");
  useFixtures(dir);
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/generalPurpose.plist");
  // The reference keeps the node alive after it leaves the stage, where its animation manager is
  // still asked about the handler. The sheet is loaded beforehand so that the logo's picture can
  // be found.
  engine::RefPtr<UIAnimationNode> node(
      UIAnimationNode::createAni("ccbi/panel/Test/Head.ccbi", "head_Related/commonHaedBg.png"));
  ASSERT_NE(node.get(), nullptr);
  show(node.get());
  ASSERT_NE(node->getAnimationManager(), nullptr);
  EXPECT_TRUE(widgettest::showsFrame(node->getLogo(), "head_Related/commonHaedBg.png"));
  EXPECT_TRUE(node->getAnimationManager()->hasCompletionCallback());

  node->play("a");
  ui_.step(0.25);
  EXPECT_EQ(node->getAnimationManager()->getRunningSequenceName(), "a");
  // Halfway through 0.5 s the logo is halfway to 100. The tolerance allows for time passing in
  // whole frames; after the next 0.5 s the timeline is over and the value must be exact.
  EXPECT_NEAR(node->getLogo()->getPositionX(), 50.0f, 3.0f);
  ui_.step(0.5);
  EXPECT_FLOAT_EQ(node->getLogo()->getPositionX(), 100.0f);
  node->play("b");
  ui_.step(0.6);
  EXPECT_FLOAT_EQ(node->getLogo()->getPositionY(), 80.0f);
  // "b" has run out after 0.6 s, and an unknown name starts nothing.
  node->play("none");
  EXPECT_FALSE(node->getAnimationManager()->isPlaying());

  node->removeFromParent();
  EXPECT_FALSE(node->getAnimationManager()->hasCompletionCallback()) << "gone with the stage";

  // Without a layout there is no animation manager, and play() must cope with that.
  UIAnimationNode* unread = UIAnimationNode::create();
  unread->play("a");
  EXPECT_EQ(unread->getAnimationManager(), nullptr) << "nothing before a layout";
}

}  // namespace
