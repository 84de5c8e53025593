/*
 * Draws the players of the selection screen as rows and keeps them up to date. The first
 * `assignmentList` has to bring the players and comes after the list's content size is set,
 * because it fixes both the records and the view size. A change is written into `rows_` first and
 * then drawn from there: a swapped unit or a chosen technology redraws the rows, a confirmation
 * only its own mark. Rows are found by player id, and a row's place in `rows_` is used as its
 * index in the list view.
 */
#include "ui/Panels/hallUI/SoldiersGroup/PlayerList.h"

#include <cstdio>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/PlayerHeadUI.h"
#include "battle/unit/Unit.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ListView.h"
#include "foundation/CFGUnit.h"
#include "info/PlayerInfo.h"
#include "ui/Panels/hallUI/SoldiersGroup/UnitOrder.h"

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kOwnShadow{255, 144, 0};
constexpr engine::Color3B kOtherShadow{72, 148, 220};
constexpr const char* kIconSheet = "panel/soldierIcon.plist";
constexpr const char* kHeadSheet = "panel/generalPurpose.plist";
constexpr const char* kOwnBackground = "soldiersGroup_player_bg1.png";
constexpr const char* kOtherBackground = "soldiersGroup_player_bg2.png";

std::string framed(const char* pattern, int id) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, id);
  return name;
}

// Hides or shows the node around an icon or label, so whatever else sits in it goes along; a
// missing node or parent is skipped.
void showParent(engine::Node* node, bool shown) {
  if (node && node->getParent()) node->getParent()->setVisible(shown);
}

}  // namespace

// --- PlayerCell --------------------------------------------------------------

engine::Node* PlayerCellLoader::createNode() const {
  auto* cell = new PlayerCell();
  if (!cell->init()) {
    delete cell;
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

PlayerCell* PlayerCell::showUI() {
  return dynamic_cast<PlayerCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new PlayerCellLoader(), engine::Director::getInstance()->getWinSize()));
}

bool PlayerCell::stdSort(const CFGUnit*& a, const CFGUnit*& b) { return soldiersgroup::unitBefore(a, b); }

bool PlayerCell::onAssignCCBMenuItemSelector(engine::Object* /*target*/, const char* /*selectorName*/) { return false; }

bool PlayerCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  for (int slot = 1; slot <= kSlots; ++slot) {
    // The layout counts slots from 1 and the array from 0: `m_pSoldiers10` goes to index 9.
    const std::string name = "m_pSoldiers" + std::to_string(slot);
    IV_LAYOUT_ASSIGN_MEMBER(this, name.c_str(), engine::Sprite, m_pSoldiers[slot - 1]);
  }
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHead", PlayerHeadUI, m_pHead);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerColor", engine::Sprite, m_playerColor);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPrepareImg", engine::Sprite, m_pPrepareImg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pName", engine::Label, m_pName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCellBg", engine::Sprite, m_pCellBg);
  return false;
}

void PlayerCell::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  // Slots stay hidden until `setCellData` has an icon for them.
  for (engine::Sprite* slot : m_pSoldiers) showParent(slot, false);
}

void PlayerCell::setCellData(const ResMatchSelectList::MatchPlayer& row) {
  // Id 0 stands for an empty row: it gets the other players' background and no name.
  if (row.playerId == 0) {
    if (m_pCellBg) m_pCellBg->setSpriteFrame(kOtherBackground);
    showParent(m_pName, false);
    return;
  }
  showParent(m_pName, true);
  const std::vector<const CFGUnit*> units = soldiersgroup::sortedRows(row.units);
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kIconSheet);
  int filled = 0;
  for (const CFGUnit* unit : units) {
    // The last slot is held back for the technology, so at most 9 units are drawn.
    if (filled == kSlots - 1) break;
    engine::Sprite* slot = m_pSoldiers[filled++];
    if (!slot) continue;
    slot->setSpriteFrame(framed("soldierIcon_56_%d.png", unit->id));
    showParent(slot, true);
  }
  // The technology follows the last unit: 5 units fill indexes 0 to 4 and it takes 5; 9 units
  // leave it index 9. With 10 or more units it is not drawn.
  if (units.size() <= static_cast<size_t>(kSlots - 1)) {
    if (engine::Sprite* slot = m_pSoldiers[filled]) {
      slot->setSpriteFrame(framed("missileIcon_56_%d.png", row.skillId));
      showParent(slot, true);
    }
  }
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kHeadSheet);
  if (m_pHead) {
    // An id below 1 falls back to head 1.
    m_pHead->setHeadWithHeadId(row.head < 1 ? 1 : row.head, false);
    m_pHead->setHeadFrameWithHeadFrameId(row.headFrame, false);
    m_pHead->setHeadBg(false);
  }
  if (m_playerColor) m_playerColor->setColor(Unit::getColorByColorId(row.color));
  const bool own = row.playerId == PlayerInfo::instance(true)->getPlayerId();
  if (m_pName) {
    m_pName->setString(row.nickname);
    engine::FontDefinition style = createStrokeByArgs(18, kWhite, false, kWhite, true);
    setLabelStyle(m_pName, style, true, own ? kOwnShadow : kOtherShadow, 1);
  }
  if (m_pCellBg) m_pCellBg->setSpriteFrame(own ? kOwnBackground : kOtherBackground);
  // A state other than 1 shows as not confirmed.
  setConfirm(row.confirmState == 1);
}

void PlayerCell::setConfirm(bool confirmed) {
  if (m_pPrepareImg) {
    m_pPrepareImg->setSpriteFrame(confirmed ? "soldiersGroup_selected.png" : "soldiersGroup_normal.png");
  }
}

// --- PlayerList --------------------------------------------------------------

PlayerList* PlayerList::create() {
  auto* list = new PlayerList();
  if (!list->init()) {
    list->release();
    return nullptr;
  }
  list->autorelease();
  return list;
}

bool PlayerList::init() {
  if (!engine::Layer::init()) return false;
  list_ = engine::ListView::create();
  list_->setBounceable(false);
  list_->setItemsMargin(8.0f);
  list_->setScrollBarEnabled(false);
  list_->setDirection(engine::ScrollView::Direction::Vertical);
  addChild(list_);
  return true;
}

void PlayerList::assignmentList(std::vector<ResMatchSelectList::MatchPlayer> players) {
  // Runs once: after it `rows_` has at least three entries and is not emptied again. One player
  // gives two empty rows below the first.
  if (rows_.empty()) {
    list_->setViewSize(getContentSize());
    rows_ = std::move(players);
    while (rows_.size() < static_cast<size_t>(kLeastRows)) rows_.emplace_back();
  }
  // Cells are built only while the list view is empty; afterwards the same cells are filled again.
  if (list_->getItems().empty()) {
    for (const ResMatchSelectList::MatchPlayer& row : rows_) {
      PlayerCell* cell = PlayerCell::showUI();
      if (!cell) continue;
      cell->setCellData(row);
      // The wrapper takes the cell's size, so the list view has an item of the right height;
      // `getCell` reaches the cell as its first child.
      engine::Node* item = engine::Node::create();
      item->setContentSize(cell->getContentSize());
      item->addChild(cell);
      list_->pushBackCustomItem(item);
    }
    list_->doLayout();
    return;
  }
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (PlayerCell* cell = getCell(i)) cell->setCellData(rows_[i]);
  }
}

size_t PlayerList::getCellCount() const { return list_->getItems().size(); }

PlayerCell* PlayerList::getCell(size_t index) const {
  engine::Node* item = list_->getItem(static_cast<ssize_t>(index));
  if (!item || item->getChildren().empty()) return nullptr;
  return dynamic_cast<PlayerCell*>(item->getChildren().front());
}

// The pointer leads into `rows_`, so it holds only as long as that vector is not resized; null
// when no row holds the player.
ResMatchSelectList::MatchPlayer* PlayerList::findRow(int64_t playerId) {
  for (ResMatchSelectList::MatchPlayer& row : rows_) {
    if (row.holds(playerId)) return &row;
  }
  return nullptr;
}

void PlayerList::setConfirm(int64_t playerId, bool confirmed) {
  ResMatchSelectList::MatchPlayer* row = findRow(playerId);
  if (!row) return;
  // Stored as well as drawn, so that a later full redraw keeps the mark.
  row->confirmState = confirmed ? 1 : 0;
  if (PlayerCell* cell = getCell(static_cast<size_t>(row - rows_.data()))) cell->setConfirm(confirmed);
}

void PlayerList::updateList(const MatchMessages::UnitSwapped* swapped) {
  if (!swapped) return;
  if (ResMatchSelectList::MatchPlayer* row = findRow(swapped->playerId)) {
    for (int32_t& unit : row->units) {
      // Only the first match is replaced; without one the record stays as it is.
      if (unit == swapped->unitOut) {
        unit = swapped->unitIn;
        break;
      }
    }
  }
  // Serves as the redraw: with rows in place the argument is ignored.
  assignmentList(rows_);
}

void PlayerList::updateList(const MatchMessages::TechChosen* chosen) {
  if (!chosen) return;
  if (ResMatchSelectList::MatchPlayer* row = findRow(chosen->playerId)) row->skillId = chosen->techId;
  assignmentList(rows_);
}
