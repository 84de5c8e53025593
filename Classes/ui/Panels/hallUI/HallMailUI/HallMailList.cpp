/*
 * Keeps the rows of one family, mails or messages, and feeds them to a table page by page. getData
 * requests a page, onPageReplied merges it into m_mailList, sorts and refills the table, and
 * drawing the last row again asks for the next page. Cells find their row by its index in
 * m_mailList, so each change of order or length has to be followed by a refill. A touch opens the
 * reading window with a copy of the row. The unread check at the end is static and works without a
 * list, sharing only the request codes and the dots.
 */
#include "ui/Panels/hallUI/HallMailUI/HallMailList.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "Common/component/EfRichText.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/CommonAwardInfo.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/TextBound.h"
#include "info/MailRedPointCheck.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailInfoUI.h"

namespace {

constexpr const char* kTag = "HallMailList";
// Differs from the body built in getData by its "CK" of 1; onRedPointResponded reads just the
// unread count from the reply.
constexpr const char* kRedPointCheckBody = R"({"PG":1,"PC":20,"CK":1})";
constexpr const char* kMessageTemplate = "MessageCenterUI_messageType%d";

// The kinds of a message parameter.
enum ParameterKind : int16_t {
  // These values arrive as member names in the parameter objects, "1" for a text, so they cannot
  // be renumbered here alone.
  kTextParameter = 1,
  kAwardParameter = 2,
  kClubJobParameter = 3,
  kSeasonParameter = 4,
  kMilitaryParameter = 5,
  kRoomTypeParameter = 6,
};

// Both sets are filled by position and must follow the field order of Requests. The message codes
// are not the mail codes plus 1000: the fourth is 11805 against 10804.
const HallMailList::Requests kMailRequests{"10801", "10802", "10803", "10804", "10805", "10806",
                                           RedPointInfo::kMailPoint};
const HallMailList::Requests kMessageRequests{"11801", "11802", "11803", "11805", "11806", "11804", 12};

// Lets code that knows only the MailRedPointCheck interface start the static check. It asks for
// mails, not for messages.
class MailListRedPointCheck final : public MailRedPointCheck {
 public:
  void checkMailRedPoint() override { HallMailList::getRedPoint(HallMailList::MailType_Mail); }
};

// A decimal text read as far as it is one; 0 when it starts with none.
int32_t decimalOf(const char* text) { return static_cast<int32_t>(std::strtol(text, nullptr, 10)); }

// An integer member value, or the decimal text of one.
int32_t numberOf(const rapidjson::Value& value) {
  if (value.IsInt()) return value.GetInt();
  if (value.IsString()) return decimalOf(value.GetString());
  return 0;
}

// Stricter than numberOf: "ST":"2" is text and reads as 0, just like a missing member.
int32_t intMember(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* member = jsonMember(object, name);
  return member != nullptr && member->IsInt() ? member->GetInt() : 0;
}

// An unknown kind, or a text parameter that is not a string, gives an empty text instead of being
// dropped, so the parameters after it keep their positions.
std::string parameterText(int16_t kind, const rapidjson::Value& value) {
  const LanguageManager& language = *LanguageManager::instance(true);
  switch (kind) {
    case kTextParameter:
      // The server's and other players' texts never make markup of their own.
      return value.IsString() ? EfRichText::escapePlayerText(HallMailList::kTextBound.cut(jsonStringView(value)))
                              : std::string();
    case kAwardParameter:
      return getAwardItemText(value);
    case kClubJobParameter:
      return language.getClubJobNameByJob(numberOf(value));
    case kSeasonParameter:
      return language.getCompetitionSeasonNameById(numberOf(value));
    case kMilitaryParameter:
      return language.getMilitaryRankNameByLv(numberOf(value), true);
    case kRoomTypeParameter:
      return language.getRoomTypeNameByRoomType(numberOf(value), false);
    default:
      return std::string();
  }
}

}  // namespace

const HallMailList::Requests& HallMailList::requestsOf(MailType type) {
  return type == MailType_Message ? kMessageRequests : kMailRequests;
}

HallMailList* HallMailList::create() { return engine::createAutoreleased<HallMailList>(); }

bool HallMailList::init() {
  m_page = 1;
  m_pageSize = kPageSize;
  // The callback holds this list's address, so the subscription is tied to the list as owner and
  // the destructor removes it by that owner.
  readListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      kReadMailEvent, [this](engine::CustomEvent* event) { readSTMail(event); }, this);
  return true;
}

HallMailList::~HallMailList() {
  // Pending requests go with the table base; the subscription goes here.
  engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForOwner(this);
  readListener_ = nullptr;
}

// Empties the rows but does not refill the table, which goes on asking for its old indexes until
// the next page arrives. The family and the unread count stay as they were.
void HallMailList::reset() {
  m_page = 1;
  m_pageSize = kPageSize;
  m_mailList.clear();
}

void HallMailList::getData(MailType type) {
  const std::string body = "{\"PG\":" + std::to_string(m_page) + ",\"PC\":" + std::to_string(m_pageSize) +
                           ",\"CK\":0}";
  // onPageReplied has only this member to tell it how to read the reply and which dot to close, so
  // it is set before the request goes out.
  m_mailType = type;
  Model::RequestWithCallBack(
      this, requestsOf(type).page, body, [this](const std::string& reply) { onPageReplied(reply); },
      Model::SYNC_COVER | Model::SYNC_COVER_SECOND);
}

// Members that are missing or of another type read as 0, and entries that are not objects are
// skipped. hasData and hasUnread tell an absent value from an empty page or a count of 0.
HallMailList::PageReply HallMailList::readPage(const std::string& reply, MailType type) {
  PageReply page;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document)) {
    IV_LOGW(kTag, "page of mail type %d: the reply is not JSON", static_cast<int>(type));
    return page;
  }
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (data == nullptr) return page;
  page.hasData = true;
  if (const rapidjson::Value* unread = jsonMember(*data, "URC"); unread != nullptr && unread->IsInt()) {
    page.hasUnread = true;
    page.unread = unread->GetInt();
  }
  const rapidjson::Value* rows = jsonArrayMember(*data, "L");
  if (rows == nullptr) return page;
  for (const rapidjson::Value& element : rows->GetArray()) {
    if (!element.IsObject()) continue;
    HallMailCell::HallMailCellInfo row;
    row.mid = intMember(element, "MID");
    row.msgType = intMember(element, "MT");
    row.title = kTitleBound.member(element, "TT");
    // A positive type replaces the server's title with the local one for that type.
    if (row.msgType > 0) row.title = LanguageManager::instance(true)->getMailTitleByType(row.msgType);
    row.state = static_cast<int16_t>(intMember(element, "ST"));
    row.timeSec = intMember(element, "T");
    row.canTake = static_cast<int16_t>(intMember(element, "CanTK"));
    // A mail's attachments and text come later, with the read reply the window asks for.
    if (type == MailType_Message) {
      if (const rapidjson::Value* awards = jsonArrayMember(element, "A"); awards != nullptr && !awards->Empty()) {
        getCommonAwardInfoByJsonArray(*awards, row.awards);
      }
      row.content = getMessageContent(element);
    }
    page.rows.push_back(std::move(row));
  }
  return page;
}

void HallMailList::onPageReplied(const std::string& reply) {
  PageReply page = readPage(reply, m_mailType);
  // Without data nothing changes: the rows, the unread count and the size of the last page stay,
  // so a later scroll to the end can ask again.
  if (!page.hasData) return;
  m_lastPageNum = 0;
  if (page.hasUnread) m_unreadNum = page.unread;
  // A positive count opens nothing here: the hall's check does that.
  if (m_unreadNum <= 0) RedPointInfo::instance(true)->closeRedPoint(requestsOf(m_mailType).dot);
  for (HallMailCell::HallMailCellInfo& row : page.rows) {
    // isItemByMid also overwrites the held row when the mid is known. Only a new row is moved into
    // the list, and the move comes after the comparison has used it.
    if (!isItemByMid(row)) m_mailList.push_back(std::move(row));
    // Rows already held count too, since this number measures how full the server's page was, not
    // how much the list grew.
    ++m_lastPageNum;
  }
  if (!m_mailList.empty()) sortRows();
  assignmentList();
  // Here the payload is null, while the reading window sends a MailEvent under the same name, so
  // listeners must test the pointer.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kMailEvent, nullptr);
}

// A page that was not full is taken as the last one. The next page comes from the rows held, not
// from a counter: with pages of 20, 40 rows ask for page 3. After one removal 39 / 20 + 1 asks for
// page 2 again, which picks up the row that moved forward on the server, and isItemByMid absorbs
// the repeats.
void HallMailList::onNextPage() {
  if (m_lastPageNum < m_pageSize) return;
  m_page = static_cast<int32_t>(m_mailList.size()) / m_pageSize + 1;
  getData(m_mailType);
}

void HallMailList::assignmentList() { refillKeepingOffset(static_cast<unsigned int>(m_mailList.size())); }

// Despite its name this writes: a row with the same mid is replaced by the new record. That keeps
// each mid in the list once.
bool HallMailList::isItemByMid(const HallMailCell::HallMailCellInfo& info) {
  for (HallMailCell::HallMailCellInfo& row : m_mailList) {
    if (row.mid != info.mid) continue;
    row = info;
    return true;
  }
  return false;
}

// Changes and reorders the rows only; the table is not refilled here, nor in removeItemByMid. An
// unknown mid leaves the records untouched.
void HallMailList::udateItemByMid(int32_t mid, int16_t state) {
  for (HallMailCell::HallMailCellInfo& row : m_mailList) {
    if (row.mid != mid) continue;
    row.state = state;
    // Once the attachments are taken the row must no longer offer them.
    if (state == HallMailCell::kTaken) row.canTake = 0;
    break;
  }
  sortRows();
}

void HallMailList::removeItemByMid(int32_t mid) {
  const auto found = std::find_if(m_mailList.begin(), m_mailList.end(),
                                  [mid](const HallMailCell::HallMailCellInfo& row) { return row.mid == mid; });
  if (found != m_mailList.end()) m_mailList.erase(found);
  sortRows();
}

void HallMailList::readSTMail(engine::CustomEvent* event) {
  const auto* family = event ? static_cast<const MailType*>(event->getUserData()) : nullptr;
  // Every list hears this event, so one showing the other family ignores it.
  if (!family || *family != m_mailType) return;
  // Stops at 0, so a reading the count did not include cannot make it negative.
  m_unreadNum = std::max(m_unreadNum - 1, 0);
  if (m_unreadNum == 0) RedPointInfo::instance(true)->closeRedPoint(requestsOf(m_mailType).dot);
}

// Unread rows come first, then read, then taken, and within a state the higher mid. Rows given as
// state/mid 2/9, 1/4, 1/7 end as 1/7, 1/4, 2/9. Equal rows compare false both ways, as std::sort
// requires.
bool HallMailList::stdSort(const HallMailCell::HallMailCellInfo& a, const HallMailCell::HallMailCellInfo& b) {
  if (a.state != b.state) return a.state < b.state;
  return a.mid > b.mid;
}

void HallMailList::sortRows() { std::sort(m_mailList.begin(), m_mailList.end(), stdSort); }

// Each member's name is the kind and its value the parameter: [{"1":"abc"},{"4":3}] gives the text
// abc and then the name of season 3. The order of the reply is kept, and entries that are not
// objects add nothing.
std::vector<std::string> HallMailList::messageParameters(const rapidjson::Value& params) {
  std::vector<std::string> texts;
  if (!params.IsArray()) return texts;
  for (const rapidjson::Value& entry : params.GetArray()) {
    if (!entry.IsObject()) continue;
    for (const auto& member : entry.GetObject()) {
      const auto kind = static_cast<int16_t>(decimalOf(member.name.GetString()));
      texts.push_back(parameterText(kind, member.value));
    }
  }
  return texts;
}

std::string HallMailList::getMessageContent(const rapidjson::Value& row) {
  char key[64];
  std::snprintf(key, sizeof key, kMessageTemplate, static_cast<int>(static_cast<int16_t>(intMember(row, "MT"))));
  const rapidjson::Value* params = jsonMember(row, "P");
  // A row without "P" still gets its template, with no parameters.
  const std::vector<std::string> texts = params != nullptr ? messageParameters(*params) : std::vector<std::string>();
  return LanguageManager::instance(true)->getLanguage(key, texts);
}

// A new cell gets its row view once, under kCellTag; later draws find it by that tag and only
// change its contents.
void HallMailList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  if (!cell) return;
  if (HallMailCell* row = HallMailCell::showUI(getDefaultCellSize())) {
    row->setTag(kCellTag);
    cell->addChild(row);
  }
  processTableCell_aux(cell, index);
}

void HallMailList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
  // The cell is filled before the next page is requested. With 20 rows held, index 19 triggers it.
  if (index + 1 == static_cast<ssize_t>(m_mailList.size())) onNextPage();
}

void HallMailList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  auto* row = cell ? dynamic_cast<HallMailCell*>(cell->getChildByTag(kCellTag)) : nullptr;
  if (!row) return;
  // Between a reset and the next page the table still counts its old rows.
  if (index < 0 || static_cast<size_t>(index) >= m_mailList.size()) {
    row->showEmpty();
    return;
  }
  row->updateCellData(m_mailList[static_cast<size_t>(index)]);
}

void HallMailList::processTableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  auto* row = cell ? dynamic_cast<HallMailCell*>(cell->getChildByTag(kCellTag)) : nullptr;
  // A row that is not visible does not open anything.
  if (!row || !row->isVisible()) return;
  const ssize_t index = cell->getIdx();
  if (index < 0 || static_cast<size_t>(index) >= m_mailList.size()) return;
  // The window receives its own copy of the row, so sorting or clearing m_mailList while it is
  // open cannot disturb it.
  if (HallMailInfoUI* window = HallMailInfoUI::showUI(m_mailList[static_cast<size_t>(index)], m_mailType)) {
    window->pushSelfToViewStack();
  }
}

// --- The unread check ---

void HallMailList::getRedPoint(MailType type) {
  // The request has no owner and the callback keeps just the family, so the answer does not depend
  // on any list still existing.
  Model::RequestWithCallBack(
      nullptr, requestsOf(type).page, kRedPointCheckBody,
      [type](const std::string& reply) { onRedPointResponded(type, reply); },
      Model::SYNC_COVER | Model::SYNC_COVER_SECOND);
}

void HallMailList::onRedPointResponded(MailType type, const std::string& reply) {
  rapidjson::Document document;
  std::string error;
  // An unreadable reply leaves the dot as it is, while a readable one whose data lacks "URC"
  // closes it.
  if (!engine::JsonReader::parse(reply, document, &error)) {
    IV_LOGW(kTag, "unread check of mail type %d: reply is not JSON: %s", static_cast<int>(type), error.c_str());
    return;
  }
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (data == nullptr) return;
  RedPointInfo& dots = *RedPointInfo::instance(true);
  const bool unread = jsonMember(*data, "URC") != nullptr && JsonSafeGetUtil<int>::get(*data, "URC") > 0;
  if (unread) {
    dots.openRedPoint(requestsOf(type).dot);
  } else {
    dots.closeRedPoint(requestsOf(type).dot);
  }
}

void HallMailList::installAsMailRedPointCheck() {
  // Static because install receives its address: the object lasts until the program ends, and a
  // repeated call passes the same one.
  static MailListRedPointCheck check;
  MailRedPointCheck::install(&check);
}
