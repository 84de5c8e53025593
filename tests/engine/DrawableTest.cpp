/*
 * Covers the nodes that put something on screen: nine-slice sprites, progress bars, particles,
 * render textures, line drawings, grey sprites and sprite batches. Most tests make small textures
 * in memory, set properties, and check the geometry or the draw commands that result. Drawing is
 * done by visiting a node with a renderer, either a plain recording one or the one belonging to a
 * render texture, whose pixels can be read back. Particle systems are instead moved forward in
 * time, by whole frames or by direct updates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/LayerColor.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "support/LogCapture.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

class DrawableTest : public EngineTest {};

// The percentage takes no part in the comparison; it is printed on failure to tell which table row
// went wrong.
void expectNear(const Rect& actual, const Rect& expected, float percentage) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f) << percentage;
  EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f) << percentage;
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f) << percentage;
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f) << percentage;
}

// A CPU texture of w × h pixels, all of one colour.
engine::Texture2D* solidTexture(const char* key, int width, int height, Color4B colour) {
  std::vector<uint8_t> rgba;
  // Pixels are appended as RGBA bytes, so the buffer has the width * height * 4 bytes that the
  // texture needs.
  for (int i = 0; i < width * height; ++i) {
    rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
  }
  return engine::Texture2D::createWithPixels(key, width, height, rgba);
}

TEST_F(DrawableTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
  RefPtr<engine::NineSliceSprite> sprite =
      engine::NineSliceSprite::createWithSpriteFrame(engine::SpriteFrame::createWithTexture(solidTexture("n", 30, 20, Color4B())),
                                                      Rect(10, 5, 10, 10));
  EXPECT_EQ(sprite->getOriginalSize(), Size(30, 20));
  EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
  // The cap rectangle marks the stretchable middle, measured from the top left, and the insets are
  // what is left around it: right is 30 - 10 - 10 = 10 and bottom is 20 - 5 - 10 = 5.
  EXPECT_FLOAT_EQ(sprite->getInsetLeft(), 10);
  EXPECT_FLOAT_EQ(sprite->getInsetTop(), 5);
  EXPECT_FLOAT_EQ(sprite->getInsetRight(), 10);
  EXPECT_FLOAT_EQ(sprite->getInsetBottom(), 5);

  sprite->setPreferredSize(Size(100, 40));
  EXPECT_EQ(sprite->getPreferredSize(), Size(100, 40));
  // The nine slices run row by row from the bottom left, so 0 is a corner, 3 the left edge, 4 the
  // centre and 8 the top right. At 100 by 40 the centre is 100 - 20 = 80 wide and 40 - 10 = 30
  // high.
  const auto slices = sprite->getSliceRects();
  EXPECT_EQ(slices[0], Rect(0, 0, 10, 5));      // bottom-left corner keeps its size
  EXPECT_EQ(slices[4], Rect(10, 5, 80, 30));    // the centre takes the rest
  EXPECT_EQ(slices[8], Rect(90, 35, 10, 5));    // top-right corner

  // Smaller than the caps: the caps share the size, the middle is empty.
  sprite->setPreferredSize(Size(10, 40));
  // The caps want 10 + 10 but only 10 is available, so each gets 5. The height of 40 still has
  // room for both caps, which leaves 30 between them.
  EXPECT_EQ(sprite->getSliceRects()[3], Rect(0, 5, 5, 30));
  EXPECT_EQ(sprite->getSliceRects()[4].size.width, 0.0f);

  // A new frame keeps the preferred size; zero insets mean the middle third.
  sprite->setSpriteFrame(engine::SpriteFrame::createWithTexture(solidTexture("m", 60, 30, Color4B())));
  sprite->setCapInsets(Rect());
  EXPECT_EQ(sprite->getContentSize(), Size(10, 40));
  EXPECT_EQ(sprite->getOriginalSize(), Size(60, 30));
  // A third of 60 by 30 is 20 by 10, and the middle third starts one third in from each edge.
  EXPECT_EQ(sprite->getEffectiveCapInsets(), Rect(20, 10, 20, 10));
}

TEST_F(DrawableTest, AMissingPictureStillMakesASpriteThatSaysSo) {
  RefPtr<engine::NineSliceSprite> sprite = engine::NineSliceSprite::createWithSpriteFrameName("ui/none.png", Rect(1, 1, 1, 1));
  ASSERT_NE(sprite, nullptr);
  // Missing art is reported through a flag and not by a null result, so layout code can go on
  // sizing the sprite.
  EXPECT_TRUE(sprite->isMissing());
  sprite->setPreferredSize(Size(50, 20));
  EXPECT_EQ(sprite->getContentSize(), Size(50, 20));
  RefPtr<engine::Sprite> plain = engine::Sprite::create("base/none.png");
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->isMissing());
  EXPECT_EQ(plain->getContentSize(), Size(0, 0));
}

TEST_F(DrawableTest, BarProgressGrowsFromItsMidpointAlongItsChangeRate) {
  RefPtr<engine::ProgressTimer> bar =
      engine::ProgressTimer::create(engine::Sprite::createWithTexture(solidTexture("bar", 200, 20, Color4B())));
  bar->setType(engine::ProgressTimer::Type::Bar);
  struct Case {
    Vec2 midpoint;
    Vec2 rate;
    float percentage;
    Rect expected;
  };
  // The change rate picks the axis that shrinks and the midpoint the place it grows from. On the
  // 200 by 20 bar, 25 percent is 50 wide; from the right edge it starts at 150. At 50 percent from
  // the middle it is 100 wide and starts at 50.
  const Case cases[] = {
      {{0, 0.5f}, {1, 0}, 30, {0, 0, 60, 20}},      // from the left, full height
      {{1, 0.5f}, {1, 0}, 25, {150, 0, 50, 20}},    // from the right
      {{0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 20}}, // from the middle out
      {{0.5f, 0}, {0, 1}, 50, {0, 0, 200, 10}},     // upward
      {{0, 0.5f}, {1, 0}, 150, {0, 0, 200, 20}},    // clamped to 100 %
  };
  for (const Case& c : cases) {
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percentage);
    const std::vector<Rect> rects = bar->getBarRects();
    ASSERT_EQ(rects.size(), 1u);
    expectNear(rects[0], c.expected, c.percentage);
  }
  bar->setPercentage(0);
  // Zero percent gives no rectangle at all, not one of zero width.
  EXPECT_TRUE(bar->getBarRects().empty());
  bar->setMidpoint(Vec2(0, 0.5f));
  bar->setPercentage(30);
  bar->setReverseDirection(true);
  ASSERT_EQ(bar->getBarRects().size(), 1u);
  // Reversed, the bar shows the part that 30 percent would leave empty: it starts at 60 and is 140
  // wide.
  expectNear(bar->getBarRects()[0], Rect(60, 0, 140, 20), 30);

  bar->setType(engine::ProgressTimer::Type::Radial);
  bar->setReverseDirection(false);
  bar->setPercentage(25);
  // A quarter of 360 degrees is 90, and the reverse direction only changes the sign.
  EXPECT_FLOAT_EQ(bar->getSweepDegrees(), 90.0f);
  bar->setReverseDirection(true);
  EXPECT_FLOAT_EQ(bar->getSweepDegrees(), -90.0f);
}

// A subclass reaches the emission timeline as the game's own systems do.
class CountingParticles : public engine::ParticleSystem {
 public:
  // If setup fails, the creation reference is released here and null is returned. On success the
  // pool takes that reference over, so the caller has to retain the system to keep it.
  static CountingParticles* create(int total) {
    auto* system = new CountingParticles();
    if (!system->initWithTotalParticles(total)) {
      system->release();
      return nullptr;
    }
    system->autorelease();
    return system;
  }
  // These accessors open up protected members of the base class, so a change to those members also
  // affects subclasses that read them.
  float counter() const { return emitCounter_; }
  float elapsed() const { return elapsed_; }
  bool active() const { return isActive_; }
};

TEST_F(DrawableTest, ParticlesEmitAgeAndSwapWithTheLastWhenTheyDie) {
  engine::Scene* scene = runScene();
  RefPtr<CountingParticles> system = CountingParticles::create(10);
  system->setEmissionRate(10);  // one every 0.1 s
  system->setLife(0.35f);
  system->setDuration(1.0f);
  system->setAutoRemoveOnFinish(true);
  engine::ParticleBatchNode* batch = engine::ParticleBatchNode::create();
  // The batch is told when particles die, which the freed slots checked below make visible.
  system->setBatchNode(batch);
  scene->addChild(batch);
  scene->addChild(system.get());

  stepFrames(2, 0.1f);
  EXPECT_EQ(system->getParticleCount(), 2u);
  stepFrames(3, 0.1f);  // 0.5 s: the first particles have died
  // Five particles have been emitted by now. The first two have used up their 0.35 seconds, which
  // leaves three.
  EXPECT_EQ(system->getParticleCount(), 3u);
  EXPECT_FALSE(batch->getFreedSlots().empty());
  for (unsigned i = 0; i < system->getParticleCount(); ++i) {
    // Dead particles must not stay among the first getParticleCount() entries, since readers walk
    // exactly that range.
    EXPECT_GT(system->getParticles()[i].timeToLive, 0.0f);
  }
  // Eleven steps make 1.1 seconds, just past the duration of 1.0.
  stepFrames(6, 0.1f);  // past the duration: emission stops
  EXPECT_FALSE(system->active());
  stepFrames(5, 0.1f);  // the last particle dies and the system leaves
  // Another 0.5 seconds is longer than any particle's life. The empty system then removes itself
  // from the scene, but the test's own reference keeps it readable.
  EXPECT_EQ(system->getParticleCount(), 0u);
  EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(DrawableTest, ParticlesRepeatWithTheSameSeedAndStopSystemKeepsTheLiving) {
  RefPtr<engine::ParticleSystem> first = engine::ParticleSystem::createWithTotalParticles(5);
  RefPtr<engine::ParticleSystem> second = engine::ParticleSystem::createWithTotalParticles(5);
  for (engine::ParticleSystem* system : {first.get(), second.get()}) {
    // Both systems get the same seed and the same settings before the first update, so the random
    // spread in life and speed must come out the same in both.
    system->setRandomSeed(7);
    system->setEmissionRate(50);
    system->setLife(2);
    system->setLifeVar(1);
    system->setSpeed(20);
    system->setSpeedVar(5);
    system->setGravity(Vec2(0, -10));
    for (int i = 0; i < 5; ++i) system->update(0.05f);
  }
  // 0.25 seconds at 50 a second would allow more than five, but the total caps it. The shortest
  // life is 2 - 1 = 1 second, so none has died yet.
  ASSERT_EQ(first->getParticleCount(), 5u);
  for (unsigned i = 0; i < 5; ++i) {
    EXPECT_EQ(first->getParticles()[i].position, second->getParticles()[i].position);
  }
  // Stopping ends emission only; particles already alive go on until their time runs out.
  first->stopSystem();
  first->update(0.05f);
  EXPECT_EQ(first->getParticleCount(), 5u);
  EXPECT_FALSE(first->isActive());
}

TEST_F(DrawableTest, RenderTextureRasterisesDrawsWithTheirBlendAndReadsBack) {
  RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(4, 4);
  RefPtr<engine::LayerColor> left = engine::LayerColor::create(Color4B(255, 0, 0, 255), 2, 4);
  RefPtr<engine::LayerColor> veil = engine::LayerColor::create(Color4B(0, 0, 255, 128), 4, 2);

  target->beginWithClear(0, 0, 0, 0);
  left->visit(target->getRenderer());
  // The red layer fills columns 0 and 1 and the veil rows 0 and 1. Where they overlap, alpha 128
  // gives red 255 * 127 / 255 = 127, blue 128, and alpha 128 * 128 / 255 + 127 = 191.
  veil->visit(target->getRenderer());
  uint8_t rgba[4];
  // The renderer can read pixels only between begin and end. After that the render texture's own
  // pixelAt is the way in, and readPixel returns false.
  ASSERT_TRUE(target->getRenderer()->readPixel(0, 3, rgba));  // while drawing
  EXPECT_EQ(rgba[0], 255);
  target->end();

  EXPECT_EQ(target->pixelAt(0, 3), Color4B(255, 0, 0, 255));  // red only
  EXPECT_EQ(target->pixelAt(3, 3), Color4B(0, 0, 0, 0));      // nothing
  // Half-transparent blue over red, blended source-alpha / one-minus-source-alpha.
  EXPECT_EQ(target->pixelAt(0, 0), Color4B(127, 0, 128, 191));
  EXPECT_FALSE(target->getRenderer()->readPixel(0, 0, rgba));  // no target after end
  // The texture holds the rows bottom first: its first row is the bottom one
  // (so the sprite shows it flipped).
  EXPECT_EQ(target->getTexture()->pixelAt(0, 0), Color4B(127, 0, 128, 191));
  EXPECT_EQ(target->getTexture()->pixelAt(0, 3), Color4B(255, 0, 0, 255));
  EXPECT_TRUE(target->getSprite()->isFlippedY());

  // A picture masked by DST_ALPHA keeps colour only where the mask is opaque.
  RefPtr<engine::Sprite> mask = engine::Sprite::createWithTexture(solidTexture("mask", 2, 4, Color4B(255, 255, 255, 255)));
  // Both sprites are anchored at their bottom left so that they start at pixel (0, 0) of the
  // target.
  mask->setAnchorPoint(Vec2(0, 0));
  // One and zero replace what is there, so the mask's alpha goes into the target unmixed: 255 in
  // columns 0 and 1, while columns 2 and 3 keep the cleared 0.
  mask->setBlendFunc({engine::BlendFunc::kOne, engine::BlendFunc::kZero});
  RefPtr<engine::Sprite> picture = engine::Sprite::createWithTexture(solidTexture("pic", 4, 4, Color4B(0, 255, 0, 255)));
  picture->setAnchorPoint(Vec2(0, 0));
  // The picture is multiplied by the alpha already in the target, so it has to be drawn after the
  // mask. Column 1 keeps its green and column 3 becomes zero.
  picture->setBlendFunc({engine::BlendFunc::kDstAlpha, engine::BlendFunc::kZero});
  target->beginWithClear(0, 0, 0, 0);
  mask->visit(target->getRenderer());
  picture->visit(target->getRenderer());
  target->end();
  EXPECT_EQ(target->pixelAt(1, 1), Color4B(0, 255, 0, 255));
  EXPECT_EQ(target->pixelAt(3, 1), Color4B(0, 0, 0, 0));
}

TEST_F(DrawableTest, OnePixelTargetWithAVirtualViewportSeesTheWindowCorner) {
  RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(1, 1);
  target->setKeepMatrix(true);
  // The single pixel stands for the window's corner at (0, 0) and not for the whole 1704 by 960
  // area shrunk to one pixel.
  target->setVirtualViewport(Vec2(0, 0), Rect(0, 0, 1704, 960), Rect(0, 0, 1704, 960));
  RefPtr<engine::LayerColor> opaque = engine::LayerColor::create(Color4B(0, 0, 0, 255), 10, 10);
  // At -5 the 10 by 10 layer spans -5 to 5 and covers pixel 0. At 1, further down, it begins just
  // beside it.
  opaque->setPosition(-5, -5);  // covers the corner
  target->beginWithClear(0, 0, 0, 0);
  opaque->visit(target->getRenderer());
  uint8_t rgba[4];
  target->getRenderer()->readPixel(0, 0, rgba);
  target->end();
  // Only alpha tells a black layer from an untouched pixel, since the colour is zero in both
  // cases.
  EXPECT_EQ(rgba[3], 255);  // black but opaque counts

  opaque->setPosition(1, 1);  // the corner pixel stays clear
  target->beginWithClear(0, 0, 0, 0);
  opaque->visit(target->getRenderer());
  target->end();
  EXPECT_EQ(target->pixelAt(0, 0), Color4B(0, 0, 0, 0));
}

TEST_F(DrawableTest, DrawNodeKeepsItsShapesAsDataAndDrawsOnce) {
  RefPtr<engine::DrawNode> node = engine::DrawNode::create();
  node->drawSegment(Vec2(0, 0), Vec2(100, 0), 1.0f, engine::Color4F(1, 0, 0, 1));
  node->drawLine(Vec2(0, 10), Vec2(0, 50), engine::Color4F(0, 1, 0, 1));
  node->drawRect(Vec2(10, 10), Vec2(20, 20), engine::Color4F(0, 0, 1, 1));
  ASSERT_EQ(node->getShapes().size(), 6u);  // a segment, a line and the rectangle's four lines
  EXPECT_EQ(node->getShapes()[0].kind, engine::DrawNode::ShapeKind::Segment);
  EXPECT_FLOAT_EQ(node->getShapes()[1].lineWidth, 2.0f);  // the default line width
  // Half the line width is added around the end points: the segment reaches from -1 to 101 in x,
  // and the line up to y 51. That makes 102 by 52 from (-1, -1).
  expectNear(node->getShapesBounds(), Rect(-1, -1, 102, 52), 0);

  engine::Renderer renderer;
  node->visit(&renderer);
  // All six shapes go out as a single draw command, so adding shapes does not add draws.
  EXPECT_EQ(renderer.draws().size(), 1u);
  node->clear();
  EXPECT_TRUE(node->getShapes().empty());
  EXPECT_EQ(node->getShapesBounds(), Rect());
}

TEST_F(DrawableTest, GreySpritesDrawWithTheGreyProgram) {
  engine::Renderer renderer;
  RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(solidTexture("g", 2, 2, Color4B()));
  // The flag is read when the sprite is visited, so one sprite drawn twice gives two commands with
  // different programs.
  sprite->setGrey(true);
  sprite->visit(&renderer);
  sprite->setGrey(false);
  sprite->visit(&renderer);
  const auto draws = renderer.draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].programName, engine::ProgramCache::kGrayScale);
  EXPECT_EQ(draws[1].programName, engine::ProgramCache::kPositionTextureColor);
}

// Sprites of one texture in a batch: they say so, draw only through the
// batch (in child order, each with its subtree), and stop being batched when
// they leave it or it dies. A sprite of another picture cannot join.
TEST_F(DrawableTest, ABatchDrawsItsSpritesWhichDrawNothingAlone) {
  testsupport::LogCapture log;
  engine::Texture2D* sheet = solidTexture("sheet", 4, 4, Color4B(255, 255, 255, 255));
  RefPtr<engine::SpriteBatchNode> batch = engine::SpriteBatchNode::createWithTexture(sheet);
  ASSERT_TRUE(batch);
  RefPtr<engine::Sprite> back = engine::Sprite::createWithTexture(sheet, Rect(0, 0, 2, 2));
  RefPtr<engine::Sprite> front = engine::Sprite::createWithTexture(sheet, Rect(2, 2, 2, 2));
  RefPtr<engine::Sprite> badge = engine::Sprite::createWithTexture(solidTexture("badge", 1, 1, Color4B()));
  back->setName("back");
  front->setName("front");
  badge->setName("badge");
  // The badge uses another texture, which is allowed because it hangs below a sprite and is not a
  // direct child of the batch.
  front->addChild(badge.get());
  // The front sprite is added first but with the higher order, so the names below prove that order
  // decides and not the sequence of adding.
  batch->addChild(front.get(), 1);
  batch->addChild(back.get(), 0);
  EXPECT_TRUE(back->isBatched());
  EXPECT_EQ(front->getBatchNode(), batch.get());
  EXPECT_FALSE(badge->isBatched()) << "only the batch's own children are batched";

  RefPtr<engine::Sprite> stranger = engine::Sprite::createWithTexture(solidTexture("other", 1, 1, Color4B()));
  batch->addChild(stranger.get());
  // The batch refuses the sprite and leaves it without a parent; the only other sign is the log
  // line.
  EXPECT_EQ(stranger->getParent(), nullptr);
  EXPECT_FALSE(stranger->isBatched());
  EXPECT_TRUE(log.contains("only sprites of the batch's texture \"sheet\" can join it"));

  // Each call uses a fresh renderer, so the names come from that one visit and not from earlier
  // draws.
  const auto drawnNames = [](engine::Node* node) {
    engine::Renderer renderer;
    node->visit(&renderer);
    std::vector<std::string> names;
    for (const auto& command : renderer.draws()) names.push_back(command.draw.name);
    return names;
  };
  EXPECT_EQ(drawnNames(batch.get()), (std::vector<std::string>{"back", "front", "badge"}));
  EXPECT_EQ(drawnNames(front.get()), (std::vector<std::string>{"badge"})) << "a batched sprite alone shows nothing";
  front->setVisible(false);
  // Hiding a sprite takes its subtree with it, so the badge disappears as well.
  EXPECT_EQ(drawnNames(batch.get()), (std::vector<std::string>{"back"}));

  front->setVisible(true);
  // Leaving the batch gives the sprite its own drawing back, and it shows up under its name again
  // together with the badge.
  front->removeFromParent();
  EXPECT_FALSE(front->isBatched());
  EXPECT_EQ(drawnNames(front.get()), (std::vector<std::string>{"front", "badge"}));
  batch->addChild(front.get());
  batch->removeAllChildren();
  EXPECT_FALSE(front->isBatched());
  EXPECT_FALSE(back->isBatched());
  batch->addChild(back.get());
  // Dropping this reference is not enough while the pool still holds the one from creation, so the
  // pool is drained as well. The sprite outlives its batch through the test's reference and must
  // not keep a link to it.
  batch = nullptr;
  engine::AutoreleasePool::getInstance().drain();  // the batch dies
  EXPECT_FALSE(back->isBatched());
  EXPECT_EQ(back->getParent(), nullptr);
}

}  // namespace
