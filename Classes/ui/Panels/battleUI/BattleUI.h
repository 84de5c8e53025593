#pragma once
// The HUD of a player in battle: one layer over the battle map, at most 1920
// points wide and centred on wider windows, made of module nodes (tagged with
// their `BattleUITag`) that scenes and tutorials show or hide: the minimap
// frame, the shortcut items (idle harvesters, home or give up, load and
// unload), the card tabs, the bottom bar with the select-all item and its
// soldier count, money and population at the top centre, and the top-left bar
// with latency, settings, teammates and the battle clock. It reads the battle
// and sends requests; it never writes battle state. Repeating timers refresh
// it besides the custom events of the logic: two started once, as it is made
// (home or give-up every 3 s, the formation bar every second), and three that
// each entry onto the stage starts (teammates and idle harvesters every 3 s,
// clock and latency every 0.5 s).
// Panels and items of the later parts (card panels, building and soldier
// panels, formations, missile, radar and rally items, quick messages, voice,
// the information box) go onto their module nodes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Common/viewCorrelation/LayerBase.h"
#include "battle/scene/BattleScreens.h"
#include "engine/base/Rect.h"
#include "foundation/EventAutoManager.h"
#include "foundation/RoomTypes.h"
#include "ui/Panels/battleUI/BattleUITag.h"

namespace engine {
class MenuItem;
class Sprite;
class CustomEvent;
}  // namespace engine

class CharacterNode;
class MenuItemBase;
class MenuItemCheckBox;
class MenuItemRadio;
class UIMenu;
class LogicUnit;
class MenuItemFormation;
class MenuItemMissile;
class Building;
class SoldierSelectedNode;
class MenuItemRadar;
class MenuItemTogether;
class Unit;
class MatchChatList;
class QuickMsgUI;
class BuildingSelectedNode;
class CreateNode;
class SoldierInfoBox;

class BattleUI : public LayerBase, public EventAutoManager, public BattleHud {
 public:
  static constexpr float kMaxWidth = 1920.0f;
  static constexpr int kHomeActionTag = 234;
  static constexpr float kHomeSeconds = 3.0f;
  static constexpr float kTeamSeconds = 3.0f;
  static constexpr float kClockSeconds = 0.5f;
  static constexpr float kFormationSeconds = 1.0f;
  static constexpr const char* kStartEvent = kBattleStartEvent;
  static constexpr const char* kSheet = "panel/battleUI.plist";
  static constexpr const char* kBgSheet = "panel/battleUIBg.plist";
  static constexpr const char* kStartSheet = "panel/battleStartUI.plist";
  static constexpr const char* kEffectSheet = "panel/battleUIEffect.plist";

  static BattleUI* create(BattlePlayer* player);
  bool init(BattlePlayer* player);
  void onEnter() override;
  void onExit() override;

  virtual float getDelayTime() const { return delayTime_; }
  void setDelayTime(float seconds) override { delayTime_ = seconds; }
  virtual float getBaseDelay() const { return baseDelay_; }
  void setBaseDelay(float seconds) override { baseDelay_ = seconds; }
  virtual bool getNeedMark() const { return needMark_; }
  void setNeedMark(bool need) override { needMark_ = need; }

  engine::Node* getScreenNode() override { return this; }
  void onMoneyUpdate() override;
  void onPopulationUpdate() override;
  void onSoldierNumUpdate();
  // The settings button: opens the in-battle settings window over the battle.
  void onSetting();
  // The opening: modules slide and pop in, a black cover fades, the welcome
  // banner shows and "event_battle_start" follows (the tutorial form is
  // shorter and announces nothing).
  void gameStartAni() override;
  void onRecoverDone() override;
  void openGVoiceFunc() override;
  void setPlayer(BattlePlayer* player) override { player_ = player; }
  // Replaces the minimap shown before; the new one hangs by its top-right
  // corner 6 points inside the minimap node.
  void addMiniMap(BattleMiniMap* miniMap) override;
  BattleMiniMap* getMiniMap() const { return miniMap_; }

  // Each module node whose tag is a key is shown or hidden; the wish is kept
  // for the opening.
  void showFunctionalModule(const std::map<BattleUITag, bool>& modules);
  // The same by the tags' numbers (the battle scenes' call); numbers no module has are left out.
  void showFunctionalModules(const std::map<int32_t, bool>& modules) override;
  engine::Node* getModule(BattleUITag tag) const;
  const std::vector<engine::Node*>& getModules() const { return modules_; }
  const std::map<BattleUITag, bool>& getModuleVisibility() const { return moduleVisibility_; }

  void showUnitSelectBox(const engine::Vec2& first, const engine::Vec2& second) override;
  void hideUnitSelectBox() override;
  bool isUnitSelectBoxShown() const;
  // The shown frame in screen points.
  const engine::Rect& getUnitSelectBox() const { return selectBox_; }
  bool isRadarOn() const override { return radarOn_; }
  // The radar item's tick follows.
  void setRadarOn(bool on) override;
  bool isMissileOn() const override { return missileOn_; }
  void setMissileOn(bool on) override { missileOn_ = on; }
  // Kept by unit id: a destroyed centre answers null.
  LogicUnit* getMissileBuilding() const override;
  void setMissileBuildingId(int32_t unitId) { missileBuildingId_ = unitId; }
  bool isLoadOn() const override;
  void setLoadOn(bool on);
  // The rally box of the selected-building panel.
  bool isRallyChecked() const override;
  void cancelRallyChecked() override;
  void closeBuildingPanel() override;
  void closeCardPanels() override;
  bool isBuildingPanelOpen() const;
  bool areCardPanelsOpen() const;
  // The panels of modules 4 and 5 and the unit information box.
  CreateNode* getBuildingCardPanel() const { return buildingCards_; }
  CreateNode* getSoldierCardPanel() const { return soldierCards_; }
  BuildingSelectedNode* getBuildingSelectedNode() const { return buildingPanel_; }
  SoldierInfoBox* getSoldierInfoBox() const { return infoBox_; }
  MenuItemRadio* getBuildingTab() const { return buildingTab_; }
  MenuItemRadio* getSoldierTab() const { return soldierTab_; }

  // Go actions of the battle tips (the button's user object is the tip):
  // the tip hides and the tutorial hint starts. A missing building: the hint
  // leads through the building tab to its card. A missing technology: the
  // map scrolls over 0.3 s to the player's nearest live laboratory that
  // researches it and the hint points at it (without one, at the card of
  // the laboratory).
  void tipsNoBuilding(engine::MenuItem* goButton);
  void tipsNoTechnology(engine::MenuItem* goButton);
  static constexpr float kScrollSeconds = 0.3f;

  // Refreshes, also run by the timers.
  void updateHomeOrGiveUp();
  void updateTeamInfo();
  void updateTime();
  void netRttRefresh();
  // The selection changed: the load and unload items follow it.
  void onFormationRefresh();

  // Button callbacks.
  void onFreeHarvester(engine::MenuItem* sender);
  void onHome(engine::MenuItem* sender);
  void onExitGame(engine::MenuItem* sender);
  void onLoad(engine::MenuItem* sender);
  // With soldiers selected: cancels the selection; otherwise selects every
  // operable own soldier but harvesters (and, with battle switch 4 on, but
  // the units of formation 3).
  void onSelectAll(engine::MenuItem* sender);
  // Recalls a formation (an empty one acts as its add item; a double tap
  // moves the camera to the selection).
  void onFormation(engine::MenuItem* sender);
  // Fills the add item's formation (its user object) and saves it.
  void onFormationAdd(engine::MenuItem* sender);
  // 70117 for the selected transport planes and own units.
  void onUnload(engine::MenuItem* sender);
  // Arms the missile when the attached centre is charged; else a tip.
  void onMissile(engine::MenuItem* sender);
  // Sell with a confirm box for the first selected unit, a building.
  void onSell(engine::MenuItem* sender);
  // 70114 for the first selected unit when it is an own building.
  void onSellReq();
  // Selects the own units inside the shown part of the map.
  void onScreen(engine::MenuItem* sender);
  // 70127 kind 3 (rally) for the centre of the shown map.
  void onTogether(engine::MenuItem* sender);

  // Formations. The items refresh for the list of selected units and the
  // select-all item shows select or cancel.
  void formationItemsUpdate(const std::vector<Unit*>& units);
  // Stores one formation's text for the current room (another room's saved
  // formations go first).
  void saveFormationData(int index, const std::string& text);
  // Restores the saved formations when they belong to the current room;
  // otherwise deletes them.
  void onFormationRecovery();
  // A copy of the units of formation 3.
  std::vector<Unit*> getIgnoreUnit() const;
  MenuItemFormation* getFormationItem(int id) const;
  SoldierSelectedNode* getSoldierSelectedNode() const { return soldierPanel_; }
  MenuItemMissile* getMissileItem() const { return missileItem_; }
  // A finished or destroyed own building: a missile centre is attached to or
  // detached from the missile item, whose prerequisite shows it.
  void onBuildingDoneOrDie(Building* building);
  // The panel's shown units of the other types become the selection.
  void onSoldierTypeRemove(int32_t unitType);
  MenuItemBase* getFormationAddItem(int id) const;
  static constexpr const char* kRoomIdKey = "CURR_PRE_TEAM_ROOMID";
  static constexpr const char* kFormationKey = "CURR_PRE_TEAM_TEAM_%d";
  static constexpr const char* kFormationRecoveryEvent = "event_main_formation_recovery";
  static constexpr int kFormationCount = 3;
  // A coin flies from `from` (world space) to the gold or crystal label and
  // flashes there: a refund.
  void playGoldReturnAni(const engine::Vec2& from, bool crystal);
  static constexpr float kCoinFlySeconds = 0.4f;
  void onTabSoldier(engine::MenuItem* sender);
  void onTabBuilding(engine::MenuItem* sender);

  // --- Money count-up and the settings' reaction ---
  // A step of the money labels' count-up, run as a scheduled function of the
  // layer: each shown value moves 30 % of the way to the player's gold or
  // crystal (truncated; the rest at once when under 10 short) and, once both
  // are reached, the function unschedules itself.
  void coinUpdateTime(float dt);
  int getCountedGold() const { return countedGold_; }
  int getCountedCrystal() const { return countedCrystal_; }
  // "event_battle_setting_changed": an open selected-soldiers panel shows
  // exactly while battle switch 2 is on.
  void onSettingChanged();

  // --- The radar and rally items ---
  // The radar item ticked or unticked: the radar mode follows it; the
  // missile and load items untick.
  void onRadar(engine::MenuItem* sender);
  MenuItemRadar* getRadarItem() const { return radarItem_; }
  MenuItemTogether* getTogetherItem() const { return togetherItem_; }

  // Voice in the team's room and the chat list. The stored switch wishes:
  // "1" the microphone / speaker wanted on, anything else off.
  static constexpr const char* kVoiceOutKey = "battleUI_voiceOut";
  static constexpr const char* kVoiceInKey = "battleUI_voiceIn";
  static constexpr int kVoiceApiLevel = 23;
  static constexpr float kChatLineHeight = 50.0f;
  static E_ROOM_CLASS getRoomClassByRoomType(int roomType);
  // Joins the room of the player's team (every completed quit rejoins).
  void toGVoiceQuitSucc(engine::CustomEvent* event);
  void toGVoiceJoinSucc(engine::CustomEvent* event);
  void microphonePermissionState(engine::CustomEvent* event);
  void showMicNormalState(bool on);
  void onVoiceOut(engine::MenuItem* sender);
  void onVoiceIn(engine::MenuItem* sender);
  void enterForeground(engine::CustomEvent* event);
  void closeGVoiceFunc() override;
  // A chat echo 80002 of the battle connection becomes a line of the list.
  void recvChatTo(void* data, unsigned length);
  // "roomId<room id>_<team>".
  std::string voiceRoomName() const;
  MenuItemCheckBox* getVoiceOutItem() const { return voiceOutItem_; }
  MenuItemCheckBox* getVoiceInItem() const { return voiceInItem_; }
  MatchChatList* getChatList() const { return chatList_; }

  BattlePlayer* getPlayer() const { return player_; }
  int getShownGold() const { return gold_; }
  int getShownCrystal() const { return crystal_; }
  int getShownPopulation() const { return population_; }
  int getShownPopulationMax() const { return populationMax_; }
  bool isStartAnimationPlayed() const { return startAnimationPlayed_; }
  bool isRecovered() const { return recovered_; }
  CharacterNode* getLatencyLabel() const { return latencyLabel_; }
  engine::Sprite* getNetworkIcon() const { return networkIcon_; }
  int getLatencyLevel() const { return latencyLevel_; }
  const std::string& getNetworkIconFrame() const { return networkIconFrame_; }
  MenuItemCheckBox* getLoadItem() const { return loadItem_; }
  MenuItemBase* getUnloadItem() const { return unloadItem_; }
  MenuItemBase* getHomeItem() const { return homeItem_; }
  MenuItemBase* getGiveUpItem() const { return exitItem_; }
  MenuItemBase* getFreeHarvesterItem() const { return freeItem_; }
  CharacterNode* getFreeHarvesterLabel() const { return freeLabel_; }
  CharacterNode* getGoldLabel() const { return goldLabel_; }
  CharacterNode* getCrystalLabel() const { return crystalLabel_; }
  CharacterNode* getPopulationLabel() const { return populationLabel_; }
  CharacterNode* getClockLabel() const { return clockLabel_; }
  CharacterNode* getSoldierCountLabel() const { return soldierCountLabel_; }
  MenuItemBase* getSelectAllItem() const { return selectAllItem_; }
  UIMenu* getBottomMenu() const { return bottomMenu_; }
  const std::vector<CharacterNode*>& getTeammateLabels() const { return teammateLabels_; }
  engine::Node* getChatListHolder() const { return chatHolder_; }

  // Talking and the player list: the chat button beside the minimap shows or
  // hides the quick-message panel; a teammate's item opens the list of the
  // battle's players.
  void onChat(engine::MenuItem* sender);
  void onTeamInfo(engine::MenuItem* sender);
  QuickMsgUI* getQuickMsgUI() const { return quickMsg_; }

 protected:
  BattleUI() = default;
  ~BattleUI() override;

 private:
  void subscribe();
  void layoutVignette(float width, float height);
  void layoutMiniMap(float width, float height);
  void layoutShortcuts(float width);
  void layoutCards(float width);
  void layoutBottom(float width);
  void layoutPlayerInfo(float width, float height);
  void layoutTopLeft(float width, float height);
  // The timers of an entry onto the stage.
  void startTimers();
  void layoutVoice(UIMenu* menu);
  // Voice is offered from API level 23, outside room class 4 and guide mode.
  bool voiceAllowed() const;
  bool voiceRoomAllowed() const;
  // A tap on a voice switch that the gates refuse ticks it again (below API
  // level 23 with the toast); true when the tap goes on.
  bool voiceSwitchTapTakes(MenuItemCheckBox* item) const;
  void onTechnologyDone(int32_t technologyId);
  void layoutFormations();
  BattleScene* scene() const;
  void sendToBattle(const std::vector<uint8_t>& request) const;
  void onSoldierLoad(const Unit* unit);
  void onSoldierUnload();
  // The selected units of the HUD's player, in selection order.
  std::vector<Unit*> ownSelected() const;
  // The load and unload items stand right of the selected-soldiers panel.
  void placeLoadItems();
  BattleLogic* logic() const;
  // The battle's units owned by the HUD's player, in battle order.
  std::vector<LogicUnit*> ownUnits() const;
  LogicUnit* ownMineralFactory() const;
  void startModuleActions(bool tutorial);

  BattlePlayer* player_ = nullptr;  // the logic's, outlives the HUD
  BattleMiniMap* miniMap_ = nullptr;  // a child of the minimap node while shown
  engine::Node* miniMapNode_ = nullptr;
  engine::Node* miniMapSideNode_ = nullptr;
  engine::Node* shortcutNode_ = nullptr;
  engine::Node* cardNode_ = nullptr;
  engine::Node* bottomNode_ = nullptr;
  engine::Node* soldierPanelNode_ = nullptr;
  SoldierSelectedNode* soldierPanel_ = nullptr;  // module 7
  MenuItemMissile* missileItem_ = nullptr;  // in the bottom menu
  engine::Node* playerInfoNode_ = nullptr;
  engine::Node* topLeftNode_ = nullptr;
  engine::Node* chatHolder_ = nullptr;
  UIMenu* bottomMenu_ = nullptr;
  MenuItemRadio* soldierTab_ = nullptr;
  MenuItemRadio* buildingTab_ = nullptr;
  std::vector<CharacterNode*> teammateLabels_;
  std::vector<BattlePlayer*> teammates_;
  engine::Sprite* selectBoxSprite_ = nullptr;
  CharacterNode* goldLabel_ = nullptr;
  CharacterNode* crystalLabel_ = nullptr;
  CharacterNode* populationLabel_ = nullptr;
  MenuItemBase* selectAllItem_ = nullptr;
  CharacterNode* soldierCountLabel_ = nullptr;
  CharacterNode* clockLabel_ = nullptr;
  engine::Sprite* networkIcon_ = nullptr;
  CharacterNode* latencyLabel_ = nullptr;
  CharacterNode* freeLabel_ = nullptr;
  MenuItemBase* freeItem_ = nullptr;
  MenuItemBase* homeItem_ = nullptr;
  MenuItemBase* exitItem_ = nullptr;
  MenuItemBase* unloadItem_ = nullptr;
  MenuItemCheckBox* loadItem_ = nullptr;
  MenuItemCheckBox* voiceOutItem_ = nullptr;
  MenuItemCheckBox* voiceInItem_ = nullptr;
  MatchChatList* chatList_ = nullptr;
  std::vector<engine::Node*> modules_;
  std::map<BattleUITag, bool> moduleVisibility_;
  float delayTime_ = 4.6f;
  float baseDelay_ = 3.0f;
  bool needMark_ = true;
  int latencyLevel_ = 1;
  std::string networkIconFrame_;
  int gold_ = 0;
  int crystal_ = 0;
  int population_ = 0;
  int populationMax_ = 0;
  bool startAnimationPlayed_ = false;
  bool recovered_ = false;
  engine::Rect selectBox_;
  bool radarOn_ = false;
  bool missileOn_ = false;
  int32_t missileBuildingId_ = 0;
  // What the money count-up shows.
  int countedGold_ = 0;
  int countedCrystal_ = 0;
  MenuItemRadar* radarItem_ = nullptr;
  MenuItemTogether* togetherItem_ = nullptr;
  CreateNode* soldierCards_ = nullptr;   // children of the card node
  CreateNode* buildingCards_ = nullptr;
  BuildingSelectedNode* buildingPanel_ = nullptr;  // module 5
  SoldierInfoBox* infoBox_ = nullptr;  // a child at z-order 4

  // Talking: the chat button and the quick-message panel.
  void layoutChat(float width, float height);
  QuickMsgUI* quickMsg_ = nullptr;  // a child at z-order 3
};
