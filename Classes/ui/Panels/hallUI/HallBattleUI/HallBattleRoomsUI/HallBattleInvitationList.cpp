/*
 * Loads the players to invite, shows them as table rows and sends an invitation when a row's
 * button is hit. entries_ is the source for the rows: replies and the timer change it, and applyTo
 * carries it into the cells together with the room state. Cells and entries are joined by index,
 * while replies are matched by player id. initTable has to run before data arrives, since
 * assignmentList uses the row count it computes. The timer runs only while some entry has a wait.
 */
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationList.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/TeamMatchInvitationCell.h"

#include <cstdio>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/TableViewCell.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/InvitationReplies.h"

HallBattleInvitationList* HallBattleInvitationList::create() {
  auto* list = new HallBattleInvitationList();
  if (!list->init()) {
    list->release();
    return nullptr;
  }
  list->autorelease();
  return list;
}

// Stops the countdown so that the scheduler does not call a destroyed list.
HallBattleInvitationList::~HallBattleInvitationList() { unschedule(&HallBattleInvitationList::timeCount); }

void HallBattleInvitationList::initTable(const engine::Size& size, const engine::Size& cellSize) {
  initTableView(size, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown, nullptr);
  setDefaultCellSize(cellSize);
  // Counts whole rows: a height of 500 with cells of 120 gives 4. A cell height of 0 gives 0 and
  // avoids the division.
  cellsShown_ = cellSize.height > 0.0f ? static_cast<float>(static_cast<int>(size.height / cellSize.height)) : 0.0f;
  setNumOfCellsToShow(cellsShown_);
  setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  commitSettings();
}

void HallBattleInvitationList::getData(int type) {
  // Kept because inviteBody sends the same type with each later invitation.
  currentType_ = type;
  rapidjson::StringBuffer body;
  rapidjson::Writer<rapidjson::StringBuffer> writer(body);
  writer.StartObject();
  writer.Key("RT");
  writer.Int(roomType_);
  writer.EndObject();
  char id[16];
  std::snprintf(id, sizeof id, kLoadRequestFormat, type);
  // The callback holds a reference, so the list still exists when the reply arrives, even if its
  // screen was closed in the meantime.
  engine::RefPtr<HallBattleInvitationList> self(this);
  Model::RequestWithCallBack(this, id, body.GetString(), [self](const std::string& reply) { self->onLoadReply(reply); },
                             Model::SYNC_NONE);
}

void HallBattleInvitationList::onLoadReply(const std::string& reply) {
  // Declared here so that the parsed reply outlives the dispatch of read.season below.
  rapidjson::Document document;
  invitationreplies::LoadReply read;
  // An unreadable reply leaves the old entries, the rows and the timer untouched.
  if (!invitationreplies::readLoadReply(reply, document, read)) return;
  entries_ = std::move(read.entries);
  if (read.season) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        kInviteCompleteEvent, read.season);
  }
  assignmentList();
  openTimeSchedule();
}

void HallBattleInvitationList::assignmentList() {
  setNumOfCells(static_cast<unsigned int>(entries_.size()));
  commitSettings();
  // With 4 whole rows in view, 4 entries stay fixed and a fifth turns scrolling on.
  setAllowScroll(static_cast<float>(entries_.size()) > cellsShown_);
  setVisible(true);
}

// The argument is a change, not a total. With 3 members and a limit of 4, passing 1 makes the room
// full and hides the invite buttons; passing -1 afterwards opens it again.
void HallBattleInvitationList::setRoomNum(int count) {
  memberCount_ += count;
  roomFull_ = memberCount_ >= peopleLimit_;
  updateList();
}

void HallBattleInvitationList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  if (!cell) return;
  // A room's list (type 1) shows the room's cells; the others the team layout's.
  HallBattleInvitationCell* content = listType_ == 1 ? HallBattleInvitationCell::showUI(getDefaultCellSize())
                                                     : TeamMatchInvitationCell::showUI(getDefaultCellSize());
  if (!content) return;
  // processTableCell_aux and processTableCellTouched find the content again by this tag.
  content->setTag(kCellTag);
  cell->addChild(content);
  // Keeps a counted reference, so updateList can reach every cell made so far without asking the
  // table.
  cellNodes_.emplace_back(content);
  processTableCellExist(cell, index);
}

void HallBattleInvitationList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

// A kept cell can hold an index beyond the entries after a shorter reply, so the range is checked
// first. The owner id and the invite flag go in before updateCellData, which applies the flag at
// its end.
void HallBattleInvitationList::applyTo(HallBattleInvitationCell* cell) const {
  const int index = cell->getIndex();
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
  cell->setOwnerViewId(ownerViewId_);
  cell->setCanInvite(canInvite_);
  cell->updateCellData(entries_[static_cast<size_t>(index)], roomFull_);
}

void HallBattleInvitationList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  auto* content = cell ? dynamic_cast<HallBattleInvitationCell*>(cell->getChildByTag(kCellTag)) : nullptr;
  if (!content) return;
  content->setIndex(static_cast<int>(index));
  applyTo(content);
}

void HallBattleInvitationList::updateList() {
  for (const engine::RefPtr<HallBattleInvitationCell>& cell : cellNodes_) applyTo(cell.get());
}

// PId and SId describe the invited player, and MSId is the local player's battle server. The other
// values are this list's room state at the moment of the touch.
std::string HallBattleInvitationList::inviteBody(const CellInfo& entry) const {
  rapidjson::StringBuffer body;
  rapidjson::Writer<rapidjson::StringBuffer> writer(body);
  writer.StartObject();
  writer.Key("PId");
  writer.Int64(entry.playerId);
  writer.Key("SId");
  writer.Int(entry.serverId);
  writer.Key("MRId");
  writer.Int(roomId_);
  writer.Key("MRT");
  writer.Int(roomType_);
  writer.Key("PN");
  writer.Int(memberCount_);
  writer.Key("MSId");
  writer.Int(PlayerInfo::instance(true)->getBattleServerId());
  writer.Key("Type");
  writer.Int(currentType_);
  writer.Key("MPN");
  writer.Int(peopleLimit_);
  writer.Key("MapId");
  writer.Int(mapId_);
  writer.EndObject();
  return body.GetString();
}

void HallBattleInvitationList::processTableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  auto* content = cell ? dynamic_cast<HallBattleInvitationCell*>(cell->getChildByTag(kCellTag)) : nullptr;
  if (!content) return;
  // The table keeps the end point in view space (y down); the cell tests world points.
  const engine::Vec2 inView = getLastTouchLocation();
  // In a window 720 high, a touch at y 100 from the top becomes 620 from the bottom.
  const engine::Vec2 world(inView.x, engine::Director::getInstance()->getWinSize().height - inView.y);
  // A touch elsewhere on the row, or on a hidden or disabled button, sends nothing.
  if (!content->isTouchInvitationBtn(world)) return;
  const int index = content->getIndex();
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
  const CellInfo entry = entries_[static_cast<size_t>(index)];
  engine::RefPtr<HallBattleInvitationList> self(this);
  Model::RequestWithCallBack(this, kInviteRequest, inviteBody(entry),
                             [self](const std::string& reply) { self->onInviteReply(reply); }, Model::SYNC_NONE);
}

// The entry is found by player id because the list may have been reloaded since the request. The
// rows are refreshed even when the reply cannot be read.
void HallBattleInvitationList::onInviteReply(const std::string& reply) {
  int64_t playerId = 0;
  int32_t seconds = 0;
  if (invitationreplies::readInviteReply(reply, playerId, seconds)) {
    for (CellInfo& entry : entries_) {
      if (entry.playerId != playerId) continue;
      entry.inviteWait = seconds;
      openTimeSchedule();
      break;
    }
  }
  updateList();
}

// The old timer is always removed first, so calling this repeatedly never leaves two running; a
// restart also begins a fresh interval.
void HallBattleInvitationList::openTimeSchedule() {
  bool waiting = false;
  for (const CellInfo& entry : entries_) waiting = waiting || entry.inviteWait > 0;
  unschedule(&HallBattleInvitationList::timeCount);
  if (waiting) schedule(&HallBattleInvitationList::timeCount, kTickSeconds);
}

void HallBattleInvitationList::timeCount(float dt) {
  bool waiting = false;
  for (CellInfo& entry : entries_) {
    if (entry.inviteWait <= 0) continue;
    // The fraction is cut off, and a long frame can push the value below zero: 1 - 3.5 gives -2.
    // The tests here and in the cell treat that like 0, as no wait.
    entry.inviteWait = static_cast<int32_t>(static_cast<float>(entry.inviteWait) - dt);
    waiting = waiting || entry.inviteWait > 0;
  }
  // Stopping the timer does not skip the refresh below, which is needed to replace the last wait
  // text.
  if (!waiting) unschedule(&HallBattleInvitationList::timeCount);
  updateList();
}
