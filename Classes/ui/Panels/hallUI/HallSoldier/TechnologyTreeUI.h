#pragma once
// A unit's technology tree (view 10): the chain of buildings from the root to
// the one that produces the unit, the unit's own prerequisite (a building, or
// a technology with its prerequisite), the laboratory of the producing
// building with up to four of the unit's technologies under it, and a tip
// with a touched node's prices and time. Built from the tables alone.
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallSoldier/TecTreeCell.h"

namespace engine {
class Label;
class NineSliceSprite;
}  // namespace engine
class ControlButtonBase;

class TechnologyTreeUI : public BaseView,
                         public engine::LayoutMemberAssigner,
                         public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "TechnologyTreeUI";
  static constexpr const char* kLayout = "ccbi/panel/SoldierUI/TechnologyTreeUI.ccbi";
  static constexpr int kViewId = 10;
  static constexpr int kSlots = 7;
  static constexpr int kCellTag = 1;

  static TechnologyTreeUI* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Builds the tree; once per view.
  void setUnitType(int unitType);
  void onCellClicked(engine::Object* sender);
  void onReturnClicked(engine::Object* sender, int controlEvent);

  int getUnitType() const { return unitType_; }
  // The node placed in a slot (0 to 6), null for none.
  TecTreeCell* cellAt(int slot) const;
  // The technology group under the laboratory, null for none.
  TecTreeEffectCell* effectCell() const { return effectCell_; }
  engine::Node* slotNode(int slot) const { return slot >= 0 && slot < kSlots ? nodes_[slot] : nullptr; }

 private:
  TecTreeCell* placeCell(int slot, int tag);

  int unitType_ = 0;
  engine::Object* lastIcon_ = nullptr;
  TecTreeEffectCell* effectCell_ = nullptr;

  engine::Label* name_ = nullptr;
  ControlButtonBase* btnReturn_ = nullptr;
  engine::Node* nodes_[kSlots]{};
  engine::Node* tipNode_ = nullptr;
  engine::NineSliceSprite* tipBg_ = nullptr;
  engine::Label* costLabel_ = nullptr;
  engine::Label* timeLabel_ = nullptr;
  engine::Label* gold_ = nullptr;
  engine::Label* crystal_ = nullptr;
  engine::Label* time_ = nullptr;
};

class TechnologyTreeUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
