#pragma once
// A unit's story (view 82, a fixed 1171 × 634 popup): the recommendation
// under its caption and the unit's background story.
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/UnitTypeIds.h"

namespace engine {
class Label;
}  // namespace engine

class SoldierStoryUI : public BaseView,
                       public engine::LayoutMemberAssigner,
                       public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "SoldierStoryUI";
  static constexpr const char* kLayout = "ccbi/panel/SoldierUI/SoldierStoryUI.ccbi";
  static constexpr int kViewId = 82;

  // Makes the view for the unit type and returns it unpushed.
  static SoldierStoryUI* showUI(UnitType unitType);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onDidCreateAtForeground() override;

  void setUnitType(UnitType unitType) { unitType_ = unitType; }
  UnitType getUnitType() const { return unitType_; }

 private:
  UnitType unitType_ = 0;
  engine::Label* decTitle_ = nullptr;
  engine::Label* dec_ = nullptr;
  engine::Label* story_ = nullptr;
};

class SoldierStoryUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
