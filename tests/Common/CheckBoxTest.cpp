// Check boxes: the code-built CheckBox (width that grows and never shrinks,
// an unchanged text, alignment on the parent's right edge, a tap that flips
// the frame and runs the callback, listeners gone once off the stage) and
// CheckBoxWithLabel from its layout (box frames from the button's
// backgrounds, "onClicked" toggling and telling the delegate).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/component/CheckBox.h"
#include "Common/viewCorrelation/CheckBoxWithLabel.h"
#include "WidgetTestSupport.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/ControlButton.h"

namespace {

using engine::Size;
using engine::Vec2;
using widgettest::showsFrame;

// The label wears the second of these colours until setSelected has run on a ticked box, even
// right after a tap has ticked it.
const engine::Color4B kTickedText{255, 255, 255, 255};
const engine::Color4B kUntickedText{135, 151, 180, 255};

// The box hangs in a holder 600 wide, and that width is the right edge the alignment test measures
// against, in the holder's own coordinates.
class CheckBoxTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    holder_ = engine::Node::create();
    holder_->setContentSize(Size(600, 100));
    holder_->setPosition(200, 200);
    show(holder_);
    box_ = CheckBox::create();
    // The callback writes "?" when the sender is not the box itself, so a log of "box" also proves
    // which object was passed.
    box_->setTouchCallBack([this](engine::Object* sender) { log_.push_back(sender == box_ ? "box" : "?"); });
    holder_->addChild(box_);
    ui_.frame();
  }

  engine::Node* holder_ = nullptr;
  CheckBox* box_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(CheckBoxTest, ALongerTextGrowsTheBoxAShorterOneKeepsItsWidth) {
  // A box of 96, the gap of 36; mode 2 counts the box twice; 15 a letter at size 30.
  box_->setString("Sound", false);
  // Five letters take 5 * 15 = 75, so the row is 192 + 36 + 75 = 303 wide. Its height is that of
  // the box alone.
  EXPECT_EQ(box_->getContentSize(), Size(2 * 96 + 36 + 75, 96));
  EXPECT_FLOAT_EQ(box_->getLabel()->getPositionX(), 0.0f) << "the label leads in mode 2";
  // The box is placed by its centre, half of 96 in from the end of the row: 303 - 48 = 255.
  EXPECT_FLOAT_EQ(box_->getBox()->getPositionX(), 303.0f - 48.0f) << "the box ends the row";
  // Thirteen characters need 195, which makes 423. "On" would need only 192 + 36 + 30 = 258, yet
  // the 423 has to stay.
  box_->setString("Sound effects", false);
  EXPECT_FLOAT_EQ(box_->getContentSize().width, 2 * 96 + 36 + 195);
  box_->setString("On", false);
  EXPECT_FLOAT_EQ(box_->getContentSize().width, 2 * 96 + 36 + 195) << "never narrower";

  // The label is changed without the box being told. The next setString must therefore compare
  // with the text the box was last given, not with what the label shows; otherwise it would see a
  // difference and write "On" again.
  box_->getLabel()->setString("changed elsewhere");
  box_->setString("On", false);
  EXPECT_EQ(box_->getLabel()->getString(), "changed elsewhere") << "the same text without force does nothing";
  box_->setString("On", true);
  EXPECT_EQ(box_->getLabel()->getString(), "On");

  box_->setMode(1);
  // The new mode is committed by hand, so its layout can be checked without running a frame.
  box_->commitSettings();
  EXPECT_FLOAT_EQ(box_->getBox()->getPositionX(), 48.0f) << "mode 1: the box leads";
}

TEST_F(CheckBoxTest, AlignmentTwoKeepsTheRightEdgeOnTheParents) {
  box_->setCheckBoxHAlignment(CheckBoxTextHAlignment_Right);
  // With 2, 9 and 23 characters the widths are 258, 363 and 573, all below 600. The left edge
  // therefore has to move to 342, 237 and 27 while the right edge stays put.
  for (const char* text : {"On", "Vibration", "Do not disturb at night"}) {
    box_->setString(text, false);
    EXPECT_FLOAT_EQ(box_->getBoundingBox().getMaxX(), 600.0f) << text;
  }
  // The position must allow for the anchor: with a width of 573 the middle has to lie at 600 -
  // 286.5 = 313.5. The earlier x of 27 would push half of the box out on the left.
  box_->setAnchorPoint(Vec2(0.5f, 0.5f));
  box_->updateLayout();
  EXPECT_FLOAT_EQ(box_->getBoundingBox().getMaxX(), 600.0f) << "with its anchor in the middle";
}

TEST_F(CheckBoxTest, ATapFlipsTheFrameAndRunsTheCallbackWhileTheLabelKeepsItsStyle) {
  box_->setString("Music", false);
  EXPECT_TRUE(showsFrame(box_->getBox(), "generalPurpose_checkBoxOff.png"));
  EXPECT_EQ(box_->getLabel()->getTextColor(), kUntickedText);
  // The tap is asserted because everything below depends on the box having been ticked by it.
  ASSERT_TRUE(testsupport::tap(box_));
  EXPECT_TRUE(box_->getIsSelect());
  EXPECT_TRUE(showsFrame(box_->getBox(), "generalPurpose_checkBoxOn.png"));
  EXPECT_EQ(log_, (std::vector<std::string>{"box"}));
  EXPECT_EQ(box_->getLabel()->getTextColor(), kUntickedText) << "until setSelected restyles it";
  // The value passed is the one the box already holds, so setSelected must restyle the label even
  // when the state does not change.
  box_->setSelected(box_->getIsSelect());
  EXPECT_EQ(box_->getLabel()->getTextColor(), kTickedText);

  // The finger goes down on the box and is lifted 300 points higher, far beyond its height of 96.
  testsupport::drag(box_, Vec2(0, 300));
  EXPECT_EQ(log_.size(), 1u) << "released outside";
  // The box itself stays visible here, so refusing the tap takes a look at its parents and not
  // just at its own flag.
  holder_->setVisible(false);
  testsupport::tap(box_);
  EXPECT_EQ(log_.size(), 1u) << "a hidden parent";
}

TEST_F(CheckBoxTest, OffTheStageItsListenerGoesForGood) {
  // removeFromParent gives up the parent's reference and box_ is a plain pointer, so this
  // reference keeps the box alive until it is added again.
  engine::RefPtr<CheckBox> keep(box_);
  box_->removeFromParent();
  // Going back on the stage does not bring the listener back: the tap below neither flips the box
  // nor reaches the callback.
  holder_->addChild(box_);
  ui_.frame();
  testsupport::tap(box_);
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(box_->getIsSelect());
}

// The fixture is its own delegate, so the calls of the item land directly in told_.
class CheckBoxWithLabelTest : public widgettest::WidgetTest, public CheckBoxWithLabelDelegate {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    item_ = CheckBoxWithLabel::createWithCCB(Size(320, 70));
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can use item_
    // without checking it again.
    ASSERT_NE(item_, nullptr);
    item_->setPosition(300, 300);
    item_->setDelegate(this);
    item_->setString("Allow joining");
    show(item_);
  }
  // The state is read from the item during the call, so the log is right only if the item has
  // changed its state before it tells the delegate.
  void onCheckBoxSelectedChanged(CheckBoxWithLabel* item) override {
    told_.push_back(item->getSelected() ? "on" : "off");
  }
  // The picture is read from the background of the normal state whether the item is ticked or not,
  // since that is where the tests expect the ticked frame to appear as well.
  engine::NineSliceSprite* shownBackground() const {
    return item_->getCheckButton()->getBackgroundSpriteForState(engine::Control::kStateNormal);
  }

  CheckBoxWithLabel* item_ = nullptr;
  std::vector<std::string> told_;
};

TEST_F(CheckBoxWithLabelTest, TheBoxFramesComeFromTheButtonsNormalAndHighlightedBackgrounds) {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  EXPECT_EQ(item_->getNormalSpriteFrame(), frames.getSpriteFrameByName("generalPurpose_checkBoxOff.png"));
  EXPECT_EQ(item_->getSelectedSpriteFrame(), frames.getSpriteFrameByName("generalPurpose_checkBoxOn.png"));
  EXPECT_FALSE(item_->getSelected());
  // The button's selected flag is not the item's: here the button is selected while the item is
  // unticked.
  EXPECT_TRUE(item_->getCheckButton()->isSelected());
  EXPECT_TRUE(showsFrame(shownBackground(), "generalPurpose_checkBoxOff.png"));
  EXPECT_EQ(item_->getTitleLabel()->getString(), "Allow joining");
  EXPECT_EQ(item_->getTitleLabel()->getOverflow(), engine::Label::Overflow::Shrink);
  EXPECT_EQ(testsupport::find(item_, "m_nameLabel"), item_->getTitleLabel());
}

TEST_F(CheckBoxWithLabelTest, OnClickedTogglesAndTellsTheDelegate) {
  ASSERT_TRUE(testsupport::tap(testsupport::find(item_, "m_checkButton")));
  EXPECT_TRUE(item_->getSelected());
  EXPECT_TRUE(showsFrame(shownBackground(), "generalPurpose_checkBoxOn.png"));
  EXPECT_TRUE(item_->getCheckButton()->isHighlighted());
  EXPECT_EQ(told_, (std::vector<std::string>{"on"}));
  testsupport::tap(testsupport::find(item_, "m_checkButton"));
  EXPECT_FALSE(item_->getSelected());
  EXPECT_TRUE(showsFrame(shownBackground(), "generalPurpose_checkBoxOff.png"));
  EXPECT_EQ(told_, (std::vector<std::string>{"on", "off"}));

  // Disabling comes after two taps have been counted, so a third entry could come only from the
  // tap on the disabled box.
  item_->setEnable(false);
  testsupport::tap(testsupport::find(item_, "m_checkButton"));
  EXPECT_EQ(told_.size(), 2u) << "a disabled box takes no tap";
  EXPECT_FALSE(item_->getEnable());
}

}  // namespace
