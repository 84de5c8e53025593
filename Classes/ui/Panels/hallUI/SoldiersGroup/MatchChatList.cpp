/*
 * Keeps the chat lines and feeds them to the table as cells of differing heights. An append goes
 * through `refresh`, which measures the lines not yet shown, stores each size in its record and
 * only then has the table rebuilt, since `tableCellSizeForIndex` answers from those sizes. The
 * table's cell callbacks end in `processTableCell_aux`, which draws the record into a tagged child
 * of the table cell.
 */
#include "ui/Panels/hallUI/SoldiersGroup/MatchChatList.h"

#include "Common/component/EfRichText.h"
#include "engine/widgets/TableViewCell.h"

MatchChatCell* MatchChatCell::create() {
  auto* cell = new MatchChatCell();
  if (!cell->init()) {
    cell->release();
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

// With "%s: %s" the places are at 0 and 4, and the ": " between them is kept. A format with fewer
// than two places comes back as it is, without name or text.
std::string MatchChatList::playerLine(const std::string& format, const std::string& name, const std::string& text) {
  // The two places are found in the format, never in the filled text.
  const size_t first = format.find("%s");
  const size_t second = first == std::string::npos ? std::string::npos : format.find("%s", first + 2);
  if (second == std::string::npos) return format;
  return format.substr(0, first) + EfRichText::escapePlayerText(name) + format.substr(first + 2, second - first - 2) +
         EfRichText::escapePlayerText(text) + format.substr(second + 2);
}

MatchChatList* MatchChatList::create() {
  auto* list = new MatchChatList();
  if (!list->init()) {
    list->release();
    return nullptr;
  }
  list->autorelease();
  return list;
}

bool MatchChatList::init() { return CommonTableView::init(); }

void MatchChatList::initTable(const engine::Size& size, const engine::Size& cellSize) {
  initTableView(size, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown, nullptr);
  setDefaultCellSize(cellSize);
  // A view 300 high with cells of 50 shows 6; the check avoids a division by zero.
  if (cellSize.height > 0.0f) setNumOfCellsToShow(size.height / cellSize.height);
  setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  setIgnoreAnchorPointForPosition(false);
  commitSettings();
}

void MatchChatList::insertData(const ChatInfo& line) {
  lines_.push_back(line);
  refresh();
}

void MatchChatList::insertData(const std::vector<ChatInfo>& lines) {
  lines_.insert(lines_.end(), lines.begin(), lines.end());
  refresh();
}

void MatchChatList::setData(const std::vector<ChatInfo>& lines) {
  clear();
  insertData(lines);
}

// `shown_` has to go too: `refresh` would otherwise take a new line with the same text at the same
// index for measured and leave its size unset.
void MatchChatList::clear() {
  lines_.clear();
  shown_.clear();
}

void MatchChatList::renderLine(MatchChatCell* cell, ChatInfo& line, const engine::Size& size) {
  // A reused cell still holds the text of its former line.
  cell->removeAllChildren();
  EfRichText* text = EfRichText::create();
  text->setVerticalAlignment(engine::TextVAlignment::Bottom);
  text->setString(line.text);
  text->setContentSize(size);
  text->setDimension(engine::Size(size.width, 0.0f));
  text->commitSetting();
  cell->setContentSize(text->getRealSize());
  cell->addChild(text);
  line.size = cell->getContentSize();
}

int MatchChatList::totalHeight() const {
  int total = 0;
  // The fraction is cut at each step: two lines of 20.6 give 20, then 40, not 41.
  for (const ChatInfo& line : lines_) total = static_cast<int>(static_cast<float>(total) + line.size.height);
  return total;
}

void MatchChatList::refresh() {
  const engine::Size measureSize(getViewSize().width, kMeasureHeight);
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i < shown_.size() && lines_[i].text == shown_[i].text) continue;
    // Used for its size only; it joins no parent and goes with the autorelease pool.
    MatchChatCell* measure = MatchChatCell::create();
    renderLine(measure, lines_[i], measureSize);
    ++measureCount_;
  }
  shown_ = lines_;
  setNumOfCells(static_cast<unsigned int>(lines_.size()));
  setSettingDirty(true);
  commitSettings();
  if (static_cast<float>(totalHeight()) > getViewSize().height) moveToEnd(false);
}

engine::Size MatchChatList::tableCellSizeForIndex(engine::TableView* /*table*/, ssize_t index) {
  if (index >= 0 && static_cast<size_t>(index) < lines_.size()) return lines_[static_cast<size_t>(index)].size;
  return getDefaultCellSize();
}

void MatchChatList::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  if (!dynamic_cast<MatchChatCell*>(cell->getChildByTag(kCellTag))) {
    if (MatchChatCell* line = MatchChatCell::create()) {
      line->setTag(kCellTag);
      cell->addChild(line);
    }
  }
  processTableCell_aux(cell, index);
}

void MatchChatList::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

void MatchChatList::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  auto* line = dynamic_cast<MatchChatCell*>(cell->getChildByTag(kCellTag));
  if (!line || index < 0 || static_cast<size_t>(index) >= lines_.size()) return;
  renderLine(line, lines_[static_cast<size_t>(index)], engine::Size(getViewSize().width, kMeasureHeight));
}

bool MatchChatList::isScrollAvailable() {
  if (Qmx_TableView* table = getMainTableView()) {
    // An exact fit counts as not fitting, so scrolling stays allowed there, while `refresh` moves
    // to the end only above the view's height.
    const bool fits = static_cast<float>(totalHeight()) < getViewSize().height;
    table->setIsAllowScroll(!fits || forceScrollable);
  }
  return true;
}
