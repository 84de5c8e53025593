#pragma once
// The headless renderer: it executes at once during the drawing pass and keeps
// a record of what was drawn, in order, with the scissor and stencil state and
// the shader program state in force for each draw. Tests assert clipping and
// drawing on that record. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/math/AffineTransform.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Color4B.h"
#include "engine/render/ProgramState.h"

namespace engine {

class Texture2D;

// What a drawable hands to the renderer for one draw.
struct DrawRequest {
  const void* source = nullptr;     // the drawing node
  std::string kind;                 // "Sprite", "Label", "LayerColor", "DrawNode", ...
  std::string name;                 // the node's name, for readable assertions
  int tag = -1;
  AffineTransform transform;        // node to world
  Rect localBounds;                 // what is drawn, in node space
  Color4B color;                    // colour and opacity after cascading
  std::string detail;               // texture key, frame name, text, ...
  float globalZOrder = 0.0f;
  std::shared_ptr<const ProgramState> programState;
  BlendFunc blend = BlendFunc::alphaPremultiplied();
  // The picture drawn (valid during the draw only) and the part of it shown,
  // in pixels; a render texture samples its CPU pixels from them.
  const Texture2D* texture = nullptr;
  Rect textureRect;
  bool flippedX = false;
  bool flippedY = false;
};

// An off-screen target that turns draws into pixels (a render texture).
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  // One draw with its final node-to-world transform, under the scissor state.
  virtual void rasterise(const DrawRequest& draw, const AffineTransform& transform, bool scissorEnabled,
                         const Rect& scissorRect) = 0;
  // The pixel at (x, y), counted from the lower-left; false outside.
  virtual bool readPixel(int x, int y, uint8_t rgba[4]) const = 0;
};

class Renderer {
 public:
  enum class Step {
    Draw,
    ScissorEnabled,     // the scissor test was switched on
    ScissorDisabled,    // ... or off
    ScissorRectSet,     // the scissor rectangle changed
    StencilBegin,       // a stencil clip starts writing its mask
    StencilMaskDone,    // the mask is written; clipped content follows
    StencilEnd,         // the stencil clip is over
    Custom,             // a custom command ran
  };
  struct Command {
    Step step = Step::Draw;
    DrawRequest draw;                // for Draw (and the source of Custom)
    Rect worldBounds;                // transform applied to localBounds
    bool scissorEnabled = false;     // the state in force when the command ran
    Rect scissorRect;
    int stencilDepth = 0;            // active stencil clips
    bool writingStencil = false;     // true while a stencil mask is drawn
    bool stencilInverted = false;    // for StencilBegin
    float alphaThreshold = 1.0f;     // for StencilBegin
    std::string programName;         // the program of a Draw ("" for none)
    std::shared_ptr<const ProgramState> programState;  // a copy as drawn
  };

  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void draw(const DrawRequest& request);
  // Executes queued commands. Every command here runs when it is issued, so
  // nothing waits; callers written for a deferred renderer may still call it.
  void render() {}
  // Runs `callback` at once (there is no queue to defer it to) and records it.
  void addCustomCommand(const DrawRequest& request, const std::function<void()>& callback);

  bool isScissorEnabled() const { return scissorEnabled_; }
  const Rect& scissorRect() const { return scissorRect_; }
  void setScissorEnabled(bool enabled);
  // In window points; the rectangle applies while the scissor test is on.
  void setScissorRect(const Rect& rect);

  // Stencil clipping. `alphaThreshold` 1 draws the whole stencil shape; below
  // 1 only stencil pixels with more alpha than the threshold count.
  void beginStencil(bool inverted, float alphaThreshold);
  void finishStencilMask();
  void endStencil();
  int stencilDepth() const { return static_cast<int>(stencils_.size()); }

  // Draws of nodes outside the tree (a clipping node's stencil) are placed by
  // their host: while a transform is pushed, every draw's transform is
  // prefixed with it.
  void pushTransform(const AffineTransform& transform);
  void popTransform();

  // While a target is pushed, every draw (except stencil masks) is also
  // rasterised into it, at once, so a custom command can read back what the
  // draws before it produced.
  void pushTarget(RenderTarget* target);
  void popTarget();
  RenderTarget* currentTarget() const { return targets_.empty() ? nullptr : targets_.back(); }
  // Reads a pixel of the current target; false (and zeros) without one.
  bool readPixel(int x, int y, uint8_t rgba[4]) const;

  // The record, in execution order.
  const std::vector<Command>& commands() const { return commands_; }
  std::vector<Command> draws() const;
  // Clears the record (the scissor and stencil state stay).
  void clearRecord() { commands_.clear(); }
  // When off, nothing is recorded (a long headless run need not keep it).
  void setRecording(bool recording) { recording_ = recording; }
  bool isRecording() const { return recording_; }
  uint64_t drawCount() const { return drawCount_; }

 private:
  struct StencilState {
    bool inverted;
    float alphaThreshold;
    bool writingMask;
  };
  Command& push(Step step);

  std::vector<Command> commands_;
  std::vector<StencilState> stencils_;
  std::vector<AffineTransform> transforms_;
  std::vector<RenderTarget*> targets_;
  Rect scissorRect_;
  bool scissorEnabled_ = false;
  bool recording_ = true;
  uint64_t drawCount_ = 0;
};

}  // namespace engine
