/*
 * Keeps the seats of a small team and mirrors them into layout nodes owned by the screen. The
 * screen passes its layout members through assignMember first; the set-up methods and the later
 * updates skip a member that was not bound. seats_ is the single source for what is shown: fill,
 * playerEntered and playerLeft change it and then call update, which repaints the seats and the
 * start button. leaderId_ decides whether the start is visible, and matching_, switched by
 * enterMatching and cancelMatching, decides in exit whether the match socket is closed.
 * createInvitationList has to run before fill for the list to receive the room.
 */
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/TeamLobbySeats.h"

#include <cstdio>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/PlayerHeadUI.h"
#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"
#include "foundation/RoomTypes.h"
#include "info/MatchMessages.h"
#include "network/NetManager.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationCell.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationList.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kTabOff{135, 151, 180};
constexpr engine::Color3B kRankNameColour{241, 211, 140};
constexpr int16_t kTeamListType = 2;
constexpr int32_t kStarted = 1;
constexpr const char* kTabSelected = "MilitaryRankUI_tabSelected.png";
constexpr const char* kTabNormal = "MilitaryRankUI_tabNormal.png";
constexpr const char* kGeneralSheet = "panel/generalPurpose.plist";

LanguageManager& language() { return *LanguageManager::instance(true); }
int64_t ownId() { return PlayerInfo::instance(true)->getPlayerId(); }

void styled(engine::Label* label, int size, engine::Color3B fill) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, style, true, kBlack, 1);
}

engine::Label* taggedLabel(engine::Node* parent, int tag) {
  return parent ? dynamic_cast<engine::Label*>(parent->getChildByTag(tag)) : nullptr;
}

void visible(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

// Callers pass the address of a local variable, so a listener has to read the data during the
// dispatch and must not keep the pointer.
void announce(const char* event, void* data) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
}

}  // namespace

bool TeamLobbySeats::assignMember(engine::Object* target, engine::Object* owner, const char* memberName,
                                  engine::Node* node) {
  // The names are compared on behalf of `owner`, the screen the layout belongs to, while the
  // pointers land in this object. Head names count from 1 but seat and tab names from 0, so
  // "m_headShot1" belongs to the same seat as "m_pPlayerItem0".
  IV_LAYOUT_ASSIGN_MEMBER(owner, "m_pInvListNode", engine::Node, invitationHolder_);
  IV_LAYOUT_ASSIGN_MEMBER(owner, "m_pBtnType0", ControlButtonBase, tabs_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(owner, "m_pBtnType1", ControlButtonBase, tabs_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(owner, "m_pBtnType2", ControlButtonBase, tabs_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(owner, "m_startBtn", ControlButtonBase, startBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(owner, "m_pPlayerItem0", engine::Node, seatNodes_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(owner, "m_pPlayerItem1", engine::Node, seatNodes_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(owner, "m_pPlayerItem2", engine::Node, seatNodes_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(owner, "m_headShot1", PlayerHeadUI, heads_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(owner, "m_headShot2", PlayerHeadUI, heads_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(owner, "m_headShot3", PlayerHeadUI, heads_[2]);
  return false;
}

// --- Tabs and the invitation list -------------------------------------------------

void TeamLobbySeats::setUpTabs(engine::Object* owner, const std::function<void(int)>& chosen) {
  for (int tab = 1; tab <= kTabs; ++tab) {
    ControlButtonBase* button = tabs_[tab - 1];
    if (!button) continue;
    button->setTitle(language().getLanguage("invate_relationship" + std::to_string(tab)));
    styled(button->getTitleLabel(), 32, kWhite);
    // `chosen` and `tab` are captured by value because the tap comes long after this loop and its
    // reference parameter are gone.
    button->addTargetWithActionForControlEvents(
        owner, [chosen, tab](engine::Object*, int) { chosen(tab); }, engine::Control::kEventTouchUpInside);
  }
}

void TeamLobbySeats::styleTabs(int tab, bool keepSize) {
  for (int i = 1; i <= kTabs; ++i) {
    ControlButtonBase* button = tabs_[i - 1];
    if (!button) continue;
    // Read before the background is replaced, so that the size from before the change can be put
    // back. A `tab` outside 1 to 3 styles every button as not chosen.
    const engine::Size size = button->getPreferredSize();
    button->setBackgroundSprite(i == tab ? kTabSelected : kTabNormal);
    if (keepSize) button->setPreferredSize(size);
    styled(button->getTitleLabel(), 32, i == tab ? kWhite : kTabOff);
  }
}

HallBattleInvitationList* TeamLobbySeats::createInvitationList(float rowHeight, int ownerViewId) {
  if (!invitationHolder_) return nullptr;
  const engine::Size holder = invitationHolder_->getContentSize();
  invitationList_ = HallBattleInvitationList::create();
  invitationList_->setListType(kTeamListType);
  invitationList_->initTable(holder, engine::Size(holder.width, rowHeight));
  invitationList_->setOwnerViewId(ownerViewId);
  // One team is half of the room: a room type for 6 people would give a limit of 3.
  invitationList_->setPeopleLimit(getRoomHumNumByRoomType(kRankedRoomType) / 2);
  invitationHolder_->addChild(invitationList_);
  return invitationList_;
}

void TeamLobbySeats::styleSeatNames() {
  for (engine::Node* seat : seatNodes_) {
    styled(taggedLabel(seat, kNameTag), 30, kWhite);
    if (options_.seatShowsRank) styled(taggedLabel(seat, kRankNameTag), 30, kRankNameColour);
  }
}

// --- Seats ---------------------------------------------------------------------

void TeamLobbySeats::reset() {
  // Only the seats are replaced; the leader, the matching state and the start threshold keep their
  // values.
  seats_.assign(kSeats, MatchRoomPlayer());
  update();
}

void TeamLobbySeats::update() {
  int filled = 0;
  bool ownShown = false;
  // The second bound matters before the first reset or fill, when seats_ is still empty and the
  // nodes are left as the layout has them.
  for (int i = 0; i < kSeats && static_cast<size_t>(i) < seats_.size(); ++i) {
    const MatchRoomPlayer& seat = seats_[static_cast<size_t>(i)];
    engine::Node* node = seatNodes_[i];
    PlayerHeadUI* head = heads_[i];
    engine::Label* name = taggedLabel(node, kNameTag);
    // Without seatShowsRank the rank name and badge stay null, so the steps below neither fill nor
    // hide them.
    engine::Label* rankName = options_.seatShowsRank ? taggedLabel(node, kRankNameTag) : nullptr;
    auto* badge = options_.seatShowsRank && node ? dynamic_cast<engine::Sprite*>(node->getChildByTag(kBadgeTag))
                                                 : nullptr;
    if (seat.playerId != 0) {
      engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kGeneralSheet);
      if (head) {
        head->setHeadFrameWithHeadFrameId(seat.headFrame, false);
        head->setHeadWithHeadId(seat.head, false);
        head->setHeadBg(false);
      }
      if (name) name->setString(seat.name);
      if (rankName) rankName->setString(language().getMilitaryRankNameByLv(seat.militaryRank, true));
      if (badge) badge->setSpriteFrame(getMilitaryRankSpriteNameByLv(static_cast<unsigned int>(seat.militaryRank), true));
      ++filled;
    }
    const bool seated = seat.playerId > 0;
    // The casts give the four pointers one common type, which the braced list needs; null entries
    // are passed over by visible.
    for (engine::Node* shown : {static_cast<engine::Node*>(head), static_cast<engine::Node*>(name),
                                static_cast<engine::Node*>(badge), static_cast<engine::Node*>(rankName)}) {
      visible(shown, seated);
    }
    if (node) visible(node->getChildByTag(kFreeMarkTag), !seated);
    // The test against 0 keeps an empty seat from being taken for the player's own while the own
    // id is still 0.
    if (seat.playerId != 0 && seat.playerId == ownId()) {
      PlayerInfo::instance(true)->setMilitaryRank(seat.militaryRank);
      ownShown = true;
    }
  }
  // With a threshold of 2, one filled seat leaves the start disabled and a second enables it. This
  // sets only whether it can be pressed; showStartForLeader sets whether it is seen.
  if (startBtn_) startBtn_->setEnabled(filled >= startPlayerNum_);
  // Called after the loop, once every seat and the start button are up to date and the player's
  // rank is stored, so the callback can read all of them.
  if (ownShown && ownSeatShown_) ownSeatShown_();
}

void TeamLobbySeats::showStartForLeader() { visible(startBtn_, leaderId_ == ownId()); }

void TeamLobbySeats::fill(int16_t roomType, int roomId, const std::vector<MatchRoomPlayer>& players,
                          long long leaderId) {
  seats_.clear();
  leaderId_ = leaderId;
  // seats_ ends up with exactly kSeats entries: two players leave the third seat empty, and
  // players beyond the third are not seated.
  for (size_t i = 0; i < static_cast<size_t>(kSeats); ++i) {
    seats_.push_back(i < players.size() ? players[i] : MatchRoomPlayer());
  }
  // An empty player list stores the leader but leaves the visibility of the start as it was.
  if (!players.empty()) showStartForLeader();
  update();
  if (invitationList_) {
    invitationList_->setRoomType(roomType);
    invitationList_->setRoomId(roomId);
    invitationList_->setRoomNum(static_cast<int>(players.size()));
  }
}

void TeamLobbySeats::playerEntered(void* msg, unsigned len) {
  MatchRoomPlayer player;
  // An unreadable message changes nothing. When no seat is free the newcomer is not seated, and
  // only the repaint below runs.
  if (!MatchMessages::readPlayerEntered(msg, len, player)) return;
  for (MatchRoomPlayer& seat : seats_) {
    if (seat.playerId != 0) continue;
    seat = player;
    if (invitationList_) invitationList_->setRoomNum(1);
    break;
  }
  update();
}

void TeamLobbySeats::playerLeft(void* msg, unsigned len) {
  MatchMessages::PlayerLeft left;
  if (!MatchMessages::readPlayerLeft(msg, len, left)) return;
  for (auto seat = seats_.begin(); seat != seats_.end(); ++seat) {
    if (!seat->holds(left.leaverId)) continue;
    // Erasing closes the gap and the new empty entry restores the length: A, B, C without B
    // becomes A, C, empty. The erase also invalidates the iterator, so the loop has to stop right
    // after this.
    seats_.erase(seat);
    seats_.emplace_back();
    if (invitationList_) invitationList_->setRoomNum(-1);
    break;
  }
  update();
  // Without a positive id the leader stays the same, and so does the visibility of the start.
  if (left.newOwnerId > 0) {
    leaderId_ = left.newOwnerId;
    showStartForLeader();
  }
}

// --- Matching -------------------------------------------------------------------

void TeamLobbySeats::matchState(void* msg, unsigned len) {
  MatchMessages::TeamMatchState state;
  // An unreadable message or any other status leaves the current state alone, including a matching
  // state already entered.
  if (!MatchMessages::readTeamMatchState(msg, len, state) || state.status != kStarted) return;
  enterMatching();
}

void TeamLobbySeats::announceInviting(bool enabled) const {
  HallBattleInvitationCell::ButtonEnabled data;
  data.viewId = options_.viewId;
  data.enabled = enabled;
  announce(HallBattleInvitationCell::kButtonEnabledEvent, &data);
}

void TeamLobbySeats::enterMatching() {
  if (startBtn_) startBtn_->setEnabled(false);
  matching_ = true;
  PlayerInfo::instance(true)->setReconnectFlag(options_.matchingFlag);
  // The float window reads the leader id as decimal text.
  char leader[64] = {};
  // A long long takes at most 20 characters with its sign, so the buffer holds it and the
  // terminator. It is an array of its own because the event data is passed as a plain pointer.
  std::snprintf(leader, sizeof leader, "%lld", leaderId_);
  announce(GameController::kShowMatchingFloatEvent, leader);
  announceInviting(false);
}

void TeamLobbySeats::cancelMatching() {
  // Enabled directly, without counting the seats; the next update applies the threshold again.
  if (startBtn_) startBtn_->setEnabled(true);
  matching_ = false;
  announceInviting(true);
}

// --- Leaving ----------------------------------------------------------------------

bool TeamLobbySeats::canExit() const {
  int seated = 0;
  for (const MatchRoomPlayer& seat : seats_) seated += seat.playerId > 0 ? 1 : 0;
  // A team with nobody seated, as after reset, also passes, not just a player who is alone.
  return seated <= 1;
}

void TeamLobbySeats::exit() const {
  // Copied before the change of screen, so the decision about the socket rests on the state at the
  // moment of leaving, whatever that call does to this object.
  const bool matching = matching_;
  GameController::goBackToHallMainUI();
  if (!matching) GameController::instance(true)->closeMatchSocket(false);
}

void TeamLobbySeats::askToLeave(int roomClass, std::function<void()> confirmed) {
  _MsgData box;
  box.title = language().getLanguage("messageBoxTip");
  box.content = language().getLanguage("MatchUI_exitTip",
                                       language().getRoomTypeNameByRoomClass(static_cast<E_ROOM_CLASS>(roomClass)));
  box.okText = language().getLanguage("common_determineBtn");
  // Nothing is left here by itself: the box only carries the callback, so the caller has to put
  // the actual leaving into `confirmed`.
  box.okCallback = std::move(confirmed);
  PopUpViewManager::showMessage(box);
}
