#pragma once
// The rules of rank (view 74): the rule texts above a grid of the military
// ranks, four to a row, one cell per rank kept from the phase table (every
// level below 1004, then one level in three: 1004, 1007, ... and 2001, 2004,
// ... in a later thousand), all in one vertical scroll view opened at the top.
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/ItemInfo.h"

namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

class RulesOfRankCell : public BaseView, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "RulesOfRankCell";
  static constexpr const char* kLayout = "ccbi/panel/MatchUI/RulesOfRankCell.ccbi";
  static constexpr float kWidth = 130.0f;
  static constexpr float kHeight = 188.0f;

  static RulesOfRankCell* showUI();
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void setCellData(ItemInfo& info);

  engine::Sprite* getBadge() const { return m_rankBadge; }
  engine::Label* getNameLabel() const { return m_rankNameLabel; }

 private:
  engine::Sprite* m_rankBadge = nullptr;
  engine::Label* m_rankNameLabel = nullptr;
};

class RulesOfRankCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};

class RulesOfRankUI : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "RulesOfRankUI";
  static constexpr const char* kLayout = "ccbi/panel/MatchUI/RulesOfRankUI.ccbi";
  static constexpr int kViewId = 74;
  static constexpr int kColumns = 4;
  static constexpr float kColumnStep = 276.0f;
  static constexpr float kRowStep = 220.0f;
  static constexpr float kFirstColumnX = 70.0f;
  static constexpr int kGridTitleTag = 5;

  // A new pop-up, not pushed; null when its layout cannot be read.
  static RulesOfRankUI* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void initCellDatas();
  void createRankCell();

  const std::vector<ItemInfo>& getRankItems() const { return rankItems_; }
  // The cells in grid order.
  std::vector<RulesOfRankCell*> getCells() const;
  engine::Node* getCellsNode() const { return m_cellsNode; }
  engine::Node* getRulesNode() const { return m_rulesNode; }
  engine::ScrollView* getScrollView() const { return scrollView_; }

 private:
  engine::Node* m_rulesNode = nullptr;
  engine::Node* m_rulesContentNode = nullptr;
  engine::Node* m_cellsNode = nullptr;
  engine::Node* m_listNode = nullptr;
  engine::ScrollView* scrollView_ = nullptr;
  std::vector<ItemInfo> rankItems_;
};

class RulesOfRankUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
