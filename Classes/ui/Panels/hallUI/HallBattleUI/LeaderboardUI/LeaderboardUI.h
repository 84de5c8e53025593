#pragma once
// The leaderboards (view 49), opened by the second shortcut of the battle
// tab: the players ranked by military rank and the alliances ranked by
// their members' average rank, one tab each. A page asks the message server
// for a page of rows ("2101" / "2102", {"PG", "PC"}) whenever it is scrolled
// to its end, one request at a time, until a page comes back empty or the
// server refuses; a player's row opens that player's card. A request that
// ends without an answer (a time-out, a cut link) lets the next scroll to the
// end ask for the same page again.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/widgets/TableView.h"
#include "ui/Panels/hallUI/GameRequestGate.h"
#include "ui/Panels/hallUI/HallBattleUI/LeaderboardUI/LeaderboardCellData.h"
#include "ui/Panels/hallUI/HallTabWindow.h"

class ListNullTip;

class LeaderboardUI : public HallTabWindow {
 public:
  static constexpr int kViewId = 49;
  static constexpr const char* kClassName = "LeaderboardUI";
  static constexpr const char* kLayout = "ccbi/panel/LeaderboardUI/LeaderboardUI.ccbi";
  static constexpr const char* kTallLayout = "ccbi/panel/LeaderboardUI/LeaderboardUI_X.ccbi";
  static constexpr const char* kSheet = "panel/leaderboardUI.plist";

  LeaderboardUI() : HallTabWindow("m_pHallPlayInfoBar") {}
  // Makes the view and returns it unpushed.
  static LeaderboardUI* showUI();

 protected:
  std::vector<Tab> tabs() const override;
  Look look() const override;
};

class LeaderboardUI_MilitaryRank : public BaseView,
                                   public engine::LayoutMemberAssigner,
                                   public engine::LayoutNodeLoadedListener,
                                   public engine::TableViewDataSource,
                                   public engine::TableViewDelegate,
                                   public TabViewCenterCellListener {
 public:
  enum RankType : int32_t { kMilitaryRank = 0, kUnionRank = 1 };
  static constexpr const char* kClassName = "LeaderboardUI_MilitaryRank";
  static constexpr const char* kLayout = "ccbi/panel/LeaderboardUI/LeaderboardUI_MilitaryRank.ccbi";
  static constexpr float kRowHeight = 154.0f;
  static constexpr int kMinPageSize = 10;

  static LeaderboardUI_MilitaryRank* createWithCCB(const engine::Size& size, RankType type);
  // Rows a request asks for: at least 10, else as many as fill the frame.
  static int pageSizeFor(float frameHeight);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent* event) override;

  void setRankType(RankType type) { rank_type = type; }
  RankType getRankType() const { return rank_type; }
  void requestData();
  void reload() { requestData(); }
  void onDataResponded(const std::string& reply);

  engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t index) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t index) override;
  ssize_t numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void scrollViewDidScroll(engine::ScrollView* view) override;
  void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}

  int getNextPage() const { return nextPage; }
  int getPageSize() const { return pageSize; }
  bool getHasMore() const { return hasMore; }
  bool isRequestIdle() const { return requestIdle; }
  size_t getRowCount() const;
  const std::vector<LeaderboardCellData_MilitaryRank>& getMilitaryRows() const { return militaryRows; }
  engine::TableView* getTableView() const { return tableView_; }
  ListNullTip* getEmptyTip() const { return emptyTip_; }

 private:
  RankType rank_type = kMilitaryRank;
  std::vector<LeaderboardCellData_MilitaryRank> militaryRows;
  std::vector<LeaderboardCellData_UnionRank> unionRows;
  int nextPage = 1;
  int pageSize = kMinPageSize;
  bool hasMore = true;
  bool requestIdle = true;
  // Frees `requestIdle` at every end of the newest page request.
  GameRequestGate pageGate_;
  engine::Node* tableViewFrame_ = nullptr;
  ListNullTip* emptyTip_ = nullptr;
  engine::TableView* tableView_ = nullptr;
};

class LeaderboardUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

class LeaderboardUI_MilitaryRankLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
