#pragma once
// A small cell showing one reward or pack item: its icon and either a
// currency amount beside the currency's small icon, or the item's name
// followed by "x" and the count. Layouts embed it by its class name (its
// loader is installed in the layout loader library at start-up).
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/ItemTypes.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class HallCommonItemCell : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kLayout = "ccbi/panel/HallMallUI/HallCommonItemCell.ccbi";
  static constexpr const char* kClassName = "HallCommonItemCell";

  // Loaded from its layout at `size`; the caller adds it to its parent.
  static HallCommonItemCell* showUI(const engine::Size& size);
  // Makes layouts able to embed the cell; once, at start-up.
  static void installLoader();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Shows one reward: a currency (kind 1) as its amount, anything else as
  // its name and "x<count>".
  void setData(ItemType kind, int id, int count);

 private:
  engine::Label* label_ = nullptr;
  engine::Sprite* coinIcon_ = nullptr;
  engine::Sprite* itemLogo_ = nullptr;
  engine::Label* numText_ = nullptr;
  // A cell embedded in another layout has no members of its own: it shows
  // its own layout, read into this child.
  HallCommonItemCell* inner_ = nullptr;
};

class HallCommonItemCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
