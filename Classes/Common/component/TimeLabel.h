#pragma once
// A clock icon followed by a duration in days, hours, minutes and seconds.
// The icon and the text are made when the label enters the stage; a time set
// before that shows nothing. The layout reader makes it for layouts that name
// the class "TimeLabel".
#include <cstdint>

#include "engine/label/FontDefinition.h"
#include "engine/label/TextAlignment.h"
#include "engine/layout/LayerLoader.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class TimeLabel : public engine::Layer {
 public:
  static constexpr const char* kSheet = "panel/generalPurpose.plist";
  static constexpr const char* kClockFrame = "iconRelated/generalPurpose_icon_time.png";
  static constexpr float kIconScale = 0.8f;

  static TimeLabel* create();
  bool init() override;
  void onEnter() override;

  void setTime(int seconds);
  // The text's style from the next time the label enters the stage.
  void setStyle(const engine::FontDefinition& style) { style_ = style; }
  // Kept for the layouts that set it; the text stays left-aligned after the icon.
  void setAlignStyle(engine::TextHAlignment horizontal, engine::TextVAlignment vertical);

  engine::Sprite* getClockIcon() const { return clockIcon_; }
  engine::Label* getTimeText() const { return timeText_; }

 private:
  engine::Sprite* clockIcon_ = nullptr;  // child
  engine::Label* timeText_ = nullptr;    // child
  int32_t horizontalAlignment_ = 0;
  int32_t verticalAlignment_ = 1;
  engine::FontDefinition style_;
};

class TimeLabelLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return TimeLabel::create(); }
};
