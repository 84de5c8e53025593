/*
 * Fills a card whose nodes come from a layout file and reports taps on it. Loading binds the named
 * nodes to the members first, then onNodeLoaded sets fonts, hides the type slots and hooks up the
 * button; updateCellData can then be called again and again with fresh figures. Each update sets
 * the slots, colours and heights anew, so nothing depends on the update before it. A node the
 * layout lacks stays null and its part of the card is skipped.
 */
#include "ui/Panels/battleUI/ViewerCell.h"

#include <cstdio>
#include <cstring>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "battle/unit/Unit.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/ItemInfo.h"
#include "foundation/ItemTypes.h"

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kRedOutline(220, 72, 72);
const engine::Color3B kBlueOutline(72, 148, 220);

// Font colour is white throughout; the outline colour counts just for labels that ask for an
// outline. A null label is passed over, so callers need not check their layout members.
void styleLabel(engine::Label* label, int size, bool outline, engine::Color3B outlineColour) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, kWhite, outline, outlineColour, false);
  setLabelStyle(label, style, false, engine::Color3B(), 0);
}

// A frame that is not in the cache leaves the sprite with the picture it had, so a missing icon
// does not blank the slot.
void setFrame(engine::Sprite* sprite, const char* frame) {
  if (sprite && engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) sprite->setSpriteFrame(frame);
}

}  // namespace

ViewerCell* ViewerCell::create() { return engine::createAutoreleased<ViewerCell>(); }

ViewerCell* ViewerCell::showUI() {
  return dynamic_cast<ViewerCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new ViewerCellLoader(), engine::Director::getInstance()->getWinSize()));
}

bool ViewerCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "cellBgSp_", engine::NineSliceSprite, cellBgSp_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "dotColorSp_", engine::Sprite, dotColorSp_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "playerNameLabel_", engine::Label, playerNameLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "soldierNode_", engine::Node, soldierNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "soldierNumLabel_", engine::Label, soldierNumLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "goldLabel_", engine::Label, goldLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "crystalLabel_", engine::Label, crystalLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "populationLabel_", engine::Label, populationLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "slash1_", engine::Sprite, slash1_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "slash2_", engine::Sprite, slash2_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "cellBtn_", engine::ControlButton, cellBtn_);
  // The layout counts its slots from 1 and the arrays from 0: k = 12 asks for "typeNode12" and
  // fills index 11. The longest name, "typeNumLabel12", has 14 characters and fits the buffer with
  // its end mark.
  for (int k = 1; k <= kTypeSlots; ++k) {
    char name[24];
    std::snprintf(name, sizeof name, "typeNode%d", k);
    IV_LAYOUT_ASSIGN_MEMBER(this, name, engine::Node, typeNodes_[static_cast<size_t>(k - 1)]);
    std::snprintf(name, sizeof name, "typeIco%d", k);
    IV_LAYOUT_ASSIGN_MEMBER(this, name, engine::Sprite, typeIcons_[static_cast<size_t>(k - 1)]);
    std::snprintf(name, sizeof name, "typeNumLabel%d", k);
    IV_LAYOUT_ASSIGN_MEMBER(this, name, engine::Label, typeNumLabels_[static_cast<size_t>(k - 1)]);
  }
  return false;
}

void ViewerCell::onNodeLoaded(engine::Node* node, const engine::NodeLoader* /*loader*/) {
  // The card takes the size of the loaded node in place of the window size it was loaded with, so
  // that a row of cards can be laid out by their real widths.
  if (node) setContentSize(node->getContentSize());
  styleLabel(playerNameLabel_, 26, true, kBlueOutline);
  for (engine::Label* label : {goldLabel_, crystalLabel_, populationLabel_, soldierNumLabel_}) {
    styleLabel(label, 25, false, engine::Color3B());
  }
  for (engine::Node* slot : typeNodes_) {
    if (slot) slot->setVisible(false);
  }
  if (cellBtn_) {
    cellBtn_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onSelectClicke(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

void ViewerCell::updateCellData(ViewerCellInfo info) {
  playerId_ = info.playerId;
  if (playerNameLabel_) playerNameLabel_->setString(info.name);
  if (dotColorSp_) dotColorSp_->setColor(Unit::getColorByColorId(info.colorId));
  if (goldLabel_) goldLabel_->setString(std::to_string(info.gold));
  if (crystalLabel_) crystalLabel_->setString(std::to_string(info.crystal));
  if (populationLabel_) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", info.population, info.populationMax);
    populationLabel_->setString(text);
  }
  if (soldierNumLabel_) soldierNumLabel_->setString(std::to_string(info.soldierTotal));
  if (cellBgSp_) {
    // The preferred size is saved and put back around the frame swap, so changing the team picture
    // cannot change the size of the card.
    const engine::Size kept = cellBgSp_->getPreferredSize();
    setFrame(cellBgSp_, info.isFirstTeam ? "viewerUI/redTeam_bg.png" : "viewerUI/blueTeam_bg.png");
    cellBgSp_->setPreferredSize(kept);
  }
  const char* slash = info.isFirstTeam ? "viewerUI/ico_slant2.png" : "viewerUI/ico_slant.png";
  setFrame(slash1_, slash);
  setFrame(slash2_, slash);
  // Replaces the blue outline that onNodeLoaded gave every name, now that the team is known.
  styleLabel(playerNameLabel_, 26, true, info.isFirstTeam ? kRedOutline : kBlueOutline);
  int shown = 0;
  for (int k = 0; k < kTypeSlots; ++k) {
    engine::Node* slot = typeNodes_[static_cast<size_t>(k)];
    const int32_t type = info.typeIds[static_cast<size_t>(k)];
    if (!slot) continue;
    // Slots are reused between updates, so one whose type has died out must be hidden again here;
    // its old icon and count stay in it unseen.
    slot->setVisible(type > 0);
    if (type <= 0) continue;
    ++shown;
    if (engine::Sprite* icon = typeIcons_[static_cast<size_t>(k)]) {
      setFrame(icon, getItemInfoByType(ItemTypeSoldier, type, true, false).icon.c_str());
      icon->setScale(0.225f);
    }
    if (engine::Label* count = typeNumLabels_[static_cast<size_t>(k)]) {
      count->setString(std::to_string(info.typeCounts[static_cast<size_t>(k)]));
    }
  }
  // Rounds up to whole rows: 5 types give (5 + 3) / 4 = 2 rows, so the background is 2 * 60 + 145
  // = 265 high and the soldier node sits at 2 * 60 + 160 = 280. Without soldiers there are 0 rows
  // and the two base values remain.
  const int rows = (shown + kTypesPerRow - 1) / kTypesPerRow;
  if (cellBgSp_) {
    cellBgSp_->setPreferredSize(engine::Size(cellBgSp_->getPreferredSize().width,
                                             static_cast<float>(rows) * kRowHeight + kBackgroundBase));
  }
  if (soldierNode_) soldierNode_->setPositionY(static_cast<float>(rows) * kRowHeight + kSoldierNodeBase);
}

void ViewerCell::onSelectClicke(engine::Object* /*sender*/, int /*controlEvent*/) {
  // The map lives on this stack frame, so a listener has to read it during the dispatch and must
  // not keep the pointer.
  SelectData data{{"playerId", std::to_string(playerId_)}};
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kSelectEvent, &data);
}
