#pragma once
// The technology window (view 51): the account's missile technologies in a
// list, and the selected one's picture, level, description, effect now and
// at the next level, with the price and time of its next step (research or
// upgrade) or, while one runs, a count-down and the price of finishing it at
// once. It talks to the game server with "10501" (the records), "10502"
// (research), "10504" (upgrade) and "10503"/"10505" (finish a running
// research or upgrade now); every reply is followed by "10501".
//
// A running research or upgrade is told apart before "not owned": a first
// research leaves the level at -1 while it runs, and the window then shows
// the speed-up pane and its button finishes the research instead of asking
// for it again. The count-down never steps a running time below 1: reaching
// 1 asks the server for the true state.
#include <cstdint>
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "app/AppDelegate.h"
#include "info/TechnologyInfo.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class CustomEvent;
class Label;
class Sprite;
}  // namespace engine
class CurrencyLabel;
class EffectsLayer;
class HallTopBar;
class TechnologyList;
class TimeLabel;

class TechnologyUI : public BaseView,
                     public engine::LayoutMemberAssigner,
                     public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "TechnologyUI";
  static constexpr const char* kLayout = "ccbi/panel/TechnologyUI/TechnologyUI.ccbi";
  static constexpr const char* kTallLayout = "ccbi/panel/TechnologyUI/TechnologyUI_X.ccbi";
  static constexpr int kViewId = 51;
  static constexpr const char* kListRequest = "10501";
  static constexpr const char* kResearchRequest = "10502";
  static constexpr const char* kResearchNowRequest = "10503";
  static constexpr const char* kUpgradeRequest = "10504";
  static constexpr const char* kUpgradeNowRequest = "10505";
  static constexpr const char* kForegroundEvent = AppDelegate::kEnterForegroundEvent;
  static constexpr int kAnimationTag = 100;
  static constexpr int kButtonLabelTag = 2;

  // Makes the view and returns it unpushed.
  static TechnologyUI* showUI();
  // The shown effect of a technology: kind 1 the integer value, kind 2 the
  // duration `baseDuration` + value × 0.001 seconds followed by "s".
  static std::string effectText(int kind, int value, float baseDuration);
  // A running time (seconds, above 0) after a tick of `dt` seconds: the
  // integer part of time - dt, never below 1 and never above the time; a
  // time of 0 or less is left as it is.
  static int32_t stepTime(int32_t time, float dt);

  TechnologyUI();
  ~TechnologyUI() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setViewState(engine::Object* sender);
  void requestTecData();
  void requestResearch();
  void requestUpgrade();
  void onAccelerateRequest();
  void onResearchRequest();
  void onUpgradeRequest();
  void onButtonClicked(engine::Object* sender);
  void timeCount(float dt);
  void openTimeSchedule();
  void closeTimeSchedule();
  void enterForeground(engine::CustomEvent* event);
  void setAccelerateView(const TechnologyInfo::TechnologyItem& item);
  void showMissileIcon(int id);
  void missileStandbyEffect(int id);
  void missileUpgradeEffect(int id);
  void onTecListData(const std::string& reply);
  void onResearchData(const std::string& reply);
  void onUpgradeData(const std::string& reply);

  int getSelectedIndex() const { return selectedIndex_; }
  TechnologyList* getTechnologyList() const { return technologyList_; }
  bool isTimerRunning() const { return timerRunning_; }

 private:
  TechnologyInfo::TechnologyItem selectedItem() const;
  void redraw();
  void setButtonText(const std::string& key);
  void showPrice(int gold, int crystal, int seconds);

  TechnologyList* technologyList_ = nullptr;
  int selectedIndex_ = 0;
  bool timerRunning_ = false;
  // One research, upgrade or speed-up at a time: a second press before the
  // answer sends nothing.
  GameRequestGate actionGate_;

  HallTopBar* topBar_ = nullptr;
  engine::Sprite* name_ = nullptr;
  engine::Sprite* lv_ = nullptr;
  engine::Sprite* missileBg_ = nullptr;
  engine::Node* missile_ = nullptr;
  engine::Node* effectNode_ = nullptr;
  engine::Node* normalView_ = nullptr;
  engine::Label* costLabel_ = nullptr;
  CurrencyLabel* cost_ = nullptr;
  engine::Label* timeLabel_ = nullptr;
  TimeLabel* time_ = nullptr;
  engine::Label* introduce_ = nullptr;
  engine::Label* durationLabel_ = nullptr;
  engine::Label* duration_ = nullptr;
  engine::Label* lowerEffectLabel_ = nullptr;
  engine::Label* lowerEffect_ = nullptr;
  engine::Node* speedView_ = nullptr;
  engine::Label* researchLabel_ = nullptr;
  engine::Label* surplusLabel_ = nullptr;
  TimeLabel* surplus_ = nullptr;
  engine::Label* accelerateCostLabel_ = nullptr;
  engine::Label* accelerateCost_ = nullptr;
  engine::Sprite* accelerateIco_ = nullptr;
  EffectsLayer* button_ = nullptr;
  engine::Node* listNode_ = nullptr;
};

class TechnologyUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
