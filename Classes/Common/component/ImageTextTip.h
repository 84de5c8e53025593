#pragma once
// A queued toast with an icon: the icon (1), or the icon with a cross (2), in
// a success or failure box, and the text beside it; any other image id shows
// the text alone, centred.
#include "Common/component/BaseTip.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ImageTextTip : public BaseTip {
 public:
  static constexpr const char* kBackgroundFrame = "messageImageTip_bg.png";
  static constexpr const char* kIconFrame = "messageTip_ico.png";
  static constexpr const char* kCrossFrame = "messageTip_ico_cross.png";
  static constexpr const char* kSuccessBoxFrame = "messageTip_ico_box_1.png";
  static constexpr const char* kFailureBoxFrame = "messageTip_ico_box_2.png";
  static constexpr int kIconGap = 5;

  static ImageTextTip* create(_MessageInfo* info);

  bool init(_MessageInfo* info) override;
  void runTipAction() override;

  engine::Sprite* getBackground() const { return background_; }
  // Null when the image id asks for no icon.
  engine::Sprite* getIcon() const { return icon_; }
  engine::Sprite* getBox() const { return box_; }
  engine::Label* getLabel() const { return label_; }

 private:
  engine::Sprite* background_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::Sprite* box_ = nullptr;
  engine::Label* label_ = nullptr;
};
