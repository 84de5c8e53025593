#pragma once
// One entry of the refit screen's skin list: the unit's icon, the skin's name
// and, when selected, the frame, with the entry raised 25 points.
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ModifiedSkinCell : public BaseView,
                         public engine::LayoutMemberAssigner,
                         public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "ModifiedSkinCell";
  static constexpr const char* kLayout = "ccbi/panel/SoldierUI/ModifiedSkinCell.ccbi";
  static constexpr float kRaisedY = 25.0f;

  struct ModifiedSkinCellInfo {
    int skinId = 0;  // 0: the plain look
    int unitType = 0;
    bool selected = false;
  };

  // The cell at the window's size.
  static ModifiedSkinCell* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setCellData(const ModifiedSkinCellInfo& info);
  void isSelectCell(bool selected);

 private:
  engine::Sprite* select_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::Label* name_ = nullptr;
};

class ModifiedSkinCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
