/*
 * Drives the friends page: a paged list of friends, applications and item requests on one side and
 * a panel for the selected entry on the other. Switching to the page resets it and asks for page
 * 0; onListReply adds the rows, and rows coming into view can ask for the next page. A touch sets
 * selectedIndex_, from which updateRightPanel shows either an item request or the trade history.
 * Buttons and menu entries act on that same selection, and their replies change the list first and
 * the panel afterwards. generation_ separates replies of the current list from those asked for
 * before a reset. The gift and request dialogs report back through kRefreshEvent.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendUI.h"

#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatPlayerUI.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EfRichText.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/MessageTip.h"
#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/FloatMenu/FloatMenu.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendRequests.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendSeekUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendTradeUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"

namespace {

using friendlook::errorToast;
using friendlook::kWhite;
using friendlook::normalToast;
using friendlook::show;
using friendlook::style;
using friendlook::text;

constexpr const char* kSheet = "panel/generalPurpose.plist";
const engine::Color3B kGreenRecord{88, 232, 84};
const engine::Color3B kDeleteText{194, 212, 234};
// The quick menu's arrow points at this point of the touched row.
constexpr float kMenuPointX = 320.0f;
// The record lines.
constexpr float kRecordLineHeight = 35.0f;
constexpr float kRecordMargin = 10.0f;
constexpr float kRecordAgeX = 300.0f;
constexpr int kRecordFontSize = 28;
constexpr int kGreenRecordType = 2;
constexpr int kSecondsPerDay = 86400;
// The asked item's icon.
const engine::Size kItemIconSize{142.0f, 142.0f};
// A friend's military rank below this level cannot be invited to an alliance,
// nor can anyone by a member whose job is above kHighestInvitingJob.
constexpr int32_t kLowestInvitableRank = 1001;
constexpr int32_t kHighestInvitingJob = 2;

// Player ids travel as decimal text; a text that is no number reads as 0.
int64_t idNumber(const std::string& playerId) { return std::strtoll(playerId.c_str(), nullptr, 10); }

// Uses the gift dialog's lookup, so that page and dialog agree on what an item costs.
std::optional<int32_t> intimacyCostOf(int32_t itemId) { return SocialFriendTradeUI::intimacyCostOf(itemId); }

}  // namespace

SocialFriendUI* SocialFriendUI::showUI(const engine::Size& size) {
  // Null when the loaded node is not of this class.
  return dynamic_cast<SocialFriendUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new SocialFriendUILoader(), size));
}

SocialFriendUI::SocialFriendUI() {
  // The constructor runs before the layout has bound its nodes, so no m_ member may be used here.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  // The listener goes with this page only; other listeners of the event stay.
  addCustomListener(kRefreshEvent, [this](engine::CustomEvent* event) { onEventRefreshList(event); });
}

bool SocialFriendUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_noneDataNode", engine::Node, m_noneDataNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_haveDataNode", engine::Node, m_haveDataNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip", ListNullTip, m_listNullTip);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pLeftPanel", engine::Node, m_pLeftPanel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNode", engine::Node, m_listNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRightPanel", engine::Node, m_pRightPanel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTitle", engine::Label, m_pTitle);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNormalNode", engine::Node, m_pNormalNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRecordNode", engine::Node, m_pRecordNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pGivingBtn", ControlButtonBase, m_pGivingBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSeekBtn", ControlButtonBase, m_pSeekBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNotRecord", ListNullTip, m_pNotRecord);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSeekNode", engine::Node, m_pSeekNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPropItemNode", engine::Node, m_pPropItemNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pWarehouse", engine::Label, m_pWarehouse);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNeedIntimacyLab", engine::Label, m_pNeedIntimacyLab);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRNeedIntimacy", engine::Label, m_pRNeedIntimacy);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRBtnNo", ControlButtonBase, m_pRBtnNo);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRBtnOk", ControlButtonBase, m_pRBtnOk);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCancelBtn", ControlButtonBase, m_pCancelBtn);
  return false;
}

void SocialFriendUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // Without this node list_ stays null, and the methods below treat that as an empty list.
  if (m_listNode) {
    const engine::Size size = m_listNode->getContentSize();
    list_ = SocialFriendList::create();
    list_->initTableView(size, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                         nullptr);
    // The number of rows in view follows from the node's height: a node five times kRowHeight high
    // shows 5.
    list_->setNumOfCellsToShow(size.height / kRowHeight);
    list_->setDefaultCellSize(engine::Size(size.width, kRowHeight));
    list_->setCellExistCallBack([this](int count) { onCellExistCallBack(count); });
    list_->setCellTouchedCallBack(
        [this](engine::TableView*, engine::TableViewCell* cell, int part, const std::string& playerId) {
          // A missing cell becomes -1, which onRowTouched treats as no row at all.
          onRowTouched(cell ? static_cast<int>(cell->getIdx()) : -1, part, playerId);
        });
    m_listNode->addChild(list_);
  }
  // The menu has to exist before updateMenuItem, which returns at once without it. The entries set
  // here are a start only: onRowTouched rebuilds them for the friend whose head is touched.
  menu_ = FloatMenu::createMenu(this, [this](int entry) { onMenuChosen(entry); });
  updateMenuItem(kMenuWithInvite);
  if (m_listNullTip) {
    m_listNullTip->setVisible(false);
    m_listNullTip->setString(text("Friend_list_null_tip"));
  }
  if (m_pNeedIntimacyLab) m_pNeedIntimacyLab->setString(text("FriendNeedIntimacy"));
  if (m_pNotRecord) m_pNotRecord->setString(text("FriendNotRecord"));
  const auto wire = [this](ControlButtonBase* button, const char* key, engine::Color3B shadow,
                           void (SocialFriendUI::*handler)(engine::Object*, int)) {
    // The button and the handler are captured by value, because wire's parameters are gone by the
    // time the press comes. Each press arrives at the handler as a touch-up event with the button
    // as sender.
    friendlook::setButton(button, key, shadow,
                          [this, button, handler] { (this->*handler)(button, engine::Control::kEventTouchUpInside); });
  };
  wire(m_pGivingBtn, "FriendGivingBtn", friendlook::kDarkShadow, &SocialFriendUI::onGivingClick);
  wire(m_pSeekBtn, "FriendSeekBtn", friendlook::kGoldShadow, &SocialFriendUI::onSeekClick);
  wire(m_pRBtnNo, "BattleUnionRefuse", friendlook::kDarkShadow, &SocialFriendUI::onNoClick);
  wire(m_pRBtnOk, "BattleUnionOk", friendlook::kGoldShadow, &SocialFriendUI::onOkClick);
  wire(m_pCancelBtn, "common_cancelBtn", friendlook::kDarkShadow, &SocialFriendUI::onCancelClick);
  style(m_pTitle, 30, kWhite, true, friendlook::kTitleShadow);
  style(m_pWarehouse, 24, friendlook::kInfo);
  style(m_pNeedIntimacyLab, 28, friendlook::kInfo);
  style(m_pRNeedIntimacy, 28, friendlook::kInfo);
  show(m_noneDataNode, true);
  show(m_haveDataNode, true);
}

void SocialFriendUI::onSwitchToMySelf(TabEvent*) {
  // onListReply adds its rows to those the list already holds, so the list is reset before page 0
  // is asked for again.
  if (list_) list_->reset();
  show(m_noneDataNode, true);
  show(m_haveDataNode, false);
  show(m_listNullTip, false);
  resetListData();
  if (menu_) menu_->hideMenu();
  systemRecords_.clear();
  tradeRecords_.clear();
  // Needs the selection dropped and both record stores cleared first: the view is rebuilt from
  // them, which removes the lines of the last visit.
  setInteractiveRecordView();
  // The call above shows this tip because its list is empty. It is hidden again, since the records
  // are still on their way and their absence is not yet known.
  show(m_pNotRecord, false);
}

// --- The list ----------------------------------------------------------------

void SocialFriendUI::getData() { requestPage(pageIndex_); }

void SocialFriendUI::requestPage(int page) {
  // Copied into the callback so that the reply can be matched with the list it was asked for.
  const uint32_t generation = generation_;
  // The list waits under the dark cover.
  pageRequest_.track(Model::RequestMsgServerWithCallBack(
      this, friendrequests::kFriendList, friendrequests::friendListPage(page),
      [this, generation, page](const std::string& reply) { onListReply(generation, page, reply); },
      static_cast<Model::Sync>(Model::SYNC_COVER | Model::SYNC_COVER_SECOND)));
}

void SocialFriendUI::sendMessage(const char* func, const std::string& body,
                                 std::function<void(const std::string&)> onReply) {
  // The answers to the page's operations block touches without darkening it.
  Model::RequestMsgServerWithCallBack(
      this, func, body, [handler = std::move(onReply)](const std::string& reply) { handler(reply); },
      Model::SYNC_COVER_SECOND);
}

void SocialFriendUI::resetListData() {
  // Makes replies still on their way stale. A page asked for at generation 3 comes back after the
  // reset to 4, and onListReply drops it instead of mixing its rows into the new list.
  ++generation_;
  pageIndex_ = 0;
  // Zero is less than a full page, so no row can ask for a following page before page 0 has
  // answered.
  friendsInLastPage_ = 0;
  unSelectListCell();
  getData();
}

void SocialFriendUI::onCellExistCallBack(int) {
  // A page with fewer friends than kPageSize is the last. A full page may have a successor, so a
  // total that is an exact multiple of kPageSize costs one more request, whose reply holds no
  // friends and ends the paging.
  if (pageRequest_.pending() || friendsInLastPage_ < friendrequests::kPageSize) return;
  // The page after the last one read. The number of rows would name a page
  // already answered when a page repeated a listed friend (one who moved
  // between the pages), and the reload of its reply would ask it again
  // without end.
  requestPage(pageIndex_ + 1);
}

void SocialFriendUI::unSelectListCell() {
  // The index may be past the end when the list was reset before this call, as onSwitchToMySelf
  // does. Then there is no row to unmark and only the index is cleared.
  if (list_ && selectedIndex_ >= 0 && selectedIndex_ < list_->getDataCount()) {
    list_->setSelectCellByIdx(static_cast<size_t>(selectedIndex_), false);
  }
  selectedIndex_ = -1;
}

void SocialFriendUI::showByCount() {
  const int count = list_ ? list_->getDataCount() : 0;
  show(m_noneDataNode, count < 1);
  show(m_listNullTip, count < 1);
  show(m_haveDataNode, count > 0);
}

void SocialFriendUI::onListReply(uint32_t generation, int pageAsked, const std::string& reply) {
  // A stale reply leaves before pageRequest_ is cleared; otherwise it would mark the newer
  // request, still running, as finished.
  if (generation != generation_) return;
  // This page has come: the rows it shows may ask for the next.
  pageRequest_.clear();
  // A reply without a page of data counts as a page that is not full: it stops the paging.
  friendsInLastPage_ = 0;
  const friendreplies::FriendList page = friendreplies::readFriendList(reply);
  // pageIndex_ then still names the last page that was read, and the rows and nodes on display
  // stay as they are.
  if (!page.hasData) return;
  pageIndex_ = pageAsked;
  if (list_) {
    for (const Entry& entry : page.entries) list_->addCellDatas(entry);
  }
  friendsInLastPage_ = page.friends;
  showByCount();
  // pageIndex_ and friendsInLastPage_ must be up to date by now: the rows built here can call
  // onCellExistCallBack, which decides from both whether and which page to ask for next.
  if (list_) list_->refreshList();
  // Each page's records replace the earlier ones; they are not added up over the pages.
  systemRecords_.clear();
  for (const friendreplies::SystemRecord& record : page.records) {
    systemRecords_.push_back(friendreplies::systemRecordText(record));
  }
  // With nothing selected updateRightPanel returns without drawing, so the system records are
  // drawn here. That happens for the first page only, so later pages do not rebuild the view while
  // the player is scrolling.
  if (pageIndex_ == 0 && selectedIndex_ < 0) setInteractiveRecordView();
  updateRightPanel();
  redPointCheck();
}

std::optional<SocialFriendUI::Entry> SocialFriendUI::selectedEntry() const {
  // The result is a copy of the entry as it is now. Reply handlers that need the current state
  // look it up again instead of relying on an older copy.
  if (!list_ || selectedIndex_ < 0) return std::nullopt;
  return list_->getCellInfoByIdx(static_cast<size_t>(selectedIndex_));
}

void SocialFriendUI::onRowTouched(int index, int part, const std::string& playerId) {
  const std::optional<Entry> entry =
      list_ && index >= 0 ? list_->getCellInfoByIdx(static_cast<size_t>(index)) : std::nullopt;
  if (entry) {
    // Accept and refuse act on the touched row directly and return, so answering an application
    // does not change the selection.
    if (part == SocialFriendCell::kPartOk && entry->type == SocialFriendCell::kApplication) {
      sendAgreeFriendApply(entry->operationId, playerId);
      return;
    }
    if (part == SocialFriendCell::kPartRefuse && entry->type == SocialFriendCell::kApplication) {
      sendRefuseFriendApply(entry->operationId, playerId);
      return;
    }
    // Opening the menu does not return: the row is also selected below, and onMenuChosen depends
    // on that because it acts on the selected entry.
    if (part == SocialFriendCell::kPartHead && entry->type != SocialFriendCell::kApplication && menu_) {
      updateMenuItem(canInviteToAlliance(*entry) ? kMenuWithInvite : kMenuWithoutInvite);
      for (const engine::RefPtr<SocialFriendCell>& row : list_->getRows()) {
        // The menu needs the row's node to attach to. A row without a parent is not on display and
        // is passed over, even when its index matches.
        if (row->getIndex() != index || !row->getParent()) continue;
        menu_->showMenu(row.get(), engine::Vec2(kMenuPointX, list_->getDefaultCellSize().height / 2.0f));
        break;
      }
    }
  }
  // Touching the selected row again stops here, which spares another request for its history.
  if (index != selectedIndex_ && list_ && index >= 0 && index < list_->getDataCount()) {
    // Runs before the new index is stored, because it unmarks the row that selectedIndex_ still
    // names.
    unSelectListCell();
    selectedIndex_ = index;
    list_->setSelectCellByIdx(static_cast<size_t>(index), true);
    updateRightPanel();
  }
}

// This only closes dots and never lights one. A dot keeps its state as long as one listed row of
// its kind is left, so it has to run after each change to the rows.
void SocialFriendUI::redPointCheck() {
  bool application = false;
  bool askedOfPlayer = false;
  if (list_) {
    for (const Entry& entry : list_->getEntries()) {
      application = application || entry.type == SocialFriendCell::kApplication;
      askedOfPlayer = askedOfPlayer || entry.type == SocialFriendCell::kRequestReceived;
    }
  }
  RedPointInfo* dots = RedPointInfo::instance(true);
  if (!application) dots->closeRedPoint(kFriendDot);
  if (!askedOfPlayer) dots->closeRedPoint(kFriendTradeDot);
}

// --- The quick menu ----------------------------------------------------------

bool SocialFriendUI::canInviteToAlliance(const Entry& entry) {
  const PlayerInfo* player = PlayerInfo::instance(true);
  // All four conditions must hold. For a player with getCbId() 1 and getCbIdJ() 2, a friend with
  // allianceId 0 and rank level 1001 can be invited, but one with rank level 1000 cannot; with
  // getCbIdJ() 3 the player can invite nobody.
  return player->getCbId() >= 1 && player->getCbIdJ() <= kHighestInvitingJob && entry.allianceId <= 0 &&
         entry.rankLevel >= kLowestInvitableRank;
}

void SocialFriendUI::updateMenuItem(int mode) {
  if (!menu_) return;
  // The entries are built anew each time; without this they would pile up with each head touched.
  // The number pushed with each text is what onMenuChosen gets back.
  menu_->removeAllMenus();
  menu_->pushMenu(kMenuCard, text("QuickMenu_1"));
  if (mode == kMenuWithInvite) menu_->pushMenu(kMenuInvite, text("QuickMenu_6"));
  menu_->pushMenu(kMenuDelete, text("QuickMenu_7"));
  menu_->pushMenu(kMenuChat, text("QuickMenu_2"));
}

void SocialFriendUI::onMenuChosen(int entry) {
  // The menu passes only the entry's number, so the friend comes from the selection. If that has
  // gone in the meantime, for instance through a reset, the choice does nothing.
  const std::optional<Entry> chosen = selectedEntry();
  if (!chosen) return;
  switch (entry) {
    case kMenuCard:
      if (PlayerCardUIMenu* card = PlayerCardUIMenu::showUI(idNumber(chosen->playerId), chosen->serverId, 0)) {
        card->pushSelfToViewStack();
      }
      break;
    case kMenuInvite:
      sendInviteClubJoin();
      break;
    case kMenuDelete:
      showDelFriendConfirmBox();
      break;
    case kMenuChat:
      openPrivateChat(idNumber(chosen->playerId), chosen->serverId);
      break;
    default:
      break;
  }
}

void SocialFriendUI::openPrivateChat(int64_t playerId, int32_t serverId) {
  // The chat window starts or resumes the conversation on its private tab.
  HallChatPlayerUI::goToNewChat(playerId, serverId);
}

void SocialFriendUI::showDelFriendConfirmBox() {
  _MsgData box;
  box.content = text("FriendDeleteTip");
  box.okText = text("ButtonTitle_Confirm");
  box.cancelText = text("common_cancelLabel");
  box.contentStyle = createStrokeByArgs(35, kDeleteText, false, friendlook::kBlack, false);
  // The selection is read when the player confirms, not when the box opens; with nothing selected
  // by then no request is sent.
  box.okCallback = [this] {
    if (const std::optional<Entry> chosen = selectedEntry()) reqDeleteFriend(chosen->playerId);
  };
  PopUpViewManager::showMessage(box);
}

// --- The right panel ---------------------------------------------------------

void SocialFriendUI::updateRightPanel() {
  // Chooses the panel by the entry's type. Item requests are drawn at once from the entry itself,
  // while friends and applications first need their trade history, and getFriendTradeInfo draws
  // the panel when that reply arrives.
  const std::optional<Entry> entry = selectedEntry();
  if (!entry) return;
  if (entry->type == SocialFriendCell::kRequestReceived || entry->type == SocialFriendCell::kRequestSent) {
    setSeekView();
    return;
  }
  getFriendTradeInfo(entry->playerId);
  // Hides what the panel showed for the previous entry until the history comes;
  // setInteractiveRecordView then shows the node again without the friend buttons.
  if (entry->type == SocialFriendCell::kApplication) show(m_pNormalNode, false);
}

void SocialFriendUI::setInteractiveRecordView() {
  // One view serves two contents: the system records when nothing is selected, the trade records
  // when an entry is. The caller must have filled the matching store first.
  const std::optional<Entry> entry = selectedEntry();
  // An applicant is not a friend yet, so the give and ask buttons stay hidden for applications as
  // well as for an empty selection.
  const bool friendButtons = entry && entry->type != SocialFriendCell::kApplication;
  show(m_pGivingBtn, friendButtons);
  show(m_pSeekBtn, friendButtons);
  show(m_pNormalNode, true);
  show(m_pSeekNode, false);
  if (m_pTitle) m_pTitle->setString(text("SocialFriendUI_Record"));
  // The old list is a child of the record node and is removed with its children below. Clearing
  // the pointer first means that it never refers to a removed list, not even on the early return.
  recordList_ = nullptr;
  if (!m_pRecordNode) return;
  m_pRecordNode->removeAllChildren();
  const engine::Size size = m_pRecordNode->getContentSize();
  recordList_ = engine::ListView::create(size);
  recordList_->setDirection(engine::ScrollView::Direction::Vertical);
  recordList_->setBounceable(false);
  recordList_->setItemsMargin(kRecordMargin);
  recordList_->setScrollBarEnabled(false);
  m_pRecordNode->addChild(recordList_);
  if (!entry) {
    for (const std::string& record : systemRecords_) addRecordLine(record, size.width);
  } else {
    for (const friendreplies::TradeRecord& record : tradeRecords_) addTradeLine(record, size.width);
  }
  recordList_->doLayout();
  // Counts the lines that were really added, so the tip appears for an empty history and for empty
  // system records alike.
  show(m_pNotRecord, recordList_->getItems().empty());
}

void SocialFriendUI::addRecordLine(const std::string& markup, float width) {
  EfRichText* line = EfRichText::create();
  line->setTextVerticalAlignment(engine::TextVAlignment::Bottom);
  line->setContentSize(engine::Size(width, kRecordLineHeight));
  line->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  // A height of 0 leaves the text free to wrap to as many lines as it needs within the width.
  line->setDimension(engine::Size(width, 0.0f));
  line->setString(markup);
  // Must come before getRealSize: the wrapping item takes its height from the laid-out text, so
  // that a record of several lines pushes the next one down instead of overlapping it.
  line->commitSetting();
  engine::Node* item = engine::Node::create();
  item->setContentSize(engine::Size(width, line->getRealSize().height));
  item->addChild(line);
  recordList_->pushBackCustomItem(item);
}

void SocialFriendUI::addTradeLine(const friendreplies::TradeRecord& record, float width) {
  engine::Node* item = engine::Node::create();
  item->setContentSize(engine::Size(width, kRecordLineHeight));
  const std::string itemName = LanguageManager::instance(true)->getItemLanguageByItemType(record.itemId);
  // The time is used as an age in seconds, and whole days are counted by integer division: 86399
  // gives 0 and the text without a number, 172800 gives 2.
  const int days = record.time / kSecondsPerDay;
  const std::string age = days < 1 ? text("MailTime1") : text("MailTime2", {std::to_string(days)});
  const engine::Color3B colour = record.type == kGreenRecordType ? kGreenRecord : kWhite;
  // The record's type is part of the text key: type 2 reads "FriendTrade_2" with the item's name
  // filled in, and is drawn in green. The description starts at x 0, the age at x 300.
  const std::pair<std::string, float> parts[] = {
      {text("FriendTrade_" + std::to_string(record.type), {itemName}), 0.0f}, {age, kRecordAgeX}};
  for (const auto& [words, x] : parts) {
    engine::Label* label = engine::Label::createWithTTF(words, kGameFontFile, kRecordFontSize);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    label->setPosition(engine::Vec2(x, 0.0f));
    style(label, kRecordFontSize, colour);
    item->addChild(label);
  }
  recordList_->pushBackCustomItem(item);
}

void SocialFriendUI::setSeekView() {
  // The normal and the seek node share the panel, so one is hidden whenever the other is shown;
  // setInteractiveRecordView does the reverse.
  show(m_pNormalNode, false);
  show(m_pSeekNode, true);
  if (m_pTitle) m_pTitle->setString(text("SocialFriendUI_Seek"));
  const std::optional<Entry> entry = selectedEntry();
  if (!entry) return;
  if (m_pPropItemNode) {
    m_pPropItemNode->removeAllChildren();
    if (CollectionViewCommonItem* icon = createItemByIdAndNum(entry->itemId)) {
      const engine::Size size = m_pPropItemNode->getContentSize();
      icon->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
      m_pPropItemNode->addChild(icon);
    }
  }
  // The number held arrives later by its own reply, so the rest of the panel does not wait for it.
  getInventoryNum(entry->itemId);
  if (const std::optional<int32_t> cost = intimacyCostOf(entry->itemId)) {
    if (m_pRNeedIntimacy) {
      m_pRNeedIntimacy->setString(std::to_string(*cost));
      // Hiding the parent takes the whole cost line away for an item that costs nothing.
      show(m_pRNeedIntimacy->getParent(), *cost > 0);
    }
  }
  // A request from the friend can be refused or granted; one the player sent can only be
  // cancelled. The buttons follow from that, and never show both sets.
  const bool askedOfPlayer = entry->type == SocialFriendCell::kRequestReceived;
  show(m_pRBtnNo, askedOfPlayer);
  show(m_pRBtnOk, askedOfPlayer);
  show(m_pCancelBtn, !askedOfPlayer);
}

CollectionViewCommonItem* SocialFriendUI::createItemByIdAndNum(int32_t itemId) {
  CollectionViewCommonItem* icon = CollectionViewCommonItem::createWithCCB(kItemIconSize, ItemStyle_NoNameBigCount);
  if (!icon) return nullptr;
  ItemData data;
  data.kind = ItemTypeItem;
  data.id = itemId;
  // The icon carries no count; the number held is written to m_pWarehouse by getInventoryNum.
  data.showCount = false;
  icon->setItemData(data);
  icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  icon->setLayerTouchEnabled(true);
  icon->setZoomOnTouchDown(true);
  // Lets the touch go on to what lies behind the icon as well.
  icon->setSwallowTouches(false);
  // itemId is captured by value because the callback outlives this call. The touched icon arrives
  // as sender and serves as the tip's anchor.
  icon->setCallback([itemId](engine::Object* sender) {
    SocialFriendTradeUI::showItemTip(dynamic_cast<engine::Node*>(sender), itemId);
  });
  return icon;
}

// --- Requests ----------------------------------------------------------------

void SocialFriendUI::becameFriend(const std::string& playerId, int32_t intimacy) {
  if (!list_) return;
  // Turns the row back into a plain friend once an item request is settled. The three zeros clear
  // the operation id, item id and count of that request.
  list_->updateItemByPid(playerId, SocialFriendCell::kFriend, intimacy, 0, 0, 0);
  list_->assignmentList();
  redPointCheck();
  // Comes after the row's type has changed, since that type makes the panel leave the request view
  // and load the history.
  updateRightPanel();
}

void SocialFriendUI::getFriendTradeInfo(const std::string& playerId) {
  sendMessage(friendrequests::kTradeHistory, friendrequests::tradeHistory(playerId),
              [this, playerId](const std::string& reply) {
                // A history that comes after the cover gave way and another
                // entry was selected is not that entry's: it is not shown.
                const std::optional<Entry> entry = selectedEntry();
                if (!entry || entry->playerId != playerId) return;
                // A reply that cannot be read counts as an empty history, so the lines of the
                // entry shown before do not stay under this one.
                tradeRecords_ =
                    friendreplies::readTradeRecords(reply).value_or(std::vector<friendreplies::TradeRecord>{});
                setInteractiveRecordView();
              });
}

void SocialFriendUI::sendAgreeFriendApply(int32_t operationId, const std::string& playerId) {
  sendMessage(friendrequests::kAgreeApplication, friendrequests::operation(operationId),
              [this, playerId](const std::string&) {
                if (!list_) return;
                // The row is found by player id, not by index, because rows may have moved while
                // the request was running. kKeepIntimacy leaves the listed intimacy as it is.
                list_->updateItemByPid(playerId, SocialFriendCell::kFriend, SocialFriendList::kKeepIntimacy, 0, 0, 0);
                normalToast(text("FriendAddTip1"));
                list_->assignmentList();
                redPointCheck();
              });
}

void SocialFriendUI::sendRefuseFriendApply(int32_t operationId, const std::string& playerId) {
  sendMessage(friendrequests::kRefuseApplication, friendrequests::operation(operationId),
              [this, playerId](const std::string&) {
                if (!list_) return;
                const bool wasSelected = removeKeepingSelection(playerId);
                list_->assignmentList();
                showByCount();
                redPointCheck();
                // The panel is rebuilt only if it belonged to the removed applicant; otherwise it
                // still shows the entry the player has selected.
                if (wasSelected) setInteractiveRecordView();
              });
}

bool SocialFriendUI::removeKeepingSelection(const std::string& playerId) {
  const std::vector<Entry>& entries = list_->getEntries();
  const auto found =
      std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.playerId == playerId; });
  if (found == entries.end()) return false;
  // The rows after the removed one move up a place: the selection follows
  // its entry, so that the panel's buttons act on the one the player chose.
  const int removed = static_cast<int>(found - entries.begin());
  // With row 5 selected, removing row 2 moves the selection to 4, removing row 7 leaves it at 5,
  // and removing row 5 clears it to -1.
  const bool wasSelected = removed == selectedIndex_;
  if (wasSelected) {
    unSelectListCell();
  } else if (removed < selectedIndex_) {
    --selectedIndex_;
  }
  // Comes last: found and entries refer to the list's own storage, and unSelectListCell must still
  // find the row at its old index.
  list_->removeItemByPid(playerId);
  return wasSelected;
}

void SocialFriendUI::reqDeleteFriend(const std::string& playerId) {
  // The reply removes the friend that was asked for: by the time it comes,
  // another friend may be selected.
  sendMessage(friendrequests::kDeleteFriend, friendrequests::deleteFriend(playerId),
              [this, playerId](const std::string&) {
                if (!list_) return;
                // Unmarked before the removal, while selectedIndex_ still names the right row.
                // With no selection left, setInteractiveRecordView at the end falls back to the
                // system records.
                unSelectListCell();
                list_->removeItemByPid(playerId);
                list_->assignmentList();
                showByCount();
                redPointCheck();
                setInteractiveRecordView();
              });
}

void SocialFriendUI::sendInviteClubJoin() {
  const std::optional<Entry> entry = selectedEntry();
  // The invitation changes nothing in the list, so the reply only brings a toast.
  if (!entry) return;
  sendMessage(friendrequests::kInviteToAlliance, friendrequests::inviteToAlliance(entry->playerId, entry->serverId),
              [](const std::string&) { normalToast(text("FriendInviteClubJoin")); });
}

void SocialFriendUI::getInventoryNum(int32_t itemId) {
  Model::RequestWithCallBack(
      this, friendrequests::kHeldItems,
      friendrequests::heldItems(PlayerInfo::instance(true)->getPlayerId(), {itemId}),
      [this](const std::string& reply) {
        const std::optional<std::vector<friendreplies::ItemCount>> counts = friendreplies::readItemCounts(reply);
        if (!counts || !m_pWarehouse) return;
        // The text without a number is set first and stays when the reply lists no count for the
        // item. Only this one item was asked for, so the loop normally replaces the text once.
        m_pWarehouse->setString(text("FriendWarehouse"));
        for (const friendreplies::ItemCount& count : *counts) {
          m_pWarehouse->setString(text("FriendWarehouse", {std::to_string(count.second)}));
        }
      },
      Model::SYNC_NONE);
}

// --- Buttons -----------------------------------------------------------------

void SocialFriendUI::onGivingClick(engine::Object*, int) {
  const std::optional<Entry> entry = selectedEntry();
  if (!entry) {
    errorToast(text("FriendNoSelectItemTip"));
    return;
  }
  if (SocialFriendTradeUI* dialog = SocialFriendTradeUI::createWithCCB()) {
    // Id and intimacy are set before initUI, because the dialog colours its cost line and allows
    // the gift by them.
    dialog->setFPid(entry->playerId);
    dialog->setFCL(entry->intimacy);
    dialog->initUI();
    dialog->pushSelfToViewStack();
  }
}

void SocialFriendUI::onSeekClick(engine::Object*, int) {
  const std::optional<Entry> entry = selectedEntry();
  if (!entry) {
    errorToast(text("FriendNoSelectItemTip"));
    return;
  }
  if (SocialFriendSeekUI* dialog = SocialFriendSeekUI::createWithCCB()) {
    dialog->setFPid(entry->playerId);
    // The intimacy handed over is the one listed at the moment of the press; the dialog does not
    // follow later changes to the row.
    dialog->setFCL(entry->intimacy);
    dialog->pushSelfToViewStack();
  }
}

void SocialFriendUI::onOkClick(engine::Object*, int) {
  const std::optional<Entry> entry = selectedEntry();
  if (!entry) return;
  sendMessage(friendrequests::kGiveAskedItem, friendrequests::operation(entry->operationId),
              [this, playerId = entry->playerId, itemId = entry->itemId](const std::string&) {
                const std::optional<int32_t> cost = intimacyCostOf(itemId);
                if (!cost || !list_) return;
                normalToast(text("FriendPresentedSuccessful"));
                // Read from the list when the reply comes, so that changes made in the meantime
                // count. A listed intimacy of 120 and a cost of 50 leave the friend at 70.
                int32_t intimacy = 0;
                for (const Entry& held : list_->getEntries()) {
                  if (held.playerId == playerId) {
                    intimacy = held.intimacy;
                    break;
                  }
                }
                becameFriend(playerId, intimacy - *cost);
              });
}

void SocialFriendUI::onNoClick(engine::Object*, int) {
  const std::optional<Entry> entry = selectedEntry();
  if (!entry) return;
  sendMessage(friendrequests::kRefuseAskedItem, friendrequests::operation(entry->operationId),
              [this, playerId = entry->playerId](const std::string&) {
                normalToast(text("FriendNotSeek"));
                // Refusing costs no intimacy, so the listed value is kept while the row becomes a
                // plain friend again.
                becameFriend(playerId, SocialFriendList::kKeepIntimacy);
              });
}

void SocialFriendUI::onCancelClick(engine::Object*, int) {
  const std::optional<Entry> entry = selectedEntry();
  if (!entry) return;
  sendMessage(friendrequests::kCancelOwnRequest, friendrequests::operation(entry->operationId),
              [this, playerId = entry->playerId](const std::string&) {
                // Withdrawing the player's own request is free as well; the row returns to a plain
                // friend and its cancel button goes with the request view.
                becameFriend(playerId, SocialFriendList::kKeepIntimacy);
              });
}

// --- The dialogs' reports ----------------------------------------------------

void SocialFriendUI::onEventRefreshList(engine::CustomEvent* event) {
  // The cast is unchecked: whoever sends this event must attach a RefreshValues map or nothing.
  // Without a map the rows stay unchanged and the page is only redrawn.
  const auto* values = event ? static_cast<const RefreshValues*>(event->getUserData()) : nullptr;
  const std::optional<Entry> entry = selectedEntry();
  if (values && entry && list_) {
    const auto valueOf = [values](const char* key) {
      const auto found = values->find(key);
      // A missing key and a text that is no number both read as 0.
      return found == values->end() ? 0 : std::atoi(found->second.c_str());
    };
    const int type = valueOf("type");
    // The report applies to the selected entry, because the dialogs are opened for it. A sent
    // request turns the row into that kind with its operation id, item and count.
    if (type == SocialFriendCell::kRequestSent) {
      list_->updateItemByPid(entry->playerId, SocialFriendCell::kRequestSent, SocialFriendList::kKeepIntimacy,
                             valueOf("aid"), valueOf("iid"), valueOf("num"));
    } else if (type == SocialFriendList::kKeepType) {
      // A gift keeps the row's type and lowers its intimacy by the reported cost: an entry at 120
      // with "50" reported goes to 70.
      list_->updateItemByPid(entry->playerId, SocialFriendList::kKeepType, entry->intimacy - valueOf("intimacy"), 0,
                             0, 0);
    }
  }
  showByCount();
  if (list_) list_->refreshList();
  // Runs after the row was updated, so a request just sent brings up the request view and a gift
  // loads the history anew.
  updateRightPanel();
}

engine::Node* SocialFriendUILoader::createNode() const { return engine::createAutoreleased<SocialFriendUI>(); }
