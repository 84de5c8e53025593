// The rich-text box on the popup stack, driven through the screen-test
// harness: its buttons' layout, each press closing after its callback, taps
// outside its frame, its modality; the button fitting; and, for both kinds of
// box, a confirm whose callback pushes another box: the answered box leaves
// the stack at once and the pushed one stays on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EfRichText.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "Common/viewCorrelation/CommonRichLabelMessageBoxUI.h"
#include "Common/viewCorrelation/MaskLayer.h"
#include "GoldBandTable.h"
#include "engine/label/Label.h"
#include "engine/scene/Layer.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "info/RechargeInfo.h"
#include "info/SettingInfo.h"
#include "support/TempDir.h"
#include "support/PictureFrames.h"
#include "support/ScreenHarness.h"

namespace {

using testsupport::find;
using testsupport::tap;

// Outside the 869 × 480 frame centred in the 1704 × 960 window.
const engine::Vec2 kOutside(20, 20);

// Fixture that opens a fresh screen scene for each test and loads the few texts the boxes look up.
// The teardown clears the recharge and setting singletons so that what one test loaded does not
// reach the next.
class RichMessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = ui_.openScreenScene();
    // Each line is a key and its text; {S0} marks the place where a value is put in.
    LanguageManager::instance(true)->loadPackText(
        "messageBoxTip,Notice,\ncommon_insufficientDiamonds,Diamonds short,\ncommon_gotoBtn,Go,\n"
        "goldNotEnoughTitle,Gold short,\ngoldNotEnoughTip,{S0} gold short,\n");
  }
  void TearDown() override {
    Singleton<RechargeInfo>::singletonClearFunc();
    Singleton<SettingInfo>::singletonClearFunc();
  }
  static PopUpViewManager& stack() { return *PopUpViewManager::instance(true); }
  // Sends the tap to the dispatcher at a world point, so it also works where there is no button to
  // name.
  static void tapAt(const engine::Vec2& point) {
    engine::TouchDispatcher::getInstance().tap(point, testsupport::kHarnessTouchId);
  }
  // Steps half a second before returning, so that the box has settled when the caller taps it.
  CommonRichLabelMessageBoxUI* showRich(_MsgData& data) {
    CommonRichLabelMessageBoxUI* box = PopUpViewManager::showRichTextMessage(data);
    ui_.step(0.5);
    return box;
  }
  // The views on the stack, bottom first, as their view ids.
  static std::vector<int> viewIds() {
    std::vector<int> ids;
    for (const CommonPanel* panel : stack().getPanels()) ids.push_back(panel->getBaseView()->getViewID());
    return ids;
  }

  testsupport::ScreenHarness ui_;
  testsupport::ScreenScene* scene_ = nullptr;
};

TEST_F(RichMessageBoxTest, TwoButtonsStandAHundredApartWithCancelLeftAndEachPressClosesAfterItsCallback) {
  std::vector<std::string> log;
  _MsgData data;
  data.title = "Match";
  data.content = "#fdc=1#Ready#/fdc# to play?";
  data.okText = "Play";
  data.cancelText = "Later";
  // Declared before the callbacks, which capture it by reference and read it only when pressed.
  // The same data can therefore serve the second showing, after the variable has been given the
  // new box.
  CommonRichLabelMessageBoxUI* box = nullptr;
  // Whether the box is still on the stack at the moment of the call shows the order: callback
  // first, then close.
  data.okCallback = [&] { log.push_back(stack().viewIsExist(box) ? "ok while shown" : "ok after close"); };
  data.cancelCallback = [&] { log.push_back(stack().viewIsExist(box) ? "cancel while shown" : "cancel after close"); };
  box = showRich(data);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getViewID(), CommonRichLabelMessageBoxUI::kViewId);
  EXPECT_EQ(box->getRichText()->getString(), "#fdc=1#Ready#/fdc# to play?");
  auto* ok = find<ControlButtonBase>(box, "m_oneBtn");
  auto* cancel = find<ControlButtonBase>(box, "m_twoBtn");
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(ok->getTag(), 1);
  EXPECT_EQ(cancel->getTag(), 2);
  EXPECT_LT(cancel->getPositionX(), ok->getPositionX());
  // Positions differ by one button width plus 100, so two buttons of equal width have 100 between
  // their edges; at a width of 218 the positions would be 318 apart.
  EXPECT_FLOAT_EQ(ok->getPositionX() - cancel->getPositionX(), ok->getContentSize().width + 100.0f);
  EXPECT_FLOAT_EQ(cancel->getPositionY(), ok->getPositionY());
  EXPECT_EQ(ok->getCurrentTitle(), "Play");
  EXPECT_EQ(cancel->getCurrentTitle(), "Later");

  tap(ok);
  ui_.step(0.5);
  EXPECT_EQ(log, std::vector<std::string>{"ok while shown"});
  EXPECT_TRUE(stack().getPanels().empty());

  // The first box has left the stack, so this shows a second one from the same data; the log is
  // not reset and holds both presses in order.
  box = showRich(data);
  tap(find(box, "m_twoBtn"));
  ui_.step(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"ok while shown", "cancel while shown"}));
  EXPECT_TRUE(stack().getPanels().empty());

  // Without a cancel text the second button is hidden and the first moves to the middle of the
  // box.
  _MsgData one;
  one.content = "alone";
  one.okText = "OK";
  box = showRich(one);
  EXPECT_FALSE(box->getCancelButton()->isVisible());
  EXPECT_NEAR(box->getOkButton()->getPositionX(), CommonRichLabelMessageBoxUI::kWidth / 2, 1.0f);
}

TEST_F(RichMessageBoxTest, ATapOutsideClosesOnceEvenWhenTheCloseCallbackClosesTheBoxItself) {
  // A second box underneath makes a double close visible: a removal too many could take this one
  // as well.
  _MsgData below;
  below.content = "below";
  below.okText = "OK";
  PopUpViewManager::showMessage(below);
  ui_.step(0.5);

  int closes = 0;
  _MsgData data;
  data.content = "closes itself";
  data.okText = "OK";
  CommonRichLabelMessageBoxUI* box = nullptr;
  data.closeCallback = [&] {
    ++closes;
    // The callback removes the box before the closing that called it has finished, so that closing
    // has to cope with a view already gone.
    stack().removeViewWherever(box, PopUpAnimate_None);
  };
  box = showRich(data);
  ASSERT_NE(box, nullptr);
  tapAt(testsupport::worldCentre(find(box, "m_contentNode")));
  ui_.step(0.5);
  EXPECT_EQ(closes, 0) << "a tap inside the frame closes nothing";
  // Bottom first: 1 is the plain message box, 3 the rich one, both untouched by the inside tap.
  EXPECT_EQ(viewIds(), (std::vector<int>{1, 3}));

  tapAt(kOutside);
  ui_.step(0.5);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(viewIds(), std::vector<int>{1}) << "the box below stays";
  EXPECT_EQ(ui_.top<CommonMessageBoxUI>()->getContentLabel()->getString(), "below");
}

TEST_F(RichMessageBoxTest, NoTapReachesWhatLiesBelowAndABoxThatIsNotClosableStays) {
  int below = 0;
  engine::Layer* under = engine::Layer::create();
  // The negative order puts the layer behind its siblings, so under scene-graph priority it is
  // offered a touch after what is drawn above it.
  scene_->getUILayer()->addChild(under, -1);
  auto* listener = engine::TouchListener::create();
  listener->onTouchBegan = [&](engine::Touch*, engine::TouchEvent*) {
    ++below;
    // Returning true claims the touch, so each tap that gets this far counts once.
    return true;
  };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener, under);
  // A control tap: it proves that the layer does hear this point, without which an unchanged count
  // later would prove nothing.
  tapAt(kOutside);
  ASSERT_EQ(below, 1) << "the layer takes taps while no box is shown";

  int closes = 0;
  _MsgData data;
  data.content = "stay";
  data.okText = "OK";
  // With this off, a tap outside neither closes the box nor runs its close callback.
  data.closable = false;
  data.closeCallback = [&] { ++closes; };
  CommonRichLabelMessageBoxUI* box = showRich(data);
  ASSERT_NE(box, nullptr);
  tapAt(kOutside);
  // One tap outside the frame and one inside: the box must keep both from the layer, and the count
  // stays at 1.
  tapAt(testsupport::worldCentre(find(box, "m_contentNode")));
  ui_.step(0.5);
  EXPECT_EQ(below, 1);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(ui_.top<CommonRichLabelMessageBoxUI>(), box);
}

TEST_F(RichMessageBoxTest, AFittedButtonIsNeverNarrowerThan218WithOrWithoutItsIcon) {
  testsupport::addFrame("icon_small.png", 40, 40);
  testsupport::addFrame("icon_wide.png", 300, 40);
  struct FitCase {
    const char* name;
    const char* title;
    const char* frame;
    // Follows whether a frame name was given, not whether the frame exists, so the unknown frame
    // still expects a visible icon.
    bool iconShown;
  };
  const FitCase cases[] = {
      {"short title, no icon", "Go", "", false},
      {"long title, no icon", "Take every reward of the season now", "", false},
      {"small icon", "Go", "icon_small.png", true},
      {"wide icon", "Go", "icon_wide.png", true},
      {"unknown frame", "Go", "no_such_frame.png", true},
  };
  for (const FitCase& row : cases) {
    SCOPED_TRACE(row.name);
    BaseButton* button = BaseButton::showUI("TabviewCell");
    ASSERT_NE(button, nullptr);
    scene_->getUILayer()->addChild(button);
    button->getLabel()->setString(row.title);
    // Measured after the text is set and before the fitting, since the expected width is built
    // from it.
    const float labelWidth = button->getLabel()->getBoundingBox().size.width;
    CommonRichLabelMessageBoxUI::adjustmentButtonArranged(button, row.frame);
    EXPECT_EQ(button->getIcon()->isVisible(), row.iconShown);
    // An unknown frame adds no width, although its icon counts as shown.
    const float iconWidth = std::string(row.frame) == "icon_small.png"  ? 40.0f
                            : std::string(row.frame) == "icon_wide.png" ? 300.0f
                                                                         : 0.0f;
    // The content is icon, 60 of spacing and label, with 218 as the floor. For a label 50 wide,
    // the small icon gives 40 + 60 + 50 = 150, so 218 holds; the wide one gives 300 + 60 + 50 =
    // 410.
    const float wanted = std::max(218.0f, iconWidth + 60.0f + labelWidth);
    EXPECT_FLOAT_EQ(button->getContentSize().width, wanted);
    EXPECT_GE(button->getContentSize().width, 218.0f);
    EXPECT_FLOAT_EQ(button->getContentSize().height, 80.0f);
    // Taken off so that the next row's button does not share the layer with this one.
    button->removeFromParent();
  }
}

// For both kinds of box: a confirm whose callback shows another box.
TEST_F(RichMessageBoxTest, AConfirmThatPushesAnotherBoxLeavesOnlyThePushedBoxOnTopWithTheMaskUnderIt) {
  for (const bool rich : {false, true}) {
    SCOPED_TRACE(rich ? "rich box" : "message box");
    int answers = 0;
    _MsgData first;
    first.content = "first";
    first.okText = "OK";
    // Runs while the first box is being answered, so the new box is pushed in the middle of the
    // old one's closing.
    first.okCallback = [&] {
      ++answers;
      _MsgData next;
      next.content = "pushed";
      next.okText = "Fine";
      PopUpViewManager::showMessage(next);
    };
    BaseView* answered = nullptr;
    if (rich) {
      answered = showRich(first);
    } else {
      // This call's result is not used here; the box is fetched from the top of the stack once it
      // has settled.
      PopUpViewManager::showMessage(first);
      ui_.step(0.5);
      answered = ui_.top<CommonMessageBoxUI>();
    }
    ASSERT_NE(answered, nullptr);
    tap(find(answered, rich ? "m_oneBtn" : "m_okBtn"));
    // Checked before any step: the answered box must have left during the tap itself, not in a
    // later frame.
    EXPECT_FALSE(stack().viewIsExist(answered)) << "gone at once";
    ui_.step(0.5);
    // Only the pushed box is left. It is a plain message box in both rows, whichever kind was
    // answered.
    ASSERT_EQ(viewIds(), std::vector<int>{1});
    auto* pushed = ui_.top<CommonMessageBoxUI>();
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(pushed->getContentLabel()->getString(), "pushed");
    ASSERT_NE(stack().getMaskLayer(), nullptr);
    EXPECT_EQ(stack().getMaskLayer()->getParent(), stack().getBackPanel()) << "the mask under the pushed box";

    // Closing the pushed box must empty the stack; an answered box that was merely hidden would
    // come back here.
    tap(find(pushed, "m_okBtn"));
    ui_.step(0.5);
    EXPECT_TRUE(stack().getPanels().empty()) << "no answered box shows again";
    EXPECT_EQ(answers, 1);
  }
}

TEST_F(RichMessageBoxTest, TheGoldOfferConfirmedWithDiamondsShortAndRechargeOpenLeavesOnlyTheRechargePrompt) {
  testsupport::TempDir tables;
  screentest::writeTwoGoldADiamondTable(tables);
  std::vector<std::string> paths = ui_.files().getSearchPaths();
  // Put ahead of the existing paths so that this table is found first, and done before the
  // recharge info below is asked for a price.
  paths.insert(paths.begin(), tables.path());
  ui_.files().setSearchPaths(paths);
  // At two gold a diamond, 300 gold cost 150 diamonds, the price the balance below is set against.
  ASSERT_EQ(RechargeInfo::instance(true)->getDiamondPayToGold(300), 150);
  PlayerInfo* player = PlayerInfo::instance(true);
  player->setGold(0);
  // One diamond short of the 150 needed, the nearest balance that must still be refused.
  player->setDiamond(149);
  player->setOpenRecharge(true);
  int paid = 0;
  // With no gold the check fails at once and shows the offer; the callback would run only on a
  // completed payment.
  EXPECT_FALSE(PopUpViewManager::haveEnoughCurrency(3, 300, true, [&] { ++paid; }));
  ui_.step(0.5);
  auto* offer = ui_.top<CommonMessageBoxUI>();
  ASSERT_NE(offer, nullptr);
  ASSERT_EQ(offer->getViewID(), 65);
  tap(find(offer, "m_okBtn"));
  ui_.step(0.5);
  // Confirming must not pay, since 149 does not cover 150. The offer with id 65 gives way to the
  // prompt with id 1, which is the only view left.
  EXPECT_EQ(paid, 0);
  ASSERT_EQ(viewIds(), std::vector<int>{1});
  EXPECT_EQ(ui_.top<CommonMessageBoxUI>()->getContentLabel()->getString(), "Diamonds short");
}

}  // namespace
