/*
 * Runs the history tab: it asks the server for pages of records, feeds them to the list and opens
 * a result screen for a pressed row. Choosing a filter resets the cursor and requests the first
 * page; the reply fills the list, whose announcements come back through onEventHandle and lead to
 * the next page or to a detail request. The cursor, the end flag and the generation number tie
 * these steps together, so they must change together when a new list starts.
 */
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordUI.h"

#include <cstdlib>
#include <map>
#include <string>

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/DropListButton.h"
#include "Common/component/ListNullTip.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/RoomTypes.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "ui/Panels/battleResult/BattleResultUI.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordList.h"

namespace {

// The filter's entries after "all", in order.
constexpr E_ROOM_CLASS kFilterClasses[] = {E_ROOM_CLASS_4, E_ROOM_CLASS_10, E_ROOM_CLASS_20, E_ROOM_CLASS_40,
                                           E_ROOM_CLASS_30};
constexpr float kFilterTitleOffset = -15.0f;
// The result screen opened for a record of the history.
constexpr int kHistoryResultMode = 1;

LanguageManager& language() { return *LanguageManager::instance(true); }

// A member that is missing or not a 64-bit integer reads as 0, so one bad field does not lose the
// whole record.
int64_t int64Of(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* member = jsonMember(object, name);
  return member != nullptr && member->IsInt64() ? member->GetInt64() : 0;
}

int intOf(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* member = jsonMember(object, name);
  return member != nullptr && member->IsInt() ? member->GetInt() : 0;
}

// Fields are read one by one with 0 as the fallback, and unit slots left unfilled stay 0, which
// the row shows as empty.
BattleRecordCell::BattleRecordCellInfo readRecord(const rapidjson::Value& entry) {
  BattleRecordCell::BattleRecordCellInfo record;
  record.recordId = int64Of(entry, "I");
  record.result = static_cast<int16_t>(intOf(entry, "R"));
  record.roomType = static_cast<int16_t>(intOf(entry, "T"));
  record.mvp = static_cast<int16_t>(intOf(entry, "M"));
  record.score = intOf(entry, "N");
  record.endTime = int64Of(entry, "E");
  record.missileType = static_cast<int16_t>(intOf(entry, "S"));
  // More than eight units: the first eight are kept.
  if (const rapidjson::Value* units = jsonArrayMember(entry, "L")) {
    size_t slot = 0;
    for (const rapidjson::Value& pair : units->GetArray()) {
      if (slot >= record.unitIds.size()) break;
      // A malformed pair is skipped without using up a slot: [[101,3],[7],[205,1]] puts 101 into
      // slot 0 and 205 into slot 1.
      if (!pair.IsArray() || pair.Size() < 2 || !pair[0].IsInt() || !pair[1].IsInt()) continue;
      record.unitIds[slot] = pair[0].GetInt();
      record.unitLevels[slot] = pair[1].GetInt();
      ++slot;
    }
  }
  return record;
}

}  // namespace

BattleRecordUI* BattleRecordUI::create() { return engine::createAutoreleased<BattleRecordUI>(); }

BattleRecordUI* BattleRecordUI::showUI(long long playerId, int serverId, const engine::Size& size) {
  auto* tab = dynamic_cast<BattleRecordUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new BattleRecordUILoader(), size));
  if (!tab) return nullptr;
  tab->playerId_ = playerId;
  tab->serverId_ = serverId;
  return tab;
}

bool BattleRecordUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNode", engine::Node, m_listNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pFilterNode", engine::Node, m_pFilterNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullLabel", ListNullTip, m_listNullLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_titleLabel", engine::Label, m_titleLabel);
  // The members inside the empty-list tip are the tip's own.
  return target == this && m_listNullLabel && m_listNullLabel->onAssignCCBMemberVariable(m_listNullLabel, memberName, node);
}

void BattleRecordUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  if (m_pFilterNode) {
    filter_ = DropListButton::showUI(m_pFilterNode->getContentSize());
    if (filter_) {
      filter_->setName("battleRecordFilter");
      filter_->setTitleHorizontalAlignment(DropListButton::TitleAlignment_Centre, kFilterTitleOffset);
      filter_->pushCell(0, language().getLanguage("common_all"));
      // The ids 1 to 5 follow the order of kFilterClasses, and selectFilter maps them back with
      // its own switch. Both orders must change together, or an entry would load another class's
      // records: id 4, for example, is labelled and requested as E_ROOM_CLASS_40.
      int32_t id = 1;
      for (E_ROOM_CLASS roomClass : kFilterClasses) filter_->pushCell(id++, language().getRoomTypeNameByRoomClass(roomClass));
      filter_->setSelectBack([this](std::vector<int32_t> ids) {
        if (!ids.empty()) selectFilter(ids.front());
      });
      m_pFilterNode->addChild(filter_);
    }
  }
  if (m_listNode) {
    const engine::Size frame = m_listNode->getContentSize();
    list_ = BattleRecordList::create();
    list_->setName("battleRecordList");
    list_->initTableView(frame, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                         nullptr);
    list_->setDefaultCellSize(engine::Size(frame.width, kRowHeight));
    // Not rounded: a frame 720 high gives 720 / 160 = 4.5 rows, which Refresh compares with the
    // record count to allow scrolling.
    list_->setNumOfCellsToShow(frame.height / kRowHeight);
    list_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    list_->setIgnoreAnchorPointForPosition(false);
    // Hidden until a page brings records; Refresh then shows it.
    list_->setVisible(false);
    m_listNode->addChild(list_);
  }
  endOfList_ = false;
  cursor_ = 0;
  if (m_titleLabel) {
    engine::FontDefinition style = createStrokeByArgs(28, engine::Color3B(189, 202, 223), false, engine::Color3B(), false);
    setLabelStyle(m_titleLabel, style, false, engine::Color3B(), 0);
    m_titleLabel->setString(language().getLanguage("battle_record_switch_title"));
  }
  if (m_listNullLabel) m_listNullLabel->setString(language().getLanguage("common_listNoRecord"));
}

void BattleRecordUI::onEnter() {
  BaseView::onEnter();
  // The last argument makes this tab the listener's owner, by which onExit removes it.
  engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      BattleRecordCell::kEvent, [this](engine::CustomEvent* event) { onEventHandle(event); }, this);
}

void BattleRecordUI::onExit() {
  // Only this tab's own listener goes: another history still open keeps its.
  engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForOwner(this);
  BaseView::onExit();
}

void BattleRecordUI::onSwitchToMySelf(TabEvent* /*event*/) {
  // The load runs through the drop list's callback into selectFilter, so a layout without the
  // filter node requests nothing here.
  if (filter_) filter_->select(0, true);
}

void BattleRecordUI::selectFilter(int32_t index) {
  switch (index) {
    case 0: roomClass_ = 0; break;
    case 1: roomClass_ = E_ROOM_CLASS_4; break;
    case 2: roomClass_ = E_ROOM_CLASS_10; break;
    case 3: roomClass_ = E_ROOM_CLASS_20; break;
    case 4: roomClass_ = E_ROOM_CLASS_40; break;
    // Takes index 5, the last entry, and also any index outside the list.
    default: roomClass_ = E_ROOM_CLASS_30; break;
  }
  // A new filter is a new list: its pages may go on past where the old one
  // ended, and a page of the old one still on its way is not its.
  ++generation_;
  // A cursor of 0 also tells onListReply to drop the old rows, which stay in the list until the
  // new page arrives. It has to be set before getData, since listBody reads the cursor and the
  // filter at that moment.
  cursor_ = 0;
  endOfList_ = false;
  getData();
}

std::string BattleRecordUI::listBody() const {
  const bool own = playerId_ == PlayerInfo::instance(true)->getPlayerId();
  // Numbers alone go into the text, so nothing needs escaping. The first unfiltered page of player
  // 123 on server 7 is {"PID":123,"SID":7,"E":0,"T":0}.
  return "{\"PID\":" + std::to_string(own ? 0LL : playerId_) + ",\"SID\":" + std::to_string(own ? 0 : serverId_) +
         ",\"E\":" + std::to_string(cursor_) + ",\"T\":" + std::to_string(roomClass_) + "}";
}

void BattleRecordUI::getData() {
  // Copied now, so the reply carries the number of the list it was asked for: a request made under
  // 4 is dropped if the filter has since moved the member to 5.
  const uint32_t generation = generation_;
  // Whatever ends the request (reply, failure, time-out) lets the next page be asked for.
  pageRequest_.track(Model::RequestWithCallBack(
      this, kListRequest, listBody(),
      [this, generation](const std::string& reply) { onListReply(generation, reply); }, Model::SYNC_NONE));
}

// A missing or empty "List" still returns true with nothing added, which onListReply takes as the
// end of the records. False means the reply could not be read and does not end the list. Entries
// that are not objects are skipped.
bool BattleRecordUI::readPage(const std::string& reply, std::vector<BattleRecordCell::BattleRecordCellInfo>& records) {
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document) || !document.IsObject()) return false;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (!data) return false;
  if (const rapidjson::Value* entries = jsonArrayMember(*data, "List")) {
    for (const rapidjson::Value& entry : entries->GetArray()) {
      if (entry.IsObject()) records.push_back(readRecord(entry));
    }
  }
  return true;
}

void BattleRecordUI::onListReply(uint32_t generation, const std::string& reply) {
  // Must come before the clear below: a late reply of the former list would otherwise release the
  // request of the current one, and a second page could be asked for alongside it.
  if (generation != generation_) return;
  // This page has come: the rows it shows may ask for the next.
  pageRequest_.clear();
  if (!list_) return;
  // The first page replaces the records, later ones are appended.
  if (cursor_ == 0) list_->removeAllDatas();
  std::vector<BattleRecordCell::BattleRecordCellInfo> page;
  if (readPage(reply, page)) {
    for (const BattleRecordCell::BattleRecordCellInfo& record : page) list_->addCellDatas(record);
    // An empty first page still goes on to Refresh, which hides the list. With 20 records shown
    // and a cursor of 5000, an empty page just sets the flag.
    if (page.empty()) endOfList_ = true;
    // An empty later page changes nothing on screen.
    if (!(endOfList_ && list_->getDataCount() > 0 && cursor_ != 0)) list_->Refresh(list_->getDataCount(), cursor_);
  }
  if (m_listNullLabel) m_listNullLabel->setVisible(list_->getDataCount() == 0);
}

void BattleRecordUI::onEventHandle(engine::CustomEvent* event) {
  // The data belongs to the sender and is read here as the map type that the row and the list
  // build.
  const auto* data = event ? static_cast<const std::map<std::string, std::string>*>(event->getUserData()) : nullptr;
  if (!data) return;
  // A missing key reads as empty text, so an announcement that names no list matches no id and is
  // ignored.
  const auto value = [data](const char* key) {
    const auto found = data->find(key);
    return found != data->end() ? found->second : std::string();
  };
  // Another history's list (a card under this one keeps its tab on the stage).
  if (!list_ || value(BattleRecordCell::kListKey) != std::to_string(list_->getListId())) return;
  const std::string type = value("type");
  if (type == "0") {
    // The page after the last record is on its way already, or there is none.
    if (endOfList_ || pageRequest_.pending()) return;
    // Moved after the check above, so a refused announcement leaves the cursor alone. If the last
    // record ended at 5000, the next request carries "E":5000.
    cursor_ = std::strtoll(value("time").c_str(), nullptr, 10);
    getData();
  } else if (type == "1") {
    openDetail(static_cast<int32_t>(std::strtol(value("roomClass").c_str(), nullptr, 10)), std::strtoll(value("recordId").c_str(), nullptr, 10));
  }
}

void BattleRecordUI::openDetail(int32_t roomClass, int64_t recordId) {
  // One result screen per press: a second press before the reply opens none.
  if (detailGate_.pending()) return;
  battleType_ = roomClass;
  // Unlike listBody, this sends the real player id for the own card too.
  const std::string body = "{\"I\":" + std::to_string(recordId) + ",\"ID\":" + std::to_string(playerId_) + "}";
  const long long shown = playerId_;
  const int32_t battleType = battleType_;
  detailGate_.send(
      this, kDetailRequest, body,
      [recordId, shown, battleType](const std::string& reply) {
        BattleResultUI* result = BattleResultUI::showUI(kHistoryResultMode);
        if (!result) return;
        result->recordIndex = recordId;
        result->recordOwnerId = shown;
        result->setBattleType(battleType);
        result->setCanPlayBack(true);
        result->setData(reply);
        // Pushed last, after the record, its owner and the reply have been set.
        result->pushSelfToViewStack();
      });
}
