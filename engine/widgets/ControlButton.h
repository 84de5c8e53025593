#pragma once
// A push button: a title label and a nine-slice background for each state
// (a state without its own falls back to the normal state's), laid out around
// the label's centre. Touches: down highlights (event 1); moving in and out
// highlights and unhighlights (8 drag enter, 2 drag inside, 16 drag exit,
// 4 drag outside); release sends 32 inside or 64 outside; a cancelled touch
// sends 128. A touch is refused unless it lands inside, the button is enabled
// and it and all its ancestors are visible. With zoom on touch down the
// button scales to its zoom ratio while pressed.
#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/Control.h"

namespace engine {

class ControlButton : public Control {
 public:
  // The tag of the zoom actions, so a subclass can stop or replace them.
  static constexpr int kZoomActionTag = static_cast<int>(0xCCCB0001u);

  static ControlButton* create();
  static ControlButton* create(NineSliceSprite* background);
  static ControlButton* create(Label* title, NineSliceSprite* background, bool adjustBackgroundImage = true);
  // The title is an old-style text label (TextLabel).
  static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);

  // Titles.
  void setTitleForState(const std::string& title, int state);
  std::string getTitleForState(int state) const;
  std::string getCurrentTitle() const { return getTitleForState(getState()); }
  void setTitleColorForState(const Color3B& color, int state);
  Color3B getTitleColorForState(int state) const;
  // Installs a label of the caller's for the state (retained; null removes it).
  void setTitleLabelForState(Label* label, int state);
  Label* getTitleLabelForState(int state) const;
  Label* getTitleLabel() const { return getTitleLabelForState(getState()); }
  void setTitleTTFForState(const std::string& fontFile, int state);
  std::string getTitleTTFForState(int state) const;
  void setTitleTTFSizeForState(float size, int state);
  float getTitleTTFSizeForState(int state) const;

  // Backgrounds.
  void setBackgroundSpriteForState(NineSliceSprite* sprite, int state);
  // A missing frame leaves the state's background unchanged and answers false.
  bool setBackgroundSpriteFrameForState(SpriteFrame* frame, int state);
  bool setBackgroundSpriteFrameForState(const std::string& frameName, int state);
  NineSliceSprite* getBackgroundSpriteForState(int state) const;
  NineSliceSprite* getBackgroundSprite() const { return getBackgroundSpriteForState(getState()); }

  void setPreferredSize(const Size& size);
  const Size& getPreferredSize() const { return preferredSize_; }
  // Fits the background around the title with margins instead of the preferred size.
  void setAdjustBackgroundImage(bool adjust);
  bool doesAdjustBackgroundImage() const { return adjustBackgroundImage_; }
  void setMargins(float horizontal, float vertical);
  void setLabelAnchorPoint(const Vec2& anchor);
  const Vec2& getLabelAnchorPoint() const { return labelAnchorPoint_; }
  void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
  bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }
  void setZoomRatio(float ratio) { zoomRatio_ = ratio; }
  float getZoomRatio() const { return zoomRatio_; }
  bool isPushed() const { return pushed_; }

  void setEnabled(bool enabled) override;
  void setSelected(bool selected) override;
  void setHighlighted(bool highlighted) override;

  bool onTouchBegan(Touch* touch, TouchEvent* event) override;
  void onTouchMoved(Touch* touch, TouchEvent* event) override;
  void onTouchEnded(Touch* touch, TouchEvent* event) override;
  void onTouchCancelled(Touch* touch, TouchEvent* event) override;

  void needsLayout() override;

  bool init() override;
  bool initWithLabelAndBackgroundSprite(Label* title, NineSliceSprite* background, bool adjustBackgroundImage);

 protected:
  // Scales to the zoom ratio (pressed) or back to 1.
  virtual void runZoom(bool pressed);

 private:
  template <class T>
  static const T* forState(const std::map<int, T>& values, int state);
  Label* ensureLabel(int state);

  std::map<int, std::string> titles_;
  std::map<int, Color3B> titleColors_;
  std::map<int, RefPtr<Label>> titleLabels_;
  std::map<int, RefPtr<NineSliceSprite>> backgrounds_;
  Label* shownLabel_ = nullptr;
  NineSliceSprite* shownBackground_ = nullptr;
  Size preferredSize_;
  Vec2 labelAnchorPoint_{0.5f, 0.5f};
  float marginH_ = 24.0f;
  float marginV_ = 12.0f;
  float zoomRatio_ = 1.1f;
  bool adjustBackgroundImage_ = true;
  bool zoomOnTouchDown_ = true;
  bool pushed_ = false;
  bool laidOut_ = false;
};

}  // namespace engine
