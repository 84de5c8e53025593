#pragma once
// The toast of a failure: a light text with a dark outline on the wide tip
// background, which grows with long texts. It plays the error sound when it
// starts and rises from 0.45 to 0.6 of the window height.
#include "Common/component/BaseTip.h"

namespace engine {
class Label;
class NineSliceSprite;
}  // namespace engine

class ErrorTip : public BaseTip {
 public:
  static constexpr const char* kBackgroundFrame = "generalPurpose_CcommonTipBg.png";
  static constexpr const char* kSound = "errorTip";
  static constexpr int kSoundType = 5;
  // The background is never narrower than the text plus this margin.
  static constexpr float kTextMargin = 300.0f;

  static ErrorTip* create(_MessageInfo* info);

  bool init(_MessageInfo* info) override;
  void runTipAction() override;

  engine::NineSliceSprite* getBackground() const { return background_; }
  engine::Label* getLabel() const { return label_; }

 protected:
  // The entrance without the sound (shared with NormalTip).
  void runRise();

 private:
  engine::NineSliceSprite* background_ = nullptr;  // a child of the tip
  engine::Label* label_ = nullptr;                 // a child of the background
};
