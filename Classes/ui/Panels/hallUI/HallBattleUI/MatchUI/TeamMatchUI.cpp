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
constexpr engine::Color3B kTabOff{135, 151, 180};
constexpr float kInvitationRowHeight = 130.0f;
constexpr int16_t kTeamListType = 2;
constexpr int32_t kStarted = 1;
constexpr const char* kTabSelected = "MilitaryRankUI_tabSelected.png";
constexpr const char* kTabNormal = "MilitaryRankUI_tabNormal.png";

LanguageManager& language() { return *LanguageManager::instance(true); }
std::string text(const char* key) { return language().getLanguage(key); }
int64_t ownId() { return PlayerInfo::instance(true)->getPlayerId(); }

void styled(engine::Label* label, int size, engine::Color3B fill, bool shadow, engine::Color3B shadowColour = kBlack) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, style, shadow, shadowColour, 1);
}

void announce(const char* event, void* data = nullptr) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
}

void announceInviting(bool enabled) {
  HallBattleInvitationCell::ButtonEnabled data;
  data.viewId = TeamMatchUI::kViewId;
  data.enabled = enabled;
  announce(HallBattleInvitationCell::kButtonEnabledEvent, &data);
}

}  // namespace

engine::Node* TeamMatchUILoader::createNode() const {
  auto* view = new TeamMatchUI();
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

TeamMatchUI* TeamMatchUI::showUI() {
  const char* layout = PopUpViewManager::useIphoneXCCBI() ? kLayoutX : kLayout;
  return dynamic_cast<TeamMatchUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, layout, new TeamMatchUILoader(), BaseViewOption::FullScreen(kViewId)));
}

TeamMatchUI::TeamMatchUI() {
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

TeamMatchUI::~TeamMatchUI() { g_SocketMatch.removeCallback(this); }

bool TeamMatchUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHallPlayInfoBar", HallTopBar, m_pHallPlayInfoBar);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInvListNode", engine::Node, m_pInvListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnType0", ControlButtonBase, m_pBtnType[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnType1", ControlButtonBase, m_pBtnType[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnType2", ControlButtonBase, m_pBtnType[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_startBtn", ControlButtonBase, m_startBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rulesBtn", ControlButtonBase, m_rulesBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPlayerItem0", engine::Node, m_pPlayerItem[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPlayerItem1", engine::Node, m_pPlayerItem[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPlayerItem2", engine::Node, m_pPlayerItem[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headShot1", PlayerHeadUI, m_headShot[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headShot2", PlayerHeadUI, m_headShot[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headShot3", PlayerHeadUI, m_headShot[2]);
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
  return m_pHallPlayInfoBar && m_pHallPlayInfoBar->onAssignCCBMemberVariable(m_pHallPlayInfoBar, memberName, node);
}

void TeamMatchUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_pHallPlayInfoBar) {
    m_pHallPlayInfoBar->setInfoNodeVisible(false);
    m_pHallPlayInfoBar->setImgTitle("MilitaryRankUI/MilitaryRankUI_title.png");
    m_pHallPlayInfoBar->setRtnButtonCallBack([this] { onReturn(); });
  }
  for (int tab = 1; tab <= kTabs; ++tab) {
    ControlButtonBase* button = m_pBtnType[tab - 1];
    if (!button) continue;
    button->setTitle(language().getLanguage("invate_relationship" + std::to_string(tab)));
    styled(button->getTitleLabel(), 32, kWhite, true);
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int) { onToggleClicked(sender); }, engine::Control::kEventTouchUpInside);
  }
  if (m_pInvListNode) {
    const engine::Size holder = m_pInvListNode->getContentSize();
    invitationList_ = HallBattleInvitationList::create();
    invitationList_->setListType(kTeamListType);
    invitationList_->initTable(holder, engine::Size(holder.width, kInvitationRowHeight));
    m_pInvListNode->addChild(invitationList_);
    invitationList_->setPeopleLimit(getRoomHumNumByRoomType(kRankedRoomType) / 2);
  }
  onToggleClicked(m_pBtnType[0]);
  for (ControlButtonBase* button : {m_startBtn, m_rulesBtn}) {
    if (!button) continue;
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int) { toTouchButton(sender); }, engine::Control::kEventTouchUpInside);
  }
  for (engine::Node* seat : m_pPlayerItem) {
    if (!seat) continue;
    styled(dynamic_cast<engine::Label*>(seat->getChildByTag(kNameTag)), 30, kWhite, true);
    styled(dynamic_cast<engine::Label*>(seat->getChildByTag(kRankNameTag)), 30, engine::Color3B(241, 211, 140), true);
  }
  styled(m_pRIntimacyTip, 26, engine::Color3B(103, 114, 132), false);
  if (m_startBtn) styled(m_startBtn->getTitleLabel(), 36, kWhite, true, engine::Color3B(124, 75, 22));
  styled(m_militaryExploits, 24, engine::Color3B(152, 162, 191), false);
  styled(m_rankName, 33, engine::Color3B(182, 113, 31), false);
  styled(m_rankTime, 26, engine::Color3B(165, 188, 228), false);
  styled(m_introduction, 26, engine::Color3B(116, 121, 150), false);
  if (m_pRIntimacyTip) m_pRIntimacyTip->setString(text("TeamMatchIntimacyTip"));
  if (m_awardEfRichText) {
    m_awardEfRichText->setTypeLabel(EfRichText::TypeLabel_Underline);
    m_awardEfRichText->setDimension(engine::Size(m_awardEfRichText->getContentSize().width, 0.0f));
    m_awardEfRichText->setEvent(1, [this] {
      RankAwardUI* award = RankAwardUI::showUI();
      if (!award) return;
      award->setRankInfo(static_cast<unsigned int>(maxRankValue_));
      award->pushSelfToViewStack();
    });
    m_awardEfRichText->setString(text("MatchUI_lookAward"));
    m_awardEfRichText->setHorizontalAlignment(engine::TextHAlignment::Center);
    m_awardEfRichText->commitSetting();
    m_awardEfRichText->setVisible(false);
  }
  if (const CFGPublic* row = CFGPublic::getConfig(kStartPlayerNumKey)) {
    startPlayerNum_ = static_cast<int16_t>(std::strtol(row->value.c_str(), nullptr, 10));
  }
  if (m_introduction) {
    m_introduction->setString(language().getLanguage("MatchUI_matchIntroduction", std::to_string(startPlayerNum_)));
  }
  seats_.assign(kSeats, MatchRoomPlayer());
  if (m_seasonLogo) m_seasonLogo->setVisible(false);
  updatePlayerSit();
  if (m_startBtn) m_startBtn->setEnabled(false);
  showAnimation();
}

void TeamMatchUI::onExit() {
  BaseView::onExit();
  g_SocketMatch.removeCallback(this);
}

void TeamMatchUI::onDidCreateAtForeground() {
  engine::RefPtr<TeamMatchUI> self(this);
  Model::RequestWithCallBack(
      this, kRankRequest, "{}",
      [self](std::string reply) {
        rankreplies::RankValues values;
        if (!rankreplies::readRankValues(reply, values) || !values.hasWeekHighest) return;
        self->maxRankValue_ = values.weekHighest;
        if (self->m_awardEfRichText) self->m_awardEfRichText->setVisible(true);
      },
      Model::SYNC_NONE);
}

// --- Seats ---------------------------------------------------------------------

void TeamMatchUI::updatePlayerSit() {
  int filled = 0;
  for (int i = 0; i < kSeats && static_cast<size_t>(i) < seats_.size(); ++i) {
    const MatchRoomPlayer& seat = seats_[static_cast<size_t>(i)];
    engine::Node* node = m_pPlayerItem[i];
    PlayerHeadUI* head = m_headShot[i];
    engine::Node* freeMark = node ? node->getChildByTag(kFreeMarkTag) : nullptr;
    auto* badge = node ? dynamic_cast<engine::Sprite*>(node->getChildByTag(kBadgeTag)) : nullptr;
    auto* name = node ? dynamic_cast<engine::Label*>(node->getChildByTag(kNameTag)) : nullptr;
    auto* rankName = node ? dynamic_cast<engine::Label*>(node->getChildByTag(kRankNameTag)) : nullptr;
    if (seat.playerId != 0) {
      engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/generalPurpose.plist");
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
    for (engine::Node* shown : {static_cast<engine::Node*>(head), static_cast<engine::Node*>(name),
                                static_cast<engine::Node*>(badge), static_cast<engine::Node*>(rankName)}) {
      if (shown) shown->setVisible(seated);
    }
    if (freeMark) freeMark->setVisible(!seated);
    if (seat.playerId == ownId() && seat.playerId != 0) {
      PlayerInfo::instance(true)->setMilitaryRank(seat.militaryRank);
      setMyMilitary();
    }
  }
  if (m_startBtn) m_startBtn->setEnabled(filled >= startPlayerNum_);
}

void TeamMatchUI::setMyMilitary() {
  const int value = PlayerInfo::instance(true)->getMilitaryRank();
  if (m_rankLogo) m_rankLogo->setSpriteFrame(getMilitaryRankSpriteNameByLv(static_cast<unsigned int>(value), false));
  if (m_militaryExploits) m_militaryExploits->setString(language().getLanguage("MatchUI_militaryExploits", std::to_string(value)));
  if (m_rankName) m_rankName->setString(language().getMilitaryRankNameByLv(value, true));
}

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
  MatchLobbyData::setPlayerData(roomType, roomId, players, leaderId, matching);
  seats_.clear();
  leaderId_ = leaderId;
  for (size_t i = 0; i < static_cast<size_t>(kSeats); ++i) {
    if (i < players.size()) {
      if (i == 0 && m_startBtn) m_startBtn->setVisible(ownId() == leaderId);
      seats_.push_back(players[i]);
    } else {
      seats_.emplace_back();
    }
  }
  updatePlayerSit();
  if (invitationList_) {
    invitationList_->setRoomType(roomType);
    invitationList_->setRoomId(roomId);
    invitationList_->setRoomNum(static_cast<int>(players.size()));
  }
  // Only a team not matching yet enters the matching state (and shows the float).
  if (matching && !matching_) showMatchingState();
}

void TeamMatchUI::recvInRoom(void* msg, unsigned len) {
  MatchRoomPlayer player;
  if (!MatchMessages::readPlayerEntered(msg, len, player)) return;
  for (MatchRoomPlayer& seat : seats_) {
    if (seat.playerId != 0) continue;
    seat = player;
    if (invitationList_) invitationList_->setRoomNum(1);
    break;
  }
  updatePlayerSit();
}

void TeamMatchUI::recvOutRoom(void* msg, unsigned len) {
  MatchMessages::PlayerLeft left;
  if (!MatchMessages::readPlayerLeft(msg, len, left)) return;
  for (size_t i = 0; i < seats_.size(); ++i) {
    if (seats_[i].playerId != left.leaverId) continue;
    seats_.erase(seats_.begin() + static_cast<std::ptrdiff_t>(i));
    seats_.emplace_back();
    if (invitationList_) invitationList_->setRoomNum(-1);
    break;
  }
  updatePlayerSit();
  if (left.newOwnerId > 0) {
    leaderId_ = left.newOwnerId;
    if (m_startBtn) m_startBtn->setVisible(ownId() == leaderId_);
  }
}

// --- Matching -------------------------------------------------------------------

void TeamMatchUI::reqMatchToByTeamInfo(void* msg, unsigned len) {
  MatchMessages::TeamMatchState state;
  if (!MatchMessages::readTeamMatchState(msg, len, state) || state.status != kStarted) return;
  showMatchingState();
}

void TeamMatchUI::showMatchingState() {
  if (m_startBtn) m_startBtn->setEnabled(false);
  matching_ = true;
  PlayerInfo::instance(true)->setReconnectFlag(PlayerInfo::ReconnectFlagRankMatch);
  char leader[64] = {};
  std::snprintf(leader, sizeof leader, "%lld", leaderId_);
  announce(GameController::kShowMatchingFloatEvent, leader);
  announceInviting(false);
}

void TeamMatchUI::toMatchingCancel() {
  if (m_startBtn) m_startBtn->setEnabled(true);
  matching_ = false;
  announceInviting(true);
}

// --- Buttons, tabs and leaving -----------------------------------------------------

void TeamMatchUI::onToggleClicked(engine::Object* sender) {
  if (!dynamic_cast<ControlButtonBase*>(sender)) return;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/militaryRankBattleMatchUI.plist");
  for (int tab = 1; tab <= kTabs; ++tab) {
    ControlButtonBase* button = m_pBtnType[tab - 1];
    if (!button) continue;
    const bool chosen = button == sender;
    styled(button->getTitleLabel(), 32, chosen ? kWhite : kTabOff, true);
    button->setBackgroundSprite(chosen ? kTabSelected : kTabNormal);
    if (chosen && invitationList_) invitationList_->getData(tab);
  }
}

void TeamMatchUI::toTouchButton(engine::Object* sender) {
  if (sender == m_startBtn) {
    g_SocketMatch.send(MatchMessages::idOnly(MatchMessages::kStartTeamMatch));
  } else if (sender == m_rulesBtn) {
    if (RulesOfRankUI* rules = RulesOfRankUI::showUI()) rules->pushSelfToViewStack();
  }
}

bool TeamMatchUI::canExit() const {
  int seated = 0;
  for (const MatchRoomPlayer& seat : seats_) seated += seat.playerId > 0 ? 1 : 0;
  return seated <= 1;
}

void TeamMatchUI::onReturn() {
  if (canExit()) {
    defineExit();
    return;
  }
  _MsgData box;
  box.title = text("messageBoxTip");
  box.content = language().getLanguage("MatchUI_exitTip",
                                       language().getRoomTypeNameByRoomClass(static_cast<E_ROOM_CLASS>(roomClass_)));
  box.okText = text("common_determineBtn");
  engine::RefPtr<TeamMatchUI> self(this);
  box.okCallback = [self] { self->defineExit(); };
  PopUpViewManager::showMessage(box);
}

void TeamMatchUI::defineExit() {
  engine::RefPtr<TeamMatchUI> keep(this);
  const bool matching = matching_;
  GameController::goBackToHallMainUI();
  if (!matching) GameController::instance(true)->closeMatchSocket(false);
}

void TeamMatchUI::toMatchSocketDisconnect() { GameController::goBackToHallMainUI(); }

void TeamMatchUI::setSeasonInfo(const void* data) {
  if (!invitationList_ || !data) return;
  const auto& season = *static_cast<const rapidjson::Value*>(data);
  const auto number = static_cast<int16_t>(JsonSafeGetUtil<int>::get(season, "NS"));
  if (number < 0) {
    if (m_seasonLogo) m_seasonLogo->setVisible(false);
    return;
  }
  if (m_seasonLogo) {
    char frame[80];
    std::snprintf(frame, sizeof frame, "MilitaryRankUI/MilitaryRankUI_matchTile_%d.png", static_cast<int>(number));
    m_seasonLogo->setSpriteFrame(frame);
    m_seasonLogo->setVisible(true);
  }
  const std::string start = JsonSafeGetUtil<std::string>::get(season, "S");
  const std::string end = JsonSafeGetUtil<std::string>::get(season, "E");
  if (m_rankTime) {
    m_rankTime->setString(start.empty() || end.empty() ? std::string()
                                                       : language().getLanguage("MatchUI_militaryRankTime", start, end));
  }
}
