#pragma once
// One row of the daily task list: the task's description with its target,
// the progress "count/target", up to three rewards and one button (go while
// the task is in progress and has a route, claim once it is completed); a
// claimed task, or one in progress without a route, shows the completion mark.
// The row hands its button to its delegate, the list, which owns the claim.
#include <cstdint>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/widgets/TableViewCell.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class CFGDailyMission;
class ControlButtonBase;
class CurrencyLabel;
class DailyTaskTableViewCell;

// Told about a row's button. The list implements it.
class DailyTaskTableViewDelegate {
 public:
  virtual ~DailyTaskTableViewDelegate() = default;
  // A claim's reply has marked the task's row claimed.
  virtual void onCellButtonTouch(const CFGDailyMission* /*row*/) {}
  // The row's claim button was pressed.
  virtual void onCellClaim(DailyTaskTableViewCell* /*cell*/) {}
};

class DailyTaskTableViewCell : public engine::TableViewCell,
                               public engine::LayoutMemberAssigner,
                               public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "DailyTaskTableViewCell";
  static constexpr const char* kLayout = "ccbi/panel/GrowUpUI/DailyTaskUI/DailyTaskUICell.ccbi";
  static constexpr const char* kSheet = "panel/generalPurpose.plist";
  static constexpr const char* kGoFrame = "generalbutton_small_1_1.png";
  static constexpr const char* kClaimFrame = "generalbutton_small_1_2.png";
  static constexpr int kRewardLabels = 3;

  // One task of the list, from the "11001" reply: "DId", "NNM", "ST".
  struct DailyTaskInfo {
    int16_t dailyId = 0;
    int32_t currentCount = 0;
    // 0 in progress, 1 completed and not claimed, 2 claimed.
    int16_t state = 0;
  };

  static DailyTaskTableViewCell* create(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Copies the task and redraws the row.
  void setCellData(DailyTaskInfo& info);
  const DailyTaskInfo& getTaskInfo() const { return taskInfo_; }
  void setCellDelegat(DailyTaskTableViewDelegate* delegate) { cellDelegate_ = delegate; }
  // The button: the route of a task in progress, the claim of a completed one.
  void headTo(engine::Object* sender, int controlEvent);

  ControlButtonBase* getButton() const { return headToButton_; }
  CurrencyLabel* getRewardLabel(int index) const;

 private:
  DailyTaskInfo taskInfo_{0, 0, -1};
  DailyTaskTableViewDelegate* cellDelegate_ = nullptr;
  engine::Sprite* normalSprite_ = nullptr;
  engine::Sprite* highlightedSprite_ = nullptr;
  engine::Label* targetLabel_ = nullptr;
  CurrencyLabel* rewards_[kRewardLabels] = {nullptr, nullptr, nullptr};
  engine::Node* completeMark_ = nullptr;
  engine::Label* completeLabel_ = nullptr;
  engine::Node* unCompleteNode_ = nullptr;
  engine::Label* progressLabel_ = nullptr;
  ControlButtonBase* headToButton_ = nullptr;
};

class DailyTaskTableViewCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
