/*
 * Draws unit cards and arranges them in a scrolling grid. The grid keeps the data in items_ and
 * plain pointers to the cards in cells_, while the cards themselves hang as children of the row
 * nodes in the list view. setSoldierData either refills the present cards or has buildRows make
 * new ones, and both ways end in the card's setCellData, which resets everything the card shows.
 * Taps and setSelectItem meet in onCellClicked, which moves the selection mark and then calls the
 * callback. Columns, cell size, title style and callback should be set before the first data,
 * since a refill does not apply them to existing cards.
 */
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUISoldierList.h"

#include <cstdio>
#include <utility>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ListView.h"
#include "foundation/ItemInfo.h"
#include "foundation/NodeHelpers.h"

namespace {

const engine::Color3B kNumberFill{194, 212, 234};
const engine::Color3B kGreyFill{192, 192, 192};
const engine::Color3B kBlack{0, 0, 0};
// The art sizes the card's parts are drawn for.
constexpr float kIconArtWidth = 252.0f;
constexpr float kIconInset = 16.0f;
constexpr float kCountBelowIcon = 274.0f;
constexpr float kCardArtWidth = 348.0f;
constexpr float kNameBarArtHeight = 64.0f;
constexpr float kNameBarMinHeight = 34.0f;
constexpr float kNameInset = 21.0f;

// The label or badge shares a parent with its backing art, so switching the parent shows or hides
// the whole group. A missing node or parent is passed over.
void showParentOf(engine::Node* node, bool shown) {
  if (node && node->getParent()) node->getParent()->setVisible(shown);
}

void styleWithShadow(engine::Label* label, engine::FontDefinition definition) {
  if (label) setLabelStyle(label, definition, true, kBlack, 1);
}

}  // namespace

PlayerCardUISoldierCell* PlayerCardUISoldierCell::showUI(const engine::Size& size) {
  return dynamic_cast<PlayerCardUISoldierCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new PlayerCardUISoldierCellLoader(), size));
}

bool PlayerCardUISoldierCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                        engine::Node* node) {
  // A part the layout does not name keeps its null pointer, which is why the methods below test
  // each part before using it.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBg", engine::NineSliceSprite, m_pBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSelect", engine::NineSliceSprite, m_pSelect);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIcon", engine::Sprite, m_pIcon);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTitle", engine::Label, m_pTitle);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pGold", engine::Label, m_pGold);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pGoldIcon", engine::Sprite, m_pGoldIcon);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pUnitNum", engine::Label, m_pUnitNum);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pUnitNumBg", engine::NineSliceSprite, m_pUnitNumBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRedDot", engine::Sprite, m_pRedDot);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTypeImg", engine::Sprite, m_pTypeImg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMax", engine::Sprite, m_pMax);
  return false;
}

void PlayerCardUISoldierCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  engine::FontDefinition numbers = createStrokeByArgs(26, kNumberFill, false, kBlack, false);
  if (m_pGold) setLabelStyle(m_pGold, numbers, false, kBlack, 1);
  styleWithShadow(m_pUnitNum, numbers);
  if (m_pUnitNumBg) m_pUnitNumBg->setCenterRectNormalized({0.2f, 0.2f, 0.2f, 0.2f});
  setRedDot(false);
}

// Works for a new card and for one that showed another unit before. The optional parts are hidden
// first and shown again only if the new data has them, so a price or badge of the previous unit
// cannot stay behind. With an empty icon name the icon keeps the frame it had.
void PlayerCardUISoldierCell::setCellData(const PlayerCardUISoldierCellData& data) {
  data_ = data;
  const ItemInfo info = getItemInfoByType(ItemTypeSoldier, data.unitId, false, false);
  if (m_pIcon && !info.icon.empty()) m_pIcon->setSpriteFrame(info.icon);
  if (m_pTitle) m_pTitle->setVisible(false);
  showParentOf(m_pGold, false);
  showParentOf(m_pUnitNum, false);
  showParentOf(m_pTypeImg, false);
  if (m_pMax) m_pMax->setVisible(data.max);
  if (data.gold > 0 && m_pGold) {
    m_pGold->setString(std::to_string(data.gold));
    showParentOf(m_pGold, true);
  }
  if (!data.title.empty() && m_pTitle) {
    m_pTitle->setString(data.title);
    m_pTitle->setVisible(true);
  }
  if (data.unitNum > 0 && m_pUnitNum) {
    m_pUnitNum->setString(std::to_string(data.unitNum));
    showParentOf(m_pUnitNum, true);
  }
  if (data.type > 0 && m_pTypeImg) {
    showParentOf(m_pTypeImg, true);
    char frame[64];
    // The type is above 0 here, so it has at most 10 digits and the name at most 43 characters,
    // which fits the buffer. Type 3 gives "iconRelated/soldierCell_type_3.png".
    std::snprintf(frame, sizeof frame, "iconRelated/soldierCell_type_%d.png", static_cast<int>(data.type));
    m_pTypeImg->setSpriteFrame(std::string(frame));
  }
  // Every fill also clears grey and selection, so a caller that wants a card selected has to
  // select it after setting the data.
  setNormalState();
  setCellSize();
  // A refilled card gives the tutorial's name back when its unit changes.
  if (data.unitId == kTutorialUnit) {
    setName(kTutorialName);
  } else if (getName() == kTutorialName) {
    setName("");
  }
}

// Scales from the card's current width, so the content size must be set first. At width 330 the
// icon scale is (330 - 16) / 252 = 1.246, which puts the count group about 341 below the icon's
// position; the name bar is 64 * 330 / 348 = 60.7 high. Below a width of about 185 the bar stops
// shrinking at 34, so the name keeps its room.
void PlayerCardUISoldierCell::setCellSize() {
  const float width = getContentSize().width;
  const float iconScale = (width - kIconInset) / kIconArtWidth;
  if (m_pIcon) {
    m_pIcon->setScale(iconScale);
    if (m_pUnitNum && m_pUnitNum->getParent()) {
      m_pUnitNum->getParent()->setPositionY(m_pIcon->getPositionY() - iconScale * kCountBelowIcon);
    }
  }
  const float k = width / kCardArtWidth;
  float barHeight = kNameBarArtHeight * k;
  if (barHeight < kNameBarMinHeight) barHeight = kNameBarMinHeight;
  if (m_pTitle) {
    if (m_pTitle->getParent()) m_pTitle->getParent()->setContentSize({width, barHeight});
    m_pTitle->setPosition({kNameInset * k, barHeight * 0.5f});
  }
  if (m_pTypeImg) m_pTypeImg->setScale(k);
}

void PlayerCardUISoldierCell::setTitleLabelStyle(const engine::FontDefinition& definition) {
  titleFont_ = definition;
  styleWithShadow(m_pTitle, definition);
}

void PlayerCardUISoldierCell::setNumLabelStyle(const engine::FontDefinition& definition) {
  styleWithShadow(m_pUnitNum, definition);
}

void PlayerCardUISoldierCell::setSelectState(bool selected) {
  if (m_pSelect) m_pSelect->setVisible(selected);
}

void PlayerCardUISoldierCell::setRedDot(bool shown) {
  if (m_pRedDot) m_pRedDot->setVisible(shown);
}

void PlayerCardUISoldierCell::setGreyState(bool grey) {
  for (engine::Node* node : {static_cast<engine::Node*>(m_pBg), static_cast<engine::Node*>(m_pIcon),
                             static_cast<engine::Node*>(m_pGoldIcon), static_cast<engine::Node*>(m_pTypeImg),
                             m_pTypeImg ? m_pTypeImg->getParent() : nullptr}) {
    if (node) setNodeSpriteGray(node, grey);
  }
  // Grey is applied to a copy, so titleFont_ keeps the normal colour and setGreyState(false) can
  // bring it back.
  engine::FontDefinition title = titleFont_;
  if (grey) title.fontFillColor = kGreyFill;
  styleWithShadow(m_pTitle, title);
}

void PlayerCardUISoldierCell::setNormalState() {
  setGreyState(false);
  setSelectState(false);
}

engine::Node* PlayerCardUISoldierCellLoader::createNode() const {
  return engine::createAutoreleased<PlayerCardUISoldierCell>();
}

PlayerCardUISoldierList::PlayerCardUISoldierList() {
  titleFont_ = createStrokeByArgs(26, kNumberFill, false, kBlack, false);
}

// Returns an autoreleased grid, which the caller must add to a parent or retain. The list view is
// made here and not in the constructor, so the other methods check for it.
PlayerCardUISoldierList* PlayerCardUISoldierList::create() {
  PlayerCardUISoldierList* grid = engine::createAutoreleased<PlayerCardUISoldierList>();
  if (!grid) return nullptr;
  grid->listView_ = engine::ListView::create();
  grid->listView_->setDirection(engine::ScrollView::Direction::Vertical);
  grid->listView_->setBounceable(true);
  grid->listView_->setScrollBarEnabled(false);
  grid->listView_->setItemsMargin(grid->rowSpacing_);
  grid->addChild(grid->listView_);
  return grid;
}

void PlayerCardUISoldierList::setListSize(const engine::Size& size) {
  setContentSize(size);
  if (listView_) listView_->setViewSize(size);
}

void PlayerCardUISoldierList::setItemsSpacing(float rowSpacing, float columnSpacing) {
  rowSpacing_ = rowSpacing;
  columnSpacing_ = columnSpacing;
  if (listView_) listView_->setItemsMargin(rowSpacing);
}

PlayerCardUISoldierCell* PlayerCardUISoldierList::getItem(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= cells_.size()) return nullptr;
  return cells_[static_cast<size_t>(index)];
}

void PlayerCardUISoldierList::setSoldierData(std::vector<PlayerCardUISoldierCellData> items) {
  if (!listView_) return;
  // A different count changes the rows, so the old ones are dropped. cells_ must be cleared
  // together with them, because its pointers lead to cards that go away with their rows.
  if (!items_.empty() && items.size() != items_.size()) {
    listView_->removeAllItems();
    cells_.clear();
  }
  items_ = std::move(items);
  const size_t columns = static_cast<size_t>(columns_);
  // Rounds up to take in a last, partly filled row: 7 cards in 3 columns make 3 rows.
  const size_t rows = items_.size() / columns + (items_.size() % columns ? 1 : 0);
  if (listView_->getItems().empty()) {
    buildRows(rows);
  } else {
    for (size_t i = 0; i < cells_.size() && i < items_.size(); ++i) cells_[i]->setCellData(items_[i]);
  }
  // The check also keeps rows at 0 out, where the unsigned rows - 1 would wrap to a huge number.
  // Three rows of 420 with spacing 35 are 1260 + 70 = 1330 high, and the list bounces only if its
  // view is lower than that.
  if (!listView_->getItems().empty()) {
    const int total = static_cast<int>(static_cast<float>(static_cast<int>(static_cast<float>(rows) * cellSize_.height)) +
                                       static_cast<float>(rows - 1) * rowSpacing_);
    listView_->setBounceable(static_cast<float>(total) > listView_->getViewSize().height);
  }
}

void PlayerCardUISoldierList::buildRows(size_t rows) {
  ++builds_;
  const size_t columns = static_cast<size_t>(columns_);
  // With cells of 330, a column gap of 55 and 3 columns, the step is 385 and the row 990 + 110 =
  // 1100 wide. The cards are centred at 165, 550 and 935, so the last one ends exactly at the
  // row's edge.
  const float step = static_cast<float>(static_cast<int>(cellSize_.width + columnSpacing_));
  const float rowWidth = static_cast<float>(columns) * cellSize_.width +
                         static_cast<float>(static_cast<int>(static_cast<float>(columns) * columnSpacing_ - columnSpacing_));
  for (size_t i = 0; i < rows; ++i) {
    engine::Node* row = engine::Node::create();
    row->setContentSize({rowWidth, cellSize_.height});
    listView_->pushBackCustomItem(row);
    for (size_t j = 0; j < columns; ++j) {
      const size_t index = i * columns + j;
      if (index >= items_.size()) break;
      PlayerCardUISoldierCell* cell = PlayerCardUISoldierCell::showUI(cellSize_);
      if (!cell) continue;
      // The style has to come before the data, since setCellData restyles the title from the
      // card's stored font.
      cell->setTitleLabelStyle(titleFont_);
      cell->setAnchorPoint({0.5f, 0.5f});
      cell->setPosition({static_cast<float>(j) * step + cellSize_.width * 0.5f, cellSize_.height * 0.5f});
      // The tag carries the index into items_, and onCellClicked hands it to the callback.
      cell->setTag(static_cast<int>(index));
      cell->setCellData(items_[index]);
      cell->setCellSize();
      cell->setNormalState();
      // Whether a card takes touches is decided here, once, so a callback set after the build does
      // not make the cards tappable. Replacing an existing callback works without a rebuild,
      // because callback_ is read at the time of the tap.
      if (callback_) {
        cell->setCallback([this](engine::Object* sender) { onCellClicked(sender); });
      } else {
        cell->setLayerTouchEnabled(false);
      }
      row->addChild(cell);
      cells_.push_back(cell);
    }
  }
  listView_->doLayout();
}

// An index out of range gives a null card, which onCellClicked ignores.
void PlayerCardUISoldierList::setSelectItem(int32_t index) { onCellClicked(getItem(index)); }

void PlayerCardUISoldierList::onCellClicked(engine::Object* sender) {
  auto* tapped = dynamic_cast<PlayerCardUISoldierCell*>(sender);
  if (!tapped) return;
  // All marks are cleared before the tapped card gets its own, so at most one card is selected.
  // With the select state off no mark changes, but the callback still runs.
  if (selectState_) {
    for (PlayerCardUISoldierCell* cell : cells_) cell->setSelectState(false);
    tapped->setSelectState(true);
  }
  if (callback_) callback_(tapped->getTag());
}
