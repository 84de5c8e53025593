// The pixel hit test on a 4 x 2 fixture picture: which texels count, points
// outside, the sprite's own scale, a placed and parented sprite left as it
// was, and a batched sprite answering like the same picture alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "engine/textures/Texture2D.h"
#include "foundation/HitDetectHelper.h"

namespace {

using engine::RefPtr;
using engine::Vec2;

// Rows are stored top first. Bottom row, left to right: opaque red,
// transparent, opaque black, colour with alpha 0. Top row: transparent,
// opaque blue, transparent, opaque white.
engine::Texture2D* fixturePicture() {
  // The static reference keeps the picture alive between tests, so the raw pointer handed out
  // stays valid and all sprites share one texture. Each texel is four bytes, red, green, blue and
  // alpha.
  static RefPtr<engine::Texture2D> picture = engine::Texture2D::createWithPixels(
      "hit-fixture", 4, 2,
      {0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255,  // top
       255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0});   // bottom
  return picture.get();
}

class HitDetectHelperTest : public ::testing::Test {
 protected:
  // The director is shared by the whole process, so it is reset after each test to keep state from
  // reaching the next one.
  void TearDown() override { engine::Director::getInstance()->reset(); }

  static RefPtr<engine::Sprite> fixtureSprite() { return engine::Sprite::createWithTexture(fixturePicture()); }
};

struct HitCase {
  const char* name;
  Vec2 point;  // from the lower-left corner, in points
  float scale;
  bool hit;
};

// Makes the test framework print the case name instead of raw bytes. It is found through the
// namespace of HitCase, so it has to stay beside that type.
void PrintTo(const HitCase& row, std::ostream* out) { *out << row.name; }

// A texel counts when any of its four bytes is not zero, so opaque black hits through its alpha
// and colour with alpha 0 hits through its green. For scaled rows the point is divided by the
// scale: (6.4, 2.4) at scale 2 falls on (3.2, 1.2), the opaque white texel at the top right,
// although it lies outside the unscaled picture.
const HitCase kHitCases[] = {
    {"opaque", {0.2f, 0.2f}, 1, true},
    {"transparent", {1.2f, 0.2f}, 1, false},
    {"opaque_black", {2.2f, 0.2f}, 1, true},
    {"colour_with_alpha_zero", {3.2f, 0.2f}, 1, true},
    {"top_row_opaque", {1.2f, 1.2f}, 1, true},
    {"top_row_transparent", {2.2f, 1.2f}, 1, false},
    {"right_of_the_picture", {4.2f, 0.2f}, 1, false},
    {"left_of_the_picture", {-0.8f, 0.2f}, 1, false},
    {"above_the_picture", {0.2f, 2.2f}, 1, false},
    {"scaled_opaque", {0.4f, 0.4f}, 2, true},
    {"scaled_transparent", {2.4f, 0.4f}, 2, false},
    {"scaled_black", {4.4f, 0.4f}, 2, true},
    {"scaled_inside_what_unscaled_misses", {6.4f, 2.4f}, 2, true},
};

class HitDetectCases : public HitDetectHelperTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitDetectCases, TheTexelUnderThePointDecides) {
  const HitCase& row = GetParam();
  RefPtr<engine::Sprite> sprite = fixtureSprite();
  sprite->setScale(row.scale);
  EXPECT_EQ(HitDetectHelper::hitTest(sprite.get(), row.point), row.hit);

  // Inside a batch it answers the same, though a batched sprite cannot draw alone.
  RefPtr<engine::SpriteBatchNode> batch = engine::SpriteBatchNode::createWithTexture(fixturePicture());
  // A second sprite is used so that the batched answer does not depend on the one tested alone.
  RefPtr<engine::Sprite> batched = fixtureSprite();
  batched->setScale(row.scale);
  batch->addChild(batched.get());
  // Without this the checks below could pass on a sprite that never joined the batch.
  ASSERT_TRUE(batched->isBatched());
  EXPECT_EQ(HitDetectHelper::hitTest(batched.get(), row.point), row.hit);
  // The test must not take the sprite out of its batch for good.
  EXPECT_TRUE(batched->isBatched());
}

INSTANTIATE_TEST_SUITE_P(Points, HitDetectCases, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// The point is measured from the sprite's own corner, so position, anchor, rotation, skew and the
// parent's transform must not change the answer. All of them are set to uneven values, so that
// using any one by mistake would move the point.
TEST_F(HitDetectHelperTest, PlacementAndParentsPlayNoPartAndAreLeftAsTheyWere) {
  RefPtr<engine::Node> parent = engine::Node::create();
  parent->setPosition(300, 120);
  parent->setScale(0.5f, 3.0f);
  parent->setRotation(-25.0f);
  RefPtr<engine::Sprite> sprite = fixtureSprite();
  sprite->setPosition(40, -7);
  sprite->setAnchorPoint(Vec2(0.3f, 0.8f));
  sprite->setRotation(33.0f);
  sprite->setSkewX(10.0f);
  sprite->setSkewY(-5.0f);
  parent->addChild(sprite.get());

  std::vector<bool> answers;
  for (const HitCase& row : kHitCases) {
    // This sprite stays at scale 1, so the rows meant for scale 2 do not apply.
    if (row.scale != 1) continue;
    answers.push_back(HitDetectHelper::hitTest(sprite.get(), row.point));
    EXPECT_EQ(answers.back(), row.hit) << row.name;
  }
  // Checked after many hit tests on one sprite, so a value not restored by any of them would show
  // here.
  EXPECT_EQ(sprite->getPosition(), Vec2(40, -7));
  EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.3f, 0.8f));
  EXPECT_EQ(sprite->getRotation(), 33.0f);
  EXPECT_EQ(sprite->getSkewX(), 10.0f);
  EXPECT_EQ(sprite->getSkewY(), -5.0f);
  EXPECT_EQ(sprite->getParent(), parent.get());
}

TEST_F(HitDetectHelperTest, EachTestStartsFromAClearPixel) {
  RefPtr<engine::Sprite> sprite = fixtureSprite();
  EXPECT_TRUE(HitDetectHelper::hitTest(sprite.get(), Vec2(0.2f, 0.2f)));
  // The order matters: a hit comes first, so a pixel left over from it would turn this miss into a
  // hit.
  EXPECT_FALSE(HitDetectHelper::hitTest(sprite.get(), Vec2(1.2f, 0.2f))) << "no pixel of the test before";
  sprite->setVisible(false);
  EXPECT_FALSE(HitDetectHelper::hitTest(sprite.get(), Vec2(0.2f, 0.2f))) << "an invisible sprite draws nothing";
  EXPECT_FALSE(HitDetectHelper::hitTest(nullptr, Vec2(0.2f, 0.2f)));
}

TEST_F(HitDetectHelperTest, TheReadBackNodeStartsClearAndReadsNothingOutsideADraw) {
  RefPtr<HitDetectHelper::HitDetectHelperNode> node = HitDetectHelper::HitDetectHelperNode::create(Vec2(1.7f, 0.2f));
  ASSERT_TRUE(node);
  EXPECT_EQ(node->getPixelPoint(), Vec2(1.7f, 0.2f));
  EXPECT_FALSE(node->getPixelRead());
  node->readPixel();  // not drawing: nothing to read from
  // The flag says that a read was attempted, not that a pixel was found; the value stays 0.
  EXPECT_TRUE(node->getPixelRead());
  EXPECT_EQ(node->getPixelValue(3), 0);
  node->reset();
  EXPECT_FALSE(node->getPixelRead());
  EXPECT_EQ(node->getPixelValue(7), 0) << "bytes past the pixel read as 0";
}

}  // namespace
