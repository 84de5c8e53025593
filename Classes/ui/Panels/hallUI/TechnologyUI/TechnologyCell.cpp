/*
 * Draws one tile of the technology list from the record that its index names in the shared
 * `TechnologyInfo` store. The list gives the tile its index through `setCellData`; after that a
 * cell event carrying the selected index makes it compare, set its highlight and redraw. Both ways
 * end in `updateCellData`, which reads the store afresh, so a tile keeps no copy of its record. A
 * change in the store shows up on a tile only at its next `setCellData` or cell event.
 */
#include "ui/Panels/hallUI/TechnologyUI/TechnologyCell.h"

#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/base/Integer.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "foundation/NodeHelpers.h"
#include "info/TechnologyInfo.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"

using soldiermaterials::language;
using soldiermaterials::numbered;
using soldiermaterials::styleLabel;

namespace {
const engine::Color3B kTitleColour{194, 212, 234};
const engine::Color3B kResearchColour{255, 51, 51};
const engine::Color3B kGreyTitle{185, 185, 185};
const engine::Color3B kOwnedTitle{165, 188, 228};
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kSelectedShadow{97, 151, 255};
const engine::Color3B kBlack{0, 0, 0};
}  // namespace

TechnologyCell* TechnologyCell::showUI() {
  return dynamic_cast<TechnologyCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new TechnologyCellLoader(), engine::Director::getInstance()->getWinSize()));
}

TechnologyCell::TechnologyCell() {
  // The listener is registered with this tile as its owner and captures `this`, so the destructor
  // removes it by the same owner; otherwise a later event would call into a destroyed tile.
  engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      kCellEvent, [this](engine::CustomEvent* event) { onMsgCellState(event); }, this);
}

TechnologyCell::~TechnologyCell() {
  engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForOwner(this);
}

bool TechnologyCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIconBg", engine::Sprite, iconBg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMissile", engine::Sprite, missile_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTitel", engine::Label, titel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pResearch", engine::Label, research_);
  return false;
}

void TechnologyCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  styleLabel(titel_, 26, kTitleColour, true, kBlack);
  styleLabel(research_, 26, kResearchColour, true, kBlack);
  if (research_) research_->setString(language("TecResearch"));
  // The list takes the touches: a tap selects the cell's record.
  setLayerTouchEnabled(false);
}

void TechnologyCell::setCellData(int index) {
  index_ = index;
  updateCellData();
}

void TechnologyCell::onMsgCellState(engine::CustomEvent* event) {
  // The user data is cast without a check, so a sender of this event must pass an
  // `engine::Integer` or null. Null clears the highlight.
  const auto* boxed = event ? static_cast<const engine::Integer*>(event->getUserData()) : nullptr;
  selected_ = boxed && boxed->getValue() == index_;
  updateCellData();
}

void TechnologyCell::updateCellData() {
  const std::vector<TechnologyInfo::TechnologyItem> records = TechnologyInfo::instance(true)->getTechnologyList();
  // An index with no record, as after the list has shrunk, leaves the tile as it was last drawn.
  if (index_ < 0 || static_cast<size_t>(index_) >= records.size()) return;
  const TechnologyInfo::TechnologyItem& item = records[static_cast<size_t>(index_)];
  if (titel_) titel_->setString(language(numbered("Unit_Name_%d", item.id)));
  if (missile_) missile_->setSpriteFrame(numbered("technology_icon_%d.png", item.id));
  // Level -1 means not owned. A record at level 0 with no research running is drawn as owned, and
  // a running upgrade does not grey the tile.
  const bool grey = item.researchTime > 0 || item.level == -1;
  styleLabel(titel_, 26, grey ? kGreyTitle : kOwnedTitle);
  if (missile_) setNodeSpriteGray(missile_, grey);
  if (iconBg_) iconBg_->setSpriteFrame(grey ? "technology_icon_gray_bg.png" : "technology_icon_bg.png");
  if (research_) research_->setVisible(item.researchTime > 0);
  // Drawn last because it replaces the background and title style chosen above. The icon keeps its
  // grey state, so a selected technology that is not owned still has a grey missile.
  if (selected_) {
    if (iconBg_) iconBg_->setSpriteFrame("technology_icon_select_bg.png");
    styleLabel(titel_, 26, kWhite, true, kSelectedShadow);
  }
}

engine::Node* TechnologyCellLoader::createNode() const { return engine::createAutoreleased<TechnologyCell>(); }
