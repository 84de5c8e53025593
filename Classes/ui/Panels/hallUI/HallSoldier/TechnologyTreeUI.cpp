/*
 * Builds a unit's tree from the configuration tables and shows a price tip for a touched node.
 * setUnitType collects two lists of records, the building chain and the row below it, turns them
 * into cells in the layout's slots, and hangs the technology group under a laboratory. The layout
 * must be loaded first, since the slots are bound then. Each cell keeps its record, so
 * onCellClicked gets from the touched icon back to the cell and looks up the prices by its id and
 * kind. A record with id 0 stands for the production label.
 */
#include "ui/Panels/hallUI/HallSoldier/TechnologyTreeUI.h"

#include <algorithm>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EffectsLayer.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/Control.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGTechnologyEffect.h"
#include "foundation/CFGUnit.h"
#include "foundation/LanguageManager.h"
#include "foundation/UnitTypeIds.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"

using soldiermaterials::language;
using soldiermaterials::numbered;
using soldiermaterials::styleLabel;

namespace {

using Info = TecTreeCell::TecTreeCellInfo;
using Arrow = TecTreeCell::ArrowType;

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kTitleShadow{72, 148, 220};
const engine::Color3B kTipColour{165, 188, 228};
// Slots 0 to 3 hold the upper chain, slots 4 to 6 the lower row.
constexpr int kLowerRowStart = 4;
constexpr int16_t kBuildingOrUnit = 1;
constexpr int16_t kTechnology = 3;

// typeMark is the producing building for every record of a tree, so the mark shows only on the
// cell whose own id equals it.
Info record(int id, int16_t kind, int typeMark, int row) {
  Info info;
  info.id = id;
  info.kind = kind;
  info.typeMarkId = typeMark;
  info.row = row;
  return info;
}

bool isLab(int id) {
  return id == unittype::kBarrackLab || id == unittype::kChariotLab || id == unittype::kAircommandLab;
}

// Any other building gives 0, which setUnitType treats like an empty record.
int labOf(int building) {
  switch (building) {
    case unittype::kBarrack: return unittype::kBarrackLab;
    case unittype::kChariotFactory: return unittype::kChariotLab;
    case unittype::kAirCommand: return unittype::kAircommandLab;
    default: return 0;
  }
}

void centre(engine::Node* cell, engine::Node* slot, engine::Vec2 anchor) {
  cell->setIgnoreAnchorPointForPosition(false);
  cell->setAnchorPoint(anchor);
  const engine::Size size = slot->getContentSize();
  cell->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

}  // namespace

TechnologyTreeUI* TechnologyTreeUI::showUI() {
  return dynamic_cast<TechnologyTreeUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new TechnologyTreeUILoader(), BaseViewOption::FullScreen(kViewId)));
}

bool TechnologyTreeUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pName", engine::Label, name_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnReturn", ControlButtonBase, btnReturn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTipNode", engine::Node, tipNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTipBg", engine::NineSliceSprite, tipBg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCostLabel", engine::Label, costLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTimeLabel", engine::Label, timeLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pGold", engine::Label, gold_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCrystal", engine::Label, crystal_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTime", engine::Label, time_);
  for (int i = 0; i < kSlots; ++i) {
    IV_LAYOUT_ASSIGN_MEMBER(this, ("m_pNode" + std::to_string(i)).c_str(), engine::Node, nodes_[i]);
  }
  return false;
}

void TechnologyTreeUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  styleLabel(name_, 28, kWhite, true, kTitleShadow);
  for (engine::Label* label : {costLabel_, timeLabel_, gold_, time_, crystal_}) styleLabel(label, 22, kTipColour);
  if (tipNode_) tipNode_->setVisible(false);
  if (btnReturn_) {
    btnReturn_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onReturnClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

// The slot is not range-checked here, so callers must keep it within 0 to 6. Null means that the
// slot is unbound or the cell did not load, and callers skip that place.
TecTreeCell* TechnologyTreeUI::placeCell(int slot, int tag) {
  if (!nodes_[slot]) return nullptr;
  TecTreeCell* cell = TecTreeCell::showUI();
  if (!cell) return nullptr;
  centre(cell, nodes_[slot], engine::Vec2(0.5f, 0.5f));
  cell->setTag(tag);
  nodes_[slot]->addChild(cell);
  return cell;
}

// Searches by type and not by tag, because lower cells carry the tag -1. The technology group
// hanging in a laboratory's slot is of another type and is passed over.
TecTreeCell* TechnologyTreeUI::cellAt(int slot) const {
  if (slot < 0 || slot >= kSlots || !nodes_[slot]) return nullptr;
  for (engine::Node* child : nodes_[slot]->getChildren()) {
    if (auto* cell = dynamic_cast<TecTreeCell*>(child)) return cell;
  }
  return nullptr;
}

// Cells are only added and the container may be shifted, so a second call would build on top of
// the first. For a unit without a table row only the title is set.
void TechnologyTreeUI::setUnitType(int unitType) {
  unitType_ = unitType;
  if (name_) {
    name_->setString(LanguageManager::instance(true)->getLanguage(
        "TechnologyTreeUI_name", std::vector<std::string>{language(numbered("Unit_Name_%d", unitType))}));
  }
  const CFGUnit* unit = CFGUnit::getConfig(unitType);
  if (!unit) return;
  const int building = unit->buildingType;

  // The buildings from the root to the producing one. A prerequisite that
  // leads back into the chain ends it, so a looping table cannot hang the view.
  std::vector<Info> upper;
  if (building >= 1) {
    upper.push_back(record(building, kBuildingOrUnit, building, 1));
    // Walks from the producing building towards the root, then reverses. If 13 needs 12 and 12
    // needs 10, the list grows as 13, 12, 10 and ends as 10, 12, 13.
    for (const CFGUnit* row = CFGUnit::getConfig(building); row && row->needId >= 1;
         row = CFGUnit::getConfig(row->needId)) {
      const int id = row->needId;
      if (std::any_of(upper.begin(), upper.end(), [id](const Info& info) { return info.id == id; })) break;
      upper.push_back(record(id, kBuildingOrUnit, building, 1));
    }
    std::reverse(upper.begin(), upper.end());
  }
  std::vector<Info> lower;
  const Info empty;
  switch (unit->needType) {
    // No prerequisite: the production label follows the producing building in the upper chain, and
    // the lower row holds just the laboratory.
    case 0:
      lower.push_back(record(labOf(building), kBuildingOrUnit, building, 1));
      upper.push_back(empty);
      break;
    // A building is required: it opens the lower row and the production label follows it.
    case 1:
      lower.push_back(record(unit->needId, kBuildingOrUnit, building, 1));
      lower.push_back(empty);
      break;
    // A technology is required: its own prerequisite, the technology and the label fill up to
    // three places, exactly what the lower row has.
    case kTechnology:
      if (const CFGTechnology* technology = CFGTechnology::getConfig(unit->needId)) {
        // A technology without a prerequisite has no node before it (an id of
        // 0 would show as a second production label).
        if (technology->needId >= 1) lower.push_back(record(technology->needId, technology->needType, building, 1));
        lower.push_back(record(technology->id, kTechnology, building, 1));
      }
      lower.push_back(empty);
      break;
    default:
      lower.push_back(empty);
      break;
  }

  // The upper chain, from its end backwards into slots `rows` … 0.
  const int rows = !upper.empty() && upper.back().id == 0 ? 3 : 2;
  int slot = rows;
  for (auto it = upper.rbegin(); it != upper.rend() && slot >= 0; ++it, --slot) {
    TecTreeCell* cell = placeCell(slot, kCellTag);
    if (!cell) continue;
    if (it->id == 0) {
      cell->setProduction(Arrow::Right);
      continue;
    }
    cell->setCellData(*it);
    cell->setCellClicked([this](engine::Object* sender) { onCellClicked(sender); });
    // Slots 0 and 1 point along the chain, while the producing building in slot 2 points down to
    // the lower row.
    cell->setArrow(slot <= 1 ? Arrow::Right : Arrow::Under);
    // Iteration is reversed, so std::prev is the next node of the chain. A building followed by
    // the production label gets a right arrow as well as its downward one.
    const bool beforeEmpty = it != upper.rbegin() && std::prev(it)->id == 0;
    if (beforeEmpty) cell->setArrow(Arrow::Right);
  }

  engine::Node* labSlot = nullptr;
  for (size_t i = 0; i < lower.size() && kLowerRowStart + static_cast<int>(i) < kSlots; ++i) {
    const int at = kLowerRowStart + static_cast<int>(i);
    TecTreeCell* cell = placeCell(at, -1);
    if (!cell) continue;
    Info info = lower[i];
    info.row = 2;
    if (info.id == 0) {
      cell->setProduction(Arrow::Left);
      continue;
    }
    cell->setCellData(info);
    cell->setCellClicked([this](engine::Object* sender) { onCellClicked(sender); });
    if (i + 1 < lower.size()) cell->setArrow(Arrow::Left);
    // Tested by id, so a laboratory that is itself the unit's prerequisite also gets the group.
    if (isLab(info.id)) labSlot = nodes_[at];
  }

  if (labSlot) {
    std::vector<int> ids;
    for (const CFGTechnologyEffect& effect : CFGTechnologyEffect::rows()) {
      // Keeps technologies that affect this unit and whose id is a multiple of 10, so 120 passes
      // and 121 does not. The unit's own prerequisite is left out, as it already has a node.
      if (effect.unitType != unitType || effect.technologyId % 10 != 0 || effect.technologyId == unit->needId) continue;
      ids.push_back(effect.technologyId);
    }
    // The group has four places: the first four technologies of the table are shown.
    if (ids.size() > static_cast<size_t>(TecTreeEffectCell::kSlots)) ids.resize(TecTreeEffectCell::kSlots);
    effectCell_ = TecTreeEffectCell::showUI();
    if (effectCell_) {
      effectCell_->setIgnoreAnchorPointForPosition(false);
      // Anchored at the middle of its top edge, the group hangs downwards from the slot.
      effectCell_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
      effectCell_->setPositionX(80.0f);
      labSlot->addChild(effectCell_);
      effectCell_->setCellData(ids);
      // Has to follow setCellData, because it reaches only cells that already exist.
      effectCell_->setCellClicked([this](engine::Object* sender) { onCellClicked(sender); });
    }
  }

  // With needType 0 this is a lone building in slot 2, its label in slot 3 and one node in slot 4.
  // Slots 0 and 1 are then empty, and the shift left makes up for it.
  if (upper.size() == 2 && lower.size() == 1 && nodes_[0] && nodes_[0]->getParent()) {
    engine::Node* container = nodes_[0]->getParent();
    container->setPositionX(container->getPosition().x - 150.0f);
  }
}

void TechnologyTreeUI::onCellClicked(engine::Object* sender) {
  auto* icon = dynamic_cast<EffectsLayer*>(sender);
  if (!icon) return;
  // A second touch on the same icon closes the tip. The visibility test lets a third touch open it
  // again, since lastIcon_ is kept.
  if (icon == lastIcon_ && tipNode_ && tipNode_->isVisible()) {
    tipNode_->setVisible(false);
    return;
  }
  lastIcon_ = icon;
  // Relies on the layout placing the icon directly under its cell.
  auto* cell = dynamic_cast<TecTreeCell*>(icon->getParent());
  if (!cell) return;
  const Info info = cell->getCellData();
  // The zeros stay if the table has no row for the id, so the tip never shows the previous node's
  // figures.
  int gold = 0;
  int crystal = 0;
  int time = 0;
  if (info.kind == kBuildingOrUnit) {
    if (const CFGUnit* row = CFGUnit::getConfig(info.id)) {
      gold = row->gold;
      crystal = row->crystal;
      time = row->buildTime;
    }
  } else if (const CFGTechnology* row = CFGTechnology::getConfig(info.id)) {
    gold = row->gold;
    crystal = row->crystal;
    time = row->researchTime;
  }
  if (gold_) gold_->setString(std::to_string(gold));
  if (crystal_) {
    // Without a crystal price the label's whole parent is hidden, so the old text can stay.
    if (crystal_->getParent()) crystal_->getParent()->setVisible(crystal >= 1);
    if (crystal >= 1) crystal_->setString(std::to_string(crystal));
  }
  // Integer division drops the rest: 12500 shows as 12S and 999 as 0S.
  if (time_) time_->setString(std::to_string(time / 1000) + "S");
  if (!tipNode_) return;
  tipNode_->setVisible(true);
  engine::Node* slot = cell->getParent();
  const engine::Vec2 at = slot ? slot->getPosition() : engine::Vec2(0.0f, 0.0f);
  // A group cell's slot lies inside the group, so its position is relative to the group and not to
  // the tree; hence the separate offsets. A window height of 1040 halves to 520 and lowers the tip
  // by 545, while 1039 gives 519 and 495.
  if (info.row == 3) {
    const int halfHeight = static_cast<int>(engine::Director::getInstance()->getWinSize().height / 2.0f);
    tipNode_->setPosition(engine::Vec2(at.x - 216.0f, at.y - (halfHeight > 519 ? 545.0f : 495.0f)));
  } else {
    tipNode_->setPosition(engine::Vec2(at.x + 15.0f, at.y - 100.0f));
  }
}

void TechnologyTreeUI::onReturnClicked(engine::Object*, int) { popSelfFromViewStack(); }

engine::Node* TechnologyTreeUILoader::createNode() const { return engine::createAutoreleased<TechnologyTreeUI>(); }
