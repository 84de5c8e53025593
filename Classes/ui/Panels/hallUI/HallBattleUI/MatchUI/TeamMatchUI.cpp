/*
 * Shows a ranked team lobby and passes its seat, start and matching work to one TeamLobbySeats
 * member, keeping the rank, season, rules and reward parts itself. The constructor subscribes to
 * socket messages and events, layout loading then binds the nodes, and onNodeLoaded styles and
 * fills them. Room pushes come in through setPlayerData and the two seat callbacks, and all three
 * end in team_. The reward link waits for a separate rank request, and the season is filled in
 * when the invitation list's completion event arrives.
 */
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/TeamMatchUI.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EfRichText.h"
#include "Common/component/PlayerHeadUI.h"
#include "app/AppDelegate.h"
#include "app/GameController.h"
#include "app/HallScene.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "foundation/CFGPublic.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"
#include "foundation/RoomTypes.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "network/NetManager.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationCell.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationList.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/RankAwardUI.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/RankReplies.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/RulesOfRankUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr float kInvitationRowHeight = 130.0f;

LanguageManager& language() { return *LanguageManager::instance(true); }
std::string text(const char* key) { return language().getLanguage(key); }

// Applies fill, size and shadow to a label, skipping a null one so that callers can pass layout
// members that were not bound.
void styled(engine::Label* label, int size, engine::Color3B fill, bool shadow, engine::Color3B shadowColour = kBlack) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, style, shadow, shadowColour, 1);
}

}  // namespace

// Construction has two steps: a view whose init fails is released here and null goes back, while a
// good one is autoreleased, so the caller must attach or retain it to keep it.
engine::Node* TeamMatchUILoader::createNode() const {
  auto* view = new TeamMatchUI();
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

// The layout file depends on the screen shape, but both files load into this same class. The cast
// turns a failed load or a view of another type into null.
TeamMatchUI* TeamMatchUI::showUI() {
  const char* layout = PopUpViewManager::useIphoneXCCBI() ? kLayoutX : kLayout;
  return dynamic_cast<TeamMatchUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, layout, new TeamMatchUILoader(), BaseViewOption::FullScreen(kViewId)));
}

// Everything that can call the view back is registered here, before the layout is loaded. The
// start number of 1 is provisional until onNodeLoaded reads the configured one. The own-seat
// callback lets team_ have this view redraw the player's rank without knowing about its labels.
TeamMatchUI::TeamMatchUI() : team_({kViewId, PlayerInfo::ReconnectFlagRankMatch, true}) {
  team_.setStartPlayerNum(1);
  team_.setOwnSeatShown([this] { setMyMilitary(); });
  g_SocketMatch.addCallback(MatchMessages::kTeamMatchState, this, &TeamMatchUI::reqMatchToByTeamInfo);
  g_SocketMatch.addCallback(MatchMessages::kPlayerEntered, this, &TeamMatchUI::recvInRoom);
  g_SocketMatch.addCallback(MatchMessages::kPlayerLeft, this, &TeamMatchUI::recvOutRoom);
  addCustomListener(AppDelegate::kEnterForegroundEvent, [this](engine::CustomEvent*) { enterForeground(); });
  addCustomListener(HallScene::kMatchDisconnectEvent, [this](engine::CustomEvent*) { toMatchSocketDisconnect(); });
  addCustomListener(HallBattleInvitationList::kInviteCompleteEvent,
                    [this](engine::CustomEvent* event) { setSeasonInfo(event ? event->getUserData() : nullptr); });
  addCustomListener(GameController::kRemoveMatchingCancelEvent, [this](engine::CustomEvent*) { toMatchingCancel(); });
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/armyrank_icon.plist");
}

// A view that was created but not shown does not go through onExit, so the socket callbacks, which
// point at this object, are dropped here as well.
TeamMatchUI::~TeamMatchUI() { g_SocketMatch.removeCallback(this); }

// The top bar is tried first, then the names team_ knows, then the view's own fields. Names that
// nobody claims fall through to the embedded bar below.
bool TeamMatchUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHallPlayInfoBar", HallTopBar, m_pHallPlayInfoBar);
  if (team_.assignMember(target, this, memberName, node)) return true;
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rulesBtn", ControlButtonBase, m_rulesBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRIntimacyTip", engine::Label, m_pRIntimacyTip);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_militaryExploits", engine::Label, m_militaryExploits);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rankName", engine::Label, m_rankName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rankLogo", engine::Sprite, m_rankLogo);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rankTime", engine::Label, m_rankTime);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_seasonLogo", engine::Sprite, m_seasonLogo);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_logoEffect", engine::Sprite, m_logoEffect);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_awardEfRichText", EfRichText, m_awardEfRichText);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_introduction", engine::Label, m_introduction);
  // The members of the embedded top bar are its own.
  if (target != this) return false;
  // The bar is passed as its own target, because the names left over belong to it and not to this
  // view. It must already be bound, otherwise the name is reported as unhandled.
  return m_pHallPlayInfoBar && m_pHallPlayInfoBar->onAssignCCBMemberVariable(m_pHallPlayInfoBar, memberName, node);
}

// The order matters: tabs and invitation list exist before the first tab is chosen, and the
// configured start number is read before the introduction text that quotes it. Nodes owned by this
// view are checked for null, so a layout without one of them still loads.
void TeamMatchUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_pHallPlayInfoBar) {
    m_pHallPlayInfoBar->setInfoNodeVisible(false);
    m_pHallPlayInfoBar->setImgTitle("MilitaryRankUI/MilitaryRankUI_title.png");
    m_pHallPlayInfoBar->setRtnButtonCallBack([this] { onReturn(); });
  }
  team_.setUpTabs(this, [this](int tab) { onToggleClicked(team_.tabButton(tab)); });
  // The ranked lobby's invitation cells hear every lobby's enabling events.
  team_.createInvitationList(kInvitationRowHeight, 0);
  // Opens on the first tab. This has to follow createInvitationList, since onToggleClicked asks
  // the list for the tab's data and skips that request when there is no list.
  onToggleClicked(team_.tabButton(1));
  // Both buttons share one handler, which tells them apart by comparing the sender.
  for (ControlButtonBase* button : {team_.startButton(), m_rulesBtn}) {
    if (!button) continue;
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int) { toTouchButton(sender); }, engine::Control::kEventTouchUpInside);
  }
  team_.styleSeatNames();
  styled(m_pRIntimacyTip, 26, engine::Color3B(103, 114, 132), false);
  if (ControlButtonBase* start = team_.startButton()) {
    styled(start->getTitleLabel(), 36, kWhite, true, engine::Color3B(124, 75, 22));
  }
  styled(m_militaryExploits, 24, engine::Color3B(152, 162, 191), false);
  styled(m_rankName, 33, engine::Color3B(182, 113, 31), false);
  styled(m_rankTime, 26, engine::Color3B(165, 188, 228), false);
  styled(m_introduction, 26, engine::Color3B(116, 121, 150), false);
  if (m_pRIntimacyTip) m_pRIntimacyTip->setString(text("TeamMatchIntimacyTip"));
  if (m_awardEfRichText) {
    m_awardEfRichText->setTypeLabel(EfRichText::TypeLabel_Underline);
    m_awardEfRichText->setDimension(engine::Size(m_awardEfRichText->getContentSize().width, 0.0f));
    // The value is read when the link is tapped, not when it is set up, so the reward screen gets
    // whatever the rank reply has stored by then.
    m_awardEfRichText->setEvent(1, [this] {
      RankAwardUI* award = RankAwardUI::showUI();
      if (!award) return;
      award->setRankInfo(static_cast<unsigned int>(maxRankValue_));
      award->pushSelfToViewStack();
    });
    m_awardEfRichText->setString(text("MatchUI_lookAward"));
    m_awardEfRichText->setHorizontalAlignment(engine::TextHAlignment::Center);
    m_awardEfRichText->commitSetting();
    // Stays hidden until onDidCreateAtForeground receives a reply that holds a weekly highest
    // rank.
    m_awardEfRichText->setVisible(false);
  }
  // Without a config row the number stays at the constructor's 1. Text such as "2" becomes 2, and
  // text with no leading number becomes 0, as strtol reports it.
  if (const CFGPublic* row = CFGPublic::getConfig(kStartPlayerNumKey)) {
    team_.setStartPlayerNum(static_cast<int16_t>(std::strtol(row->value.c_str(), nullptr, 10)));
  }
  if (m_introduction) {
    m_introduction->setString(
        language().getLanguage("MatchUI_matchIntroduction", std::to_string(team_.startPlayerNum())));
  }
  if (m_seasonLogo) m_seasonLogo->setVisible(false);
  // Starts from empty seats with the start button off; the team arrives later through
  // setPlayerData.
  team_.reset();
  if (ControlButtonBase* start = team_.startButton()) start->setEnabled(false);
  showAnimation();
}

void TeamMatchUI::onExit() {
  BaseView::onExit();
  g_SocketMatch.removeCallback(this);
}

void TeamMatchUI::onDidCreateAtForeground() {
  // The reply may come after the screen was closed, so the callback holds a reference that keeps
  // the view alive until it has run.
  engine::RefPtr<TeamMatchUI> self(this);
  Model::RequestWithCallBack(
      this, kRankRequest, "{}",
      [self](const std::string& reply) {
        rankreplies::RankValues values;
        // An unreadable reply, or one without a weekly highest rank, leaves the link hidden and
        // maxRankValue_ at 0.
        if (!rankreplies::readRankValues(reply, values) || !values.hasWeekHighest) return;
        self->maxRankValue_ = values.weekHighest;
        if (self->m_awardEfRichText) self->m_awardEfRichText->setVisible(true);
      },
      Model::SYNC_NONE);
}

// --- Seats ---------------------------------------------------------------------

void TeamMatchUI::updatePlayerSit() { team_.update(); }

// Called by team_ through the callback set in the constructor. The icon, the number and the rank
// name all derive from one value, so they cannot disagree.
void TeamMatchUI::setMyMilitary() {
  const int value = PlayerInfo::instance(true)->getMilitaryRank();
  if (m_rankLogo) m_rankLogo->setSpriteFrame(getMilitaryRankSpriteNameByLv(static_cast<unsigned int>(value), false));
  if (m_militaryExploits) m_militaryExploits->setString(language().getLanguage("MatchUI_militaryExploits", std::to_string(value)));
  if (m_rankName) m_rankName->setString(language().getMilitaryRankNameByLv(value, true));
}

// The frames must be in the cache before the action is built from them. If the sheet cannot be
// loaded, the effect sprite simply stays still.
void TeamMatchUI::showAnimation() {
  if (!m_logoEffect) return;
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  if (!frames.addSpriteFramesWithFile("panel/militaryRankBattleMatchUI.plist")) return;
  if (auto* light = ActionFactory::createRepeatForever("", "MilitaryRankUI_lightEffect/%d.png", 0.08f, 0.0f)) {
    m_logoEffect->runAction(light);
  }
}

void TeamMatchUI::setPlayerData(int16_t roomType, int roomId, std::vector<MatchRoomPlayer>& players,
                                long long leaderId, bool matching) {
  // The base class records the room first, then the seats are filled, and the matching state is
  // checked last so that it starts with the new team in place.
  MatchLobbyData::setPlayerData(roomType, roomId, players, leaderId, matching);
  team_.fill(roomType, roomId, players, leaderId);
  // Only a team not matching yet enters the matching state (and shows the float).
  if (matching && !team_.matching()) showMatchingState();
}

void TeamMatchUI::recvInRoom(void* msg, unsigned len) { team_.playerEntered(msg, len); }

void TeamMatchUI::recvOutRoom(void* msg, unsigned len) { team_.playerLeft(msg, len); }

// --- Matching -------------------------------------------------------------------

void TeamMatchUI::reqMatchToByTeamInfo(void* msg, unsigned len) { team_.matchState(msg, len); }

void TeamMatchUI::showMatchingState() { team_.enterMatching(); }

void TeamMatchUI::toMatchingCancel() { team_.cancelMatching(); }

// --- Buttons, tabs and leaving -----------------------------------------------------

void TeamMatchUI::onToggleClicked(engine::Object* sender) {
  // A missing tab button arrives here as null and ends the call. A button that is not a tab leaves
  // `chosen` at 0, so no data is requested for it.
  if (!dynamic_cast<ControlButtonBase*>(sender)) return;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/militaryRankBattleMatchUI.plist");
  int chosen = 0;
  for (int tab = 1; tab <= kTabs; ++tab) {
    if (team_.tabButton(tab) && team_.tabButton(tab) == sender) chosen = tab;
  }
  team_.styleTabs(chosen, false);
  if (chosen > 0 && team_.invitationList()) team_.invitationList()->getData(chosen);
}

// Sending the start request does not change the screen; the matching state waits for the server's
// answer, which reaches reqMatchToByTeamInfo.
void TeamMatchUI::toTouchButton(engine::Object* sender) {
  if (sender == team_.startButton()) {
    g_SocketMatch.send(MatchMessages::idOnly(MatchMessages::kStartTeamMatch));
  } else if (sender == m_rulesBtn) {
    if (RulesOfRankUI* rules = RulesOfRankUI::showUI()) rules->pushSelfToViewStack();
  }
}

bool TeamMatchUI::canExit() const { return team_.canExit(); }

// Leaves at once when team_ allows it, otherwise asks first. The reference in the callback keeps
// the view alive while the question is open.
void TeamMatchUI::onReturn() {
  if (canExit()) {
    defineExit();
    return;
  }
  engine::RefPtr<TeamMatchUI> self(this);
  TeamLobbySeats::askToLeave(roomClass_, [self] { self->defineExit(); });
}

void TeamMatchUI::defineExit() {
  // Leaving can drop the last outside reference to this view, and team_ is a member of it. The
  // local reference delays destruction until exit() has returned.
  engine::RefPtr<TeamMatchUI> keep(this);
  team_.exit();
}

void TeamMatchUI::toMatchSocketDisconnect() { GameController::goBackToHallMainUI(); }

// The pointer is the event's user data and must point to a rapidjson value, as the cast does not
// check it. It is used during this call and not stored.
void TeamMatchUI::setSeasonInfo(const void* data) {
  if (!team_.invitationList() || !data) return;
  const auto& season = *static_cast<const rapidjson::Value*>(data);
  const auto number = static_cast<int16_t>(JsonSafeGetUtil<int>::get(season, "NS"));
  // A negative number hides the logo and returns early, leaving the time text as it was.
  if (number < 0) {
    if (m_seasonLogo) m_seasonLogo->setVisible(false);
    return;
  }
  if (m_seasonLogo) {
    char frame[80];
    // Number 3 gives "MilitaryRankUI/MilitaryRankUI_matchTile_3.png". The number has at most five
    // digits here, so the name fits the buffer.
    std::snprintf(frame, sizeof frame, "MilitaryRankUI/MilitaryRankUI_matchTile_%d.png", static_cast<int>(number));
    m_seasonLogo->setSpriteFrame(frame);
    m_seasonLogo->setVisible(true);
  }
  const std::string start = JsonSafeGetUtil<std::string>::get(season, "S");
  const std::string end = JsonSafeGetUtil<std::string>::get(season, "E");
  if (m_rankTime) {
    // Both ends of the season are needed for the text; if either is empty, the label is cleared
    // instead of showing half a range.
    m_rankTime->setString(start.empty() || end.empty() ? std::string()
                                                       : language().getLanguage("MatchUI_militaryRankTime", start, end));
  }
}
