/*
 * Shows a match's players to a spectator and patches single icons as swap and technology messages
 * arrive. setData stores the players, runs one count-down step and has setPlayerBaseInfo build a
 * row per player, with rows_ mapping the player id as text to the row. The receive methods decode
 * a message, find the row through rowOf and change its items_, the list from which the row's icon
 * grid draws through the data source methods. The technology is known in items_ only by its last
 * place, so code that adds, replaces or sorts entries has to keep it there.
 */
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupObUI.h"

#include <algorithm>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/PlayerHeadUI.h"
#include "battle/unit/Unit.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGUnit.h"
#include "info/MatchMessages.h"
#include "network/NetManager.h"
#include "network/SoundManager.h"
#include "ui/Panels/battleLoading/LoadingUI.h"
#include "ui/Panels/hallUI/SoldiersGroup/SelectionCountdown.h"
#include "ui/Panels/hallUI/SoldiersGroup/UnitOrder.h"

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kTimeShadow{3, 9, 20};
constexpr engine::Color3B kFirstShadow{220, 145, 72};
constexpr engine::Color3B kSecondShadow{72, 148, 220};
constexpr ItemStyle kIconStyle = static_cast<ItemStyle>(3);

// Finishes two-step creation for both loaders. When init fails, release gives back the reference
// that new created and the caller gets null; otherwise the node is autoreleased, so it must gain a
// parent or another holder to stay alive.
template <class T>
T* made(T* node) {
  if (!node->init()) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

// Serves the technology as well as the units, so both carry the soldier item type and the type
// cannot tell them apart.
ItemData unitItem(int id) { return ItemData{ItemTypeSoldier, id, false, true, "", 0}; }

}  // namespace

// --- A player's row ----------------------------------------------------------

engine::Node* SoldiersGroupObCellLoader::createNode() const { return made(new SoldiersGroupObCell()); }

SoldiersGroupObCell* SoldiersGroupObCell::showUI() {
  return dynamic_cast<SoldiersGroupObCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new SoldiersGroupObCellLoader(), engine::Director::getInstance()->getWinSize()));
}

// A member whose name does not occur in the layout stays null, which is why the methods below test
// each one before use.
bool SoldiersGroupObCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                    engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_bgSprite", engine::Sprite, m_bgSprite);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_head", PlayerHeadUI, m_head);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_nameLabel", engine::Label, m_nameLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_color", engine::Sprite, m_color);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNode", engine::Node, m_listNode);
  return false;
}

// Creates the icon grid with this row as its data source; without m_listNode there is no grid and
// the reload calls are skipped. Head and colour stay hidden until setData has a player to show.
void SoldiersGroupObCell::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  if (m_listNode) {
    grid_ = CollectionView::create(this, m_listNode->getContentSize());
    grid_->setDirection(engine::ScrollView::Direction::Both);
    grid_->setMinSpace(engine::Size(8.0f, 12.0f));
    grid_->setBounceable(false);
    m_listNode->addChild(grid_);
  }
  if (m_head) m_head->setVisible(false);
  if (m_color) m_color->setVisible(false);
}

// Rebuilds the row from one player. Empty unit slots (0) are dropped and the technology is
// appended last: units 5, 0, 9 with technology 3 give the items 5, 9, 3. The units keep the order
// in which they came; stdSort runs only after an update.
void SoldiersGroupObCell::setData(const ResMatchSelectList::MatchPlayer& player) {
  if (m_head) m_head->setVisible(true);
  if (m_color) m_color->setVisible(true);
  items_.clear();
  const bool first = player.team == 1;
  if (m_nameLabel) {
    m_nameLabel->setString(player.nickname);
    engine::FontDefinition style = createStrokeByArgs(25, kWhite, false, kBlack, true);
    setLabelStyle(m_nameLabel, style, true, first ? kFirstShadow : kSecondShadow, 1);
  }
  if (m_head) {
    m_head->setHeadWithHeadId(player.head, true);
    m_head->setHeadFrameWithHeadFrameId(player.headFrame, true);
  }
  if (m_color) m_color->setColor(Unit::getColorByColorId(player.color));
  if (m_bgSprite) m_bgSprite->setSpriteFrame(first ? "soldiersGroupObUI_red_bg.png" : "soldiersGroupObUI_blue_bg.png");
  for (int32_t unit : player.units) {
    if (unit != 0) items_.push_back(unitItem(unit));
  }
  items_.push_back(unitItem(player.skillId));
  // The grid learns of changes to items_ only through a reload, so this has to follow the last
  // push.
  if (grid_) grid_->reloadData();
}

// The loop bound adds 1 to i instead of subtracting 1 from the size, because size_t would wrap
// round on an empty list. With five items it visits 0 to 3 and leaves the technology at 4 alone,
// even if its id equals oldUnit.
void SoldiersGroupObCell::updateSoldier(int oldUnit, int newUnit) {
  // The technology, always last, is not a unit.
  for (size_t i = 0; i + 1 < items_.size(); ++i) {
    if (items_[i].id == oldUnit) items_[i].id = newUnit;
  }
  sortAndReload();
}

void SoldiersGroupObCell::updateSkill(int technologyId) {
  if (!items_.empty()) items_.back().id = technologyId;
  sortAndReload();
}

void SoldiersGroupObCell::stdSort() {
  // With two items or fewer there is at most one unit, so nothing needs ordering; the test also
  // keeps end() - 1 valid on an empty list. The sort stops before the last item, and being stable
  // it leaves units that compare equal in their present order.
  if (items_.size() <= 2) return;
  // A unit without a row counts as equal to every other.
  std::stable_sort(items_.begin(), items_.end() - 1, [](const ItemData& a, const ItemData& b) {
    const CFGUnit* left = CFGUnit::getConfig(a.id);
    const CFGUnit* right = CFGUnit::getConfig(b.id);
    return left && right && soldiersgroup::unitBefore(left, right);
  });
}

void SoldiersGroupObCell::sortAndReload() {
  stdSort();
  if (grid_) grid_->reloadData();
}

engine::Size SoldiersGroupObCell::itemSizeForTable(CollectionView* /*view*/) {
  return engine::Size(kItemSize, kItemSize);
}

// Reuses a cell the grid has given up and makes a new one only when there is none of the right
// type. A reused cell still shows its former icon until setItemData replaces it.
CollectionViewItem* SoldiersGroupObCell::CollectionItemAtIndex(CollectionView* view, int index) {
  auto* item = dynamic_cast<CollectionViewCommonItem*>(view->dequeueItem());
  if (!item) item = CollectionViewCommonItem::createWithCCB(engine::Size(kItemSize, kItemSize), kIconStyle);
  if (item && index >= 0 && static_cast<size_t>(index) < items_.size()) item->setItemData(items_[index]);
  return item;
}

int SoldiersGroupObCell::numberOfItemsInCollectionView(CollectionView* /*view*/) {
  return static_cast<int>(items_.size());
}

// --- The view ------------------------------------------------------------------

engine::Node* SoldiersGroupObUILoader::createNode() const { return made(new SoldiersGroupObUI()); }

SoldiersGroupObUI* SoldiersGroupObUI::showUI() {
  auto* view = dynamic_cast<SoldiersGroupObUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new SoldiersGroupObUILoader(), BaseViewOption::FullScreen(kViewId)));
  if (view) view->pushSelfToViewStack();
  return view;
}

// Callbacks and the one-second tick start before any player is known. A swap that arrives before
// setData finds rows_ empty and changes no row.
SoldiersGroupObUI::SoldiersGroupObUI() {
  g_SocketMatch.addCallback(MatchMessages::kUnitSwapped, this, &SoldiersGroupObUI::recvSelectUnit);
  g_SocketMatch.addCallback(MatchMessages::kTechChosen, this, &SoldiersGroupObUI::recvSelectTech);
  schedule(&SoldiersGroupObUI::WaitTime, 1.0f);
}

SoldiersGroupObUI::~SoldiersGroupObUI() {
  // The socket was given this object as the callback target, so it has to forget it before the
  // view is gone.
  g_SocketMatch.removeCallback(this);
  unschedule(&SoldiersGroupObUI::WaitTime);
}

bool SoldiersGroupObUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTime", engine::Label, m_pTime);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNumImg", engine::Sprite, m_pNumImg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_leftNode", engine::Node, m_leftNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rightNode", engine::Node, m_rightNode);
  return false;
}

void SoldiersGroupObUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/buildIcon.plist");
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/soldiersGroup.plist");
  if (m_pTime) {
    engine::FontDefinition style = createStrokeByArgs(50, kWhite, false, kBlack, false);
    setLabelStyle(m_pTime, style, true, kTimeShadow, 1);
  }
  SoundManager::instance(true)->playSystemSound("hallSelectArms", kSoundTypeHallMusic, 0, true);
}

void SoldiersGroupObUI::setData(std::vector<ResMatchSelectList::MatchPlayer> players, int seconds) {
  players_ = std::move(players);
  seconds_ = seconds;
  // Runs a step at once, so the time does not wait for the next tick; seconds_ must be set before
  // it.
  WaitTime(0.0f);
  setPlayerBaseInfo(players_);
}

void SoldiersGroupObUI::setPlayerBaseInfo(const std::vector<ResMatchSelectList::MatchPlayer>& players) {
  if (m_leftNode) m_leftNode->removeAllChildren();
  if (m_rightNode) m_rightNode->removeAllChildren();
  rows_.clear();
  std::vector<SoldiersGroupObCell*> left;
  std::vector<SoldiersGroupObCell*> right;
  for (const ResMatchSelectList::MatchPlayer& player : players) {
    SoldiersGroupObCell* row = SoldiersGroupObCell::showUI();
    if (!row) continue;
    row->setData(player);
    rows_[std::to_string(player.playerId)] = row;
    (player.team == 1 ? left : right).push_back(row);
  }
  // The first row of whichever side has players gives the height for all rows, so both columns
  // assume rows of equal height.
  const std::vector<SoldiersGroupObCell*>& first = left.empty() ? right : left;
  const float height = first.empty() ? 0.0f : first.front()->getContentSize().height;
  if (height == 0.0f || !m_leftNode || !m_rightNode) return;
  const float width = m_leftNode->getContentSize().width;
  const auto place = [&](engine::Node* column, const std::vector<SoldiersGroupObCell*>& rows) {
    const size_t n = rows.size();
    // Each column is as tall as its rows and the gaps between them: three rows of height 100 give
    // 3 * 100 + 2 * 17 = 334. An empty column is handled apart because n - 1 would wrap round for
    // n = 0.
    column->setContentSize(engine::Size(
        width, n == 0 ? 0.0f : static_cast<float>(n) * height + static_cast<float>(n - 1) * kRowGap));
    for (size_t i = 0; i < n; ++i) {
      rows[i]->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
      rows[i]->setIgnoreAnchorPointForPosition(false);
      // Rows stack upwards from the bottom edge, the first player lowest: with height 100 they
      // stand at 0, 117 and 234. This relies on the bottom centre anchor set above.
      rows[i]->setPosition(width / 2.0f, static_cast<float>(i) * (height + kRowGap));
      column->addChild(rows[i]);
    }
  };
  place(m_leftNode, left);
  place(m_rightNode, right);
}

SoldiersGroupObCell* SoldiersGroupObUI::rowOf(int64_t playerId) const {
  auto found = rows_.find(std::to_string(playerId));
  return found == rows_.end() ? nullptr : found->second.get();
}

void SoldiersGroupObUI::recvSelectUnit(void* message, unsigned length) {
  MatchMessages::UnitSwapped swapped;
  if (!MatchMessages::readUnitSwapped(message, length, swapped)) return;
  if (SoldiersGroupObCell* row = rowOf(swapped.playerId)) row->updateSoldier(swapped.unitOut, swapped.unitIn);
}

void SoldiersGroupObUI::recvSelectTech(void* message, unsigned length) {
  MatchMessages::TechChosen chosen;
  if (!MatchMessages::readTechChosen(message, length, chosen)) return;
  // The loading screen is told for every decoded choice, before the row lookup, so it gets the
  // technology even when the player has no row here.
  LoadingUI::updateSkillId(chosen.playerId, chosen.techId);
  if (SoldiersGroupObCell* row = rowOf(chosen.playerId)) row->updateSkill(chosen.techId);
}

void SoldiersGroupObUI::WaitTime(float /*dt*/) { soldiersgroup::countdownStep(seconds_, m_pTime, m_pNumImg); }
