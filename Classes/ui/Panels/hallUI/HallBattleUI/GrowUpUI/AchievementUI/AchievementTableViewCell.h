#pragma once
// The achievement list: a table view of rows, each with its stars, the
// description and progress of the level in work, the level's rewards
// (AchievementTableViewCellAwardItem icons) and one button that claims a
// reached level or leads to where the achievement is progressed. The rows
// tell the page (AchievementTableViewCellDelegate), which owns the requests.
#include <vector>

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementData.h"

namespace engine {
class ControlButton;
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

class AchievementTableViewCell;

class AchievementTableViewCellDelegate {
 public:
  virtual ~AchievementTableViewCellDelegate() = default;
  virtual void achievementCellOnButton(AchievementTableViewCell* cell) = 0;
};

// The list: an engine table view of the page's entries.
class AchievementTableView : public engine::TableView {
 public:
  static AchievementTableView* create(engine::TableViewDataSource* source, const engine::Size& size);
};

// One reward: its icon and count side by side, built in code.
class AchievementTableViewCellAwardItem : public engine::Node {
 public:
  static AchievementTableViewCellAwardItem* create(const CommonAwardInfo& award);
  bool init() override;
  void setData(const CommonAwardInfo& award);

 private:
  engine::Sprite* icon_ = nullptr;
  engine::Label* count_ = nullptr;
};

class AchievementTableViewCell : public engine::TableViewCell,
                                 public engine::LayoutMemberAssigner,
                                 public engine::LayoutNodeLoadedListener,
                                 public engine::LayoutSelectorResolver {
 public:
  static constexpr const char* kClassName = "AchievementTableViewCell";
  static constexpr const char* kLayout = "ccbi/panel/GrowUpUI/AchievementUI/AchievementCell.ccbi";

  static AchievementTableViewCell* create(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  engine::LayoutControlHandler onResolveCCBCCControlSelector(engine::Object* target,
                                                             const char* selectorName) override;

  void setData(const AchievementTableViewCellData& data);
  const AchievementTableViewCellData& getData() const { return data_; }
  void setDelegate(AchievementTableViewCellDelegate* delegate) { delegate_ = delegate; }

  void updateProgress();
  void setAwards(const std::vector<CommonAwardInfo>& awards);
  void headTo(engine::Object* sender, int controlEvent);

 private:
  AchievementTableViewCellData data_;
  AchievementTableViewCellDelegate* delegate_ = nullptr;
  engine::Node* progressFrame_ = nullptr;
  engine::NineSliceSprite* progressBar_ = nullptr;
  engine::Sprite* normalSprite_ = nullptr;
  engine::Sprite* highlightedSprite_ = nullptr;
  engine::Sprite* stars_[3] = {nullptr, nullptr, nullptr};
  engine::Sprite* completeMark_ = nullptr;
  engine::ControlButton* headToButton_ = nullptr;
  engine::Label* targetLabel_ = nullptr;
  engine::Label* rewardLabel_ = nullptr;
  engine::Label* progressLabel_ = nullptr;
  engine::Node* awardFrame_ = nullptr;
};

class AchievementTableViewCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
