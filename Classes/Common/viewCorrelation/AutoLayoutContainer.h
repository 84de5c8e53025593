#pragma once
// The frame of an auto-layout view, read from
// "ccbi/panel/CommonUI/AutoLayoutContainer.ccbi" at the window's size.
#include "Common/viewCorrelation/FramedContainer.h"
#include "engine/layout/LayerLoader.h"

class AutoLayoutContainer : public FramedContainer {
 public:
  static constexpr const char* kLayout = "ccbi/panel/CommonUI/AutoLayoutContainer.ccbi";
  static constexpr const char* kClassName = "AutoLayoutContainer";

  // Null when the frame's layout cannot be read.
  static AutoLayoutContainer* createWithView(BaseView* view);
  PanelContainerType getContainerType() const override { return PanelContainerType_AutoLayout; }
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
};

class AutoLayoutContainerLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
