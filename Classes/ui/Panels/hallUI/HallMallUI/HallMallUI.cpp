/*
 * Runs the mall window: it builds the tabs, loads the catalogue into RechargeInfo and takes an
 * offer from touch to purchase. Replies to the goods request start the gift-pack timer, wake the
 * item page's countdown by event and refresh its rows. A touched cell arrives as an event in
 * toTouchCell, which hands real-money offers to RechargeManager and opens a confirm box for gold
 * and shop items. Confirming leads through confirmBuy or confirmBuyItem, which check the currency,
 * to toBuyGold or toBuyItem, which send through the shared purchaseGate_.
 */
#include "ui/Panels/hallUI/HallMallUI/HallMallUI.h"

#include <string>

#include "Common/PopUpViewManager.h"
#include "app/AppDelegate.h"
#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "info/BackpackInfo.h"
#include "info/FeatureOpening.h"
#include "info/PlayerInfo.h"
#include "recharge/RechargeManager.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallActivityUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallBattleSupplyUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallCoinListCellUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallExchangeUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallItemUI.h"
#include "ui/Panels/hallUI/HallMallUI/MallCommon.h"
#include "ui/Panels/hallUI/HallMallUI/MallReplies.h"

namespace {

constexpr const char* kNotOpenText = "暂未开放，敬请期待！";

// Returns a tab whose page is made only when its function is called with a size; the coin and item
// kinds are captured by value because the function outlives this call.
HallTabWindow::Tab itemPage(int32_t id, CoinType coin, ItemType item) {
  return {id, [coin, item](const engine::Size& size) -> engine::Node* {
            HallMallItemUI* page = HallMallItemUI::showUI(size);
            // The cast in showUI yields null if loading gave no such page, and that null is passed
            // on as the tab's node.
            if (page) page->setItemInfo(coin, item);
            return page;
          },
          {}};
}

}  // namespace

HallMallUI::HallMallUI() : HallTabWindow("m_pHallPlayInfoBar") {
  addCustomListener(HallMallCoinListCellUI::kCellTouchEvent, [this](engine::CustomEvent* event) {
    // The event carries a plain pointer to the offer record; a missing event becomes null, which
    // toTouchCell ignores.
    toTouchCell(event ? static_cast<const RechargeInfo::RechargeItemInfo*>(event->getUserData()) : nullptr);
  });
  addCustomListener(AppDelegate::kEnterForegroundEvent, [this](engine::CustomEvent*) { enterForeground(); });
  // The item page sends this event when its period has run out, and it takes the same quiet reload
  // as a return to the foreground.
  addCustomListener(kRequestItemInfoEvent, [this](engine::CustomEvent*) { enterForeground(); });
}

HallMallUI* HallMallUI::showUI() {
  const char* file = PopUpViewManager::useIphoneXCCBI() ? kTallLayout : kLayout;
  return dynamic_cast<HallMallUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, file, new HallMallUILoader(), BaseViewOption::FullScreen(kViewId)));
}

std::vector<HallTabWindow::Tab> HallMallUI::tabs() const {
  std::vector<Tab> list;
  list.push_back({kSupplyTab, [](const engine::Size& size) -> engine::Node* { return HallMallBattleSupplyUI::showUI(size); },
                  {static_cast<RedPointInfo::PointType>(HallMallBattleSupplyUI::kSupplyRedPoint)}});
  list.push_back({kGiftTab, [](const engine::Size& size) -> engine::Node* { return HallMallActivityUI::showUI(size); }, {}});
  // The order of these calls is the order of the list, but tabs are addressed by their ids: with
  // the diamond tab left out, gold is third in the list and still has id 3.
  if (PlayerInfo::instance(true)->getOpenRecharge()) list.push_back(itemPage(kDiamondTab, CoinTypeDiamond, ItemTypeCoin));
  list.push_back(itemPage(kGoldTab, CoinTypeGold, ItemTypeCoin));
  list.push_back(itemPage(kItemTab, CoinTypeDiamond, ItemTypeItem));
  if (isOpenByOpenCSV(kExchangeFeature)) {
    list.push_back({kExchangeTab, [](const engine::Size& size) -> engine::Node* { return HallMallExchangeUI::showUI(size); }, {}});
  }
  return list;
}

HallTabWindow::Look HallMallUI::look() const {
  Look dress;
  dress.normalIcon = "hallMallUI/HallMallUI_menuLabelN_%d.png";
  dress.selectedIcon = "hallMallUI/HallMallUI_menuLabelS_%d.png";
  dress.title = mall::text("Name_shop");
  return dress;
}

void HallMallUI::onDidCreateAtForeground() {
  // The first load runs under the waiting cover; later reloads through enterForeground pass
  // SYNC_NONE instead.
  toGetGoodsList(static_cast<Model::Sync>(Model::SYNC_COVER | Model::SYNC_COVER_SECOND));
}

void HallMallUI::enterForeground() { toGetGoodsList(Model::SYNC_NONE); }

void HallMallUI::toGetGoodsList(Model::Sync sync) {
  Model::RequestWithCallBack(
      this, kGoodsListRequest, "", [this](const std::string& reply) { onGoodsList(reply); }, sync);
}

void HallMallUI::onGoodsList(const std::string& reply) {
  const mallreplies::GoodsList read = mallreplies::readGoodsList(reply, *RechargeInfo::instance(true));
  // The flag is not cleared again, so later reloads bring new packs without adding a second timer
  // that would count the time down twice as fast.
  if (read.hasPacks && !countDownStarted_) {
    countDownStarted_ = true;
    schedule([this](float dt) { countTime(dt); }, 1.0f, engine::Scheduler::kRepeatForever, 1.0f, "mallCountTime");
  }
  if (read.hasEndTime) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kOpenScheduleEvent, nullptr);
  }
  // The rows shown are the goods a touch buys: a refilled set replaces the old one on screen.
  if (read.hasGoods && getTabView()) {
    // The page may not exist yet or may be of another type; the cast then gives null and nothing
    // is refreshed.
    if (auto* shop = dynamic_cast<HallMallItemUI*>(getTabView()->getPage(kItemTab))) shop->refreshGoods();
  }
}

void HallMallUI::countTime(float dt) { RechargeInfo::instance(true)->updataGiftPackageTime(dt); }

void HallMallUI::toTouchCell(const RechargeInfo::RechargeItemInfo* offer) {
  if (!offer) return;
  // A payKind of 0 marks a real-money offer. It leaves here before the gate is tested, so a
  // pending gold or shop purchase does not hold it back.
  if (offer->payKind == 0) {
    RechargeManager::instance(true)->requestOrderNum(*offer);
    return;
  }
  if (purchaseGate_.pending()) return;
  // Without a tab view the id is -1, which matches neither tab below, so the touch has no effect.
  const int16_t tab = getTabView() ? getTabView()->getCurrTabSeleteId() : -1;
  if (tab == kGoldTab) {
    // Only the level is kept, as the record behind the pointer may be replaced by a reload while
    // the box is open.
    goldLevelToBuy_ = offer->level;
    mall::showBuyBox({{offer->rewardKind, offer->rewardId, offer->count}}, offer->payKind, offer->price, "",
                     [this]() { confirmBuy(); });
  } else if (tab == kItemTab) {
    // The order decides the message: an item already bought says so even when no purchases remain,
    // and only an item passing both tests gets a box.
    if (offer->state >= 1) {
      mall::errorToast(mall::text("HallMallUI_isbought"));
    } else if (RechargeInfo::instance(true)->getBuyRemainingTimes() <= 0) {
      mall::errorToast(mall::text("HallMallUI_notBuyTip"));
    } else {
      itemIdToBuy_ = offer->rewardId;
      mall::showBuyBox({{offer->rewardKind, offer->rewardId, offer->count}}, offer->payKind, offer->price,
                       BackpackInfo::instance(true)->getUsedSoldierName(offer->rewardId), [this]() { confirmBuyItem(); });
    }
  }
}

void HallMallUI::confirmBuy() {
  const RechargeInfo::RechargeItemInfo* offer = RechargeInfo::instance(true)->getGoldItemInfoByItemLv(goldLevelToBuy_);
  if (!offer) return;
  // The price is converted just as showBuyBox converts it, so the amount checked is the amount
  // shown. toBuyGold is called here when the check returns true, and is also handed over as a
  // callback.
  if (PopUpViewManager::haveEnoughCurrency(offer->payKind, mall::wholePrice(offer->price), true,
                                           [this]() { toBuyGold(); })) {
    toBuyGold();
  }
}

void HallMallUI::toBuyGold() {
  // Levels start at 1 and 0 means none chosen. As a successful purchase resets the level, a late
  // second call stops here.
  if (goldLevelToBuy_ < 1) return;
  purchaseGate_.send(this, kBuyGoldRequest, mallreplies::intBody("LV", goldLevelToBuy_), [this](const std::string&) {
    goldLevelToBuy_ = 0;
    mall::purchaseSucceeded();
  });
}

void HallMallUI::confirmBuyItem() {
  const RechargeInfo::RechargeItemInfo* offer = RechargeInfo::instance(true)->getGoodsItemInfoByItemId(itemIdToBuy_);
  if (!offer) return;
  if (PopUpViewManager::haveEnoughCurrency(offer->payKind, mall::wholePrice(offer->price), true,
                                           [this]() { toBuyItem(); })) {
    toBuyItem();
  }
}

void HallMallUI::toBuyItem() {
  const RechargeInfo::RechargeItemInfo* offer = RechargeInfo::instance(true)->getGoodsItemInfoByItemId(itemIdToBuy_);
  if (!offer) return;
  // Copied into the reply handler, so that the item marked as bought is the one that was sent,
  // whatever itemIdToBuy_ holds by then.
  const int32_t itemId = offer->rewardId;
  purchaseGate_.send(this, kBuyItemRequest, mallreplies::intBody("IID", itemId), [this, itemId](const std::string&) {
    mall::purchaseSucceeded();
    RechargeInfo* offers = RechargeInfo::instance(true);
    // Keeps the local count in step without waiting for a reload: 3 remaining becomes 2, and at 0
    // toTouchCell refuses further shop items.
    offers->setBuyRemainingTimes(static_cast<int16_t>(offers->getBuyRemainingTimes() - 1));
    // The record as it stands now: a reload since the request replaced it.
    if (RechargeInfo::RechargeItemInfo* bought = offers->findGoodsItemByItemId(itemId)) ++bought->state;
    switchTab(kItemTab);
  });
}

// Only two ids act: the item tab is selected as asked, while the diamond id shows a toast and
// lands on the gift tab. Other ids change nothing.
void HallMallUI::switchTab(short id) {
  if (!getTabView()) return;
  if (id == kItemTab) {
    getTabView()->selectTab(kItemTab);
  } else if (id == kDiamondTab) {
    mall::errorToast(kNotOpenText);
    getTabView()->selectTab(kGiftTab);
  }
}

void HallMallUI::selectMenuWithTabs(const std::vector<int>& tabs, void* data) {
  // Both records are updated before the base class acts, so code it calls already sees the new
  // request.
  selectedTabs_ = tabs;
  ++selectCount_;
  HallTabWindow::selectMenuWithTabs(tabs, data);
}

engine::Node* HallMallUILoader::createNode() const { return engine::createAutoreleased<HallMallUI>(); }
