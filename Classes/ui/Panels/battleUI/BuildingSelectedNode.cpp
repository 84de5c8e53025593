/*
 * Shows the panel of one selected building: cards for the soldiers and technologies it offers,
 * function buttons for harvesters, main building, rally and selling, and a title over a stretched
 * background. open and close switch between a closed state 0 and an open state 1, and
 * createMenuCard builds the whole content anew whenever the building changes or a technology
 * completes. Taps read the building the panel holds, check it and send encoded orders to the
 * battle, whose events later rebuild or close the panel. The held building is reference counted,
 * while the menu, rally item and button pointers are plain and must be cleared before the children
 * go.
 */
#include "ui/Panels/battleUI/BuildingSelectedNode.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/CharacterNode.h"
#include "Common/component/MenuItemBase.h"
#include "Common/component/MenuItemCheckBox.h"
#include "Common/component/UIMenu.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/scene/BattleOrderRequests.h"
#include "battle/scene/BattleScreens.h"
#include "battle/unit/Building.h"
#include "battle/unit/Harvester.h"
#include "battle/unit/MineralFactory.h"
#include "battle/unit/SoldierMake.h"
#include "battle/unit/TechnologyResearch.h"
#include "battle/unit/Unit.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGUnit.h"
#include "foundation/LanguageManager.h"
#include "foundation/UnitTypeIds.h"
#include "ui/Panels/battleUI/BattleTips.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/battleUI/CreateNode.h"
#include "ui/Panels/battleUI/MenuItemBattleCard.h"
#include "ui/Panels/battleUI/MenuItemSkill.h"

namespace {

constexpr const char* kFunctionFolder = "battleUI/buildingSelected/functionItem/";
// An order status that keeps a harvester busy: its distance counts this much more.
constexpr float kBusyScore = 1600.0f;
constexpr float kOreReach = MineralFactory::kOreReach;

// Leaves out the square root, so the result only compares with other squared values: 3 tiles
// across and 4 down give 25, not 5.
float squaredTileDistance(const Unit* a, const Unit* b) {
  const engine::Vec2 d = a->getTile() - b->getTile();
  return d.x * d.x + d.y * d.y;
}

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

}  // namespace

BuildingSelectedNode* BuildingSelectedNode::create(BattleUI* battleUI) {
  auto* panel = new BuildingSelectedNode();
  // On failure release drops the only reference and the panel is gone. On success autorelease
  // hands that reference to the pool, so the caller must add the panel to a parent or retain it
  // before the pool drains.
  if (!panel->initPanel(battleUI)) {
    panel->release();
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

bool BuildingSelectedNode::initPanel(BattleUI* battleUI) {
  if (!init()) return false;
  battleUI_ = battleUI;
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  // Neither handler looks at the event it receives; both work from the panel's state and its held
  // building, so they must cope with events about other buildings.
  pushEventListener(events->addCustomEventListener(TechnologyResearch::kTechnologyDoneEvent,
                                                   [this](engine::CustomEvent*) { onTechnologyUpdate(); }));
  pushEventListener(
      events->addCustomEventListener(Building::kDoneOrDieEvent, [this](engine::CustomEvent*) { onBuildingUpdate(); }));
  return true;
}

// The counted reference keeps the unit object alive after it has fallen in battle, which lets
// onBuildingUpdate still read its hit points.
void BuildingSelectedNode::setBuilding(Unit* building) { building_ = engine::RefPtr<Unit>(building); }

// The same building again changes nothing. For another one the work goes through close: with A
// shown, open(B) calls close(B), which stores B, clears the content, sets the state to 0 and calls
// open(B) again to build it.
void BuildingSelectedNode::open(Unit* building) {
  if (state_ != 0) {
    if (building != building_.get()) close(building);
    return;
  }
  setBuilding(building);
  createMenuCard(building_.get());
  state_ = 1;
}

// The argument is the building to show next; null just closes. On a closed panel it is only stored
// and nothing is built.
void BuildingSelectedNode::close(Unit* building) {
  setBuilding(building);
  if (state_ == 0) return;
  // These point into the children without owning them, so they are reset before removeAllChildren
  // can free the nodes.
  rallyItem_ = nullptr;
  menu_ = nullptr;
  buttons_.clear();
  // Must be 0 before the open call below. With state 1, open would find its own building already
  // held and return, leaving an empty panel.
  state_ = 0;
  removeAllChildren();
  if (building_ != nullptr) open(building_.get());
}

// The rally item exists only for producing buildings, so others answer false here and
// cancelRallyChecked does nothing for them.
bool BuildingSelectedNode::isRallyChecked() const {
  return state_ == 1 && rallyItem_ != nullptr && rallyItem_->isChecked();
}

void BuildingSelectedNode::cancelRallyChecked() {
  if (rallyItem_ != nullptr) rallyItem_->setChecked(false);
}

// Replaces the content for the same building and leaves the state at 1. The rally item is made
// anew, so its tick is not carried over, while the main-building tick is read again from the
// building.
void BuildingSelectedNode::rebuild() {
  rallyItem_ = nullptr;
  menu_ = nullptr;
  buttons_.clear();
  removeAllChildren();
  createMenuCard(building_.get());
}

void BuildingSelectedNode::onBuildingUpdate() {
  if (state_ != 1) return;
  // A building that was merely finished has hit points left and keeps the panel open; only a
  // fallen one, or none held any more, closes it.
  if (building_ == nullptr || building_->getHp() <= 0) close(nullptr);
}

void BuildingSelectedNode::onTechnologyUpdate() {
  if (state_ != 1 || building_ == nullptr) return;
  // Rebuilds only when some technology belongs to this building type. The finished one then loses
  // its card, and others whose prerequisite it was can appear.
  for (const CFGTechnology& row : CFGTechnology::array) {
    if (row.buildingType == building_->getType()) {
      rebuild();
      return;
    }
  }
}

// The icon is a child anchored at the bottom left, so it lies over the background from the same
// corner. Items come without a callback, which the caller sets. The result may be cast to
// MenuItemCheckBox only when checkBox is true.
MenuItemBase* BuildingSelectedNode::functionButton(const char* icon, const char* icon2, bool checkBox) {
  const auto stacked = [](const char* background, const std::string& iconName) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(std::string(kFunctionFolder) + background);
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(std::string(kFunctionFolder) + iconName);
    picture->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    sprite->addChild(picture);
    return sprite;
  };
  engine::Sprite* normal = stacked("bg.png", icon);
  engine::Sprite* selected = stacked("bg2.png", icon2);
  MenuItemBase* item = checkBox ? MenuItemCheckBox::create(normal, selected, nullptr)
                                : MenuItemBase::create(normal, selected, nullptr);
  item->setSelectedActionOpen(true);
  return item;
}

// Works in the order candidates, cards, function buttons, positions, frame. Positions depend on
// the number of cards and buttons, so both groups must be complete before the buttons are placed,
// and the frame needs the last row used.
void BuildingSelectedNode::createMenuCard(Unit* building) {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(BattleUI::kSheet);
  menu_ = UIMenu::create();
  menu_->setName("battle_building_selected_menu");
  menu_->setEnableTouchWhenMoving(false);
  engine::NineSliceSprite* background = engine::NineSliceSprite::createWithSpriteFrameName(
      "battleUI/createNode/tabBG2.png", engine::Rect(39.0f, 89.0f, 114.0f, 16.0f));
  BattlePlayer* player = battleUI_ != nullptr ? battleUI_->getPlayer() : nullptr;
  if (building == nullptr || player == nullptr) return;

  std::vector<const CFGUnit*> soldiers;
  for (const CFGUnit& row : CFGUnit::rows()) {
    for (const BattlePlayer::UnitUpgrade& brought : player->getUpgrades()) {
      if (brought.type == row.id) {
        soldiers.push_back(&row);
        // One match is enough; going on would list the soldier twice if the player had two
        // upgrades of its type.
        break;
      }
    }
  }
  // Stable, so rows with equal menuOrder keep their table order and cards do not swap places
  // between rebuilds.
  std::stable_sort(soldiers.begin(), soldiers.end(),
                   [](const CFGUnit* a, const CFGUnit* b) { return a->menuOrder < b->menuOrder; });
  std::vector<const CFGTechnology*> technologies;
  for (const CFGTechnology& row : CFGTechnology::array) {
    const std::vector<int32_t>& offered = player->getTechnologyEffectIds();
    if (std::find(offered.begin(), offered.end(), row.id) != offered.end()) technologies.push_back(&row);
  }
  std::stable_sort(technologies.begin(), technologies.end(),
                   [](const CFGTechnology* a, const CFGTechnology* b) { return a->displayOrder < b->displayOrder; });
  if (building->getUnitClass() != kUnitClassBuilding) return;

  std::vector<MenuItemBattleCard*> cards;
  const auto addCard = [&](int16_t type, int id) {
    MenuItemBattleCard* card = MenuItemBattleCard::create(type, building, id, battleUI_, nullptr);
    // A card that could not be made is left out before it gets an index, so the grid has no gap.
    if (card == nullptr) return;
    card->setCallback([this](engine::MenuItem* item) { onCardClick(item); });
    cards.push_back(card);
  };
  for (const CFGUnit* row : soldiers) {
    // Integer division keeps ids 20000 to 29999: 20015 / 10000 is 2, while 30015 gives 3 and is
    // left out.
    if (row->id / 10000 == 2 && row->buildingType == building->getType()) addCard(MenuItemBattleCard::kSoldierCard, row->id);
  }
  for (const CFGTechnology* row : technologies) {
    // Researched technologies and those whose prerequisite fails get no card, so this list changes
    // as research goes on.
    if (row->buildingType == building->getType() && !player->hasTechnology(row->id) &&
        player->checkPrev(0, row->needId, row->needType)) {
      addCard(MenuItemBattleCard::kTechnologyCard, row->id);
    }
  }
  engine::Size cell;
  for (size_t i = 0; i < cards.size(); ++i) {
    MenuItemBattleCard* card = cards[i];
    if (i == 0) cell = card->getContentSize();
    card->setPosition(CreateNode::cardPosition(static_cast<int>(i), cell));
    menu_->addChild(card);
    CreateNode::addDeleteButton(menu_, card, [this](engine::MenuItem* button) { onCardDelete(button); });
    card->updateProgress();
  }

  // The function buttons.
  const bool refinery = building->getType() == unittype::kMineralFactory;
  // Null for a building without a producer, as casting a null pointer gives null; such a building
  // gets neither the main-building nor the rally box.
  const bool producer = dynamic_cast<SoldierMake*>(building->asProducer()) != nullptr;
  if (refinery) {
    const struct {
      int key;
      int tag;
      const char* name;
      const char* icon;
      const char* icon2;
    } harvesters[] = {
        {kGoldKey, kGoldHarvesterTag, "guide_btn_harvester_gold", "harvesterGold.png", "harvesterGold2.png"},
        {kCrystalKey, kCrystalHarvesterTag, "guide_btn_harvester_crystal", "harvesterCrystal.png",
         "harvesterCrystal2.png"},
    };
    for (const auto& kind : harvesters) {
      MenuItemBase* button = functionButton(kind.icon, kind.icon2, false);
      button->setCallback([this](engine::MenuItem* item) { onAllocateHarvester(item); });
      button->setTag(kind.tag);
      button->setName(kind.name);
      button->setUserObject(building);
      CharacterNode* label = CharacterNode::create("");
      label->setFontSize(17.0f);
      label->setTag(kCountLabelTag);
      label->setPosition(34.0f, 136.0f);
      button->addChild(label);
      // Filled once by hand, because the repeating action waits a full interval before its first
      // refresh and the label would stay blank until then.
      refreshHarvesterCount(button);
      button->runAction(engine::RepeatForever::create(engine::Sequence::create(
          {engine::DelayTime::create(kHarvesterRefreshSeconds),
           engine::CallFunc::create([this, button] { refreshHarvesterCount(button); })})));
      buttons_[kind.key] = button;
    }
  }
  if (producer) {
    auto* setMain = static_cast<MenuItemCheckBox*>(functionButton("setMain.png", "setMain2.png", true));
    setMain->setCallback([this](engine::MenuItem* item) { onSetMain(item); });
    setMain->setName("battle_building_set_main");
    setMain->setUserObject(this);
    setMain->setChecked(dynamic_cast<SoldierMake*>(building->asProducer())->isMainBuilding());
    buttons_[kSetMainKey] = setMain;
    rallyItem_ = static_cast<MenuItemCheckBox*>(functionButton("rally.png", "rally2.png", true));
    // No callback is set: the box only holds a tick, which isRallyChecked reads and
    // cancelRallyChecked clears.
    rallyItem_->setName("battle_building_rally");
    rallyItem_->setUserObject(this);
    buttons_[kRallyKey] = rallyItem_;
  }
  if (!BattleGuides::get().getIsNoviceSpecial()) {
    MenuItemBase* sell = functionButton("delete.png", "delete2.png", false);
    sell->setCallback([this](engine::MenuItem* item) { onDelete(item); });
    sell->setName("battle_building_sell");
    sell->setUserObject(this);
    buttons_[kSellKey] = sell;
  }

  const int n = static_cast<int>(cards.size());
  const int t = static_cast<int>(buttons_.size());
  // Buttons follow the cards directly if they fit into the row the cards end in; otherwise they
  // start a new row. Were kColumns 4, 5 cards and 2 buttons give 1 + 2 = 3, which fits, so the
  // buttons take places 5 and 6. With 7 cards it is 3 + 2 = 5, too many, so they start at place 8,
  // the first of row 2.
  const bool sameRow = n % kColumns + t <= kColumns;
  // Row of the last card, which stands when there are no buttons. Subtracting 1 keeps a full row
  // from counting as one more: with 4 columns, 8 cards end in row 1, not 2.
  int lastRow = n > 0 ? (n - 1) / kColumns : 0;
  int j = 0;
  MenuItemBase* lastButton = nullptr;
  for (const auto& entry : buttons_) {
    MenuItemBase* button = entry.second;
    const engine::Size size = button->getContentSize();
    engine::Vec2 place;
    if (sameRow) {
      place = CreateNode::cardPosition(n + j, size);
      lastRow = (n + j) / kColumns;
    } else {
      const int row = n / kColumns + 1;
      place = CreateNode::cardPosition(row * kColumns + j, size);
      lastRow = row;
    }
    button->setPosition(place);
    menu_->addChild(button);
    lastButton = button;
    ++j;
  }
  // Measures the widest row. Separate groups do not add up, so the larger one counts; the result
  // is then held between 2 and kColumns.
  const int count = sameRow ? n + t : std::max(n, t);
  if (count == 0) return;

  engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("battleUI/buildingSelected/titleBG.png");
  title->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  addChild(title, 1);
  char nameFrame[80];
  std::snprintf(nameFrame, sizeof nameFrame, "battleUI/buildingSelected/name/%d.png", building->getType());
  engine::Sprite* name = engine::Sprite::createWithSpriteFrameName(nameFrame);
  name->setPosition(title->getContentSize().width / 2.0f, title->getContentSize().height / 2.0f);
  title->addChild(name);

  const int columns = std::max(std::min(count, kColumns), 2);
  const engine::Size item = lastButton != nullptr ? lastButton->getContentSize() : cell;
  // The sideways and upward offset of the last row against the first. It widens and heightens the
  // frame, and the menu moves right by the same amount. With lastRow 2, the height is two row
  // shifts and three item heights.
  const float shift = CreateNode::kRowShift * static_cast<float>(lastRow);
  float width = static_cast<float>(columns) * item.width + shift;
  const float height = shift + static_cast<float>(lastRow + 1) * item.height;
  width = std::max(width, title->getContentSize().width);
  engine::Node* container = engine::Node::create();
  container->setPosition(20.0f, 20.0f);
  container->setContentSize(engine::Size(width, height));
  menu_->setPosition(shift, 0.0f);
  container->addChild(menu_);
  addChild(container);
  // 20 points of margin on each side, matching the container's position at (20, 20).
  const engine::Size backgroundSize(width + 40.0f, height + 40.0f);
  background->setContentSize(backgroundSize);
  background->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  addChild(background, -2);
  // The title is anchored at its bottom centre, so it overlaps the background's top edge by 10
  // points and sticks out above it.
  title->setPosition(backgroundSize.width / 2.0f, backgroundSize.height - 10.0f);
  setContentSize(backgroundSize);
}

// The button's tag picks gold or crystal, but the numbers come from the panel's building, so the
// label keeps its last text once that building is dropped. Working harvesters come first: 2 / 2
// keeps the normal colour, 3 / 2 turns red.
void BuildingSelectedNode::refreshHarvesterCount(MenuItemBase* button) const {
  auto* refinery = dynamic_cast<MineralFactory*>(building_.get());
  auto* label = dynamic_cast<CharacterNode*>(button->getChildByTag(kCountLabelTag));
  if (refinery == nullptr || label == nullptr) return;
  int goldWanted = 0;
  int goldWorking = 0;
  int crystalWanted = 0;
  int crystalWorking = 0;
  refinery->getHarvesterNum(goldWanted, goldWorking, crystalWanted, crystalWorking);
  const bool gold = button->getTag() == kGoldHarvesterTag;
  const int wanted = gold ? goldWanted : crystalWanted;
  const int working = gold ? goldWorking : crystalWorking;
  char shown[32];
  std::snprintf(shown, sizeof shown, "%d / %d", working, wanted);
  label->setString(shown);
  label->setTextColor(working <= wanted ? engine::Color4B(186, 203, 223, 255) : engine::Color4B(255, 0, 0, 255));
}

void BuildingSelectedNode::onCardClick(engine::MenuItem* card) {
  CreateNode::pressCard(battleUI_, dynamic_cast<MenuItemBattleCard*>(card), false);
}

void BuildingSelectedNode::onCardDelete(engine::MenuItem* deleteButton) {
  CreateNode::deleteCard(battleUI_, deleteButton);
}

void BuildingSelectedNode::tipRed(const char* key) const {
  BattleTips::instance(true)->addTips(text(key), 0, nullptr, nullptr, 0);
}

// Sends one more harvester to the refinery's gold or crystal. It first gathers the fields in
// reach, then picks the player's harvester with the lowest score, and shows a tip if either search
// finds nothing.
void BuildingSelectedNode::onAllocateHarvester(engine::MenuItem* button) {
  Unit* refinery = building_.get();
  BattlePlayer* player = battleUI_ != nullptr ? battleUI_->getPlayer() : nullptr;
  BattleLogic* logic = player != nullptr ? player->getLogic() : nullptr;
  if (button == nullptr || refinery == nullptr || logic == nullptr || refinery->getType() != unittype::kMineralFactory) {
    return;
  }
  const int32_t kind = button->getTag() == kGoldHarvesterTag ? 1 : 2;
  // The refinery's fields of the kind; the order goes to the last of them.
  std::vector<const Unit*> fields;
  for (const LogicUnit* listed : logic->getUnits()) {
    const Unit* unit = Unit::fromLogic(listed);
    if (unit == nullptr || unit->getUnitClass() != kUnitClassMineral || unit->getHp() < 0) continue;
    // Types below 1200 count as gold here and the rest as crystal; a field is skipped when its
    // kind differs from the button's.
    if ((unit->getType() < 1200) != (kind == 1)) continue;
    if (squaredTileDistance(unit, refinery) <= kOreReach) fields.push_back(unit);
  }
  if (fields.empty()) {
    tipRed("BattleNoMineral");
    return;
  }
  Harvester* chosen = nullptr;
  float best = 0.0f;
  for (LogicUnit* listed : logic->getUnits()) {
    auto* harvester = dynamic_cast<Harvester*>(Unit::fromLogic(listed));
    // Harvesters still being made are passed over, as are those already marked for this kind.
    if (harvester == nullptr || harvester->getPlayer() != player || harvester->getType() != unittype::kHarvester ||
        harvester->getHp() < 0 || harvester->getBuildingMaking() != nullptr || harvester->getAllocationMark() == kind) {
      continue;
    }
    const int32_t status = harvester->getFightStatus();
    // This harvester already works one of these fields, so sending it would add nothing.
    if (status == kFightAttack && std::find(fields.begin(), fields.end(), harvester->getMineral()) != fields.end()) {
      continue;
    }
    float score = squaredTileDistance(harvester, refinery);
    // The surcharge is added to a squared distance, so it equals 40 tiles only from zero. An idle
    // harvester 50 tiles away scores 2500; a busy one at 20 tiles scores 400 + 1600 = 2000 and
    // wins, but at 35 tiles it has 2825 and loses.
    if (status == kFightAttack || status == kFightRevengeAttack || status == kFightMoveWithAttack) score += kBusyScore;
    // The null test lets the first candidate in, as best starts at 0. On equal scores the one
    // listed earlier stays.
    if (chosen == nullptr || score < best) {
      chosen = harvester;
      best = score;
    }
  }
  if (chosen == nullptr) {
    tipRed("BuildTips003");
    return;
  }
  // Marked at once, without waiting for the battle's answer, so a quick second tap on the same
  // button picks another harvester. The other button may still choose this one.
  chosen->setAllocationMark(kind);
  MenuItemSkill::sendToBattle(logic, battleorders::encodeAttack(fields.back()->getUnitId(), {chosen->getUnitId()}));
  BattleTips::instance(true)->addTips(text("BuildTips002"), 1, nullptr, nullptr, 0);
}

void BuildingSelectedNode::onSetMain(engine::MenuItem* box) {
  // The box carries the panel as its user object, set in createMenuCard, and the building is taken
  // from there.
  auto* panel = box != nullptr ? dynamic_cast<BuildingSelectedNode*>(box->getUserObject()) : nullptr;
  Unit* building = panel != nullptr ? panel->getBuilding() : nullptr;
  if (building == nullptr || battleUI_ == nullptr || battleUI_->getPlayer() == nullptr) return;
  if (building->isUnderConstruction()) {
    tipRed("BuildError007");
    return;
  }
  MenuItemSkill::sendToBattle(battleUI_->getPlayer()->getLogic(), battleorders::encodeSetMain(building->getUnitId()));
}

void BuildingSelectedNode::onDelete(engine::MenuItem* /*button*/) {
  if (building_ == nullptr) return;
  if (building_->isUnderConstruction()) {
    tipRed("BuildError007");
    return;
  }
  _MsgData box;
  box.content = text("BuildTips004");
  box.contentStyle = createStrokeByArgs(35, engine::Color3B(194, 212, 234), false, engine::Color3B(0, 0, 0), false);
  box.okText = text("ButtonTitle_Confirm");
  box.cancelText = text("common_cancelBtn");
  // The confirm box may outlive the panel's place on the stage, so its callback holds a reference
  // that keeps the panel object alive.
  engine::RefPtr<BuildingSelectedNode> keep(this);
  box.okCallback = [keep] {
    // Read when the player confirms, not when the box opens: if the panel was closed meanwhile,
    // the building is null and no order goes out.
    Unit* building = keep->getBuilding();
    if (building == nullptr || keep->battleUI_ == nullptr || keep->battleUI_->getPlayer() == nullptr) return;
    MenuItemSkill::sendToBattle(keep->battleUI_->getPlayer()->getLogic(),
                                battleorders::encodeSell(building->getUnitId()));
    // Dropping the building keeps a further confirm from sending a second order and makes
    // harvester taps return early. The content stays until the next done-or-die event, when
    // onBuildingUpdate finds no building and closes the panel.
    keep->setBuilding(nullptr);
  };
  PopUpViewManager::showMessage(box);
}
