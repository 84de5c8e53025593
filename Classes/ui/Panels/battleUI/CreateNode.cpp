/*
 * Builds the grid of cards the player presses in battle and turns presses and deletes into order
 * requests for the battle logic. Opening the panel filters and sorts the brought unit types, lays
 * out the cards and then sets the state; building events rebuild the grid only while it is open. A
 * press collects the buildings that can take the order, picks one, raises its count of pending
 * orders and sends. A delete finds the card through its button, searches the queues and sends a
 * cancel. The press and delete rules keep no state of the panel, so other panels can share them.
 */
#include "ui/Panels/battleUI/CreateNode.h"

#include <algorithm>
#include <vector>

#include "Common/component/MenuItemBase.h"
#include "Common/component/MenuItemCheckBox.h"
#include "Common/component/UIMenu.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/scene/BattleOrderRequests.h"
#include "battle/scene/BattleScene.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Building.h"
#include "battle/unit/SoldierMake.h"
#include "battle/unit/TechnologyResearch.h"
#include "battle/unit/Unit.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGUnit.h"
#include "foundation/UnitTypeIds.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/battleUI/MenuItemBattleCard.h"
#include "ui/Panels/battleUI/MenuItemSkill.h"
#include "ui/Panels/battleUI/SoldierSelectedNode.h"

namespace {

constexpr const char* kDeleteFrame = "battleUI/createNode/item/delete.png";
const engine::Vec2 kDeleteOffset(45.0f, 62.0f);

// Null at the HUD or its player gives a null logic, which the press and delete paths check before
// they list units.
BattleLogic* logicOf(const BattleUI* hud) {
  BattlePlayer* player = hud != nullptr ? hud->getPlayer() : nullptr;
  return player != nullptr ? player->getLogic() : nullptr;
}

void send(const BattleUI* hud, const std::vector<uint8_t>& request) {
  MenuItemSkill::sendToBattle(logicOf(hud), request);
}

// Null for a unit that makes no soldiers; the scans below use that to skip it.
SoldierMake* producerOf(Unit* unit) {
  return unit != nullptr ? dynamic_cast<SoldierMake*>(unit->asProducer()) : nullptr;
}

TechnologyResearch* researcherOf(Unit* unit) {
  return unit != nullptr ? dynamic_cast<TechnologyResearch*>(unit->asResearcher()) : nullptr;
}

// The scan's end for refusals that no other building would answer otherwise:
// gold, crystal and the prerequisites.
bool endsSoldierScan(int32_t code) { return code >= SoldierMake::kNoGold && code <= SoldierMake::kNoRequiredTechnology; }
// Like the soldier test, this is a range check, so it depends on the numeric order of the refusal
// codes; a code added between the two ends would stop the scan too.
bool endsResearchScan(int32_t code) { return code >= TechnologyResearch::kNoGold && code <= TechnologyResearch::kKnown; }

// The first selected candidate, else the least loaded (the first of equals).
template <typename Load>
Unit* chooseCandidate(const std::vector<Unit*>& candidates, Load load) {
  // A selected building wins whatever its load, because the player has pointed at it.
  for (Unit* candidate : candidates) {
    if (candidate->isSelected()) return candidate;
  }
  // The list must not be empty, since front() has no first element to give then; both callers
  // return before this when nothing qualified.
  Unit* chosen = candidates.front();
  int32_t least = load(chosen);
  for (Unit* candidate : candidates) {
    const int32_t value = load(candidate);
    // The strict comparison keeps the earlier building on a tie: loads of 3, 1 and 1 choose the
    // second.
    if (value < least) {
      chosen = candidate;
      least = value;
    }
  }
  return chosen;
}

void pressSoldier(BattleUI* hud, MenuItemBattleCard* card, const CFGUnit& row, bool liveOnly) {
  BattlePlayer* player = hud->getPlayer();
  BattleLogic* logic = logicOf(hud);
  if (logic == nullptr) return;
  std::vector<Unit*> candidates;
  // This is the refusal shown when the player has no matching building at all. Otherwise each
  // building asked overwrites it, so the tip comes from the last one.
  int32_t code = SoldierMake::kNotReady;
  for (LogicUnit* listed : logic->getUnits()) {
    Unit* unit = Unit::fromLogic(listed);
    if (unit == nullptr || unit->getPlayer() != player || unit->getType() != row.buildingType) continue;
    if (liveOnly && unit->getHp() < 1) continue;
    const SoldierMake* queue = producerOf(unit);
    if (queue == nullptr) continue;
    code = queue->canAddSoldier(card->getCardID());
    // A selected building answers alone: candidates found earlier are dropped, and if it refuses,
    // the list stays empty and its own refusal is shown instead of the order going elsewhere.
    if (unit->isSelected()) {
      candidates.clear();
      if (code == SoldierMake::kAllowed) candidates.push_back(unit);
      break;
    }
    if (code == SoldierMake::kAllowed) {
      candidates.push_back(unit);
    } else if (endsSoldierScan(code)) {
      // Stops the scan but keeps the candidates found so far, so the order can still go to one of
      // them.
      break;
    }
  }
  if (candidates.empty()) {
    SoldierMake::showTips(player, code, row.buildingType, row.needId);
    return;
  }
  // The load adds orders already sent to the soldiers in the queue, so 2 in the making and 1
  // pending count as 3 and lose to a building with 2.
  Unit* chosen = chooseCandidate(candidates, [](Unit* unit) {
    const SoldierMake* queue = producerOf(unit);
    return queue->getMakingSoldierNum() + queue->getFutureMakeNum();
  });
  // Marked at once so that a quick second press sees it: with two idle barracks, the first press
  // raises the first one to 1 and the second press goes to the other, still at 0.
  producerOf(chosen)->addFutureMakeNum(1);
  send(hud, battleorders::encodeProduce(false, static_cast<int16_t>(card->getCardID()), chosen->getUnitId()));
}

// Unlike the soldier press, the scan gives a selected building no say of its own. It is preferred
// in chooseCandidate only if it can take the research; when it refuses, another building may get
// the order.
void pressTechnology(BattleUI* hud, MenuItemBattleCard* card, const CFGTechnology& row) {
  BattlePlayer* player = hud->getPlayer();
  BattleLogic* logic = logicOf(hud);
  if (logic == nullptr) return;
  std::vector<Unit*> candidates;
  int32_t code = TechnologyResearch::kNoRequiredUnit;
  for (LogicUnit* listed : logic->getUnits()) {
    Unit* unit = Unit::fromLogic(listed);
    if (unit == nullptr || unit->getPlayer() != player || unit->getType() != row.buildingType) continue;
    const TechnologyResearch* queue = researcherOf(unit);
    if (queue == nullptr) continue;
    code = queue->canAddResearch(card->getCardID());
    if (code == TechnologyResearch::kAllowed) {
      candidates.push_back(unit);
    } else if (endsResearchScan(code)) {
      break;
    }
  }
  if (candidates.empty()) {
    TechnologyResearch::showTips(player, code, row.buildingType, row.needId);
    return;
  }
  Unit* chosen = chooseCandidate(candidates, [](Unit* unit) {
    const TechnologyResearch* queue = researcherOf(unit);
    return queue->getResearchNum() + queue->getFutureResearchNum();
  });
  researcherOf(chosen)->addFutureResearchNum(1);
  send(hud, battleorders::encodeResearch(false, card->getCardID(), chosen->getUnitId()));
}

}  // namespace

// The panel is returned autoreleased, so the caller has to add it to a node or retain it to keep
// it. A failed setup releases it here and gives null.
CreateNode* CreateNode::create(BattleUI* battleUI, int16_t kind) {
  auto* panel = new CreateNode();
  if (!panel->initPanel(battleUI, kind)) {
    panel->release();
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

bool CreateNode::initPanel(BattleUI* battleUI, int16_t kind) {
  if (!init()) return false;
  battleUI_ = battleUI;
  kind_ = kind;
  // The callback captures this panel, so the listener must not outlive it.
  pushEventListener(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      Building::kDoneOrDieEvent, [this](engine::CustomEvent*) { onBuildingUpdate(); }));
  return true;
}

void CreateNode::open() {
  // An open panel is left as it is. Coming back from hidden builds the cards afresh, since the
  // base may have changed while building events were ignored.
  if (state_ != kClosed && state_ != kHidden) return;
  createMenuCard(kind_);
  state_ = kOpen;
}

void CreateNode::close() {
  if (state_ == kClosed) return;
  uncheckTab();
  state_ = kClosed;
  clearNode();
}

// Keeps the cards and leaves the open state, so a building event cannot rebuild the panel and make
// it visible again during the drag.
void CreateNode::hide() {
  if (state_ == kClosed) return;
  state_ = kHidden;
  uncheckTab();
  setVisible(false);
}

void CreateNode::uncheckTab() {
  if (battleUI_ == nullptr) return;
  MenuItemCheckBox* tab = kind_ == 1 ? battleUI_->getBuildingTab() : battleUI_->getSoldierTab();
  if (tab != nullptr) tab->setChecked(false);
}

void CreateNode::onBuildingUpdate() {
  if (state_ == kOpen) createMenuCard(kind_);
}

// The menu is emptied but kept for the next contents, while the panel node is dropped with its
// background. Its pointer has to be cleared, because initNode creates a new one only when it is
// null.
void CreateNode::clearNode() {
  setVisible(false);
  if (menu_ != nullptr) menu_->removeAllChildren();
  if (panelNode_ != nullptr) {
    panelNode_->removeFromParent();
    panelNode_ = nullptr;
  }
}

void CreateNode::initNode() {
  setVisible(true);
  if (panelNode_ == nullptr) {
    panelNode_ = engine::Node::create();
    addChild(panelNode_, 1);
  }
  if (menu_ == nullptr) {
    menu_ = UIMenu::create();
    menu_->setEnableTouchWhenMoving(false);
    menu_->setName(kind_ == 1 ? "battle_building_cards" : "battle_soldier_cards");
    addChild(menu_, 2);
  }
}

// With cells of 100 by 120, index 7 is row 1, column 1: x is 100 + 50 - 10 = 140 and y is 130 + 60
// = 190, the centre of the card.
engine::Vec2 CreateNode::cardPosition(int index, const engine::Size& cell) {
  const int row = index / kColumns;
  const int column = index % kColumns;
  return engine::Vec2(static_cast<float>(column) * cell.width + cell.width / 2.0f - kRowShift * static_cast<float>(row),
                      static_cast<float>(row) * (cell.height + kRowShift) + cell.height / 2.0f);
}

// The button is a sibling of the card in the menu, not its child, so the card must have its final
// position before this call. The link set on the card is what deleteCard later searches by.
engine::MenuItem* CreateNode::addDeleteButton(UIMenu* menu, MenuItemBattleCard* card,
                                              std::function<void(engine::MenuItem*)> callback) {
  MenuItemBase* button = MenuItemBase::create(engine::Sprite::createWithSpriteFrameName(kDeleteFrame),
                                              engine::Sprite::createWithSpriteFrameName(kDeleteFrame),
                                              std::move(callback));
  button->setSelectedActionOpen(true);
  button->setVisible(false);
  button->setPosition(card->getPosition() + kDeleteOffset);
  menu->addChild(button, 1);
  card->setItemDelete(button);
  return button;
}

void CreateNode::createMenuCard(int16_t kind) {
  clearNode();
  initNode();
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(BattleUI::kSheet);
  engine::NineSliceSprite* background = engine::NineSliceSprite::createWithSpriteFrameName(
      "battleUI/createNode/tabBG2.png", engine::Rect(39.0f, 89.0f, 114.0f, 16.0f));
  BattlePlayer* player = battleUI_ != nullptr ? battleUI_->getPlayer() : nullptr;
  // Without a player the panel stays visible but empty.
  if (player == nullptr) return;

  std::vector<const CFGUnit*> rows;
  for (const BattlePlayer::UnitUpgrade& brought : player->getUpgrades()) {
    if (const CFGUnit* row = CFGUnit::getConfig(brought.type)) rows.push_back(row);
  }
  // The stable sort keeps types with the same menu order in the order they were brought, so cards
  // do not swap places between rebuilds.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const CFGUnit* a, const CFGUnit* b) { return a->menuOrder < b->menuOrder; });
  int count = 0;
  engine::Size cell;
  for (const CFGUnit* row : rows) {
    // The ten-thousands of the id give the kind: 10003 / 10000 is 1, a building, and 20005 / 10000
    // is 2, a soldier. A need type of -1 keeps a row out of the menu.
    if (row->needType == -1 || row->id / 10000 != kind) continue;
    if (row->id == unittype::kMissileCenter && player->hasUnit(unittype::kMissileCenter, false)) continue;
    if (kind == 1 && row->needType == 1 && !player->hasUnit(row->needId, true)) continue;
    // Soldiers of the barrack are offered even without one; all others need their producing
    // building first.
    if (kind == 2 && row->buildingType != unittype::kBarrack && !player->hasUnit(row->buildingType, true)) continue;
    MenuItemBattleCard* card = MenuItemBattleCard::create(kind, nullptr, row->id, battleUI_, nullptr);
    if (card == nullptr) continue;
    card->setCallback([this](engine::MenuItem* item) { onCardClick(item); });
    // The first card sets the cell size for the whole grid.
    if (count == 0) cell = card->getContentSize();
    card->setPosition(cardPosition(count, cell));
    menu_->addChild(card);
    if (kind == 2) addDeleteButton(menu_, card, [this](engine::MenuItem* button) { onCardDelete(button); });
    card->updateProgress();
    ++count;
  }
  if (count == 0) return;
  // Eight cards of 100 by 120 give a last row of 1 and six columns, so the width is 600 + 10 = 610
  // and the height 10 + 240 = 250; the background adds 40 to each.
  const int lastRow = (count - 1) / kColumns;
  const int columns = std::min(count, kColumns);
  const float width = static_cast<float>(columns) * cell.width + kRowShift * static_cast<float>(lastRow);
  const float height = kRowShift * static_cast<float>(lastRow) + static_cast<float>(lastRow + 1) * cell.height;
  // Each higher row leans 10 points left, so the menu moves right by the shift of the top row;
  // that row then starts at the 20 point margin, half of what the background adds.
  menu_->setPosition(20.0f + kRowShift * static_cast<float>(lastRow), 20.0f);
  panelNode_->setContentSize(engine::Size(width, height));
  background->setContentSize(engine::Size(width + 40.0f, height + 40.0f));
  background->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  panelNode_->addChild(background, -2);
  setContentSize(background->getContentSize());
}

void CreateNode::onCardClick(engine::MenuItem* card) {
  pressCard(battleUI_, dynamic_cast<MenuItemBattleCard*>(card), true);
}

void CreateNode::onCardDelete(engine::MenuItem* deleteButton) { deleteCard(battleUI_, deleteButton); }

void CreateNode::pressCard(BattleUI* battleUI, MenuItemBattleCard* card, bool liveOnly) {
  if (battleUI == nullptr || card == nullptr) return;
  if (card->getType() == MenuItemBattleCard::kBuildingCard && card->getUnitRow() != nullptr) {
    // Placement starts with nothing selected, and the formation items and the soldier panel are
    // given the same empty list so that they agree with it.
    BattleUnitManager::instance(true)->unSelectAllUnits();
    const std::vector<Unit*> none;
    battleUI->formationItemsUpdate(none);
    if (battleUI->getSoldierSelectedNode() != nullptr) battleUI->getSoldierSelectedNode()->refreshForUnits(none);
    BattleLogic* logic = logicOf(battleUI);
    auto* scene = logic != nullptr ? dynamic_cast<BattleScene*>(logic->getScene()) : nullptr;
    if (scene != nullptr) scene->openOrCloseBuildingPlan(card->getCardID());
    return;
  }
  if (card->getType() == MenuItemBattleCard::kSoldierCard) {
    if (const CFGUnit* row = card->getUnitRow()) pressSoldier(battleUI, card, *row, liveOnly);
    return;
  }
  if (card->getType() == MenuItemBattleCard::kTechnologyCard) {
    if (const CFGTechnology* row = card->getTechnologyRow()) pressTechnology(battleUI, card, *row);
  }
}

void CreateNode::deleteCard(BattleUI* battleUI, engine::MenuItem* deleteButton) {
  if (deleteButton == nullptr || deleteButton->getParent() == nullptr) return;
  MenuItemBattleCard* card = nullptr;
  // Only the button is known here, so the card is found among its siblings by the link
  // addDeleteButton made.
  for (engine::Node* child : deleteButton->getParent()->getChildren()) {
    auto* candidate = dynamic_cast<MenuItemBattleCard*>(child);
    if (candidate != nullptr && candidate->getItemDelete() == deleteButton) {
      card = candidate;
      break;
    }
  }
  if (card == nullptr) return;
  if (battleUI != nullptr && card->getParent() != nullptr) {
    // The card position is relative to its parent, so the parent does the conversion to world
    // space.
    const engine::Vec2 from = card->getParent()->convertToWorldSpace(card->getPosition());
    if (card->needCoinOrCrystal(true)) battleUI->playGoldReturnAni(from, false);
    if (card->needCoinOrCrystal(false)) battleUI->playGoldReturnAni(from, true);
  }
  const bool soldier = card->getType() == MenuItemBattleCard::kSoldierCard;
  int keyType = 0;
  if (soldier && card->getUnitRow() != nullptr) keyType = card->getUnitRow()->buildingType;
  if (card->getType() == MenuItemBattleCard::kTechnologyCard && card->getTechnologyRow() != nullptr) {
    keyType = card->getTechnologyRow()->buildingType;
  }
  // Zero remains for building cards and for cards without a row, which have no queue to cancel
  // from.
  if (keyType == 0 || battleUI == nullptr) return;
  BattleLogic* logic = logicOf(battleUI);
  if (logic == nullptr) return;

  // The least advanced entry, from the longest queue among equals.
  int32_t bestBuilding = 0;
  int32_t bestRemaining = 0;
  size_t bestLength = 0;
  bool found = false;
  const auto consider = [&](Unit* building, int32_t remaining, size_t length) {
    // An entry with 9000 ms left beats one with 5000; of two with 5000, the one in a queue of 4
    // beats the one in a queue of 2. On a full tie the first found stays.
    if (!found || remaining > bestRemaining || (remaining == bestRemaining && length > bestLength)) {
      bestBuilding = building->getUnitId();
      bestRemaining = remaining;
      bestLength = length;
      found = true;
    }
  };
  const auto examine = [&](Unit* building) {
    if (soldier) {
      const SoldierMake* queue = producerOf(building);
      if (queue == nullptr) return;
      // A soldier type can stand in a queue several times, so every entry is compared; the
      // research branch stops at its first match.
      for (const SoldierMakeData& entry : queue->getQueue()) {
        if (entry.unitType == card->getCardID()) consider(building, entry.remainingMs, queue->getQueue().size());
      }
      return;
    }
    const TechnologyResearch* queue = researcherOf(building);
    if (queue == nullptr) return;
    for (const ResearchData& entry : queue->getQueue()) {
      if (entry.technologyId != card->getCardID()) continue;
      consider(building, entry.remainingMs, queue->getQueue().size());
      return;
    }
  };
  // A card bound to one building searches only that queue; otherwise all of the player's buildings
  // of the key type are searched.
  if (card->getProducer() != nullptr) {
    examine(card->getProducer());
  } else {
    for (LogicUnit* listed : logic->getUnits()) {
      Unit* unit = Unit::fromLogic(listed);
      if (unit != nullptr && unit->getPlayer() == battleUI->getPlayer() && unit->getType() == keyType) examine(unit);
    }
  }
  if (!found) return;
  if (soldier) {
    // The leading true makes this a cancel, where the press sends false. The request names the
    // type and the building, not the entry.
    send(battleUI, battleorders::encodeProduce(true, static_cast<int16_t>(card->getCardID()), bestBuilding));
  } else {
    send(battleUI, battleorders::encodeResearch(true, card->getCardID(), bestBuilding));
  }
}
