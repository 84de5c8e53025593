#pragma once
// A queued battle notice: the player's head in a frame of the player's colour,
// an optional notice icon and the text, on a background that widens for long
// texts.
#include "Common/component/BaseTip.h"

namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

class NoticeTip : public BaseTip {
 public:
  static constexpr const char* kBackgroundFrame = "noticeTip_bg_1.png";
  static constexpr const char* kPlayerFrame = "noticeTip_ico_box_c.png";
  static constexpr const char* kHeadFramePattern = "headCircular/circularHaed_%d.png";
  static constexpr const char* kIconFramePattern = "icon/%d.png";
  // Left of the text: the head and its frame (plus the icon's width when there is one).
  static constexpr float kLeftPart = 157.0f;
  static constexpr float kLabelXWithIcon = 167.0f;
  static constexpr float kLabelXWithoutIcon = 117.0f;

  static NoticeTip* create(_MessageInfo* info);

  bool init(_MessageInfo* info) override;
  void runTipAction() override;

  engine::NineSliceSprite* getBackground() const { return background_; }
  // Null without a notice icon.
  engine::Sprite* getIcon() const { return icon_; }
  engine::Label* getLabel() const { return label_; }

 private:
  engine::NineSliceSprite* background_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::Label* label_ = nullptr;
};
