#pragma once
// The scrolling list of one hall chat tab (world, alliance, private), and the
// chat line record that the chat connections fill and the tabs show.
//
// A tab hands the list its whole channel; the list puts a time line before a
// player message that comes more than 900 s after the previous player
// message (or is the first), shows the last 50 of those rows, measures each
// distinct (type, message) once, and scrolls: within 5 points of the newest
// line it follows new lines, further up it keeps the lines the player reads
// in place. The measured sizes of the newest 500 distinct (type, message)
// pairs are kept, so a long stay on a busy channel does not grow the cache
// without end.
//
// Main thread only.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Common/component/CommonTableView.h"

class HallChatCell;

class HallChatList : public CommonTableView {
 public:
  // Which tab the list (and each of its cells) serves.
  enum ParentMode : int32_t {
    ParentMode_World = 1,
    ParentMode_Club = 2,
    ParentMode_Private = 3,
  };

  // One chat line, of any channel. A plain value: copies carry every field,
  // the measured size included.
  struct ChatInfo {
    // Kinds of line.
    static constexpr int32_t kPlayerMessage = 0;
    static constexpr int32_t kTimeLine = 1;
    static constexpr int32_t kNotice = 2;
    static constexpr int32_t kExchangeRequest = 3;

    struct Size {
      float width = 0.0f;
      float height = 0.0f;
    };

    int32_t type = kPlayerMessage;
    int64_t playerId = 0;  // 0 for notices and time lines
    int32_t serverId = 0;
    std::string name;
    std::string title;  // display text
    int32_t head = 1;
    int32_t headWindow = 1;
    int16_t sex = 1;
    int32_t militaryRank = 1000;
    int32_t clubJob = 0;  // alliance chat only
    int32_t time = 0;     // server seconds
    // A typed message in its wire text, or a JSON object for notices and
    // exchange requests.
    std::string message;
    Size size;  // zero until a cell has measured the line
  };

  static constexpr int kCellTag = 1000;
  static constexpr size_t kRowLimit = 50;
  static constexpr float kRowGap = 15.0f;
  static constexpr float kTimeLineGap = 900.0f;
  static constexpr float kFollowDistance = 5.0f;
  static constexpr size_t kSizeCacheLimit = 500;

  static HallChatList* create();
  bool init() override;
  ~HallChatList() override;

  // Appends one line (after a time line when one is due); no redraw.
  void insertData(const ChatInfo& line);
  void insertData(const std::vector<ChatInfo>& lines);
  // Clears, then appends every line in order.
  void setData(const std::vector<ChatInfo>& lines);
  // Empties the stored lines (rows, sizes and cells stay).
  void clear();
  // Rebuilds the rows from the stored lines; with `apply` the table too, scrolled as above.
  void refresh(bool apply);
  // Scrolls to the next older exchange request row, from the newest, wrapping.
  void switchNextExchange();

  bool getDiffPar() const { return diffPar_; }
  void setDiffPar(bool on) { diffPar_ = on; }
  ParentMode getParentMode() const { return parentMode_; }
  void setParentMode(ParentMode mode) { parentMode_ = mode; }

  const std::vector<ChatInfo>& getStoredLines() const { return lines_; }
  const std::vector<ChatInfo>& getRows() const { return rows_; }
  size_t getSizeCacheCount() const { return sizeCache_.size(); }
  // How many rows were measured since the list was made.
  int getMeasureCount() const { return measureCount_; }
  // How many row sizes came from the size cache.
  int getSizeCacheHits() const { return cacheHits_; }
  // The rows' whole height, each with its gap.
  float rowsHeight() const;

  engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t index) override;
  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  void processOutOfBoundEvent(int /*edge*/, float /*distance*/) override {}
  bool isScrollAvailable() override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);
  // The replies a recycled row's cell waits for (its head menu's) are dropped.
  void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override;
  // A tap on a row goes to its cell.
  void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell, engine::Touch* touch) override;

 protected:
  HallChatList() = default;

 private:
  using SizeKey = std::pair<int32_t, std::string>;

  void measure(ChatInfo& row);
  static bool sameLine(const ChatInfo& a, const ChatInfo& b);

  std::vector<ChatInfo> lines_;
  std::vector<ChatInfo> rows_;
  size_t rowLimit_ = kRowLimit;
  std::map<SizeKey, ChatInfo::Size> sizeCache_;
  std::deque<SizeKey> sizeOrder_;  // oldest first
  std::vector<HallChatCell*> cells_;  // retained
  HallChatCell* measurer_ = nullptr;  // retained; lays rows out off screen
  ChatInfo exchangeMark_ = markStart();
  bool diffPar_ = false;
  ParentMode parentMode_ = static_cast<ParentMode>(0);
  int measureCount_ = 0;
  int cacheHits_ = 0;

  static ChatInfo markStart() {
    ChatInfo mark;
    mark.type = ChatInfo::kNotice;
    return mark;
  }
};
