#pragma once
// The tutorials' pointer, read from "ccbi/panel/GuideUI/ArrowTipUI.ccbi": a
// pulsing light circle at its point with an arrow line and a text box beside
// it, flipped toward the middle of the screen; optionally a screen dimmer
// with a hole at the point, and optionally an invisible tap area that runs
// the click action.
#include <functional>
#include <string>

#include "engine/base/Vec2.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "guide/GuideElementBase.h"

class DragonBonesSprite;
namespace engine {
class ClippingNode;
class ControlButton;
class Label;
class NineSliceSprite;
}  // namespace engine

class ArrowTipUI : public GuideElementBase,
                   public engine::LayoutMemberAssigner,
                   public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kLayout = "ccbi/panel/GuideUI/ArrowTipUI.ccbi";
  static constexpr int kCircleTag = 100;
  static constexpr float kBoxWidth = 250.0f;
  static constexpr float kBoxHeight = 58.0f;
  static constexpr float kLabelMargin = 40.0f;
  static constexpr float kLineOverBox = 100.0f;
  static constexpr float kReplayDistance = 10.0f;

  static ArrowTipUI* create() { return engine::createAutoreleased<ArrowTipUI>(); }
  static ArrowTipUI* showUI();

  // The text; an empty one leaves only the circle. Always drops the dimmer.
  void setTip(const std::string& text);
  void setMask(bool shown);
  // The tap area is there exactly while a click action is set.
  void setClickFunc(std::function<void()> action);
  void onButtonClicked(engine::Object* sender, int event);
  // Moves to the centre of the node's content in world coordinates, then lays out.
  void gotoNodePos(engine::Node* node);
  using engine::Node::setPosition;
  // A move of more than 10 points replays the circle's appearance.
  void setPosition(const engine::Vec2& position) override;
  void commitSetting();

  engine::Label* getTipLabel() const { return tipLabel_; }
  engine::ClippingNode* getMask() const { return mask_; }
  DragonBonesSprite* getCircle() const { return circle_; }
  bool hasClickFunc() const { return static_cast<bool>(clickFunc_); }

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  engine::Node* m_linkNode = nullptr;
  engine::Node* m_tipLabelNode = nullptr;
  engine::NineSliceSprite* m_tipLine = nullptr;
  engine::ControlButton* m_clickBtn = nullptr;

 private:
  engine::ClippingNode* mask_ = nullptr;  // child
  DragonBonesSprite* circle_ = nullptr;   // child
  engine::Label* tipLabel_ = nullptr;     // child
  std::function<void()> clickFunc_;
  engine::Vec2 boxPosition_;
};

class ArrowTipUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return ArrowTipUI::create(); }
};
