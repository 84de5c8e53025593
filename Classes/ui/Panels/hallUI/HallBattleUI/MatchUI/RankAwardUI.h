#pragma once
// The rank rewards (view 74): the local player's current military rank beside
// a highest rank value its caller hands in, and the first award of the rank
// level that highest value reaches. A value of 0, a level without a row in
// the phase table or a row without awards shows the no-reward tip.
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class CollectionViewCommonItem;
class ListNullTip;

class RankAwardUI : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "RankAwardUI";
  static constexpr const char* kLayout = "ccbi/panel/MatchUI/RankAwardUI.ccbi";
  static constexpr int kViewId = 74;

  // A new pop-up, not pushed; null when its layout cannot be read.
  static RankAwardUI* showUI();

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setRankInfo(unsigned int maxRankValue);
  void setRewardInfo(unsigned int rankValue);

  engine::Label* getCurrentRankText() const { return m_curRankText; }
  engine::Label* getMaxRankText() const { return m_maxRankText; }
  engine::Label* getExploitValue() const { return m_militaryExploitValue; }
  CollectionViewCommonItem* getAwardItem() const { return awardItem_; }
  ListNullTip* getNullTip() const { return m_listNullTip; }

 private:
  void showNoReward();

  engine::Label* m_curRankLabel = nullptr;
  engine::Label* m_maxRankLabel = nullptr;
  engine::Label* m_curRankText = nullptr;
  engine::Label* m_maxRankText = nullptr;
  engine::Sprite* m_curRankLogo = nullptr;
  engine::Sprite* m_maxRankLogo = nullptr;
  engine::Label* m_militaryExploitValue = nullptr;
  engine::Label* m_awardLabel = nullptr;
  engine::Node* m_awardNode = nullptr;
  engine::Node* m_awardDecNode = nullptr;
  ListNullTip* m_listNullTip = nullptr;
  CollectionViewCommonItem* awardItem_ = nullptr;
};

class RankAwardUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
