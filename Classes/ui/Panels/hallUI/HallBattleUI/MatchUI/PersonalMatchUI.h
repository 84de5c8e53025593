#pragma once
// The personal ranked matching screen (view 42): the player's current rank
// (badge, name, up to three stars), this week's highest rank with its reward,
// and the personal and team matching buttons. The game controller opens it
// on a match login of state 3. While a personal match is sought (a room push
// with a positive expected time) it counts the expected seconds down and
// refuses every button. Leaving it ends the match link through the game
// controller, which keeps the link while the matching float window holds it.
#include <cstdint>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class CollectionViewCommonItem;
class ControlButtonBase;

class PersonalMatchUI : public BaseView,
                        public engine::LayoutMemberAssigner,
                        public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "PersonalMatchUI";
  static constexpr const char* kLayout = "ccbi/panel/PersonalMatchUI/PersonalMatchUI.ccbi";
  static constexpr const char* kLayoutX = "ccbi/panel/PersonalMatchUI/PersonalMatchUI_X.ccbi";
  static constexpr int kViewId = 42;
  static constexpr int kRankedRoomType = 301;
  static constexpr const char* kRankRequest = "11306";
  // Rank values from this one on name a rank; below it there is none.
  static constexpr int kFirstRankValue = 1000;
  // From this current rank value on, the week's own reward is shown with its count.
  static constexpr int kRewardThreshold = 4000;

  // A new screen, not pushed; null when its layout cannot be read.
  static PersonalMatchUI* showUI();

  PersonalMatchUI();
  ~PersonalMatchUI() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onDidCreateAtForeground() override;
  void onExit() override;

  void toTouchButton(engine::Object* sender, int controlEvent);
  void recvMatchingInfo(void* msg, unsigned len);
  void setMatchingStatus(int seconds);
  void countTime(float dt);
  void setCurMilitaryRankInfo();
  void setWeekInfo(int value);
  void setRewardInfo();
  void setViewComponentShow(bool show);
  void onMatchLoginIn();

  int getRemainingSeconds() const { return remaining_; }
  int getCurrentRankValue() const { return currentRank_; }
  int getWeekRankValue() const { return weekRank_; }
  bool isCounting() const;
  ControlButtonBase* getReturnButton() const { return m_returnBtn; }
  ControlButtonBase* getPersonalButton() const { return m_personalBtn; }
  ControlButtonBase* getTeamButton() const { return m_teamBtn; }
  engine::Label* getExpectedLabel() const { return m_expectedNeedsLabel; }
  engine::Node* getExpectedRow() const;
  engine::Label* getCurrentRankName() const { return m_curMRName; }
  engine::Label* getWeekRankName() const { return m_weekMRName; }
  engine::Label* getNoneRewardLabel() const { return m_noneRewardLabel; }
  engine::Label* getRewardDescription() const { return m_rewardDescriptionLabel; }
  engine::Sprite* getStar(int i) const { return i >= 0 && i < 3 ? m_star[i] : nullptr; }
  engine::Sprite* getCurrentBadge() const { return m_curMRIcon; }
  engine::Sprite* getWeekBadge() const { return m_weekMRIcon; }
  CollectionViewCommonItem* getRewardItem() const { return rewardItem_; }

 private:
  ControlButtonBase* m_returnBtn = nullptr;
  ControlButtonBase* m_personalBtn = nullptr;
  ControlButtonBase* m_teamBtn = nullptr;
  engine::Label* m_highestLabel = nullptr;
  engine::Label* m_rewardLabel = nullptr;
  engine::Label* m_rewardDescriptionLabel = nullptr;
  engine::Label* m_matchingLabel = nullptr;
  engine::Label* m_expectedNeedsLabel = nullptr;
  engine::Sprite* m_expectedNeedsEffSp = nullptr;
  engine::Label* m_curMRName = nullptr;
  engine::Label* m_weekMRName = nullptr;
  engine::Label* m_noneRewardLabel = nullptr;
  engine::Node* m_itemNode = nullptr;
  engine::Sprite* m_star[3] = {};
  engine::Sprite* m_curMRIcon = nullptr;
  engine::Sprite* m_weekMRIcon = nullptr;

  int remaining_ = 0;
  CollectionViewCommonItem* rewardItem_ = nullptr;
  int currentRank_ = 0;
  int weekRank_ = 0;
  // The login event of the current connection has been answered; a second
  // one (the answer's own login reply) is not, so no login loop forms.
  bool loginAnswered_ = false;
  bool answeringLogin_ = false;
};

class PersonalMatchUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
