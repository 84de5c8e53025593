#pragma once
// The competition hub (view 85): the season's state and the player's own run
// in it ("40101"), one of four panels (contest, contact form, result, season
// over), the team of up to three (seats, invitation list), team matching on
// the match socket (30306, reply 40306, pushes 40322 and 40323), the contact
// form ("40102") and the finalists. For a player in stage 1 or 2 who may
// start, the season reply asks the hall server for the competition room
// (10302 with room type 410 or 420) unless the screen was opened by the
// match login (`setReqSocket(false)`).
//
// The contact details are the player's personal data: they go to the game
// server and the form, never to the log. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/MatchRoomPlayer.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionReplies.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/TeamLobbySeats.h"
#include "ui/Panels/hallUI/MatchLobbyData.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class EditBox;
class Label;
class Sprite;
}  // namespace engine
class ControlButtonBase;
class EfRichText;
class HallBattleInvitationList;
class HallTopBar;
class UnitProgressBar;

class CompetitionMatchUI : public BaseView,
                           public engine::LayoutMemberAssigner,
                           public engine::LayoutNodeLoadedListener,
                           public MatchLobbyData {
 public:
  static constexpr int kViewId = 85;
  static constexpr const char* kClassName = "CompetitionMatchUI";
  static constexpr const char* kLayout = "ccbi/panel/CompetitionUI/CompetitionMatchUI.ccbi";
  static constexpr const char* kTallLayout = "ccbi/panel/CompetitionUI/CompetitionMatchUI_X.ccbi";
  static constexpr const char* kSeasonRequest = "40101";
  static constexpr const char* kContactRequest = "40102";
  static constexpr int kSeats = TeamLobbySeats::kSeats;
  static constexpr int kSeatNameTag = TeamLobbySeats::kNameTag;
  static constexpr int kEmptySeatTag = TeamLobbySeats::kFreeMarkTag;
  static constexpr float kInvitationRowHeight = 126.0f;
  static constexpr int kInvitationListType = 2;
  static constexpr int kContactNameLength = 30;
  static constexpr int kContactNumberLength = 11;
  // The matching engagement the reconnection restores.
  static constexpr int32_t kMatchingReconnectFlag = PlayerInfo::ReconnectFlagCompetitionMatch;
  static constexpr int32_t kExitRoomClass = 40;

  // A new hub, not pushed; null when its layout cannot be read.
  static CompetitionMatchUI* showUI();

  CompetitionMatchUI();
  ~CompetitionMatchUI() override;

  void setReqSocket(bool request) { reqSocket = request; }
  bool getReqSocket() const { return reqSocket; }
  // The room-login handler's entry (the fields of match push 40309).
  void setPlayerData(int16_t roomType, int32_t roomId, std::vector<MatchRoomPlayer>& players, long long leaderId,
                     bool matching);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onDidCreateAtForeground() override;
  void onExit() override;

  // Match-socket handlers: 40306, 40322, 40323.
  void reqMatchToByTeamInfo(void* message, unsigned length);
  void recvInRoom(void* message, unsigned length);
  void recvOutRoom(void* message, unsigned length);

  const std::vector<MatchRoomPlayer>& getSeats() const { return team_.seats(); }
  long long getLeaderId() const { return team_.leaderId(); }
  bool isMatching() const { return team_.matching(); }
  int16_t getRequiredPlayers() const { return team_.startPlayerNum(); }
  int16_t getSeasonState() const { return seasonState; }
  int16_t getMyState() const { return myState; }
  int16_t getWinsNeeded() const { return winsNeeded; }
  const std::vector<std::string>& getFinalistNames() const { return finalistNames; }
  HallBattleInvitationList* getInviteList() const { return team_.invitationList(); }
  ControlButtonBase* getStartButton() const { return team_.startButton(); }
  engine::EditBox* getContactBox(int index) const { return index >= 0 && index < kSeats ? contactBoxes[index] : nullptr; }

 private:
  void onSeasonReply(const std::string& reply);
  void showContestState(int16_t state);
  void showRaceAreaInfo(int16_t state);
  void showButtonWithState(int16_t state);
  void initPlayerContestUI();
  void initPlayerSubmitUI();
  void showMyResultInfo();
  void showChampionInfo();
  void onToggleClicked(int tab);
  void toTouchButton(engine::Object* sender);
  void showMatchingState();
  void toMatchingCancel();
  void toMatchSocketDisconnect();
  void leave();
  bool canExit() const;
  void defineExit();
  bool checkContact() const;
  void submitContact();

  // Layout members.
  HallTopBar* m_pHallPlayInfoBar = nullptr;
  ControlButtonBase* m_rulesBtn = nullptr;
  ControlButtonBase* m_submitBtn = nullptr;
  engine::Label* m_pRIntimacyTip = nullptr;
  engine::Node* m_playerNode = nullptr;
  engine::Node* m_playerSubmitNode = nullptr;
  engine::Node* m_contestResultNode = nullptr;
  engine::Node* m_contestOverNode = nullptr;
  engine::Node* m_detailsNode[4] = {};
  engine::Node* m_rightPanel = nullptr;
  engine::Label* m_contestState = nullptr;
  engine::Label* m_contestProcess = nullptr;
  engine::Sprite* m_contestBg = nullptr;
  EfRichText* m_rankingListText = nullptr;
  engine::Label* m_myContestTitle = nullptr;
  engine::Node* m_contestProcessNode = nullptr;
  engine::Label* m_contestProcessLabel = nullptr;
  engine::Label* m_contestSurplusLabel = nullptr;
  engine::Label* m_contestSurplusText = nullptr;
  engine::Label* m_contesTillustrate = nullptr;
  engine::Label* m_playerSubmitIllustrate = nullptr;
  engine::Label* m_contestPlaying = nullptr;
  engine::Node* m_inputNode[kSeats] = {};
  engine::Label* m_contestResultLabel = nullptr;
  engine::Label* m_contestResult = nullptr;
  engine::Label* m_contestResultIllustrate = nullptr;
  engine::Sprite* m_endLogo = nullptr;
  engine::Node* m_placeNode1 = nullptr;
  engine::Node* m_placeNode2 = nullptr;
  engine::Label* m_myContestResultLabel = nullptr;
  engine::Label* m_myContestResult = nullptr;

  // The seats, the tabs, the start and the matching state (engagement 8).
  TeamLobbySeats team_;
  int16_t seasonState = 0;
  int16_t zoneN = 0, zoneM = 0, zoneId = 0;
  int16_t myState = 0;
  int16_t myWins = 0, myRound = 0, myBattles = 0;
  int16_t myTop = 0;
  int16_t myRank = 1;
  bool canStart = true;
  int16_t winsNeeded = 3;
  std::string contactQQ, contactWeChat, contactPhone;
  std::vector<std::string> finalistNames;
  engine::EditBox* contactBoxes[kSeats] = {};
  UnitProgressBar* contestProgressBar = nullptr;
  int32_t exitRoomClass = kExitRoomClass;
  bool reqSocket = true;
  bool seasonAsked_ = false;
  // The contact form goes out once at a time: a second press before the
  // answer sends nothing.
  GameRequestGate contactGate_;
};

class CompetitionMatchUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
