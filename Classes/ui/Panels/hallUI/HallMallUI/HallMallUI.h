#pragma once
// The mall window (view 57), opened by the fourth bottom button of the hall
// main view and by the currency shortcuts of the hall bars (tab 2 diamonds,
// tab 3 gold). Its tabs: 0 battle supply boxes, 1 gift packs, 2 real-money
// diamonds (while top-up is open), 3 gold, 4 the item shop, 5 exchange codes
// (while feature 1001 is open). The window keeps the catalogue fresh
// ("10901" on opening and on every return to the front or item-shop request),
// counts the gift packs down once a second, and buys what an offer cell
// announces: a real-money offer through the purchase flow, a gold offer
// ("10903") or a shop item ("10904") after a confirm box and the currency
// check. It keeps the chosen gold level or item id, never a record of the
// catalogue, and looks the offer up again at each step: an offer gone after a
// reload ends the purchase silently. One gold or shop purchase at a time: an
// offer touched while one is on its way does nothing (a second one would pay
// twice); any end of the purchase lets the next one go.
#include <cstdint>
#include <vector>

#include "engine/layout/LayerLoader.h"
#include "info/RechargeInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/GameRequestGate.h"
#include "ui/Panels/hallUI/HallTabWindow.h"

class HallMallUI : public HallTabWindow {
 public:
  static constexpr int kViewId = 57;
  static constexpr const char* kClassName = "HallMallUI";
  static constexpr const char* kLayout = "ccbi/panel/HallMallUI/HallMallUI.ccbi";
  static constexpr const char* kTallLayout = "ccbi/panel/HallMallUI/HallMallUI_X.ccbi";
  static constexpr const char* kGoodsListRequest = "10901";
  static constexpr const char* kBuyGoldRequest = "10903";
  static constexpr const char* kBuyItemRequest = "10904";
  static constexpr const char* kRequestItemInfoEvent = "event_update_HallMallUI_request_itemInfo";
  static constexpr const char* kOpenScheduleEvent = "event_update_HallMallUI_open_schedule";
  static constexpr int32_t kExchangeFeature = 1001;
  enum TabId : int32_t { kSupplyTab = 0, kGiftTab = 1, kDiamondTab = 2, kGoldTab = 3, kItemTab = 4, kExchangeTab = 5 };

  HallMallUI();
  // Makes the view and returns it unpushed.
  static HallMallUI* showUI();

  void onDidCreateAtForeground() override;
  // Selects the first id's tab and hands the rest to its page; the tabs of
  // the last request and how many requests came are kept for the hall.
  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override;
  const std::vector<int>& getSelectedTabs() const { return selectedTabs_; }
  int getSelectCount() const { return selectCount_; }

  void toGetGoodsList(Model::Sync sync);
  void enterForeground();
  void countTime(float dt);
  void toTouchCell(const RechargeInfo::RechargeItemInfo* offer);
  void confirmBuy();
  void toBuyGold();
  void confirmBuyItem();
  void toBuyItem();
  void switchTab(short id);

  bool isCountDownStarted() const { return countDownStarted_; }
  int32_t getGoldLevelToBuy() const { return goldLevelToBuy_; }
  int32_t getItemIdToBuy() const { return itemIdToBuy_; }

 protected:
  std::vector<Tab> tabs() const override;
  Look look() const override;

 private:
  void onGoodsList(const std::string& reply);

  std::vector<int> selectedTabs_;
  int selectCount_ = 0;
  int32_t goldLevelToBuy_ = 0;
  // The shop item chosen in the confirm box, by item id (0: none).
  int32_t itemIdToBuy_ = 0;
  GameRequestGate purchaseGate_;
  bool countDownStarted_ = false;
};

class HallMallUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
