#pragma once
// The frame of a fixed view, sized from the view's design size, with a styled
// title and a pop-up effect: "ccbi/panel/CommonUI/FixedContainer.ccbi" (design
// size + 17 × 78), or the view's own frame layout when it names one (design
// size + 13 × 70, the message boxes' "FixedMsgBoxContainer.ccbi").
#include "Common/viewCorrelation/FramedContainer.h"
#include "engine/layout/LayerLoader.h"

class FixedContainer : public FramedContainer {
 public:
  static constexpr const char* kLayout = "ccbi/panel/CommonUI/FixedContainer.ccbi";
  static constexpr const char* kClassName = "FixedContainer";
  static constexpr const char* kEffectSheet = "panel/HallPopUpEffect.plist";
  static constexpr const char* kEffectPattern = "FixedANI/%d.png";

  // The frame size for a view (1188 × 712 without one).
  static engine::Size frameSizeFor(const BaseView* view);
  // Null when the frame's layout cannot be read.
  static FixedContainer* createWithView(BaseView* view);
  PanelContainerType getContainerType() const override { return PanelContainerType_Fixed; }
  float showSlidePanelEffect(bool show) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
};

class FixedContainerLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
