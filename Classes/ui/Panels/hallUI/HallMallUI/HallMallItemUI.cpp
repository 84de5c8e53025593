/*
 * Fills one list page that serves as diamond, gold or item-shop tab, depending on what setItemInfo
 * stores in the list. The two coin kinds take their row counts from the catalogue at once, and
 * switching to them only commits the list. The item shop requests its goods on each switch;
 * onShopItems puts the reply into RechargeInfo, sets the rows and texts and starts the countdown.
 * That countdown ticks through countTime until the period ends or another tab is chosen, with
 * countDownRunning_ keeping it to one timer.
 */
#include "ui/Panels/hallUI/HallMallUI/HallMallItemUI.h"

#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "foundation/LanguageManager.h"
#include "foundation/LayoutHelpers.h"
#include "foundation/TimeUtils.h"
#include "info/RechargeInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallCoinList.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallUI.h"
#include "ui/Panels/hallUI/HallMallUI/MallCommon.h"
#include "ui/Panels/hallUI/HallMallUI/MallReplies.h"

namespace {

const char* const kCountTimeKey = "itemCountTime";
const engine::Color3B kBlack{0, 0, 0};

// Accepts a null label, so a layout that lacks one of the texts still loads.
void styleLabel(engine::Label* label, int size, engine::Color3B colour, bool shadow) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, colour, false, kBlack, shadow);
  setLabelStyle(label, style, shadow, kBlack, 1);
}

}  // namespace

HallMallItemUI::HallMallItemUI() {
  // Every page of this class listens, whatever its tab; openSchedule itself turns away those that
  // are not the item shop.
  addCustomListener(HallMallUI::kOpenScheduleEvent, [this](engine::CustomEvent*) { openSchedule(); });
}

HallMallItemUI* HallMallItemUI::showUI(const engine::Size& size) {
  return dynamic_cast<HallMallItemUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallMallItemUILoader(), size));
}

unsigned int HallMallItemUI::rowsFor(int offers) {
  // Rounds up by adding one less than a full row before dividing: 7 offers give (7 + 2) / 3 = 3
  // rows, 6 give 8 / 3 = 2. Zero or a negative count gives no rows.
  return offers > 0 ? static_cast<unsigned int>((offers + kOffersPerRow - 1) / kOffersPerRow) : 0u;
}

bool HallMallItemUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNode", engine::Node, listNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_explanationmLabel", engine::Label, explanationLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_timeLabel", engine::Label, timeLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listTip", engine::Label, listTip_);
  return false;
}

void HallMallItemUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (listNode_) {
    const engine::Size size = listNode_->getContentSize();
    list_ = HallMallCoinList::create();
    list_->initTableView(size, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                         nullptr);
    // Each row takes half the height of the list node, so two rows fill the view: a node 600 high
    // gets cells 300 high.
    list_->setDefaultCellSize(engine::Size(size.width, size.height / 2.0f));
    list_->setNumOfCellsToShow(2);
    list_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    list_->setIgnoreAnchorPointForPosition(false);
    listNode_->addChild(list_);
  }
  RechargeInfo::instance(true)->initBuyTimeLimit();
  styleLabel(explanationLabel_, 26, {165, 188, 206}, false);
  styleLabel(timeLabel_, 26, {88, 225, 73}, false);
  styleLabel(listTip_, 35, {123, 133, 159}, true);
}

// Needs the list that onNodeLoaded makes, so it comes after showUI has loaded the layout; without
// a list it does nothing.
void HallMallItemUI::setItemInfo(CoinType coin, ItemType item) {
  if (!list_) return;
  list_->setItemType(item);
  list_->setCoinType(coin);
  // The item shop has its row count set later by showGoods, once the server's reply has reached
  // the catalogue. The kinds are stored before this return because onSwitchToMySelf, refreshGoods
  // and openSchedule depend on the item type.
  if (item == ItemTypeItem) return;
  RechargeInfo* offers = RechargeInfo::instance(true);
  engine::Node* explanationParent = explanationLabel_ ? explanationLabel_->getParent() : nullptr;
  if (coin != CoinTypeDiamond) {
    list_->setNumOfCells(rowsFor(offers->getGoldItemSum()));
    if (explanationParent) explanationParent->setVisible(false);
  } else {
    list_->setNumOfCells(rowsFor(offers->getRechargeItemSum()));
    // The double-diamond text appears only while the catalogue reports such an offer; otherwise
    // the parent's visibility stays as the layout set it.
    if (offers->haveRechargeDoubleDiamond() && explanationLabel_) {
      explanationLabel_->setString(LanguageManager::instance(true)->getLanguage("HallMallUI_doubleText"));
      if (explanationParent) explanationParent->setVisible(true);
    }
  }
}

void HallMallItemUI::onSwitchToMySelf(TabEvent*) {
  if (!list_) return;
  if (list_->getItemType() == ItemTypeItem) {
    // The list is not committed on this path; onShopItems does that after the new goods are in.
    Model::RequestWithCallBack(
        this, kShopRequest, "", [this](const std::string& reply) { onShopItems(reply); }, Model::SYNC_NONE);
    return;
  }
  list_->setDefaultCellSize(list_->getDefaultCellSize());
  list_->commitSettings();
}

void HallMallItemUI::onSwitchToOthSelf(TabEvent*) { stopCountDown(); }

void HallMallItemUI::onShopItems(const std::string& reply) {
  RechargeInfo* offers = RechargeInfo::instance(true);
  const mallreplies::GoodsList read = mallreplies::readShopItems(reply, *offers);
  // The catalogue has already been updated by this point; a reply without a shop object leaves the
  // page's texts and rows as they were.
  if (!read.hasShop || !list_) return;
  if (read.hasEndTime) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HallMallUI::kOpenScheduleEvent, nullptr);
  }
  LanguageManager* language = LanguageManager::instance(true);
  if (explanationLabel_) {
    explanationLabel_->setString(
        language->getLanguage("hallMallUI_countdownLabel", std::to_string(offers->getBuyTimeLimit())));
    if (explanationLabel_->getParent()) explanationLabel_->getParent()->setVisible(true);
  }
  showGoods();
  if (explanationLabel_ && timeLabel_ && explanationLabel_->getParent()) {
    // Both labels are laid out together after the explanation text has changed, since its new
    // width moves the time label.
    gComponentHorizontalLayout(explanationLabel_->getParent(), 0.0f, explanationLabel_, timeLabel_, nullptr);
  }
  // Does nothing if the countdown is already running, for example because the event sent above has
  // started it.
  openSchedule();
  list_->commitSettings();
}

void HallMallItemUI::showGoods() {
  const int16_t goods = mall::goodsCount();
  // Uses list_ unchecked: both callers, onShopItems and refreshGoods, return early when it is
  // null.
  if (goods > 0) {
    list_->setNumOfCells(rowsFor(goods));
    if (listTip_) listTip_->setString("");
  } else if (listTip_) {
    LanguageManager* language = LanguageManager::instance(true);
    listTip_->setString(language->getLanguage(
        "hallMallUI_mainItemOpenTip",
        language->getMilitaryRankNameByLv(RechargeInfo::instance(true)->getBuyRankLimit(), true)));
  }
}

void HallMallItemUI::refreshGoods() {
  if (!list_ || list_->getItemType() != ItemTypeItem) return;
  showGoods();
  list_->commitSettings();
}

void HallMallItemUI::openSchedule() {
  // Three conditions keep this to one timer on the right page: none running yet, a list present,
  // and the item shop as its kind. It can therefore be called on every reply and every event.
  if (countDownRunning_ || !list_ || list_->getItemType() != ItemTypeItem) return;
  if (RechargeInfo::instance(true)->getItemEndTime() <= 0) return;
  // Set before countTime is called below, which returns at once while the flag is false.
  countDownRunning_ = true;
  schedule([this](float dt) { countTime(dt); }, 1.0f, kCountTimeKey);
  // A first call with no elapsed time shows the remaining time immediately instead of after the
  // first second.
  countTime(0.0f);
}

void HallMallItemUI::countTime(float dt) {
  if (!countDownRunning_) return;
  RechargeInfo* offers = RechargeInfo::instance(true);
  if (offers->countDownItemEndTime(dt)) {
    // Stopping comes before the event, so the end is announced once per countdown and openSchedule
    // can start a new timer when the reload brings a later end time.
    stopCountDown();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HallMallUI::kRequestItemInfoEvent,
                                                                               nullptr);
    return;
  }
  if (timeLabel_) {
    timeLabel_->setString(TimeUtils::Util_getTimeToDayHourMinSec(offers->getItemEndTime()));
    // The time text changes width as it counts, so it is placed behind the explanation again on
    // each tick.
    if (explanationLabel_) gComponentFollowLayout(explanationLabel_, 0.0f, 0, timeLabel_, nullptr);
  }
}

void HallMallItemUI::stopCountDown() {
  // Clearing the flag together with the timer is what lets openSchedule start again when the
  // player returns to the tab.
  countDownRunning_ = false;
  unschedule(kCountTimeKey);
}

engine::Node* HallMallItemUILoader::createNode() const { return engine::createAutoreleased<HallMallItemUI>(); }
