/*
 * Lays out one row per player of a battle in two columns and copies each player's figures into its
 * row. Loading the layout creates the scroll view that holds the rows, but no rows yet. The caller
 * then sets the battle logic and calls initUI, which does nothing if either the logic or the
 * scroll view is absent. Rows are added without removing earlier ones, so initUI is meant for one
 * call per screen. Nothing refreshes the rows afterwards.
 */
#include "ui/Panels/battlePlayerInfo/BattlePlayerInfoUI.h"

#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/UnitTypeIds.h"
#include "info/PlayerInfo.h"
#include "ui/Panels/battlePlayerInfo/BattlePlayerInfoCell.h"

BattlePlayerInfoUI* BattlePlayerInfoUI::create() {
  auto* screen = new BattlePlayerInfoUI();
  if (!screen->init()) {
    screen->release();
    return nullptr;
  }
  screen->autorelease();
  return screen;
}

BattlePlayerInfoUI* BattlePlayerInfoUI::showUI() {
  return dynamic_cast<BattlePlayerInfoUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new BattlePlayerInfoUILoader(), BaseViewOption::FullScreen(kViewId)));
}

bool BattlePlayerInfoUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                   engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnClose", ControlButtonBase, m_pBtnClose);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_titleImg", engine::Sprite, m_titleImg);
  return false;
}

void BattlePlayerInfoUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  // The holder is two levels down, and both the frame and the holder inside it carry tag 1. If
  // either is not found, scrollView_ stays null and initUI builds no rows.
  engine::Node* frame = getChildByTag(kHolderTag);
  engine::Node* holder = frame != nullptr ? frame->getChildByTag(kHolderTag) : nullptr;
  if (holder != nullptr) {
    scrollView_ = engine::ScrollView::create(holder->getContentSize());
    scrollView_->setName("battle_player_info_rows");
    // The content is exactly as large as the view, and touch is off, so the list does not scroll
    // by dragging. initUI reads this height back as the top edge of both columns.
    scrollView_->setContentSize(holder->getContentSize());
    scrollView_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    scrollView_->setTouchEnabled(false);
    holder->addChild(scrollView_);
  }
  if (m_titleImg != nullptr) m_titleImg->setSpriteFrame("BattlePlayerInfoUI/BattlePlayerInfoUI_title.png");
  if (m_pBtnClose != nullptr) {
    m_pBtnClose->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onControlButtonClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

// Each column has its own running y, starting at the content height and cut to whole points. With
// a height of 600 and rows 100 high, the first row of a column is at 600 - (100 + 30) = 470 and
// the second at 340.
void BattlePlayerInfoUI::initUI() {
  if (battleLogic_ == nullptr || scrollView_ == nullptr) return;
  const float top = static_cast<float>(static_cast<int>(scrollView_->getContentSize().height));
  float left = top;
  float right = top;
  const PlayerInfo* own = PlayerInfo::instance(true);
  std::vector<BattlePlayer*> listed;
  for (BattlePlayer& player : battleLogic_->getPlayers()) {
    if (player.getPlayerId() == 0) continue;
    // Putting the local player at the front makes that row the first of the left column; the
    // others keep the battle's order. Ids 7, 9 and 12 with 9 as the local player become 9, 7, 12.
    // The list holds pointers to the players, not copies, and is used only during this call.
    if (player.getPlayerId() == own->getPlayerId()) {
      listed.insert(listed.begin(), &player);
    } else {
      listed.push_back(&player);
    }
  }
  for (BattlePlayer* player : listed) {
    BattlePlayerInfoCell* cell = BattlePlayerInfoCell::showUI();
    // A row that could not be loaded leaves no gap, because its column's y has not been moved yet.
    if (cell == nullptr) continue;
    scrollView_->getContainer()->addChild(cell);
    const engine::Size size = cell->getContentSize();
    if (player->getTeam() == own->getTeam()) {
      left = static_cast<float>(static_cast<int>(left - (size.height + kRowGap)));
      cell->setPositionY(left);
    } else {
      // Only the right column needs an x: a row 500 wide is moved to 510, while rows of the left
      // column keep the x they were loaded with.
      cell->setPositionX(size.width + kColumnGap);
      right = static_cast<float>(static_cast<int>(right - (size.height + kRowGap)));
      cell->setPositionY(right);
    }
    updateCell(player, cell);
  }
}

void BattlePlayerInfoUI::updateCell(BattlePlayer* player, BattlePlayerInfoCell* cell) {
  if (player == nullptr || cell == nullptr) return;
  BattlePlayerInfoCell::BattlePlayerInfoCellInfo info;
  info.playerId = player->getPlayerId();
  info.name = player->getName();
  info.team = player->getTeam();
  info.colorId = player->getColor();
  info.headId = player->getHeadId();
  info.headFrameId = player->getHeadWindow();
  info.missileType = static_cast<int16_t>(player->getMissileType());
  info.kills = player->getKillUnitSum();
  info.losses = player->getlossesUnitSum();
  info.economy = static_cast<int64_t>(player->getCountObtainedGold());
  info.occupy = 0;
  size_t filled = 0;
  // Harvesters are passed over without using up a slot, so the remaining types close ranks. Four
  // types with a harvester in second place fill slots 0 to 2; the other slots stay 0, which the
  // row shows as hidden icons. The size test comes first, so an eleventh type cannot be written
  // past the array.
  for (int32_t type : player->getSelectUnitType()) {
    if (filled == info.unitTypes.size()) break;
    if (type == unittype::kHarvester) continue;
    info.unitTypes[filled] = type;
    info.unitFlags[filled] = 1;
    ++filled;
  }
  cell->updateCellData(info);
}

// Registered for the touch-up-inside event alone, so neither the sender nor the event needs
// checking.
void BattlePlayerInfoUI::onControlButtonClicked(engine::Object* /*sender*/, int /*controlEvent*/) {
  popSelfFromViewStack();
}
