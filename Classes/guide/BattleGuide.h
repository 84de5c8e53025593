#pragma once
// The tutorial of a battle, tied to the battle scene that shows it. Its
// guide scene is 2; when it finishes the battle's computer players go on.
//
// Each step row names a kind (column 3): `run` sets the step up, `update`
// checks it on every tick until it passes. While the battle runs a tick is
// one 100 ms step of logic time inside the logic's think tick; before the
// start and after the end it is the manager's 0.1 s timer with dt 0. The
// steps that change battle state (the campaign start, unit effects, health,
// loading, the engineer's turn, rally points, the robots and the end rules)
// do so only in `run` and `update`, in unit-list order, never from a touch
// or an engine timer. The tutorial's own commands (units, buildings,
// unloading, the end notice, pause) go out on the battle link only while the
// battle is in guide mode.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "guide/BattleGuideRules.h"
#include "guide/GuideBase.h"

class AnnouncerUI;
class ArrowTipUI;
class BattleLogic;
class BattlePlayer;
class BattleScene;
class CampaignScene;
class CFGGuide;
class CountDownTip;
class DialogUI;
class FingerSlideUI;
class GuideRoute;
class LogicUnit;
class MenuItemBase;
class ProposalTip;
class TargetBoxUI;
class TargetTipUI;
class TriggerTip;
class Unit;
class UIMenu;
namespace engine {
class Label;
class Node;
class Object;
class Touch;
class TouchEvent;
}  // namespace engine

class BattleGuide : public GuideBase {
 public:
  static constexpr int kBattleGuideScene = 2;
  static constexpr int kContainerZOrder = 90;
  static constexpr float kMaxContainerWidth = 1920.0f;
  static constexpr const char* kSwitchOnFrame = "guideBtn_On.png";
  static constexpr const char* kSwitchOffFrame = "guideBtn_Off.png";
  static constexpr const char* kSettingPopulationMax = "PoulationMax";
  static constexpr int64_t kDoubleTapMs = 250;
  static constexpr int kFlagTag = 654;
  static constexpr int kCountDownTag = 655;
  static constexpr int kCountDownLabelTag = 66;
  static constexpr int kBannerLabelTag = 1;
  static constexpr float kOffScreen = -500.0f;

  BattleGuide();

  // Creates the overlay elements, hidden, on the running scene.
  bool init() override;
  // Stores the scene and puts the route and the target tip on its unit layer.
  void setScene(BattleScene* scene);
  BattleScene* getScene() const { return scene_; }

  // --- Helpers ---
  // Scrolls the map view so that `point` (map points) is at the view centre.
  void setCameraPos(const engine::Vec2& point, float seconds);
  void setCameraScale(float scale, float seconds);
  // The visible part of the map in map points, each value truncated.
  engine::Rect getCameraRect() const;
  // The truncated centre of `getCameraRect`.
  engine::Vec2 getCameraCentre() const;
  // Locked: map dragging, the minimap and the home button are off.
  void setCameraLock(bool lock);
  bool getCameraLock() const { return cameraLock_; }
  // Sends 70137: `count` units of `type` for `player` around the tile of `point`.
  void createSoldier(int32_t type, const engine::Vec2& point, int count, BattlePlayer* player);
  void selectAllSoldier();
  // The switch button: shows or hides the step's elements.
  void onGuideUser(engine::Object* sender);
  void setElementUser(bool shown) override;

  void run(RunType type) override;
  void update(float dt, int arg) override;
  void end() override;
  void finish() override;

  // --- State the steps keep (read by tests and the host) ---
  const engine::Vec2& getTarget() const { return target_; }
  int getCount() const { return count_; }
  float getTimer() const { return timer_; }
  float getSavedZoom() const { return savedZoom_; }
  const std::string& getSavedTipText() const { return savedTipText_; }
  // Elements.
  engine::Node* getContainer() const { return container_.get(); }
  ArrowTipUI* getArrow() const { return arrow_.get(); }
  AnnouncerUI* getAnnouncer() const { return announcer_.get(); }
  DialogUI* getDialog() const { return dialog_.get(); }
  TriggerTip* getTriggerTip() const { return triggerTip_.get(); }
  ProposalTip* getProposalTip() const { return proposalTip_.get(); }
  CountDownTip* getCountDownTip() const { return countDownTip_.get(); }
  FingerSlideUI* getFingerSlide() const { return fingerSlide_.get(); }
  TargetBoxUI* getTargetBox() const { return targetBox_.get(); }
  TargetTipUI* getTargetTip() const { return targetTip_.get(); }
  GuideRoute* getRoute() const { return route_.get(); }
  engine::Node* getMoveBanner() const { return moveBanner_.get(); }
  MenuItemBase* getSwitchButton() const { return switchButton_; }
  // The world point the arrow's tap acts at, when it has a tap action.
  bool arrowTapPoint(engine::Vec2& point) const;
  // Taps the arrow's button, as a finger on it would.
  void tapArrow();

 protected:
  ~BattleGuide() override;

 private:
  using Arrow = int;  // the arrow's click action (column 12 of the arrow kind)

  const CFGGuide& row() const { return *getConfig(); }
  int32_t c(int index) const { return battleguide::column(row(), index); }
  const std::string& t(int index) const { return battleguide::textColumn(row(), index); }
  BattleLogic* logic() const;
  // Kinds whose start changes battle state (effects, health, loading, the
  // engineer, rally points, the robots, the end rules, the start and the end).
  bool changesBattleState() const;
  CampaignScene* campaignScene() const;
  battleguide::Owner own() const;
  const std::vector<LogicUnit*>& units() const;
  std::vector<LogicUnit*> pick(battleguide::UnitFilter filter) const;
  engine::Node* hudNode(const std::string& name) const;
  engine::Node* sceneNode(const std::string& name) const;
  bool activateItem(engine::Node* node) const;
  // Sends a tutorial command on the battle link; false (nothing sent) outside guide mode.
  bool sendCommand(const std::vector<uint8_t>& bytes) const;
  std::string language(const std::string& key) const;
  std::string numbered(const char* pattern, int32_t number) const;

  // Map, units and the camera (BattleGuideMapSteps.cpp).
  void runMapStep(RunType type);
  void updateMapStep(float dt);
  // Arrow, tips, HUD and campaign (BattleGuideHudSteps.cpp).
  void runHudStep(RunType type);
  void updateHudStep(float dt);
  void runRobotsStep();

  // The arrow.
  void showArrow(const std::string& text);
  void hideArrow();
  void arrowAtWorld(const engine::Vec2& world);
  void arrowAtMapPoint(const engine::Vec2& mapPoint);
  void arrowAtUnit(const Unit* unit);
  void arrowAtNode(engine::Node* node, const std::string& text);
  void setArrowAction(Arrow action);
  void arrowActivates(engine::Node* node);
  void simulateMapTap(const engine::Vec2& world);
  engine::Vec2 mapToWorld(const engine::Vec2& mapPoint) const;
  engine::Vec2 unitCentreWorld(const Unit* unit) const;

  // Kinds with a body of their own.
  void updateProduce();
  void updateFormation(bool fillKind);
  void updateHarvesters();
  void updateBuildingHints();
  void updateCamera();
  void updateDragMap();
  void runAnnouncer();
  void runCommandPanel(RunType type);
  void updateCommandPanel();
  void runMarks();
  void runMoveBanner();
  void runWarningIcon();
  void runEndBattle();
  void runResult();
  void updateArrow();
  void releaseUnits();

  BattleScene* scene_ = nullptr;  // not owned; cleared when the tutorial ends

  engine::RefPtr<engine::Node> container_;
  engine::RefPtr<DialogUI> dialog_;
  engine::RefPtr<AnnouncerUI> announcer_;
  engine::RefPtr<ArrowTipUI> arrow_;
  engine::RefPtr<TriggerTip> triggerTip_;
  engine::RefPtr<FingerSlideUI> fingerSlide_;
  engine::RefPtr<ProposalTip> proposalTip_;
  engine::RefPtr<CountDownTip> countDownTip_;
  engine::RefPtr<TargetBoxUI> targetBox_;
  engine::RefPtr<engine::Node> moveBanner_;
  engine::RefPtr<GuideRoute> route_;
  engine::RefPtr<TargetTipUI> targetTip_;
  UIMenu* switchMenu_ = nullptr;       // child of the container
  MenuItemBase* switchButton_ = nullptr;  // child of the menu

  engine::Vec2 target_;
  float savedZoom_ = 0.0f;
  Unit* trackedUnit_ = nullptr;  // kind 5; not retained
  Unit* targetUnit_ = nullptr;   // kinds 4 and 39; not retained
  std::vector<engine::RefPtr<Unit>> units_;  // kind 3
  int count_ = 0;
  float timer_ = 0.0f;
  bool cameraLock_ = false;
  int64_t lastTapMs_ = 0;
  std::string savedTipText_;
  bool waitingPosition_ = false;  // kind 40 waits its 10 s
  float waitLeft_ = 0.0f;
  bool touchesBound_ = false;  // kind 10 bound the mask's touches
  // Kind 33: a pause toggle was sent while the battle's pause was
  // `pausedWhenAsked_`; until its echo flips the flag no second toggle goes
  // out, which would undo the first.
  bool pauseAsked_ = false;
  bool pausedWhenAsked_ = false;
};
