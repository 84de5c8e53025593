#pragma once
// The tip content that describes an item: icon, name, an optional points
// line and a description wrapped at 466 points, centred 15 points above the
// touched node. It frees the item record it is given.
#include "Common/component/TabTip.h"

namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

class TabTipItemCell : public engine::LayoutMemberAssigner,
                       public engine::LayoutNodeLoadedListener,
                       public TabTipListener {
 public:
  static constexpr const char* kLayout = "ccbi/panel/CommonUI/TabTip/TabTipItemCell.ccbi";
  static constexpr float kDescriptionWidth = 466.0f;

  static TabTipItemCell* showUI();

  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void setData(TabTip::TipInfo& info) override;
  engine::Vec2 getOffSet() override;

  engine::Label* getNameLabel() const { return nameLabel_; }
  engine::Label* getPointsLabel() const { return pointsLabel_; }
  engine::Label* getDescriptionLabel() const { return descriptionLabel_; }

 private:
  engine::NineSliceSprite* background_ = nullptr;
  engine::Node* itemNode_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::Label* nameLabel_ = nullptr;
  engine::Label* pointsLabel_ = nullptr;
  engine::Label* descriptionLabel_ = nullptr;
  engine::Node* target_ = nullptr;
};

class TabTipItemCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return engine::createAutoreleased<TabTipItemCell>(); }
};
