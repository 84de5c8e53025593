/*
 * Builds and refreshes one battle card, whose type picks the config table and whose id picks the
 * row behind its pictures, costs and availability. create() constructs the card and then
 * initMenuItem() fills it; the fields it stores decide which row the later methods find. Without a
 * row, setup stops after the basic sprites, so the badge and progress members stay null and no
 * refresh runs. Otherwise a repeating action polls the battle logic for counts and queues, while
 * money events recolour the costs. Touch overrides turn a long drag of a building card into a
 * placement on the battle scene, and the placing flag carries that state from move to end or
 * cancel.
 */
#include "ui/Panels/battleUI/MenuItemBattleCard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Common/component/CharacterNode.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/LogicUnit.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/MapBuildingPlan.h"
#include "battle/unit/Unit.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGUnit.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/battleUI/CreateNode.h"
#include "ui/Panels/battleUI/SoldierInfoBox.h"

namespace {

// Both coin pictures are scaled to this width, so layoutCosts() gets the same icon width whatever
// the size of the source frames.
constexpr float kCostIconWidth = 20.0f;
constexpr float kCostFontSize = 17.0f;

engine::Sprite* frame(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

// A picture of the card's id when the sheet has it, else an empty sprite.
engine::Sprite* idPicture(const char* pattern, int id) {
  char name[96];
  std::snprintf(name, sizeof name, pattern, id);
  engine::Sprite* sprite = engine::Sprite::create();
  if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name) != nullptr) sprite->setSpriteFrame(name);
  return sprite;
}

// Walks from player to logic to scene and gives null as soon as a link is missing. The
// dynamic_cast also gives null when the logic's scene is of another class, so callers need just
// one check.
BattleScene* sceneOf(const BattlePlayer* player) {
  BattleLogic* logic = player != nullptr ? player->getLogic() : nullptr;
  return logic != nullptr ? dynamic_cast<BattleScene*>(logic->getScene()) : nullptr;
}

}  // namespace

// Returns an autoreleased card, or null when the base initialisation fails; in that case release()
// drops the reference held since construction. A caller that wants to keep the card must add it to
// a parent or retain it. The node name carries the id, so card 12 can be looked up as
// "guide_battle_unitCard_12".
MenuItemBattleCard* MenuItemBattleCard::create(int16_t cardType, Unit* producer, int cardId, BattleUI* ui,
                                               Callback callback) {
  auto* card = new MenuItemBattleCard();
  if (!card->initWithCallback(std::move(callback))) {
    card->release();
    return nullptr;
  }
  card->autorelease();
  card->initMenuItem(cardType, producer, cardId, ui);
  char name[48];
  std::snprintf(name, sizeof name, "guide_battle_unitCard_%d", cardId);
  card->setName(name);
  return card;
}

// Buildings and soldiers share the unit table, so both types look up their id here.
const CFGUnit* MenuItemBattleCard::getUnitRow() const {
  return cardType_ == kBuildingCard || cardType_ == kSoldierCard ? CFGUnit::getConfig(cardId_) : nullptr;
}

// The type checks here and in getUnitRow() exclude each other, so at most one of the two rows is
// non-null. Callers rely on this when they take the unit row if present and otherwise read the
// technology row.
const CFGTechnology* MenuItemBattleCard::getTechnologyRow() const {
  return cardType_ == kTechnologyCard ? CFGTechnology::getConfig(cardId_) : nullptr;
}

// Order matters here: the type, id and player must be stored before the row lookups, and the
// sprite sheet is loaded before frames are created from it.
void MenuItemBattleCard::initMenuItem(int16_t cardType, Unit* producer, int cardId, BattleUI* ui) {
  MenuItemBase::initMenuItem(nullptr, nullptr);
  setSelectedActionOpen(true);
  pushEventListener(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      BattlePlayer::kMoneyEvent, [this](engine::CustomEvent* event) { onMoneyUpdate(event); }));
  cardType_ = cardType;
  producer_ = engine::RefPtr<Unit>(producer);
  // The UI and player are held as plain pointers, unlike the retained producer, so the card does
  // not keep them alive.
  battleUI_ = ui;
  player_ = ui != nullptr ? ui->getPlayer() : nullptr;
  cardId_ = cardId;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);

  background_ = frame("battleUI/createNode/item/bg.png");
  background_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  addChild(background_);
  const engine::Size size = background_->getContentSize();
  // The card takes the size of its background. The centre used for the overlays, the drag distance
  // and the info box position all derive from it.
  setContentSize(size);
  const engine::Vec2 centre(size.width / 2.0f, size.height / 2.0f);
  icon_ = engine::Sprite::create();
  icon_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  icon_->setPosition(5.0f, 7.0f);
  addChild(icon_);
  engine::Sprite* bottom = frame("battleUI/createNode/item/bottomBG.png");
  bottom->setPosition(centre);
  addChild(bottom);
  selectedFrame_ = frame("battleUI/createNode/item/selected.png");
  selectedFrame_->setAnchorPoint(engine::Vec2(0.5f, 0.55f));
  selectedFrame_->setScale(1.04f);
  selectedFrame_->setPosition(centre);
  selectedFrame_->setVisible(false);
  addChild(selectedFrame_);

  costNode_ = engine::Node::create();
  costNode_->setIgnoreAnchorPointForPosition(false);
  costNode_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  costNode_->setPosition(20.0f, 22.0f);
  addChild(costNode_);
  goldIcon_ = frame("battleUI/createNode/item/gold.png");
  crystalIcon_ = frame("battleUI/createNode/item/crystal.png");
  for (engine::Sprite* coin : {goldIcon_, crystalIcon_}) {
    const float width = coin->getContentSize().width;
    // A frame of zero width keeps its scale, which avoids a division by zero.
    if (width > 0.0f) coin->setScale(kCostIconWidth / width);
    costNode_->addChild(coin);
  }
  goldLabel_ = CharacterNode::create("");
  crystalLabel_ = CharacterNode::create("");
  for (CharacterNode* label : {goldLabel_, crystalLabel_}) {
    label->setFontSize(kCostFontSize);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    costNode_->addChild(label, 1);
  }

  const CFGUnit* unitRow = getUnitRow();
  const CFGTechnology* techRow = getTechnologyRow();
  hasRow_ = unitRow != nullptr || techRow != nullptr;
  // Leaving here keeps the badge, count and progress members null and starts no refresh action.
  // That is why the show methods test these pointers before use.
  if (!hasRow_) return;

  static const char* const kIcons[] = {"battleUI/createNode/building/%d.png", "battleUI/createNode/soldier/%d.png",
                                       "battleUI/createNode/technology/%d.png"};
  static const char* const kNames[] = {"battleUI/createNode/buildingName/%d.png",
                                       "battleUI/createNode/soldierName/%d.png",
                                       "battleUI/createNode/technologyName/%d.png"};
  char iconName[96];
  // The index is within the three patterns because a row exists only for types 1 to 3; type 2, for
  // example, reads entry 1, the soldier pictures.
  std::snprintf(iconName, sizeof iconName, kIcons[cardType_ - 1], cardId_);
  if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(iconName) != nullptr) {
    icon_->setSpriteFrame(iconName);
  }
  engine::Sprite* name = idPicture(kNames[cardType_ - 1], cardId_);
  name->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  name->setPosition(-15.0f, 127.0f);
  addChild(name);
  if (cardType_ == kSoldierCard && player_ != nullptr) {
    // The mark stops at the third picture: a value of 5 still shows tech3.png, and 0 shows no
    // mark.
    const int series = player_->getTechNumByUnitType(cardId_);
    if (series > 0) {
      engine::Sprite* mark = idPicture("battleUI/createNode/item/tech%d.png", std::min(series, 3));
      mark->setPosition(113.0f, 107.0f);
      addChild(mark);
    }
  }
  layoutCosts(unitRow != nullptr ? unitRow->gold : techRow->gold, unitRow != nullptr ? unitRow->crystal : techRow->crystal);
  // A null event skips the player filter, so the first colours are set at once instead of at the
  // next money event.
  onMoneyUpdate(nullptr);
  onBuildingOrTechnologyUpdate(nullptr);

  countBadge_ = frame("battleUI/createNode/item/numBG.png");
  countBadge_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  countBadge_->setPosition(9.0f, 127.0f);
  countBadge_->setVisible(false);
  addChild(countBadge_);
  countLabel_ = CharacterNode::create("x1");
  countLabel_->setFontSize(18.0f);
  countLabel_->setTextColor(engine::Color4B(224, 224, 224, 255));
  countLabel_->setPosition(23.0f, 113.0f);
  countLabel_->setVisible(false);
  addChild(countLabel_, 1);
  // Building cards have no progress display, so these members stay null for them and
  // showProgress() passes over them.
  if (cardType_ == kSoldierCard || cardType_ == kTechnologyCard) {
    const engine::Vec2 place(size.width / 2.0f, size.height / 2.0f - 7.0f);
    progressBackground_ = frame("battleUI/createNode/item/processBG.png");
    progressBackground_->setPosition(place);
    progressBackground_->setVisible(false);
    addChild(progressBackground_);
    progress_ = engine::ProgressTimer::create(frame("battleUI/createNode/item/process.png"));
    progress_->setType(engine::ProgressTimer::Type::Radial);
    progress_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    progress_->setPosition(place);
    progress_->setVisible(false);
    addChild(progress_);
    progressLabel_ = CharacterNode::create("");
    progressLabel_->setFontSize(24.0f);
    progressLabel_->setTextColor(engine::Color4B(117, 195, 255, 255));
    progressLabel_->setPosition(place);
    progressLabel_->setVisible(false);
    addChild(progressLabel_, 1);
  }
  // The action runs on the card itself and waits before each call, so the first count or progress
  // appears 0.15 s after the action starts.
  runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::DelayTime::create(kRefreshSeconds), engine::CallFunc::create([this] { updateProgress(); })})));
}

// Lays the costs out from left to right and hides a currency whose cost is below 1. With icons 20
// wide and a gold label 30 wide, the gold icon is centred at 10 and its label starts at 21, giving
// a gold width of 51. The gap makes it 54, so the crystal icon is centred at 65 and its label
// starts at 80. Hidden parts are not shown again here, so the method suits a single call on a
// fresh card.
void MenuItemBattleCard::layoutCosts(int gold, int crystal) {
  goldLabel_->setString(std::to_string(gold));
  crystalLabel_->setString(std::to_string(crystal));
  float goldWidth = 0.0f;
  if (gold >= 1) {
    const float icon = goldIcon_->getContentSize().width * goldIcon_->getScaleX();
    goldIcon_->setPosition(icon / 2.0f, 0.0f);
    goldLabel_->setPosition(icon + 1.0f, 0.0f);
    goldWidth = icon + goldLabel_->getContentSize().width + 1.0f;
  } else {
    goldIcon_->setVisible(false);
    goldLabel_->setVisible(false);
  }
  float crystalWidth = 0.0f;
  if (crystal >= 1) {
    // The gap is added only after a visible gold cost; a crystal cost alone starts at the left
    // edge.
    if (goldWidth > 0.0f) goldWidth += 3.0f;
    const float icon = crystalIcon_->getContentSize().width * crystalIcon_->getScaleX();
    const float iconX = goldWidth + icon / 2.0f + 1.0f;
    crystalIcon_->setPosition(iconX, 0.0f);
    crystalLabel_->setPosition(iconX + icon / 2.0f + 5.0f, 0.0f);
    crystalWidth = icon + crystalLabel_->getContentSize().width + 1.0f;
  } else {
    crystalIcon_->setVisible(false);
    crystalLabel_->setVisible(false);
  }
  costNode_->setContentSize(engine::Size(goldWidth + crystalWidth + 1.0f, 10.0f));
}

// Reads the visibility that layoutCosts() set, not the config row.
bool MenuItemBattleCard::needCoinOrCrystal(bool gold) const {
  const CharacterNode* label = gold ? goldLabel_ : crystalLabel_;
  return label != nullptr && label->isVisible();
}

void MenuItemBattleCard::setItemDelete(engine::MenuItem* item) { itemDelete_ = engine::RefPtr<engine::MenuItem>(item); }

void MenuItemBattleCard::onMoneyUpdate(engine::CustomEvent* event) {
  // The event carries the player whose money changed, and events of other players are ignored.
  // Null means refresh unconditionally.
  if (event != nullptr && event->getUserData() != player_) return;
  const CFGUnit* unitRow = getUnitRow();
  const CFGTechnology* techRow = getTechnologyRow();
  if (unitRow == nullptr && techRow == nullptr) return;
  const int gold = unitRow != nullptr ? unitRow->gold : techRow->gold;
  const int crystal = unitRow != nullptr ? unitRow->crystal : techRow->crystal;
  const auto colour = [](bool affordable) {
    return affordable ? engine::Color4B(255, 255, 255, 255) : engine::Color4B(255, 0, 0, 255);
  };
  // Having exactly the cost counts as affordable. Without a player the cost is red, and a currency
  // with no cost is skipped because its label is hidden.
  if (gold >= 1) goldLabel_->setTextColor(colour(player_ != nullptr && player_->getGold() >= gold));
  if (crystal >= 1) crystalLabel_->setTextColor(colour(player_ != nullptr && player_->getCrystal() >= crystal));
}

// Decides the grey state in order: the producing building first, then the prerequisite. A missing
// producer greys the card without looking further. An id or kind of 0 or less means no
// prerequisite. Kind 1 is looked up among the player's units and other positive kinds among the
// technologies. With no row or player the icon stays in colour.
void MenuItemBattleCard::onBuildingOrTechnologyUpdate(engine::CustomEvent* /*event*/) {
  const CFGUnit* unitRow = getUnitRow();
  const CFGTechnology* techRow = getTechnologyRow();
  if ((unitRow == nullptr && techRow == nullptr) || player_ == nullptr) {
    setGray(false);
    return;
  }
  const int producer = unitRow != nullptr ? unitRow->buildingType : techRow->buildingType;
  const int kind = unitRow != nullptr ? unitRow->needType : techRow->needType;
  const int prerequisite = unitRow != nullptr ? unitRow->needId : techRow->needId;
  if (producer > 0 && !player_->hasUnit(producer, true)) {
    setGray(true);
    return;
  }
  if (prerequisite <= 0 || kind <= 0) {
    setGray(false);
    return;
  }
  setGray(kind == 1 ? !player_->hasUnit(prerequisite, true) : !player_->hasTechnology(prerequisite));
}

// Touches the icon only on a change. The flag starts as false, which matches a newly created icon.
void MenuItemBattleCard::setGray(bool grey) {
  if (grey == grey_) return;
  grey_ = grey;
  if (icon_ != nullptr) icon_->setGrey(grey);
}

void MenuItemBattleCard::showCount(int count) {
  if (countBadge_ == nullptr || countLabel_ == nullptr) return;
  countBadge_->setVisible(count > 0);
  countLabel_->setVisible(count > 0);
  // The last text is remembered even while the label is hidden, so going from 2 to 0 and back to 2
  // shows the label again without setting its string.
  if (count > 0 && count != shownCount_) {
    char text[16];
    std::snprintf(text, sizeof text, "x%d", count);
    countLabel_->setString(text);
    shownCount_ = count;
  }
}

void MenuItemBattleCard::showProgress(bool shown) {
  if (progressBackground_ != nullptr) progressBackground_->setVisible(shown);
  if (progress_ != nullptr) progress_->setVisible(shown);
  if (progressLabel_ != nullptr) progressLabel_->setVisible(shown);
  // The delete button follows the progress display, so it is offered only while there is progress
  // to show.
  if (itemDelete_ != nullptr) itemDelete_->setVisible(shown);
}

// Turns time left into the filled share: 3000 ms left of 12000 gives 75 percent. The label rounds
// to the nearest second, so 2500 ms reads 3 and 400 ms reads 0.
void MenuItemBattleCard::setProgress(int32_t remainingMs, int32_t totalMs) {
  showProgress(true);
  // A total of 0 would divide by zero, so the timer then keeps its percentage while the seconds
  // are still updated.
  if (progress_ != nullptr && totalMs > 0) {
    progress_->setPercentage(100.0f - static_cast<float>(remainingMs) * 100.0f / static_cast<float>(totalMs));
  }
  const int seconds = static_cast<int>(std::lround(static_cast<double>(remainingMs) / 1000.0));
  if (progressLabel_ != nullptr && seconds != shownSeconds_) {
    progressLabel_->setString(std::to_string(seconds));
    shownSeconds_ = seconds;
  }
}

// Called by the repeating action. The player and logic checks here cover the three refresh
// methods, which use both without testing them again.
void MenuItemBattleCard::updateProgress() {
  if (!hasRow_ || player_ == nullptr || player_->getLogic() == nullptr) return;
  if (cardType_ == kBuildingCard) refreshBuildingCount();
  if (cardType_ == kSoldierCard) refreshSoldierQueue();
  if (cardType_ == kTechnologyCard) refreshResearchQueue();
}

void MenuItemBattleCard::refreshBuildingCount() {
  int count = 0;
  for (const LogicUnit* unit : player_->getLogic()->getUnits()) {
    if (unit->getPlayer() == player_ && unit->getUnitType() == cardId_) ++count;
  }
  showCount(count);
}

// Counts the queued soldiers of this id and shows the shortest time left among them: entries with
// 9000 and 4000 ms give "x2" and 4 seconds. A card bound to a producer reads that queue alone; an
// unbound one adds up the queues of all the player's buildings of the row's type.
void MenuItemBattleCard::refreshSoldierQueue() {
  const CFGUnit* row = getUnitRow();
  if (row == nullptr) return;
  int count = 0;
  int32_t least = 0;
  const auto scan = [&](LogicUnit* building) {
    const LogicProducer* queue = building != nullptr ? building->asProducer() : nullptr;
    if (queue == nullptr) return;
    for (const SoldierMakeData& entry : queue->getQueue()) {
      if (entry.unitType != cardId_) continue;
      // The first match is taken regardless of its time, because the starting value of 0 would
      // otherwise stay the minimum.
      if (count == 0 || entry.remainingMs < least) least = entry.remainingMs;
      ++count;
    }
  };
  if (producer_ != nullptr) {
    scan(producer_.get());
  } else {
    for (LogicUnit* unit : player_->getLogic()->getUnits()) {
      if (unit->getPlayer() == player_ && unit->getUnitType() == row->buildingType) scan(unit);
    }
  }
  if (count == 0) {
    showCount(0);
    showProgress(false);
    return;
  }
  showCount(count);
  setProgress(least, row->buildTime);
}

// Shows the progress of this technology, which counts only once its entry has started. A bound
// card hides the progress while the entry waits. An unbound card searches the player's
// laboratories in unit order and lets the first one holding the entry decide.
void MenuItemBattleCard::refreshResearchQueue() {
  const CFGTechnology* row = getTechnologyRow();
  if (row == nullptr) return;
  const auto firstEntry = [this](LogicUnit* lab) -> const ResearchData* {
    const LogicResearcher* queue = lab != nullptr ? lab->asResearcher() : nullptr;
    if (queue == nullptr) return nullptr;
    for (const ResearchData& entry : queue->getQueue()) {
      if (entry.technologyId == cardId_) return &entry;
    }
    return nullptr;
  };
  if (producer_ != nullptr) {
    const ResearchData* entry = firstEntry(producer_.get());
    if (entry != nullptr && entry->started) {
      setProgress(entry->remainingMs, row->researchTime);
    } else {
      showProgress(false);
    }
    return;
  }
  for (LogicUnit* unit : player_->getLogic()->getUnits()) {
    if (unit->getPlayer() != player_ || unit->getUnitType() != row->buildingType) continue;
    const ResearchData* entry = firstEntry(unit);
    if (entry == nullptr) continue;
    // Waiting in a queue: that laboratory's progress is left as it is.
    if (entry->started) setProgress(entry->remainingMs, row->researchTime);
    return;
  }
  // Reached only when none of the player's laboratories holds the technology, as the loop returns
  // at the first match.
  showProgress(false);
}

void MenuItemBattleCard::activate() { MenuItemBase::activate(); }

void MenuItemBattleCard::selected() {
  MenuItemBase::selected();
  if (selectedFrame_ != nullptr) selectedFrame_->setVisible(true);
}

void MenuItemBattleCard::unselected() {
  MenuItemBase::unselected();
  // Closes the box that longPress() may have opened, so it does not outlast the selection.
  if (battleUI_ != nullptr && battleUI_->getSoldierInfoBox() != nullptr) battleUI_->getSoldierInfoBox()->hideInfo();
  if (selectedFrame_ != nullptr) selectedFrame_->setVisible(false);
}

void MenuItemBattleCard::longPress() {
  MenuItemBase::longPress();
  if (cardType_ != kSoldierCard || battleUI_ == nullptr) return;
  SoldierInfoBox* box = battleUI_->getSoldierInfoBox();
  if (box == nullptr) return;
  // The point lies 10 above the middle of the card's top edge. It goes through world space because
  // the box is positioned in the coordinates of the battle UI, not of the card.
  const engine::Vec2 world =
      convertToWorldSpace(engine::Vec2(getContentSize().width / 2.0f, getContentSize().height + 10.0f));
  box->setPosition(battleUI_->convertToNodeSpace(world));
  box->showInfo(cardId_);
}

// Measures the finger from the card's centre in the card's own space. An offset of (120, 90) is
// exactly 150 and does not start a placement; (120, 100), about 156, does. Once started, moves
// keep dragging the preview even if the finger comes back within that distance.
void MenuItemBattleCard::onTouchMoved(engine::Touch* touch) {
  MenuItemBase::onTouchMoved(touch);
  if (cardType_ != kBuildingCard || touch == nullptr) return;
  BattleScene* scene = sceneOf(player_);
  if (scene == nullptr) return;
  const engine::Vec2 offset =
      convertToNodeSpace(touch->getLocation()) - engine::Vec2(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
  const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  if (distance > kPlaceDistance && !placing_) {
    // Set first so that the opening calls below run once per drag; later moves take the other
    // branch.
    placing_ = true;
    scene->openOrCloseBuildingPlan(0);
    scene->openOrCloseBuildingPlan(cardId_);
    scene->dragBuildingPlan(touch);
    if (battleUI_ != nullptr && battleUI_->getBuildingCardPanel() != nullptr) battleUI_->getBuildingCardPanel()->hide();
    scene->dragBuildingPlan(touch);
  } else if (placing_) {
    scene->dragBuildingPlan(touch);
  }
}

void MenuItemBattleCard::onTouchCancelled(engine::Touch* touch) {
  MenuItemBase::onTouchCancelled(touch);
  endPlacing();
}

void MenuItemBattleCard::onTouchEnded(engine::Touch* touch) {
  MenuItemBase::onTouchEnded(touch);
  endPlacing();
}

// Shared end of a drag for both lifted and cancelled touches. It passes on the type the preview
// currently holds instead of the card's own id, and does nothing to the scene when no drag was
// started or the preview holds type 0.
void MenuItemBattleCard::endPlacing() {
  if (cardType_ != kBuildingCard) return;
  BattleScene* scene = sceneOf(player_);
  if (scene != nullptr && placing_ && scene->getBuildingPlan() != nullptr) {
    const int32_t shown = scene->getBuildingPlan()->getUnitType();
    if (shown != 0) scene->openOrCloseBuildingPlan(shown);
  }
  // Cleared even when the scene or preview is gone, so the next touch has to pass the distance
  // again.
  placing_ = false;
}
