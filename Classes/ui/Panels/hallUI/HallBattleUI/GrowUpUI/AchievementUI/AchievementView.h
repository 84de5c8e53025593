#pragma once
// The achievements page of the grow-up window: every achievement of the
// table with the game server's stars and progress ("20501"), the claim of a
// reached level ("20502"), the jump to where an achievement is progressed,
// and the achievement-chest panel fed by the same reply ("20503" receives a
// chest's chosen reward). The rows and chests are cells, so the page is the
// target of every request (withdrawn with it) and lets one claim be in
// flight at a time.
#include <string>
#include <vector>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "engine/widgets/TableView.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementChestUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementData.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/AchievementUI/AchievementTableViewCell.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

class AchievementView : public BaseView,
                        public engine::LayoutMemberAssigner,
                        public engine::LayoutSelectorResolver,
                        public engine::LayoutNodeLoadedListener,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate,
                        public AchievementTableViewCellDelegate,
                        public AchievementChestUIDelegate,
                        public AchievementChestReceiveViewDelegate,
                        public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "AchievementView";
  static constexpr const char* kLayout = "ccbi/panel/GrowUpUI/AchievementUI/AchievementView.ccbi";
  static constexpr const char* kListRequest = "20501";
  static constexpr const char* kClaimRequest = "20502";
  static constexpr const char* kChestRequest = "20503";
  static constexpr int32_t kRedPoint = 2;
  static constexpr float kRowHeight = 154.0f;

  static AchievementView* createWithCCB(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent* event) override;

  engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t index) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t index) override;
  ssize_t numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  void achievementCellOnButton(AchievementTableViewCell* cell) override;
  void achievementChestUIOpen(AchievementChestUI* panel) override;
  void receiveItemOnTouched(AchievementChestReceiveView* view, AchievementChestReceiveItem* item) override;
  void receive(AchievementChestReceiveView* view, AchievementChestReceiveItem* item) override;

  void reloadAchievement();
  void requestAchievementData();
  void onAchievementDataResponded(const std::string& reply);
  void onReceiveAchievementRewardResponded(const std::string& reply);
  void onReceiveChestRewardResponded(const std::string& reply);
  // Leads back to the hall main screen with the tab route of the jump id.
  static void headToViewWithID(int32_t jumpId);

  const std::vector<AchievementTableViewCellData>& getEntries() const { return entries_; }
  const AchievementChestUIData& getChestData() const { return chestData_; }
  AchievementChestUI* getChestUI() const { return chestUI_; }
  engine::TableView* getTableView() const { return tableView_; }
  bool isClaimPending() const { return claimGate_.pending(); }

 private:
  // Shows the rewards in a reward box titled "Achievement_ReceiveButtonTitle".
  static void showAwards(const std::vector<CommonAwardInfo>& awards);

  engine::Node* tableViewFrame_ = nullptr;
  engine::Node* chestViewFrame_ = nullptr;
  AchievementTableView* tableView_ = nullptr;
  AchievementChestUI* chestUI_ = nullptr;
  std::vector<AchievementTableViewCellData> entries_;
  AchievementChestUIData chestData_;
  int32_t lastIndex_ = -1;
  int32_t chosenReward_ = -1;
  // The rewards of the claim in flight, and whether one is (until the
  // request ends, whether or not its reply reaches the page).
  std::vector<CommonAwardInfo> claimedAwards_;
  GameRequestGate claimGate_;
};

class AchievementViewLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
