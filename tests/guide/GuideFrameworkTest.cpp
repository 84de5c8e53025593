// The tutorial framework on the fixture table: listing, stepping along the
// chain, the recovery run types, the manager's 0.1 s timer; the touch mask's
// rules and its pause under message boxes; the battle map route.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "battle/scene/MoveNavigationLine.h"
#include "engine/base/RefPtr.h"
#include "engine/touch/TouchDispatcher.h"
#include "foundation/CFGGuide.h"
#include "guide/GuideFixture.h"
#include "guide/GuideManage.h"
#include "guide/GuideMaskLayer.h"
#include "guide/GuideRoute.h"
#include "support/LogCapture.h"
#include "support/PictureFrames.h"
#include "support/ScreenHarness.h"

namespace {

// A guide that writes down how its steps are started and checked.
class RecordingGuide : public GuideBase {
 public:
  explicit RecordingGuide(int id) { setGuideId(id); }
  // Each start is noted as "id:type", for example "100:1" for step 100 started with run type 1, or
  // with id 0 when the guide has no row. The base class runs first, so the id is read after it has
  // done its part.
  void run(RunType type) override {
    GuideBase::run(type);
    runs.push_back(std::to_string(getConfig() ? getConfig()->id : 0) + ":" + std::to_string(type));
  }
  // Notes the check and does not call the base class, so steps in these tests move on when a test
  // calls nextStep() or rollBackStep().
  void update(float dt, int) override { updates.push_back(dt); }
  // Called as each step is left, not just at the end of the chain, which is why a chain of two
  // steps counts 2.
  void end() override { ++ends; }
  std::vector<std::string> runs;
  std::vector<float> updates;
  int ends = 0;
};

engine::RefPtr<RecordingGuide> makeGuide(int id) {
  auto* guide = new RecordingGuide(id);
  engine::RefPtr<RecordingGuide> kept(guide);
  // The new guide starts with one reference and RefPtr adds a second. Giving up the first leaves
  // the RefPtr as the owner, so the guide goes when the test's pointer does, unless the manager
  // holds it too.
  guide->release();
  return kept;
}

// Members are destroyed in reverse order, so table_ goes first and clears the guide manager while
// the screens still exist. Keep this order. The scene is opened in the constructor body, when the
// fixture table is already loaded.
class GuideFrameworkTest : public ::testing::Test {
 protected:
  GuideFrameworkTest() { screens_.openScreenScene(); }
  GuideManage& guides() { return *GuideManage::instance(true); }
  testsupport::ScreenHarness screens_;
  guidetest::GuideTable table_;
};

TEST_F(GuideFrameworkTest, AGuideIsListedOncePerIdAndOnlyWithARow) {
  auto first = makeGuide(100);
  auto again = makeGuide(100);
  auto unknown = makeGuide(4242);
  EXPECT_TRUE(guides().addGuide(first.get()));
  // The second guide is a different object with the same id, so being refused shows that the id
  // decides.
  EXPECT_FALSE(guides().addGuide(again.get()));
  testsupport::LogCapture log;
  EXPECT_FALSE(guides().addGuide(unknown.get()));
  EXPECT_EQ(log.count("no step 0 in csv/CFGGuide.csv: the tutorial does not start"), 1u);
  EXPECT_EQ(guides().getRunningCount(), 1u);
  EXPECT_EQ(guides().addBattleGuide(0, nullptr), nullptr);
  EXPECT_EQ(guides().addBattleGuide(1, nullptr), nullptr);
  EXPECT_EQ(guides().getRunningCount(), 1u);
}

TEST_F(GuideFrameworkTest, AMissingTableStartsNoGuide) {
  // Empties the table the fixture has just loaded. The loaded flag stays true so that the rows are
  // not read in again.
  CFGGuide::array.clear();
  CFGGuide::loaded = true;  // read, and empty
  testsupport::LogCapture log;
  EXPECT_EQ(guides().addBattleGuide(5, nullptr), nullptr);
  EXPECT_EQ(guides().getRunningCount(), 0u);
  EXPECT_EQ(log.count("no step 5 in csv/CFGGuide.csv: the tutorial does not start"), 1u);
}

// One notification either starts a step or checks it, not both. The first starts 100, the second
// checks it, and after nextStep() the third starts 101, which makes two runs and one check.
TEST_F(GuideFrameworkTest, StepsFollowTheChainAndAnUnknownNextIdRestartsTheStep) {
  auto chain = makeGuide(100);
  ASSERT_TRUE(guides().addGuide(chain.get()));
  guides().notifyGuide(0.0f, 0, false);  // runs 100
  guides().notifyGuide(0.0f, 0, false);  // checks it
  chain->nextStep();
  guides().notifyGuide(0.0f, 0, false);  // runs 101
  EXPECT_EQ(chain->runs, (std::vector<std::string>{"100:0", "101:0"}));
  EXPECT_EQ(chain->updates.size(), 1u);
  chain->nextStep();  // next id 0
  EXPECT_TRUE(chain->getIsEnd());
  EXPECT_EQ(chain->ends, 2);
  guides().notifyGuide(0.0f, 0, false);
  EXPECT_EQ(chain->runs.size(), 2u) << "an ended guide is skipped";

  auto lost = makeGuide(102);
  ASSERT_TRUE(guides().addGuide(lost.get()));
  guides().notifyGuide(0.0f, 0, false);
  lost->nextStep();  // 999 is not in the table
  // A next id without a row does not end the guide. It stays on step 102 with its execute flag
  // set, so the next notification starts 102 a second time.
  EXPECT_FALSE(lost->getIsEnd());
  EXPECT_TRUE(lost->getExecute());
  guides().notifyGuide(0.0f, 0, false);
  EXPECT_EQ(lost->runs, (std::vector<std::string>{"102:0", "102:0"}));

  // Goes to a step by its id, here one that is not on this guide's own chain; like nextStep(), it
  // takes effect at the next notification.
  lost->rollBackStep(101);
  guides().notifyGuide(0.0f, 0, false);
  EXPECT_EQ(lost->runs.back(), "101:0");
}

TEST_F(GuideFrameworkTest, RecoveringStartsStepsWithTypeOneAndTheFirstStepAfterItWithTypeTwoOnce) {
  auto guide = makeGuide(100);
  ASSERT_TRUE(guides().addGuide(guide.get()));
  guides().battleStart();
  guides().battleUpdate(0.1f, true);   // starts the step while recovering
  guides().battleUpdate(0.1f, true);   // still recovering: a check
  guides().battleUpdate(0.1f, false);  // caught up: restarted once
  guides().battleUpdate(0.1f, false);
  guides().battleUpdate(0.1f, false);
  // Five updates make two starts and three checks. The first starts the step with type 1, the
  // second checks it, the third starts it again with type 2 because recovery is over, and the last
  // two are checks again.
  EXPECT_EQ(guide->runs, (std::vector<std::string>{"100:1", "100:2"}));
  EXPECT_EQ(guide->updates, (std::vector<float>{0.1f, 0.1f, 0.1f}));
  EXPECT_TRUE(guides().getIsGuiding());
}

TEST_F(GuideFrameworkTest, TheTimerRunsOnlyWhileGuidesAreListedAndNotInBattle) {
  EXPECT_FALSE(guides().isScheduled());
  auto guide = makeGuide(100);
  ASSERT_TRUE(guides().addGuide(guide.get()));
  EXPECT_TRUE(guides().isScheduled());
  // With a tick each 0.1 s, 0.35 s holds three ticks: the first starts the step and the other two
  // check it.
  screens_.step(0.35);
  EXPECT_EQ(guide->runs.size(), 1u);
  EXPECT_EQ(guide->updates.size(), 2u);
  guides().battleStart();
  screens_.step(0.3);
  EXPECT_EQ(guide->updates.size(), 2u) << "the battle's steps drive it now";
  // The battle is over before the guide is removed, so it is the empty list that stops the timer
  // here.
  guides().battleEnd(1);
  guides().remveGuide(guide.get());
  EXPECT_FALSE(guides().isScheduled());
  screens_.step(0.3);
  EXPECT_EQ(guide->updates.size(), 2u);
}

// --- The mask ---

class GuideMaskTest : public GuideFrameworkTest {
 protected:
  // The mask spans x from 100 to 500 and y from 100 to 400. Each callback adds its word to trace_,
  // so one string shows both which callbacks ran and in what order.
  GuideMaskTest() {
    mask_ = guides().getMaskLayer();
    mask_->setContentSize(engine::Size(400, 300));
    mask_->setPosition(engine::Vec2(100, 100));
    mask_->setCallback([this](const engine::Vec2&) { trace_ += "click "; });
    mask_->setTouchCallback([this](const engine::Vec2&) { trace_ += "touch "; });
    mask_->bindTouchEndedFun([this](engine::Touch*, engine::TouchEvent*) { trace_ += "ended "; });
    guides().showMaskLayer();
  }
  engine::TouchDispatcher& touches() { return engine::TouchDispatcher::getInstance(); }
  GuideMaskLayer* mask_ = nullptr;
  std::string trace_;
};

TEST_F(GuideMaskTest, TouchTracesMakeClicksOnlyInsideAndWithoutJumps) {
  struct Move {
    float x, y;
  };
  struct Case {
    const char* name;
    Move down;
    std::vector<Move> moves;
    Move up;
    bool sound;
    const char* trace;
  };
  // "ended" comes for a touch that began inside, "touch" follows if it is also released inside,
  // and "click" if in addition the finger did not jump. A move of 10 points still clicks and one
  // of 11 does not. A jump spoils the click for the rest of the touch, even when the finger comes
  // back. Turning the sound off does not affect the callbacks.
  const Case cases[] = {
      {"starts outside", {50, 50}, {{150, 150}}, {150, 150}, true, ""},
      {"released outside", {150, 150}, {{160, 150}}, {600, 150}, true, "ended "},
      {"left and came back", {150, 150}, {{600, 150}, {155, 150}}, {155, 150}, true, "ended touch "},
      {"jumped 11 points", {150, 150}, {{161, 150}, {161, 151}}, {161, 151}, true, "ended touch "},
      {"moved 10 points", {150, 150}, {{160, 150}}, {160, 150}, true, "ended touch click "},
      {"clean click, silent", {200, 200}, {}, {200, 200}, false, "ended touch click "},
  };
  for (const Case& c : cases) {
    trace_.clear();
    mask_->setPlaySound(c.sound);
    touches().touchBegan(7, engine::Vec2(c.down.x, c.down.y));
    for (const Move& m : c.moves) touches().touchMoved(7, engine::Vec2(m.x, m.y));
    touches().touchEnded(7, engine::Vec2(c.up.x, c.up.y));
    EXPECT_EQ(trace_, c.trace) << c.name;
  }
}

TEST_F(GuideMaskTest, ASystemMessageBoxLetsTouchesThroughAndClosingItRestoresTheMask) {
  _MsgData message;
  message.content = "hold on";
  PopUpViewManager::showSystemMessage(message);
  ASSERT_NE(PopUpViewManager::instance(true)->getViewById(2), nullptr);
  // The mask changes when the manager is notified, not at the moment the box opens or closes, so a
  // notification follows each of the two.
  guides().notifyGuide(0.0f, 0, false);
  EXPECT_FALSE(mask_->getLayerTouchEnabled());
  PopUpViewManager::instance(true)->removeAllViews();
  guides().notifyGuide(0.0f, 0, false);
  EXPECT_TRUE(mask_->getLayerTouchEnabled());
  touches().tap(engine::Vec2(200, 200));
  EXPECT_EQ(trace_, "ended touch click ");

  // A mask that was off stays off.
  guides().hideMaskLayer();
  PopUpViewManager::showSystemMessage(message);
  guides().notifyGuide(0.0f, 0, false);
  PopUpViewManager::instance(true)->removeAllViews();
  guides().notifyGuide(0.0f, 0, false);
  // Closing the box brings back the state from before it opened, which was off this time, instead
  // of simply turning the mask on.
  EXPECT_FALSE(mask_->getLayerTouchEnabled());
}

TEST_F(GuideMaskTest, AHiddenAncestorOrAnOffMaskClaimsNothing) {
  mask_->getParent()->setVisible(false);
  touches().tap(engine::Vec2(200, 200));
  // Shown again so that the second tap tests the switched-off mask alone.
  mask_->getParent()->setVisible(true);
  guides().hideMaskLayer();
  touches().tap(engine::Vec2(200, 200));
  EXPECT_EQ(trace_, "");
}

// --- The route ---

TEST_F(GuideFrameworkTest, ARouteLaysOneLinePerPairOfPointsAndHidesWithFewerThanTwo) {
  // The arrow picture is registered before the route is made, so its lines find a frame when they
  // are laid.
  testsupport::addFrame(GuideRoute::kArrowFrame, 20, 16);
  engine::RefPtr<GuideRoute> route(GuideRoute::create());
  route->setVisible(true);
  // "1,2,3" is not a pair and is skipped. The points (0,0), (100,0) and (100,100) remain and give
  // two lines of length 100, each placed at its end point: (100,0) and (100,100).
  route->setRoutePoint("0,0|100,0|1,2,3|100,100");
  ASSERT_EQ(route->getLines().size(), 2u);
  EXPECT_EQ(route->getChildren().size(), 2u);
  const MoveNavigationLine* first = route->getLines()[0];
  const MoveNavigationLine* second = route->getLines()[1];
  EXPECT_FLOAT_EQ(first->getPosition().x, 100.0f);
  EXPECT_FLOAT_EQ(first->getPosition().y, 0.0f);
  EXPECT_NEAR(first->getLength(), 100.0f, 0.01f);
  EXPECT_FLOAT_EQ(second->getPosition().y, 100.0f);
  EXPECT_NEAR(second->getLength(), 100.0f, 0.01f);
  EXPECT_FLOAT_EQ(first->getSpeed(), 100.0f);
  EXPECT_FLOAT_EQ(first->getArrowInterval(), 200.0f);
  EXPECT_TRUE(route->isVisible());

  // One usable point, (4,5), is left. That is too few for a line, so the old lines are removed and
  // the route hides itself.
  route->setRoutePoint("1,2,3|4,5");
  EXPECT_TRUE(route->getLines().empty());
  EXPECT_TRUE(route->getChildren().empty());
  EXPECT_FALSE(route->isVisible());
  // Made visible again first, so that the check below shows the empty text hiding the route and
  // not the call before it.
  route->setVisible(true);
  route->setRoutePoint("");
  EXPECT_FALSE(route->isVisible());
}

}  // namespace
