/*
 * Shows the records of the shared `BattleUnionInfo` as rows and answers applications from them.
 * The table asks for rows by index, and `processTableCell_aux` fills a new or recycled one. A
 * touch is tried against the two buttons of the row first and goes to the screen's callback only
 * if neither was hit. The reply to an answer changes the shared records and then calls
 * `assignmentList`, so the rows follow the records and are not edited directly.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionList.h"

#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Integer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/TableViewCell.h"
#include "info/BattleUnionInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionCell.h"

int BattleUnionList::m_index = -1;

namespace {

constexpr const char* kAllianceEvent = BattleUnionUI::kAllianceEvent;
constexpr int kHeaderRefresh = 1;

// The id is an integer, so the body can be joined by hand without any escaping.
std::string applicationBody(int32_t applyId) { return "{\"AID\":" + std::to_string(applyId) + "}"; }

// Null when the cell holds no child under the row tag or a child of another type; callers must
// test it.
BattleUnionCell* rowOf(engine::TableViewCell* cell) {
  return cell ? dynamic_cast<BattleUnionCell*>(cell->getChildByTag(BattleUnionList::kRowTag)) : nullptr;
}

}  // namespace

BattleUnionList* BattleUnionList::create() { return engine::createAutoreleased<BattleUnionList>(); }

BattleUnionList::~BattleUnionList() = default;

void BattleUnionList::assignmentList() {
  refillKeepingOffset(static_cast<unsigned int>(BattleUnionInfo::instance(true)->getBattleUnionList().size()));
}

// The kept offset belongs to the rows of the old records, so it is dropped together with them.
void BattleUnionList::reset() {
  m_index = -1;
  BattleUnionInfo::instance(true)->reset();
  forgetKeptOffset();
  setVisible(false);
}

void BattleUnionList::processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
  BattleUnionCell* row = rowOf(cell);
  if (!row) return;
  const std::vector<BattleUnionInfo::BattleUnionItem> records = BattleUnionInfo::instance(true)->getBattleUnionList();
  const ssize_t index = cell->getIdx();
  // The index is checked against the records of this moment, which may have changed since the row
  // was filled.
  if (index < 0 || static_cast<size_t>(index) >= records.size()) return;
  const BattleUnionInfo::BattleUnionItem& record = records[static_cast<size_t>(index)];
  const engine::Vec2 point = getLastTouchLocation();
  // A touch on a button ends here: it neither moves `m_index` nor reaches the screen.
  if (row->isTouchOkBtn(point)) {
    answerApplication(kAcceptRequest, record.applyId, record.playerId, true);
  } else if (row->isTouchRefuseBtn(point)) {
    answerApplication(kRefuseRequest, record.applyId, record.playerId, false);
  } else if (touched_) {
    // Stored before the event goes out, so that a listener reading `m_index` finds the new row.
    m_index = static_cast<int>(index);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(BattleUnionCell::kTouchedEvent);
    touched_(table, cell);
  }
}

void BattleUnionList::answerApplication(const char* func, int32_t applyId, const std::string& playerId,
                                        bool accepted) {
  // The reply acts on the applicant by player id: rows may have moved meanwhile.
  Model::RequestMsgServerWithCallBack(
      this, func, applicationBody(applyId),
      [this, playerId, accepted](const std::string&) {
        BattleUnionInfo* info = BattleUnionInfo::instance(true);
        if (accepted) {
          // `record` is a copy, so the new status and job reach the list only through
          // `updateItemInPlace`. If the player is no longer listed, nothing is changed, but the
          // event and the refill still follow.
          for (BattleUnionInfo::BattleUnionItem record : info->getBattleUnionList()) {
            if (record.playerId != playerId) continue;
            record.status = BattleUnionInfo::kStatusMember;
            record.job = BattleUnionInfo::kJobMember;
            info->updateItemInPlace(record);
            break;
          }
          engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
              kAllianceEvent, engine::Integer::create(kHeaderRefresh));
        } else {
          info->removeItemByPid(playerId);
        }
        // Needed on both paths: a refusal takes 12 records to 11, and the table has to learn the
        // new count.
        assignmentList();
      },
      Model::SYNC_NONE);
}

// The tag has to be set before `processTableCell_aux`, which finds the row by it. No next page is
// asked for here, only for recycled cells.
void BattleUnionList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  if (!cell) return;
  BattleUnionCell* row = BattleUnionCell::showUI(getDefaultCellSize());
  if (!row) return;
  row->setTag(kRowTag);
  cell->addChild(row);
  processTableCell_aux(cell, index);
}

void BattleUnionList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
  const size_t count = BattleUnionInfo::instance(true)->getBattleUnionList().size();
  // With 20 records, index 19 asks for more and passes 20. An empty list never matches, since
  // index + 1 is at least 1.
  if (index >= 0 && static_cast<size_t>(index) + 1 == count && nextPage_) nextPage_(static_cast<int>(count));
}

void BattleUnionList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  BattleUnionCell* row = rowOf(cell);
  if (!row || index < 0) return;
  row->updateCellData(static_cast<int>(index));
}
