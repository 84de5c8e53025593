/*
 * Runs the alliance member's screen: header, member list with its touch menu, battle box and
 * warehouse grid. A member request fills the shared BattleUnionInfo page by page; a reply that
 * carries "MYCJ" also redraws the header and triggers the warehouse request, whose items are kept
 * in this screen. Popups and this screen itself report changes through the alliance event, whose
 * integer value picks the part to refresh. The menu remembers a player id rather than a row, so an
 * action still finds the right member after the list has changed.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"

#include <algorithm>
#include <cstdlib>

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/TimeLabel.h"
#include "engine/base/Director.h"
#include "engine/base/Integer.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/IconNames.h"
#include "foundation/JsonText.h"
#include "foundation/LanguageManager.h"
#include "info/BattleUnionInfo.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/FloatMenu/FloatMenu.h"
#include "ui/Panels/hallUI/HallBackPackUI/LuckDrawOpenAniUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionArmsRecordUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionDistributeUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionEmpowerUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionProfileUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionWarehousList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatPlayerUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"

namespace {

using friendlook::errorToast;
using friendlook::normalToast;
using friendlook::show;
using friendlook::style;
using friendlook::text;

constexpr const char* kSheet = "panel/generalPurpose.plist";
constexpr const char* kAllianceSheet = "panel/battleUnionUI.plist";
constexpr const char* kBarFrame = "BattleUnionUI_progressBar.png";
constexpr const char* kChest = "BattleUnionUI_treasureChest.png";
constexpr const char* kReadyChest = "BattleUnionUI_treasureChest_2.png";
constexpr const char* kOpenChest = "BattleUnionUI_openTreasureChest.png";
constexpr float kMenuPointX = 320.0f;
constexpr float kItemSize = 142.0f;
constexpr float kGridSpacing = 1.0f;
constexpr int kAllianceDot = 8;
// The values an alliance event can carry, telling onMsgBattleUnionUI which part to refresh.
constexpr int kHeaderRefresh = 1;
constexpr int kListRefresh = 2;
constexpr int kWarehouseRefresh = 3;
// Lower job numbers carry more rights here: jobs 1 and 2 may open the box, and anything above 2 is
// refused.
constexpr int32_t kHighestBoxJob = 2;
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBoxShadow{72, 148, 220};

// Gives 0 for a missing key, a non-object and a value that is not an int, so 2.5 and 3000000000
// both read as 0. Callers cannot tell these cases from a real 0.
int intOf(const rapidjson::Value& object, const char* key) {
  if (!object.IsObject()) return 0;
  const auto found = object.FindMember(key);
  return found != object.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

// The reply's "data" object, or null.
const rapidjson::Value* dataOf(const rapidjson::Document& reply) {
  if (!reply.IsObject()) return nullptr;
  const auto data = reply.FindMember("data");
  // The result points into the reply document and must not be used after that document is gone.
  return data != reply.MemberEnd() && data->value.IsObject() ? &data->value : nullptr;
}

// data must be an object, as FindMember may not be called on other kinds of value; callers check
// this first.
const rapidjson::Value* listOf(const rapidjson::Value& data, const char* key) {
  const auto found = data.FindMember(key);
  return found != data.MemberEnd() && found->value.IsArray() ? &found->value : nullptr;
}

ItemData warehouseItem(int id, int count) {
  ItemData item;
  item.kind = ItemTypeItem;
  item.id = id;
  item.showName = false;
  item.showCount = true;
  item.count = count;
  return item;
}

}  // namespace

// A value of 1 refreshes the member screen's header, 2 its list, and any other its warehouse.
void BattleUnionUI::dispatchAllianceChange(int value) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kAllianceEvent,
                                                                            engine::Integer::create(value));
}

// Without a value the member screen ignores the event, while the settings popup still reloads on
// it.
void BattleUnionUI::dispatchAllianceChangeWithoutData() {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kAllianceEvent);
}

BattleUnionUI::BattleUnionUI() {
  // The sheets are registered in the constructor because the bar and chest sprites are later
  // looked up by frame name alone.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kAllianceSheet);
  addCustomListener(kAllianceEvent, [this](engine::CustomEvent* event) { onMsgBattleUnionUI(event); });
  // Coming back to the foreground is handled like switching to the tab: the menu closes, the list
  // resets and the members are requested again.
  addCustomListener(kForegroundEvent, [this](engine::CustomEvent*) { onSwitchToMySelf(nullptr); });
}

BattleUnionUI* BattleUnionUI::showUI(const engine::Size& size) {
  // The cast gives null if loading failed or produced another type, so the caller has to test the
  // result.
  return dynamic_cast<BattleUnionUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new BattleUnionUILoader(), size));
}

bool BattleUnionUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  // The quoted names are the layout's own and must stay in step with it. A missing node leaves its
  // pointer null, which is why later code tests these members before using them.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pEmblem", engine::Sprite, m_pEmblem);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pName", engine::Label, m_pName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNumberLabel", engine::Label, m_pNumberLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNumber", engine::Label, m_pNumber);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInstructions", engine::Label, m_pInstructions);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSettingBtn", ControlButtonBase, m_pSettingBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pExitBtn", ControlButtonBase, m_pExitBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pListNode", engine::Node, m_pListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTreasureChest", engine::Sprite, m_pTreasureChest);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBoxBtn", EffectsLayer, m_pBoxBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTeamBox", engine::Label, m_pTeamBox);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIntegral", engine::Label, m_pIntegral);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pProBarNode", engine::Node, m_pProBarNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pWarehouse", engine::Label, m_pWarehouse);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pWarehouseTip", ListNullTip, m_pWarehouseTip);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pWarehouseBtn", ControlButtonBase, m_pWarehouseBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pWarehouseListNode", engine::Node, m_pWarehouseListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTime", TimeLabel, m_pTime);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressLight", engine::Sprite, m_progressLight);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pLv", engine::Label, m_pLv);
  return false;
}

// Sets up the fixed texts, buttons and empty containers once; what depends on alliance data is
// filled in later by setBattleUnionInfo, the member list and showWarehouse.
void BattleUnionUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  style(m_pName, 36, {243, 181, 60});
  style(m_pNumber, 30, kWhite);
  style(m_pNumberLabel, 28, {165, 188, 228});
  style(m_pLv, 26, {246, 177, 68});
  style(m_pInstructions, 18, kWhite);
  style(m_pTeamBox, 28, kWhite, true, kBoxShadow);
  style(m_pWarehouse, 28, kWhite, true, kBoxShadow);
  style(m_pIntegral, 24, kWhite);
  if (m_pNumberLabel) m_pNumberLabel->setString(text("BattleUnionNum"));
  if (m_pWarehouse) m_pWarehouse->setString(text("Warehouse"));
  if (m_pWarehouseTip) m_pWarehouseTip->setString(text("WarehouseTip"));
  friendlook::setButton(m_pWarehouseBtn, "WarehouseDetail", kWhite, [] {
    if (BattleUnionArmsRecordUI* record = BattleUnionArmsRecordUI::createWithCCB()) record->pushSelfToViewStack();
  });
  // setButton has already handled the title, so this style call must follow it for the size of 28
  // to take effect.
  if (m_pWarehouseBtn && m_pWarehouseBtn->getTitleLabel()) style(m_pWarehouseBtn->getTitleLabel(), 28, kWhite);
  friendlook::setButton(m_pSettingBtn, "BattleUnionSetting", kWhite, [this] { onSetClicked(); });
  friendlook::setButton(m_pExitBtn, "BattleUnionUI_ExitBtnTitle", kWhite, [this] { onExitClicked(); });
  if (m_pExitBtn && m_pExitBtn->getTitleLabel()) style(m_pExitBtn->getTitleLabel(), 32, kWhite);

  if (m_pProBarNode) {
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName(kBarFrame);
    if (bar) bar->setContentSize(engine::Size(274.0f, 18.0f));
    progress_ = engine::ProgressTimer::create(bar);
    if (progress_) {
      progress_->setType(engine::ProgressTimer::Type::Bar);
      progress_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
      progress_->setPosition(engine::Vec2(0.0f, 0.0f));
      // The midpoint at x 0 together with a change rate of 1 in x and 0 in y makes the bar grow
      // from left to right at full height.
      progress_->setMidpoint(engine::Vec2(0.0f, 0.0f));
      progress_->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
      progress_->setPercentage(0.0f);
      m_pProBarNode->addChild(progress_);
    }
    // The whole box section is the bar node's third ancestor, so moving the node to another depth
    // in the layout breaks this walk and the one in setBattleUnionInfo. It stays hidden until data
    // shows that there is a box to fill.
    engine::Node* section = m_pProBarNode->getParent() ? m_pProBarNode->getParent()->getParent() : nullptr;
    section = section ? section->getParent() : nullptr;
    show(section, false);
  }
  if (m_pBoxBtn) m_pBoxBtn->setCallback([this](engine::Object*) { onOpenBoxClicked(); });
  menu_ = FloatMenu::createMenu(this, [this](int id) { onQuickMenuClicked(id); });

  if (m_pListNode) {
    const engine::Size size = m_pListNode->getContentSize();
    list_ = BattleUnionList::create();
    list_->initTableView(size, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                         nullptr);
    // Rows have a fixed height, so the number in view follows from the height of the frame.
    list_->setNumOfCellsToShow(size.height / kRowHeight);
    list_->setDefaultCellSize(engine::Size(size.width, kRowHeight));
    list_->setNextPageCallBack([this](int shown) { onNextPageCallBack(shown); });
    list_->setCellTouchedCallBack(
        [this](engine::TableView* table, engine::TableViewCell* cell) { onCellClicked(table, cell); });
    m_pListNode->addChild(list_);
  }
  if (m_pWarehouseListNode) {
    const engine::Size size = m_pWarehouseListNode->getContentSize();
    grid_ = BattleUnionWarehousList::create();
    grid_->setItemShowPoint(true);
    grid_->initTableView(size, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                         nullptr);
    grid_->setNumOfCellsToShow(size.height / kGridRowHeight);
    grid_->setDefaultCellSize(engine::Size(size.width, kGridRowHeight));
    // The table's default cell is a full-width row, while this is the size of one square item
    // within that row.
    grid_->setCellSize(engine::Size(kItemSize, kItemSize));
    grid_->setColumnsSpacing(kGridSpacing);
    grid_->commitSettings();
    m_pWarehouseListNode->addChild(grid_);
  }
}

void BattleUnionUI::onSwitchToMySelf(TabEvent*) {
  // The menu is shown against a row of the list, so it is closed before the list is reset.
  if (menu_) menu_->hideMenu();
  if (list_) list_->reset();
  getData();
}

// Serves both a fresh load and the next page: the caller decides which by the page held in the
// info. Page 2 with a size of 20 sends {"PG":2,"PC":20}.
void BattleUnionUI::getData() {
  const BattleUnionInfo* info = BattleUnionInfo::instance(true);
  const std::string body =
      "{\"PG\":" + std::to_string(info->getPage()) + ",\"PC\":" + std::to_string(info->getPageSize()) + "}";
  Model::RequestMsgServerWithCallBack(
      this, kMemberRequest, body, [this](const std::string& reply) { onMemberData(reply); }, Model::SYNC_NONE);
}

void BattleUnionUI::onMemberData(const std::string& reply) {
  rapidjson::Document document;
  readJsonText(reply, document, kClassName, "member data reply");
  const rapidjson::Value* data = dataOf(document);
  // A malformed reply or one without a "data" object changes nothing on the screen.
  if (!data) return;
  BattleUnionInfo* info = BattleUnionInfo::instance(true);
  info->initInfo(*data);
  // The count refers to the page just read by initInfo. An empty page adds no rows, so the list
  // and the red dot are left as they are.
  if (info->getLastPageCount() > 0) {
    if (list_) list_->assignmentList();
    redPointCheck();
  }
  // Replies without this key skip the header and the warehouse request, so such a page only
  // extends the list.
  if (data->HasMember("MYCJ")) {
    setBattleUnionInfo();
    requestWarehouse();
  }
}

void BattleUnionUI::onNextPageCallBack(int shown) {
  BattleUnionInfo* info = BattleUnionInfo::instance(true);
  const int size = info->getPageSize();
  // A last page that was not full means there are no more members to fetch. The first test also
  // protects the division below from a size of 0.
  if (size <= 0 || info->getLastPageCount() < size) return;
  // With 40 rows shown and a page size of 20 this asks for page 3. The page has to be set before
  // getData, which reads it from the info.
  info->setPage(shown / size + 1);
  getData();
}

void BattleUnionUI::requestWarehouse() {
  const std::string body = "{\"CID\":" + std::to_string(BattleUnionInfo::instance(true)->getAllianceId()) + "}";
  Model::RequestMsgServerWithCallBack(
      this, kWarehouseRequest, body, [this](const std::string& reply) { onWarehouseInfo(reply); }, Model::SYNC_NONE);
}

// Draws the header and the box section from the shared info alone, so whoever changes the info has
// to store it before asking for this refresh.
void BattleUnionUI::setBattleUnionInfo() {
  const BattleUnionInfo* info = BattleUnionInfo::instance(true);
  LanguageManager* language = LanguageManager::instance(true);
  if (m_pEmblem) m_pEmblem->setSpriteFrame(getClubIconStr(info->getEmblem(), true));
  if (m_pName) m_pName->setString(info->getName());
  if (m_pNumber) {
    m_pNumber->setString(std::to_string(info->getBattleUnionNum()) + "/" + std::to_string(info->getMaxMembers()));
  }
  if (m_pInstructions) {
    const int level = info->getBattleUnionLv();
    // A level of 0 means no minimum rank, so the general text is shown instead of the one naming a
    // rank.
    m_pInstructions->setString(level != 0
                                   ? language->getLanguage("BattleUnionJoin", std::vector<std::string>{
                                                                                  language->getMilitaryRankNameByLv(level, true)})
                                   : text("BattleUnionInstructions"));
  }
  if (m_pTime) m_pTime->setTime(info->getValueILT());
  if (m_pLv) m_pLv->setString("Lv:" + std::to_string(info->getLevel()));

  const int perBox = info->getValueASIL();
  // The points that count towards the next box are those earned minus those already used.
  const int available = info->getValueIL() - info->getValueUSIL();
  // onOpenBoxClicked relies on this flag, so it is only as fresh as the last header refresh.
  boxReady_ = available >= perBox;
  if (m_pTreasureChest) m_pTreasureChest->setSpriteFrame(boxReady_ ? kReadyChest : kChest);
  engine::Node* section = m_pProBarNode && m_pProBarNode->getParent() && m_pProBarNode->getParent()->getParent()
                              ? m_pProBarNode->getParent()->getParent()->getParent()
                              : nullptr;
  // A cost of 0 means there is no box to fill: the else branch hides the section, shows the opened
  // chest and turns touches off. The test also keeps the percentage from dividing by 0.
  if (perBox != 0) {
    if (m_pBoxBtn) m_pBoxBtn->setLayerTouchEnabled(true);
    if (m_pTeamBox) m_pTeamBox->setString(text("BattleBox"));
    show(section, true);
    // Clamped so that surplus points do not overfill the bar and a negative balance shows as 0.
    // With a cost of 300, 450 points show as 300 of 300.
    const int shown = std::max(0, std::min(available, perBox));
    // Integer division rounds down: 100 of 300 points give 33, and the bar reaches 100 only when
    // the box is fully paid.
    const int percent = shown * 100 / perBox;
    if (progress_) progress_->setPercentage(static_cast<float>(percent));
    if (m_progressLight) {
      // At 0 percent the light would sit at the bar's start with nothing to mark, so it is hidden.
      m_progressLight->setVisible(percent > 0);
      const float width = m_progressLight->getParent() ? m_progressLight->getParent()->getContentSize().width : 0.0f;
      // Puts the light at the filled end: 33 percent of a parent 200 wide is x 66.
      m_progressLight->setPositionX(static_cast<float>(percent) / 100.0f * width);
    }
    if (m_pIntegral) {
      m_pIntegral->setString(language->getLanguage(
          "IntegralLabel", std::vector<std::string>{std::to_string(shown), std::to_string(perBox)}));
    }
    show(m_pLv, true);
  } else {
    if (m_pTeamBox) m_pTeamBox->setString(text("BattleBox2"));
    if (m_pIntegral) m_pIntegral->setString(text("IntegralLabel2"));
    show(section, false);
    if (m_pBoxBtn) m_pBoxBtn->setLayerTouchEnabled(false);
    // Replaces the chest picture chosen above, which a cost of 0 makes meaningless.
    if (m_pTreasureChest) m_pTreasureChest->setSpriteFrame(kOpenChest);
    show(m_pLv, false);
  }
  // Jobs 1 and 2 get the settings button in place of the exit button; they leave through the quit
  // entry in the menu of their own row.
  const bool officer = info->getJobTitle() == 1 || info->getJobTitle() == 2;
  show(m_pSettingBtn, officer);
  show(m_pExitBtn, !officer);
}

void BattleUnionUI::redPointCheck() {
  for (const BattleUnionInfo::BattleUnionItem& record : BattleUnionInfo::instance(true)->getBattleUnionList()) {
    // One pending applicant is enough to keep the dot, so the method returns without closing it.
    // An empty list closes it.
    if (record.status == BattleUnionInfo::kStatusApplicant) return;
  }
  RedPointInfo::instance(true)->closeRedPoint(kAllianceDot);
}

void BattleUnionUI::onMsgBattleUnionUI(engine::CustomEvent* event) {
  // The user data must point to an engine::Object for the first cast to be valid; the dynamic cast
  // then filters out anything but an Integer. An event without a value ends here.
  auto* value = event ? dynamic_cast<engine::Integer*>(static_cast<engine::Object*>(event->getUserData())) : nullptr;
  if (!value) return;
  if (value->getValue() == kHeaderRefresh) {
    setBattleUnionInfo();
  } else if (value->getValue() == kListRefresh) {
    if (list_) list_->assignmentList();
    redPointCheck();
  } else {
    // Every value other than 1 and 2 lands here, not just 3.
    requestWarehouse();
  }
}

void BattleUnionUI::onCellClicked(engine::TableView*, engine::TableViewCell* cell) {
  engine::Node* row = cell ? cell->getChildByTag(BattleUnionList::kRowTag) : nullptr;
  if (!row || !menu_ || !list_) return;
  // A copy of the list, which keeps the record reference below valid for the rest of the method.
  const std::vector<BattleUnionInfo::BattleUnionItem> records = BattleUnionInfo::instance(true)->getBattleUnionList();
  const ssize_t index = cell->getIdx();
  // The list may have become shorter than the table on screen, so the cell's index is checked
  // before use.
  if (index < 0 || static_cast<size_t>(index) >= records.size()) return;
  const BattleUnionInfo::BattleUnionItem& record = records[static_cast<size_t>(index)];
  // Applicants and other non-members get no menu.
  if (record.status != BattleUnionInfo::kStatusMember) return;
  // Remembered for onQuickMenuClicked, which receives only the id of the chosen entry.
  menuPlayerId_ = record.playerId;
  const bool self = record.playerId == std::to_string(PlayerInfo::instance(true)->getPlayerId());
  const int32_t job = BattleUnionInfo::instance(true)->getJobTitle();
  // The same menu object serves every row, so the entries of the previous touch have to go first.
  menu_->removeAllMenus();
  // Job 1 may give items to anyone, including themselves, but can change only another member's
  // job. Touching someone else's row thus offers distribute, empower, card and chat, in that
  // order.
  if (job == 1) {
    menu_->pushMenu(kMenuDistribute, text("QuickMenu_3"));
    if (!self) menu_->pushMenu(kMenuEmpower, text("QuickMenu_4"));
  } else if (job == 2 && record.job > 2) {
    menu_->pushMenu(kMenuEmpower, text("QuickMenu_4"));
  }
  if (self) {
    // Offered to officers only, since other members have the exit button on the screen.
    if (job == 1 || job == 2) menu_->pushMenu(kMenuQuit, text("QuickMenu_5"));
  } else {
    menu_->pushMenu(kMenuCard, text("QuickMenu_1"));
    menu_->pushMenu(kMenuChat, text("QuickMenu_2"));
  }
  menu_->showMenu(row, engine::Vec2(kMenuPointX, list_->getDefaultCellSize().height / 2.0f));
}

void BattleUnionUI::onQuickMenuClicked(int id) {
  // Handled before the lookup because quitting concerns the player, not the member whose row was
  // touched.
  if (id == kMenuQuit) {
    onExitClicked();
    return;
  }
  // The touched row's player, looked up again: a member gone meanwhile ends the action.
  const std::vector<BattleUnionInfo::BattleUnionItem> records = BattleUnionInfo::instance(true)->getBattleUnionList();
  const auto found = std::find_if(records.begin(), records.end(), [this](const BattleUnionInfo::BattleUnionItem& r) {
    return r.playerId == menuPlayerId_;
  });
  if (menuPlayerId_.empty() || found == records.end()) return;
  // The ids are held as text in the records, while the card and chat calls take a number.
  const int64_t playerId = std::strtoll(found->playerId.c_str(), nullptr, 10);
  switch (id) {
    case kMenuCard:
      if (PlayerCardUIMenu* card = PlayerCardUIMenu::showUI(playerId, found->serverId, 0)) card->pushSelfToViewStack();
      break;
    case kMenuChat:
      HallChatPlayerUI::goToNewChat(playerId, found->serverId);
      break;
    case kMenuDistribute:
      if (BattleUnionDistributeUI* give = BattleUnionDistributeUI::createWithPlayerInfo(*found)) {
        give->pushSelfToViewStack();
      }
      break;
    case kMenuEmpower:
      if (BattleUnionEmpowerUI* jobs = BattleUnionEmpowerUI::createWithPlayer(*found)) jobs->pushSelfToViewStack();
      break;
    default:
      break;
  }
}

void BattleUnionUI::onSetClicked() {
  if (BattleUnionProfileUI* profile = BattleUnionProfileUI::createWithCCB()) profile->pushSelfToViewStack();
}

void BattleUnionUI::onExitClicked() {
  _MsgData box;
  box.content = text("QuitTeamTip1");
  box.okText = text("Prepare_BtnReady_2");
  box.contentStyle = createStrokeByArgs(35, {194, 212, 234}, false, {0, 0, 0}, false);
  // The quit request is sent only from the confirm button of this message box.
  box.okCallback = [this] { onQuitTeam(); };
  PopUpViewManager::showMessage(box);
}

void BattleUnionUI::onQuitTeam() {
  Model::RequestMsgServerWithCallBack(
      this, kQuitRequest, "{}",
      [](const std::string&) {
        normalToast(text("QuitTeamTip2"));
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kMembershipEvent,
                                                                                  engine::Integer::create(0));
      },
      Model::SYNC_NONE);
}

void BattleUnionUI::onOpenBoxClicked() {
  // Ignores further taps while a box request is still unanswered, so one box is not requested
  // twice.
  if (boxGate_.pending()) return;
  // The job is tested before the points, so a member without the right sees the permission message
  // even when the box is full.
  if (BattleUnionInfo::instance(true)->getJobTitle() > kHighestBoxJob) {
    errorToast(text("BattleUnionUI_PermissionsTip"));
    return;
  }
  if (!boxReady_) {
    errorToast(text("BattleUnionUI_LackIntegralTip"));
    return;
  }
  boxGate_.send(this, kOpenBoxRequest, "{}", [this](const std::string& reply) { onBoxOpened(reply); }, nullptr,
                GameRequestGate::Server::Message);
}

// Adds the rewards to the items already held for an immediate display, plays the opening
// animation, then stores the new box state and asks for the full warehouse again.
void BattleUnionUI::onBoxOpened(const std::string& reply) {
  rapidjson::Document document;
  readJsonText(reply, document, kClassName, "box reply");
  const rapidjson::Value* data = dataOf(document);
  if (!data) return;
  std::vector<LuckDrawOpenAniUI::LuckDrawItemData> rewards;
  for (const std::pair<ItemData, int>& got : readItems(*data)) {
    const int id = got.first.id;
    // Items are matched by id. Holding 3 of an item and winning 2 more shows 5 in the grid, while
    // the animation gets the 2. A held item keeps the second number of its pair.
    const auto held = std::find_if(items_.begin(), items_.end(),
                                   [id](const std::pair<ItemData, int>& item) { return item.first.id == id; });
    if (held != items_.end()) {
      held->first.count += got.first.count;
    } else {
      // Pushed at once, so a later entry of the same reply with the same id is added to this one.
      items_.push_back(got);
    }
    rewards.push_back({id, got.first.count});
  }
  showWarehouse();
  if (!rewards.empty()) {
    if (LuckDrawOpenAniUI* animation = LuckDrawOpenAniUI::showUI()) animation->openBoxByData(rewards);
  }
  // The box state is optional in the reply; without it the header keeps its present values.
  const auto box = data->FindMember("CJA");
  if (box != data->MemberEnd() && box->value.IsObject()) {
    BattleUnionInfo::instance(true)->setBoxState(intOf(box->value, "ILV"), intOf(box->value, "ASIL"),
                                                 intOf(box->value, "IL"), intOf(box->value, "USIL"),
                                                 intOf(box->value, "ILT"));
    // Sent after setBoxState, because the header refresh reads the new points from the info.
    dispatchAllianceChange(kHeaderRefresh);
  }
  // Makes this screen request the warehouse, and that reply replaces the locally merged items.
  dispatchAllianceChange(kWarehouseRefresh);
}

void BattleUnionUI::onWarehouseInfo(const std::string& reply) {
  rapidjson::Document document;
  readJsonText(reply, document, kClassName, "warehouse reply");
  const rapidjson::Value* data = dataOf(document);
  if (!data) return;
  // Replaces the whole list rather than merging, so items that are gone from the warehouse
  // disappear here too.
  items_ = readItems(*data);
  showWarehouse();
}

// A missing or wrongly typed "IT" gives an empty list, and an entry's missing numbers read as 0.
// Each pair holds the displayed item and the entry's "AI" number.
std::vector<std::pair<ItemData, int>> BattleUnionUI::readItems(const rapidjson::Value& data) {
  std::vector<std::pair<ItemData, int>> items;
  if (!data.IsObject()) return items;
  if (const rapidjson::Value* list = listOf(data, "IT")) {
    for (const rapidjson::Value& entry : list->GetArray()) {
      items.emplace_back(warehouseItem(intOf(entry, "IID"), intOf(entry, "IN")), intOf(entry, "AI"));
    }
  }
  return items;
}

// Must run after every change to items_, as the grid is handed the list here. The tip appears only
// while there are no items.
void BattleUnionUI::showWarehouse() {
  if (grid_) grid_->setListData(items_);
  show(m_pWarehouseTip, items_.empty());
}

engine::Node* BattleUnionUILoader::createNode() const { return engine::createAutoreleased<BattleUnionUI>(); }
