// The guide lines of the battle map: the arrow band of move orders and rally
// points (its squash onto the ground, its pooled arrows) and the red attack band.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/scene/AttackNavigationLine.h"
#include "battle/scene/MoveNavigationLine.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "support/PictureFrames.h"

namespace {

using engine::Vec2;

constexpr float kPi = 3.14159265358979f;
constexpr const char* kArrow = "navLine/nav_arrow_green.png";
constexpr float kArrowWidth = 20.0f;

using testsupport::addFrame;

// Degrees apart on the circle, in (-180, 180].
float turnBetween(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// Runs the actions of every arrow (the line is on no running stage).
void stepArrows(const MoveNavigationLine& line, float seconds) { testsupport::step(line.getStrip()->getChildren(), seconds); }

class NavigationLineTest : public ::testing::Test {
 protected:
  NavigationLineTest() {
    addFrame(kArrow, static_cast<int>(kArrowWidth), 16);
    addFrame(AttackNavigationLine::kBandFrame, 30, 12);
  }
  ~NavigationLineTest() override {
    for (engine::Node* node : kept) node->release();
    engine::AutoreleasePool::getInstance().drain();
    // A line loads the ground sheet; the frames stay no longer than the test.
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
  }
  template <class T>
  T* keep(T* node) {
    if (node != nullptr) {
      node->retain();
      kept.push_back(node);
    }
    return node;
  }
  MoveNavigationLine* moveLine() { return keep(MoveNavigationLine::create(kArrow)); }

  std::vector<engine::Node*> kept;
};

TEST_F(NavigationLineTest, TheStripIsTurnedAndStretchedSoItsSquashJoinsThePoints) {
  // Screen angle and length -> strip rotation (clockwise degrees from up),
  // ground length (the length the 0.6 squash brings back) and fresh arrows
  // (one every 80 from the base at 50 while there is room).
  const struct {
    float angle;
    float length;
    float rotation;
    float ground;
    size_t arrows;
  } cases[] = {
      {0.0f, 250.0f, 90.0f, 250.0f, 3},             // right: no squash along x
      {kPi / 2, 150.0f, 0.0f, 250.0f, 3},           // up: 150 / 0.6
      {kPi, 100.0f, -90.0f, 100.0f, 1},             // left
      {3 * kPi / 2, 60.0f, 180.0f, 100.0f, 1},      // down: 60 / 0.6
      {-kPi / 2, 60.0f, 180.0f, 100.0f, 1},         // down, as the point form gives it
      {kPi / 4, 100.0f, 30.964f, 137.437f, 1},      // the ground turns steeper than the screen
      {3 * kPi / 4, 100.0f, -30.964f, 137.437f, 1},
      {5 * kPi / 4, 100.0f, -149.036f, 137.437f, 1},
      {-kPi / 4, 100.0f, 149.036f, 137.437f, 1},
      {0.0f, 40.0f, 90.0f, 40.0f, 0},               // shorter than the first step
      {0.0f, 370.0f, 90.0f, 370.0f, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << " length " << c.length);
    MoveNavigationLine* line = moveLine();
    ASSERT_NE(line, nullptr);
    line->updateLine(c.angle, c.length);
    EXPECT_NEAR(turnBetween(line->getStrip()->getRotation(), c.rotation), 0.0f, 1e-3f);
    EXPECT_NEAR(line->getStrip()->getContentSize().height, c.ground, 1e-2f);
    EXPECT_FLOAT_EQ(line->getStrip()->getContentSize().width, kArrowWidth);
    EXPECT_EQ(line->getMovingArrows().size(), c.arrows);
  }
}

TEST_F(NavigationLineTest, TwoPointsPlaceTheLineAtTheSecondAndAimItAtTheFirst) {
  MoveNavigationLine* line = moveLine();
  ASSERT_NE(line, nullptr);
  EXPECT_FLOAT_EQ(line->getContainer()->getScaleY(), 0.6f);
  // Straight down by 60 on the screen: from (100, 100) to (100, 40).
  line->updateLine(Vec2(100.0f, 40.0f), Vec2(100.0f, 100.0f));
  EXPECT_EQ(line->getPosition(), Vec2(100.0f, 100.0f));
  EXPECT_NEAR(turnBetween(line->getStrip()->getRotation(), 180.0f), 0.0f, 1e-3f) << "points down, not up";
  EXPECT_NEAR(line->getStrip()->getContentSize().height, 100.0f, 1e-3f);
  // Left and up by (-30, 40): screen length 50.
  line->updateLine(Vec2(70.0f, 140.0f), Vec2(100.0f, 100.0f));
  EXPECT_NEAR(line->getLength(), 50.0f, 1e-4f);
  EXPECT_NEAR(line->getAngle(), kPi - std::atan(4.0f / 3.0f), 1e-5f);
  // Equal points change nothing.
  line->updateLine(Vec2(5.0f, 5.0f), Vec2(5.0f, 5.0f));
  EXPECT_EQ(line->getPosition(), Vec2(100.0f, 100.0f));
  EXPECT_NEAR(line->getLength(), 50.0f, 1e-4f);
}

TEST_F(NavigationLineTest, ArrowsFlowToTheBaseAndAreReusedNotRemade) {
  MoveNavigationLine* line = moveLine();
  ASSERT_NE(line, nullptr);
  line->updateLine(0.0f, 250.0f);
  ASSERT_EQ(line->getMovingArrows().size(), 3u);
  const float ys[] = {50.0f, 130.0f, 210.0f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(line->getMovingArrows()[i]->getPositionY(), ys[i]);
    EXPECT_FLOAT_EQ(line->getMovingArrows()[i]->getPositionX(), kArrowWidth / 2);
  }
  // Shorter than the last arrow: the two beyond the end go to the pool.
  line->updateLine(0.0f, 100.0f);
  EXPECT_EQ(line->getMovingArrows().size(), 1u);
  EXPECT_EQ(line->getIdleArrows().size(), 2u);
  for (const engine::Sprite* arrow : line->getIdleArrows()) EXPECT_FALSE(arrow->isVisible());
  // Longer again: the pooled arrows come back after the last moving one.
  line->updateLine(0.0f, 250.0f);
  EXPECT_EQ(line->getMovingArrows().size(), 3u);
  EXPECT_TRUE(line->getIdleArrows().empty());
  EXPECT_EQ(line->getStrip()->getChildrenCount(), 3u) << "no sprite was made twice";
  EXPECT_FLOAT_EQ(line->getMovingArrows()[2]->getPositionY(), 210.0f);

  // At 300 a second the first arrow (from the base itself) is done at once and
  // the one from 130 reaches the base after 130 / 300 s; the next update pools them.
  stepArrows(*line, 0.0f);
  stepArrows(*line, 0.45f);
  EXPECT_FALSE(line->getMovingArrows()[0]->isVisible());
  EXPECT_FALSE(line->getMovingArrows()[1]->isVisible());
  EXPECT_TRUE(line->getMovingArrows()[2]->isVisible());
  // From 210 to 50 in 0.7 s: 0.45 s in it is at about 107.
  EXPECT_NEAR(line->getMovingArrows()[2]->getPositionY(), 107.14f, 0.05f);
  line->updateLine(0.0f, 250.0f);
  EXPECT_GE(line->getStrip()->getChildrenCount(), 3u);
  for (const engine::Sprite* arrow : line->getMovingArrows()) EXPECT_TRUE(arrow->isVisible());
  EXPECT_EQ(line->getMovingArrows().size() + line->getIdleArrows().size(), line->getStrip()->getChildrenCount());
}

TEST_F(NavigationLineTest, AutoUpdatePoolsArrivedArrowsUntilStopped) {
  MoveNavigationLine* line = moveLine();
  ASSERT_NE(line, nullptr);
  line->updateLine(0.0f, 250.0f);
  engine::Sprite* first = line->getMovingArrows().front();
  line->autoUpdate(0.1f);
  testsupport::actions().resumeTarget(line);
  stepArrows(*line, 0.0f);
  stepArrows(*line, 0.25f);
  // The arrow from the base arrived after 50 / 300 s; the redraw at 0.2 s pooled it.
  ASSERT_EQ(line->getIdleArrows().size(), 1u);
  EXPECT_EQ(line->getIdleArrows().front(), first);
  EXPECT_FALSE(first->isVisible());
  line->stopAutoUpdate();
  EXPECT_EQ(line->getNumberOfRunningActions(), 0u);
  stepArrows(*line, 1.0f);
  // Every other arrow has arrived since, and no redraw has pooled it.
  EXPECT_EQ(line->getIdleArrows().size(), 1u);
  for (const engine::Sprite* arrow : line->getMovingArrows()) EXPECT_FALSE(arrow->isVisible());
}

TEST_F(NavigationLineTest, AttackBandTurnsAgainstTheAngleAndSpansTheLength) {
  AttackNavigationLine* line = keep(AttackNavigationLine::create());
  ASSERT_NE(line, nullptr);
  engine::NineSliceSprite* band = line->getBand();
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->getAnchorPoint(), Vec2(0.0f, 0.5f));
  const float height = band->getContentSize().height;
  // From (10, 10) to (10, 90): up, 80 long.
  line->updateLine(Vec2(10.0f, 90.0f), Vec2(10.0f, 10.0f));
  EXPECT_EQ(line->getPosition(), Vec2(10.0f, 10.0f));
  EXPECT_NEAR(turnBetween(band->getRotation(), -90.0f), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(band->getContentSize().width, 80.0f);
  EXPECT_FLOAT_EQ(band->getContentSize().height, height);
  // To the lower left: (-30, -40), 50 long.
  line->updateLine(Vec2(-20.0f, -30.0f), Vec2(10.0f, 10.0f));
  EXPECT_NEAR(turnBetween(band->getRotation(), -(180.0f + 53.130f)), 0.0f, 1e-2f);
  EXPECT_NEAR(band->getContentSize().width, 50.0f, 1e-4f);
}

TEST_F(NavigationLineTest, NoLineWithoutItsPicture) {
  EXPECT_EQ(MoveNavigationLine::create("navLine/no_such_arrow.png"), nullptr);
}

}  // namespace
