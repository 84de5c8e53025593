#pragma once
// The unit collection (view 5): every unit type of the barracks, the vehicle
// factory and the air command as a grid of cards, by kind tab; the player's
// own units first, then the units held as drawings, then the campaign units
// not yet won; an only-owned switch kept across tabs. The owned units come
// from "10401", asked on entering the front and after every assembly or skin
// change; a card opens the unit's details.
#include <string>
#include <vector>

#include "Common/component/CollectionView.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/CFGUnit.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierAssembleUI.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierCell.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierModifiedUI.h"

namespace engine {
class CustomEvent;
class Label;
}  // namespace engine
class BaseButton;
class EffectsLayer;
class HallTopBar;

class SoldierUI : public BaseView,
                  public engine::LayoutMemberAssigner,
                  public engine::LayoutNodeLoadedListener,
                  public CollectionViewDataSource,
                  public CollectionViewDelegate {
 public:
  static constexpr const char* kClassName = "SoldierUI";
  static constexpr const char* kLayout = "ccbi/panel/SoldierUI/SoldierUI.ccbi";
  static constexpr const char* kTallLayout = "ccbi/panel/SoldierUI/SoldierUI_X.ccbi";
  static constexpr int kViewId = 5;
  static constexpr int kTabs = 4;
  static constexpr const char* kUnitsRequest = "10401";
  static constexpr const char* kSoldierEvent = SoldierAssembleUI::kSoldierEvent;
  static constexpr const char* kSkinEvent = SoldierModifiedUI::kSkinEvent;
  static constexpr float kCardWidth = 330.0f;
  static constexpr float kCardHeight = 422.0f;

  // Makes the view and returns it unpushed.
  static SoldierUI* showUI();
  // The horizontal spacing of the grid on a tall screen `width` points wide:
  // the width a row of 348-point slots leaves, shared among them.
  static float tallScreenSpacing(float width);

  SoldierUI();
  ~SoldierUI() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onDidCreateAtForeground() override;

  void requestHaveData();
  void onHaveData(const std::string& reply);
  void updateUI(engine::CustomEvent* event);
  // The rows of the selected tab in display order (copies of the table's rows).
  std::vector<CFGUnit> getSoldiersData() const;
  void setSoldiersList();
  void showHaveSoldier();
  void onToggleSoldierClicked(engine::Object* sender);
  void onHaveBoxClicked(engine::Object* sender);

  engine::Size itemSizeForTable(CollectionView* view) override;
  CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) override;
  int numberOfItemsInCollectionView(CollectionView* view) override;
  void collectionItemTouched(CollectionView* view, CollectionViewItem* item) override;
  void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
  void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}

  const std::vector<SoldierCell::SoldierCellData>& getCellDatas() const { return cellDatas_; }
  int getTabIndex() const { return tabIndex_; }
  bool getOnlyOwned() const { return onlyOwned_; }
  CollectionView* getCollectionView() const { return collectionView_; }

 private:
  void showList();

  std::vector<SoldierCell::SoldierCellData> cellDatas_;
  int tabIndex_ = 0;
  bool onlyOwned_ = false;
  std::vector<int32_t> campaignUnitTypes_;
  CollectionView* collectionView_ = nullptr;

  HallTopBar* topBar_ = nullptr;
  engine::Label* haveLabel_ = nullptr;
  EffectsLayer* btnHaveBox_ = nullptr;
  engine::Node* listNode_ = nullptr;
  engine::Label* tip_ = nullptr;
  BaseButton* tabButtons_[kTabs]{};
};

class SoldierUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
