#pragma once
// A picture on the stage: a texture rectangle or a sprite frame, tinted by the
// node's colour and opacity. A sprite whose picture or frame is missing still
// exists (size zero, or the size asked for) and says so through `isMissing`,
// so screens work with no art at all.
#include <memory>
#include <string>

#include "engine/actions/AnimationFrameTarget.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Node.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace engine {

class SpriteBatchNode;

class Sprite : public Node, public AnimationFrameTarget {
 public:
  static Sprite* create();
  // From a picture file (looked up through the search paths).
  static Sprite* create(const std::string& filename);
  static Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

  // True when the picture or frame this sprite was asked to show was not found.
  bool isMissing() const { return missing_; }
  // What the sprite was asked to show (file or frame name), for diagnostics.
  const std::string& getSourceName() const { return sourceName_; }

  // A missing frame leaves the sprite as it was and answers false.
  bool setSpriteFrame(const std::string& frameName);
  virtual void setSpriteFrame(SpriteFrame* frame);
  // The frame currently shown (null for a plain texture or an empty sprite).
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }
  // A frame animation's step: shows the sprite frame (anything else is ignored).
  void showAnimationFrame(Object* frame) override;

  void setTexture(Texture2D* texture);
  void setTexture(const std::string& filename);
  Texture2D* getTexture() const { return texture_.get(); }
  // The part of the texture shown; sets the content size to `untrimmedSize`.
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  void setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }
  const Rect& getTextureRect() const { return textureRect_; }
  bool isTextureRectRotated() const { return rectRotated_; }

  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
  const BlendFunc& getBlendFunc() const { return blend_; }

  // The grey look: the sprite draws with the grey-scale program until turned off.
  void setGrey(bool grey);
  bool isGrey() const { return grey_; }
  // A program state of the game's own; null returns to the standard program.
  void setProgramState(std::shared_ptr<ProgramState> state);
  std::shared_ptr<ProgramState> getProgramState() const { return programState_; }

  // The part of the sprite (in fractions of its untrimmed size) that stretches
  // when the content size changes; (0, 0, 1, 1) stretches the whole picture.
  void setCenterRectNormalized(const Rect& rect);
  const Rect& getCenterRectNormalized() const { return centerRect_; }
  bool isStretchedBySlices() const;

  // True while the sprite is a child of a sprite batch node, which draws it.
  bool isBatched() const { return batchNode_ != nullptr; }
  SpriteBatchNode* getBatchNode() const { return batchNode_; }

  void draw(Renderer* renderer) override;

  bool init() override;
  bool initWithFile(const std::string& filename);
  bool initWithSpriteFrameName(const std::string& frameName);
  bool initWithSpriteFrame(SpriteFrame* frame);
  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);

 protected:
  // The kind recorded with each draw ("Sprite", "Scale9Sprite", ...).
  virtual const char* drawKind() const { return "Sprite"; }
  // What the draw shows: the frame name, the texture key or "<missing>".
  std::string drawDetail() const;
  void setMissing(bool missing, const std::string& sourceName);
  std::shared_ptr<const ProgramState> effectiveProgramState() const;

 private:
  friend class SpriteBatchNode;
  // The batch's visit of this sprite, the one visit that draws it while batched.
  void visitInBatch(Renderer* renderer);

  SpriteBatchNode* batchNode_ = nullptr;  // the parent while batched
  bool drawingInBatch_ = false;
  RefPtr<Texture2D> texture_;
  RefPtr<SpriteFrame> frame_;
  std::string frameName_;
  std::string sourceName_;
  Rect textureRect_;
  Rect centerRect_{0, 0, 1, 1};
  bool rectRotated_ = false;
  bool missing_ = false;
  bool flippedX_ = false;
  bool flippedY_ = false;
  bool grey_ = false;
  BlendFunc blend_;
  std::shared_ptr<ProgramState> programState_;
  mutable std::shared_ptr<ProgramState> standardState_;
};

}  // namespace engine
