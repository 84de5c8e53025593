#pragma once
// The large animated entry button of the battle tab and of the battle-mode
// menu. It is read from "ccbi/panel/HallBattleUI/MarkButton.ccbi" and then
// laid out entirely from a `MarkButtonData` record: a picture (optionally cut
// to the shape of a mask frame), a name picture on a stretchable label
// background, a transparent stretchable background, a light sweep that
// repeats after a pause and an optional looping signal animation. A touch
// shrinks it, a release bounces it back (the parent instead when ParentScale
// is set and there is one), a release inside plays the "choice" sound, and
// every touch event goes on to the delegate.
#include <cstdint>
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/Rect.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class ControlButton;
class NineSliceSprite;
class Sprite;
}  // namespace engine

class MarkButton;

// Told of every touch event of a feature button (touch down 1, release
// inside 32, release outside 64).
class MarkButtonDelegate {
 public:
  virtual ~MarkButtonDelegate() = default;
  virtual void onButtonTouchEvent(engine::Node* /*button*/, int /*controlEvent*/) {}
};

class MarkButton : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "MarkButton";
  static constexpr const char* kLayout = "ccbi/panel/HallBattleUI/MarkButton.ccbi";
  static constexpr int kTouchDown = 1;
  static constexpr int kReleaseInside = 32;
  static constexpr int kReleaseOutside = 64;
  static constexpr float kLightFrameSeconds = 0.06f;
  static constexpr float kSignalFrameSeconds = 0.08f;

  // The layout record of a button.
  struct MarkButtonData {
    float width = 0.0f;
    float height = 0.0f;
    std::string pictureFrame;
    // Empty: the picture is not masked.
    std::string maskFrame;
    std::string labelFrame;
    std::string backgroundFrame;
    // One "%d" for the frame number.
    std::string lightPattern;
    // Same form; empty: no signal loop.
    std::string signalPattern;
    float firstLightDelay = 0.0f;
    float lightRepeatDelay = 0.0f;
    // Normalised centre rectangle of the background and the light sweep.
    engine::Rect stretchRect;
    // Normalised centre rectangle of the mask.
    engine::Rect maskRect;
    // The picture shrinks by twice this on each axis; the label stands this high.
    int16_t inset = 0;
    // Added to the inset for the label's height.
    int16_t labelOffset = 0;
  };

  MarkButton() = default;

  // Reads the layout at the window's size; the button is not pushed.
  static MarkButton* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Lays the button out from the record and starts its animations; the
  // record is copied, so the caller's may go at once.
  void initButton(const MarkButtonData& data);
  // The background in front of the picture (z 10) or behind it (z -10).
  void bgAndImgSwitchZindex(bool front);
  // A new sprite of the picture cut to the mask: the picture's colours stay
  // only where the mask is opaque. Null when the picture frame is missing;
  // the plain picture when the mask frame is.
  static engine::Sprite* maskedSpriteWithSprite(const std::string& pictureFrame, const std::string& maskFrame,
                                                const engine::Rect& maskRect, const engine::Size& size);
  // The touch handler; a tutorial step presses the button with (null, 32).
  void toControlButtonEvent(engine::Object* sender, int controlEvent);

  virtual float getShrinkScale() const { return shrinkScale_; }
  virtual void setShrinkScale(float scale) { shrinkScale_ = scale; }
  virtual float getZoomScale() const { return zoomScale_; }
  virtual void setZoomScale(float scale) { zoomScale_ = scale; }
  virtual MarkButtonDelegate* getMarkButtonDelegate() const { return delegate_; }
  virtual void setMarkButtonDelegate(MarkButtonDelegate* delegate) { delegate_ = delegate; }
  virtual bool getParentScale() const { return parentScale_; }
  virtual void setParentScale(bool parentScale) { parentScale_ = parentScale; }
  virtual bool getEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }

  engine::Node* getPicture() const { return picture_; }
  engine::Sprite* getLightSprite() const { return effectSp_; }
  engine::Sprite* getSignalSprite() const { return effectSpTwo_; }
  engine::Sprite* getBackground() const { return buttonBg_; }
  engine::Sprite* getNameSprite() const { return battleName_; }

 private:
  void startLightLoop(const MarkButtonData& data);

  float shrinkScale_ = 0.98f;
  float zoomScale_ = 1.03f;
  MarkButtonDelegate* delegate_ = nullptr;
  bool parentScale_ = false;
  bool enabled_ = true;

  engine::Node* elementNode_ = nullptr;
  engine::Node* spriteNode_ = nullptr;
  engine::Sprite* battleName_ = nullptr;
  engine::Sprite* buttonBg_ = nullptr;
  engine::Sprite* effectSp_ = nullptr;
  engine::Sprite* effectSpTwo_ = nullptr;
  engine::ControlButton* button_ = nullptr;
  engine::NineSliceSprite* labelBg_ = nullptr;
  engine::Node* picture_ = nullptr;
};

class MarkButtonLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
