#pragma once
// What the battle scene asks of the battle screens and the tutorials, which sit
// above it in the module order: the loading screen, the HUD of a player, the
// spectator HUD, the result screen and the battle tutorial. The screens install
// their answers at start-up; until then the defaults make nothing, so a scene
// runs with no screen at all (its own tests, a build without the screens).
// Every screen is an engine node that the scene adds to itself; the scene
// graph owns it.
#include <cstdint>
#include <map>
#include <string>

#include "battle/logic/BattleSceneLink.h"

class BattleLogic;
class BattleMiniMap;
class BattlePlayer;
class BattleScene;
class CFGGuide;
class GuideBase;
class LogicUnit;
namespace engine {
class Node;
struct Vec2;
}  // namespace engine

// The battle loading screen, shown from the scene's entry until the start.
class BattleLoadingScreen {
 public:
  virtual ~BattleLoadingScreen() = default;
  virtual engine::Node* getScreenNode() = 0;
  virtual void setBattleLogic(BattleLogic* logic) = 0;
  // The reconnect progress while a battle rejoined late catches up.
  virtual void showReloadNode(bool show) = 0;
  virtual void updateReloadProcess(int percent) = 0;
};

// Announced by the HUD at the end of its start animation.
constexpr const char* kBattleStartEvent = "event_battle_start";

// The HUD of a player in battle.
class BattleHud {
 public:
  virtual ~BattleHud() = default;
  virtual engine::Node* getScreenNode() = 0;
  virtual void onMoneyUpdate() = 0;
  virtual void onPopulationUpdate() = 0;
  // The start animation of the HUD, at the end of the scene's own.
  virtual void gameStartAni() = 0;
  // Catching up after lag is over (the HUD shows again and reopens voice).
  virtual void onRecoverDone() = 0;
  virtual void openGVoiceFunc() = 0;
  // Catching up begins: microphone and speaker close until it ends.
  virtual void closeGVoiceFunc() {}
  // The player whose side the HUD shows (a spectator's switch).
  virtual void setPlayer(BattlePlayer* player) = 0;
  // Shows the minimap (a child of the HUD from then on); the default shows
  // none, and the scene then keeps none.
  virtual void addMiniMap(BattleMiniMap* /*miniMap*/) {}

  // --- What a touch on the map asks of the HUD. The defaults answer "off":
  // no item armed, no panel to close, no selection box to draw. ---
  // The frame of a two-finger selection, between the first finger's previous
  // place and the second finger (screen points).
  virtual void showUnitSelectBox(const engine::Vec2& /*first*/, const engine::Vec2& /*second*/) {}
  virtual void hideUnitSelectBox() {}
  // The radar item armed: the next tap on the map places the radar.
  virtual bool isRadarOn() const { return false; }
  virtual void setRadarOn(bool /*on*/) {}
  // The missile item armed, and the missile centre it fires from (null: none).
  virtual bool isMissileOn() const { return false; }
  virtual void setMissileOn(bool /*on*/) {}
  virtual LogicUnit* getMissileBuilding() const { return nullptr; }
  // The load check box: taps load soldiers into transport planes.
  virtual bool isLoadOn() const { return false; }
  // The building panel's rally check: the next tap sets the rally point.
  virtual bool isRallyChecked() const { return false; }
  virtual void cancelRallyChecked() {}
  // Closes the selected-building panel, and both card panels.
  virtual void closeBuildingPanel() {}
  virtual void closeCardPanels() {}

  // --- What the campaign and training-camp scenes change on the HUD ---
  // Shows or hides the HUD modules by their tag (0 to 8).
  virtual void showFunctionalModules(const std::map<int32_t, bool>& /*modules*/) {}
  // The build cards' waiting: the first card's delay and the step to the next.
  virtual void setBaseDelay(float /*seconds*/) {}
  virtual void setDelayTime(float /*seconds*/) {}
  // Whether the HUD marks new cards.
  virtual void setNeedMark(bool /*need*/) {}
};

// The campaign's loading screen: the stage's two loading values, then its
// progress over `seconds`.
class CampaignLoadingScreen {
 public:
  virtual ~CampaignLoadingScreen() = default;
  virtual engine::Node* getScreenNode() = 0;
  virtual void setData(int32_t stageClass, int32_t second) = 0;
  virtual void showLoading(float seconds) = 0;
};

// The commander loading overlay of a commanded stage: it follows the battle
// logic's progress and hides itself when its loading is done.
class CommandLoadingScreen {
 public:
  virtual ~CommandLoadingScreen() = default;
  virtual engine::Node* getScreenNode() = 0;
  virtual void setBattleLogic(BattleLogic* logic) = 0;
};

// The training camp's loading screen, its progress over `seconds`.
class TrainingLoadingScreen {
 public:
  virtual ~TrainingLoadingScreen() = default;
  virtual engine::Node* getScreenNode() = 0;
  virtual void showLoading(float seconds) = 0;
};

// The campaign's result screen: the logic and the live battle's packed report, then its animation.
class CampaignResultScreen {
 public:
  virtual ~CampaignResultScreen() = default;
  virtual engine::Node* getScreenNode() = 0;
  virtual void setBattleLogic(BattleLogic* logic) = 0;
  virtual void setData(const void* report, unsigned size) = 0;
  virtual void showAni() = 0;
};

// The training camp's result screen, a view of the popup stack.
class TrainingResultScreen {
 public:
  virtual ~TrainingResultScreen() = default;
  virtual void setBattleLogic(BattleLogic* logic) = 0;
  virtual void pushSelfToViewStack() = 0;
};

// The HUD of an observer or a replay.
class BattleViewerHud {
 public:
  virtual ~BattleViewerHud() = default;
  virtual engine::Node* getScreenNode() = 0;
  // As the player's HUD's.
  virtual void addMiniMap(BattleMiniMap* /*miniMap*/) {}
};

// The result screen of a battle.
class BattleResultScreen {
 public:
  virtual ~BattleResultScreen() = default;
  virtual engine::Node* getScreenNode() = 0;
  virtual void setBattleLogic(BattleLogic* logic) = 0;
  virtual void setBattleType(int32_t battleClass) = 0;
  // The battle record the result belongs to (a 64-bit id).
  virtual void setResultIndex(int64_t index) = 0;
  virtual void setCanPlayBack(bool canPlayBack) = 0;
  // A live battle's packed report, or a stored result's reply text.
  virtual void setData(const void* report, unsigned size) = 0;
  virtual void setData(const std::string& reply) = 0;
};

class BattleScreens {
 public:
  virtual ~BattleScreens() = default;

  // The installed screens (the defaults until an install); null uninstalls.
  static BattleScreens& get();
  static void install(BattleScreens* screens);

  virtual BattleLoadingScreen* showLoadingUI() { return nullptr; }
  virtual BattleHud* createBattleUI(BattlePlayer& /*player*/) { return nullptr; }
  virtual BattleViewerHud* createViewerUI(BattleLogic& /*logic*/) { return nullptr; }
  // `kind`: 0 a live battle's result, 2 a stored one.
  virtual BattleResultScreen* showResultUI(int /*kind*/) { return nullptr; }
  // The player's military rank when the battle began (the result compares).
  virtual void setGameStartRankLv(int32_t /*rank*/) {}
  // A battle tip over the running scene; its go action (with the 4-byte
  // data) points the player through the HUD, when the scene has one.
  virtual void showBattleTip(BattleHud* /*hud*/, const std::string& /*text*/, BattleTipGo /*go*/,
                             int32_t /*data*/) {}
  // The campaign's and the training camp's result screens (null: none).
  virtual CampaignResultScreen* showCampaignResultUI() { return nullptr; }
  virtual TrainingResultScreen* showTrainingCampResultUI() { return nullptr; }
};

// The tutorials' share of a battle.
class BattleGuides {
 public:
  virtual ~BattleGuides() = default;

  static BattleGuides& get();
  static void install(BattleGuides* guides);

  // The battle tutorial of `guideId` for the scene, or null (ids below 2).
  virtual GuideBase* addBattleGuide(int /*guideId*/, BattleScene* /*scene*/) { return nullptr; }
  virtual void remveGuide(GuideBase* /*guide*/) {}
  // The battle's start delay ended.
  virtual void battleStart() {}
  // One 100 ms step of logic time (`seconds` of it), while recovering or not.
  virtual void battleUpdate(float /*seconds*/, bool /*recovering*/) {}
  // No battle runs any more; any argument but 1 also ends unfinished tutorials.
  virtual void battleEnd(int /*reason*/) {}
  // The first tutorial's special novice mode (short build and production times).
  virtual bool getIsNoviceSpecial() const { return false; }
  // A tutorial is running (the HUD plays the tutorial form of its opening).
  virtual bool getIsGuiding() const { return false; }
  virtual void setIsNoviceSpecial(bool /*on*/) {}
  // A tutorial's current step row (null: none) and its roll-back to the row `id`.
  virtual const CFGGuide* getGuideConfig(const GuideBase* /*guide*/) const { return nullptr; }
  virtual void rollBackStep(GuideBase* /*guide*/, int /*id*/) {}
  // The running tutorials check their conditions now.
  virtual void notifyGuide(float /*seconds*/, int /*arg*/, bool /*recovering*/) {}
  // The running novice tutorial's number (0: none).
  virtual int getNovice() const { return 0; }
  virtual void setNovice(int /*novice*/) {}
  // Whether the tutorial wants the campaign battle to return straight to the hall.
  virtual bool getEndBackHall() const { return false; }
  virtual void setEndBackHall(bool /*back*/) {}

  // --- The campaign's overlays of the tutorials (null: none) ---
  // The commander panel.
  virtual engine::Node* createCommandUI() { return nullptr; }
  virtual CampaignLoadingScreen* createCampaignLoadingUI() { return nullptr; }
  virtual CommandLoadingScreen* createCommandLoadingUI() { return nullptr; }
  virtual TrainingLoadingScreen* createTrainingCampLoadingUI() { return nullptr; }
};
