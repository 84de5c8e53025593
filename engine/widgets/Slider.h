#pragma once
// A horizontal slider: a bar, a progress bar over it that shows the percent
// from the left, and a ball at the progress end. Pictures come from files or
// sprite frames; with nine-slice on, the bars stretch to the slider's size
// (cap insets apply), otherwise they keep their own size. A touch that
// begins on the slider, and every move after it, sets the percent from the
// touch's x and sends value changed (256) when the percent changes. A
// disabled slider ignores touches but still takes a percent from code.
// The event listener hears the same touches by kind: the ball put down (on a
// touch that begins on the slider), each percent change, and the ball let go
// or cancelled.
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/Control.h"

namespace engine {

class Slider : public Control {
 public:
  enum class TextureSource { LocalFile, SpriteFrame };
  using PercentListener = std::function<void(Slider* slider, int percent)>;
  enum class EventType : int { PercentChanged = 0, SlideBallDown = 1, SlideBallUp = 2, SlideBallCancel = 3 };
  using EventListener = std::function<void(Slider* slider, EventType type)>;

  static Slider* create();

  // False (the picture stays as it was) when the file or frame is missing.
  bool loadBarTexture(const std::string& name, TextureSource source = TextureSource::LocalFile);
  bool loadProgressBarTexture(const std::string& name, TextureSource source = TextureSource::LocalFile);
  bool loadSlidBallTextures(const std::string& name, TextureSource source = TextureSource::LocalFile);

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return scale9Enabled_; }
  void setCapInsets(const Rect& capInsets);

  // The percent runs from 0 to the maximum (100 by default); values outside
  // are clamped.
  void setMaxPercent(int maxPercent);
  int getMaxPercent() const { return maxPercent_; }
  void setPercent(int percent);
  int getPercent() const { return percent_; }
  void addEventListener(PercentListener listener) { listener_ = std::move(listener); }
  void addEventListener(EventListener listener) { eventListener_ = std::move(listener); }

  NineSliceSprite* getBarRenderer() const { return bar_.get(); }
  NineSliceSprite* getProgressBarRenderer() const { return progress_.get(); }
  Sprite* getSlidBallRenderer() const { return ball_.get(); }

  void setContentSize(const Size& size) override;
  bool onTouchBegan(Touch* touch, TouchEvent* event) override;
  void onTouchMoved(Touch* touch, TouchEvent* event) override;
  void onTouchEnded(Touch* touch, TouchEvent* event) override;
  void onTouchCancelled(Touch* touch, TouchEvent* event) override;
  bool init() override;

 private:
  bool loadInto(RefPtr<NineSliceSprite>& slot, const std::string& name, TextureSource source, int z);
  void percentFromTouch(Touch* touch);
  void layoutParts();
  void sendEvent(EventType type);

  RefPtr<NineSliceSprite> bar_;
  RefPtr<NineSliceSprite> progress_;
  RefPtr<Sprite> ball_;
  PercentListener listener_;
  EventListener eventListener_;
  Rect capInsets_;
  int maxPercent_ = 100;
  int percent_ = 0;
  bool scale9Enabled_ = false;
};

}  // namespace engine
