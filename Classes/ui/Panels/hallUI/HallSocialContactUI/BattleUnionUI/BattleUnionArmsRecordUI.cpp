/*
 * Shows the arms record as a paged table inside a window. The window builds the list and asks for
 * the first page; onReply appends what readEntries understood to entries_ and refills the table,
 * and the cells read entries_ by index. Showing the last entry in a reused cell leads to
 * onNextPage, which works out the next page from the number of entries held. Each row turns its
 * entry into markup and an age text.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionArmsRecordUI.h"

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/EfRichText.h"
#include "Common/component/ListNullTip.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/CommonAwardInfo.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/JsonText.h"
#include "foundation/LanguageManager.h"
#include "foundation/TextBound.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"

namespace {

constexpr int32_t kSecondsPerDay = 86400;

// Gives 0 for a key that is missing, not an integer or beyond 32 bits. `object` must be a JSON
// object, since FindMember requires one.
int intOf(const rapidjson::Value& object, const char* key) {
  const auto found = object.FindMember(key);
  return found != object.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

}  // namespace

// --- One entry ---

BattleUnionArmsRecordCell* BattleUnionArmsRecordCell::create(const engine::Size& size) {
  return dynamic_cast<BattleUnionArmsRecordCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new BattleUnionArmsRecordCellLoader(), size));
}

bool BattleUnionArmsRecordCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                          engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_detailNode", engine::Node, detailNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_lastLogInLabel", engine::Label, lastLogIn_);
  return false;
}

// The layout supplies only a placeholder node; the rich text is created here, takes that node's
// width and is added to it. Without the node, detail_ stays null and updateCellData sets the age
// alone.
void BattleUnionArmsRecordCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  friendlook::style(lastLogIn_, 26, {103, 118, 143});
  if (!detailNode_) return;
  const engine::Size size = detailNode_->getContentSize();
  detail_ = EfRichText::create();
  detail_->setVerticalAlignment(engine::TextVAlignment::Bottom);
  detail_->setHorizontalAlignment(engine::TextHAlignment::Left);
  detail_->setContentSize(size);
  detail_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  detail_->setDimension(engine::Size(size.width, 0.0f));
  detail_->commitSetting();
  detailNode_->addChild(detail_);
}

std::string BattleUnionArmsRecordCell::ageText(int32_t elapsed) {
  // Whole days, rounded down: 90000 seconds is 1 day and 86399 is 0. A negative age also ends up
  // with the text for less than a day.
  const int32_t days = elapsed / kSecondsPerDay;
  if (days <= 0) return friendlook::text("MailTime1");
  return friendlook::text("MailTime2", {std::to_string(days)});
}

std::string BattleUnionArmsRecordCell::entryText(const ArmsRecordCellInfo& info) {
  LanguageManager* language = LanguageManager::instance(true);
  // Jobs 1 and 2 have their own colours; every other job, an unread 0 included, takes the last
  // one.
  const char* colour = info.job == 1 ? "141" : info.job == 2 ? "171" : "172";
  std::vector<std::string> args;
  // The order is the order of the sentence's arguments: job name, player, items, colour. Because
  // empty ones are dropped, later ones move up: without items the colour is the third argument,
  // not the fourth.
  for (const std::string& arg : {language->getClubJobNameByJob(info.job), EfRichText::escapePlayerText(info.playerName),
                                 info.itemText, std::string(colour)}) {
    if (!arg.empty()) args.push_back(arg);
  }
  return language->getLanguage("BattleUnionArmsRecord" + std::to_string(info.recordType), args);
}

void BattleUnionArmsRecordCell::updateCellData(const ArmsRecordCellInfo& info, int) {
  if (lastLogIn_) lastLogIn_->setString(ageText(info.elapsed));
  if (!detail_) return;
  detail_->setString(entryText(info));
  detail_->commitSetting();
}

engine::Node* BattleUnionArmsRecordCellLoader::createNode() const {
  return engine::createAutoreleased<BattleUnionArmsRecordCell>();
}

// --- The paged list ---

BattleUnionArmsRecordList* BattleUnionArmsRecordList::create() {
  return engine::createAutoreleased<BattleUnionArmsRecordList>();
}

void BattleUnionArmsRecordList::getData() {
  // The second page, for example, is asked for with {"PG":2,"PC":20}.
  const std::string body = "{\"PG\":" + std::to_string(page_) + ",\"PC\":" + std::to_string(kPageSize) + "}";
  Model::RequestMsgServerWithCallBack(
      this, kRequest, body, [this](const std::string& reply) { onReply(reply); }, Model::SYNC_NONE);
}

void BattleUnionArmsRecordList::onNextPage() {
  // A page shorter than kPageSize was the last one. The count starts at 0, so nothing further is
  // asked for before a first full page has arrived.
  if (lastPageCount_ < kPageSize) return;
  // Pages count from 1: 20 entries held give page 2, 40 give page 3.
  page_ = static_cast<int32_t>(entries_.size()) / kPageSize + 1;
  getData();
}

// Appends to `out` and does not clear it. An object without an "LS" array is a valid empty page
// and returns true; elements that are not objects are skipped, and fields that cannot be read keep
// their defaults.
bool BattleUnionArmsRecordList::readEntries(const rapidjson::Value& data, std::vector<Entry>& out) {
  if (!data.IsObject()) return false;
  const auto list = data.FindMember("LS");
  if (list == data.MemberEnd() || !list->value.IsArray()) return true;
  for (const rapidjson::Value& element : list->value.GetArray()) {
    if (!element.IsObject()) continue;
    Entry entry;
    entry.recordType = intOf(element, "RT");
    entry.playerName = kNicknameBound.member(element, "PNN");
    entry.job = intOf(element, "CJ");
    entry.elapsed = intOf(element, "CT");
    const auto id = element.FindMember("PID");
    // Player ids are read as 64 bits; intOf would turn a larger id into 0.
    if (id != element.MemberEnd() && id->value.IsInt64()) entry.playerId = id->value.GetInt64();
    const auto items = element.FindMember("IT");
    if (items != element.MemberEnd() && items->value.IsArray()) entry.itemText = getAwardItemText(items->value);
    out.push_back(std::move(entry));
  }
  return true;
}

void BattleUnionArmsRecordList::onReply(const std::string& reply) {
  rapidjson::Document document;
  readJsonText(reply, document, "BattleUnionArmsRecordList", "arms record reply");
  // A reply that is no object (or not JSON) reads no page.
  if (const rapidjson::Value* data = jsonObjectMember(document, "data")) {
    std::vector<Entry> page;
    readEntries(*data, page);
    // Set only when "data" was read, so a failed reply leaves the paging state and the entries as
    // they were.
    lastPageCount_ = static_cast<int32_t>(page.size());
    entries_.insert(entries_.end(), page.begin(), page.end());
    // An empty page adds no rows, so the table is left alone.
    if (lastPageCount_ > 0) assignmentList();
  }
  // The hint is a sibling of the list, found by tag under the shared parent. It is looked up here
  // because the list has no parent yet when it is created, and it is kept once found. A failed
  // first reply also shows it, since entries_ is still empty.
  if (!hint_ && getParent()) {
    hint_ = dynamic_cast<ListNullTip*>(getParent()->getChildByTag(kHintTag));
    if (hint_) hint_->setString(friendlook::text("ArmsRecordTip"));
  }
  friendlook::show(hint_, entries_.empty());
}

void BattleUnionArmsRecordList::assignmentList() { refillKeepingOffset(static_cast<unsigned int>(entries_.size())); }

void BattleUnionArmsRecordList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  if (!cell) return;
  BattleUnionArmsRecordCell* row = BattleUnionArmsRecordCell::create(getDefaultCellSize());
  // If the layout cannot be loaded the cell stays empty, and processTableCell_aux later skips it
  // because it finds no tagged row.
  if (!row) return;
  row->setTag(kRowTag);
  cell->addChild(row);
  processTableCell_aux(cell, index);
}

void BattleUnionArmsRecordList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
  // Comparing index + 1 with the size avoids subtracting from an empty list's size. With 20
  // entries, index 19 triggers the next page.
  if (index >= 0 && static_cast<size_t>(index) + 1 == entries_.size()) onNextPage();
}

void BattleUnionArmsRecordList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  auto* row = cell ? dynamic_cast<BattleUnionArmsRecordCell*>(cell->getChildByTag(kRowTag)) : nullptr;
  // Covers a missing cell or row as well as an index outside the entries.
  if (!row || index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
  row->updateCellData(entries_[static_cast<size_t>(index)], static_cast<int>(index));
}

// --- The window ---

BattleUnionArmsRecordUI* BattleUnionArmsRecordUI::createWithCCB() {
  const BaseViewOption options = BaseViewOption::Fixed(kViewId, kTitle, friendlook::kDialogSize, true, true);
  return dynamic_cast<BattleUnionArmsRecordUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new BattleUnionArmsRecordUILoader(), options));
}

bool BattleUnionArmsRecordUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                        engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tableViewFrame", engine::Node, m_tableViewFrame);
  return false;
}

void BattleUnionArmsRecordUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (!m_tableViewFrame) return;
  const engine::Size size = m_tableViewFrame->getContentSize();
  list_ = BattleUnionArmsRecordList::create();
  list_->initTableView(size, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                       nullptr);
  // The quotient may be fractional: a frame 390 high shows 6 rows of 65, one 422.5 high shows 6.5.
  list_->setNumOfCellsToShow(size.height / kRowHeight);
  list_->setDefaultCellSize(engine::Size(size.width, kRowHeight));
  // Added to the frame before the request, so that onReply finds a parent in which to look for the
  // hint.
  m_tableViewFrame->addChild(list_);
  list_->getData();
}

engine::Node* BattleUnionArmsRecordUILoader::createNode() const {
  return engine::createAutoreleased<BattleUnionArmsRecordUI>();
}
