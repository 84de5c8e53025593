#pragma once
// The growth-experience page, the grow-up window's first tab: the growth
// line of 30 levels on a horizontally scrolling strip, four to a page. Each
// level holds up to three missions of the growth-mission table; "11501"
// reports the growth level (levels up to it are unlocked) and each
// mission's progress and state. Tapping an unlocked level shows its missions
// in three panels (title, demand, awards, one button that claims "11502",
// leads to the hall tab where the mission is progressed, or says it is not
// done yet).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Common/component/CollectionView.h"
#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/ItemData.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class Label;
class ScrollView;
class TouchListener;
}  // namespace engine

class CFGMission;
class ControlButtonBase;
class GrowthExperienceUICell;
class ListNullTip;

// One mission of a level.
struct GrowthExperienceCellCheckPoint {
  int32_t missionId = 0;
  int32_t target = 0;
  int32_t value = 0;    // progress, the reply's "MV"
  int32_t state = 1;    // 1 in progress, 2 claimable, 3 claimed
  std::string title;
  std::string demand;   // a one-integer text until the reply fills the progress in
  bool canJump = false;
  std::vector<int32_t> jumpPath;
  std::vector<ItemData> awards;
};

// One level of the line.
struct GrowthExperienceCellInfo {
  GrowthExperienceUICell* cell = nullptr;  // its node on the strip, once drawn
  int32_t level = 0;
  bool selected = false;
  int32_t state = 0;  // 0 locked, 1 in progress, 2 finished
  std::vector<GrowthExperienceCellCheckPoint> checkPoints;
};

class GrowthExperienceUI : public BaseView,
                           public engine::LayoutMemberAssigner,
                           public engine::LayoutNodeLoadedListener,
                           public TabViewCenterCellListener,
                           public CollectionViewDataSource,
                           public CollectionViewDelegate {
 public:
  using GrowthExperienceCellCheckPoint = ::GrowthExperienceCellCheckPoint;
  using GrowthExperienceCellInfo = ::GrowthExperienceCellInfo;

  static constexpr const char* kClassName = "GrowthExperienceUI";
  static constexpr const char* kLayout = "ccbi/panel/GrowUpUI/GrowthExperienceUI/GrowthExperienceUI.ccbi";
  static constexpr const char* kLineRequest = "11501";
  static constexpr const char* kClaimRequest = "11502";
  static constexpr int kLevels = 30;
  static constexpr int kLevelsPerPage = 4;
  static constexpr int kPanels = 3;
  static constexpr float kAwardSize = 125.0f;
  enum LevelState : int32_t { kLevelLocked = 0, kLevelInProgress = 1, kLevelFinished = 2 };
  enum MissionState : int32_t { kMissionInProgress = 1, kMissionClaimable = 2, kMissionClaimed = 3 };

  static GrowthExperienceUI* showUI(const engine::Size& size);
  ~GrowthExperienceUI() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent* event) override;

  engine::Size itemSizeForTable(CollectionView* view) override;
  CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) override;
  int numberOfItemsInCollectionView(CollectionView* view) override;
  void collectionItemTouched(CollectionView* view, CollectionViewItem* item) override;

  // Asks "11501" again.
  void refresh();
  void onHttpBack(const std::string& reply);
  void select(int level);
  void moveTo(int level);
  void refreshUI();
  void onButtonClick(engine::Object* sender, int controlEvent);

  // The line from the table, every level locked and its missions unfilled.
  static std::map<int, GrowthExperienceCellInfo> readCSVData();
  // The mission's target and demand text (before the progress is filled in).
  static void formateDemandStr(const CFGMission& row, GrowthExperienceCellCheckPoint& point);
  // Where the mission's button leads.
  static void inlineJumpDataByMissionType(int missionType, GrowthExperienceCellCheckPoint& point);
  // Applies a "11501" reply to the line: the growth level, each level's
  // state, each mission's progress, state and demand with its number.
  static void applyLineReply(const std::string& reply, std::map<int, GrowthExperienceCellInfo>& levels,
                             int& curLevel);
  // The strip position of the level node of index k.
  static engine::Vec2 slotPosition(int index, float pageWidth, float viewHeight, float pageHeight);

  const std::map<int, GrowthExperienceCellInfo>& getLevelInfos() const { return m_levelInfos; }
  int getCurLevel() const { return m_curLevel; }
  int getSelectLevel() const { return m_selectLevel; }
  engine::ScrollView* getScrollView() const { return scrollView_; }
  ControlButtonBase* getButton(int panel) const;
  CollectionView* getGiftView(int panel) const;
  engine::Node* getPanel(int panel) const;
  ListNullTip* getNullTip(int panel) const;

 private:
  const GrowthExperienceCellCheckPoint* missionOfPanel(int panel) const;
  int panelOf(const CollectionView* view) const;
  void onClaimReplied(int32_t missionId);
  bool lineTouchBegan(engine::Touch* touch, engine::TouchEvent* event);
  void lineTouchEnded(engine::Touch* touch, engine::TouchEvent* event);

  engine::ScrollView* bgScrollView_ = nullptr;
  engine::ScrollView* scrollView_ = nullptr;
  engine::Node* scrollTouchNode_ = nullptr;
  engine::Node* itemNodes_[kPanels] = {nullptr, nullptr, nullptr};
  engine::Label* titleLabels_[kPanels] = {nullptr, nullptr, nullptr};
  engine::Label* targetLabels_[kPanels] = {nullptr, nullptr, nullptr};
  engine::Node* giftNodes_[kPanels] = {nullptr, nullptr, nullptr};
  ControlButtonBase* buttons_[kPanels] = {nullptr, nullptr, nullptr};
  ListNullTip* nullTips_[kPanels] = {nullptr, nullptr, nullptr};
  ListNullTip* lastTip_ = nullptr;  // the tip whose members come next in the layout

  engine::RefPtr<engine::TouchListener> m_touchListener;
  CollectionView* m_giftViews[kPanels] = {nullptr, nullptr, nullptr};
  std::map<int, GrowthExperienceCellInfo> m_levelInfos;
  int m_curLevel = -1;
  int m_selectLevel = -1;
  bool m_touchMoved = false;
  // One "11502" in flight per mission at a time; its gate opens again at
  // any end of the request (a refused claim can be pressed again).
  std::map<int32_t, GameRequestGate> claimGates_;
};

class GrowthExperienceUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
