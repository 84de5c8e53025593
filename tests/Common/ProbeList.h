#pragma once
// A list for the table tests: cells named "row<index>" holding a label
// "row <index>", a journal of what the list heard (reloads, taps, edge
// events, touch hooks), and the fixture that puts such lists on the stage
// of the screen-test harness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/component/CommonTableView.h"
#include "engine/label/Label.h"
#include "engine/widgets/TableViewCell.h"
#include "support/ScreenHarness.h"

namespace tabletest {

class ProbeList : public CommonTableView {
 public:
  static ProbeList* create(const engine::Size& viewSize, engine::ScrollView::Direction direction,
                           engine::TableView::VerticalFillOrder order = engine::TableView::VerticalFillOrder::TopDown,
                           int moveDirect = 0) {
    auto* list = new ProbeList();
    list->init();
    list->autorelease();
    list->setm_nDirect(moveDirect);
    list->initTableView(viewSize, direction, order, nullptr);
    return list;
  }

  void processTableCell(engine::TableViewCell* cell, ssize_t index) override {
    engine::Label* label = engine::Label::createWithSystemFont("", "Arial", 20);
    label->setTag(100);
    cell->addChild(label);
    fill(cell, index);
  }
  void processTableCellExist(engine::TableViewCell* cell, ssize_t index) override { fill(cell, index); }
  void processTableCellTouched(engine::TableView*, engine::TableViewCell* cell) override {
    journal.push_back("tap " + std::to_string(cell->getIdx()));
  }
  void onAfterReloadData() override {
    ++reloads;
    CommonTableView::onAfterReloadData();
  }
  void processEnteringBoundEvent(int edge) override { journal.push_back("enter " + std::to_string(edge)); }
  void processExitingBoundEvent(int edge) override { journal.push_back("exit " + std::to_string(edge)); }
  void processOutOfBoundEvent(int edge, float distance) override {
    journal.push_back("out " + std::to_string(edge) + " " + std::to_string(static_cast<int>(distance + 0.5f)));
  }
  void onTableViewTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {
    ++movesTold;
    CommonTableView::onTableViewTouchMoved(touch, event);
  }
  using CommonTableView::isTouching;

  // The journal lines that start with `prefix`, taken out of it.
  std::vector<std::string> take(const std::string& prefix = "") {
    std::vector<std::string> taken;
    std::vector<std::string> kept;
    for (const std::string& line : journal) (line.rfind(prefix, 0) == 0 ? taken : kept).push_back(line);
    journal.swap(kept);
    return taken;
  }

  std::vector<std::string> journal;
  int reloads = 0;
  int movesTold = 0;

 private:
  void fill(engine::TableViewCell* cell, ssize_t index) {
    cell->setName("row" + std::to_string(index));
    cell->setContentSize(getDefaultCellSize());
    if (auto* label = dynamic_cast<engine::Label*>(cell->getChildByTag(100))) {
      label->setString("row " + std::to_string(index));
    }
  }
};

// The fixture of the table tests: the harness with the test scene, and lists
// put on its stage.
class TableTest : public ::testing::Test {
 protected:
  void SetUp() override { scene_ = ui_.openScreenScene(); }

  // A list of `cells` cells of `cell` points at (100, 100), committed by the frame that shows it.
  ProbeList* list(engine::ScrollView::Direction direction, unsigned cells,
                  const engine::Size& view = engine::Size(400, 400), const engine::Size& cell = engine::Size(100, 100),
                  int moveDirect = 0) {
    ProbeList* made = ProbeList::create(view, direction, engine::TableView::VerticalFillOrder::TopDown, moveDirect);
    made->setPosition(100, 100);
    made->setDefaultCellSize(cell);
    made->setNumOfCells(cells);
    scene_->getUILayer()->addChild(made);
    ui_.frame();
    return made;
  }

  testsupport::ScreenHarness ui_;
  testsupport::ScreenScene* scene_ = nullptr;
};

}  // namespace tabletest
