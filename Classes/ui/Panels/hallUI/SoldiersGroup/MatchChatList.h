#pragma once
// A list of chat lines in rich-text markup, newest at the bottom: the match
// room's chat and the battle's chat list and record. It keeps every record
// and shows the newest that fit in its height, one line of the cell height
// each. Main thread only.
#include <string>
#include <vector>

#include "engine/scene/Node.h"

class EfRichText;

class MatchChatList : public engine::Node {
 public:
  // One chat record: its markup and the size the sender gave (0: the cell's).
  struct ChatRecord {
    std::string line;
    int size = 0;
  };

  static MatchChatList* create();
  bool init() override;

  // The list's size and the size of one cell; the shown lines are the ones
  // that fit (height / cell height, at least one).
  void initTable(const engine::Size& size, const engine::Size& cellSize);
  void insertData(const std::string& line, int size);

  const std::vector<ChatRecord>& getRecords() const { return records_; }
  int getShownCount() const { return shownCount_; }
  // The shown lines, oldest first.
  const std::vector<EfRichText*>& getShownLines() const { return shown_; }

 private:
  void refresh();

  std::vector<ChatRecord> records_;
  std::vector<EfRichText*> shown_;  // children of this node
  engine::Size cellSize_;
  int shownCount_ = 1;
};
