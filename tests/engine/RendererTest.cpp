/*
 * Checks that the renderer works as a recorder: each draw is stored with the scissor, stencil and
 * program state in force at that moment, and state changes become steps in the same command list.
 * The tests read the record back in two ways, through draws() for the draws alone and through
 * commands() for the full sequence. The program tests cover the shared ProgramCache and the states
 * built from its entries. The cache outlives a single test, so tests that add programs reset it.
 */
#include <gtest/gtest.h>

#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Renderer.h"
#include "support/LogCapture.h"

namespace {

using engine::Rect;
using engine::Renderer;
using Step = Renderer::Step;

// The bounds are local and the transform moves them by (5, 5), so a recorded draw has the world
// bounds (5, 5, 10, 10).
engine::DrawRequest request(const std::string& name) {
  engine::DrawRequest draw;
  draw.kind = "Sprite";
  draw.name = name;
  draw.localBounds = Rect(0, 0, 10, 10);
  draw.transform = engine::AffineTransform::translation(5, 5);
  return draw;
}

TEST(RendererTest, RecordsEachDrawWithTheScissorAndStencilStateInForce) {
  Renderer renderer;
  renderer.draw(request("before"));
  renderer.setScissorEnabled(true);
  renderer.setScissorRect(Rect(1, 2, 30, 40));
  renderer.draw(request("clipped"));
  renderer.beginStencil(true, 0.2f);
  renderer.draw(request("mask"));
  renderer.finishStencilMask();
  renderer.draw(request("stenciled"));
  renderer.endStencil();
  renderer.setScissorEnabled(false);
  renderer.draw(request("after"));

  // Holds the five draws without the state steps between them, so index 1 here is the draw named
  // clipped, while index 1 of commands() is ScissorEnabled.
  const auto draws = renderer.draws();
  ASSERT_EQ(draws.size(), 5u);
  EXPECT_FALSE(draws[0].scissorEnabled);
  EXPECT_TRUE(draws[1].scissorEnabled);
  EXPECT_EQ(draws[1].scissorRect, Rect(1, 2, 30, 40));
  EXPECT_EQ(draws[1].worldBounds, Rect(5, 5, 10, 10));
  EXPECT_TRUE(draws[2].writingStencil);
  // Depth is already 1 while the mask is being drawn and stays 1 for the content drawn through it.
  // Only writingStencil tells the two apart, and endStencil brings the depth back to 0.
  EXPECT_EQ(draws[2].stencilDepth, 1);
  EXPECT_FALSE(draws[3].writingStencil);
  EXPECT_EQ(draws[3].stencilDepth, 1);
  EXPECT_EQ(draws[4].stencilDepth, 0);
  EXPECT_FALSE(draws[4].scissorEnabled);

  std::vector<Step> steps;
  for (const auto& command : renderer.commands()) steps.push_back(command.step);
  const std::vector<Step> expected = {Step::Draw, Step::ScissorEnabled, Step::ScissorRectSet, Step::Draw,
                                      Step::StencilBegin, Step::Draw, Step::StencilMaskDone, Step::Draw,
                                      Step::StencilEnd, Step::ScissorDisabled, Step::Draw};
  EXPECT_EQ(steps, expected);
  // Index 4 is StencilBegin, after Draw, ScissorEnabled, ScissorRectSet and Draw. Inversion and
  // threshold are stored on that step, as passed to beginStencil.
  EXPECT_TRUE(renderer.commands()[4].stencilInverted);
  EXPECT_FLOAT_EQ(renderer.commands()[4].alphaThreshold, 0.2f);
}

TEST(RendererTest, SnapshotsTheProgramStateOfEachDraw) {
  Renderer renderer;
  auto state = engine::ProgramState::create(engine::ProgramCache::kGrayScale);
  ASSERT_NE(state, nullptr);
  state->setUniformFloat("intensity", 0.5f);
  engine::DrawRequest draw = request("grey");
  draw.programState = state;
  renderer.draw(draw);
  state->setUniformFloat("intensity", 1.0f);  // later changes do not rewrite history
  renderer.draw(draw);

  const auto draws = renderer.draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].programName, engine::ProgramCache::kGrayScale);
  // Both draws were given the same state object, so reading 0.5 here and 1.0 below is possible
  // only if the record took a copy at each draw.
  EXPECT_FLOAT_EQ(draws[0].programState->uniform("intensity").values[0], 0.5f);
  EXPECT_FLOAT_EQ(draws[1].programState->uniform("intensity").values[0], 1.0f);
}

TEST(RendererTest, CustomCommandsRunAtOnceAndNotRecordingKeepsNothing) {
  Renderer renderer;
  int ran = 0;
  renderer.addCustomCommand(request("custom"), [&ran] { ++ran; });
  EXPECT_EQ(ran, 1);
  ASSERT_EQ(renderer.commands().size(), 1u);
  EXPECT_EQ(renderer.commands()[0].step, Step::Custom);

  // Drops the custom command recorded above, so the empty list expected below speaks for the calls
  // made with recording off.
  renderer.clearRecord();
  renderer.setRecording(false);
  renderer.draw(request("unrecorded"));
  renderer.setScissorEnabled(true);
  EXPECT_TRUE(renderer.commands().empty());
  EXPECT_TRUE(renderer.isScissorEnabled());  // state is still kept
  // The draw counts although it was not recorded, so the count cannot be taken from the size of
  // the command list.
  EXPECT_EQ(renderer.drawCount(), 1u);
}

TEST(ProgramStateTest, GameProgramsAndUniformsAreInspectableData) {
  testsupport::LogCapture log;
  // A name the cache does not know gives null and a log line with the name. This relies on no
  // earlier test leaving the program in the shared cache.
  EXPECT_EQ(engine::ProgramState::create("ShaderSpriteBlendColor"), nullptr);
  EXPECT_TRUE(log.contains("ShaderSpriteBlendColor"));

  engine::ProgramCache::instance().addProgram("ShaderSpriteBlendColor", "vertex", "fragment");
  auto state = engine::ProgramState::create("ShaderSpriteBlendColor");
  ASSERT_NE(state, nullptr);
  state->setUniformFloat("intensity", 0.25f);
  state->setUniformVec3("blendColor", 1.0f, 0.5f, 0.0f);
  EXPECT_EQ(state->uniform("blendColor").components, 3);
  EXPECT_FLOAT_EQ(state->uniform("blendColor").values[1], 0.5f);
  // An unknown uniform can be asked for without harm: it comes back with zero components, which
  // tells it from one that was set.
  EXPECT_EQ(state->uniform("missing").components, 0);
  EXPECT_EQ(state->program()->fragmentSource(), "fragment");

  engine::ProgramCache::instance().reset();  // the state keeps its program alive
  EXPECT_FALSE(engine::ProgramCache::instance().hasProgram("ShaderSpriteBlendColor"));
  EXPECT_EQ(state->programName(), "ShaderSpriteBlendColor");
  // Reset drops added programs such as ShaderSpriteBlendColor but leaves the built-in ones
  // available.
  EXPECT_TRUE(engine::ProgramCache::instance().hasProgram(engine::ProgramCache::kPositionTextureColor));
}

}  // namespace

namespace {

// The shared state is looked up by program and texture together: the same pair gives the same
// object, and another texture gives a new one. The texture is also bound to u_texture, so one
// state cannot serve two textures.
TEST(ProgramStateTest, SharedStatesArePerProgramAndTexture) {
  engine::ProgramCache::instance().addProgram("ShaderSpriteBlendColor", "vertex", "fragment");
  auto first = engine::ProgramState::getOrCreate("ShaderSpriteBlendColor", "units.png");
  auto again = engine::ProgramState::getOrCreate("ShaderSpriteBlendColor", "units.png");
  auto other = engine::ProgramState::getOrCreate("ShaderSpriteBlendColor", "trees.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  EXPECT_EQ(first->textureUniform("u_texture"), "units.png");
  EXPECT_EQ(engine::ProgramState::getOrCreate("NoSuchProgram", "units.png"), nullptr);
  // A replaced program gets a fresh state.
  engine::ProgramCache::instance().addProgram("ShaderSpriteBlendColor", "vertex 2", "fragment 2");
  EXPECT_NE(engine::ProgramState::getOrCreate("ShaderSpriteBlendColor", "units.png"), first);
  // Shared states and programs both outlive the test, so both are cleared for the tests that
  // follow.
  engine::ProgramState::clearSharedStates();
  engine::ProgramCache::instance().reset();
}

}  // namespace
