#pragma once
// One node of a unit's technology tree: a building, unit or technology with
// its picture and name, the unit's type mark on its producing building, the
// arrows to the next nodes, or (an empty record) the production label; and
// the group of up to four technologies hung under the laboratory.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class EffectsLayer;

class TecTreeCell : public engine::Layer,
                    public engine::LayoutMemberAssigner,
                    public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "TecTreeCell";
  static constexpr const char* kLayout = "ccbi/panel/SoldierUI/TecTreeCell.ccbi";

  struct TecTreeCellInfo {
    int32_t id = 0;  // unit, building or technology; 0 is the slot of the production label
    int16_t kind = 1;  // 1 unit or building, 3 technology
    int32_t typeMarkId = 0;  // the producing building of the tree's unit
    int32_t row = 1;  // 1 upper chain, 2 lower row, 3 effect group
  };
  enum class ArrowType { Under = 0, Left = 1, Right = 2 };
  using Callback = std::function<void(engine::Object*)>;

  static TecTreeCell* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setCellData(TecTreeCellInfo info);
  TecTreeCellInfo getCellData() const { return info_; }
  void setArrow(ArrowType arrow);
  void setProduction(ArrowType arrow);
  void setCellClicked(Callback callback);

  EffectsLayer* getIconNode() const { return iconNode_; }
  bool arrowShown(ArrowType arrow) const;
  bool productionShown() const;

 private:
  TecTreeCellInfo info_;
  EffectsLayer* iconNode_ = nullptr;
  engine::Sprite* typeMark_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::Label* name_ = nullptr;
  engine::Sprite* underArrow_ = nullptr;
  engine::Sprite* leftArrow_ = nullptr;
  engine::Sprite* rightArrow_ = nullptr;
  engine::Label* production_ = nullptr;
  engine::Sprite* productionBg_ = nullptr;
};

class TecTreeCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

class TecTreeEffectCell : public engine::Layer,
                          public engine::LayoutMemberAssigner,
                          public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "TecTreeEffectCell";
  static constexpr const char* kLayout = "ccbi/panel/SoldierUI/TecTreeEffectCell.ccbi";
  static constexpr int kSlots = 4;

  static TecTreeEffectCell* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) override {}

  // One technology node per id, for the first four.
  void setCellData(const std::vector<int>& ids);
  void setCellClicked(TecTreeCell::Callback callback);
  TecTreeCell* cellAt(int slot) const;

 private:
  engine::Node* arrows_[kSlots]{};
  engine::Node* nodes_[kSlots]{};
};

class TecTreeEffectCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
