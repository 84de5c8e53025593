#pragma once
// A health bar whose frames lie under a caller-given folder
// ("<folder>/append/hp_bg.png" ...): a plain stretched fill (styles 1 and 2)
// or 16 pips coloured by the health ratio (style 5). The bar keeps its own
// copy of the folder name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class NineSliceSprite;
}  // namespace engine

class UnitHpBar : public engine::Node {
 public:
  enum ProgressBarStyle : int32_t {
    ProgressBarStyle_Blood1 = 1,
    ProgressBarStyle_Blood2 = 2,
    ProgressBarStyle_Revive = 4,
    ProgressBarStyle_Pips = 5,
  };
  static constexpr int kPipCount = 16;

  // `current` −1 stands for the maximum; `width` below 0 keeps the frame's.
  // Null when the maximum is not above 0.
  static UnitHpBar* create(float maximum, float current, ProgressBarStyle style, float width, const char* folder);
  bool initBar(float maximum, float current, ProgressBarStyle style, float width, const char* folder);

  void updateCurValue(float current);
  void updateMaxValue(float maximum);
  void setBarColorWithCamp(bool ownCamp);
  std::string getBarStyleByStyle(float maximum, float current, ProgressBarStyle style) const;

  const std::vector<engine::NineSliceSprite*>& getSegments() const { return segments_; }
  engine::NineSliceSprite* getBackground() const { return background_; }
  engine::NineSliceSprite* getBar() const { return bar_; }

 private:
  // The frame of the folder: "<folder>/append/<name>".
  std::string frame(const std::string& name) const;

  std::string folder_;
  std::vector<engine::NineSliceSprite*> segments_;  // children
  engine::NineSliceSprite* background_ = nullptr;   // child
  engine::NineSliceSprite* bar_ = nullptr;          // child
  float maximum_ = 0.0f;
  float current_ = 0.0f;
  float fullWidth_ = 0.0f;
  ProgressBarStyle style_ = ProgressBarStyle_Blood1;
  float backgroundWidth_ = 0.0f;
  engine::Size fillSize_;
  int16_t segmentCount_ = 0;
  bool ownCamp_ = true;
};
