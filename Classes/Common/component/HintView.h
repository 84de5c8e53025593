#pragma once
// A speech-bubble hint: a stretched bubble over an arrow at its middle, with
// rich text inside. The bubble widens to a wider text width (never narrows)
// and grows in height to fit the text. The next touch anywhere hides it (it
// stays in the tree; the touch goes on to what lies below).
#include "engine/base/Size.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}  // namespace engine

class EfRichText;

class HintView : public engine::Layer {
 public:
  static constexpr const char* kSheet = "panel/generalPurpose.plist";
  static constexpr const char* kArrowFrame = "generalPurpose_tipArrow.png";
  static constexpr const char* kBubbleFrame = "generalPurpose_tipFrame.png";
  static constexpr float kMargin = 14.0f;
  static constexpr float kArrowOverlap = 4.0f;

  static HintView* create();
  bool init() override;

  // Nothing for a null text.
  void setHintText(const char* text, float width);

  engine::Size getBubbleSize() const { return bubbleSize_; }
  engine::Sprite* getArrow() const { return arrow_; }
  engine::Sprite* getBubble() const { return bubble_; }
  EfRichText* getRichText() const { return richText_; }

 private:
  float arrowHeight() const;

  engine::Sprite* arrow_ = nullptr;   // child
  engine::Sprite* bubble_ = nullptr;  // child
  EfRichText* richText_ = nullptr;    // child
  engine::Size bubbleSize_{360.0f, 150.0f};
};
