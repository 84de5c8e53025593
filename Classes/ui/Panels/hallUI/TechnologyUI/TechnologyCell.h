#pragma once
// One tile of the technology list: the missile's icon and name, greyed while
// it is not owned or its research runs, with the running-research mark, and
// highlighted while its record is the selected one.
#include "Common/component/EffectsLayer.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class CustomEvent;
class Label;
class Sprite;
}  // namespace engine

class TechnologyCell : public EffectsLayer,
                       public engine::LayoutMemberAssigner,
                       public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "TechnologyCell";
  static constexpr const char* kLayout = "ccbi/panel/TechnologyUI/TechnologyCell.ccbi";
  static constexpr const char* kCellEvent = "event_Update_TechnologyCell";

  static TechnologyCell* showUI();

  TechnologyCell();
  ~TechnologyCell() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setCellData(int index);
  void updateCellData();
  void onMsgCellState(engine::CustomEvent* event);

  int getIndex() const { return index_; }
  bool isSelected() const { return selected_; }

 private:
  int index_ = 0;
  bool selected_ = false;
  engine::Sprite* iconBg_ = nullptr;
  engine::Sprite* missile_ = nullptr;
  engine::Label* titel_ = nullptr;
  engine::Label* research_ = nullptr;
};

class TechnologyCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
