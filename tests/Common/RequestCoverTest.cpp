// The request cover by its modes over time (dimming, spinners, swallowed
// touches, its own time-out), its place in the scene, the list of live
// covers, and the layouts' content-size mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/NetTouchNode.h"
#include "Common/viewCorrelation/ContentSizeMask.h"
#include "ScreenTestSupport.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"
#include "engine/sprite/Sprite.h"

namespace {

using screentest::LoggingView;

// Fixture for covers hung in the harness scene. The connect time-out is set to 8 s, the same
// figure at which the rows below expect a cover to go. Covers are cleared first in the teardown,
// while the HTTP client and the scene they belong to still exist.
class RequestCoverTest : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    engine::HttpClient::getInstance()->setTimeoutForConnect(8);
  }
  void TearDown() override {
    NetTouchNode::ClearAllCovers();
    engine::HttpClient::destroyInstance();
    ScreenTest::TearDown();
  }
};

struct CoverCase {
  int sync;
  float seconds;
};

std::string describe(const CoverCase& c) { return "sync " + std::to_string(c.sync) + " at " + std::to_string(c.seconds); }

// Five modes at four times give twenty rows, each with a new cover over the same logging view.
TEST_F(RequestCoverTest, TheCoverFollowsItsModeOverTime) {
  std::vector<CoverCase> cases;
  // As the checks below read the bits, 0x01 asks for the dimming and spinners, 0x02 swallows
  // touches, 0x10 halves the delay before they show and 0x40 keeps the cover past the time-out.
  for (int sync : {0x01 | 0x02, 0x01 | 0x02 | 0x10, 0x01 | 0x02 | 0x40, 0x02, 0x01}) {
    // The times straddle each change: 0.9 and 1.1 the short delay of 1 s, 2.1 the normal delay of
    // 2 s, and 8.0 the time-out.
    for (float seconds : {0.9f, 1.1f, 2.1f, 8.0f}) cases.push_back({sync, seconds});
  }
  LoggingView* below = view("below", fullScreen(4));
  below->pushSelfToViewStack();
  below->listenForTouches();
  int progressStops = 0;
  director().getEventDispatcher()->addCustomEventListener(RequestSync::kLoginProgressStopEvent,
                                                          [&](engine::CustomEvent*) { ++progressStops; });

  for (const CoverCase& c : cases) {
    SCOPED_TRACE(describe(c));
    // Drops what the push and the previous row's tap logged, so the log read after this row's tap
    // speaks for that tap alone.
    takeLog();
    progressStops = 0;
    // The reference keeps the cover readable after its time-out has taken it off the layer.
    engine::RefPtr<NetTouchNode> cover(NetTouchNode::create());
    cover->DoClollect(static_cast<RequestSync::Sync>(c.sync));
    ASSERT_EQ(cover->getParent(), scene_->getNetTouchLayer());
    EXPECT_EQ(cover->getContentSize(), engine::Size(kWidth, kHeight));
    // Stepped in frames of 0.05 s, a little past the time so the 0.1 s ticks
    // have run; at the time-out one tick more, as 80 float steps of 0.1 may
    // sum to a hair under 8.
    run(c.seconds + (c.seconds >= 8.0f ? 0.11f : 0.01f), 0.05f);

    const bool masked = (c.sync & 0x01) != 0;
    const float delay = (c.sync & 0x10) != 0 ? 1.0f : 2.0f;
    const bool kept = (c.sync & 0x40) != 0;
    const bool present = kept || c.seconds < 8.0f;
    // Mode 0x03 at 1.1 s is present but not yet shown, as its delay is 2 s; mode 0x13 at 1.1 s is
    // shown.
    const bool shown = masked && c.seconds > delay && present;
    EXPECT_EQ(cover->isCovering(), present);
    EXPECT_EQ(cover->hasMask(), masked);
    if (masked && present) {
      engine::Sprite* dim = cover->getCoverSprite();
      ASSERT_NE(dim, nullptr);
      EXPECT_EQ(dim->isVisible(), shown);
      EXPECT_EQ(dim->getOpacity(), 76);
      EXPECT_EQ(dim->getContentSize().width * dim->getScaleX(), kWidth) << "the window's size without a picture";
      for (engine::Sprite* spinner : {cover->getOuterSpinner(), cover->getInnerSpinner()}) {
        ASSERT_NE(spinner, nullptr);
        EXPECT_EQ(spinner->isVisible(), shown);
        EXPECT_EQ(spinner->getNumberOfRunningActions() > 0, shown) << "turning";
      }
      if (shown) {
        EXPECT_LT(cover->getOuterSpinner()->getRotation(), 0.0f);
        EXPECT_GT(cover->getInnerSpinner()->getRotation(), 0.0f) << "the two turn against each other";
        EXPECT_GT(progressStops, 0);
      } else {
        EXPECT_EQ(progressStops, 0);
      }
    }
    touches().tap(engine::Vec2(300, 300));
    // Swallowing does not wait for the spinner: mode 0x02 blocks the tap at 0.9 s with nothing to
    // see, while mode 0x01 lets it through even when dimmed.
    const bool swallowed = present && (c.sync & 0x02) != 0;
    EXPECT_EQ(takeLog().empty(), swallowed);
    // A cover with 0x40 would otherwise stay on the layer and swallow the taps of later rows.
    cover->ClearCover();
  }
}

TEST_F(RequestCoverTest, AnEarlierSpinnerWithModeSixteen) {
  engine::RefPtr<NetTouchNode> late(NetTouchNode::create());
  late->DoClollect(RequestSync::SYNC_COVER);
  engine::RefPtr<NetTouchNode> early(NetTouchNode::create());
  early->DoClollect(RequestSync::SYNC_COVER | RequestSync::SYNC_LATE_SPINNER);
  EXPECT_EQ(late->getShowDelay(), 2.0f);
  EXPECT_EQ(early->getShowDelay(), 1.0f);
}

TEST_F(RequestCoverTest, ASceneWithoutANetTouchLayerGetsNoCover) {
  engine::RefPtr<engine::Scene> plain(engine::Scene::create());
  // The replacement takes effect at the next step, so the step must come before the cover looks
  // for its layer.
  director().replaceScene(plain.get());
  director().step(0.0f);
  engine::RefPtr<NetTouchNode> cover(NetTouchNode::create());
  cover->DoClollect(RequestSync::SYNC_COVER | RequestSync::SYNC_COVER_SECOND);
  EXPECT_FALSE(cover->isCovering());
  EXPECT_FALSE(cover->hasMask());
}

TEST_F(RequestCoverTest, CoversAreListedFromConstructionToDestruction) {
  EXPECT_FALSE(NetTouchNode::HasCovers());
  {
    engine::RefPtr<NetTouchNode> held(NetTouchNode::create());
    EXPECT_TRUE(NetTouchNode::HasCovers()) << "before it is shown";
    held->DoClollect(RequestSync::SYNC_COVER_SECOND);
    // Clearing takes covers off the screen but does not end their lives, and the list follows the
    // object's life.
    NetTouchNode::ClearAllCovers();
    EXPECT_FALSE(held->isCovering());
    director().step(0.0f);
    EXPECT_TRUE(NetTouchNode::HasCovers()) << "off the screen but still held by its request";
  }
  // With the scope's reference gone, this step lets go of whatever is still waiting in the
  // autorelease pool.
  director().step(0.0f);
  EXPECT_FALSE(NetTouchNode::HasCovers());
}

TEST_F(RequestCoverTest, ACoverShowsNoReconnectionPrompt) {
  engine::RefPtr<NetTouchNode> cover(NetTouchNode::create());
  engine::RefPtr<engine::HttpRequest> request(engine::HttpRequest::create());
  engine::RefPtr<engine::HttpResponse> response(new engine::HttpResponse(request.get()));
  // The response starts with one reference of its own and the pointer adds a second; this leaves
  // the pointer as sole owner.
  response->release();
  // The request is made pending, so a missing prompt cannot be put down to a request that nobody
  // waits for.
  engine::HttpClient::getInstance()->addTargetAndRequest(cover.get(), request.get());
  director().getEventDispatcher()->dispatchCustomEvent(RequestSync::kTimeOutEvent, response.get());
  EXPECT_EQ(stack().getViewById(66), nullptr) << "no reconnection box";
}

TEST_F(RequestCoverTest, TheContentSizeMaskClipsToItsSizeAndTakesNoTouch) {
  testsupport::TempDir dir;
  dir.write("ccbi/panel/Test/Masked.ccbi", R"({"format": "ironvale-layout", "version": 1, "root": {
    "class": "Node", "children": [
      {"class": "ContentSizeMask", "name": "mask", "props": {"contentSize": [300, 120], "position": [40, 50]},
       "children": [{"class": "LayerColor", "name": "wide", "props": {"contentSize": [900, 900]}}]}]}})");
  // The temporary folder comes first, so the layout written above is found there.
  files().setSearchPaths({dir.path(), "universal", "img_zh"});
  engine::Node* root = stack().LoadNodeFromCcbi("Node", "ccbi/panel/Test/Masked.ccbi", nullptr,
                                                engine::Size(kWidth, kHeight));
  ASSERT_NE(root, nullptr);
  auto* mask = dynamic_cast<ContentSizeMask*>(root->getChildByName("mask"));
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->getViewSize(), engine::Size(300, 120));
  EXPECT_FALSE(mask->isTouchEnabled());
  EXPECT_TRUE(mask->isClippingToBounds());
  // The rectangle joins the mask's position and size; the child of 900 × 900 does not widen it.
  EXPECT_EQ(mask->getViewRect(), engine::Rect(40, 50, 300, 120));
}

}  // namespace
