#pragma once
// The friend list of the friends page: one row per entry (friends,
// applications, item requests received and sent) in the order the page adds
// them, one entry per player id (the first one added wins). The list never
// talks to a server: the page gives it entries and changes, and hears from
// it when the last row comes into view (to ask for the next page) and which
// part of which row a touch ended on. A reload keeps the rows where they
// were on screen.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Common/component/CommonTableView.h"
#include "engine/base/RefPtr.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendCell.h"

class SocialFriendList : public CommonTableView {
 public:
  using Entry = SocialFriendCell::SocialFriendCellInfo;
  using CellExistCallBack = std::function<void(int)>;
  using CellTouchedCallBack =
      std::function<void(engine::TableView*, engine::TableViewCell*, int part, const std::string& playerId)>;
  static constexpr int kRowTag = 1;
  // Values of `updateItemByPid` that leave a field as it is.
  static constexpr int32_t kKeepType = 5;
  static constexpr int32_t kKeepIntimacy = -1;

  static SocialFriendList* create();

  // Appends a copy unless the player id is listed; no reload.
  void addCellDatas(const Entry& entry);
  bool checkHasItem(const std::string& playerId) const;
  int getDataCount() const { return static_cast<int>(entries_.size()); }
  std::optional<Entry> getCellInfoByIdx(size_t index) const;
  // Changes the first entry of the player: the type unless 5, the intimacy
  // unless -1, the operation id, item id and count only when above 0.
  void updateItemByPid(const std::string& playerId, int32_t type, int32_t intimacy, int32_t operationId,
                       int32_t itemId, int32_t itemCount);
  void removeItemByPid(const std::string& playerId);
  void removeAllDatas() { entries_.clear(); }
  // Drops the entries and the kept scroll position and hides the list.
  void reset();
  void setSelectCellByIdx(size_t index, bool selected);
  // Reloads keeping the scroll position; shown only with entries.
  void refreshList();
  // The same reload; always shown.
  void assignmentList();
  void setCellExistCallBack(CellExistCallBack callback) { cellExist_ = std::move(callback); }
  void setCellTouchedCallBack(CellTouchedCallBack callback) { cellTouched_ = std::move(callback); }

  const std::vector<Entry>& getEntries() const { return entries_; }
  // The rows made so far, each the child of the table cell it shows.
  const std::vector<engine::RefPtr<SocialFriendCell>>& getRows() const { return rows_; }

  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);

 private:
  void reload();
  std::vector<Entry>::iterator findEntry(const std::string& playerId);

  std::vector<Entry> entries_;
  std::vector<engine::RefPtr<SocialFriendCell>> rows_;
  CellExistCallBack cellExist_;
  CellTouchedCallBack cellTouched_;
  // False until the first reload after creation or `reset`.
  bool filled_ = false;
};
