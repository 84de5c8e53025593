// The battle camera: the home button cycling through the refineries, the jump
// to the selected soldiers, and the scroll that shows a tapped building
// without ever leaving the map.
#include <gtest/gtest.h>

#include <random>

#include "LiveSceneKit.h"

namespace {

using namespace scenetest;

// Drives the camera of a live battle scene and compares the scroll offset with one worked out
// here. Offsets are zero or negative: 0 shows the map's low edge, and minContainerOffset() is the
// far limit, which depends on the zoom. The expected offsets are therefore computed from the zoom
// and view size in force, then clamped to that range. Each test starts its battle first, because
// the view and the units exist only after that.
class BattleCameraTest : public LiveSceneFixture {
 protected:
  engine::ScrollView* view() const { return scene->getMapView(); }
  engine::Vec2 clamped(const engine::Vec2& offset) const {
    const engine::Vec2 low = view()->minContainerOffset();
    // Keeps each axis between low and 0. With low.x at -1000, an x of 50 becomes 0 and -1200
    // becomes -1000.
    return {std::max(low.x, std::min(0.0f, offset.x)), std::max(low.y, std::min(0.0f, offset.y))};
  }
  // Where the home button puts a unit: centred, 20 points lower.
  engine::Vec2 homeOffset(const Unit* unit) const {
    const float zoom = view()->getZoomScale();
    const engine::Size size = view()->getViewSize();
    const engine::Vec2 at = unit->getPosition();
    // The cast drops the fraction before the sign is turned, and the 20 points come off after
    // that. With at.y * zoom at 900.6 and a view 640 high, 580.6 becomes 580 and the offset -600.
    return clamped({-static_cast<float>(static_cast<int>(at.x * zoom - size.width / 2.0f)),
                    -static_cast<float>(static_cast<int>(at.y * zoom - size.height / 2.0f)) - 20.0f});
  }
};

TEST_F(BattleCameraTest, HomeCyclesThroughTheRefineriesAndStartsOverFiveSecondsAfterThePress) {
  std::vector<StartUnit> start = defaultUnits();
  start.push_back({kOwn, kRefinery, 36.0f, 40.0f});
  startBattle(start);
  const Unit* first = unitOf(kOwn, kRefinery, 0);
  const Unit* second = unitOf(kOwn, kRefinery, 1);
  // If both refineries gave the same clamped offset, the presses could not be told apart.
  ASSERT_NE(homeOffset(first), homeOffset(second));
  const std::vector<const Unit*> expected = {first, second, first, first, second};
  // Each wait counts from the previous press. After 4.0 seconds the cycle goes on and wraps from
  // the second refinery to the first. After 5.1 seconds it starts over, so press 3 shows the first
  // again instead of the second.
  const std::vector<double> waitsBefore = {0.0, 0.0, 4.0, 5.1, 0.0};
  for (size_t i = 0; i < expected.size(); ++i) {
    driver->wait(waitsBefore[i]);
    scene->locationHome();
    EXPECT_EQ(view()->getContentOffset(), homeOffset(expected[i])) << "press " << i;
  }
}

TEST_F(BattleCameraTest, TheJumpToTheSelectionWaitsUntilNoSelectedSoldierIsOnScreen) {
  startBattle();
  Unit* near = unitOf(kOwn, kRifleman, 2);
  Unit* far = unitOf(kOwn, kRifleman, 0);  // farther from the refinery
  units().setSelectUnits({near, far}, true);
  const engine::Vec2 before = view()->getContentOffset();
  scene->gotoUnitSelected();
  EXPECT_EQ(view()->getContentOffset(), before);

  centreCamera({3000.0f, 1700.0f});
  // The precondition of the jump: from here no selected soldier is on screen.
  ASSERT_TRUE(units().getRectTeam(scene->getCurScreenRect(), units().getSelSoldier()).empty());
  scene->gotoUnitSelected();
  const float zoom = view()->getZoomScale();
  const engine::Size size = view()->getViewSize();
  const engine::Vec2 at = far->getPosition();
  // Half the view is taken off before the zoom is applied, unlike in homeOffset(), so that helper
  // cannot serve here. At zoom 0.8, x 2000 and width 1000 this gives -1200, where homeOffset()
  // would give -1100.
  EXPECT_EQ(view()->getContentOffset(), clamped({-static_cast<float>(static_cast<int>((at.x - size.width / 2.0f) * zoom)),
                                                 -static_cast<float>(static_cast<int>((at.y - size.height / 2.0f) * zoom))}));
}

TEST_F(BattleCameraTest, ShowingABuildingNeverScrollsBelowZeroOrPastTheFarEdge) {
  startBattle();
  view()->setMinScale(0.8f);
  view()->setMaxScale(1.0f);
  const engine::Size map = view()->getContainer()->getContentSize();
  // The fixed seed makes the generator give the same numbers on each run, so a failing round can
  // be repeated.
  std::mt19937 random(56);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int round = 0; round < 60; ++round) {
    view()->setZoomScale(0.8f + 0.2f * unit(random));
    const float zoom = view()->getZoomScale();
    const engine::Vec2 low = view()->minContainerOffset();
    // Scaling the lowest offset by a factor from 0 to 1 starts each round inside the allowed
    // range.
    view()->setContentOffset({low.x * unit(random), low.y * unit(random)}, false);
    const engine::Rect box(map.width * unit(random), map.height * unit(random), 20.0f + 380.0f * unit(random),
                           20.0f + 380.0f * unit(random));
    scene->unitAdaptScrollView(box, kUnitClassBuilding);
    driver->wait(0.4);
    const engine::Vec2 offset = view()->getContentOffset();
    const engine::Size size = view()->getViewSize();
    EXPECT_LE(offset.x, 0.0f) << "round " << round;
    EXPECT_LE(offset.y, 0.0f) << "round " << round;
    // The far limit is the zoomed map less the view: a map 4000 wide at zoom 0.8 in a view of 960
    // may scroll to -2240.
    EXPECT_GE(offset.x, -(map.width * zoom - size.width)) << "round " << round;
    EXPECT_GE(offset.y, -(map.height * zoom - size.height)) << "round " << round;
  }
  // Only buildings scroll the map.
  const engine::Vec2 before = view()->getContentOffset();
  scene->unitAdaptScrollView(engine::Rect(0.0f, 0.0f, 10.0f, 10.0f), kUnitClassSoldier);
  driver->wait(0.4);
  EXPECT_EQ(view()->getContentOffset(), before);
}

TEST_F(BattleCameraTest, TappingABuildingAtTheScreensEdgeScrollsItIntoView) {
  startBattle();
  Unit* barrack = unitOf(kOwn, kBarrack);
  // The barrack just inside the screen's left edge.
  const engine::Vec2 at = barrack->getPosition();
  const float zoom = view()->getZoomScale();
  // A point shows at its zoomed position plus the offset, so the barrack lands 40 points from the
  // left edge and 480 from the bottom.
  view()->setContentOffset({-(at.x * zoom - 40.0f), -(at.y * zoom - 480.0f)}, false);
  const engine::Vec2 before = view()->getContentOffset();
  driver->tapUnit(barrack);
  driver->wait(0.4);
  EXPECT_EQ(units().getSelectedUnits(), std::vector<Unit*>{barrack});
  EXPECT_GT(view()->getContentOffset().x, before.x) << "the map moved right to show the building";
  // The tap only selects and scrolls; no request may come of it.
  EXPECT_TRUE(requests.empty());
}

}  // namespace
