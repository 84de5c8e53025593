// The hall tutorial on code-made anchors named as the hall screens name their
// buttons, driven by the tutorial manager's own timer and by taps.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/EfRichText.h"
#include "Common/viewCorrelation/BaseView.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/base/RefPtr.h"
#include "engine/clipping/ClippingNode.h"
#include "engine/draw/LayerColor.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"
#include "guide/ArrowTipUI.h"
#include "guide/DialogUI.h"
#include "guide/GetSoldierUI.h"
#include "guide/GuideFixture.h"
#include "guide/GuideManage.h"
#include "guide/GuideMaskLayer.h"
#include "guide/HallGuide.h"
#include "info/HaveSoldierInfo.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/HallBattleUI/MarkButton.h"

namespace {

// A hall tutorial that writes down the anchor buttons it presses.
class PressRecordingHallGuide : public HallGuide {
 public:
  // Kept in press order. The pointers are only compared, never followed.
  std::vector<engine::Node*> pressed;

 protected:
  // Notes the button first and then runs the real press, so a test can check both the chosen
  // button and what the press causes.
  void pressAnchorButton(engine::Node* button) override {
    pressed.push_back(button);
    HallGuide::pressAnchorButton(button);
  }
};

// Writes down the touch events a feature button hands on.
class RecordingMarkButtonDelegate : public MarkButtonDelegate {
 public:
  std::vector<int> events;
  void onButtonTouchEvent(engine::Node* /*button*/, int controlEvent) override { events.push_back(controlEvent); }
};

// A screen on the popup stack with the view id of a hall screen.
class StandInView : public BaseView {};

// The guide advances only when time is played, so most checks follow a step of the clock. Members
// are destroyed in reverse order: guide_ lets go of the tutorial first, and the screen harness
// goes last.
class HallGuideTest : public ::testing::Test {
 protected:
  // The scene has to be open before root_ can be added to it, and the language is loaded before
  // any tutorial text is looked up.
  HallGuideTest() {
    screens_.openScreenScene();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    root_ = engine::Node::create();
    screens_.scene()->addChild(root_);
    soldierButton_ = anchorAt("guide_hall_soldierUI_btn", engine::Vec2(300, 200));
  }
  // Owned units are kept in a singleton. The assembly test fills it with unit 22002, which would
  // end that lesson at once in a later run.
  ~HallGuideTest() override { Singleton<HaveSoldierInfo>::singletonClearFunc(); }

  // A named anchor at a point, holding its button (tag 1).
  engine::Node* anchorAt(const std::string& name, const engine::Vec2& at) {
    engine::Node* anchor = engine::Node::create();
    anchor->setName(name);
    // The size counts: the arrow is compared with the anchor's world centre, which depends on it.
    // The button inside has no size of its own.
    anchor->setContentSize(engine::Size(120, 60));
    anchor->setPosition(at);
    engine::Node* button = engine::Node::create();
    button->setTag(HallGuide::kAnchorButtonTag);
    anchor->addChild(button);
    root_->addChild(anchor);
    return anchor;
  }
  // Builds a tutorial at the given step and hands it to the manager. The new object starts with
  // one reference, guide_ adds a second, and release() gives up the first, so guide_ keeps it
  // alive. The checks are EXPECTs because a fatal ASSERT cannot be used in a function that returns
  // a value.
  PressRecordingHallGuide* start(int firstStep) {
    auto* guide = new PressRecordingHallGuide();
    guide_ = guide;
    guide->release();
    guide->setRootNode(root_);
    EXPECT_TRUE(guide->init());
    guide->setGuideId(firstStep);
    EXPECT_TRUE(GuideManage::instance(true)->addGuide(guide));
    screens_.step(0.1);  // the manager's first tick starts the step
    return guide;
  }
  void openView(int viewId) {
    auto* view = engine::createAutoreleased<StandInView>();
    view->applyOption(BaseViewOption::FullScreen(viewId));
    view->pushSelfToViewStack();
  }
  // Gives 0 when the tutorial has no current row, so a comparison with a step id fails cleanly
  // instead of following a null pointer.
  int currentStep() const { return guide_->getConfig() ? guide_->getConfig()->id : 0; }

  testsupport::ScreenHarness screens_;
  guidetest::GuideTable table_;
  engine::Node* root_ = nullptr;
  engine::Node* soldierButton_ = nullptr;
  engine::RefPtr<PressRecordingHallGuide> guide_;
};

TEST_F(HallGuideTest, AnArrowStepWithTipEightDimsAndShowsItsTextAndTipZeroShowsNeither) {
  HallGuide* guide = start(200);
  ArrowTipUI* arrow = guide->getArrow();
  EXPECT_TRUE(testsupport::isShown(arrow));
  EXPECT_EQ(arrow->getTag(), HallGuide::kArrowTag);
  EXPECT_EQ(arrow->getTipLabel()->getString(), LanguageManager::instance(true)->getLanguage("GuideArrowTip_8"));
  EXPECT_TRUE(arrow->getMask()->isVisible());
  EXPECT_TRUE(GuideManage::instance(true)->getMaskLayer()->getLayerTouchEnabled());
  const engine::Vec2 centre = testsupport::worldCentre(soldierButton_);
  EXPECT_FLOAT_EQ(arrow->getPositionX(), centre.x);
  EXPECT_FLOAT_EQ(arrow->getPositionY(), centre.y);

  testsupport::tap(arrow->m_clickBtn);  // click type 3: the next step
  // The tap asks for the next step, and the manager's following tick is given time to start it:
  // 200 becomes 201.
  screens_.step(0.1);
  EXPECT_EQ(currentStep(), 201);
  EXPECT_TRUE(testsupport::isShown(arrow));
  EXPECT_FALSE(arrow->getMask()->isVisible());
  EXPECT_FALSE(arrow->getTipLabel()->isVisible());
  EXPECT_FALSE(arrow->m_linkNode->isVisible());
  EXPECT_FLOAT_EQ(arrow->getPositionX(), 300.0f) << "no anchor: the row's point";
  EXPECT_FLOAT_EQ(arrow->getPositionY(), 200.0f);
  EXPECT_FALSE(GuideManage::instance(true)->getMaskLayer()->getLayerTouchEnabled());
  // Row 201 is the last of its chain, so this tap ends the tutorial directly, with no further tick
  // needed.
  testsupport::tap(arrow->m_clickBtn);
  EXPECT_TRUE(guide->getIsEnd());
  EXPECT_FALSE(arrow->isVisible());
}

TEST_F(HallGuideTest, AClickThroughArrowStepIsSkippedAtOnceWhileRecovering) {
  auto* guide = new PressRecordingHallGuide();
  // Holds a second reference before release() drops the first. In the other order the count would
  // reach zero and the guide would be deleted.
  engine::RefPtr<PressRecordingHallGuide> kept(guide);
  guide->release();
  guide->setRootNode(root_);
  ASSERT_TRUE(guide->init());
  guide->setGuideId(200);
  // Run by hand rather than through the manager, so no tick is involved: within this one call step
  // 200 is passed over and 201 becomes the current row, with the arrow still hidden.
  guide->run(GuideBase::RunType_Recover);
  EXPECT_TRUE(guide->getExecute());
  EXPECT_EQ(guide->getConfig()->id, 201);
  EXPECT_FALSE(guide->getArrow()->isVisible());
}

TEST_F(HallGuideTest, PressTypeFivePressesTheAnchorsButtonAndLeavingTheHallScreenClosesTheDialog) {
  // The hall main view has to be on top before the step starts, because this step watches which
  // screen is uppermost.
  openView(static_cast<int>(HallGuide::kHallMainViewId));
  PressRecordingHallGuide* guide = start(210);
  ArrowTipUI* arrow = guide->getArrow();
  testsupport::tap(arrow->m_clickBtn);
  ASSERT_EQ(guide->pressed.size(), 1u);
  EXPECT_EQ(guide->pressed[0], soldierButton_->getChildByTag(HallGuide::kAnchorButtonTag));

  screens_.step(0.1);
  EXPECT_TRUE(arrow->isVisible()) << "the hall main screen is on top";
  // Puts a leftover line into the dialog and opens it, so that there is something to close and
  // empty when view 30 covers the hall.
  guide->getDialog()->dialogList = {"#fdc=1#stale#/fdc#"};
  guide->getDialog()->playEnterAnim(false);
  openView(30);
  screens_.step(0.1);
  EXPECT_FALSE(arrow->isVisible());
  EXPECT_TRUE(guide->getDialog()->isExit());
  EXPECT_TRUE(guide->getDialog()->dialogList.empty());

  // With the hall main view back on top the arrow would be due again, but an anchor of this name
  // keeps it hidden. The step ends only when the confirm anchor appears as well.
  anchorAt("guide_hall_prepare_ui", engine::Vec2(10, 10));
  PopUpViewManager::instance(true)->removeAllViews();
  openView(static_cast<int>(HallGuide::kHallMainViewId));
  screens_.step(0.1);
  EXPECT_FALSE(arrow->isVisible()) << "the ready check is open";
  anchorAt("guide_hall_confirm", engine::Vec2(20, 20));
  screens_.step(0.1);
  EXPECT_TRUE(guide->getIsEnd());
}

TEST_F(HallGuideTest, PressTypeFiveOnAFeatureButtonReleasesItInsideAndTellsItsDelegate) {
  openView(static_cast<int>(HallGuide::kHallMainViewId));
  // The plain button has to go first: both carry the same tag, and the lookup by tag could return
  // the old one.
  soldierButton_->removeChildByTag(HallGuide::kAnchorButtonTag);
  MarkButton* feature = MarkButton::showUI();
  ASSERT_NE(feature, nullptr);
  feature->setTag(HallGuide::kAnchorButtonTag);
  RecordingMarkButtonDelegate delegate;
  feature->setMarkButtonDelegate(&delegate);
  soldierButton_->addChild(feature);

  PressRecordingHallGuide* guide = start(210);
  testsupport::tap(guide->getArrow()->m_clickBtn);
  ASSERT_EQ(guide->pressed.size(), 1u);
  EXPECT_EQ(guide->pressed[0], feature);
  EXPECT_EQ(delegate.events, std::vector<int>{MarkButton::kReleaseInside});
  // The delegate is a local variable while the button lives on in the scene tree, so the link is
  // cut before the delegate goes out of scope.
  feature->setMarkButtonDelegate(nullptr);
}

TEST_F(HallGuideTest, ADialogStepShowsBothTextsAndEndsAfterTheSecondTap) {
  HallGuide* guide = start(220);
  DialogUI* dialog = guide->getDialog();
  EXPECT_TRUE(testsupport::isShown(dialog->m_npcNode));
  EXPECT_TRUE(testsupport::isShown(dialog->m_maskBg));
  LanguageManager* language = LanguageManager::instance(true);
  EXPECT_EQ(dialog->getPrinter().getRichText()->getString(), language->getLanguage("GuideDialog_hall_1"));
  // Gives the first text time to play before the tap. The same wait after the second text shows
  // that time alone does not end the step; only the tap does.
  screens_.step(2.0);
  testsupport::tap(dialog->m_nextBtn);
  EXPECT_EQ(dialog->getPrinter().getRichText()->getString(), language->getLanguage("GuideDialog_hall_2"));
  screens_.step(2.0);
  EXPECT_FALSE(guide->getIsEnd());
  testsupport::tap(dialog->m_nextBtn);
  screens_.step(0.1);
  EXPECT_TRUE(guide->getIsEnd());
}

TEST_F(HallGuideTest, AMissingDialogKeyIsSkippedAndThePlainBoxShowsTheRest) {
  HallGuide* guide = start(221);
  DialogUI* dialog = guide->getDialog();
  EXPECT_FALSE(testsupport::isShown(dialog->m_npcNode)) << "column 9 set: no role figure";
  EXPECT_EQ(dialog->getPrinter().getRichText()->getString(),
            LanguageManager::instance(true)->getLanguage("GuideDialog_hall_2"));
  // The missing key leaves no empty entry behind. The one text that exists has already been taken
  // out of the list for display, so nothing is left waiting.
  EXPECT_TRUE(dialog->dialogList.empty());
  EXPECT_GT(dialog->getPrinter().getLineCount(), 0);
}

TEST_F(HallGuideTest, TheNewUnitStepEndsWhenTheShowIsClosed) {
  HallGuide* guide = start(230);
  GetSoldierUI* show = guide->getSoldierShow();
  EXPECT_TRUE(show->isVisible());
  EXPECT_EQ(show->getUnitType(), 22002);
  // The show is given two seconds to play before its return button is tapped.
  screens_.step(2.0);
  testsupport::tap(show->getReturnButton());
  screens_.step(0.1);
  EXPECT_TRUE(guide->getIsEnd());
  EXPECT_FALSE(show->isVisible());
}

TEST_F(HallGuideTest, TheAssemblyLessonPointsByTheTopScreenAndEndsOnceTheUnitIsOwned) {
  // This anchor exists from the start, yet the arrow moves to it only once the soldier info view
  // is on top: the target follows the uppermost screen on each tick.
  engine::Node* infoButton = anchorAt("guide_soldierInfoUI_assemble_1_btn", engine::Vec2(900, 500));
  openView(static_cast<int>(HallGuide::kHallMainViewId));
  HallGuide* guide = start(240);
  screens_.step(0.1);
  ArrowTipUI* arrow = guide->getArrow();
  EXPECT_TRUE(arrow->isVisible());
  EXPECT_EQ(arrow->getTipLabel()->getString(), LanguageManager::instance(true)->getLanguage("GuideArrowTip_24"));
  openView(static_cast<int>(HallGuide::kSoldierInfoViewId));
  screens_.step(0.1);
  EXPECT_FLOAT_EQ(arrow->getPositionX(), testsupport::worldCentre(infoButton).x);
  openView(static_cast<int>(HallGuide::kSoldierAssembleViewId));
  screens_.step(0.1);
  EXPECT_FALSE(arrow->isVisible()) << "no anchor of that screen";
  EXPECT_FALSE(guide->getIsEnd());

  // The unit is handed over as the server's list would bring it. Its UT of 22002 is what the
  // lesson waits for, so the next tick ends it even though the assembly screen, which has no
  // anchor, is still on top.
  rapidjson::Document owned;
  owned.Parse(R"({"L":[{"UT":22002}]})");
  HaveSoldierInfo::instance(true)->initInfo(owned);
  screens_.step(0.1);
  EXPECT_TRUE(guide->getIsEnd());
}

}  // namespace
