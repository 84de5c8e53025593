/*
 * Declares a grid cell that shows one emblem and the popup that owns the choice between them. The
 * popup is both data source and delegate of its `CollectionView`: the grid asks it for count, size
 * and cells, and reports touches back to it. A cell's `selected_` only mirrors the popup's
 * `selectedIndex_`, which decides what is drawn and what is sent.
 */
#pragma once
// The alliance emblem picker (view 33): the eight emblems in a grid, the
// current one selected; confirm saves the chosen one with "1105" (the
// alliance's name as it stands and the emblem), stores it and announces the
// header change. An alliance whose emblem is outside 1 to 8 opens with none
// selected, and confirm then closes without a request.
#include <string>
#include <vector>

#include "Common/component/CollectionView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "ui/Panels/hallUI/LocalDataPopup.h"

class ControlButtonBase;
namespace engine {
class NineSliceSprite;
class Sprite;
}  // namespace engine

// One emblem of the grid.
class BattleUnionEmblemItem : public CollectionViewItem,
                              public engine::LayoutMemberAssigner,
                              public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "BattleUnionEmblemItem";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/BattleUnionUI/BattleUnionEmblemItem.ccbi";
  static BattleUnionEmblemItem* create();
  static BattleUnionEmblemItem* createWithCCB(const engine::Size& size);
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  virtual bool getSelected() const { return selected_; }
  // Changes this cell alone; clearing the previously selected cell is the popup's task.
  virtual void setSelected(bool selected);
  virtual int getEmblemID() const { return emblemId_; }
  virtual void setEmblemID(int emblemId);

 private:
  bool selected_ = false;
  // 0 until `setEmblemID` is called, which lies outside the picker's ids of 1 to 8.
  int emblemId_ = 0;
  engine::NineSliceSprite* m_highlightedSprite = nullptr;
  engine::Sprite* m_iconSprite = nullptr;
};

class BattleUnionEmblemItemLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

class BattleUnionEmblemUI : public LocalDataPopup,
                            public engine::LayoutMemberAssigner,
                            public engine::LayoutSelectorResolver,
                            public engine::LayoutNodeLoadedListener,
                            public CollectionViewDataSource,
                            public CollectionViewDelegate {
 public:
  static constexpr int kViewId = 33;
  static constexpr const char* kClassName = "BattleUnionEmblemUI";
  static constexpr const char* kLayout = "ccbi/panel/HallSocialContactUI/BattleUnionUI/BattleUnionEmblemUI.ccbi";
  static constexpr const char* kTitle = "hallSocialContactUI/BattleUnion_SetEmblemTitle.png";
  // Emblem ids run from 1 to this number without gaps; raising it adds cells, and each new id
  // needs an icon in the item table.
  static constexpr int kEmblemCount = 8;

  static BattleUnionEmblemUI* createWithCCB();
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  engine::LayoutControlHandler onResolveCCBCCControlSelector(engine::Object* target,
                                                             const char* selectorName) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // The reply text is not used; the list is built from `kEmblemCount` and the selection from
  // `BattleUnionInfo`.
  void onDataResponded(const std::string& reply) override;
  void freshUI() override;
  // True as well when nothing is selected, so confirm has no emblem to send in that case.
  bool nothingChanged() const override;

  engine::Size itemSizeForTable(CollectionView* view) override;
  CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) override;
  int numberOfItemsInCollectionView(CollectionView* view) override;
  void collectionItemTouched(CollectionView* view, CollectionViewItem* item) override;

  void onConfirm(engine::Object* sender, int controlEvent);
  void requestEditProfile();
  void onEditProfileResponded(const std::string& reply);

  int getSelectedIndex() const { return selectedIndex_; }
  // Null until the layout is loaded, and afterwards too if the layout has no emblem frame.
  CollectionView* getGrid() const { return grid_; }

 private:
  std::vector<int> emblems_;
  // Index into `emblems_`, not an emblem id: index 0 stands for emblem 1. -1 means no selection.
  int selectedIndex_ = -1;
  // The emblem sent, stored when the server takes it.
  int sentEmblem_ = 0;
  engine::Node* m_emblemViewFrame = nullptr;
  ControlButtonBase* m_confirmButton = nullptr;
  // Added as a child of `m_emblemViewFrame`, which keeps it alive; this pointer is only for
  // access.
  CollectionView* grid_ = nullptr;
};

class BattleUnionEmblemUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
