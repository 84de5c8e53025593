#pragma once
// The tab bar of a tab view: a list with one tab button per cell, in
// ascending tab id. A touched cell selects its button's tab on the tab view
// (with the click sound, without a slide). The buttons belong to the tab
// view; the list only moves them into its cells, under the name "1000".
#include <vector>

#include "Common/component/CommonTableView.h"

class BaseButton;
class TabView;

class TabViewList : public CommonTableView {
 public:
  static constexpr const char* kButtonName = "1000";

  struct TabViewListData {
    TabView* tabView = nullptr;
    std::vector<BaseButton*> buttons;
    engine::Vec2 offset;
  };

  static TabViewList* create();
  // The list keeps a zero size until the tab view sets it up.
  bool init() override { return true; }

  void setData(TabViewListData data);
  // Forgets the buttons at once (the tab view is releasing them).
  void clearButtons() { buttons_.clear(); }
  const std::vector<BaseButton*>& getButtons() const { return buttons_; }

  // Set up again on every rebuild of the bar: the earlier table goes first.
  void initTableView(const engine::Size& viewSize, engine::ScrollView::Direction direction,
                     engine::TableView::VerticalFillOrder fillOrder, engine::Node* node) override;
  void processTableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void processTableCell(engine::TableViewCell* cell, ssize_t index) override;
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override;
  virtual void processTableCell_aux(engine::TableViewCell* cell, ssize_t index);

 private:
  TabView* tabView_ = nullptr;
  std::vector<BaseButton*> buttons_;
  engine::Vec2 offset_;
};
