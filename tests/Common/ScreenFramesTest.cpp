// Screens in their frames: the fixed frame's size and pop-up effect, titles,
// the close button, the containers' measurement, the tall-window rule and the
// bottom effect; loading a screen from its layout with its option; the
// time-out prompt and pending replies of screens; nested clipping and the mask.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/NetTouchNode.h"
#include "Common/RequestResender.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/viewCorrelation/AutoLayoutContainer.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "Common/viewCorrelation/FixedContainer.h"
#include "Common/viewCorrelation/MaskLayer.h"
#include "ScreenTestSupport.h"
#include "engine/label/Label.h"
#include "foundation/LanguageManager.h"
#include "engine/draw/LayerColor.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"
#include "engine/label/Label.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/Sprite.h"

namespace {

using screentest::LoggingView;
using Strings = std::vector<std::string>;

// Fixture for screens and their containers. Destroying the HTTP client in the teardown drops the
// requests a test registered, so none stays pending for the next test; this comes before the base
// class takes its own state down.
class ScreenFramesTest : public screentest::ScreenTest {
 protected:
  void TearDown() override {
    engine::HttpClient::destroyInstance();
    ScreenTest::TearDown();
  }
  // Gives the director a new view of this size. Call it before making a screen, as sizes and
  // layout choices are taken from the window at that time.
  void useWindow(float width, float height) {
    director().setView(engine::View::create("test", engine::Size(width, height)));
  }
  // Pushes the view and returns the topmost panel, which is the one just made for it.
  CommonPanel* pushedPanel(LoggingView* created) {
    created->pushSelfToViewStack();
    return stack().getBackPanel();
  }
};

TEST_F(ScreenFramesTest, TheFixedFrameGrowsFromTheDesignSizeByItsLayout) {
  struct Case {
    BaseViewOption option;
    engine::Size frame;
  };
  // The layout adds a fixed border to the design size: 869 × 480 becomes 886 × 558 in the plain
  // frame, 17 wider and 78 higher, and 882 × 550 in the message-box frame, 13 wider and 70 higher.
  const Case cases[] = {
      {BaseViewOption::Fixed(30, "title", engine::Size(869, 480), false, true), engine::Size(886, 558)},
      {BaseViewOption::FixedMsgBox(1, "title", engine::Size(869, 480), false, true), engine::Size(882, 550)},
  };
  pushedPanel(view("hall", fullScreen(4)));
  for (const Case& c : cases) {
    // Earlier frames stay on the stack; the helper returns the newest panel, so each row still
    // measures its own.
    CommonPanel* panel = pushedPanel(view("fixed", c.option));
    ASSERT_NE(panel, nullptr);
    PanelContainerBase* container = panel->getContainer();
    ASSERT_EQ(container->getContainerType(), PanelContainerType_Fixed);
    EXPECT_EQ(container->getContentSize(), c.frame) << c.option.containerCCBI;
    // Half of the space left over on each axis. In a window of 1704 × 960 the first frame would
    // stand at (409, 201).
    EXPECT_EQ(container->getPosition(),
              engine::Vec2((kWidth - c.frame.width) / 2, (kHeight - c.frame.height) / 2))
        << "centred in the window";
    EXPECT_EQ(container->getView()->getParent(), container->getRootNode());
  }
  // Without a view there is no design size to grow from, and a fixed default comes back.
  EXPECT_EQ(FixedContainer::frameSizeFor(nullptr), engine::Size(1188, 712));
}

TEST_F(ScreenFramesTest, TheTitleIsAnImageOrALabelAsTheViewSays) {
  pushedPanel(view("hall", fullScreen(4)));
  // The same string serves as picture name and as text, so only the flag decides how it is used.
  // The close button is asked for in the opposite case, which shows that each flag is obeyed.
  for (bool titleIsImg : {true, false}) {
    CommonPanel* panel =
        pushedPanel(view("fixed", BaseViewOption::Fixed(30, "launch/logo.png", engine::Size(600, 400), titleIsImg,
                                                         !titleIsImg)));
    auto* frame = dynamic_cast<FramedContainer*>(panel->getContainer());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->getTitleLabel(), nullptr);
    ASSERT_NE(frame->getImgTitle(), nullptr);
    EXPECT_EQ(frame->getImgTitle()->isVisible(), titleIsImg);
    EXPECT_EQ(frame->getTitleLabel()->isVisible(), !titleIsImg);
    EXPECT_EQ(frame->getCloseBtn()->isVisible(), !titleIsImg) << "the close button follows showCloseBtn";
    if (titleIsImg) {
      EXPECT_EQ(frame->getImgTitle()->getSourceName(), "launch/logo.png");
    } else {
      EXPECT_EQ(frame->getTitleLabel()->getString(), "launch/logo.png");
      EXPECT_TRUE(frame->getTitleLabel()->isShadowEnabled()) << "the fixed frame styles its title";
      EXPECT_EQ(frame->getTitleLabel()->getShadowColor(), engine::Color4B(72, 148, 220, 255));
    }
    // The sound is set on the button whether or not it is visible, so this is checked in both
    // rows.
    EXPECT_EQ(frame->getCloseBtn()->getSoundName(), "viewClose");
    EXPECT_EQ(frame->getCloseBtn()->getSoundType(), 6);
  }
}

TEST_F(ScreenFramesTest, TheFixedFramesPopUpEffectHidesTheFrameUntilItsLastPart) {
  pushedPanel(view("hall", fullScreen(4)));
  // Drops the entries of the screen below; from here on the log holds only the fixed view's.
  takeLog();
  CommonPanel* panel = pushedPanel(view("fixed", BaseViewOption::Fixed(30, "", engine::Size(600, 400), false, true)));
  PanelContainerBase* container = panel->getContainer();
  ASSERT_NE(container->getFrameNode(), nullptr);
  EXPECT_FALSE(container->getFrameNode()->isVisible());
  EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 0));
  // Ten frames of 0.033 s: the frame shows again 0.132 s before the end.
  run(0.15f, 0.05f);
  // The effect lasts 10 × 0.033 = 0.33 s, so the frame returns at about 0.33 − 0.132 = 0.198 s. At
  // 0.15 s it is still hidden.
  EXPECT_FALSE(container->getFrameNode()->isVisible());
  run(0.1f, 0.05f);
  // Now 0.25 s in, past the 0.198 s mark but before the end.
  EXPECT_TRUE(container->getFrameNode()->isVisible());
  // The first hook has run, but the second waits for the end of the effect, even though the frame
  // already shows.
  EXPECT_EQ(takeLog(), (Strings{"fixed:willCreate"}));
  // This brings the time to 0.40 s, past the end at 0.33 s.
  run(0.15f, 0.05f);
  EXPECT_EQ(takeLog(), (Strings{"fixed:didCreate"}));
}

TEST_F(ScreenFramesTest, TheCloseButtonClosesOnATapAndNotOnADragThatEndsOutside) {
  pushedPanel(view("hall", fullScreen(4)));
  CommonPanel* panel = pushedPanel(view("auto", BaseViewOption::AutoLayout(31, "auto")));
  auto* frame = dynamic_cast<AutoLayoutContainer*>(panel->getContainer());
  ASSERT_NE(frame, nullptr);
  ControlButtonBase* close = frame->getCloseBtn();
  ASSERT_NE(close, nullptr);
  // The button's position is in its parent's space, while touches are given in world coordinates.
  const engine::Vec2 centre = close->getParent()->convertToWorldSpace(close->getPosition());
  touches().drag(centre, centre - engine::Vec2(300, 300));
  // The step gives a removal put off to the next frame its chance, so the check would notice a
  // wrong close.
  director().step(0.0f);
  EXPECT_EQ(stack().getTopView()->getViewID(), 31) << "released outside the button";
  touches().tap(centre);
  director().step(0.0f);
  EXPECT_EQ(stack().getTopView()->getViewID(), 4);
}

// Counts the nodes it makes, and says when it is destroyed.
class CountingLoader : public AutoLayoutContainerLoader {
 public:
  // Both pointers are borrowed: the loader writes through them whenever it makes a node or is
  // destroyed.
  CountingLoader(int* made, bool* destroyed) : made_(made), destroyed_(destroyed) {}
  ~CountingLoader() override {
    if (destroyed_) *destroyed_ = true;
  }
  // The method is const, so the count is kept outside the object and reached through the pointer.
  engine::Node* createNode() const override {
    ++*made_;
    return AutoLayoutContainerLoader::createNode();
  }

 private:
  int* made_;
  bool* destroyed_;
};

TEST_F(ScreenFramesTest, EachContainerTypeIsMeasuredOnceAndASpareLoaderIsFreed) {
  // Counts nodes made by the first loader. Registering it below with no layout path reads nothing,
  // so the call returns null and the count stays at 0.
  int made = 0;
  bool firstDestroyed = false;
  // The first loader of a class name serves every later read.
  ASSERT_EQ(stack().LoadNodeFromCcbi(AutoLayoutContainer::kClassName, nullptr, new CountingLoader(&made, &firstDestroyed),
                                     engine::Size()),
            nullptr);
  // The first question reads the frame layout to measure it; the second, below, is answered
  // without another read, which is why the count stops at 1.
  const engine::Size autoSize = stack().getContainerSize(PanelContainerType_AutoLayout);
  EXPECT_EQ(autoSize, engine::Size(kWidth, kHeight * 0.88f)) << "the size of m_containerNode";
  EXPECT_EQ(stack().getContainerSize(PanelContainerType_AutoLayout), autoSize);
  EXPECT_EQ(made, 1) << "the frame layout is read once for its size";
  EXPECT_EQ(stack().getContainerSize(PanelContainerType_FullScreen), engine::Size(kWidth, kHeight));
  // A type outside the known ones falls back to the window size.
  EXPECT_EQ(stack().getContainerSize(static_cast<PanelContainerType>(7)), engine::Size(kWidth, kHeight));

  bool spareDestroyed = false;
  int spareMade = 0;
  // The class name is already known, so the first loader makes this node, bringing its count from
  // 1 to 2, and the loader passed in is destroyed without having made any.
  stack().LoadNodeFromCcbi(AutoLayoutContainer::kClassName, AutoLayoutContainer::kLayout,
                           new CountingLoader(&spareMade, &spareDestroyed), engine::Size(kWidth, kHeight));
  EXPECT_TRUE(spareDestroyed) << "the spare loader of a known class is freed";
  EXPECT_EQ(spareMade, 0);
  EXPECT_EQ(made, 2);
  EXPECT_FALSE(firstDestroyed);
  EXPECT_TRUE(stack().hasNodeLoader("ControlButtonBase"));
  EXPECT_TRUE(stack().hasNodeLoader("ContentSizeMask"));
}

TEST_F(ScreenFramesTest, TallWindowsTakeTheXLayoutsAndMoveTheBottomEffect) {
  struct Case {
    engine::Size window;
    bool tall;
    float effectX;
  };
  // The windows have ratios of about 2.17 and 1.78, one on each side of the tall rule. The tall
  // one moves the effect 40 to the right, from 115 to 155.
  for (const Case& c : {Case{engine::Size(2080, 960), true, 155.0f}, Case{engine::Size(1704, 958), false, 115.0f}}) {
    // Set before the view is made, so that the view and its effect see this window.
    useWindow(c.window.width, c.window.height);
    EXPECT_EQ(PopUpViewManager::useIphoneXCCBI(), c.tall) << c.window.width;
    engine::RefPtr<LoggingView> hall(view("hall", fullScreen(4)));
    hall->setShowBottomEffect(true);
    engine::Sprite* effect = hall->getBottomEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getPosition(), engine::Vec2(c.effectX, -4));
    EXPECT_EQ(effect->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_NE(effect->getActionByTag(BaseView::kBottomEffectActionTag), nullptr);
    // Switching the effect off hides the sprite and stops its action, but the sprite itself is
    // kept for the next time.
    hall->setShowBottomEffect(false);
    EXPECT_FALSE(effect->isVisible());
    EXPECT_EQ(effect->getActionByTag(BaseView::kBottomEffectActionTag), nullptr);
    hall->setShowBottomEffect(true);
    EXPECT_EQ(hall->getBottomEffect(), effect) << "made once";
  }
}

// A screen read from a layout.
class LayoutView : public BaseView {
 public:
  // The view is autoreleased: a caller who wants to keep it must retain it or add it to a parent.
  static LayoutView* create() { return engine::createAutoreleased<LayoutView>(); }
};

// Makes the node for layouts whose root names the class LayoutView.
class LayoutViewLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return LayoutView::create(); }
};

TEST_F(ScreenFramesTest, AScreenLoadedFromItsLayoutTakesItsOption) {
  testsupport::TempDir dir;
  dir.write("ccbi/panel/Test/TestUI.ccbi",
            R"({"format": "ironvale-layout", "version": 1, "root": {"class": "LayoutView"}})");
  dir.write("ccbi/panel/Test/NotAView.ccbi",
            R"({"format": "ironvale-layout", "version": 1, "root": {"class": "Node"}})");
  files().setSearchPaths({dir.path(), "universal", "img_zh"});

  // This call also registers the loader under its class name, on which the later calls with a null
  // loader rely.
  BaseView* fixed = stack().LoadBaseViewWithOptions(
      "LayoutView", "ccbi/panel/Test/TestUI.ccbi", new LayoutViewLoader(),
      BaseViewOption::FixedMsgBox(2, "box", engine::Size(869, 480), true, false));
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->getViewID(), 2);
  EXPECT_EQ(fixed->getContainerType(), PanelContainerType_Fixed);
  EXPECT_EQ(fixed->getContentSize(), engine::Size(869, 480)) << "read at the option's size";
  EXPECT_EQ(fixed->getDesignSize(), engine::Size(869, 480));
  EXPECT_EQ(fixed->getTitle(), "box");
  EXPECT_TRUE(fixed->getTitleIsImg());
  EXPECT_FALSE(fixed->getShowCloseBtn());
  // This and the next flag are not arguments of the option; they come with the message-box set.
  EXPECT_FALSE(fixed->getHideBelow());
  EXPECT_TRUE(fixed->getDarkenBelow());
  EXPECT_EQ(fixed->getContainerCCBI(), BaseViewOption::kFixedMsgBoxContainer);
  EXPECT_TRUE(fixed->getUpdateMask()) << "options carry no mask flag";

  // No loader is passed, as the class is known from the first call. The view takes the measured
  // size of its container, not the whole window.
  BaseView* full = stack().LoadBaseViewWithOptions("LayoutView", "ccbi/panel/Test/TestUI.ccbi", nullptr,
                                                   BaseViewOption::AutoLayout(9, "t"));
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->getContentSize(), stack().getContainerSize(PanelContainerType_AutoLayout));
  EXPECT_EQ(full->getAnimated(), PopUpAnimate_None);

  // The layout loads, but its root is a plain node and not a screen, so the result is null. The
  // missing file below ends the same way.
  EXPECT_EQ(stack().LoadBaseViewWithOptions("Node", "ccbi/panel/Test/NotAView.ccbi", nullptr,
                                            BaseViewOption::FullScreen(3)),
            nullptr);
  EXPECT_EQ(stack().LoadBaseViewWithOptions("LayoutView", "ccbi/panel/Test/Missing.ccbi", nullptr,
                                            BaseViewOption::FullScreen(3)),
            nullptr);
}

TEST_F(ScreenFramesTest, NamedOptionSets) {
  struct Case {
    BaseViewOption option;
    PanelContainerType type;
    bool hideBelow, darkenBelow;
    PopUpAnimate animate;
  };
  // Order matters here: the checks after the loop pick the default set by index 0 and the fixed
  // set by index 3.
  const Case cases[] = {
      {BaseViewOption(), PanelContainerType_FullScreen, true, false, PopUpAnimate_None},
      {BaseViewOption::FullScreen(4), PanelContainerType_FullScreen, true, false, PopUpAnimate_Slide},
      {BaseViewOption::AutoLayout(5, "t"), PanelContainerType_AutoLayout, true, false, PopUpAnimate_None},
      {BaseViewOption::Fixed(6, "t", engine::Size(10, 20), false, true), PanelContainerType_Fixed, false, true,
       PopUpAnimate_PopUp},
      {BaseViewOption::FixedMsgBox(7, "t", engine::Size(10, 20), false, true), PanelContainerType_Fixed, false,
       true, PopUpAnimate_None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.option.containerType, c.type);
    EXPECT_EQ(c.option.hideBelow, c.hideBelow);
    EXPECT_EQ(c.option.darkenBelow, c.darkenBelow);
    EXPECT_EQ(c.option.animate, c.animate);
  }
  EXPECT_EQ(cases[0].option.size, engine::Size(kWidth, kHeight)) << "the window size when the option is made";
  EXPECT_EQ(cases[3].option.size, engine::Size(10, 20));
  // The plain fixed set names no container layout of its own, unlike the message-box set, which
  // carries one.
  EXPECT_TRUE(cases[3].option.containerCCBI.empty());
}

TEST_F(ScreenFramesTest, OneReconnectionPromptForAPendingRequestThatTimedOut) {
  engine::RefPtr<LoggingView> first(view("first", fullScreen(4)));
  engine::RefPtr<LoggingView> second(view("second", fullScreen(5)));
  // The cover lives alongside the two screens, so it too has the chance to react to the event, and
  // the count below shows that it adds no prompt.
  engine::RefPtr<NetTouchNode> cover(NetTouchNode::create());
  engine::RefPtr<engine::HttpRequest> request(engine::HttpRequest::create());
  engine::RefPtr<engine::HttpResponse> response(new engine::HttpResponse(request.get()));
  response->release();
  engine::EventDispatcher& events = *director().getEventDispatcher();

  LanguageManager::instance(true)->loadPackText("networkTimeOut,timed out ({S0}),\n");
  response->setResponseCode(-1);
  // Counts the panels whose view has id 66; each comparison adds 0 or 1.
  auto prompts = [this] {
    size_t count = 0;
    for (const CommonPanel* panel : stack().getPanels()) count += panel->getBaseView()->getViewID() == 66;
    return count;
  };
  events.dispatchCustomEvent(RequestSync::kTimeOutEvent, response.get());
  EXPECT_EQ(prompts(), 0u) << "the request is no longer pending";
  // The event may come without a response, and the listeners must take that without a prompt.
  events.dispatchCustomEvent(RequestSync::kTimeOutEvent);
  EXPECT_EQ(prompts(), 0u) << "no response";

  // From here the first screen waits for the request, the one thing that was missing when the same
  // event was sent above.
  engine::HttpClient::getInstance()->addTargetAndRequest(first.get(), request.get());
  director().step(0.0f);  // the creations' references leave the pool
  // Both counts are taken after the pool has let go; taken earlier, they would include references
  // that vanish by themselves and spoil the comparisons below.
  const int requestRefs = request->getReferenceCount();
  const int targetRefs = first->getReferenceCount();
  events.dispatchCustomEvent(RequestSync::kTimeOutEvent, response.get());
  ASSERT_EQ(prompts(), 1u) << "two screens alive, one prompt";
  auto* box = dynamic_cast<CommonMessageBoxUI*>(stack().getViewById(66));
  ASSERT_NE(box, nullptr);
  // The response code set above fills {S0}, so −1 gives "timed out (-1)".
  EXPECT_EQ(box->getContentLabel()->getString(), "timed out (-1)");
  EXPECT_FALSE(box->getShowCloseBtn());
  EXPECT_FALSE(box->getCancelButton()->isVisible());
  // Clears the pack loaded for this test so that its text does not stay for later ones.
  Singleton<LanguageManager>::singletonClearFunc();

  // The box holds the request and its target until it goes, here without its button.
  EXPECT_EQ(request->getReferenceCount(), requestRefs + 1);
  EXPECT_EQ(first->getReferenceCount(), targetRefs + 1);
  // Takes the box away without a press. Its two extra references must go with it, or the request
  // and the screen would be kept alive.
  stack().removeAllViews();
  director().step(0.0f);
  EXPECT_EQ(request->getReferenceCount(), requestRefs);
  EXPECT_EQ(first->getReferenceCount(), targetRefs);
}

TEST_F(ScreenFramesTest, TheReconnectionButtonSendsTheRequestAgainOnceAndLetsGo) {
  // Stands in for the real sending and only notes its arguments. It keeps bare pointers, which is
  // enough here because the test holds the screen and the request itself.
  struct RecordingResender : RequestResender {
    void resend(engine::Object* target, engine::HttpRequest* request, int sync) override {
      sent.push_back({target, request, sync});
    }
    struct Sent {
      engine::Object* target;
      engine::HttpRequest* request;
      int sync;
    };
    std::vector<Sent> sent;
  } resender;
  RequestResender::install(&resender);
  engine::RefPtr<LoggingView> screen(view("screen", fullScreen(4)));
  engine::RefPtr<engine::HttpRequest> request(engine::HttpRequest::create());
  engine::RefPtr<engine::HttpResponse> response(new engine::HttpResponse(request.get()));
  response->release();
  engine::HttpClient::getInstance()->addTargetAndRequest(screen.get(), request.get());
  director().step(0.0f);  // the creations' references leave the pool
  const int requestRefs = request->getReferenceCount();
  stack().showReconnectionMessageBox(response.get());
  run(0.5f);
  auto* box = dynamic_cast<CommonMessageBoxUI*>(stack().getTopView());
  ASSERT_NE(box, nullptr);
  // The first press may take the box off the stack; this reference keeps it and its button valid
  // for the second.
  engine::RefPtr<CommonMessageBoxUI> held(box);
  // Pressed twice by calling the handler directly, as a quick double tap would; only the first may
  // send.
  box->toTouchButton(box->getOkButton(), engine::Control::kEventTouchUpInside);
  box->toTouchButton(box->getOkButton(), engine::Control::kEventTouchUpInside);
  // The resender is a local object, so it is uninstalled before the assertion below can leave the
  // test early.
  RequestResender::install(nullptr);
  ASSERT_EQ(resender.sent.size(), 1u);
  EXPECT_EQ(resender.sent[0].target, screen.get());
  EXPECT_EQ(resender.sent[0].request, request.get());
  EXPECT_EQ(resender.sent[0].sync, 7);
  // Measured while the box is still held, so the reference was given up by the sending and not by
  // the box's destruction.
  EXPECT_EQ(request->getReferenceCount(), requestRefs) << "let go once sent";
}

TEST_F(ScreenFramesTest, AClosedOrDestroyedScreenKeepsNoPendingRequest) {
  pushedPanel(view("hall", fullScreen(4)));
  LoggingView* screen = view("screen", popup(5));
  pushedPanel(screen);
  engine::RefPtr<engine::HttpRequest> closing(engine::HttpRequest::create());
  engine::HttpClient::getInstance()->addTargetAndRequest(screen, closing.get());
  // Closing the screen has to drop its pending request as well, though the request object itself
  // lives on in the test.
  screen->popSelfFromViewStack();
  director().step(0.0f);
  EXPECT_FALSE(engine::HttpClient::getInstance()->checkTargetByRequest(closing.get()))
      << "the reply of a closed screen reaches nothing";

  engine::RefPtr<engine::HttpRequest> dying(engine::HttpRequest::create());
  // Taken before the loose screen exists, so that its subscription shows up as a difference if it
  // is left behind.
  const size_t listening = director().getEventDispatcher()->getListenerCount(RequestSync::kTimeOutEvent);
  {
    engine::RefPtr<LoggingView> loose(view("loose", popup(6)));
    engine::HttpClient::getInstance()->addTargetAndRequest(loose.get(), dying.get());
    EXPECT_EQ(loose->getListenerCount(), 1u) << "the time-out subscription";
    // This screen was never pushed, so closing it through the stack cannot tidy up; only cleanup
    // and destruction are at work.
    loose->cleanup();
  }
  // The scope has given up its reference and this step empties the pool, after which the screen is
  // gone.
  director().step(0.0f);
  EXPECT_FALSE(engine::HttpClient::getInstance()->checkTargetByRequest(dying.get()));
  EXPECT_EQ(director().getEventDispatcher()->getListenerCount(RequestSync::kTimeOutEvent), listening)
      << "a destroyed screen's subscriptions are gone";
}

// Records the scissor state each draw ran under.
struct DrawScissor {
  std::string name;
  bool enabled;
  engine::Rect rect;
};

// Keeps the draws in the order they ran and leaves out other commands and unnamed draws, so the
// result lists just the nodes a test has named.
std::vector<DrawScissor> drawsOf(const engine::Renderer& renderer) {
  std::vector<DrawScissor> draws;
  for (const engine::Renderer::Command& command : renderer.commands()) {
    if (command.step == engine::Renderer::Step::Draw && !command.draw.name.empty()) {
      draws.push_back({command.draw.name, command.scissorEnabled, command.scissorRect});
    }
  }
  return draws;
}

// A small coloured layer found again by its name. Its size does not matter, as the test looks at
// the scissor in force and not at the pixels.
engine::LayerColor* probe(const std::string& name) {
  engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 10, 10);
  layer->setName(name);
  return layer;
}

TEST_F(ScreenFramesTest, NestedScreensClipToTheIntersectionAndTheMaskToTheWindow) {
  engine::RefPtr<LoggingView> outer(view("outer", fullScreen(4)));
  outer->setViewRect(engine::Rect(100, 100, 400, 300));
  LoggingView* inner = view("inner", fullScreen(5));
  inner->setViewRect(engine::Rect(200, 150, 400, 300));
  LoggingView* apart = view("apart", fullScreen(6));
  // Lies wholly outside the outer rectangle, which ends at x = 500 and y = 400, so the two have no
  // common area.
  apart->setViewRect(engine::Rect(1000, 800, 50, 50));
  MaskLayer* mask = MaskLayer::create();
  outer->addChild(inner);
  outer->addChild(apart);
  outer->addChild(mask);
  inner->addChild(probe("inInner"));
  apart->addChild(probe("inApart"));
  mask->addChild(probe("inMask"));
  // Added after the inner views so that it is drawn after them and shows which clip is in force
  // once they are done.
  outer->addChild(probe("inOuter"));
  scene_->getUILayer()->addChild(outer.get());
  // Belongs to the scene and not to the outer view, so it must be drawn with no clip left over.
  scene_->addChild(probe("after"));

  engine::Renderer renderer;
  director().setRenderer(&renderer);
  director().step(0.0f);
  const std::vector<DrawScissor> draws = drawsOf(renderer);
  // A missing name fails the test but returns an empty record, so the remaining checks still run.
  auto find = [&](const std::string& name) {
    auto it = std::find_if(draws.begin(), draws.end(), [&](const DrawScissor& d) { return d.name == name; });
    EXPECT_NE(it, draws.end()) << name;
    return it == draws.end() ? DrawScissor{} : *it;
  };
  // The inner view spans 200 to 600 by 150 to 450 and the outer 100 to 500 by 100 to 400; they
  // share 200 to 500 by 150 to 400, which is 300 × 250.
  EXPECT_EQ(find("inInner").rect, engine::Rect(200, 150, 300, 250));
  EXPECT_EQ(find("inApart").rect, engine::Rect(100, 100, 400, 300)) << "a disjoint inner view keeps the outer clip";
  // The mask is a child of the outer view, yet its clip is the whole window and not the
  // intersection.
  EXPECT_EQ(find("inMask").rect, engine::Rect(0, 0, kWidth, kHeight));
  EXPECT_TRUE(find("inMask").enabled);
  EXPECT_EQ(find("inOuter").rect, engine::Rect(100, 100, 400, 300)) << "restored after each inner pass";
  EXPECT_FALSE(find("after").enabled) << "the scissor is off again after the outer view";
  EXPECT_FALSE(renderer.isScissorEnabled());
}

}  // namespace
