/*
 * Shows the stored chat messages as table rows and keeps them current. An incoming event goes
 * through onMessage into HallMiniChatListData, and refresh then resizes the table from that store.
 * The cell callbacks read the same store by index, so the strip holds no messages of its own.
 */
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatList.h"

#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/textures/SpriteFrameCache.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatCell.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatListData.h"

HallMiniChatList::HallMiniChatList() {
  engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      HallMiniChatInfo::kAddMiniMessageEvent, [this](engine::CustomEvent* event) { onMessage(event); }, this);
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kFaceSheet);
}

HallMiniChatList::~HallMiniChatList() {
  // The listener's lambda captures this, so it has to go before the list does.
  engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForOwner(this);
}

HallMiniChatList* HallMiniChatList::create() {
  auto* list = new HallMiniChatList();
  if (!list->init()) {
    list->release();
    return nullptr;
  }
  list->autorelease();
  return list;
}

void HallMiniChatList::onMessage(engine::CustomEvent* event) {
  if (event && event->getUserData()) {
    // The event's Info is valid during the dispatch, so a HallMiniChatInfo is built from it here.
    // An event without data still redraws.
    HallMiniChatListData::instance(true)->add(
        HallMiniChatInfo(*static_cast<const HallMiniChatInfo::Info*>(event->getUserData())));
  }
  refresh();
}

void HallMiniChatList::refresh() {
  const size_t count = HallMiniChatListData::instance(true)->messages().size();
  setNumOfCells(static_cast<unsigned int>(count));
  setDifferentRefresh(true);
  setSettingDirty(true);
  commitSettings();
  if (engine::TableView* table = getMainTableView()) {
    // Two messages sit at offset 0. A single one is raised by one row height to reach the upper
    // row: with rows 30 high the offset is 30.
    table->setContentOffset(engine::Vec2(0.0f, count >= 2 ? 0.0f : getOriginCellSize().height), false);
  }
}

void HallMiniChatList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  // The row is found by its tag, so a cell that already has one is not given a second.
  if (!dynamic_cast<HallMiniChatCell*>(cell->getChildByTag(kRowTag))) {
    if (HallMiniChatCell* row = HallMiniChatCell::showUI(getOriginCellSize())) {
      row->setTag(kRowTag);
      cell->addChild(row);
    }
  }
  processTableCell_aux(cell, index);
}

void HallMiniChatList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

void HallMiniChatList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  auto* row = dynamic_cast<HallMiniChatCell*>(cell->getChildByTag(kRowTag));
  const std::vector<HallMiniChatInfo>& messages = HallMiniChatListData::instance(true)->messages();
  // The index is checked against the store as it is now, which may differ from the count the table
  // was last given.
  if (!row || index < 0 || static_cast<size_t>(index) >= messages.size()) return;
  cell->setName("miniChatRow" + std::to_string(index));
  row->setData(messages[static_cast<size_t>(index)], false);
}
