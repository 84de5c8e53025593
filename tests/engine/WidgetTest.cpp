/*
 * Drives the scroll view, edit box, slider, web view and list view with simulated touches and
 * direct calls, then checks their state and the order of their callbacks. Tests that need a scene
 * call runScene, add the widget, send touches through the shared dispatcher and step frames by
 * hand, so that animation and layout advance by known times. Delegates and lambdas write to logs
 * local to a test, which are compared as whole sequences where order matters. The dispatcher is
 * one instance for all tests, so the fixture empties it after each of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/draw/LayerColor.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/WebView.h"

namespace {

using engine::RefPtr;
using engine::Size;
using engine::Vec2;

class WidgetTest : public EngineTest {
 protected:
  void TearDown() override {
    // The dispatcher outlives the test, so a listener left here would receive the touches of the
    // next one.
    engine::TouchDispatcher::getInstance().removeAllListeners();
    EngineTest::TearDown();
  }
  engine::TouchDispatcher& touches() { return engine::TouchDispatcher::getInstance(); }
};

// Scroll and zoom calls are only counted; the two ends of a scroll go into one log, so that their
// order can be checked.
class LoggingScrollDelegate : public engine::ScrollViewDelegate {
 public:
  void scrollViewDidScroll(engine::ScrollView*) override { ++scrolls; }
  void scrollViewDidZoom(engine::ScrollView*) override { ++zooms; }
  void scrollViewDidEndScroll(engine::ScrollView*) override { log.push_back("ended"); }
  void scrollViewDidStopScrolling(engine::ScrollView*) override { log.push_back("stopped"); }
  int scrolls = 0;
  int zooms = 0;
  std::vector<std::string> log;
};

// A 100 × 100 view onto 400 × 300 content at the origin of a running scene.
engine::ScrollView* makeScrollView(engine::Scene* scene, LoggingScrollDelegate& delegate) {
  // The view keeps its default position, so touches with x and y between 0 and 100 land on it.
  engine::ScrollView* view = engine::ScrollView::create(Size(100, 100));
  view->setContentSize(Size(400, 300));
  // The view is given the address only, so the delegate has to live through every touch and frame
  // step that may call it.
  view->setDelegate(&delegate);
  scene->addChild(view);
  return view;
}

TEST_F(WidgetTest, ScrollViewOffsetsClampWithoutBounceAndSpringBackWithIt) {
  engine::Scene* scene = runScene();
  LoggingScrollDelegate delegate;
  engine::ScrollView* view = makeScrollView(scene, delegate);
  // The lowest offset is view size minus content size: 100 - 400 = -300 across and 100 - 300 =
  // -200 up.
  EXPECT_EQ(view->minContainerOffset(), Vec2(-300, -200));
  EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));

  view->setBounceable(false);
  // Each axis is clamped by itself: 50 is above the maximum and becomes 0, -500 is below the
  // minimum and becomes -200.
  view->setContentOffset(Vec2(50, -500));
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -200));

  // With bounce a drag past the end is allowed, and the release springs back.
  view->setBounceable(true);
  // Undoes the clamped -200, so that the drag starts from a known offset.
  view->setContentOffset(Vec2(0, 0));
  touches().touchBegan(0, Vec2(50, 50));
  touches().touchMoved(0, Vec2(60, 50));   // passes the 7-point threshold, does not move yet
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
  EXPECT_TRUE(view->isTouchMoved());
  // The distance counts from the point where the threshold was passed, 90 - 60 = 30, not from the
  // first touch, which would give 40.
  touches().touchMoved(0, Vec2(90, 50));   // 30 points right: beyond the left end
  EXPECT_EQ(view->getContentOffset(), Vec2(30, 0));
  touches().touchEnded(0, Vec2(90, 50));
  // Two seconds of frames, enough for the spring back to finish and report its stop.
  stepFrames(120, 1.0f / 60.0f);
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
  // An assertion that ends the test, because the next lines index the log.
  ASSERT_EQ(delegate.log.size(), 2u);
  EXPECT_EQ(delegate.log[0], "ended");
  EXPECT_EQ(delegate.log[1], "stopped");
  // Only a lower bound, so the test does not fix how many steps the spring back takes.
  EXPECT_GT(delegate.scrolls, 3);
}

TEST_F(WidgetTest, ScrollViewDirectionLimitsDragsAndTouchesOutsideAreRefused) {
  engine::Scene* scene = runScene();
  LoggingScrollDelegate delegate;
  engine::ScrollView* view = makeScrollView(scene, delegate);
  view->setDirection(engine::ScrollView::Direction::Vertical);
  view->setBounceable(false);
  // The finger goes 40 points left and 70 up. An x offset of -40 would be within the limits, so x
  // stays 0 only because of the direction.
  touches().drag(Vec2(50, 20), Vec2(10, 90), 7);
  EXPECT_FLOAT_EQ(view->getContentOffset().x, 0.0f);
  EXPECT_GT(view->getContentOffset().y, 0.0f - 1.0f);  // clamped at the top end (0)

  // From the lowest offset an upward drag has room to move, so an unchanged offset below means the
  // touch was refused, not clamped.
  view->setContentOffset(Vec2(0, -200));
  touches().drag(Vec2(150, 50), Vec2(150, 90), 4);  // outside the view
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -200));

  // Disabled touch: nothing moves.
  view->setTouchEnabled(false);
  touches().drag(Vec2(50, 20), Vec2(50, 90), 4);
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -200));
}

TEST_F(WidgetTest, ScrollViewZoomKeepsWithinLimitsAndTheCentreInPlace) {
  engine::Scene* scene = runScene();
  LoggingScrollDelegate delegate;
  engine::ScrollView* view = makeScrollView(scene, delegate);
  view->setMinScale(0.8f);
  view->setMaxScale(1.0f);
  // The view's centre (50, 50) now lies over content point 50 + 100 = 150 on both axes. Keeping it
  // there at scale 0.8 needs an offset of 50 - 150 × 0.8 = -70, which is inside the limits, so
  // clamping does not disturb the check.
  view->setContentOffset(Vec2(-100, -100));
  view->setZoomScale(0.5f);  // clamped to 0.8
  EXPECT_FLOAT_EQ(view->getZoomScale(), 0.8f);
  // The content point under the centre (150, 150) is still under it.
  const Vec2 centreInContent = view->getContainer()->convertToNodeSpace(Vec2(50, 50));
  EXPECT_NEAR(centreInContent.x, 150.0f, 1e-3f);
  EXPECT_NEAR(centreInContent.y, 150.0f, 1e-3f);
  // The clamped request still counts as one zoom.
  EXPECT_EQ(delegate.zooms, 1);

  view->setZoomScaleInDuration(1.0f, 4.0f);
  // Two of the four seconds pass, half of the way from 0.8 to 1.0.
  stepFrames(2, 1.0f);
  EXPECT_NEAR(view->getZoomScale(), 0.9f, 1e-4f);
  // Five seconds in all, one past the end: the scale must stop at its target and not run on.
  stepFrames(3, 1.0f);
  EXPECT_FLOAT_EQ(view->getZoomScale(), 1.0f);
  // A timed zoom reports its end through the same callback as a scroll that comes to rest.
  EXPECT_EQ(delegate.log.back(), "stopped");
}

TEST_F(WidgetTest, TwoFingersZoomTheContentUpToTheLimit) {
  engine::Scene* scene = runScene();
  LoggingScrollDelegate delegate;
  engine::ScrollView* view = makeScrollView(scene, delegate);
  view->setMinScale(0.5f);
  view->setMaxScale(1.5f);
  touches().touchBegan(0, Vec2(40, 50));
  touches().touchBegan(1, Vec2(60, 50));   // 20 points apart
  // The scale follows the ratio of the finger distances, 30 / 20 = 1.5, which is just the maximum.
  touches().touchMoved(1, Vec2(70, 50));   // 30 apart: 1.5×
  EXPECT_NEAR(view->getZoomScale(), 1.5f, 1e-4f);
  // The fingers are now 50 apart, 2.5 times the starting distance.
  touches().touchMoved(1, Vec2(90, 50));   // wider still: held at the limit
  EXPECT_FLOAT_EQ(view->getZoomScale(), 1.5f);
  touches().touchEnded(1, Vec2(90, 50));
  touches().touchEnded(0, Vec2(40, 50));
  EXPECT_EQ(view->getTouchCount(), 0u);
  // The second move leaves the scale as it was, so the test asks for at least one call and no
  // exact number.
  EXPECT_GE(delegate.zooms, 1);
}

TEST_F(WidgetTest, ScrollViewChildrenGoIntoTheContainer) {
  engine::Scene* scene = runScene();
  LoggingScrollDelegate delegate;
  engine::ScrollView* view = makeScrollView(scene, delegate);
  engine::Node* child = engine::Node::create();
  // Order and tag are handed on with the child, so the container finds it by tag 7.
  view->addChild(child, 0, 7);
  EXPECT_EQ(child->getParent(), view->getContainer());
  EXPECT_EQ(view->getContainer()->getChildByTag(7), child);
  // Removal through the view has to reach the container too, since the child's parent is not the
  // view.
  view->removeChild(child);
  EXPECT_EQ(view->getContainer()->getChildrenCount(), 0u);
}

// Stores the text with each change, so the log shows what the box held at every step and not only
// at the end.
class RecordingEditDelegate : public engine::EditBoxDelegate {
 public:
  void editBoxEditingDidBegin(engine::EditBox*) override { log.push_back("began"); }
  void editBoxTextChanged(engine::EditBox*, const std::string& text) override { log.push_back("changed " + text); }
  void editBoxEditingDidEndWithAction(engine::EditBox*, EndAction action) override {
    // Only Return is told apart; every other way to end editing is logged as "ended other".
    log.push_back(action == EndAction::Return ? "ended return" : "ended other");
  }
  void editBoxReturn(engine::EditBox*) override { log.push_back("return"); }
  std::vector<std::string> log;
};

TEST_F(WidgetTest, EditBoxTypingObeysModeAndLengthAndTheDelegateHearsEachStep) {
  engine::Scene* scene = runScene();
  engine::EditBox* box = engine::EditBox::create(Size(300, 60), nullptr);
  RecordingEditDelegate delegate;
  box->setDelegate(&delegate);
  box->setMaxLength(6);
  box->setInputMode(engine::EditBox::InputMode::Numeric);
  box->setReturnType(engine::EditBox::KeyboardReturnType::Done);
  box->setPosition(150, 100);
  scene->addChild(box);

  box->insertText("12");  // not editing: ignored
  EXPECT_EQ(box->getText(), "");
  // The tap at the box's position starts editing; from here on inserted text is accepted.
  touches().tap(Vec2(150, 100));
  EXPECT_TRUE(box->isEditing());
  // Numeric mode drops the letter and keeps the rest of the same insert, which gives 123.
  box->insertText("12a3");
  // Three places are left of the six, so 456 goes in and 78 is cut off.
  box->insertText("45678");
  box->deleteBackward();
  // Return also closes the editing, as the check of isEditing below shows.
  box->pressReturn();
  EXPECT_EQ(box->getText(), "12345");
  EXPECT_FALSE(box->isEditing());
  // One change per call, not per character, and nothing for the insert made before editing began.
  // The end of editing is reported before the return.
  EXPECT_EQ(delegate.log, (std::vector<std::string>{"began", "changed 123", "changed 123456", "changed 12345",
                                                    "ended return", "return"}));
  // Although create was given nullptr, the box has a background, and it is as large as the box.
  EXPECT_EQ(box->getBackground()->getContentSize(), Size(300, 60));

  // Centred text sits in the middle of the box.
  box->setTextHorizontalAlignment(engine::TextHAlignment::Center);
  box->setFont("Arial", 20);
  // The five characters left, 12345, are 10 points wide each at this font size, so the line starts
  // at (300 - 50) / 2 = 125.
  EXPECT_EQ(box->getTextLabel()->getLineOrigin(0).x, (300.0f - 5 * 10.0f) / 2.0f);
}

TEST_F(WidgetTest, EditBoxPasswordsShowBulletsAndOnlyOneBoxEditsAtATime) {
  engine::Scene* scene = runScene();
  engine::EditBox* account = engine::EditBox::create(Size(200, 40), nullptr);
  engine::EditBox* password = engine::EditBox::create(Size(200, 40), nullptr);
  RecordingEditDelegate accountLog;
  account->setDelegate(&accountLog);
  password->setInputFlag(engine::EditBox::InputFlag::Password);
  password->setMaxLength(12);
  password->setPlaceHolder("password");
  scene->addChild(account);
  scene->addChild(password);

  // With no text set the placeholder shows as it is; the password flag does not turn it into
  // bullets.
  EXPECT_EQ(password->getDisplayText(), "password");
  // Six letters and one character of three UTF-8 bytes: nine bytes, but seven bullets, so the mask
  // has to count characters.
  password->setText("secret\xE5\xAF\x86");  // 7 characters
  EXPECT_EQ(password->getText(), "secret\xE5\xAF\x86");
  std::string bullets;
  for (int i = 0; i < 7; ++i) bullets += "\xE2\x97\x8F";
  EXPECT_EQ(password->getDisplayText(), bullets);
  // The label must not hold the clear text either, as it is what gets drawn.
  EXPECT_EQ(password->getTextLabel()->getString().find("secret"), std::string::npos);

  account->openKeyboard();
  password->setVisible(false);
  // Opening the second box ends the first one's editing, which its delegate hears as an end
  // without Return.
  password->openKeyboard();  // a hidden box still opens from code
  EXPECT_TRUE(password->isEditing());
  EXPECT_FALSE(account->isEditing());
  EXPECT_EQ(accountLog.log, (std::vector<std::string>{"began", "ended other"}));
  EXPECT_EQ(engine::EditBox::getEditingBox(), password);
  // Leaving the scene also ends the box's role as the editing one, so getEditingBox does not hand
  // out a removed box.
  password->removeFromParent();
  EXPECT_EQ(engine::EditBox::getEditingBox(), nullptr);

  // setText obeys the maximum length.
  account->setMaxLength(3);
  account->setText("abcdef");
  EXPECT_EQ(account->getText(), "abc");
}

TEST_F(WidgetTest, SliderTakesItsPercentFromTouchesAndCode) {
  engine::Scene* scene = runScene();
  engine::Slider* slider = engine::Slider::create();
  slider->setScale9Enabled(true);
  // At 900 points wide with a maximum of 100, one percent is 9 points.
  slider->setContentSize(Size(900, 12));
  slider->setMaxPercent(100);
  slider->setPosition(450, 50);  // spans x 0..900
  std::vector<int> changes;
  // The two listeners are told apart by the type of the second parameter; adding one does not
  // replace the other.
  slider->addEventListener([&changes](engine::Slider*, int percent) { changes.push_back(percent); });
  // The event listener hears the ball put down, each change and the ball let go.
  std::vector<engine::Slider::EventType> events;
  slider->addEventListener([&events](engine::Slider*, engine::Slider::EventType type) { events.push_back(type); });
  scene->addChild(slider);

  // 225 / 9 = 25: putting the finger down already sets the percent, before any move.
  touches().touchBegan(0, Vec2(225, 50));
  touches().touchMoved(0, Vec2(450, 52));
  // 460 / 9 is about 51.1 and is reported as the whole number 51.
  touches().touchMoved(0, Vec2(460, 52));   // 51: a change
  touches().touchMoved(0, Vec2(2000, 52));  // beyond the end: 100
  touches().touchMoved(0, Vec2(2100, 52));  // still 100: no change
  touches().touchEnded(0, Vec2(2000, 52));
  EXPECT_EQ(changes, (std::vector<int>{25, 50, 51, 100}));
  using Event = engine::Slider::EventType;
  // The ball-down event comes before the change that the same touch causes.
  EXPECT_EQ(events, (std::vector<Event>{Event::SlideBallDown, Event::PercentChanged, Event::PercentChanged,
                                        Event::PercentChanged, Event::PercentChanged, Event::SlideBallUp}));

  slider->setEnabled(false);
  // On an enabled slider this tap would give 90 / 9 = 10.
  touches().tap(Vec2(90, 50));
  EXPECT_EQ(slider->getPercent(), 100);
  // Disabling stops touches only: code can still set the percent, which is held between 0 and the
  // maximum.
  slider->setPercent(140);
  EXPECT_EQ(slider->getPercent(), 100);
  slider->setPercent(-3);
  EXPECT_EQ(slider->getPercent(), 0);
  EXPECT_FALSE(slider->loadBarTexture("battleUI/none.png", engine::Slider::TextureSource::SpriteFrame));
}

TEST_F(WidgetTest, WebViewRecordsWhatItShowsAndFiresOnlyItsOwnScheme) {
  // This view is never added to a scene, so the RefPtr is what keeps it alive through the test.
  RefPtr<engine::WebView> view = engine::WebView::create();
  std::vector<std::string> log;
  view->setOnShouldStartLoading([&log](engine::WebView*, const std::string& url) {
    log.push_back("should " + url);
    // The answer decides whether the load goes ahead: an address that contains "blocked" is
    // refused.
    return url.find("blocked") == std::string::npos;
  });
  view->setOnDidFinishLoading([&log](engine::WebView*, const std::string& url) { log.push_back("finished " + url); });
  view->setOnDidFailLoading([&log](engine::WebView*, const std::string& url) { log.push_back("failed " + url); });
  view->setOnJSCallback([&log](engine::WebView*, const std::string& url) { log.push_back("script " + url); });
  view->setJavascriptInterfaceScheme("mylink");
  view->setScalesPageToFit(true);

  view->loadURL("https://notice.example/today");
  // The test itself plays the end of a load; finishLoading and failLoading pass it on to the
  // matching callback.
  view->finishLoading();
  view->loadURL("https://blocked.example/");
  view->loadHTMLString("<p>hi</p>", "");
  view->failLoading();
  EXPECT_TRUE(view->fireScriptCallback("mylink://close"));
  EXPECT_FALSE(view->fireScriptCallback("javascript:alert(1)"));
  // The whole scheme has to match: mylinkx starts with mylink but is a different scheme, so
  // nothing fires.
  EXPECT_FALSE(view->fireScriptCallback("mylinkx://close"));

  EXPECT_EQ(log, (std::vector<std::string>{"should https://notice.example/today", "finished https://notice.example/today",
                                           "should https://blocked.example/", "should ", "failed ",
                                           "script mylink://close"}));
  // The refused address is asked about but not recorded, which leaves the first page and the HTML
  // string.
  ASSERT_EQ(view->getRequests().size(), 2u);
  EXPECT_EQ(view->getRequests()[1].kind, engine::WebView::Request::Kind::Html);
  EXPECT_EQ(view->getRequests()[1].content, "<p>hi</p>");
}

TEST_F(WidgetTest, ListViewStacksItemsFromTheTopWithTheirMargin) {
  engine::Scene* scene = runScene();
  engine::ListView* list = engine::ListView::create(Size(200, 100));
  list->setItemsMargin(10);
  list->setBounceable(false);
  scene->addChild(list);
  for (int i = 0; i < 3; ++i) {
    engine::Node* item = engine::LayerColor::create(engine::Color4B(), 100, 40);
    list->pushBackCustomItem(item);
  }
  EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 0));  // laid out on the next step
  // A step of zero seconds is enough, since the layout waits for a frame and not for time to pass.
  stepFrames(1, 0.0f);
  // 3 × 40 + 2 × 10 = 140 high; item 0 at the top, centred across.
  EXPECT_EQ(list->getContainer()->getContentSize(), Size(200, 140));
  // Across (200 - 100) / 2 = 50; up 140 - 40 = 100, as y grows upward and the first item is the
  // highest.
  EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(50, 100));
  EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(50, 0));
  // The view's 100 minus the content's 140 gives -40, the offset at which the upper edges meet.
  EXPECT_EQ(list->getContentOffset(), Vec2(0, -40));  // showing the top

  // The later item moves up by one index, so the former item 2 is item 1 below.
  list->removeItem(1);
  // Lays out at once, without waiting for a frame.
  list->doLayout();
  // 90 points of items in a container of at least the view's 100, from the top.
  EXPECT_EQ(list->getContainer()->getContentSize(), Size(200, 100));
  // 100 - 40 = 60 for the first item, then 60 - 10 - 40 = 10 for the second; the 10 spare points
  // stay at the bottom.
  EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(50, 60));
  EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(50, 10));
  // An index past the end gives nullptr.
  EXPECT_EQ(list->getItem(5), nullptr);
  list->removeAllItems();
  // The layout must also cope with a list that has no items.
  list->doLayout();
  EXPECT_TRUE(list->getItems().empty());
}

}  // namespace
