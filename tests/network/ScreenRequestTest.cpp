// Requests of screens against the loopback server: a screen closed while its
// request is pending never gets the reply, and a request of mode 0x04 that
// times out brings up one reconnection prompt however many screens are alive.
#include <gtest/gtest.h>

#include "Common/RequestResender.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/viewCorrelation/BaseView.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "engine/label/Label.h"
#include "HttpTestSupport.h"

using namespace httptest;
using namespace std::chrono_literals;

namespace {

class TestScreen : public BaseView {
 public:
  // The pop-up animation is switched off, so a test can push and pop the screen without running
  // frames for an animation.
  static TestScreen* create(int id) {
    TestScreen* screen = engine::createAutoreleased<TestScreen>();
    BaseViewOption option = BaseViewOption::FullScreen(id);
    option.animate = PopUpAnimate_None;
    screen->applyOption(option);
    return screen;
  }
};

class ScreenRequestTest : public HttpEnvelopeTest {
 protected:
  // The views go first, followed by one frame of zero length, while the director and server of the
  // base fixture are still there.
  void TearDown() override {
    PopUpViewManager::instance(true)->removeAllViews();
    director().step(0.0f);
    HttpEnvelopeTest::TearDown();
  }
};

// The order matters: the request must have reached the server before the screen is popped, and the
// reply must be released after that. Without waitForRequests the screen could close before
// anything was pending.
TEST_F(ScreenRequestTest, AScreenClosedWhileItsRequestIsPendingNeverGetsTheReply) {
  TestScreen::create(4)->pushSelfToViewStack();
  TestScreen* screen = TestScreen::create(5);
  screen->pushSelfToViewStack();
  server_.queueReply({200, "{\"status\":{\"flag\":0},\"data\":{}}", 20s});
  int callbacks = 0;
  Model::RequestWithCallBack(screen, "10906", "", [&](std::string) { ++callbacks; }, Model::SYNC_NONE);
  ASSERT_TRUE(server_.waitForRequests(1));
  screen->popSelfFromViewStack();
  director().step(0.0f);
  server_.releaseHeld();
  // Zero callbacks mean something only once the released reply has been dealt with; checked
  // earlier, the count would be zero in any case.
  ASSERT_TRUE(settled());
  EXPECT_EQ(callbacks, 0);
  // View 4 on top shows that 5 is gone and that no prompt was opened in its place.
  EXPECT_EQ(PopUpViewManager::instance(true)->getTopView()->getViewID(), 4);
}

TEST_F(ScreenRequestTest, ATimedOutRequestBringsUpOnePrompt) {
  TestScreen::create(4)->pushSelfToViewStack();
  TestScreen* screen = TestScreen::create(5);
  screen->pushSelfToViewStack();
  server_.setDefaultReply({200, "late", 20s});
  LanguageManager::instance(true)->setLanguage("networkTimeOut", "time out {S0}");
  Model::RequestWithCallBack(screen, "10906", "", [](std::string) {}, Model::SYNC_QUIET_TIMEOUT);
  ASSERT_TRUE(server_.waitForRequests(1));
  // The server holds its reply for 20 s of real time, while the time-out is reached by moving the
  // manual clock 61 s at once.
  clock_.advanceMilliseconds(61000);
  ASSERT_TRUE(stepUntil([&] { return events(Model::kTimeOutEvent) == 1; }));
  // Counts the open panels whose view has the id 66, the reconnection prompt, wherever they are in
  // the stack.
  auto prompts = [] {
    size_t count = 0;
    for (const CommonPanel* panel : PopUpViewManager::instance(true)->getPanels()) {
      count += panel->getBaseView()->getViewID() == 66;
    }
    return count;
  };
  ASSERT_EQ(prompts(), 1u) << "two live screens, one box";
  auto* box = dynamic_cast<CommonMessageBoxUI*>(PopUpViewManager::instance(true)->getTopView());
  ASSERT_NE(box, nullptr);
  // The text comes from the language entry set above, with {S0} filled in as -1.
  EXPECT_EQ(box->getContentLabel()->getString(), "time out -1");

  // Its button sends the request again, once, in mode 7.
  Model::installAsRequestResender();
  // The second touch reaches a box that has already been used and must send nothing more. The
  // resender is installed before the touches and removed right after them.
  box->toTouchButton(box->getOkButton(), engine::Control::kEventTouchUpInside);
  box->toTouchButton(box->getOkButton(), engine::Control::kEventTouchUpInside);
  RequestResender::install(nullptr);
  ASSERT_TRUE(server_.waitForRequests(2));
  // waitForRequests(2) would also be content with a third request on its way. These 50 ms give
  // such a duplicate time to arrive before the exact count is checked: the first request and one
  // resend.
  stepFor(50ms);
  EXPECT_EQ(server_.requestCount(), 2u);
  EXPECT_EQ(prompts(), 0u);
  server_.releaseHeld();
}

}  // namespace
