#pragma once
// The scrolling list of chat lines of the room screen, the unit selection and
// the battle's chat views. Each line is one rich-text markup string chosen by
// the owner (text, style and colour); the list measures each line once when
// it is new, keeps every line, rebuilds the table on each append and, once
// the lines no longer fit, shows the newest at the bottom. It talks to no
// socket. Main thread only.
//
// Owners set it up with `initTableView(holder size, vertical, top-down)`,
// the default cell size (holder width, 50), the cells to show (holder height
// / 50), anchor (0, 0) not ignored, and `commitSettings`; `initTable` does
// exactly that for a given cell height.
#include <string>
#include <vector>

#include "Common/component/CommonTableView.h"
#include "engine/scene/Node.h"

// One rendered line: a rich text that wraps at the given width and takes the
// height it needs.
class MatchChatCell : public engine::Node {
 public:
  static MatchChatCell* create();
  bool init() override { return engine::Node::init(); }
};

class MatchChatList : public CommonTableView {
 public:
  // The tag of the line cell inside a table cell.
  static constexpr int kCellTag = 1000;
  // Lines are measured and drawn in a box this high at the view's width.
  static constexpr float kMeasureHeight = 100.0f;

  // One line: its markup and its rendered size (0 x 0 until measured).
  struct ChatInfo {
    std::string text;
    engine::Size size;
  };

  static MatchChatList* create();
  bool init() override;

  // The owners' set-up: the view of `size`, vertical and filled top-down,
  // cells of `cellSize`, as many shown as fit; anchor (0, 0); committed.
  void initTable(const engine::Size& size, const engine::Size& cellSize);

  // Appends one line, or all lines in order, and refreshes once.
  void insertData(const ChatInfo& line);
  void insertData(const std::vector<ChatInfo>& lines);
  // Clears, then appends the lines and refreshes once.
  void setData(const std::vector<ChatInfo>& lines);
  // Empties the lines; the table changes only at the next refresh.
  void clear();
  // Measures the new lines, rebuilds the table and, once the lines' whole
  // height exceeds the view's, moves to the end without animation.
  void refresh();

  // A peer's line: `format` with its two "%s" taken by the name and the text,
  // both escaped first, so a player's words cannot make markup of their own.
  static std::string playerLine(const std::string& format, const std::string& name, const std::string& text);

  // Renders `line` into `cell` at `size` and stores the measured size in it.
  static void renderLine(MatchChatCell* cell, ChatInfo& line, const engine::Size& size);

  const std::vector<ChatInfo>& getRecords() const { return lines_; }
  // The lines as of the last refresh.
  const std::vector<ChatInfo>& getShownCopy() const { return shown_; }
  // How many lines were measured since the list was made.
  int getMeasureCount() const { return measureCount_; }
  // The lines' heights summed as whole numbers.
  int totalHeight() const;

  void processTableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}
  engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t index) override;
  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  bool isScrollAvailable() override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);

 protected:
  MatchChatList() = default;

 private:
  std::vector<ChatInfo> lines_;
  std::vector<ChatInfo> shown_;
  int measureCount_ = 0;
};
