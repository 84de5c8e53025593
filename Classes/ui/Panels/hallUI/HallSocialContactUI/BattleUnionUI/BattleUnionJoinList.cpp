/*
 * Feeds the table with rows from BattleUnionJoinInfo and turns a touch on a row into a request or
 * a selection. processTableCellTouched looks up the row's record and asks the row which button was
 * hit. The answers to applying and refusing change the shared records and then call
 * assignmentList, so the rows are drawn from the new state. Joining an alliance instead goes
 * through joined and leaves the records alone.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinList.h"

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/TableViewCell.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinCell.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinMessages.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"

// Static, so that rows can compare their index with it without knowing the list.
int BattleUnionJoinList::m_index = 0;

namespace {

using Record = BattleUnionJoinInfo::BattleUnionJoinItem;

BattleUnionJoinCell* rowOf(engine::TableViewCell* cell) {
  return cell ? dynamic_cast<BattleUnionJoinCell*>(cell->getChildByTag(BattleUnionJoinList::kRowTag)) : nullptr;
}

// Reached from an accepted invitation and from an application that is answered with membership at
// once.
void joined(int32_t allianceId) {
  unionjoin::announceAlliance(allianceId);
  friendlook::normalToast(friendlook::text("SuccessfullyBattle"));
}

}  // namespace

BattleUnionJoinList* BattleUnionJoinList::create() { return engine::createAutoreleased<BattleUnionJoinList>(); }

// Clears the selection, the records and the kept scroll offset, then hides the list. The table is
// not refilled here; that takes a call of assignmentList.
void BattleUnionJoinList::reset() {
  m_index = 0;
  BattleUnionJoinInfo::instance(true)->reset();
  forgetKeptOffset();
  setVisible(false);
}

// Has to run after a change to the records, because the row count is taken from them here.
void BattleUnionJoinList::assignmentList() {
  refillKeepingOffset(static_cast<unsigned int>(BattleUnionJoinInfo::instance(true)->getBattleUnionJoinList().size()));
}

void BattleUnionJoinList::processTableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  BattleUnionJoinCell* row = rowOf(cell);
  if (!row) return;
  const int index = row->getIndex();
  const std::vector<Record> records = BattleUnionJoinInfo::instance(true)->getBattleUnionJoinList();
  // The records may have become fewer since the row was filled, so its index is checked again.
  if (index < 0 || static_cast<size_t>(index) >= records.size()) return;
  const Record record = records[static_cast<size_t>(index)];
  const engine::Vec2 point = getLastTouchLocation();
  if (row->isTouchOkBtn(point)) {
    acceptInvitation(record);
  } else if (row->isTouchRefuseBtn(point)) {
    refuseInvitation(record);
  } else if (row->isTouchApplyBtn(point)) {
    // The apply button is also on show for an application already sent, so the record decides
    // between sending and the reminder.
    if (record.inviteId == 0 && record.applyId == 0) {
      apply(record);
    } else if (record.applyId > 0) {
      friendlook::errorToast(friendlook::text("BattleUnionApplyTip"));
    }
  } else if (touched_) {
    // The index is stored before the event goes out, since the rows read it while handling the
    // event.
    m_index = index;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(BattleUnionJoinCell::kTouchedEvent);
    touched_(index);
  }
}

void BattleUnionJoinList::apply(const Record& record) {
  Model::RequestMsgServerWithCallBack(
      this, kApplyRequest, unionjoin::idBody("CID", record.allianceId),
      [this, record](const std::string& reply) {
        // An unreadable reply changes nothing. One that is not pending means the player joined
        // directly, provided the alliance id is at least 1.
        const std::optional<unionjoin::Application> application = unionjoin::readApplication(reply);
        if (!application) return;
        if (!application->pending) {
          if (application->allianceId >= 1) joined(application->allianceId);
          return;
        }
        // The copy gets the new applyId and is stored before the refill, so rowStateOf then yields
        // Applied and the button turns grey.
        Record applied = record;
        applied.applyId = application->applyId;
        BattleUnionJoinInfo::instance(true)->updateItemByCid(applied);
        assignmentList();
        friendlook::normalToast(friendlook::text("SuccessfulAapplication"));
      },
      Model::SYNC_NONE);
}

void BattleUnionJoinList::acceptInvitation(const Record& record) {
  Model::RequestMsgServerWithCallBack(
      this, kAcceptRequest, unionjoin::idBody("JID", record.inviteId),
      [](const std::string& reply) {
        if (const std::optional<int32_t> allianceId = unionjoin::readJoinedAllianceId(reply)) joined(*allianceId);
      },
      Model::SYNC_NONE);
}

void BattleUnionJoinList::refuseInvitation(const Record& record) {
  // The request names the invitation, but the record is removed by alliance, so that id is copied
  // for the later reply. The reply's text is not read.
  const int32_t allianceId = record.allianceId;
  Model::RequestMsgServerWithCallBack(
      this, kRefuseRequest, unionjoin::idBody("JID", record.inviteId),
      [this, allianceId](const std::string&) {
        BattleUnionJoinInfo::instance(true)->removeItemByCid(allianceId);
        assignmentList();
      },
      Model::SYNC_NONE);
}

void BattleUnionJoinList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  if (!cell) return;
  BattleUnionJoinCell* row = BattleUnionJoinCell::showUI(getDefaultCellSize());
  if (!row) return;
  // The tag must be set and the row added before the fill, because processTableCell_aux finds the
  // row by that tag.
  row->setTag(kRowTag);
  cell->addChild(row);
  processTableCell_aux(cell, index);
}

// A reused cell already holds its row, so it is only filled again.
void BattleUnionJoinList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

void BattleUnionJoinList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  BattleUnionJoinCell* row = rowOf(cell);
  if (!row || index < 0) return;
  if (static_cast<size_t>(index) >= BattleUnionJoinInfo::instance(true)->getBattleUnionJoinList().size()) return;
  row->updateCellData(static_cast<int>(index));
}
