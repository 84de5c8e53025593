#pragma once
// A queued text toast: green (success) or red text in a 500 × 600 box on the
// small tip background.
#include "Common/component/BaseTip.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class TextTip : public BaseTip {
 public:
  static constexpr const char* kBackgroundFrame = "messageTip_bg.png";

  static TextTip* create(_MessageInfo* info);

  bool init(_MessageInfo* info) override;
  void runTipAction() override;

  engine::Sprite* getBackground() const { return background_; }
  engine::Label* getLabel() const { return label_; }

 private:
  engine::Sprite* background_ = nullptr;
  engine::Label* label_ = nullptr;
};
