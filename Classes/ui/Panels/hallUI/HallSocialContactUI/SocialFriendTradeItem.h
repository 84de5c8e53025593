/*
 * Building a cell takes three steps: the loader creates the node, the layout assigns the sprite
 * and label pointers, and onNodeLoaded then puts the cell in its unselected state.
 */
#pragma once
// A grid cell of the gift dialogs' layout family: an item's icon and name
// over a highlight that shows while the cell is selected.
#include "Common/component/CollectionView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

class SocialFriendTradeItem : public CollectionViewItem,
                              public engine::LayoutMemberAssigner,
                              public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "SocialFriendTradeItem";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/SocialFriendTradeItem.ccbi";

  static SocialFriendTradeItem* createWithCCB(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Reports the stored flag, not the sprite's visibility, so selection should be changed through
  // setSelected alone.
  bool getSelected() const { return selected_; }
  void setSelected(bool selected);
  // The cell does not fill in the icon or the name itself; its user does so through these two
  // getters, which give null while nothing is bound.
  engine::Sprite* getIconSprite() const { return m_iconSprite; }
  engine::Label* getNameLabel() const { return m_nameLabel; }

 private:
  bool selected_ = false;
  engine::NineSliceSprite* m_highlightedSprite = nullptr;
  engine::Sprite* m_iconSprite = nullptr;
  engine::Label* m_nameLabel = nullptr;
};

// Makes the layout's root node a SocialFriendTradeItem, the type that the cast in createWithCCB
// expects.
class SocialFriendTradeItemLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
