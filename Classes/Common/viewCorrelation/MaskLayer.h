#pragma once
// The one mask the popup stack puts under the topmost panel whose view wants
// it: a sprite of "base/panelMask.png" spread over 10000 × 10000 points that
// darkens the screen (opacity 230, or 0 when the view does not darken) and,
// while active, swallows every touch that no node above it takes. The mask
// draws under a full-window scissor, even when its panel clips. Without the
// picture the mask keeps its size and its touch rule and draws nothing.
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "engine/touch/TouchListener.h"

class MaskNode : public engine::Sprite {
 public:
  static constexpr const char* kPicture = "base/panelMask.png";
  static constexpr float kMaskExtent = 10000.0f;

  static MaskNode* create();
  bool init() override;
  void onExit() override;

  virtual bool getActivateMask() const { return activateMask_; }
  virtual void setActivateMask(bool activate) { activateMask_ = activate; }
  virtual engine::Size getMaskSize() const { return maskSize_; }

 private:
  engine::Size maskSize_{kMaskExtent, kMaskExtent};
  bool activateMask_ = true;
  engine::RefPtr<engine::TouchListener> touchListener_;
};

class MaskLayer : public engine::Layer {
 public:
  static constexpr uint8_t kDarkOpacity = 230;

  static MaskLayer* create();
  bool init() override;

  virtual MaskNode* getMaskNode() const { return maskNode_; }
  void setDarken(bool darken);
  // The low byte of `opacity` (the stack uses 140 in battle scenes).
  void setMaskOpacity(unsigned int opacity);

  void visit(engine::Renderer* renderer) override;

 private:
  engine::Rect savedRect_;
  bool restoreSaved_ = false;
  MaskNode* maskNode_ = nullptr;  // a child
};
