#pragma once
// The value bar of the hall and login screens in ten looks: a fill stretched
// over a background (styles 1, 2, 4, 7, 8, 9, 10) or a row of pips that
// light up (3: the three-colour competition bar, 5: the experience bar, 6:
// pips shown or hidden). A value above the maximum draws full; the optional
// value label shows "current/maximum" all the same.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color3B.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/label/FontDefinition.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class UnitProgressBar : public engine::Node {
 public:
  enum ProgressBarStyle : int32_t {
    ProgressBarStyle_Blood1 = 1,
    ProgressBarStyle_Blood2 = 2,
    ProgressBarStyle_Competition = 3,
    ProgressBarStyle_Revive = 4,
    ProgressBarStyle_Experience = 5,
    ProgressBarStyle_Pips = 6,
    ProgressBarStyle_Blue = 7,
    ProgressBarStyle_Activity = 8,
    ProgressBarStyle_Green = 9,
    ProgressBarStyle_Update = 10,
  };
  static constexpr const char* kTransparentFrame = "transparent_1x1.png";

  // A bar of the style: `current` −1 stands for the maximum; `size` is the
  // background width of the stretched looks (below 0 keeps the frame's) or
  // the pip count; a non-empty `labelText` adds the value label. Null when
  // the maximum is not above 0.
  static UnitProgressBar* create(float maximum, float current, ProgressBarStyle style, float size,
                                 const char* labelText);
  bool initBar(float maximum, float current, ProgressBarStyle style, float size, const char* labelText);

  void updateCurValue(float current);
  void updateMaxValue(float maximum);
  // Blue (own camp) or red fills of the default look; the competition bar ignores it.
  void setBarColorWithCamp(bool ownCamp);
  void setLabelFontDefinition(engine::FontDefinition definition, bool shadow, engine::Color3B shadowColour);
  void setLabelOffsetPos(const engine::Vec2& offset);

  std::string getBarStyleByStyle(float maximum, float current, ProgressBarStyle style) const;
  static std::string getBgStyleByStyle(ProgressBarStyle style);
  // How many of `count` pips a value lights: the ratio (at most 1) of the count, rounded up.
  static int litSegments(float value, float maximum, int count);

  const std::vector<engine::Sprite*>& getSegments() const { return segments_; }
  engine::Sprite* getBackground() const { return background_; }
  engine::Sprite* getBar() const { return bar_; }
  engine::Label* getValueLabel() const { return valueLabel_; }
  float getMaxValue() const { return maximum_; }
  float getCurValue() const { return current_; }
  float getFullWidth() const { return fullWidth_; }

 private:
  bool isStretched() const;

  std::vector<engine::Sprite*> segments_;  // children
  engine::Sprite* background_ = nullptr;   // child
  engine::Sprite* bar_ = nullptr;          // child
  float maximum_ = 0.0f;
  float current_ = 0.0f;
  float fullWidth_ = 0.0f;
  std::string labelText_;
  ProgressBarStyle style_ = ProgressBarStyle_Blood1;
  float backgroundWidth_ = 0.0f;
  engine::Size fillSize_;
  int16_t segmentCount_ = 0;
  bool ownCamp_ = true;
  engine::Label* valueLabel_ = nullptr;  // child
};
