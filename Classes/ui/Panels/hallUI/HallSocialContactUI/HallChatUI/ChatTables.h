#pragma once
// The lists of the chat tabs are made alike: vertical, filled from the top,
// as large as their holder, rows of a given height by default, anchored at
// their lower-left corner and scrolled to the start, added to the holder.
#include "Common/component/Qmx_TableView.h"
#include "engine/scene/Node.h"

namespace chattables {

// A new `List` in `holder` (null without a holder); `prepare` runs on it
// before its settings are committed.
template <class List, class Prepare>
List* makeIn(engine::Node* holder, float rowHeight, const Prepare& prepare) {
  if (!holder) return nullptr;
  List* list = List::create();
  const engine::Size size = holder->getContentSize();
  list->initTableView(size, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                      nullptr);
  list->setDefaultCellSize(engine::Size(size.width, rowHeight));
  list->setNumOfCellsToShow(size.height / rowHeight);
  list->setIgnoreAnchorPointForPosition(false);
  list->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  prepare(*list);
  list->commitSettings();
  if (list->getMainTableView()) list->getMainTableView()->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
  holder->addChild(list);
  return list;
}

}  // namespace chattables
