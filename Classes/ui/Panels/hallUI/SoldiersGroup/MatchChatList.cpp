#include "ui/Panels/hallUI/SoldiersGroup/MatchChatList.h"

#include <algorithm>

#include "Common/component/EfRichText.h"

MatchChatList* MatchChatList::create() {
  auto* list = new MatchChatList();
  if (!list->init()) {
    list->release();
    return nullptr;
  }
  list->autorelease();
  return list;
}

bool MatchChatList::init() { return engine::Node::init(); }

void MatchChatList::initTable(const engine::Size& size, const engine::Size& cellSize) {
  setContentSize(size);
  cellSize_ = cellSize;
  shownCount_ = cellSize.height > 0.0f ? std::max(1, static_cast<int>(size.height / cellSize.height)) : 1;
  refresh();
}

void MatchChatList::insertData(const std::string& line, int size) {
  records_.push_back(ChatRecord{line, size});
  refresh();
}

void MatchChatList::refresh() {
  for (EfRichText* line : shown_) line->removeFromParent();
  shown_.clear();
  const size_t count = std::min(records_.size(), static_cast<size_t>(shownCount_));
  const float height = getContentSize().height;
  for (size_t k = 0; k < count; ++k) {
    const ChatRecord& record = records_[records_.size() - count + k];
    EfRichText* text = EfRichText::create();
    text->setContentSize(cellSize_);
    text->setDimension(engine::Size(cellSize_.width, 0.0f));
    text->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    text->setPosition(0.0f, height - cellSize_.height * static_cast<float>(k));
    text->setString(record.line);
    text->commitSetting();
    addChild(text);
    shown_.push_back(text);
  }
}
