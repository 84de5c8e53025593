#pragma once
// The icon cell of an item, reward, soldier, head or frame in a grid: a frame,
// an icon, an optional name plate and an optional count plate, read from one
// of five layouts chosen by the style and filled from an ItemData. The layout
// members keep the names of the item layouts ("frame_normal_9img",
// "logo_img", "name_label", ...). A recycled cell shows nothing of its
// previous item once it is filled again.
#include "Common/component/CollectionView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "info/ItemData.h"

namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

// Which layout a cell is read from.
enum ItemStyle : int32_t {
  ItemStyle_NoName = 0,
  ItemStyle_SoldierHaveName = 1,
  ItemStyle_HaveName = 2,
  ItemStyle_NoNameBigCount = 3,
  ItemStyle_UnderName = 4,
  ItemStyle_SelectSoldierTip = 5,
};

class CollectionViewCommonItem : public CollectionViewItem,
                                 public engine::LayoutMemberAssigner,
                                 public engine::LayoutSelectorResolver,
                                 public engine::LayoutNodeLoadedListener {
 public:
  static constexpr float kUnderNameExtraHeight = 42.0f;

  static CollectionViewCommonItem* create();
  // Reads the style's layout at `size` (style 4 is 42 taller); null when it cannot be read.
  static CollectionViewCommonItem* createWithCCB(const engine::Size& size, ItemStyle style);
  // The layout file of a style.
  static const char* layoutOf(ItemStyle style);

  virtual bool getSelected() const { return selected_; }
  virtual void setSelected(bool selected);

  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;

  virtual engine::Sprite* getEffectSprite() const { return effectSprite_; }

  // Hides the frames, the name and the count.
  void resetItem();
  void setItemData(ItemData data);
  ItemStyle getStyle() const { return style_; }

  engine::NineSliceSprite* getNormalFrame() const { return normalFrame_; }
  engine::NineSliceSprite* getSecondNormalFrame() const { return secondNormalFrame_; }
  engine::NineSliceSprite* getSelectedFrame() const { return selectedFrame_; }
  engine::Sprite* getIcon() const { return icon_; }
  engine::Node* getNameNode() const { return nameNode_; }
  engine::Label* getNameLabel() const { return nameLabel_; }
  engine::Node* getCountNode() const { return countNode_; }
  engine::NineSliceSprite* getCountPlate() const { return countPlate_; }
  engine::Label* getCountLabel() const { return countLabel_; }

 private:
  bool selected_ = false;
  engine::NineSliceSprite* normalFrame_ = nullptr;
  engine::NineSliceSprite* secondNormalFrame_ = nullptr;
  engine::NineSliceSprite* selectedFrame_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::Node* nameNode_ = nullptr;
  engine::NineSliceSprite* namePlate_ = nullptr;
  engine::Label* nameLabel_ = nullptr;
  engine::Node* countNode_ = nullptr;
  engine::NineSliceSprite* countPlate_ = nullptr;
  engine::Label* countLabel_ = nullptr;
  ItemStyle style_ = ItemStyle_NoName;
  engine::Size countPlateSize_;
  engine::Sprite* effectSprite_ = nullptr;
};

class CollectionViewCommonItemLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return CollectionViewCommonItem::create(); }
};
