/*
 * Shows the selected soldiers as one entry per unit type in a panel that slides in and out, with a
 * box that orders them to hold their position. A refresh takes a new selection, keeps a reference
 * to each unit, rebuilds the entries and opens or closes the panel. Between refreshes, death
 * events thin out the list, and a repeating action sets the hold box from the units' real state.
 * Tapping an entry narrows the selection to that type and leads back into a refresh. The slide
 * state decides whether an open or close request still has something to do.
 */
#include "ui/Panels/battleUI/SoldierSelectedNode.h"

#include <cmath>
#include <map>

#include "Common/component/MenuItemCheckBox.h"
#include "Common/component/UIMenu.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSetting.h"
#include "battle/scene/BattleOrderRequests.h"
#include "battle/scene/BattleScene.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Unit.h"
#include "battle/unit/UnitDieEvent.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/battleUI/MenuItemSmallFormation.h"
#include "ui/Panels/battleUI/MenuItemSkill.h"

namespace {

BattleLogic* logicOf(const BattleUI* hud) {
  BattlePlayer* player = hud != nullptr ? hud->getPlayer() : nullptr;
  return player != nullptr ? player->getLogic() : nullptr;
}

// Without a HUD, player or logic the answer is false, so callers go on as in normal play.
bool catchingUp(const BattleUI* hud) {
  const BattleLogic* logic = logicOf(hud);
  return logic != nullptr && logic->isRecovering();
}

}  // namespace

SoldierSelectedNode* SoldierSelectedNode::create(BattleUI* battleUI) {
  auto* node = new SoldierSelectedNode();
  if (!node->init() || !node->initView(battleUI)) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

SoldierSelectedNode::~SoldierSelectedNode() { releaseUnits(); }

bool SoldierSelectedNode::initView(BattleUI* battleUI) {
  battleUI_ = battleUI;
  // Lets the fade in slide() reach the children and not just this node.
  setCascadeOpacityEnabled(true);
  pushEventListener(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      kEventUnitDie, [this](engine::CustomEvent* event) {
        // The record of the dead unit and its killer.
        const auto* record = event != nullptr ? static_cast<const UnitDieEvent*>(event->getUserData()) : nullptr;
        if (record != nullptr) onUnitDie(record->dead);
      }));
  // The sprites below are looked up by frame name, so the sheet must be loaded first.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(BattleUI::kSheet);
  background_ = engine::NineSliceSprite::createWithSpriteFrameName("battleUI/soldierSelected/bg1.png",
                                                                   engine::Rect(14.0f, 14.0f, 20.0f, 20.0f));
  background_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  addChild(background_);
  setContentSize(background_->getContentSize());
  menu_ = UIMenu::create();
  menu_->setName("battle_soldier_selected_menu");
  menu_->setEnableTouchWhenMoving(false);
  menu_->setCascadeOpacityEnabled(true);
  menu_->setPosition(kGap, kGap);
  addChild(menu_);
  UIMenu* holdMenu = UIMenu::create();
  addChild(holdMenu);
  holdItem_ = MenuItemCheckBox::create(engine::Sprite::createWithSpriteFrameName("battleUI/soldierSelected/H.png"),
                                       engine::Sprite::createWithSpriteFrameName("battleUI/soldierSelected/H2.png"),
                                       [this](engine::MenuItem* box) { onH(box); });
  holdItem_->setName("battle_soldier_selected_hold");
  holdItem_->setSelectedActionOpen(true);
  holdItem_->setVisible(false);
  const engine::Size box = holdItem_->getContentSize();
  // Positions the item by its centre: a 40 by 40 box goes to x 18, y 137, so its left edge is 2
  // points outside the panel and its bottom edge at 117.
  holdItem_->setPosition(box.width / 2.0f - 2.0f, 117.0f + box.height / 2.0f);
  holdMenu->addChild(holdItem_);
  // A unit's status can change without a tap here, so the box is brought up to date at a fixed
  // interval. This action does not carry the slide's tag and so survives a new slide.
  runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::DelayTime::create(kHoldSeconds), engine::CallFunc::create([this] { updateH(); })})));
  return true;
}

// Drops the one reference held per listed unit. The list is emptied first, so anything that runs
// during a release finds no entry that is already given up.
void SoldierSelectedNode::releaseUnits() {
  std::vector<Unit*> listed;
  listed.swap(units_);
  for (Unit* unit : listed) unit->release();
}

std::vector<MenuItemSmallFormation*> SoldierSelectedNode::getItems() const {
  std::vector<MenuItemSmallFormation*> items;
  for (engine::Node* child : menu_->getChildren()) {
    if (auto* item = dynamic_cast<MenuItemSmallFormation*>(child)) items.push_back(item);
  }
  return items;
}

// The given list must not be units_ itself, since that is emptied first, and its units need
// another owner until they are retained again here. An empty list closes the panel but leaves the
// old entries in place, so they stay visible during the slide out.
void SoldierSelectedNode::refreshForUnits(const std::vector<Unit*>& units) {
  releaseUnits();
  // The hold box is there while the panel lists soldiers to hold.
  holdItem_->setVisible(!units.empty());
  if (units.empty()) {
    close();
    return;
  }
  menu_->removeAllChildren();
  std::map<int32_t, int> perType;
  for (Unit* unit : units) {
    unit->retain();
    units_.push_back(unit);
    ++perType[unit->getType()];
  }
  // Counts descending: a type goes after an entry of at least its count.
  std::vector<std::pair<int32_t, int>> ordered;
  // Types come in ascending order from the map. Counts 3, 5 and 3 for types 1, 2 and 3 give type
  // 1, then 2 in front of it, then 3 at the end: 2, 1, 3.
  for (const auto& entry : perType) {
    if (ordered.empty() || ordered.back().second >= entry.second) {
      ordered.push_back(entry);
      continue;
    }
    // A place is sure to be found, because the last entry has a smaller count than the new one. A
    // type that ties with an entry here goes in front of it.
    for (auto at = ordered.begin(); at != ordered.end(); ++at) {
      if (at->second <= entry.second) {
        ordered.insert(at, entry);
        break;
      }
    }
  }
  engine::Size item;
  size_t last = 0;
  for (size_t i = 0; i < ordered.size() && i < kMostItems; ++i) {
    MenuItemSmallFormation* entry = MenuItemSmallFormation::create(ordered[i].first, ordered[i].second);
    if (entry == nullptr) continue;
    entry->setCallback([this](engine::MenuItem* pressed) { onClick(pressed); });
    item = entry->getContentSize();
    // Entries fill a column before the next one starts: index kRows is the first of the second
    // column. Half the size is added because positions are centres.
    const float column = static_cast<float>(i / kRows);
    const float row = static_cast<float>(i % kRows);
    entry->setPosition(column * (item.width + kGap) + item.width / 2.0f,
                       row * (item.height + kGap) + item.height / 2.0f);
    menu_->addChild(entry);
    last = i;
  }
  // This is the number of gaps between columns, one less than the columns: with last below kRows
  // it is 0, which makes the menu one item wide without a gap.
  const float columns = static_cast<float>(last / kRows);
  const engine::Size menuSize((columns + 1.0f) * item.width + columns * kGap, kRows * item.height + 3.0f * kGap);
  menu_->setContentSize(menuSize);
  menu_->setPosition(kGap, kGap);
  const engine::Size panel(menuSize.width + 30.0f, menuSize.height + 20.0f);
  setContentSize(panel);
  background_->setPreferredSize(panel);
  open();
}

// Moves and fades at the same time, at a fixed speed, so a slide turned round halfway takes just
// the time for the way back. Stopping the old slide also drops its final callback; otherwise a
// replaced closing could still hide the panel and write its end state after opening had begun.
void SoldierSelectedNode::slide(float x, int32_t state, int32_t endState, uint8_t opacity, bool hideAtEnd) {
  stopAllActionsByTag(kSlideTag);
  state_ = state;
  const float seconds = std::fabs(x - getPositionX()) / kSlideSpeed;
  engine::Action* move = engine::Spawn::create(
      {engine::Sequence::create({engine::MoveTo::create(seconds, engine::Vec2(x, getPositionY())),
                                 engine::CallFunc::create([this, endState, hideAtEnd] {
                                   if (hideAtEnd) setVisible(false);
                                   state_ = endState;
                                 })}),
       engine::FadeTo::create(seconds, opacity)});
  move->setTag(kSlideTag);
  runAction(move);
}

void SoldierSelectedNode::open() {
  if (state_ == kOpen || state_ == kOpening) return;
  // With the switch off, the slide and its state still advance but visibility is left as it is.
  if (BattleSetting::instance(true)->getSwitch(2)) setVisible(true);
  slide(kOpenX, kOpening, kOpen, 255, false);
}

void SoldierSelectedNode::close() {
  if (state_ == kClosed || state_ == kClosing) return;
  slide(kClosedX, kClosing, kClosed, 0, true);
}

void SoldierSelectedNode::onClick(engine::MenuItem* item) {
  auto* entry = dynamic_cast<MenuItemSmallFormation*>(item);
  if (entry == nullptr) return;
  // The HUD calls below can change what holds this node, so a reference keeps it alive until the
  // end.
  engine::RefPtr<SoldierSelectedNode> keep(this);
  // Read now because the refresh below removes the entries, the pressed one among them.
  const bool doubleTap = entry->isDoubleClick();
  std::vector<Unit*> narrowed;
  for (Unit* unit : units_) {
    if (unit->getType() == entry->getUnitType() && unit->getHp() > 0) narrowed.push_back(unit);
  }
  BattleUnitManager* manager = BattleUnitManager::instance(true);
  manager->unSelectAllUnits();
  // Without feedback the manager announces nothing: the HUD refreshes here.
  manager->setSelectUnits(narrowed, 0);
  if (battleUI_ != nullptr) {
    battleUI_->formationItemsUpdate(narrowed);
    refreshForUnits(narrowed);
  }
  if (!doubleTap) return;
  auto* scene = logicOf(battleUI_) != nullptr ? dynamic_cast<BattleScene*>(logicOf(battleUI_)->getScene()) : nullptr;
  if (scene != nullptr) scene->gotoUnitSelected();
}

// Works on the manager's current selection, not on units_. If one of three soldiers is not
// holding, the order is to hold and goes to all three; if all three hold, it releases them. The
// box shows the ordered state at once, and updateH later sets it from the actual one.
void SoldierSelectedNode::onH(engine::MenuItem* /*box*/) {
  std::vector<int32_t> ids;
  bool allHold = true;
  for (const Unit* soldier : BattleUnitManager::instance(true)->getSelSoldier()) {
    ids.push_back(soldier->getUnitId());
    if (soldier->getFightStatus() != kFightHold) allHold = false;
  }
  if (ids.empty()) {
    holdItem_->setChecked(false);
    return;
  }
  MenuItemSkill::sendToBattle(logicOf(battleUI_), battleorders::encodeHold(!allHold, ids));
  holdItem_->setChecked(!allHold);
}

// Checked just when there is a living selected soldier and no living one does otherwise; dead ones
// are passed over. A selection with nobody alive therefore unchecks the box.
void SoldierSelectedNode::updateH() {
  if (catchingUp(battleUI_) || !isVisible()) return;
  bool hold = false;
  for (const Unit* soldier : BattleUnitManager::instance(true)->getSelSoldier()) {
    if (soldier->getHp() <= 0) continue;
    if (soldier->getFightStatus() != kFightHold) {
      hold = false;
      break;
    }
    hold = true;
  }
  holdItem_->setChecked(hold);
}

void SoldierSelectedNode::onUnitDie(const Unit* dead) {
  if (dead == nullptr || catchingUp(battleUI_) || battleUI_ == nullptr) return;
  if (dead->getPlayer() != battleUI_->getPlayer() || dead->getUnitClass() != kUnitClassSoldier) return;
  // Units that stay are moved over with the reference they already have, so they are neither
  // retained nor released again. Others found at zero HP leave along with the reported one.
  std::vector<Unit*> kept;
  for (Unit* unit : units_) {
    if (unit == dead || unit->getHp() <= 0) {
      unit->release();
    } else {
      kept.push_back(unit);
    }
  }
  units_.swap(kept);
  if (units_.empty()) {
    holdItem_->setVisible(false);
    close();
    return;
  }
  // The entries come as a separate vector, so taking one out of the menu does not disturb the
  // loop. The remaining entries keep their places until the next refresh.
  for (MenuItemSmallFormation* entry : getItems()) {
    if (entry->getUnitType() != dead->getType()) continue;
    if (entry->getNum() < 2) {
      entry->removeFromParent();
    } else {
      entry->setNum(entry->getNum() - 1);
    }
    break;
  }
}
