#pragma once
// The result screen of a battle, read from "ccbi/BattleResultUI.ccbi": shown
// at the end of a live battle (open mode 0), from the battle history (1) and
// at the end of a replay (2). It shows the outcome with its head animation,
// the rows of both sides (the reference side first), the battle's length, the
// coin and experience rewards, the MVP animation and, in ranked battles
// (class 30), the rank-point change with its badge and ring; its right-hand
// buttons replay the recording, switch the rows to add-friend or to report
// buttons, and its back button returns to the hall (or to the history).
//
// The timeline chain of a live battle: "showhead" (the layout chains it to
// "uphead"), then "showmvp" when the player is the MVP of a side of several,
// then in ranked battles "showuprank", "showlvup" when the badge changes and
// "showrankpoint"; after that a tap runs "result", the resting state. Other
// open modes start at "result" without sounds.
//
// The start rank belongs to one battle: the battle scene hands it over before
// its battle (`setGameStartRankLv`) and that battle's live screen takes it; a
// screen opened otherwise shows a rank change only when its opener gives the
// start rank of that battle (`setStartRank`).
//
// A recording's file name is the text after the last "/" of its address, and
// only a plain name (not empty, no "..", no separators) is used: anything
// else is refused with a log line and only the download cover goes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "battle/scene/BattleScreens.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "ui/Panels/battleResult/BattleResultData.h"

namespace engine {
class CustomEvent;
class Label;
class ProgressTimer;
class ScrollView;
class Sprite;
class TouchListener;
}  // namespace engine

class BaseButton;
class ControlButtonBase;
class BattleResultCell;
class CurrencyLabel;
class KHttpRequest;
class NetTouchNode;
class UIAnimationNode;
struct HttpResponsePacket;

class BattleResultUI : public BaseView,
                       public engine::LayoutMemberAssigner,
                       public engine::LayoutSelectorResolver,
                       public engine::LayoutNodeLoadedListener,
                       public BattleResultScreen {
 public:
  using BattleResultData = battleresult::BattleResultData;

  static constexpr const char* kClassName = "BattleResultUI";
  static constexpr const char* kLayout = "ccbi/BattleResultUI.ccbi";
  static constexpr int kViewId = 19;
  static constexpr const char* kViewName = "guide_battleResult_ui";
  static constexpr const char* kCloseName = "guide_battleResult_colose";
  static constexpr int kReplayButton = 0;
  static constexpr int kAddFriendButton = 1;
  static constexpr int kReportButton = 2;
  static constexpr float kButtonGap = 33.0f;
  static constexpr float kRewardGap = 164.0f;
  static constexpr float kRowGap = 5.0f;
  static constexpr int kEffectActionTag = 101;
  static constexpr int kRingSequenceTag = 102;
  static constexpr int kRingTickTag = 103;

  static BattleResultUI* create();
  // A new screen in `openMode`; the caller shows it. Null when the layout cannot be read.
  static BattleResultUI* showUI(int openMode);
  bool init() override;
  void onEnter() override;
  void onExit() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  engine::LayoutCallFuncHandler onResolveCCBCCCallFuncSelector(engine::Object* target,
                                                               const char* selectorName) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // --- What the openers hand over ---
  engine::Node* getScreenNode() override { return this; }
  virtual BattleLogic* getBattleLogic() const { return battleLogic_; }
  void setBattleLogic(BattleLogic* logic) override { battleLogic_ = logic; }
  virtual bool getCanPlayBack() const { return canPlayBack_; }
  void setCanPlayBack(bool canPlayBack) override { canPlayBack_ = canPlayBack; }
  void setBattleType(int32_t battleClass) override;
  void setResultIndex(int64_t index) override { recordIndex = index; }
  void setData(const void* report, unsigned size) override;
  void setData(const std::string& reply) override;
  // The player's rank before the next live battle (the battle scene's).
  static void setGameStartRankLv(int32_t rank);
  // The start rank of the battle a history or replay screen shows.
  void setStartRank(int32_t rank) { startRankGiven_ = true, givenStartRank_ = rank; }
  void setBattleTime(int seconds);

  // Set directly by the openers: the battle history's record, the replay's.
  int64_t recordIndex = 0;  // a battle record id (64-bit, as the battle history reads it)
  int64_t recordOwnerId = 0;

  // --- Steps of the screen ---
  void initAnimation();
  void onAnimationDone(const std::string& sequenceName);
  void showItems(engine::Node* sender);
  void showItemsAni();
  void showMvpEffect1(engine::Node* /*sender*/) { showMvpAnimation(1); }
  void showMvpEffect2(engine::Node* /*sender*/) { showMvpAnimation(2); }
  void showMvpAnimation(int type);
  void showRankAnimation(int step);
  void setRankInfo(int mvp, int wonderful, int base, bool protectedLoss, int minPhase, int change);
  void setAwardCoin(int16_t outcome);
  void refreshLeftLabel();
  void showResultData(std::vector<BattleResultData>& reference, std::vector<BattleResultData>& others);
  void refreshRightBtn();
  void onBaseButtonClick(engine::Node* button);
  void setRightBtnType(int type);
  void onDownloaded(KHttpRequest* queue, HttpResponsePacket* result);
  void toShowReportPlayerUI(engine::CustomEvent* event);
  void onControlButtonClicked(engine::Object* sender, int controlEvent);

  // --- What it shows ---
  int getOpenMode() const { return openMode_; }
  int16_t getOutcome() const { return outcome_; }
  int32_t getBattleType() const { return battleClass_; }
  bool isMyMvp() const { return isMyMvp_; }
  bool getPlayMvpTimeline() const { return playMvpTimeline_; }
  bool getRankTimeline() const { return rankTimeline_; }
  bool isWaitingForTap() const { return waitTapForResult_; }
  bool getHasOtherPlayer() const { return hasOtherPlayer_; }
  int getRankStep() const { return rankStep_; }
  int getLevelStep() const { return levelStep_; }
  int getStartRank() const { return startRank_; }
  int getEndRank() const { return endRank_; }
  int getRoomId() const { return roomId_; }
  int getRoomCreateTime() const { return roomCreateTime_; }
  const std::string& getReplayUrl() const { return replayUrl_; }
  int getReplayMapId() const { return replayMapId_; }
  int getReplayLength() const { return replayLength_; }
  const std::vector<BattleResultCell*>& getRows() const { return rows_; }
  BaseButton* getRightButton(int tag) const { return rightButtons_[static_cast<size_t>(tag)]; }
  engine::Node* getRightButtonHolder() const { return m_rightBtnNode; }
  engine::Label* getBattleTimeLabel() const { return m_pBattleTIme; }
  CurrencyLabel* getCoinLabel() const { return m_coinLabel; }
  CurrencyLabel* getExpLabel() const { return m_expLabel; }
  engine::Label* getRankLabel(int n) const { return rankLabels_[static_cast<size_t>(n)]; }
  engine::Label* getRankTitleLabel() const { return m_rank_label_title; }
  engine::Label* getUpRankPoint() const { return m_upRankPoint; }
  engine::ProgressTimer* getRankRing() const { return ring_; }
  UIAnimationNode* getHeadAnimation() const { return head_; }
  NetTouchNode* getDownloadCover() const { return downloadCover_.get(); }
  // The names of the timelines run so far, in order.
  const std::vector<std::string>& getPlayedSequences() const { return played_; }

 protected:
  BattleResultUI() = default;
  ~BattleResultUI() override;

 private:
  void play(const std::string& sequenceName);
  void checkUpRankData(int16_t outcome, std::vector<BattleResultData>& reference,
                       std::vector<BattleResultData>& others);
  void markSides(std::vector<BattleResultData>& reference, std::vector<BattleResultData>& others);
  void showRank(int32_t rank);
  void setRingText(int points, int high);
  void runRingStop(float percent, int low, int high, bool endMark, bool flag);
  void clearDownloadCover();

  static bool hasStartRank_;
  static int32_t gameStartRankLv_;

  // Layout members.
  engine::Node* m_pBottomNode = nullptr;
  engine::Node* m_resultSprite = nullptr;
  engine::Node* m_leftNode = nullptr;
  engine::Node* m_pTitleNode = nullptr;
  engine::Label* m_pBattleTIme = nullptr;
  ControlButtonBase* m_pBtnClose = nullptr;
  engine::Node* m_rightBtnNode = nullptr;
  engine::Node* m_mvpNode = nullptr;
  engine::Sprite* m_mvpIcon = nullptr;
  engine::Sprite* m_mvpEffect1 = nullptr;
  engine::Sprite* m_mvpEffect2 = nullptr;
  engine::Node* m_downMsgNode = nullptr;
  engine::Label* m_rank_label_title = nullptr;
  std::array<engine::Node*, 3> rankNodes_{};
  std::array<engine::Label*, 3> rankLabels_{};
  engine::Label* m_rank_next_label = nullptr;
  engine::Node* m_progressNode = nullptr;
  engine::Label* m_upRankPoint = nullptr;
  engine::Sprite* m_upRankEffect2 = nullptr;
  engine::Label* m_upRankName = nullptr;
  engine::Sprite* m_upRankIcon = nullptr;
  engine::Sprite* m_upRankEffect1 = nullptr;
  CurrencyLabel* m_coinLabel = nullptr;
  CurrencyLabel* m_expLabel = nullptr;

  // Made when the layout has loaded.
  engine::ScrollView* list_ = nullptr;
  engine::ProgressTimer* ring_ = nullptr;
  std::array<BaseButton*, 3> rightButtons_{};
  engine::RefPtr<engine::TouchListener> touches_;
  UIAnimationNode* head_ = nullptr;
  std::vector<BattleResultCell*> rows_;

  int openMode_ = 0;
  int16_t outcome_ = 2;
  int32_t battleClass_ = 10;
  bool rankTimeline_ = true;
  bool isMyMvp_ = false;
  bool playMvpTimeline_ = false;
  int rankStep_ = -1;
  int levelStep_ = 0;
  int startRank_ = 0;
  int endRank_ = 0;
  bool waitTapForResult_ = false;
  bool itemsShown_ = false;
  bool hasOtherPlayer_ = false;
  bool canPlayBack_ = false;
  BattleLogic* battleLogic_ = nullptr;  // the scene's; not owned
  int roomId_ = 0;
  int roomCreateTime_ = 0;
  std::string replayUrl_;
  int replayFog_ = 0;
  int replayMapId_ = 0;
  int replayLength_ = 0;
  bool startRankGiven_ = false;
  int32_t givenStartRank_ = 0;
  engine::RefPtr<NetTouchNode> downloadCover_;
  std::vector<std::string> played_;
};

class BattleResultUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return BattleResultUI::create(); }
};
