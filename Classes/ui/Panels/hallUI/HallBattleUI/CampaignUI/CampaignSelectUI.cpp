/*
 * Fills a scrolling list with one row per stage id and turns a tap on a row into a battle. The
 * screen's init copies the ids out of the stage table, hands them to the list and only then
 * commits the cell count; from there on the list works by cell index. Filling a cell and handling
 * a tap both look the index up in the same id vector, so the committed count and the vector's size
 * have to agree.
 */
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignSelectUI.h"

#include <cstdio>

#include "Common/viewCorrelation/BaseViewOption.h"
#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/CFGPve.h"

CampaignTable* CampaignTable::create() { return engine::createAutoreleased<CampaignTable>(); }

void CampaignTable::assignmentList(int count) {
  // A negative count is taken as 0 before the cast, since −1 as an unsigned int would ask for over
  // four billion cells.
  setNumOfCells(static_cast<unsigned int>(count < 0 ? 0 : count));
  setSettingDirty(true);
  commitSettings();
}

void CampaignTable::processTableCell(engine::TableViewCell* cell, ssize_t index) {
  // The tag tells a cell that already has its label from a bare one, so a second pass over the
  // same cell rewrites the text and does not stack another label on it.
  if (!cell->getChildByTag(kRowLabelTag)) {
    engine::Label* label = engine::Label::createWithSystemFont("", "Arial", 30.0f);
    label->setTag(kRowLabelTag);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    cell->addChild(label);
  }
  processTableCell_aux(cell, index);
}

void CampaignTable::processTableCellExist(engine::TableViewCell* cell, ssize_t index) {
  processTableCell_aux(cell, index);
}

void CampaignTable::processTableCell_aux(engine::TableViewCell* cell, ssize_t index) {
  auto* label = dynamic_cast<engine::Label*>(cell->getChildByTag(kRowLabelTag));
  // The sign is tested before the cast, because −1 as size_t would be a huge number. With three
  // ids, 0 to 2 pass and 3 leaves the cell as it was.
  if (!label || index < 0 || static_cast<size_t>(index) >= stageIds_.size()) return;
  // Rows are found by name, as a tester reads them: the first is "campaignRow0".
  cell->setName("campaignRow" + std::to_string(index));
  char text[64];
  std::snprintf(text, sizeof text, "战役id:%d", stageIds_[static_cast<size_t>(index)]);
  label->setString(text);
}

void CampaignTable::processTableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  // A null cell gets index −1 and so leaves through the range check below.
  const ssize_t index = cell ? cell->getIdx() : -1;
  if (index < 0 || static_cast<size_t>(index) >= stageIds_.size()) return;
  GameController::instance(true)->switchCampaignScene(stageIds_[static_cast<size_t>(index)]);
}

CampaignSelectUI* CampaignSelectUI::showUI() {
  auto* view = engine::createAutoreleased<CampaignSelectUI>();
  if (view) view->applyOption(BaseViewOption::FullScreen(kViewId));
  return view;
}

bool CampaignSelectUI::init() {
  if (!BaseView::init()) return false;
  CFGPve::load(false);
  std::vector<_CampaignData> ids;
  for (const CFGPve& row : CFGPve::array) ids.push_back(row.id);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  table_ = CampaignTable::create();
  if (!table_) return false;
  table_->setData(ids);
  // On a window of 1280 by 720 the list is 580 by 660, while its cells, set below, take the full
  // window width of 1280.
  table_->initTableView(engine::Size(window.width - 700.0f, window.height - 60.0f),
                        engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                        nullptr);
  table_->setScrollPageMode(false);
  table_->setDefaultCellSize(engine::Size(window.width, 80.0f));
  table_->assignmentList(static_cast<int>(ids.size()));
  table_->setPosition(350.0f, 0.0f);
  table_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));

  engine::ControlButton* back = engine::ControlButton::create(
      engine::Label::createWithSystemFont("返回", "Arial", 30.0f),
      engine::NineSliceSprite::create("base/Button_Public_Blue_N.png"));
  back->setName("campaignSelectBack");
  back->setPosition(90.0f, window.height - 50.0f);
  back->addTargetWithActionForControlEvents(
      this, [this](engine::Object* sender, int event) { onBack(sender, event); },
      engine::Control::kEventTouchUpInside);
  addChild(back);
  addChild(table_);
  return true;
}

void CampaignSelectUI::onBack(engine::Object*, int) { popSelfFromViewStack(); }
