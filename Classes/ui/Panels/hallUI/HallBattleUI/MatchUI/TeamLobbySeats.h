#pragma once
// The team part of a lobby for up to three players, as the ranked team lobby
// and the competition hub both show it: the seats (from the room push, the
// pushes 40322 and 40323), their layout members, the tabs of the invitation
// list, the leader's start (enabled from a number of filled seats on), the
// matching state a granted start (40306 {1}) enters and the cancel ends, and
// the leave rules. Each screen owns one and keeps its own panels; what the
// two differ in (the view id the invitation cells hear, the engagement the
// reconnection restores, whether a seat shows its rank) is given at
// construction.
#include <cstdint>
#include <functional>
#include <vector>

#include "info/MatchRoomPlayer.h"
#include "info/PlayerInfo.h"

namespace engine {
class Node;
class Object;
}  // namespace engine
class ControlButtonBase;
class HallBattleInvitationList;
class PlayerHeadUI;

class TeamLobbySeats {
 public:
  static constexpr int kSeats = 3;
  static constexpr int kTabs = 3;
  // Children of a seat node.
  static constexpr int kFreeMarkTag = 1;
  static constexpr int kBadgeTag = 5;
  static constexpr int kNameTag = 11;
  static constexpr int kRankNameTag = 12;
  // The room type whose half is the invitation list's people limit.
  static constexpr int kRankedRoomType = 301;

  struct Options {
    int viewId = 0;  // the view the invitation cells' enabling events name
    PlayerInfo::ReconnectFlag matchingFlag = PlayerInfo::ReconnectFlagNone;
    bool seatShowsRank = false;  // badge and rank name under a seated player
  };

  explicit TeamLobbySeats(const Options& options) : options_(options) {}

  // Binds the shared layout members of `owner` ("m_pInvListNode",
  // "m_pBtnType0".."2", "m_startBtn", "m_pPlayerItem0".."2", "m_headShot1".."3");
  // false for a name that is the screen's own.
  bool assignMember(engine::Object* target, engine::Object* owner, const char* memberName, engine::Node* node);

  // The tabs' titles and style; a tap calls `chosen` with the tab (1 to 3).
  void setUpTabs(engine::Object* owner, const std::function<void(int)>& chosen);
  // Styles `tab` as chosen and the others as not; `keepSize` restores each
  // button's preferred size after its background changes.
  void styleTabs(int tab, bool keepSize);
  // The invitation list of the team in the holder node (none without it).
  HallBattleInvitationList* createInvitationList(float rowHeight, int ownerViewId);
  // The seat name labels' style.
  void styleSeatNames();

  // Empty seats, none shown.
  void reset();
  // The room push: the seats from `players`, the leader's start, the list's room.
  void fill(int16_t roomType, int roomId, const std::vector<MatchRoomPlayer>& players, long long leaderId);
  // Shows the seats; the start is enabled from `startPlayerNum` filled seats on.
  // A seat of the player's own updates the player's rank (and calls `ownSeatShown`).
  void update();
  // 40322: the player takes the first empty seat.
  void playerEntered(void* msg, unsigned len);
  // 40323: the leaver's seat is removed and the rest shift up; a new leader
  // takes over the start.
  void playerLeft(void* msg, unsigned len);
  // 40306: a granted start enters the matching state.
  void matchState(void* msg, unsigned len);
  // The start disabled, the engagement kept for a reconnection, the float
  // window shown for the leader, the invitations disabled.
  void enterMatching();
  // The server's confirmed cancel: start and invitations enabled again.
  void cancelMatching();
  // Alone in the team the lobby may be left without asking.
  bool canExit() const;
  // Back to the hall; the match link closes unless the team is matching.
  void exit() const;
  // Asks whether to leave the team of room class `roomClass`.
  static void askToLeave(int roomClass, std::function<void()> confirmed);

  void setStartPlayerNum(int16_t number) { startPlayerNum_ = number; }
  void setOwnSeatShown(std::function<void()> shown) { ownSeatShown_ = std::move(shown); }

  const std::vector<MatchRoomPlayer>& seats() const { return seats_; }
  long long leaderId() const { return leaderId_; }
  bool matching() const { return matching_; }
  int16_t startPlayerNum() const { return startPlayerNum_; }
  HallBattleInvitationList* invitationList() const { return invitationList_; }
  ControlButtonBase* startButton() const { return startBtn_; }
  ControlButtonBase* tabButton(int tab) const { return tab >= 1 && tab <= kTabs ? tabs_[tab - 1] : nullptr; }
  engine::Node* seatNode(int seat) const { return seat >= 0 && seat < kSeats ? seatNodes_[seat] : nullptr; }
  engine::Node* invitationHolder() const { return invitationHolder_; }

 private:
  void showStartForLeader();
  void announceInviting(bool enabled) const;

  Options options_;
  engine::Node* invitationHolder_ = nullptr;
  ControlButtonBase* tabs_[kTabs] = {};
  ControlButtonBase* startBtn_ = nullptr;
  engine::Node* seatNodes_[kSeats] = {};
  PlayerHeadUI* heads_[kSeats] = {};

  std::vector<MatchRoomPlayer> seats_;
  HallBattleInvitationList* invitationList_ = nullptr;
  std::function<void()> ownSeatShown_;
  long long leaderId_ = 0;
  bool matching_ = false;
  int16_t startPlayerNum_ = 0;
};
