#pragma once
// A frame around a target (a button or an area): every move zooms it in from
// five times its size and then blinks it for ever.
#include "engine/base/Size.h"
#include "guide/GuideElementBase.h"

namespace engine {
class NineSliceSprite;
}

class TargetBoxUI : public GuideElementBase {
 public:
  static constexpr const char* kFrame = "guideTip_Box.png";
  static constexpr const char* kFrameTwo = "guideTip_Box2.png";

  static TargetBoxUI* create() { return engine::createAutoreleased<TargetBoxUI>(); }
  bool init() override;
  // 1 and 2 pick the frame; other values keep it.
  void setBoxType(int type);
  void setBoxSize(const engine::Size& size);
  // Frames the node's content with 15 points on each side, at its world centre.
  void gotoNodePos(engine::Node* node);
  using engine::Node::setPosition;
  void setPosition(const engine::Vec2& position) override;
  engine::NineSliceSprite* getBox() const { return box_; }
  int getBoxType() const { return boxType_; }

 protected:
  ~TargetBoxUI() override = default;

 private:
  engine::NineSliceSprite* box_ = nullptr;  // child
  int boxType_ = 1;
};

// The animated marker on the ground of the battle map that shows where to go.
class TargetTipUI : public GuideElementBase {
 public:
  static constexpr int kMarkerTag = 100;
  static TargetTipUI* create() { return engine::createAutoreleased<TargetTipUI>(); }
  bool init() override;
  void gotoNodePos(engine::Node* node);

 protected:
  ~TargetTipUI() override = default;
};
