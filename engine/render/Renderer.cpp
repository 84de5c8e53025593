/*
 * Carries out drawing at once and, while recording is on, logs each step with the clip state then
 * in force. Setters change the scissor or stencil state first and log second, so a logged command
 * shows the state after its change. A draw first goes to the top render target, unless a stencil
 * mask is being written, and then into the log. Transforms, stencils and targets are stacks, so
 * their begin and end calls must nest.
 */
#include "engine/render/Renderer.h"

#include <cassert>

namespace engine {

// The reference is good only until the next push, since the vector may reallocate. With recording
// off, callers fill a shared scratch command, reset each time so no earlier values linger.
Renderer::Command& Renderer::push(Step step) {
  static Command discarded;
  if (!recording_) {
    discarded = Command();
    return discarded;
  }
  Command command;
  command.step = step;
  command.scissorEnabled = scissorEnabled_;
  command.scissorRect = scissorRect_;
  command.stencilDepth = stencilDepth();
  command.writingStencil = !stencils_.empty() && stencils_.back().writingMask;
  commands_.push_back(std::move(command));
  return commands_.back();
}

void Renderer::pushTarget(RenderTarget* target) {
  assert(target);
  if (target) targets_.push_back(target);
}

void Renderer::popTarget() {
  if (!targets_.empty()) targets_.pop_back();
}

// Zeroing first leaves the output defined even when no target is pushed.
bool Renderer::readPixel(int x, int y, uint8_t rgba[4]) const {
  rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
  const RenderTarget* target = currentTarget();
  return target && target->readPixel(x, y, rgba);
}

void Renderer::draw(const DrawRequest& request) {
  ++drawCount_;
  if (RenderTarget* target = currentTarget()) {
    const bool writingMask = !stencils_.empty() && stencils_.back().writingMask;
    if (!writingMask) {
      const AffineTransform transform = transforms_.empty() ? request.transform : transforms_.back() * request.transform;
      target->rasterise(request, transform, scissorEnabled_, scissorRect_);
    }
  }
  // Counting and rasterising are already done, so turning the record off does not affect pixels or
  // the count.
  if (!recording_) return;
  Command& command = push(Step::Draw);
  command.draw = request;
  if (!transforms_.empty()) command.draw.transform = transforms_.back() * request.transform;
  command.worldBounds = command.draw.transform.apply(request.localBounds);
  if (request.programState) {
    command.programName = request.programState->programName();
    // The copy freezes the program state as drawn; later changes to the live object would
    // otherwise alter the record.
    command.programState = std::make_shared<const ProgramState>(*request.programState);
  }
}

void Renderer::addCustomCommand(const DrawRequest& request, const std::function<void()>& callback) {
  if (recording_) {
    Command& command = push(Step::Custom);
    command.draw = request;
    command.worldBounds = request.transform.apply(request.localBounds);
  }
  if (callback) callback();
}

void Renderer::setScissorEnabled(bool enabled) {
  if (enabled == scissorEnabled_) return;
  scissorEnabled_ = enabled;
  push(enabled ? Step::ScissorEnabled : Step::ScissorDisabled);
}

void Renderer::setScissorRect(const Rect& rect) {
  scissorRect_ = rect;
  push(Step::ScissorRectSet);
}

void Renderer::beginStencil(bool inverted, float alphaThreshold) {
  // Pushed before logging, so an outermost StencilBegin records depth 1 with writingStencil true.
  stencils_.push_back({inverted, alphaThreshold, true});
  Command& command = push(Step::StencilBegin);
  command.stencilInverted = inverted;
  command.alphaThreshold = alphaThreshold;
}

void Renderer::finishStencilMask() {
  assert(!stencils_.empty());
  if (stencils_.empty()) return;
  stencils_.back().writingMask = false;
  push(Step::StencilMaskDone);
}

void Renderer::endStencil() {
  assert(!stencils_.empty());
  if (stencils_.empty()) return;
  const StencilState state = stencils_.back();
  // Popped before logging, so the outermost StencilEnd records depth 0.
  stencils_.pop_back();
  Command& command = push(Step::StencilEnd);
  command.stencilInverted = state.inverted;
  command.alphaThreshold = state.alphaThreshold;
}

// Each entry holds the whole product: pushing A, then B, leaves A * B on top, and one pop restores
// A without an inverse.
void Renderer::pushTransform(const AffineTransform& transform) {
  transforms_.push_back(transforms_.empty() ? transform : transforms_.back() * transform);
}

void Renderer::popTransform() {
  assert(!transforms_.empty());
  if (!transforms_.empty()) transforms_.pop_back();
}

std::vector<Renderer::Command> Renderer::draws() const {
  std::vector<Command> drawn;
  for (const Command& command : commands_) {
    if (command.step == Step::Draw) drawn.push_back(command);
  }
  return drawn;
}

}  // namespace engine
