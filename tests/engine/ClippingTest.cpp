/*
 * Checks how clipping nodes turn into renderer commands. A frame is drawn by stepping the director
 * with a recording renderer attached, and the tests then read the list of steps and the state
 * stored with each draw. Rectangular clips appear as scissor changes and shaped clips as stencil
 * steps. Named colour layers serve as markers, so a draw can be found again in the record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestFixture.h"
#include "engine/clipping/ClippingNode.h"
#include "engine/clipping/ClippingRectangleNode.h"
#include "engine/draw/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/ScrollView.h"

namespace {

using engine::Color4B;
using engine::LayerColor;
using engine::Rect;
using engine::Renderer;
using Step = engine::Renderer::Step;

class ClippingTest : public EngineTest {
 protected:
  void SetUp() override { director().setRenderer(&renderer); }
  // The renderer is a member of this fixture, so the director is made to let go of it before the
  // shared teardown runs and the member is destroyed.
  void TearDown() override {
    director().setRenderer(nullptr);
    EngineTest::TearDown();
  }

  // Draws one frame and returns the record.
  const std::vector<Renderer::Command>& drawFrame() {
    // The record is cleared for each frame and returned by reference, so a command pointer taken
    // from one frame must not be used after the next call.
    renderer.clearRecord();
    director().step(0.0f);
    return renderer.commands();
  }

  static LayerColor* box(const char* name, float width, float height) {
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), width, height);
    layer->setName(name);
    return layer;
  }

  // Gives the first draw with that name, or null if nothing by that name was drawn. The pointer
  // refers into the list passed in.
  static const Renderer::Command* drawOf(const std::vector<Renderer::Command>& commands, const std::string& name) {
    for (const Renderer::Command& command : commands) {
      if (command.step == Step::Draw && command.draw.name == name) return &command;
    }
    return nullptr;
  }

  Renderer renderer;
};

TEST_F(ClippingTest, ScissorIsSetAroundTheClippedSubtreeAndRestoredAfter) {
  engine::Scene* scene = runScene();
  scene->addChild(box("before", 10, 10));
  engine::ClippingRectangleNode* clip = engine::ClippingRectangleNode::create(Rect(0, 0, 100, 50));
  clip->setPosition(20, 30);
  clip->addChild(box("inside", 500, 500));
  scene->addChild(clip);
  scene->addChild(box("after", 10, 10));

  const std::vector<Renderer::Command>& commands = drawFrame();
  std::vector<Step> steps;
  for (const Renderer::Command& command : commands) steps.push_back(command.step);
  // The scissor is switched on before its rectangle is set and off before the next sibling draws.
  // The boxes outside the clip therefore see no scissor at all.
  EXPECT_EQ(steps, (std::vector<Step>{Step::Draw, Step::ScissorEnabled, Step::ScissorRectSet, Step::Draw,
                                      Step::ScissorDisabled, Step::Draw}));
  EXPECT_FALSE(drawOf(commands, "before")->scissorEnabled);
  const Renderer::Command* inside = drawOf(commands, "inside");
  ASSERT_NE(inside, nullptr);
  EXPECT_TRUE(inside->scissorEnabled);
  // The clip's own rectangle starts at (0, 0), and its position moves it to (20, 30) in the world.
  // The content is 500 by 500, but the size stays 100 by 50.
  EXPECT_EQ(inside->scissorRect, Rect(20, 30, 100, 50));
  EXPECT_FALSE(drawOf(commands, "after")->scissorEnabled);
  EXPECT_FALSE(renderer.isScissorEnabled());
}

TEST_F(ClippingTest, NestedClipsIntersectAndTheOuterRectangleComesBack) {
  engine::Scene* scene = runScene();
  engine::ClippingRectangleNode* outer = engine::ClippingRectangleNode::create(Rect(0, 0, 100, 100));
  outer->setPosition(10, 10);
  engine::ClippingRectangleNode* inner = engine::ClippingRectangleNode::create(Rect(0, 0, 100, 100));
  inner->setPosition(50, 60);  // world (60, 70)..(160, 170) against (10, 10)..(110, 110)
  inner->addChild(box("deep", 10, 10));
  outer->addChild(inner);
  // The higher order makes this box draw after the inner clip has ended, which is what shows that
  // the outer rectangle is put back.
  outer->addChild(box("shallow", 10, 10), 1);
  scene->addChild(outer);

  const std::vector<Renderer::Command>& commands = drawFrame();
  // The overlap runs from x 60 to 110 and from y 70 to 110, giving 50 by 40.
  EXPECT_EQ(drawOf(commands, "deep")->scissorRect, Rect(60, 70, 50, 40));
  EXPECT_EQ(drawOf(commands, "shallow")->scissorRect, Rect(10, 10, 100, 100));
  EXPECT_TRUE(drawOf(commands, "shallow")->scissorEnabled);
  EXPECT_FALSE(renderer.isScissorEnabled());

  // A disjoint inner clip leaves nothing visible (an empty rectangle).
  inner->setPosition(500, 500);
  // The inner clip now starts at (510, 510), beyond the outer edge at 110. The size is clamped to
  // zero and does not turn negative.
  EXPECT_EQ(drawOf(drawFrame(), "deep")->scissorRect.size, engine::Size(0, 0));
}

TEST_F(ClippingTest, ScrollViewClipsToItsViewAndScaledParentsScaleTheRectangle) {
  engine::Scene* scene = runScene();
  engine::Node* scaled = engine::Node::create();
  scaled->setScale(2.0f);
  scene->addChild(scaled);
  engine::ScrollView* view = engine::ScrollView::create(engine::Size(100, 80));
  view->setPosition(5, 5);
  view->addChild(box("content", 300, 300));
  scaled->addChild(view);
  // The scissor rectangle is in world units: position 5 and size 100 by 80, doubled by the
  // parent's scale, give (10, 10) and 200 by 160.
  EXPECT_EQ(drawOf(drawFrame(), "content")->scissorRect, Rect(10, 10, 200, 160));
  view->setClippingToBounds(false);
  EXPECT_FALSE(drawOf(drawFrame(), "content")->scissorEnabled);
}

TEST_F(ClippingTest, StencilClipsRecordMaskThenContentWithTheirMode) {
  engine::Scene* scene = runScene();
  // The box passed to create is the mask and the one added as a child is the masked content. The
  // mask is drawn first, between the begin and mask-done steps.
  engine::ClippingNode* clip = engine::ClippingNode::create(box("stencil", 50, 50));
  clip->setInverted(true);
  clip->setAlphaThreshold(0.05f);
  clip->setPosition(100, 100);
  clip->addChild(box("masked", 200, 200));
  scene->addChild(clip);

  const std::vector<Renderer::Command>& commands = drawFrame();
  std::vector<Step> steps;
  for (const Renderer::Command& command : commands) steps.push_back(command.step);
  EXPECT_EQ(steps, (std::vector<Step>{Step::StencilBegin, Step::Draw, Step::StencilMaskDone, Step::Draw,
                                      Step::StencilEnd}));
  // The inversion flag and alpha threshold travel with the begin step, so the renderer knows the
  // mode before the mask is drawn.
  EXPECT_TRUE(commands[0].stencilInverted);
  EXPECT_FLOAT_EQ(commands[0].alphaThreshold, 0.05f);
  const Renderer::Command* stencil = drawOf(commands, "stencil");
  ASSERT_NE(stencil, nullptr);
  EXPECT_TRUE(stencil->writingStencil);
  EXPECT_EQ(stencil->worldBounds, Rect(100, 100, 50, 50));  // drawn in the clip's space
  const Renderer::Command* masked = drawOf(commands, "masked");
  EXPECT_FALSE(masked->writingStencil);
  // Content is drawn one stencil level deep, and the end step brings the renderer back to level
  // zero.
  EXPECT_EQ(masked->stencilDepth, 1);
  EXPECT_EQ(renderer.stencilDepth(), 0);
}

}  // namespace
