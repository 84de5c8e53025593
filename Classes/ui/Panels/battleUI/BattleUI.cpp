/*
 * Builds the battle HUD for one player and keeps it in step with the battle. init lays out the
 * modules, subscribes to battle events and starts repeating actions; after that, events and timers
 * refresh labels and panels from the live unit list. Button handlers either change the unit
 * selection or send an encoded order to the battle. The selection lives in BattleUnitManager, and
 * onFormationRefresh brings panels and buttons in line with it. Radar, missile and load modes
 * exclude one another, so their handlers switch the other two off.
 */
#include "ui/Panels/battleUI/BattleUI.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/LabelStyle.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/CharacterNode.h"
#include "Common/component/MenuItemBase.h"
#include "Common/component/MenuItemCheckBox.h"
#include "Common/component/MessageTip.h"
#include "Common/component/UIMenu.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/LogicUnit.h"
#include "battle/scene/BattleMiniMap.h"
#include "battle/scene/BattleScene.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/MineralFactory.h"
#include "battle/unit/Soldier.h"
#include "battle/unit/TechnologyResearch.h"
#include "battle/unit/Unit.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/draw/LayerColor.h"
#include "engine/actions/Animate.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/MenuItem.h"
#include "engine/platform/SettingsStore.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGTechnology.h"
#include "foundation/LanguageManager.h"
#include "foundation/TimeUtils.h"
#include "foundation/UnitTypeIds.h"
#include "app/AppDelegate.h"
#include "info/ClientInfo.h"
#include "battle/logic/BattleSetting.h"
#include "battle/map/MapManager.h"
#include "battle/scene/BattleOrderRequests.h"
#include "engine/platform/SettingsStore.h"
#include "engine/base/Log.h"
#include "info/PlayerInfo.h"
#include "ui/Panels/battleUI/BattleTips.h"
#include "ui/Panels/battleUI/BuildingSelectedNode.h"
#include "ui/Panels/battleUI/CreateNode.h"
#include "ui/Panels/battleUI/GuideNode.h"
#include "ui/Panels/battleUI/SoldierInfoBox.h"
#include "ui/Panels/battleUI/MenuItemFormation.h"
#include "ui/Panels/battleUI/MenuItemMissile.h"
#include "ui/Panels/battleUI/MenuItemRadar.h"
#include "ui/Panels/battleUI/MenuItemTogether.h"
#include "battle/unit/Building.h"
#include "foundation/CFGUnit.h"
#include "ui/Panels/battleUI/MenuItemSmallFormation.h"
#include "ui/Panels/battleUI/SoldierSelectedNode.h"
#include "ui/Panels/battleUI/TipsNode.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/BattleGameSettingUI.h"
#include "network/Differentplatforms.h"
#include "network/GVoiceManager.h"
#include "network/JNICallManager.h"
#include "network/NetManager.h"
#include "ui/Panels/battleUI/BattleChatMessages.h"
#include "ui/Panels/hallUI/SoldiersGroup/MatchChatList.h"
#include "ui/Panels/battlePlayerInfo/BattlePlayerInfoUI.h"
#include "ui/Panels/battleUI/QuickMsgUI.h"

namespace {

using unittype::kHarvester;
using unittype::kMineralFactory;
using unittype::kMissileCenter;
using unittype::kTransportPlane;

// Tags are looked up among one parent's children, so these two may share a value: the first is
// used under the minimap node, the second under the select-all item. Formation items use their ids
// as tags under the bottom menu.
constexpr int kStartSpriteTag = 1;
constexpr int kSoldierCountTag = 1;
constexpr float kTopLeftY = 30.0f;
// Teammate k, counted from 0, stands at 305 + 58 * k, so the third is at 421.
constexpr float kTeammateX = 305.0f;
constexpr float kTeammateStep = 58.0f;

TipsNode* tipOf(engine::MenuItem* goButton) {
  // The tip's button carries its TipsNode as user object. Another kind of object, or no button,
  // gives null, and the callers then do nothing.
  return goButton != nullptr ? dynamic_cast<TipsNode*>(goButton->getUserObject()) : nullptr;
}

engine::Sprite* frame(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

CharacterNode* digits(const char* text, engine::Color3B colour, float fontSize) {
  CharacterNode* label = CharacterNode::create(text);
  label->setTextColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
  // A size of 0 leaves the label's own default font size in place.
  if (fontSize > 0.0f) label->setFontSize(fontSize);
  return label;
}

std::string decimal(int value) { return std::to_string(value); }

void tip(const std::string& text) { BattleTips::instance(true)->addTips(text, 0, nullptr, nullptr, 0); }

std::string formationKey(int index) {
  char key[40];
  std::snprintf(key, sizeof key, BattleUI::kFormationKey, index);
  return key;
}

std::string numbered(const char* pattern, int n) {
  // The pattern must hold exactly one %d, since one int is passed. A name longer than 63
  // characters would be cut.
  char name[64];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

// The saved text of a formation: "0", then " %d" per unit id.
std::string formationText(const MenuItemFormation* formation) {
  // Units 12 and 7 give "0 12 7". onFormationRecovery reads this back and drops the 0 because unit
  // ids there start at 1.
  std::string text = "0";
  for (const Unit* unit : formation->getUnits()) text += " " + decimal(unit->getUnitId());
  return text;
}

// What the formations and the soldiers' panel take of a selection: a
// selection led by a building or a mine gives them nothing.
std::vector<Unit*> soldierLed(std::vector<Unit*> units) {
  // The front unit decides for the whole list; the units behind it are not looked at. The list is
  // taken by value, so the caller's copy keeps its units.
  if (!units.empty() && units.front()->getUnitClass() != kUnitClassSoldier) units.clear();
  return units;
}

bool contains(const std::vector<Unit*>& units, const Unit* unit) {
  return std::find(units.begin(), units.end(), unit) != units.end();
}

// A stored switch wish: decimal text, a missing key reading as 0.
bool storedOn(const char* key) {
  return std::atoi(engine::SettingsStore::getInstance().getStringForKey(key).c_str()) == 1;
}

void storeSwitch(const char* key, bool on) {
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  store.setStringForKey(key, on ? "1" : "0");
  // Flushed at once, so the choice is written out without waiting for a later save.
  store.flush();
}

GVoiceManager& voice() { return *GVoiceManager::instance(true); }

constexpr const char* kVoiceApiToast = "安卓6.0以上版本可支持语音";

}  // namespace

BattleUI* BattleUI::create(BattlePlayer* player) {
  // The new HUD starts with one reference. A failed init gives it back here; a successful one
  // hands it to the autorelease pool, so the caller must add the HUD to a parent or retain it to
  // keep it.
  auto* hud = new BattleUI();
  if (!hud->init(player)) {
    hud->release();
    return nullptr;
  }
  hud->autorelease();
  return hud;
}

BattleUI::~BattleUI() {
  unschedule(&BattleUI::coinUpdateTime);
  // The socket holds a raw pointer to this HUD from init on, and a chat echo arriving after
  // destruction would call through it.
  g_SocketBattle.removeCallback(this);
  // A formation item and its add item hold each other.
  for (int id = 1; id <= kFormationCount; ++id) {
    if (MenuItemFormation* formation = getFormationItem(id)) {
      // The add item is reachable through the formation's user object, so its own link is cleared
      // first and the formation's afterwards. Without this the two would keep each other's
      // reference count above zero.
      if (auto* add = dynamic_cast<engine::Node*>(formation->getUserObject())) add->setUserObject(nullptr);
      formation->setUserObject(nullptr);
    }
  }
}

// Null without a player. A non-null result therefore also proves that player_ is set, which
// several methods below rely on.
BattleLogic* BattleUI::logic() const { return player_ != nullptr ? player_->getLogic() : nullptr; }

// Walks the battle's whole unit list on each call and returns the player's units whatever their
// health. Callers that want living units test getHp themselves.
std::vector<LogicUnit*> BattleUI::ownUnits() const {
  std::vector<LogicUnit*> own;
  if (logic() == nullptr) return own;
  for (LogicUnit* unit : logic()->getUnits()) {
    if (unit->getPlayer() == player_) own.push_back(unit);
  }
  return own;
}

LogicUnit* BattleUI::ownMineralFactory() const {
  // The first match in the battle's list wins when the player has more than one.
  for (LogicUnit* unit : ownUnits()) {
    if (unit->getUnitType() == kMineralFactory) return unit;
  }
  return nullptr;
}

// The order of the steps matters. Layout comes first because layoutChat looks up the menu made by
// layoutMiniMap, and modules_ copies node pointers that must already be set. Events and repeating
// actions come last, as their handlers use the labels, items and panels built above.
bool BattleUI::init(BattlePlayer* player) {
  if (!LayerBase::init()) return false;
  player_ = player;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // On a window wider than kMaxWidth the HUD keeps that width and is centred. Its x position is
  // then not 0, so anything meant to cover the whole window has to subtract it.
  const float width = std::min(window.width, kMaxWidth);
  const float height = window.height;
  setContentSize(engine::Size(width, height));
  setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  setPosition((window.width - width) / 2.0f, 0.0f);
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kBgSheet);

  layoutVignette(width, height);
  layoutMiniMap(width, height);
  layoutShortcuts(width);
  // Module 5 is the selected-building panel itself.
  buildingPanel_ = BuildingSelectedNode::create(this);
  buildingPanel_->setTag(kBattleUIBuildingPanel);
  buildingPanel_->setName("battle_building_selected_panel");
  buildingPanel_->setIgnoreAnchorPointForPosition(false);
  buildingPanel_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  // Centres the panel in the gap between the left 485 units and the right 325. At a width of 1280
  // the gap is 470 wide and the centre lies at 720.
  buildingPanel_->setPosition(485.0f + (width - 485.0f - 325.0f) / 2.0f, 33.0f);
  addChild(buildingPanel_, 1);
  layoutCards(width);
  layoutBottom(width);
  // Module 7 is the selected-soldiers panel itself.
  soldierPanel_ = SoldierSelectedNode::create(this);
  soldierPanelNode_ = soldierPanel_;
  soldierPanelNode_->setTag(kBattleUISoldierPanel);
  soldierPanelNode_->setName("battle_soldier_selected_panel");
  soldierPanelNode_->setPosition(13.0f, 383.0f);
  soldierPanelNode_->setVisible(false);
  addChild(soldierPanelNode_, 0);
  layoutPlayerInfo(width, height);
  layoutTopLeft(width, height);

  selectBoxSprite_ = frame("battleUI/selectBox.png");
  selectBoxSprite_->setVisible(false);
  // The middle tenth is the stretchable part, so the frame's corners keep their shape when
  // showUnitSelectBox resizes the sprite.
  selectBoxSprite_->setCenterRectNormalized(engine::Rect(0.45f, 0.45f, 0.1f, 0.1f));
  addChild(selectBoxSprite_, -1);

  // The in-battle chat list hangs here, under the minimap's left edge.
  chatHolder_ = engine::Node::create();
  chatHolder_->setName("battle_chat_list_holder");
  chatHolder_->setPosition(width - 590.0f, height - 42.0f);
  chatHolder_->setContentSize(engine::Size(250.0f, 100.0f));
  chatHolder_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  addChild(chatHolder_, 2);
  chatList_ = MatchChatList::create();
  chatList_->setName("battle_chat_list");
  // The table takes the holder's size, and its rows span the holder's full width.
  chatList_->initTable(chatHolder_->getContentSize(), engine::Size(chatHolder_->getContentSize().width, kChatLineHeight));
  chatHolder_->addChild(chatList_);
  layoutChat(width, height);

  infoBox_ = SoldierInfoBox::showUI();
  // Without the info box the HUD still works; the rest of init does not depend on it.
  if (infoBox_ != nullptr) {
    infoBox_->setPlayer(player_);
    infoBox_->setPosition(400.0f, 100.0f);
    infoBox_->hideInfo();
    addChild(infoBox_, 4);
  }

  modules_ = {miniMapNode_,       miniMapSideNode_, shortcutNode_,    buildingPanel_, cardNode_,
              bottomNode_,        soldierPanelNode_, playerInfoNode_, topLeftNode_};
  // Each module starts as visible. The entries have to exist before the opening, because
  // startModuleActions treats a missing one as false and would leave that module off screen.
  for (int tag = 0; tag < kBattleUITagCount; ++tag) moduleVisibility_[static_cast<BattleUITag>(tag)] = true;

  subscribe();
  g_SocketBattle.addCallback(battlechat::kChatEcho, this, &BattleUI::recvChatTo);
  // The handler for having left a voice room is reused to join the first one, and it ignores its
  // event argument, so null is fine. While the battle is catching up no room is joined from here.
  if (logic() == nullptr || !logic()->isRecovering()) toGVoiceQuitSucc(nullptr);
  // The delay stands before the call, so the first choice between home and exit falls after
  // kHomeSeconds; until then the home button shows, as layoutShortcuts left it.
  engine::Action* homeChoice = engine::RepeatForever::create(engine::Sequence::create(
      {engine::DelayTime::create(kHomeSeconds), engine::CallFunc::create([this] { updateHomeOrGiveUp(); })}));
  homeChoice->setTag(kHomeActionTag);
  runAction(homeChoice);
  // Started once: a HUD that comes back onto the stage keeps this one.
  runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::DelayTime::create(kFormationSeconds),
       engine::CallFunc::create([this] { formationItemsUpdate(soldierLed(ownSelected())); })})));
  return true;
}

void BattleUI::layoutVignette(float width, float height) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // One picture of a corner serves four times. Each copy is anchored at a different corner of
  // itself, mirrored to match, and placed at the same centre point, so the four spread outwards
  // from there.
  const struct {
    engine::Vec2 anchor;
    bool flipX;
    bool flipY;
  } quarters[] = {{{0, 0}, false, false}, {{1, 0}, true, false}, {{0, 1}, false, true}, {{1, 1}, true, true}};
  for (const auto& quarter : quarters) {
    engine::Sprite* mask = engine::Sprite::create("battleUI/mask.png");
    const engine::Size size = mask->getContentSize();
    // A picture without a size would mean a division by zero and stays unscaled. Otherwise each
    // copy fills a quarter of the window: 1280 by 720 with a 320 by 180 picture gives a scale of 2
    // both ways.
    if (size.width > 0.0f && size.height > 0.0f) {
      mask->setScaleX(window.width / 2.0f / size.width);
      mask->setScaleY(window.height / 2.0f / size.height);
    }
    mask->setAnchorPoint(quarter.anchor);
    mask->setFlippedX(quarter.flipX);
    mask->setFlippedY(quarter.flipY);
    // The HUD is centred in the window, so its own middle is also the window's middle, even when
    // the HUD is narrower.
    mask->setPosition(width / 2.0f, height / 2.0f);
    addChild(mask);
  }
}

void BattleUI::layoutMiniMap(float width, float height) {
  miniMapNode_ = engine::Node::create();
  miniMapNode_->setTag(kBattleUIMiniMap);
  miniMapNode_->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
  miniMapNode_->setPosition(width, height);
  engine::Sprite* bg = frame("battleUI/miniMap/bg1.png");
  bg->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
  bg->setPosition(bg->getContentSize().width, bg->getContentSize().height);
  miniMapNode_->setContentSize(bg->getContentSize());
  miniMapNode_->addChild(bg);
  addChild(miniMapNode_, 2);

  miniMapSideNode_ = engine::Node::create();
  miniMapSideNode_->setTag(kBattleUIMiniMapSide);
  miniMapSideNode_->setContentSize(miniMapNode_->getContentSize());
  // A child of the minimap node: the side buttons travel with the minimap during the opening, yet
  // carry their own tag and can be shown or hidden alone.
  miniMapNode_->addChild(miniMapSideNode_, 1);
  UIMenu* menu = UIMenu::create();
  // layoutChat finds this menu by the same name to add the chat button, so the two strings must
  // stay equal.
  menu->setName("battle_minimap_side_menu");
  miniMapSideNode_->addChild(menu);
  // The rally item sends its call itself when a touch on it ends there.
  togetherItem_ = MenuItemTogether::create(player_);
  togetherItem_->setName("battle_item_together");
  togetherItem_->setPosition(0.0f, 110.0f);
  menu->addChild(togetherItem_);
}

void BattleUI::layoutShortcuts(float width) {
  shortcutNode_ = engine::Node::create();
  shortcutNode_->setTag(kBattleUIShortcut);
  addChild(shortcutNode_, 1);
  UIMenu* menu = UIMenu::create();
  menu->setEnableTouchWhenMoving(false);
  menu->setName("battle_shortcut_menu");
  shortcutNode_->addChild(menu);
  // Places an item, gives it the shared press effect and returns the same pointer. That is why the
  // static_cast for the load item below is valid: the pointer that went in was a MenuItemCheckBox.
  const auto button = [menu](MenuItemBase* item, float x, float y, const char* name, bool shown) {
    item->setPosition(x, y);
    item->setSelectedActionOpen(true);
    if (name != nullptr) item->setName(name);
    item->setVisible(shown);
    menu->addChild(item);
    return item;
  };
  freeItem_ = button(MenuItemBase::create(frame("battleUI/shortcut/free.png"), frame("battleUI/shortcut/free2.png"),
                                          [this](engine::MenuItem* item) { onFreeHarvester(item); }),
                     width - 103.0f, 378.0f, "guide_battle_free", true);
  freeLabel_ = digits("", engine::Color3B(203, 213, 238), 0.0f);
  freeLabel_->setScale(0.9f);
  freeLabel_->setPosition(freeItem_->getContentSize().width * 0.81f, freeItem_->getContentSize().height * 0.81f);
  freeItem_->addChild(freeLabel_);
  homeItem_ = button(MenuItemBase::create(frame("battleUI/shortcut/home.png"), frame("battleUI/shortcut/home2.png"),
                                          [this](engine::MenuItem* item) { onHome(item); }),
                     width - 103.0f, 488.0f, "guide_battle_home", true);
  // Home and exit share one position, and updateHomeOrGiveUp shows one of them at a time. Both
  // must move together if the place changes.
  exitItem_ = button(MenuItemBase::create(frame("battleUI/shortcut/exit.png"), frame("battleUI/shortcut/exit2.png"),
                                          [this](engine::MenuItem* item) { onExitGame(item); }),
                     width - 103.0f, 488.0f, "guide_battle_exit", false);
  unloadItem_ = button(MenuItemBase::create(frame("battleUI/shortcut/unload.png"),
                                            frame("battleUI/shortcut/unload2.png"),
                                            [this](engine::MenuItem* item) { onUnload(item); }),
                       280.0f, 420.0f, "battle_item_unload", false);
  loadItem_ = static_cast<MenuItemCheckBox*>(
      button(MenuItemCheckBox::create(frame("battleUI/shortcut/load.png"), frame("battleUI/shortcut/load2.png"),
                                      [this](engine::MenuItem* item) { onLoad(item); }),
             280.0f, 723.0f, "battle_item_load", false));
  // The radar item keeps the pressed look it sets itself.
  radarItem_ = MenuItemRadar::create(player_);
  radarItem_->setName("guide_battle_radar_btn");
  radarItem_->setPosition(width - 103.0f, 601.0f);
  radarItem_->setCallback([this](engine::MenuItem* item) { onRadar(item); });
  menu->addChild(radarItem_);
}

void BattleUI::layoutCards(float width) {
  cardNode_ = engine::Node::create();
  cardNode_->setTag(kBattleUICard);
  // The node sits in the HUD's lower right corner, so its children use negative x and keep their
  // distance from the right edge at any width.
  cardNode_->setPosition(width, 0.0f);
  addChild(cardNode_, 1);
  UIMenu* menu = UIMenu::create();
  cardNode_->addChild(menu);
  soldierTab_ = MenuItemRadio::create(frame("battleUI/createNode/tabSoldier.png"),
                                      frame("battleUI/createNode/tabSoldier2.png"),
                                      [this](engine::MenuItem* item) { onTabSoldier(item); });
  soldierTab_->setName("guide_battle_tabSoldier");
  soldierTab_->setPosition(-221.0f, 18.0f);
  buildingTab_ = MenuItemRadio::create(frame("battleUI/createNode/tabBuilding.png"),
                                       frame("battleUI/createNode/tabBuilding2.png"),
                                       [this](engine::MenuItem* item) { onTabBuilding(item); });
  buildingTab_->setName("guide_battle_tabBuilding");
  buildingTab_->setPosition(-102.0f, 77.0f);
  for (MenuItemRadio* tab : {soldierTab_, buildingTab_}) {
    tab->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    menu->addChild(tab);
  }
  soldierCards_ = CreateNode::create(this, 2);
  buildingCards_ = CreateNode::create(this, 1);
  soldierCards_->setName("battle_soldier_card_panel");
  buildingCards_->setName("battle_building_card_panel");
  for (CreateNode* panel : {soldierCards_, buildingCards_}) {
    panel->setIgnoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
    panel->setPosition(-325.0f, 33.0f);
    // The negative order draws the card panels behind the tab menu, which was added with order 0.
    cardNode_->addChild(panel, -1);
  }
}

void BattleUI::layoutBottom(float width) {
  bottomNode_ = engine::Node::create();
  bottomNode_->setTag(kBattleUIBottom);
  addChild(bottomNode_, 0);
  engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName("battleUIBg/battleUIBottomBg.png");
  bg->setCapInsets(engine::Rect(810.0f, 30.0f, 50.0f, 200.0f));
  bg->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  // The cast drops the fraction of the extra width, so the background has a whole-numbered size: a
  // HUD width of 1280.5 gives 4 + 1650 = 1654. It starts at -197 and so reaches past the left
  // edge.
  bg->setPreferredSize(engine::Size(static_cast<float>(static_cast<int>(width - 1276.0f)) + 1650.0f, 239.0f));
  bg->setPosition(-197.0f, 0.0f);
  bottomNode_->addChild(bg);
  bottomMenu_ = UIMenu::create();
  bottomMenu_->setEnableTouchWhenMoving(false);
  bottomMenu_->setName("battle_bottom_menu");
  bottomNode_->addChild(bottomMenu_);
  selectAllItem_ = MenuItemBase::create(frame("battleUI/formation/selectAll.png"),
                                        frame("battleUI/formation/selectAll2.png"),
                                        [this](engine::MenuItem* item) { onSelectAll(item); });
  selectAllItem_->setName("guide_battle_selectOrCancel");
  selectAllItem_->setPosition(106.0f, 159.0f);
  soldierCountLabel_ = digits("0", engine::Color3B(163, 170, 196), 24.0f);
  soldierCountLabel_->setTag(kSoldierCountTag);
  soldierCountLabel_->setPosition(97.0f, 35.0f);
  selectAllItem_->addChild(soldierCountLabel_);
  bottomMenu_->addChild(selectAllItem_);
  layoutFormations();
}

void BattleUI::layoutFormations() {
  // The first point of a pair places the formation item, the second its add item. The row is id -
  // 1, as ids start at 1.
  const engine::Vec2 places[kFormationCount][2] = {
      {{108.0f, 300.0f}, {194.0f, 339.0f}}, {{230.0f, 222.0f}, {317.0f, 263.0f}}, {{226.0f, 92.0f}, {312.0f, 132.0f}}};
  for (int id = 1; id <= kFormationCount; ++id) {
    MenuItemFormation* formation = MenuItemFormation::create(id);
    // getFormationItem looks the item up by this tag, and saveFormationData uses the same number
    // in the storage key.
    formation->setTag(id);
    formation->setName(numbered("battle_item_formation_%d", id));
    formation->setPosition(places[id - 1][0]);
    formation->setCallback([this](engine::MenuItem* item) { onFormation(item); });
    formation->setSaveFormation([this](int index, const std::string& text) { saveFormationData(index, text); });
    MenuItemBase* add = MenuItemBase::create(frame("battleUI/formation/itemAdd.png"),
                                             frame("battleUI/formation/itemAdd2.png"),
                                             [this](engine::MenuItem* item) { onFormationAdd(item); });
    add->setName(numbered("battle_item_formation_add_%d", id));
    add->setPosition(places[id - 1][1]);
    // Each holds the other.
    formation->setUserObject(add);
    // Each handler reaches its partner through this link. It also makes a reference cycle, which
    // the destructor has to undo.
    add->setUserObject(formation);
    bottomMenu_->addChild(formation);
    bottomMenu_->addChild(add);
    formation->refresh(-1);
  }
  missileItem_ = MenuItemMissile::create(player_ != nullptr ? player_->getMissileType() : 0);
  missileItem_->setName("battle_item_missile");
  missileItem_->setPosition(393.0f, 80.0f);
  missileItem_->setVisible(false);
  missileItem_->setCallback([this](engine::MenuItem* item) { onMissile(item); });
  bottomMenu_->addChild(missileItem_);
}

void BattleUI::onBuildingDoneOrDie(Building* building) {
  // Events of other players' buildings end here, as this item belongs to the HUD's own player.
  if (building == nullptr || building->getPlayer() != player_ || missileItem_ == nullptr) return;
  if (building->getType() == kMissileCenter) {
    // One event reports both completion and death, and health below 1 tells them apart. A lost
    // centre clears item and id together; a finished one sets both, and getMissileBuilding later
    // works from the id.
    if (building->getHp() < 1) {
      missileItem_->setBuilding(nullptr);
      missileBuildingId_ = 0;
      missileItem_->refresh();
    } else {
      missileItem_->setBuilding(building);
      missileBuildingId_ = building->getUnitId();
    }
  }
  // Once shown, the item is not hidden again by this handler, so the unit table is consulted just
  // while it is still hidden.
  if (missileItem_->isVisible()) return;
  const CFGUnit* row = CFGUnit::getConfig(kMissileCenter);
  if (row == nullptr) {
    IV_LOGW("BattleUI", "unit table has no row %d; the missile item stays hidden", kMissileCenter);
    return;
  }
  // The item appears when a building of the type the missile centre requires is reported.
  // onRecoverDone repeats the same test over the unit list, so a change here belongs there too.
  if (row->needType == 1 && row->needId > 1 && row->needId == building->getType()) missileItem_->setVisible(true);
}

void BattleUI::layoutPlayerInfo(float width, float height) {
  playerInfoNode_ = engine::Node::create();
  playerInfoNode_->setTag(kBattleUIPlayerInfo);
  playerInfoNode_->setName("battle_player_info_node");
  playerInfoNode_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  playerInfoNode_->setPosition(width / 2.0f, height);
  engine::Sprite* bg = frame("battleUI/playerInfomation/bg.png");
  bg->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  playerInfoNode_->setContentSize(bg->getContentSize());
  playerInfoNode_->addChild(bg);
  addChild(playerInfoNode_, 1);
  const engine::Color3B colour(168, 174, 206);
  // The label is anchored at its left edge, 22 units right of the icon's centre, so longer numbers
  // grow to the right and do not cover the icon. For gold that puts the icon at 57 and the text at
  // 79.
  const auto iconWithLabel = [this, colour](const char* icon, float x, const char* text, const char* iconName,
                                            const char* labelName) {
    engine::Sprite* sprite = frame(icon);
    sprite->setPosition(x, 26.0f);
    if (iconName != nullptr) sprite->setName(iconName);
    playerInfoNode_->addChild(sprite);
    CharacterNode* label = digits(text, colour, 0.0f);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setScale(1.1f);
    label->setPosition(x + 22.0f, 26.0f);
    if (labelName != nullptr) label->setName(labelName);
    playerInfoNode_->addChild(label);
    return label;
  };
  goldLabel_ = iconWithLabel("battleUI/playerInfomation/gold.png", 57.0f, "0", nullptr, "battle_label_gold");
  crystalLabel_ = iconWithLabel("battleUI/playerInfomation/crystal.png", 212.0f, "0", nullptr, "battle_label_crystal");
  populationLabel_ = iconWithLabel("battleUI/playerInfomation/soldierNum.png", 358.0f, "0/0", "guide_ico_population",
                                   "guide_label_population");
}

void BattleUI::layoutTopLeft(float width, float height) {
  topLeftNode_ = engine::Node::create();
  topLeftNode_->setTag(kBattleUITopLeft);
  topLeftNode_->setName("battleUI_leftTopNode");
  topLeftNode_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  topLeftNode_->setPosition(0.0f, height);
  addChild(topLeftNode_, 1);
  engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName("battleUI/leftTop/settingBG.png");
  bg->setName("battleUI_leftTopBg");
  bg->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  topLeftNode_->addChild(bg);
  UIMenu* menu = UIMenu::create();
  menu->setName("battleUI_leftTopMenu");
  topLeftNode_->addChild(menu);

  // The frame name is kept beside the sprite so both start equal; netRttRefresh updates the two
  // together.
  networkIconFrame_ = "battleUI/leftTop/wifi_1.png";
  networkIcon_ = frame(networkIconFrame_.c_str());
  networkIcon_->setPosition(33.0f, kTopLeftY);
  topLeftNode_->addChild(networkIcon_);
  latencyLabel_ = digits("0ms", engine::Color3B(85, 255, 167), 18.0f);
  latencyLabel_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  latencyLabel_->setPosition(50.0f, kTopLeftY);
  latencyLabel_->setName("battle_label_latency");
  topLeftNode_->addChild(latencyLabel_);
  MenuItemBase* setting = MenuItemBase::create(frame("battleUI/leftTop/setting.png"),
                                               frame("battleUI/leftTop/setting2.png"),
                                               [this](engine::Object*) { onSetting(); });
  setting->setName("battle_item_setting");
  setting->setScale(0.85f);
  setting->setSelectedActionOpen(true);
  setting->setPosition(127.0f, kTopLeftY);
  menu->addChild(setting);
  layoutVoice(menu);

  // Teammates: the other players of the player's team, in the battle's order.
  if (logic() != nullptr) {
    for (BattlePlayer& other : logic()->getPlayers()) {
      // player_ is read without a test because logic() is null when there is no player. The
      // addresses are kept in teammates_, so the battle's player list must leave its elements in
      // place while this HUD lives.
      if (&other != player_ && other.getTeam() == player_->getTeam()) teammates_.push_back(&other);
    }
  }
  for (size_t k = 0; k < teammates_.size(); ++k) {
    const float x = kTeammateX + kTeammateStep * static_cast<float>(k);
    engine::Sprite* colour = frame("battleUI/leftTop/teamColor.png");
    colour->setColor(Unit::getColorByColorId(teammates_[k]->getColor()));
    MenuItemBase* item = MenuItemBase::create(colour, nullptr, [this](engine::MenuItem* tapped) { onTeamInfo(tapped); });
    item->setName(numbered("battle_item_teammate_%d", static_cast<int>(k) + 1));
    item->setSelectedActionOpen(true);
    item->setPosition(x, kTopLeftY);
    menu->addChild(item);
    CharacterNode* label = digits("0", engine::Color3B(213, 215, 204), 20.0f);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setPosition(x + 16.0f, kTopLeftY);
    topLeftNode_->addChild(label);
    // Labels are added in the same order as teammates_, and updateTeamInfo pairs the two lists by
    // index.
    teammateLabels_.push_back(label);
  }
  engine::Sprite* clock = frame("battleUI/leftTop/time.png");
  clock->setPosition(width / 2.0f - 325.0f, kTopLeftY);
  topLeftNode_->addChild(clock);
  clockLabel_ = digits("00:00", engine::Color3B(255, 255, 255), 18.0f);
  clockLabel_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  clockLabel_->setPosition(width / 2.0f - 308.0f, kTopLeftY);
  clockLabel_->setName("battle_label_clock");
  topLeftNode_->addChild(clockLabel_);
  // The strip grows with the team: two teammates give 305 + 116 = 421. The background is 280
  // longer but starts at -200, so it ends at 501, 80 past the node's width.
  const float length = kTeammateX + kTeammateStep * static_cast<float>(teammates_.size());
  topLeftNode_->setContentSize(engine::Size(length, 61.0f));
  bg->setPreferredSize(engine::Size(length + 280.0f, 61.0f));
  bg->setPosition(-200.0f, 0.0f);
}

void BattleUI::onSetting() {
  if (BattleGameSettingUI* settings = BattleGameSettingUI::showUI()) settings->pushSelfToViewStack();
}

void BattleUI::subscribe() {
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  // Registers a handler and passes the listener to pushEventListener. Handlers capture this, so
  // the listeners must not outlive the HUD.
  const auto on = [this, events](const char* name, std::function<void(engine::CustomEvent*)> handler) {
    pushEventListener(events->addCustomEventListener(name, std::move(handler)));
  };
  on(BattlePlayer::kMoneyEvent, [this](engine::CustomEvent*) { onMoneyUpdate(); });
  on(BattlePlayer::kPopulationEvent, [this](engine::CustomEvent*) { onPopulationUpdate(); });
  on(kEventSoldierBorn, [this](engine::CustomEvent*) { onSoldierNumUpdate(); });
  on(kEventSoldierDie, [this](engine::CustomEvent*) { onSoldierNumUpdate(); });
  on(kEventBattleUnitSelected, [this](engine::CustomEvent*) { onFormationRefresh(); });
  on(kFormationRecoveryEvent, [this](engine::CustomEvent*) { onFormationRecovery(); });
  on(kEventSoldierLoad, [this](engine::CustomEvent* event) {
    // The soldier that boarded.
    auto* soldier = event != nullptr ? static_cast<Soldier*>(event->getUserData()) : nullptr;
    onSoldierLoad(soldier);
  });
  on(kEventSoldierUnload, [this](engine::CustomEvent*) { onSoldierUnload(); });
  on(Building::kDoneOrDieEvent, [this](engine::CustomEvent* event) {
    onBuildingDoneOrDie(event != nullptr ? static_cast<Building*>(event->getUserData()) : nullptr);
  });
  // User data comes as an untyped pointer. The cast is right only if the sender passes an int32_t,
  // and the value is read during the call, so the sender's variable need not live longer.
  on(MenuItemSmallFormation::kRemoveEvent, [this](engine::CustomEvent* event) {
    const auto* type = event != nullptr ? static_cast<const int32_t*>(event->getUserData()) : nullptr;
    if (type != nullptr) onSoldierTypeRemove(*type);
  });
  on(BattleSetting::kChangedEvent, [this](engine::CustomEvent*) { onSettingChanged(); });
  on(ClientInfo::kNetworkChangeEvent, [this](engine::CustomEvent*) { netRttRefresh(); });
  on(JNICallManager::kPermissionStateEvent, [this](engine::CustomEvent* event) { microphonePermissionState(event); });
  on(GVoiceManager::kJoinSuccessEvent, [this](engine::CustomEvent* event) { toGVoiceJoinSucc(event); });
  on(GVoiceManager::kQuitSuccessEvent, [this](engine::CustomEvent* event) { toGVoiceQuitSucc(event); });
  on(AppDelegate::kEnterForegroundEvent, [this](engine::CustomEvent* event) { enterForeground(event); });
  on(TechnologyResearch::kTechnologyDoneEvent, [this](engine::CustomEvent* event) {
    const auto* id = event != nullptr ? static_cast<const int32_t*>(event->getUserData()) : nullptr;
    if (id != nullptr) onTechnologyDone(*id);
  });
}

void BattleUI::onEnter() {
  LayerBase::onEnter();
  // Started on entering, after the base class has handled the event, so the refreshes begin with
  // the HUD on stage.
  startTimers();
}

void BattleUI::onExit() {
  // Leaving with the scene is the end of the battle: the formations let their
  // units go while the battle that holds them is still there. Taken off a
  // scene that stays, the HUD keeps the player's formations for its return.
  const bool battleEnds = getParent() == nullptr || !getParent()->isRunning();
  // The flag is part of the loop condition, so the loop does nothing when the HUD is merely taken
  // off a scene that goes on running.
  for (int id = 1; battleEnds && id <= kFormationCount; ++id) {
    if (MenuItemFormation* formation = getFormationItem(id)) formation->clearUnits();
  }
  // So do the panels, whose building and cards hold units.
  closeBuildingPanel();
  closeCardPanels();
  // The name is computed again from room and team rather than stored, so both must still read as
  // they did at the join for the same room to be left.
  voice().QuitRoom(voiceRoomName().c_str());
  LayerBase::onExit();
}


// --- Voice and chat -------------------------------------------------------------

E_ROOM_CLASS BattleUI::getRoomClassByRoomType(int roomType) { return ::getRoomClassByRoomType(roomType); }

void BattleUI::layoutVoice(UIMenu* menu) {
  // Each row describes one switch, including the address of the member that receives the item. A
  // further switch needs a row here and a handler of the same signature.
  const struct {
    const char* normal;
    const char* selected;
    float x;
    const char* name;
    const char* key;
    void (BattleUI::*callback)(engine::MenuItem*);
    MenuItemCheckBox** item;
  } switches[] = {
      {"battleUI/miniMap/voiceOut.png", "battleUI/miniMap/voiceOut2.png", 187.0f, "battle_item_voiceOut", kVoiceOutKey,
       &BattleUI::onVoiceOut, &voiceOutItem_},
      {"battleUI/miniMap/voiceIn.png", "battleUI/miniMap/voiceIn2.png", 247.0f, "battle_item_voiceIn", kVoiceInKey,
       &BattleUI::onVoiceIn, &voiceInItem_},
  };
  // Ticked means off.
  for (const auto& each : switches) {
    // Copied out of the row because the table is a local that is gone when the button is tapped;
    // the lambda keeps its own value.
    const auto callback = each.callback;
    MenuItemCheckBox* item = MenuItemCheckBox::create(frame(each.normal), frame(each.selected),
                                                      [this, callback](engine::MenuItem* sender) { (this->*callback)(sender); });
    item->setName(each.name);
    item->setPosition(each.x, kTopLeftY);
    // The box is unticked only if the stored wish is on and the room allows voice. A stored "1" in
    // a guided battle therefore still shows as ticked.
    item->setChecked(!storedOn(each.key) || !voiceRoomAllowed());
    menu->addChild(item);
    *each.item = item;
  }
}

bool BattleUI::voiceRoomAllowed() const {
  BattleLogic* battle = logic();
  if (battle == nullptr) return false;
  // Voice is refused for rooms of E_ROOM_CLASS_4 and while a guide mode is set. The system version
  // is left out here, so voiceSwitchTapTakes can answer an old system with its own message.
  return getRoomClassByRoomType(battle->getRoomClass()) != E_ROOM_CLASS_4 && battle->getGuideMode() == 0;
}

bool BattleUI::voiceAllowed() const {
  return voiceRoomAllowed() && ClientInfo::instance(true)->getOSVersionInt() >= kVoiceApiLevel;
}

std::string BattleUI::voiceRoomName() const {
  char name[48];
  // Room 12 and team 1 give "roomId12_1". With the team in the name, opposing teams of one battle
  // get different rooms.
  std::snprintf(name, sizeof name, "roomId%d_%d", PlayerInfo::instance(true)->getRoomId(),
                player_ != nullptr ? player_->getTeam() : 0);
  return name;
}

// Serves both the first join from init and the rejoin after a room was left, as its work depends
// just on the player and on whether voice is allowed.
void BattleUI::toGVoiceQuitSucc(engine::CustomEvent* /*event*/) {
  if (player_ == nullptr || !voiceAllowed()) return;
  voice().JoinTeamRoom(voiceRoomName().c_str(), 0);
}

void BattleUI::toGVoiceJoinSucc(engine::CustomEvent* /*event*/) {
  if (logic() != nullptr && logic()->isRecovering()) return;
  // The speaker opens directly. The microphone needs the system's permission first, so a stored
  // wish merely asks for it, and microphonePermissionState opens it when the answer comes.
  if (storedOn(kVoiceInKey)) voice().OpenSpeaker();
  if (storedOn(kVoiceOutKey)) Differentplatforms::instance(true)->requestPermission(ClientInfo::PermissionRecordAudio);
}

void BattleUI::microphonePermissionState(engine::CustomEvent* event) {
  // The user data points to two int32 values, the permission asked for and then its state. Answers
  // about other permissions are ignored.
  const auto* answer = event != nullptr ? static_cast<const int32_t*>(event->getUserData()) : nullptr;
  if (answer == nullptr || answer[0] != ClientInfo::PermissionRecordAudio) return;
  const int32_t state = answer[1];
  // State 1 opens the microphone and stores the switch as on; 0 and 2 store it as off, so it is
  // not asked for again at the next join. Other states change nothing.
  if (state == 1) {
    voice().OpenMic();
    showMicNormalState(true);
  } else if ((state == 0 || state == 2) && voiceOutItem_ != nullptr) {
    showMicNormalState(false);
  }
}

void BattleUI::showMicNormalState(bool on) {
  // Tick and stored wish are opposites: the box is ticked when the microphone is off. Both are
  // written here so they cannot drift apart.
  if (voiceOutItem_ != nullptr) voiceOutItem_->setChecked(!on);
  storeSwitch(kVoiceOutKey, on);
}

// Decides whether a tap on a voice switch may go ahead. The tap has already flipped the box by
// then, so a refusal ticks it again, which reads as off. The version test comes first and is the
// one that shows a message.
bool BattleUI::voiceSwitchTapTakes(MenuItemCheckBox* item) const {
  if (item == nullptr) return false;
  if (ClientInfo::instance(true)->getOSVersionInt() < kVoiceApiLevel) {
    MessageTip::addShowErrorTip(kVoiceApiToast, 1, 2.0f);
    item->setChecked(true);
    return false;
  }
  if (!voiceRoomAllowed()) {
    item->setChecked(true);
    return false;
  }
  return true;
}

void BattleUI::onVoiceOut(engine::MenuItem* /*sender*/) {
  if (!voiceSwitchTapTakes(voiceOutItem_)) return;
  // The box shows its state after the tap, so a tick here means the player has just switched the
  // microphone off. Closing needs no permission and is stored at once.
  if (voiceOutItem_->isChecked()) {
    voice().CloseMic();
    storeSwitch(kVoiceOutKey, false);
  } else {
    // The permission's answer finishes the change.
    Differentplatforms::instance(true)->requestPermission(ClientInfo::PermissionRecordAudio);
  }
}

void BattleUI::onVoiceIn(engine::MenuItem* /*sender*/) {
  if (!voiceSwitchTapTakes(voiceInItem_)) return;
  // Listening needs no permission answer, so unlike the microphone switch this one is applied and
  // stored in a single step. Ticked means off, hence the negation when storing.
  const bool off = voiceInItem_->isChecked();
  if (off) {
    voice().CloseSpeaker();
  } else {
    voice().OpenSpeaker();
  }
  storeSwitch(kVoiceInKey, !off);
}

// Leaves the voice room on return to the foreground. The quit-success event then runs
// toGVoiceQuitSucc, which joins the room again, so the pair amounts to a reconnect.
void BattleUI::enterForeground(engine::CustomEvent* /*event*/) { voice().QuitRoom(voiceRoomName().c_str()); }

void BattleUI::closeGVoiceFunc() {
  // Neither the ticks nor the stored wishes are touched, so openGVoiceFunc can later reopen
  // exactly what the player had on.
  voice().CloseMic();
  voice().CloseSpeaker();
}

void BattleUI::openGVoiceFunc() {
  if (voiceOutItem_ != nullptr && !voiceOutItem_->isChecked()) voice().OpenMic();
  if (voiceInItem_ != nullptr && !voiceInItem_->isChecked()) voice().OpenSpeaker();
}

void BattleUI::recvChatTo(void* data, unsigned length) {
  std::string line;
  // chatLineOf returns false for echoes that give no line, such as those during a replay or from
  // an unknown sender, and these are dropped without touching the list.
  if (chatList_ != nullptr && battlechat::chatLineOf(logic(), data, length, line)) chatList_->insertData(MatchChatList::ChatInfo{line, {}});
}

// --- Talking and the player list ------------------------------------------------

void BattleUI::layoutChat(float width, float height) {
  // Stays null if the side menu is not found. The quick-message panel is still built then and is
  // told of the missing button through the same null.
  MenuItemBase* chat = nullptr;
  if (auto* menu = dynamic_cast<UIMenu*>(miniMapSideNode_->getChildByName("battle_minimap_side_menu"))) {
    chat = MenuItemBase::create(frame("battleUI/miniMap/chat.png"), frame("battleUI/miniMap/chat2.png"),
                                [this](engine::MenuItem* item) { onChat(item); });
    chat->setName("battle_item_chat");
    chat->setSelectedActionOpen(true);
    chat->setPosition(0.0f, 189.0f);
    menu->addChild(chat);
  }
  quickMsg_ = QuickMsgUI::showUI(engine::Size(width, height));
  if (quickMsg_ == nullptr) {
    IV_LOGW("BattleUI", "the quick-message panel cannot be read; the chat button does nothing");
    return;
  }
  quickMsg_->setName("battle_quick_msg_panel");
  addChild(quickMsg_, 3);
  // The battle and the chat button are handed over before the panel is first hidden, so it has
  // both by the time onChat can open it.
  quickMsg_->setBattleLogic(logic());
  quickMsg_->setChatBtnNode(chat);
  quickMsg_->panelVisible(false);
}

void BattleUI::onChat(engine::MenuItem* /*sender*/) {
  if (quickMsg_ != nullptr) quickMsg_->panelVisible(!quickMsg_->isVisible());
}

void BattleUI::onTeamInfo(engine::MenuItem* /*sender*/) {
  // The list covers the battle, not one teammate, so it is the same whichever marker was tapped.
  // The battle is set before initUI, which builds the content, and the view is pushed last.
  BattlePlayerInfoUI* list = BattlePlayerInfoUI::showUI();
  if (list == nullptr) return;
  list->setBattleLogic(logic());
  list->initUI();
  list->pushSelfToViewStack();
}

void BattleUI::startTimers() {
  // The refresh runs before the wait, so each display is filled on the first step and does not sit
  // on its placeholder for a whole interval.
  const auto every = [this](float seconds, std::function<void()> refresh) {
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::CallFunc::create(std::move(refresh)), engine::DelayTime::create(seconds)})));
  };
  every(kTeamSeconds, [this] { updateTeamInfo(); });
  every(kClockSeconds, [this] { updateTime(); });
  every(kClockSeconds, [this] { netRttRefresh(); });
}

// --- Refreshes ----------------------------------------------------------------

void BattleUI::onMoneyUpdate() {
  if (player_ == nullptr) return;
  // Takes the amounts straight from the player and shows them without counting up. coinUpdateTime
  // keeps separate counted values for its gradual display.
  gold_ = player_->getGold();
  crystal_ = player_->getCrystal();
  if (goldLabel_ != nullptr) goldLabel_->setString(decimal(gold_));
  if (crystalLabel_ != nullptr) crystalLabel_->setString(decimal(crystal_));
}

// --- Money count-up and the settings' reaction ---------------------------------

void BattleUI::coinUpdateTime(float /*dt*/) {
  if (player_ == nullptr) return;
  // A gap of 10 or more closes by 30 percent, rounded down: from 100 towards 200 the steps are
  // 130, then 151. Such a step is at least 3, so it cannot stall. Smaller gaps and falling amounts
  // jump straight to the real value.
  const auto countUp = [](int& shown, int real) {
    if (real - shown >= 10) {
      shown += static_cast<int>(static_cast<float>(real - shown) * 0.3f);
    } else {
      shown = real;
    }
  };
  const int gold = player_->getGold();
  const int crystal = player_->getCrystal();
  countUp(countedGold_, gold);
  countUp(countedCrystal_, crystal);
  if (goldLabel_ != nullptr) goldLabel_->setString(decimal(countedGold_));
  if (crystalLabel_ != nullptr) crystalLabel_->setString(decimal(countedCrystal_));
  // The schedule ends itself once both counters have arrived; gold alone being done is not enough
  // while crystal still counts.
  if (countedGold_ == gold && countedCrystal_ == crystal) unschedule(&BattleUI::coinUpdateTime);
}

void BattleUI::onSettingChanged() {
  // Applies the setting to an open panel and leaves a closed one alone, so changing settings
  // cannot bring up a panel without a selection.
  if (soldierPanel_ != nullptr && soldierPanel_->getState() == SoldierSelectedNode::kOpen) {
    soldierPanel_->setVisible(BattleSetting::instance(true)->getSwitch(2));
  }
}

// --- The radar and rally items ---------------------------------------------------

void BattleUI::onRadar(engine::MenuItem* sender) {
  auto* item = dynamic_cast<MenuItemCheckBox*>(sender);
  // Here the tap has already set the tick, so the flag follows the item. setRadarOn goes the other
  // way and sets both, for callers that switch the radar from code.
  radarOn_ = item != nullptr && item->isChecked();
  missileOn_ = false;
  if (missileItem_ != nullptr) missileItem_->setChecked(false);
  // Radar excludes load mode as well as the missile, so the load tick is cleared along with the
  // missile's flag and tick.
  setLoadOn(false);
}

void BattleUI::setRadarOn(bool on) {
  radarOn_ = on;
  if (radarItem_ != nullptr) radarItem_->setChecked(on);
}

void BattleUI::onPopulationUpdate() {
  if (player_ == nullptr) return;
  population_ = player_->getPopulation();
  populationMax_ = player_->getPopulationMax();
  if (populationLabel_ != nullptr) populationLabel_->setString(decimal(population_) + "/" + decimal(populationMax_));
}

void BattleUI::onSoldierNumUpdate() {
  // Counted anew from the unit list on each birth or death event, so a missed event cannot leave a
  // lasting error. Dead soldiers and harvesters are left out.
  int count = 0;
  for (LogicUnit* unit : ownUnits()) {
    if (unit->getUnitClass() == kUnitClassSoldier && unit->getHp() > 0 && unit->getUnitType() != kHarvester) ++count;
  }
  if (soldierCountLabel_ != nullptr) soldierCountLabel_->setString(decimal(count));
}

void BattleUI::updateHomeOrGiveUp() {
  if (player_ == nullptr || homeItem_ == nullptr) return;
  // Weighs whether the player can still earn. A factory is worth 2 points from 50 gold and 1
  // below; a harvester is worth 2 from 400 gold and 1 below. Two points show the home button,
  // fewer show exit. A factory with 30 gold and no harvester scores 1 and offers the exit, while
  // factory and harvester together score at least 2 at any amount.
  int factory = 0;
  int harvester = 0;
  const int gold = player_->getGold();
  for (LogicUnit* unit : ownUnits()) {
    if (unit->getUnitType() == kMineralFactory) factory = gold < 50 ? 1 : 2;
    if (unit->getUnitType() == kHarvester) harvester = gold < 400 ? 1 : 2;
    if (factory + harvester > 1) break;
  }
  const bool canEarn = factory + harvester > 1;
  homeItem_->setVisible(canEarn);
  exitItem_->setVisible(!canEarn);
}

void BattleUI::updateTeamInfo() {
  if (logic() == nullptr || logic()->isRecovering()) return;
  // Idle means a harvester in normal or hold status. onFreeHarvester uses the same test to select
  // them, so the number on the button and the units it picks must be changed together.
  int idle = 0;
  for (LogicUnit* unit : ownUnits()) {
    const int32_t status = unit->getFightStatus();
    if (unit->getUnitType() == kHarvester && (status == kFightNormal || status == kFightHold)) ++idle;
  }
  // A battle that follows a player (a spectator's) leaves the teammate counts as they stand.
  const bool followsNobody = logic()->getViewedPlayerId() <= 0;
  // The index is checked against both lists, and the spectator condition sits in the loop, so the
  // idle count below is still refreshed when teammate counts are not.
  for (size_t k = 0; followsNobody && k < teammates_.size() && k < teammateLabels_.size(); ++k) {
    int soldiers = 0;
    for (LogicUnit* unit : logic()->getUnits()) {
      if (unit->getPlayer() == teammates_[k] && unit->getUnitClass() == kUnitClassSoldier) ++soldiers;
    }
    teammateLabels_[k]->setString(decimal(soldiers));
  }
  freeItem_->setVisible(idle > 0);
  freeLabel_->setString(decimal(idle));
}

void BattleUI::updateTime() {
  if (clockLabel_ == nullptr || player_ == nullptr || logic() == nullptr) return;
  // Battle time is in milliseconds while the formatter is given seconds; the integer division
  // drops the started second.
  clockLabel_->setString(TimeUtils::Util_getHourMinSec(logic()->getBattleTime() / 1000, true, false));
}

void BattleUI::netRttRefresh() {
  BattleLogic* battle = logic();
  // A replay, a finished battle and one that is catching up have no live connection worth
  // measuring, so the last display stays.
  if (battle == nullptr || battle->isReplay() || battle->isEnded() || battle->isRecovering()) return;
  auto* scene = dynamic_cast<BattleScene*>(battle->getScene());
  if (scene == nullptr || scene->getBattleNetwork() == nullptr) return;
  // Latency is estimated from the time since the last battle tick ended. The first 300 ms are not
  // counted and 10 is the floor: 250 and 305 both show 10ms, 380 shows 80ms. The upper limit is
  // applied before the cast, so a very long pause still fits an int.
  const int64_t sinceTick = TimeUtils::millsecond() - scene->getBattleNetwork()->getLastFpsEndMs();
  int latency = sinceTick < 300 ? 10 : static_cast<int>(std::min<int64_t>(sinceTick - 300, 100000));
  latency = std::max(latency, 10);
  const int32_t kind = ClientInfo::instance(true)->getNetworkStatus();
  const char* name = "wifi";
  if (kind >= 3 && kind <= 5) name = "net";
  // A status outside 1 to 5 overrides the measured value with the worst level and 1000, which is
  // displayed as ">1s".
  if (kind < 1 || kind > 5) {
    latencyLevel_ = 3;
    latency = 1000;
  } else {
    // Below 60 is level 1, 60 to 119 level 2 and 120 upwards level 3. The level must stay within 1
    // to 3, as it indexes the colours and names the icon file.
    latencyLevel_ = latency < 60 ? 1 : latency < 120 ? 2 : 3;
  }
  static const engine::Color3B kColours[] = {{85, 255, 167}, {244, 217, 117}, {207, 82, 72}};
  const engine::Color3B colour = kColours[latencyLevel_ - 1];
  char icon[48];
  std::snprintf(icon, sizeof icon, "battleUI/leftTop/%s_%d.png", name, latencyLevel_);
  networkIconFrame_ = icon;
  networkIcon_->setSpriteFrame(networkIconFrame_);
  latencyLabel_->setTextColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
  latencyLabel_->setString(latency < 1000 ? decimal(latency) + "ms" : ">1s");
}

// The shared selection may include units of other players, so it is filtered here. The selection's
// order is kept, and callers use the front unit as its leader.
std::vector<Unit*> BattleUI::ownSelected() const {
  std::vector<Unit*> own;
  for (Unit* unit : BattleUnitManager::instance(true)->getSelectedUnits()) {
    if (unit != nullptr && unit->getPlayer() == player_) own.push_back(unit);
  }
  return own;
}

void BattleUI::onFormationRefresh() {
  if (bottomMenu_ == nullptr || player_ == nullptr) return;
  // A new selection replaces the build cards, so they close first, whatever was selected.
  closeCardPanels();
  std::vector<Unit*> own = ownSelected();
  // The unload button needs one selected transport plane with someone aboard; empty planes do not
  // bring it up.
  bool loadedPlane = false;
  for (Unit* unit : own) {
    auto* soldier = dynamic_cast<Soldier*>(unit);
    if (unit->getUnitType() == kTransportPlane && soldier != nullptr && soldier->getLoadedNum() > 0) loadedPlane = true;
  }
  unloadItem_->setVisible(loadedPlane);
  // With nothing selected the panels are still refreshed with the empty list so they clear
  // themselves, and load mode is switched off because there is nobody left to load.
  if (own.empty()) {
    closeBuildingPanel();
    loadItem_->setVisible(false);
    loadItem_->setChecked(false);
    formationItemsUpdate(own);
    if (soldierPanel_ != nullptr) soldierPanel_->refreshForUnits(own);
    placeLoadItems();
    return;
  }
  const bool soldierFirst = own.front()->getUnitClass() == kUnitClassSoldier;
  // The front unit alone picks the panel: a building opens the building panel, anything else
  // closes it.
  if (own.front()->getUnitClass() == kUnitClassBuilding && buildingPanel_ != nullptr) {
    buildingPanel_->open(own.front());
  } else {
    closeBuildingPanel();
  }
  loadItem_->setVisible(player_->hasUnit(kTransportPlane, true) && soldierFirst);
  // isLoadOn reads the tick, not the visibility, so a hidden button left ticked would keep load
  // mode on with no way to leave it.
  if (!loadItem_->isVisible()) loadItem_->setChecked(false);
  own = soldierLed(own);
  formationItemsUpdate(own);
  if (soldierPanel_ != nullptr) soldierPanel_->refreshForUnits(own);
  // Runs after the soldier panel's refresh because the buttons are placed by the panel's width,
  // which can change with the units shown.
  placeLoadItems();
}

void BattleUI::placeLoadItems() {
  if (soldierPanel_ == nullptr) return;
  const float panelWidth = soldierPanel_->getContentSize().width;
  for (MenuItemBase* item : {static_cast<MenuItemBase*>(loadItem_), unloadItem_}) {
    // Puts the button's left edge 43 units right of the panel. A panel 300 wide and a button 80
    // wide give a centre at 383.
    if (item != nullptr) item->setPositionX(panelWidth + 43.0f + item->getContentSize().width / 2.0f);
  }
}

void BattleUI::onSoldierTypeRemove(int32_t unitType) {
  if (soldierPanel_ == nullptr) return;
  // Collected before the selection changes, because setting it can refresh the panel whose list is
  // being read. Units that have died are dropped along with the removed type.
  std::vector<Unit*> rest;
  for (Unit* unit : soldierPanel_->getUnits()) {
    if (unit->getHp() > 0 && unit->getType() != unitType) rest.push_back(unit);
  }
  BattleUnitManager::instance(true)->setSelectUnits(rest, 0);
  formationItemsUpdate(rest);
  soldierPanel_->refreshForUnits(rest);
  placeLoadItems();
}

void BattleUI::onRecoverDone() {
  recovered_ = true;
  onMoneyUpdate();
  onPopulationUpdate();
  onSoldierNumUpdate();
  // Stored formations are restored before the refresh, so the refresh already sees the items with
  // their units.
  onFormationRecovery();
  onFormationRefresh();
  // The missile item: a unit of the prerequisite shows it, the first missile
  // centre is attached.
  if (missileItem_ == nullptr) return;
  // Read once before the loop, so the prerequisite test is skipped throughout when the item was
  // already visible.
  const bool hidden = !missileItem_->isVisible();
  const CFGUnit* row = CFGUnit::getConfig(kMissileCenter);
  for (LogicUnit* unit : ownUnits()) {
    if (unit->getHp() <= 0) continue;
    if (hidden && row != nullptr && row->needType == 1 && row->needId > 1 && unit->getUnitType() == row->needId) {
      missileItem_->setVisible(true);
    }
    if (unit->getUnitType() == kMissileCenter) {
      missileItem_->setBuilding(dynamic_cast<Building*>(Unit::fromLogic(unit)));
      missileBuildingId_ = unit->getUnitId();
      missileItem_->setVisible(true);
      // Ending at the first missile centre loses nothing: the item is visible and attached by
      // then, which is what the loop is for.
      break;
    }
  }
}

void BattleUI::onTechnologyDone(int32_t technologyId) {
  const float width = getContentSize().width;
  const float height = getContentSize().height;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kEffectSheet);
  engine::Sprite* light = frame("battleUIEffect/done/light.png");
  light->setPosition(440.0f, height - 160.0f);
  light->setOpacity(0);
  addChild(light, 100);
  // The light crosses to the middle in 0.18 s while it fades in, holds and fades out for 0.06 s
  // each, which adds up to the same 0.18 s. The banner waits just as long and so appears where the
  // light went out.
  light->runAction(engine::Spawn::create(
      {engine::MoveTo::create(0.18f, engine::Vec2(width / 2.0f, height - 160.0f)),
       engine::Sequence::create({engine::FadeIn::create(0.06f), engine::DelayTime::create(0.06f),
                                 engine::FadeOut::create(0.06f), engine::RemoveSelf::create()})}));
  engine::Node* banner = engine::Node::create();
  banner->setName("battle_technology_done_banner");
  banner->setPosition(width / 2.0f, height - 160.0f);
  banner->setVisible(false);
  // Lets the banner's fade reach its child sprites, which otherwise keep their own opacity.
  banner->setCascadeOpacityEnabled(true);
  banner->addChild(frame("battleUIEffect/done/bg.png"));
  engine::Sprite* itemBg = frame("battleUIEffect/done/itemBG.png");
  itemBg->setPosition(-160.0f, 0.0f);
  banner->addChild(itemBg);
  char iconName[64];
  std::snprintf(iconName, sizeof iconName, "battleUI/createNode/technology/%d.png", technologyId);
  engine::Sprite* icon = frame(iconName);
  icon->setName("battle_technology_done_icon");
  // Scales the icon to a width of 88 whatever its source size: one 176 wide gets 0.5. An icon
  // without a size is left alone to avoid dividing by zero.
  if (icon->getContentSize().width > 0.0f) icon->setScale(88.0f / icon->getContentSize().width);
  icon->setPosition(-160.0f, 0.0f);
  banner->addChild(icon);
  engine::Sprite* title = frame("battleUIEffect/done/technology.png");
  title->setPosition(14.0f, 0.0f);
  title->setScale(1.5f, 0.1f);
  title->setOpacity(0);
  title->runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.18f),
       engine::Spawn::create({engine::ScaleTo::create(0.08f, 1.0f), engine::FadeIn::create(0.08f)})}));
  banner->addChild(title);
  addChild(banner, 100);
  // Shown at 0.18 s, held for 1.4 s, then flattened and faded in 0.16 s, so the banner removes
  // itself after 1.74 s.
  banner->runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.18f), engine::Show::create(), engine::DelayTime::create(1.4f),
       engine::Spawn::create({engine::ScaleTo::create(0.16f, 1.5f, 0.0f), engine::FadeOut::create(0.16f)}),
       engine::RemoveSelf::create()}));
}

// --- Modules --------------------------------------------------------------------

engine::Node* BattleUI::getModule(BattleUITag tag) const {
  // Found by tag, so the order within modules_ does not matter, but each module node has to carry
  // its tag.
  for (engine::Node* module : modules_) {
    if (module != nullptr && module->getTag() == tag) return module;
  }
  return nullptr;
}

void BattleUI::showFunctionalModules(const std::map<int32_t, bool>& modules) {
  std::map<BattleUITag, bool> tagged;
  for (const auto& [tag, shown] : modules) {
    // Plain numbers come from outside the enum, so values below 0 or from kBattleUITagCount up are
    // dropped before the cast.
    if (tag >= 0 && tag < kBattleUITagCount) tagged[static_cast<BattleUITag>(tag)] = shown;
  }
  showFunctionalModule(tagged);
}

void BattleUI::showFunctionalModule(const std::map<BattleUITag, bool>& modules) {
  for (const auto& [tag, shown] : modules) {
    if (engine::Node* module = getModule(tag)) module->setVisible(shown);
    // Remembered even when no node carries the tag, because startModuleActions reads this map
    // later to decide which modules take part in the opening.
    moduleVisibility_[tag] = shown;
  }
}

// --- Opening --------------------------------------------------------------------

void BattleUI::gameStartAni() {
  startAnimationPlayed_ = true;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kStartSheet);
  engine::Sprite* start = frame("battleStartUI/miniMap/0.png");
  start->setTag(kStartSpriteTag);
  start->setName("battle_start_minimap_sprite");
  start->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  start->setPosition(23.0f, 23.0f);
  start->setScale(2.0f);
  miniMapNode_->addChild(start, 1);
  // These three shifts move the modules off their places, and startModuleActions moves them back
  // by the same 400, 240 and 400. Changing one side alone would leave a module in the wrong place
  // after the opening.
  miniMapNode_->setPositionY(miniMapNode_->getPositionY() + 400.0f);
  cardNode_->setPositionY(cardNode_->getPositionY() - 240.0f);
  bottomNode_->setPositionY(bottomNode_->getPositionY() - 400.0f);
  topLeftNode_->setVisible(false);
  playerInfoNode_->setVisible(false);
  shortcutNode_->setVisible(false);

  // A guided battle takes the short path: the modules come in, but the cover, the factory
  // animation, the banner and the start event below are skipped.
  if (BattleGuides::get().getIsGuiding()) {
    startModuleActions(true);
    return;
  }
  auto* factory = dynamic_cast<MineralFactory*>(Unit::fromLogic(ownMineralFactory()));
  if (factory != nullptr) factory->gameStartAnimationPrepare();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (needMark_) {
    engine::LayerColor* cover = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), window.width, window.height);
    cover->setName("battle_start_cover");
    // Subtracting the HUD's own x lets the cover begin at the window's left edge, including the
    // margins beside a narrowed HUD.
    cover->setPosition(-getPositionX(), 0.0f);
    addChild(cover, 101);
    cover->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), engine::FadeOut::create(1.0f), engine::RemoveSelf::create()}));
  }
  runAction(engine::Sequence::create({engine::DelayTime::create(delayTime_), engine::CallFunc::create([this] {
                                        // The factory is looked up again when the delay is over,
                                        // since it may have been lost meanwhile and the earlier
                                        // pointer would no longer be good.
                                        auto* refinery = dynamic_cast<MineralFactory*>(Unit::fromLogic(ownMineralFactory()));
                                        if (refinery != nullptr) refinery->gameStartAnimation();
                                        startModuleActions(false);
                                      })}));

  // The welcome banner, then the battle's start is announced.
  engine::Node* banner = engine::Node::create();
  banner->setName("battle_start_banner");
  banner->setCascadeOpacityEnabled(true);
  banner->setOpacity(0);
  banner->setScale(1.0f, 0.0f);
  banner->setPosition(window.width / 2.0f - getPositionX(), window.height / 2.0f);
  engine::Sprite* bg = frame("battleStartUI/textBG.png");
  if (bg->getContentSize().width > 0.0f) bg->setScale(window.width / bg->getContentSize().width, 2.0f);
  banner->addChild(bg);
  // The greeting of the map file the battle is played on.
  char welcome[40];
  // The key follows the map's data id, so map 3 reads BattleMapWelcome3; without a battle the id
  // is 0.
  std::snprintf(welcome, sizeof welcome, "BattleMapWelcome%d", logic() != nullptr ? logic()->getMapDataId() : 0);
  engine::Label* text =
      engine::Label::createWithSystemFont(LanguageManager::instance(true)->getLanguage(welcome), "Arial", 56.0f);
  text->setName("battle_start_banner_text");
  banner->addChild(text);
  addChild(banner, 100);
  // The flat, invisible banner opens after 2 s within 0.2 s, stays for 2 s and closes in 0.2 s, so
  // the start event goes out after 4.4 s.
  banner->runAction(engine::Sequence::create(
      {engine::DelayTime::create(2.0f),
       engine::Spawn::create({engine::ScaleTo::create(0.2f, 1.0f, 1.0f), engine::FadeIn::create(0.2f)}),
       engine::DelayTime::create(2.0f),
       engine::Spawn::create({engine::ScaleTo::create(0.2f, 1.0f, 0.0f), engine::FadeOut::create(0.2f)}),
       // Announced as the banner goes (a removed node runs no further actions).
       engine::CallFunc::create(
           [] { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kStartEvent); }),
       engine::RemoveSelf::create()}));
}

void BattleUI::startModuleActions(bool tutorial) {
  const float base = tutorial ? 0.0f : baseDelay_;
  struct Step {
    engine::Node* node;
    BattleUITag tag;
    float wait;
    float wait_tutorial;
    float moveY;
    float moveSeconds;
  };
  // A row with a move time slides its module, and one with 0 is simply shown. The moves are
  // relative, so this must follow the shifts and hiding in gameStartAni; called alone it would
  // push the modules out of place.
  const Step steps[] = {
      {miniMapNode_, kBattleUIMiniMap, 0.3f, 0.0f, -400.0f, 0.4f},
      {cardNode_, kBattleUICard, 0.5f, 0.2f, 240.0f, 0.24f},
      {bottomNode_, kBattleUIBottom, 0.5f, 0.2f, 400.0f, 0.4f},
      {topLeftNode_, kBattleUITopLeft, 0.7f, 0.4f, 0.0f, 0.0f},
      {playerInfoNode_, kBattleUIPlayerInfo, 0.6f, 3.6f, 0.0f, 0.0f},
      {shortcutNode_, kBattleUIShortcut, 0.7f, 0.4f, 0.0f, 0.0f},
  };
  for (const Step& step : steps) {
    // Outside the tutorial a module switched off by showFunctionalModule is passed over. The
    // tutorial ignores those flags and brings in each row.
    if (!tutorial) {
      // A module without an entry gets a false one and stays still.
      const auto found = moduleVisibility_.try_emplace(step.tag, false).first;
      if (!found->second) continue;
    }
    // The card node waits 0.2 s in the tutorial and baseDelay_ + 0.5 s otherwise.
    const float wait = tutorial ? step.wait_tutorial : base + step.wait;
    engine::FiniteTimeAction* act = step.moveSeconds > 0.0f
                                        ? static_cast<engine::FiniteTimeAction*>(
                                              engine::MoveBy::create(step.moveSeconds, engine::Vec2(0.0f, step.moveY)))
                                        : engine::Show::create();
    std::vector<engine::FiniteTimeAction*> sequence;
    if (wait > 0.0f) sequence.push_back(engine::DelayTime::create(wait));
    sequence.push_back(act);
    step.node->runAction(engine::Sequence::create(sequence));
  }
  if (engine::Node* start = miniMapNode_->getChildByTag(kStartSpriteTag)) {
    std::vector<engine::FiniteTimeAction*> sequence{engine::DelayTime::create(tutorial ? 0.4f : base + 0.7f)};
    // The sprite fades out and is removed even when the animation frames cannot be made; they are
    // just left out of the sequence.
    if (engine::Animate* frames = ActionFactory::createAnimate(kStartSheet, "battleStartUI/miniMap/%d.png", 0.06f, 0.0f)) {
      sequence.push_back(frames);
    }
    sequence.push_back(engine::FadeOut::create(0.3f));
    sequence.push_back(engine::RemoveSelf::create());
    start->runAction(engine::Sequence::create(sequence));
  }
}

// --- Buttons --------------------------------------------------------------------

void BattleUI::onFreeHarvester(engine::MenuItem* sender) {
  std::vector<Unit*> idle;
  for (LogicUnit* unit : ownUnits()) {
    const int32_t status = unit->getFightStatus();
    // A harvester in another fight status has work to do and is passed over. The test matches the
    // count shown on the button by updateTeamInfo.
    if (unit->getUnitType() != kHarvester || (status != kFightNormal && status != kFightHold)) continue;
    if (Unit* shown = Unit::fromLogic(unit)) idle.push_back(shown);
  }
  // With no idle harvester the current selection is kept, because clearing it happens further
  // down.
  if (idle.empty()) return;
  BattleUnitManager* manager = BattleUnitManager::instance(true);
  manager->unSelectAllUnits();
  manager->setSelectUnits(idle, 1);
  auto* item = dynamic_cast<MenuItemBase*>(sender);
  auto* scene = logic() != nullptr ? dynamic_cast<BattleScene*>(logic()->getScene()) : nullptr;
  // One tap selects and a double tap also moves the view there, so the jump has to come after the
  // selection it goes to.
  if (item != nullptr && item->isDoubleClick() && scene != nullptr) scene->gotoUnitSelected();
}

void BattleUI::onHome(engine::MenuItem* /*sender*/) {
  auto* scene = logic() != nullptr ? dynamic_cast<BattleScene*>(logic()->getScene()) : nullptr;
  if (scene != nullptr) scene->locationHome();
}

void BattleUI::onExitGame(engine::MenuItem* /*sender*/) {
  const LanguageManager* language = LanguageManager::instance(true);
  _MsgData box;
  box.content = language->getLanguage("BattleGiveUpMsgTip2");
  box.contentStyle = createStrokeByArgs(35, engine::Color3B(194, 212, 234), false, engine::Color3B(), false);
  box.okText = language->getLanguage("common_goBackToHall");
  box.cancelText = language->getLanguage("BattleGiveUpCannel");
  BattlePlayer* player = player_;
  // The callback holds the player and not the HUD, so it works after the HUD is gone, but the
  // player must still exist when the box is answered.
  box.okCallback = [player] {
    if (player != nullptr && player->getLogic() != nullptr) player->getLogic()->endGame(true);
  };
  PopUpViewManager::showMessage(box);
}

void BattleUI::onLoad(engine::MenuItem* /*sender*/) {
  // Load mode, radar and missile are exclusive.
  setRadarOn(false);
  // Flag and tick are separate, so both are cleared; clearing one alone would leave the button and
  // the mode disagreeing.
  missileOn_ = false;
  if (missileItem_ != nullptr) missileItem_->setChecked(false);
}

void BattleUI::onTabSoldier(engine::MenuItem* /*sender*/) {
  // The building selection is dropped and its panel closed first, as cards and building panel use
  // the same area. The soldier tab also ends a building placement still in progress, and the other
  // card panel closes before this one opens.
  BattleUnitManager::instance(true)->unSelectAllBuilding();
  closeBuildingPanel();
  auto* scene = logic() != nullptr ? dynamic_cast<BattleScene*>(logic()->getScene()) : nullptr;
  if (scene != nullptr) scene->openOrCloseBuildingPlan(0);
  if (buildingCards_ != nullptr) buildingCards_->close();
  if (soldierCards_ != nullptr) soldierCards_->open();
}

void BattleUI::onTabBuilding(engine::MenuItem* /*sender*/) {
  BattleUnitManager::instance(true)->unSelectAllBuilding();
  closeBuildingPanel();
  if (soldierCards_ != nullptr) soldierCards_->close();
  if (buildingCards_ != nullptr) buildingCards_->open();
}

bool BattleUI::isRallyChecked() const { return buildingPanel_ != nullptr && buildingPanel_->isRallyChecked(); }

void BattleUI::cancelRallyChecked() {
  if (buildingPanel_ != nullptr) buildingPanel_->cancelRallyChecked();
}

void BattleUI::closeBuildingPanel() {
  if (buildingPanel_ != nullptr) buildingPanel_->close(nullptr);
}

void BattleUI::closeCardPanels() {
  if (soldierCards_ != nullptr) soldierCards_->close();
  if (buildingCards_ != nullptr) buildingCards_->close();
}

bool BattleUI::isBuildingPanelOpen() const { return buildingPanel_ != nullptr && buildingPanel_->isOpened(); }

bool BattleUI::areCardPanelsOpen() const {
  return (soldierCards_ != nullptr && soldierCards_->isOpened()) || (buildingCards_ != nullptr && buildingCards_->isOpened());
}

bool BattleUI::isLoadOn() const { return loadItem_ != nullptr && loadItem_->isChecked(); }

void BattleUI::setLoadOn(bool on) {
  if (loadItem_ != nullptr) loadItem_->setChecked(on);
}

// --- Selection box and the scene's asks ---------------------------------------------

void BattleUI::showUnitSelectBox(const engine::Vec2& first, const engine::Vec2& second) {
  // The two corners may come in any order: (300, 100) and (100, 250) give left 100, bottom 100, a
  // size of 200 by 150 and a centre at (200, 175).
  const float left = std::min(first.x, second.x);
  const float bottom = std::min(first.y, second.y);
  const float width = std::max(first.x, second.x) - left;
  const float height = std::max(first.y, second.y) - bottom;
  // Kept in the coordinates it was given in, while the sprite's position is converted into the
  // HUD's space, which may be shifted from the window's.
  selectBox_ = engine::Rect(left, bottom, width, height);
  if (selectBoxSprite_ == nullptr) return;
  selectBoxSprite_->setPosition(convertToNodeSpace(engine::Vec2(left + width / 2.0f, bottom + height / 2.0f)));
  selectBoxSprite_->setContentSize(engine::Size(width, height));
  selectBoxSprite_->setVisible(true);
}

void BattleUI::hideUnitSelectBox() {
  if (selectBoxSprite_ != nullptr) selectBoxSprite_->setVisible(false);
}

bool BattleUI::isUnitSelectBoxShown() const { return selectBoxSprite_ != nullptr && selectBoxSprite_->isVisible(); }

LogicUnit* BattleUI::getMissileBuilding() const {
  if (missileBuildingId_ == 0) return nullptr;
  // The building is looked up by id on each call instead of through a kept pointer, so a unit that
  // has been removed is not reached through a stale address.
  return BattleUnitManager::instance(true)->getUnitById(missileBuildingId_);
}

void BattleUI::tipsNoBuilding(engine::MenuItem* goButton) {
  TipsNode* tip = tipOf(goButton);
  if (tip == nullptr) return;
  // Hidden as soon as its button is used; the tip stays in the stack until its own timer removes
  // it, so its data can still be read here.
  tip->setVisible(false);
  GuideNode::instance(false)->start(0, tip->getData(), tip->getDataLength());
}

void BattleUI::tipsNoTechnology(engine::MenuItem* goButton) {
  TipsNode* tip = tipOf(goButton);
  if (tip == nullptr) return;
  tip->setVisible(false);
  // The tip's data is raw bytes, so the length is checked before an id is read from it. memcpy is
  // used because those bytes need not be aligned for an int32_t.
  if (tip->getDataLength() < sizeof(int32_t) || player_ == nullptr || player_->getLogic() == nullptr) return;
  int32_t technologyId = 0;
  std::memcpy(&technologyId, tip->getData(), sizeof technologyId);
  const CFGTechnology* row = CFGTechnology::getConfig(technologyId);
  auto* scene = dynamic_cast<BattleScene*>(player_->getLogic()->getScene());
  engine::ScrollView* map = scene != nullptr ? scene->getMapView() : nullptr;
  if (row == nullptr || map == nullptr || map->getContainer() == nullptr) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // The middle of the window expressed in map coordinates, so it can be compared with unit
  // positions whatever the scroll and zoom.
  const engine::Vec2 centre =
      map->getContainer()->convertToNodeSpace(engine::Vec2(window.width / 2.0f, window.height / 2.0f));
  const LogicUnit* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (const LogicUnit* unit : player_->getLogic()->getUnits()) {
    if (unit->getPlayer() != player_ || unit->getUnitType() != row->buildingType || unit->getHp() <= 0) continue;
    const engine::Vec2 offset = unit->getPosition() - centre;
    // The squared distance orders buildings the same way as the real one and saves the square
    // root.
    const float distance = offset.x * offset.x + offset.y * offset.y;
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = unit;
      nearestDistance = distance;
    }
  }
  // Without a living building of the needed type the guide is started with 0 and the building
  // type; with one it is started with 1 and that building's unit id.
  if (nearest == nullptr) {
    const int32_t labType = row->buildingType;
    GuideNode::instance(false)->start(0, &labType, sizeof labType);
    return;
  }
  // Unit positions are in unzoomed map units while the scroll offset is in zoomed ones. A building
  // 100 right of the centre at zoom 1.5 moves the offset by -150, which brings it to the middle.
  const engine::Vec2 shift = (nearest->getPosition() - centre) * map->getZoomScale();
  map->setContentOffsetInDuration(map->getContentOffset() - shift, kScrollSeconds);
  const int32_t labId = nearest->getUnitId();
  GuideNode::instance(false)->start(1, &labId, sizeof labId);
}

void BattleUI::addMiniMap(BattleMiniMap* miniMap) {
  // A different minimap replaces the old one. One that already has a parent is recorded but not
  // placed again, so passing the same map twice is harmless.
  if (miniMap_ != nullptr && miniMap_ != miniMap) miniMap_->removeFromParent();
  miniMap_ = miniMap;
  if (miniMap_ == nullptr || miniMap_->getParent() != nullptr) return;
  // The map's upper right corner lies at this value on both axes: a background 300 high puts it at
  // (294, 294).
  const float side = miniMapNode_->getContentSize().height - 6.0f;
  miniMap_->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
  miniMap_->setPosition(side, side);
  miniMapNode_->addChild(miniMap_);
}

// --- Orders ----------------------------------------------------------------------

BattleScene* BattleUI::scene() const {
  return logic() != nullptr ? dynamic_cast<BattleScene*>(logic()->getScene()) : nullptr;
}

void BattleUI::sendToBattle(const std::vector<uint8_t>& request) const { MenuItemSkill::sendToBattle(logic(), request); }

MenuItemFormation* BattleUI::getFormationItem(int id) const {
  // The cast gives null for an id without an item, and callers test for it.
  return bottomMenu_ != nullptr ? dynamic_cast<MenuItemFormation*>(bottomMenu_->getChildByTag(id)) : nullptr;
}

MenuItemBase* BattleUI::getFormationAddItem(int id) const {
  MenuItemFormation* formation = getFormationItem(id);
  return formation != nullptr ? dynamic_cast<MenuItemBase*>(formation->getUserObject()) : nullptr;
}

std::vector<Unit*> BattleUI::getIgnoreUnit() const {
  // These are the units that select-all leaves out while switch 4 is on, so a player can keep the
  // third formation apart.
  const MenuItemFormation* third = getFormationItem(3);
  return third != nullptr ? third->getUnits() : std::vector<Unit*>();
}

void BattleUI::onSelectAll(engine::MenuItem* /*sender*/) {
  BattleUnitManager* manager = BattleUnitManager::instance(true);
  // The button toggles: with soldiers selected it clears the selection and refreshes the HUD,
  // otherwise it gathers them. The second clearing below still matters, since a building may be
  // selected instead.
  if (!manager->getSelSoldier().empty()) {
    manager->unSelectAllUnits();
    onFormationRefresh();
    return;
  }
  manager->unSelectAllUnits();
  const std::vector<Unit*> excluded =
      BattleSetting::instance(true)->getSwitch(4) ? getIgnoreUnit() : std::vector<Unit*>();
  std::vector<Unit*> soldiers;
  for (LogicUnit* unit : ownUnits()) {
    Unit* shown = Unit::fromLogic(unit);
    if (shown == nullptr || unit->getUnitClass() != kUnitClassSoldier || unit->getHp() <= 0) continue;
    // Harvesters stay at work, units that cannot be operated are skipped, and so is the excluded
    // formation. If nobody is left a tip is shown and the selection stays empty.
    if (!shown->canOperating() || unit->getUnitType() == kHarvester || contains(excluded, shown)) continue;
    soldiers.push_back(shown);
  }
  if (soldiers.empty()) {
    tip(LanguageManager::instance(true)->getLanguage("BattleNoSoldier"));
    return;
  }
  manager->setSelectUnits(soldiers, 1);
}

void BattleUI::formationItemsUpdate(const std::vector<Unit*>& units) {
  bool someTicked = false;
  for (int id = 1; id <= kFormationCount; ++id) {
    MenuItemFormation* formation = getFormationItem(id);
    if (formation == nullptr) continue;
    // The tick is read before the item's refresh, so the picture chosen below reflects the state
    // before this update.
    someTicked = someTicked || formation->isChecked();
    formation->refresh(static_cast<int>(units.size()));
  }
  if (selectAllItem_ == nullptr) return;
  const char* normal = "battleUI/formation/selectAll.png";
  const char* pressed = "battleUI/formation/selectAll2.png";
  if (!units.empty()) {
    // With units selected the button offers cancel. The two cancel pictures swap roles depending
    // on whether a formation was ticked, so pressing shows the other one.
    normal = someTicked ? "battleUI/formation/cancel.png" : "battleUI/formation/cancel2.png";
    pressed = someTicked ? "battleUI/formation/cancel2.png" : "battleUI/formation/cancel.png";
  }
  if (selectAllItem_->getNormal() != nullptr) selectAllItem_->getNormal()->setSpriteFrame(normal);
  if (selectAllItem_->getSelected() != nullptr) selectAllItem_->getSelected()->setSpriteFrame(pressed);
}

void BattleUI::onFormation(engine::MenuItem* sender) {
  auto* formation = dynamic_cast<MenuItemFormation*>(sender);
  if (formation == nullptr) return;
  // A tap on an empty formation counts as a tap on its add item, so the first tap fills the
  // formation.
  if (formation->getUnits().empty()) {
    if (auto* add = dynamic_cast<MenuItemBase*>(formation->getUserObject())) onFormationAdd(add);
    return;
  }
  // The first tap of a pair has already selected the units, so the second needs only to move the
  // view.
  if (formation->isDoubleClick()) {
    if (BattleScene* battle = scene()) battle->gotoUnitSelected();
    return;
  }
  BattleUnitManager* manager = BattleUnitManager::instance(true);
  manager->unSelectAllUnits();
  // A copy: the selection's refresh may drop dead units from the formation.
  const std::vector<Unit*> units = formation->getUnits();
  manager->setSelectUnits(units, 1);
  for (Unit* unit : units) unit->showTeamId(static_cast<int16_t>(formation->getTag()));
}

void BattleUI::onFormationAdd(engine::MenuItem* sender) {
  auto* formation = sender != nullptr ? dynamic_cast<MenuItemFormation*>(sender->getUserObject()) : nullptr;
  if (formation == nullptr || formation->getTag() <= 0) return;
  // Holds the item through the calls below, which can run other handlers.
  engine::RefPtr<MenuItemFormation> keep(formation);
  const std::vector<Unit*> selected = BattleUnitManager::instance(true)->getSelSoldier();
  const std::vector<Unit*>& members = formation->getUnits();
  size_t selectedMembers = 0;
  for (const Unit* unit : members) {
    if (contains(selected, unit)) ++selectedMembers;
  }
  std::vector<Unit*> toAdd;
  bool selectAfter = false;
  // Two cases. If some selected soldier is not yet a member, the selection is added: five selected
  // with three members gives 3 against 5. If the selection is empty or consists of members, the
  // formation is filled up with the player's living units of the types it already holds.
  if (!selected.empty() && selectedMembers != selected.size()) {
    toAdd = selected;
  } else {
    selectAfter = !selected.empty();
    std::vector<int32_t> types;
    for (const Unit* unit : members) types.push_back(unit->getType());
    for (LogicUnit* unit : ownUnits()) {
      Unit* shown = Unit::fromLogic(unit);
      if (shown == nullptr || unit->getHp() <= 0) continue;
      // Types come from the current members, so an empty formation finds no match here and stays
      // empty unless soldiers were selected.
      if (std::find(types.begin(), types.end(), shown->getType()) == types.end() || contains(members, shown)) continue;
      toAdd.push_back(shown);
    }
  }
  if (!toAdd.empty()) formation->addUnits(toAdd);
  // Nothing was added and nothing was there, so the tick is taken back and nothing is stored.
  if (formation->getUnits().empty()) {
    formation->setChecked(false);
    return;
  }
  // Acts like a tap on the formation, so the enlarged group becomes the selection, as its members
  // were selected before. It is saved afterwards, from the list as it then stands.
  if (selectAfter) formation->activate();
  saveFormationData(formation->getTag(), formationText(formation));
}

void BattleUI::saveFormationData(int index, const std::string& text) {
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  const int room = PlayerInfo::instance(true)->getRoomId();
  // Unit ids mean something only within one room. The first save in a new room removes the entries
  // of the old one and then records the room, so formations of two battles do not mix.
  if (store.getIntegerForKey(kRoomIdKey, 0) != room) {
    for (int i = 1; i <= 4; ++i) store.deleteValueForKey(formationKey(i));
    store.setIntegerForKey(kRoomIdKey, room);
  }
  store.setStringForKey(formationKey(index), text);
  store.flush();
}

void BattleUI::onFormationRecovery() {
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  // Stored formations of another room are deleted and not restored, because their ids could name
  // different units in this battle.
  if (store.getIntegerForKey(kRoomIdKey, 0) != PlayerInfo::instance(true)->getRoomId()) {
    for (int i = 1; i <= 4; ++i) store.deleteValueForKey(formationKey(i));
    store.flush();
    return;
  }
  BattleUnitManager* manager = BattleUnitManager::instance(true);
  for (int i = 1; i <= kFormationCount; ++i) {
    MenuItemFormation* formation = getFormationItem(i);
    if (formation == nullptr) continue;
    const std::string text = store.getStringForKey(formationKey(i), "");
    // Outside input: whole numbers up to the first that does not parse; the
    // leading "0", unknown ids and dead units are skipped.
    std::vector<Unit*> units;
    const char* at = text.c_str();
    while (*at != '\0') {
      char* end = nullptr;
      const long value = std::strtol(at, &end, 10);
      // From "0 12 7x 9" the loop skips 0, takes 12 and stops at 7x, so 9 is not read. Trailing
      // blanks also end it, as no digits follow and the position does not move.
      if (end == at || (*end != '\0' && !std::isspace(static_cast<unsigned char>(*end)))) break;
      at = end;
      // The range is tested on the long value before the cast, so a number too big for an int is
      // skipped and not turned into some other id.
      if (value < 1 || value > INT32_MAX) continue;
      Unit* unit = manager->getUnitById(static_cast<int>(value));
      if (unit != nullptr && unit->getHp() >= 1) units.push_back(unit);
    }
    if (!units.empty()) formation->addUnits(units);
  }
}

void BattleUI::onUnload(engine::MenuItem* /*sender*/) {
  std::vector<int32_t> ids;
  for (const Unit* unit : BattleUnitManager::instance(true)->getSelectedUnits()) {
    if (unit->getType() == kTransportPlane || unit->getPlayer() == player_) ids.push_back(unit->getUnitId());
  }
  sendToBattle(battleorders::encodeUnload(ids));
}

void BattleUI::onMissile(engine::MenuItem* sender) {
  setRadarOn(false);
  setLoadOn(false);
  auto* item = dynamic_cast<MenuItemCheckBox*>(sender);
  LogicUnit* centre = getMissileBuilding();
  // Three outcomes follow. A living, finished centre without a countdown starts missile mode, one
  // still charging gives a tip, and a missing, dead or unfinished one gives a tip that names the
  // building.
  const LogicMissileCenter* missile = centre != nullptr ? centre->asMissileCenter() : nullptr;
  const LanguageManager* language = LanguageManager::instance(true);
  if (missile != nullptr && centre->getHp() > 0 && !centre->isUnderConstruction()) {
    if (missile->getChargeCountdown() <= 0) {
      // The selection is cleared and the panels refreshed before the mode goes on, so the next
      // touch on the map is not also an order to selected units.
      BattleUnitManager::instance(true)->unSelectAllUnits();
      onFormationRefresh();
      missileOn_ = true;
      return;
    }
    if (item != nullptr) item->setChecked(false);
    missileOn_ = false;
    tip(language->getLanguage("BuildError005"));
    return;
  }
  // The tap itself ticked the item, so a refusal has to take the tick back as well as keep the
  // mode off.
  if (item != nullptr) item->setChecked(false);
  missileOn_ = false;
  tip(language->getLanguage("BuildError001", language->getLanguage(numbered("Unit_Name_%d", kMissileCenter))));
}

void BattleUI::onSell(engine::MenuItem* /*sender*/) {
  const std::vector<Unit*>& selected = BattleUnitManager::instance(true)->getSelectedUnits();
  if (selected.empty() || selected.front()->getUnitClass() != kUnitClassBuilding) return;
  const Unit* building = selected.front();
  const LanguageManager* language = LanguageManager::instance(true);
  // Tested before the owner, so a building under construction answers with its tip and no question
  // is asked.
  if (building->isUnderConstruction()) {
    tip(language->getLanguage("BuildError007"));
    return;
  }
  if (building->getPlayer() != player_) return;
  _MsgData box;
  box.content = language->getLanguage("BuildTips004");
  box.okText = language->getLanguage("ButtonTitle_Confirm");
  box.cancelText = language->getLanguage("common_cancelBtn");
  // The callback calls a method of this HUD, so it holds a reference and the HUD lives at least as
  // long as the open box needs it.
  engine::RefPtr<BattleUI> keep(this);
  box.okCallback = [keep] { keep->onSellReq(); };
  PopUpViewManager::showMessage(box);
}

void BattleUI::onSellReq() {
  // The selection can change while the box waits for an answer, so class and owner are tested
  // again here and the id is taken from the selection at that moment.
  const std::vector<Unit*>& selected = BattleUnitManager::instance(true)->getSelectedUnits();
  if (selected.empty()) return;
  const Unit* building = selected.front();
  if (building->getUnitClass() != kUnitClassBuilding || building->getPlayer() != player_) return;
  sendToBattle(battleorders::encodeSell(building->getUnitId()));
}

void BattleUI::onScreen(engine::MenuItem* /*sender*/) {
  BattleUnitManager* manager = BattleUnitManager::instance(true);
  manager->unSelectAllUnits();
  BattleScene* battle = scene();
  if (battle == nullptr) return;
  std::vector<Unit*> units;
  // Cleared before the search, so on an empty screen the player ends with no selection and a tip.
  manager->getRectTeamByType(battle->getCurScreenRect(), units);
  if (units.empty()) {
    tip(LanguageManager::instance(true)->getLanguage("BattleNoSoldierInScreen"));
    return;
  }
  manager->setSelectUnits(units, 1);
}

void BattleUI::onTogether(engine::MenuItem* /*sender*/) {
  BattleScene* battle = scene();
  engine::Vec2 centre;
  if (battle == nullptr || player_ == nullptr || !MenuItemSkill::visibleMapCentre(*battle, centre)) return;
  // logic() needs no test here, because scene() gives null without a battle and that case has
  // already returned. The signal carries tile coordinates, so the point at the middle of the view
  // is converted first.
  const engine::Vec2 tile = logic()->getMapManager().pointToTile(centre);
  sendToBattle(battleorders::encodeTeamSignal(player_->getPlayerId(), kTeamSignalRally, player_->getTeam(), tile));
}

void BattleUI::onSoldierLoad(const Unit* unit) {
  // Boarding matters to the button just when the soldier is part of the selection. Showing it
  // needs no further count, as someone has certainly come aboard.
  if (unit != nullptr && unit->isSelected() && unloadItem_ != nullptr) unloadItem_->setVisible(true);
}

void BattleUI::onSoldierUnload() {
  if (unloadItem_ == nullptr) return;
  for (Unit* unit : BattleUnitManager::instance(true)->getSelectedUnits()) {
    auto* plane = dynamic_cast<Soldier*>(unit);
    // One living, selected plane of the player that still carries someone is enough to keep the
    // button, so it is hidden only after the whole selection was searched.
    if (plane != nullptr && unit->getPlayer() == player_ && unit->getHp() > 0 && unit->getType() == kTransportPlane &&
        plane->getLoadedNum() > 0) {
      return;
    }
  }
  unloadItem_->setVisible(false);
}

void BattleUI::playGoldReturnAni(const engine::Vec2& from, bool crystal) {
  CharacterNode* label = crystal ? crystalLabel_ : goldLabel_;
  if (label == nullptr || label->getParent() == nullptr) return;
  // The label lies inside another node, so its position goes through world coordinates into the
  // HUD's space, where the coin moves. The 24 units to the left aim at the icon beside the number.
  const engine::Vec2 target =
      convertToNodeSpace(label->getParent()->convertToWorldSpace(label->getPosition())) - engine::Vec2(24.0f, 0.0f);
  const char* kind = crystal ? "crystal" : "gold";
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kEffectSheet);
  engine::Sprite* coin = engine::Sprite::create();
  coin->setName("battle_coin_return");
  coin->setPosition(convertToNodeSpace(from));
  coin->setScale(0.75f);
  char pattern[64];
  // The doubled percent sign leaves a %d in the result, so gold gives
  // "battleUIEffect/money/goldRotate/%d.png", into which the factory puts the frame numbers.
  std::snprintf(pattern, sizeof pattern, "battleUIEffect/money/%sRotate/%%d.png", kind);
  if (engine::RepeatForever* spin = ActionFactory::createRepeatForever(kEffectSheet, pattern, 0.04f, 0.0f)) {
    coin->runAction(spin);
  }
  addChild(coin, 100);
  std::string light = std::string("battleUIEffect/money/") + kind + "Light/%d.png";
  // The flash is created when the coin arrives and before the coin removes itself. Target and path
  // are captured by value, since this method has long returned by then.
  coin->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kCoinFlySeconds, target), engine::CallFunc::create([this, target, light] {
         engine::Sprite* flash = engine::Sprite::create();
         flash->setName("battle_coin_return_flash");
         flash->setPosition(target);
         flash->setScale(0.5f);
         addChild(flash, 100);
         std::vector<engine::FiniteTimeAction*> both{engine::ScaleTo::create(0.2f, 1.0f)};
         engine::FiniteTimeAction* frames = ActionFactory::createAnimateWithRemoveSelf(kEffectSheet, light, 0.06f);
         if (frames != nullptr) both.push_back(frames);
         flash->runAction(engine::Spawn::create(both));
       }),
       engine::RemoveSelf::create()}));
}
