#pragma once
// The list of recorded battles in the replay-log viewer: one row a battle
// (its number, when it was fought, how long it lasted and whose view it is
// replayed from; the signed-in player's own battles in red). A tapped row
// downloads its recording into "BattleMessage.data" and plays it back as the
// player whose view it is, borrowing that player's id until the viewer is
// entered again or the hall returns. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/component/CommonTableView.h"

class KHttpRequest;
struct HttpResponsePacket;

// One recorded battle of the "10390" reply.
struct _videoData {
  int64_t pid = 0;  // whose view the battle is replayed from
  std::string url;  // where the recording is
  int32_t rid = 0;  // room id
  int32_t st = 0;   // start, seconds
  int32_t et = 0;   // end, seconds
  int32_t mid = 0;  // map id; 0 is map 133
  bool fog = false;
};

class VideoTable : public CommonTableView {
 public:
  static constexpr int kRowLabelTag = 100;
  static constexpr int kDefaultMap = 133;

  static VideoTable* create(const std::vector<_videoData>& records);

  void setData(const std::vector<_videoData>& records);
  // Sets the cell count and commits the settings at once.
  void assignmentList(unsigned int count);
  const std::vector<_videoData>& getData() const { return records_; }
  int getSelectedIndex() const { return selected_; }

  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);

  // The download queue's callback for a tapped row's recording.
  void onDownloaded(KHttpRequest* queue, HttpResponsePacket* result);

  // The text of a row.
  static std::string rowText(const _videoData& record);

 protected:
  VideoTable() = default;
  ~VideoTable() override = default;

 private:
  std::vector<_videoData> records_;
  int selected_ = 0;
};
