#pragma once
// A campaign battle: a stage or the guide battle against the computer,
// entered from the battle entries of the game controller. It runs a
// `CampaignBattleLogic` in room type 1 configured from the stage row; a
// commanded stage (guide mode 1 or more) adds the tutorials' commander panel,
// loading screens and the exit and skip buttons; the stage's battle
// tutorials are attached with the map; the HUD is reduced; the exit button
// and the HUD's give-up item open the give-up box; the result is the
// campaign's own screen, or the hall when the tutorial asks for it.
//
// A stage whose start no tutorial gives (no battle tutorial attached) begins
// at the scripted battle time, as a headless run and its replay do.
#include <string>

#include "battle/logic/CampaignBattleLogic.h"
#include "battle/scene/BattleScene.h"

class CampaignLoadingScreen;
class CommandLoadingScreen;
class MenuItemBase;

class CampaignScene : public BattleScene {
 public:
  static constexpr int kCommandZOrder = 97;
  static constexpr int kButtonMenuZOrder = 98;
  static constexpr int kCampaignLoadingZOrder = 99;
  static constexpr int kCommandLoadingZOrder = 100;
  static constexpr int kResultZOrder = 2;
  // Tutorial ids count from here on (smaller ones attach nothing).
  static constexpr int kFirstCampaignGuide = 10000;
  // The tutorial number of a step row: its id divided by this.
  static constexpr int kGuideNumberDivisor = 10000;
  // The drama's end that a skip rolls back to: step kind 29, sub-mode 2.
  static constexpr int kDramaEndKind = 29;
  static constexpr int kDramaEndSubMode = 2;
  // Stage classes without a drama skip.
  static constexpr int kNoSkipClassOne = 1010;
  static constexpr int kNoSkipClassTwo = 1020;
  static constexpr const char* kCommandSheet = "panel/bg/command_bg.plist";
  static constexpr const char* kCommandVagueSheet = "panel/bg/command_vague_bg.plist";
  static constexpr const char* kExitFrame = "guideExit.png";
  static constexpr const char* kSkipFrame = "guideSkip.png";
  static constexpr const char* kHudExitName = "guide_battle_exit";

  // The scene connected to the battle server, or null when its
  // initialisation fails (same arguments as BattleScene::create).
  static CampaignScene* create(const std::string& host, int port, int mapId, bool fog, bool replay);

  // The stage row the battle is judged by (stage table), given before the
  // scene is entered (its logic is made then); a stage without a row runs as
  // guide mode 0 with no end test of its own, with a log line.
  void setStage(int stageId);
  int getStage() const { return stageId_; }
  CampaignBattleLogic* getCampaignLogic() const;

  void initBattleLogic() override;
  void initMap() override;
  void gameStartAnimation() override;
  // The base step; the battle begins with no start delay, so the first step
  // also runs the start (once).
  void battleUpdate() override;
  void initBattleUI(BattlePlayer& player) override;
  void showResultUI(const void* report, unsigned size) override;
  using BattleScene::showResultUI;

  // --- What the tutorials' steps call ---
  // The commander panel shown and the HUD hidden, or the other way round.
  void commandUIShow(bool show);
  // The command loading screen exists and has finished (is hidden).
  bool commandLoadEnd() const;
  // The exit and skip buttons go and the campaign loading screen shows the
  // stage's loading values and its progress over `seconds`.
  void loadingUIShow(float seconds);

  // --- Buttons ---
  // Rolls the battle tutorial back to its drama's end, when it has one.
  void onSkipDrama(engine::Object* sender);
  // The give-up box (the exit button, a control button).
  void onExitGame(engine::Object* sender);
  void toTouchButton(engine::Object* sender, int controlEvent);

  // --- State ---
  GuideBase* getCampaignGuide(int index) const { return index == 0 ? firstGuide_ : secondGuide_; }
  engine::Node* getCommandUI() const { return commandUI_; }
  CampaignLoadingScreen* getCampaignLoadingUI() const { return campaignLoading_; }
  CommandLoadingScreen* getCommandLoadingUI() const { return commandLoading_; }
  MenuItemBase* getExitButton() const { return exitButton_; }
  MenuItemBase* getSkipButton() const { return skipButton_; }

 protected:
  CampaignScene();
  ~CampaignScene() override;

  E_ROOM_CLASS getLogicRoomType() const override { return E_ROOM_CLASS_1; }
  std::unique_ptr<BattleLogic> createBattleLogic() override;
  bool showsBattleLoadingUI() const override { return false; }
  bool playsRecordings() const override { return false; }

 private:
  const CFGPve* stageRow() const;
  void applyStage(CampaignBattleLogic& logic) const;
  void addCommandOverlays();
  // Does nothing: the campaign's start is the tutorials'.
  void toResponseBattleStartEvent(engine::CustomEvent* event);

  int stageId_ = 0;
  GuideBase* firstGuide_ = nullptr;   // the tutorial manager's
  GuideBase* secondGuide_ = nullptr;  // the tutorial manager's
  engine::Node* commandUI_ = nullptr;  // child
  CampaignLoadingScreen* campaignLoading_ = nullptr;  // child
  CommandLoadingScreen* commandLoading_ = nullptr;   // child
  MenuItemBase* exitButton_ = nullptr;  // child of the button menu
  MenuItemBase* skipButton_ = nullptr;  // child of the button menu
};
