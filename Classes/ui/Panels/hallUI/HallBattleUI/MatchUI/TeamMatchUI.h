#pragma once
// The team lobby of ranked matching (view 47): three seats for a team, the
// leader's start (enabled from "RankStartPlayerNum" filled seats on), the
// invitation list with its three tabs, the player's own rank, the season and
// the link to the rank rewards, and the rules. The team changes only with the
// room push (`setPlayerData`, the hall scene's entry) and the pushes 40322
// and 40323. A granted start (40306 {1}) enters the matching state and hands
// it to the matching float window; the server's confirmed cancel ends it.
#include <cstdint>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/MatchRoomPlayer.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/TeamLobbySeats.h"
#include "ui/Panels/hallUI/MatchLobbyData.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class ControlButtonBase;
class EfRichText;
class HallBattleInvitationList;
class HallTopBar;

class TeamMatchUI : public BaseView,
                    public MatchLobbyData,
                    public engine::LayoutMemberAssigner,
                    public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "TeamMatchUI";
  static constexpr const char* kLayout = "ccbi/panel/MatchUI/TeamMatchUI.ccbi";
  static constexpr const char* kLayoutX = "ccbi/panel/MatchUI/TeamMatchUI_X.ccbi";
  static constexpr int kViewId = 47;
  static constexpr int kSeats = TeamLobbySeats::kSeats;
  static constexpr int kTabs = TeamLobbySeats::kTabs;
  static constexpr int kRankedRoomType = TeamLobbySeats::kRankedRoomType;
  static constexpr const char* kRankRequest = "11306";
  static constexpr const char* kStartPlayerNumKey = "RankStartPlayerNum";
  // Children of a seat node.
  static constexpr int kFreeMarkTag = TeamLobbySeats::kFreeMarkTag;
  static constexpr int kBadgeTag = TeamLobbySeats::kBadgeTag;
  static constexpr int kNameTag = TeamLobbySeats::kNameTag;
  static constexpr int kRankNameTag = TeamLobbySeats::kRankNameTag;

  // A new screen, not pushed; null when its layout cannot be read.
  static TeamMatchUI* showUI();

  TeamMatchUI();
  ~TeamMatchUI() override;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onExit() override;
  void onDidCreateAtForeground() override;
  void onBackClick() override { onReturn(); }

  // The team from a room push.
  void setPlayerData(int16_t roomType, int roomId, std::vector<MatchRoomPlayer>& players, long long leaderId,
                     bool matching);
  void updatePlayerSit();
  void setMyMilitary();
  void showAnimation();
  void onToggleClicked(engine::Object* sender);
  void toTouchButton(engine::Object* sender);
  void showMatchingState();
  void onReturn();
  bool canExit() const;
  void defineExit();

  // Match replies and pushes.
  void reqMatchToByTeamInfo(void* msg, unsigned len);
  void recvInRoom(void* msg, unsigned len);
  void recvOutRoom(void* msg, unsigned len);
  // Events.
  void toMatchSocketDisconnect();
  void setSeasonInfo(const void* season);
  void toMatchingCancel();
  void enterForeground() {}

  const std::vector<MatchRoomPlayer>& getSeats() const { return team_.seats(); }
  bool isMatching() const { return team_.matching(); }
  int16_t getStartPlayerNum() const { return team_.startPlayerNum(); }
  int getMaxRankValue() const { return maxRankValue_; }
  long long getLeaderId() const { return team_.leaderId(); }
  ControlButtonBase* getStartButton() const { return team_.startButton(); }
  ControlButtonBase* getRulesButton() const { return m_rulesBtn; }
  ControlButtonBase* getTabButton(int tab) const { return team_.tabButton(tab); }
  EfRichText* getAwardLink() const { return m_awardEfRichText; }
  HallBattleInvitationList* getInvitationList() const { return team_.invitationList(); }
  engine::Node* getSeatNode(int seat) const { return team_.seatNode(seat); }
  engine::Label* getRankTime() const { return m_rankTime; }
  engine::Sprite* getSeasonLogo() const { return m_seasonLogo; }
  engine::Label* getExploits() const { return m_militaryExploits; }
  engine::Label* getIntroduction() const { return m_introduction; }
  HallTopBar* getTopBar() const { return m_pHallPlayInfoBar; }

 private:
  HallTopBar* m_pHallPlayInfoBar = nullptr;
  ControlButtonBase* m_rulesBtn = nullptr;
  engine::Label* m_pRIntimacyTip = nullptr;
  engine::Label* m_militaryExploits = nullptr;
  engine::Label* m_rankName = nullptr;
  engine::Sprite* m_rankLogo = nullptr;
  engine::Label* m_rankTime = nullptr;
  engine::Sprite* m_seasonLogo = nullptr;
  engine::Sprite* m_logoEffect = nullptr;
  EfRichText* m_awardEfRichText = nullptr;
  engine::Label* m_introduction = nullptr;

  // The seats, the tabs, the start and the matching state (engagement 6).
  TeamLobbySeats team_;
  int maxRankValue_ = 0;
  int roomClass_ = 40;
};

class TeamMatchUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
