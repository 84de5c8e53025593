#pragma once
// The daily-task page, the grow-up window's second tab: the day's task list
// above an activity bar with three activity chests. Each showing of the tab
// asks "11001" (tasks, activity points "ACT", claimed chests "GET"); a task
// claim raises the activity at once by its activity rewards; a reached chest
// glows and "11003" {"Active"} claims it; a locked one shows a hint with its
// first two rewards. The page closes dot 1 when nothing is left to claim.
#include <cstdint>
#include <utility>
#include <vector>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/CommonAwardInfo.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class CustomEvent;
class Label;
class Sprite;
}  // namespace engine

class ControlButtonBase;
class DailyTaskTableView;
class HintView;
class UnitProgressBar;

class DailyTaskUI : public BaseView,
                    public engine::LayoutMemberAssigner,
                    public engine::LayoutNodeLoadedListener,
                    public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "DailyTaskUI";
  static constexpr const char* kLayout = "ccbi/panel/GrowUpUI/DailyTaskUI/DailyTaskUI.ccbi";
  static constexpr const char* kListRequest = "11001";
  static constexpr const char* kChestRequest = "11003";
  static constexpr int32_t kRedPoint = 1;
  static constexpr int kChests = 3;
  static constexpr float kRowHeight = 154.0f;

  static DailyTaskUI* showUI(const engine::Size& size);
  ~DailyTaskUI() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent* event) override;
  void onSwitchToOthSelf(TabEvent* event) override;

  void toTouchChestButton(engine::Object* sender, int controlEvent);
  void refreshActivity(engine::CustomEvent* event);
  bool haveAward() const;
  bool chackAwardIsGet(int active) const;
  void updateGetAwardFlag(int active);

  void initAwardDate();
  void initChestPosition();
  void updataActivity();
  void updateChestStatu();

  int32_t getActivity() const { return activity_; }
  int32_t getMaxActivity() const { return maxActivity_; }
  const std::vector<std::pair<int32_t, std::vector<CommonAwardInfo>>>& getChestAwards() const { return chestAwards_; }
  const std::vector<std::pair<int32_t, bool>>& getChestFlags() const { return chestFlags_; }
  DailyTaskTableView* getTaskTable() const { return taskTable_; }
  UnitProgressBar* getActivityBar() const { return activityBar_; }
  HintView* getChestHint() const { return chestHint_; }
  ControlButtonBase* getChestButton(int index) const;

 private:
  void onListReplied(const std::string& reply);
  void onChestReplied(const std::string& reply);
  void closeDotWhenNothingLeft();

  engine::Node* tableViewFrame_ = nullptr;
  engine::Node* progressNode_ = nullptr;
  engine::Node* hintNode_ = nullptr;
  engine::Label* activityLabel_ = nullptr;
  engine::Label* activityText_ = nullptr;
  engine::Label* thresholdLabels_[kChests] = {nullptr, nullptr, nullptr};
  ControlButtonBase* chestButtons_[kChests] = {nullptr, nullptr, nullptr};
  engine::Sprite* chestSprites_[kChests] = {nullptr, nullptr, nullptr};
  engine::Sprite* glows_[kChests] = {nullptr, nullptr, nullptr};
  engine::Sprite* markers_[kChests] = {nullptr, nullptr, nullptr};

  DailyTaskTableView* taskTable_ = nullptr;
  UnitProgressBar* activityBar_ = nullptr;
  int32_t activity_ = 0;
  HintView* chestHint_ = nullptr;
  int32_t maxActivity_ = 0;
  std::vector<std::pair<int32_t, std::vector<CommonAwardInfo>>> chestAwards_;
  std::vector<std::pair<int32_t, bool>> chestFlags_;
  int16_t claimingActive_ = 0;
  // One chest claim in flight at a time (a second tap would show a second
  // reward box); open again at any end of it.
  GameRequestGate chestGate_;
};

class DailyTaskUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
