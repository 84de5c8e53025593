#pragma once
// One page of the gift-pack list: up to three items of the pack, its price
// beside the icon of its currency and the buy button. A pack priced in
// diamonds is bought from the game server ("10905") after the buy box; a pack
// of real money goes to the purchase flow. The cell keeps the pack's id (the
// catalogue's level: "AId" of a diamond pack, "CL" of a money pack) and
// looks the pack up again at every step (a pack gone from the catalogue ends
// the action silently). The pack is bought once at a time: a touch while its
// purchase is on its way does nothing; any end of the purchase frees it.
#include <array>
#include <cstdint>

#include "Common/component/CommonTableView.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/RechargeInfo.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
class Touch;
}  // namespace engine

class HallCommonItemCell;

// Told by the gift-pack list which page it shows.
class HallMallGiftTableViewDelegate {
 public:
  virtual ~HallMallGiftTableViewDelegate() = default;
  virtual void onLoadDataFinish(int /*page*/) {}
};

class HallMallActivityCellUI : public BaseView,
                               public engine::LayoutMemberAssigner,
                               public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallMallActivityCellUI";
  static constexpr const char* kLayout = "ccbi/panel/HallMallUI/HallMallActivityCellUI.ccbi";
  static constexpr const char* kBuyPackRequest = "10905";
  static constexpr int kSlots = 3;

  static HallMallActivityCellUI* showUI(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Fills the cell from the pack; null only clears the pack id.
  void setData(const RechargeInfo::RechargeItemInfo* pack);
  // The item tip for the slot under the touch.
  void checkTouchInside(engine::Touch* touch);
  void toTouchCell(engine::Object* sender, int controlEvent);
  void toBuyActivityItem();

  int32_t getPackId() const { return packId_; }
  engine::Label* getPriceLabel() const { return priceLabel_; }

 private:
  void onPackBought(int32_t packId);

  engine::Node* cellsNode_ = nullptr;
  engine::Sprite* currencyTypeLogo_ = nullptr;
  engine::ControlButton* cellBtn_ = nullptr;
  engine::Label* priceLabel_ = nullptr;
  std::array<HallCommonItemCell*, kSlots> slots_{};
  int32_t packId_ = 0;
  int32_t timeLeft_ = 0;
  GameRequestGate buyGate_;
};

class HallMallActivityCellUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

// The horizontal, page-wise list of gift packs, one pack per page.
class HallMallActivityList : public CommonTableView {
 public:
  static constexpr int kCellTag = 123456;

  static HallMallActivityList* create();
  ~HallMallActivityList() override;

  engine::Size getCellSize() const { return cellSize_; }
  void setCellSize(const engine::Size& size) { cellSize_ = size; }
  HallMallGiftTableViewDelegate* getTableViewDelegate() const { return delegate_; }
  void setTableViewDelegate(HallMallGiftTableViewDelegate* delegate) { delegate_ = delegate; }

  void onTableViewBeforeTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
  void onTableViewStopped(engine::ScrollView* view) override;
  void onFinishCommitSettings() override;
  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);

  // The page the paged table shows (0 without a table).
  int currentPage() const;

 private:
  void reportPage();

  engine::Size cellSize_;
  HallMallGiftTableViewDelegate* delegate_ = nullptr;
  engine::RefPtr<engine::Touch> keptTouch_;
};
