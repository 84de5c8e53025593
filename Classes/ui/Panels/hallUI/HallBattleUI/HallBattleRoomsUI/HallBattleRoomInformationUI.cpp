/*
 * Runs the screen of a custom match room from one shared model, the seats_ vector, whose order is
 * that of the rows in seatList_. setData builds the rows and the model; afterwards the match
 * socket's pushes edit the model and updatePlayerList redraws the rows from it. Buttons mostly
 * just send a request, and the visible change follows when the server's answer arrives. The local
 * player's rights follow from comparing ownerId_ with the own player id. Sharing the room is a
 * separate path: an HTTP-style request through Model, a message box and two cool-downs driven by a
 * one-second timer.
 */
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomInformationUI.h"

#include <cstdio>
#include <cstring>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EfRichText.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/MessageTip.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "app/AppDelegate.h"
#include "app/GameController.h"
#include "app/HallScene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ListView.h"
#include "foundation/CFGMap.h"
#include "foundation/LanguageManager.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "network/NetManager.h"
#include "network/SoundManager.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationList.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomInformationCell.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/InvitationReplies.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/SoldiersGroup/MatchChatList.h"

namespace {

constexpr const char* kTag = "HallBattleRoomInformationUI";
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kCaptionColour{165, 188, 228};
constexpr engine::Color3B kDarkShadow{34, 45, 68};
constexpr engine::Color3B kStartShadow{124, 75, 22};
constexpr engine::Color4B kChatTextColour{194, 212, 234, 255};
constexpr engine::Color4B kChatPlaceholderColour{70, 75, 90, 255};
constexpr const char* kFont = "fonts/HYWenHei-75W.ttf";
constexpr const char* kTabOn = "HallBattleRoomsUI/HallBattleRoomsUI_topTab_1.png";
constexpr const char* kTabOff = "HallBattleRoomsUI/HallBattleRoomsUI_topTab_2.png";
const engine::Size kTabSize(150.0f, 66.0f);
constexpr float kSeatMargin = 10.0f;
constexpr int kChatMaxLength = 100;
constexpr int32_t kStarted = 1;
constexpr int16_t kLeft = 1;
constexpr int16_t kReady = 1;

LanguageManager& language() { return *LanguageManager::instance(true); }
std::string text(const char* key) { return language().getLanguage(key); }
void errorToast(const std::string& line) { MessageTip::addShowErrorTip(line.c_str(), 1, 2.0f); }

int64_t ownId() { return PlayerInfo::instance(true)->getPlayerId(); }

std::string robotName(int level) {
  char key[48];
  std::snprintf(key, sizeof key, "HallSingleBattleUI_robotName%d", level);
  return text(key);
}

// Returns quietly for a missing button or one without a title label, so buttons can be styled
// without first checking that the layout supplied them.
void titleStyle(ControlButtonBase* button, int size, engine::Color3B shadow) {
  if (!button || !button->getTitleLabel()) return;
  engine::FontDefinition style = createStrokeByArgs(size, kWhite, false, kBlack, false);
  setLabelStyle(button->getTitleLabel(), style, true, shadow, 1);
}

// Wraps a plain action as a touch-up-inside handler and ignores a missing button. The actions
// passed in this file capture the screen as a bare pointer, with the screen itself given as the
// target.
void onTouchUp(ControlButtonBase* button, engine::Object* owner, std::function<void()> action) {
  if (!button) return;
  button->addTargetWithActionForControlEvents(
      owner, [action = std::move(action)](engine::Object*, int) { action(); }, engine::Control::kEventTouchUpInside);
}

}  // namespace

// Same ownership rule as the seat row's loader: released on a failed init, otherwise autoreleased,
// so the view manager has to retain what it shows.
engine::Node* HallBattleRoomInformationUILoader::createNode() const {
  auto* view = new HallBattleRoomInformationUI();
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

HallBattleRoomInformationUI* HallBattleRoomInformationUI::showUI() {
  const char* layout = PopUpViewManager::useIphoneXCCBI() ? kLayoutX : kLayout;
  return dynamic_cast<HallBattleRoomInformationUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, layout, new HallBattleRoomInformationUILoader(), BaseViewOption::FullScreen(kViewId)));
}

HallBattleRoomInformationUI::HallBattleRoomInformationUI() {
  using Self = HallBattleRoomInformationUI;
  // Each push is tied to its handler with this screen as the target. The destructor drops them all
  // by that same target, so a callback added here needs no removal line of its own.
  g_SocketMatch.addCallback(MatchMessages::kStartReply, this, &Self::recvMatchToUnitSelect);
  g_SocketMatch.addCallback(MatchMessages::kRemoved, this, &Self::recvMatchTick);
  g_SocketMatch.addCallback(MatchMessages::kOpenState, this, &Self::recvSetOpen);
  g_SocketMatch.addCallback(MatchMessages::kLeaveReply, this, &Self::recvLeaveRoom);
  g_SocketMatch.addCallback(MatchMessages::kPlayerEntered, this, &Self::recvInRoom);
  g_SocketMatch.addCallback(MatchMessages::kPlayerLeft, this, &Self::recvOutRoom);
  g_SocketMatch.addCallback(MatchMessages::kSideChanged, this, &Self::recvSetPlayerTeam);
  g_SocketMatch.addCallback(MatchMessages::kRobotLevelChanged, this, &Self::recvSetRobotLevel);
  g_SocketMatch.addCallback(MatchMessages::kChatLine, this, &Self::recvMatchChat);
  g_SocketMatch.addCallback(MatchMessages::kPlayerReady, this, &Self::recvMatchConfirm);
  g_SocketMatch.addCallback(MatchMessages::kReadyCancelled, this, &Self::recvMatchCancelConfirm);
  addCustomListener(AppDelegate::kEnterForegroundEvent, [this](engine::CustomEvent*) { enterForeground(); });
  addCustomListener(HallScene::kMatchDisconnectEvent, [this](engine::CustomEvent*) { toMatchSocketDisconnect(); });
  addCustomListener(HallBattleRoomInformationCell::kAddRobotEvent, [this](engine::CustomEvent*) { toAddRobot(); });
}

// The socket and the edit box hold pointers to this screen, so both have to let go before it is
// gone; otherwise a late push or keyboard event would reach a destroyed object.
HallBattleRoomInformationUI::~HallBattleRoomInformationUI() {
  g_SocketMatch.removeCallback(this);
  closeTimeSchedule();
  if (chatBox_) chatBox_->setDelegate(nullptr);
}

bool HallBattleRoomInformationUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                            engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pListNode", engine::Node, m_pListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pOpen", engine::Label, m_pOpen);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pOpenBtn", ControlButtonBase, m_pOpenBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pExitBtn", ControlButtonBase, m_pExitBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pStartBtn", ControlButtonBase, m_pStartBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInvitationBtn", ControlButtonBase, m_pInvitationBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnType0", ControlButtonBase, m_pBtnType[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnType1", ControlButtonBase, m_pBtnType[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnType2", ControlButtonBase, m_pBtnType[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInvListNode", engine::Node, m_pInvListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pChatListNode", engine::Node, m_pChatListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pChatBtn", EffectsLayer, m_pChatBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInputNode", engine::Node, m_pInputNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHallTopBar", HallTopBar, m_pHallTopBar);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pWatchingNum", engine::Label, m_pWatchingNum);
  // The members of the embedded top bar are its own.
  if (target != this) return false;
  // Names that are not the screen's own are offered to the embedded top bar, with the bar as the
  // target. This works only once m_pHallTopBar is bound; before that the answer is false.
  return m_pHallTopBar && m_pHallTopBar->onAssignCCBMemberVariable(m_pHallTopBar, memberName, node);
}

void HallBattleRoomInformationUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/hallBattleUI.plist");
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/generalPurpose.plist");
  if (m_pHallTopBar) {
    m_pHallTopBar->setInfoNodeVisible(false);
    m_pHallTopBar->setRtnButtonCallBack([this] { onReturnButtonClicked(); });
  }
  for (engine::Label* label : {m_pOpen, m_pWatchingNum}) {
    if (!label) continue;
    engine::FontDefinition style = createStrokeByArgs(24, kCaptionColour, false, kBlack, false);
    setLabelStyle(label, style, false, kBlack, 1);
  }
  if (m_pOpen) m_pOpen->setString(text("createRoomsOpen"));
  // Shows the count before setData has run, so the label never displays the layout's own text.
  updateWatchingData();
  if (m_pExitBtn) {
    m_pExitBtn->setTitle(text("createRoomsExitBtn"));
    // The exit button stays hidden until setData has filled the room.
    m_pExitBtn->setVisible(false);
  }
  titleStyle(m_pExitBtn, 40, kDarkShadow);
  titleStyle(m_pInvitationBtn, 40, kDarkShadow);
  titleStyle(m_pStartBtn, 40, kStartShadow);
  if (m_pInvitationBtn) m_pInvitationBtn->setTitle(text("createRoomsInvitationBtn"));
  for (int tab = 1; tab <= kTabs; ++tab) {
    ControlButtonBase* button = m_pBtnType[tab - 1];
    if (!button) continue;
    char key[40];
    std::snprintf(key, sizeof key, "invate_relationship%d", tab);
    button->setTitle(text(key));
    titleStyle(button, 34, kBlack);
    // onToggleClicked sets the same size again after each change of picture, so the tabs keep
    // their 150 by 66 size whichever picture they show.
    button->setPreferredSize(kTabSize);
    onTouchUp(button, this, [this, tab] { onToggleClicked(tab); });
  }
  if (m_pListNode) {
    seatList_ = engine::ListView::create(m_pListNode->getContentSize());
    seatList_->setDirection(engine::ScrollView::Direction::Vertical);
    seatList_->setBounceable(false);
    seatList_->setItemsMargin(kSeatMargin);
    seatList_->setScrollBarEnabled(false);
    m_pListNode->addChild(seatList_);
  }
  onTouchUp(m_pOpenBtn, this, [this] { onOpenButtonClicked(); });
  onTouchUp(m_pExitBtn, this, [this] { onExitButtonClicked(); });
  onTouchUp(m_pStartBtn, this, [this] { onStartButtonClicked(); });
  onTouchUp(m_pInvitationBtn, this, [this] { onInvitationButtonClicked(); });
  if (m_pInvListNode) {
    const engine::Size holder = m_pInvListNode->getContentSize();
    invitationList_ = HallBattleInvitationList::create();
    // One row is as wide as the holder and kInvitationRowHeight high. The real room type and id
    // follow in setData; kCustomRoomType serves until then.
    invitationList_->initTable(holder, engine::Size(holder.width, kInvitationRowHeight));
    invitationList_->setRoomType(kCustomRoomType);
    m_pInvListNode->addChild(invitationList_);
  }
  // Has to come after the invitation list is created: onToggleClicked asks for players only if the
  // list exists, so an earlier call would light the first tab and load nothing.
  onToggleClicked(1);
  if (m_pChatListNode) {
    const engine::Size holder = m_pChatListNode->getContentSize();
    chatList_ = MatchChatList::create();
    chatList_->initTable(holder, engine::Size(holder.width, kChatRowHeight));
    m_pChatListNode->addChild(chatList_);
  }
  if (m_pChatBtn) {
    m_pChatBtn->setCallback([this](engine::Object*) { onSendBtnClicked(); });
    m_pChatBtn->setZoomOnTouchDown(false);
  }
  if (m_pInputNode) {
    chatBox_ = engine::EditBox::create(m_pInputNode->getContentSize(), engine::NineSliceSprite::create());
    chatBox_->setFont(kFont, 42.0f);
    chatBox_->setFontColor(kChatTextColour);
    chatBox_->setPlaceholderFont(kFont, 42.0f);
    chatBox_->setPlaceholderFontColor(kChatPlaceholderColour);
    chatBox_->setPlaceHolder(text("chat_input_tips"));
    chatBox_->setMaxLength(kChatMaxLength);
    chatBox_->setInputMode(engine::EditBox::InputMode::SingleLine);
    chatBox_->setReturnType(engine::EditBox::KeyboardReturnType::Send);
    chatBox_->setDelegate(this);
    // The box itself is never shown by this code. It provides the keyboard and the text, and
    // onSendBtnClicked opens it.
    chatBox_->setVisible(false);
    m_pInputNode->addChild(chatBox_);
  }
  // Remembers whether the room list view was absent when this screen loaded. It is read once here,
  // so later changes to the view stack do not alter it.
  disconnectMatchSocket_ = PopUpViewManager::instance(true)->getViewById(kRoomListViewId) == nullptr;
}

// --- Filling -------------------------------------------------------------------

void HallBattleRoomInformationUI::setData(long long ownerId, int16_t roomType, int roomId, bool open,
                                          std::vector<MatchRoomPlayer>& players, int spectators, int mapId) {
  ++dataCalls_;
  ownerId_ = ownerId;
  spectators_ = spectators;
  roomType_ = roomType;
  roomId_ = roomId;
  mapId_ = mapId;
  const CFGMap* map = CFGMap::getConfig(mapId);
  // A map the table does not hold gives the room no seats.
  seatCount_ = map ? map->value3 : 0;
  if (!map) IV_LOGW(kTag, "room %d: map %d is not in the map table; no seats shown", roomId, mapId);
  open_ = open;
  if (invitationList_) {
    invitationList_->setRoomType(roomType);
    invitationList_->setRoomId(roomId);
    invitationList_->setMapId(mapId);
    invitationList_->setPeopleLimit(seatCount_);
  }
  // Rows, model and the own ready state are all rebuilt from scratch, so a repeated call leaves
  // nothing behind from the previous fill.
  if (seatList_) seatList_->removeAllItems();
  ready_ = 0;
  seats_.clear();
  const bool localOwner = ownerId_ == ownId();
  bool robotOffered = false;
  const float width = m_pListNode ? m_pListNode->getContentSize().width : 0.0f;
  // One row is made per seat of the map, not per player. With 6 seats and 3 players, rows 0 to 2
  // show the players, row 3 offers the owner a robot, and rows 4 and 5 are plain empty seats.
  for (int i = 0; i < seatCount_; ++i) {
    HallBattleRoomInformationCell* cell = HallBattleRoomInformationCell::showUI(engine::Size(width, kSeatHeight));
    if (cell && seatList_) {
      cell->setTag(kSeatTag);
      cell->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
      // The row sits inside a wrapper item that the list view arranges; getSeatCell later finds it
      // there by kSeatTag.
      engine::Node* item = engine::Node::create();
      item->setContentSize(cell->getContentSize());
      item->addChild(cell);
      seatList_->pushBackCustomItem(item);
    }
    if (static_cast<size_t>(i) < players.size()) {
      seats_.push_back(players[static_cast<size_t>(i)]);
      if (cell) cell->setCellData(seats_.back(), ownerId_);
      // ready_ mirrors the local player's own record and decides both the start button's title and
      // what it sends for anyone but the owner.
      if (seats_.back().playerId == ownId() && seats_.back().readyState == kReady) ready_ = 1;
      continue;
    }
    seats_.emplace_back();
    if (cell) cell->setCellData(seats_.back(), ownerId_);
    // setCellData has just hidden the add-robot part, so this has to follow it. robotOffered is
    // set at the first empty seat, which keeps the offer to a single row.
    if (!robotOffered && localOwner && cell) cell->showAddRobot();
    robotOffered = true;
  }
  if (seatList_) seatList_->doLayout();
  // Reads ready_ for the button's title, so it has to run after the loop that derives it.
  setRoomsPermissions();
  if (invitationList_) invitationList_->setRoomNum(static_cast<int>(players.size()));
  if (m_pExitBtn) m_pExitBtn->setVisible(true);
  // Spectators have nothing to start or confirm, so they get no button. The test searches seats_,
  // which must be filled by now.
  if (m_pStartBtn) m_pStartBtn->setVisible(!isWatchingPlayer(ownId()));
  updateWatchingData();
}

void HallBattleRoomInformationUI::setRoomName(const char* name) {
  roomName_ = name ? name : "";
  if (m_pHallTopBar) m_pHallTopBar->setTile(roomName_);
}

// Anyone without a seat counts as watching, so before setData fills seats_ the answer is true for
// every id.
bool HallBattleRoomInformationUI::isWatchingPlayer(long long playerId) const {
  for (const MatchRoomPlayer& seat : seats_) {
    if (seat.playerId == playerId) return false;
  }
  return true;
}

// Returns null for an index beyond the rows or before the list exists, so callers have to test the
// result.
HallBattleRoomInformationCell* HallBattleRoomInformationUI::getSeatCell(size_t seat) const {
  if (!seatList_ || seat >= seatList_->getItems().size()) return nullptr;
  return dynamic_cast<HallBattleRoomInformationCell*>(seatList_->getItem(static_cast<ssize_t>(seat))->getChildByTag(kSeatTag));
}

// The pointer leads into seats_ and is valid only until that vector changes size or order, as
// recvOutRoom does. Use it at once and do not store it.
MatchRoomPlayer* HallBattleRoomInformationUI::seatOf(int64_t playerId) {
  for (MatchRoomPlayer& seat : seats_) {
    if (seat.holds(playerId)) return &seat;
  }
  return nullptr;
}

// A player id of 0 marks a free seat. Null means the room is full.
MatchRoomPlayer* HallBattleRoomInformationUI::firstEmptySeat() {
  for (MatchRoomPlayer& seat : seats_) {
    if (seat.playerId == 0) return &seat;
  }
  return nullptr;
}

// Redraws the existing rows from seats_ and neither adds nor removes any; only setData does that.
// The first free seat is worked out anew each time, so the add-robot offer moves as seats fill and
// empty.
void HallBattleRoomInformationUI::updatePlayerList() {
  const bool localOwner = ownerId_ == ownId();
  bool robotOffered = false;
  for (size_t i = 0; i < seats_.size(); ++i) {
    HallBattleRoomInformationCell* cell = getSeatCell(i);
    if (!cell) continue;
    cell->setCellData(seats_[i], ownerId_);
    if (seats_[i].playerId != 0 || robotOffered) continue;
    robotOffered = true;
    if (localOwner) cell->showAddRobot();
  }
}

engine::Node* HallBattleRoomInformationUI::getOpenRow() const { return m_pOpen ? m_pOpen->getParent() : nullptr; }

void HallBattleRoomInformationUI::showOpenState() {
  if (m_pOpenBtn) m_pOpenBtn->setBackgroundSprite(open_ ? kCheckBoxOn : kCheckBoxOff);
}

// Applies the owner's or a guest's view of the buttons and must run again whenever ownerId_
// changes. The owner gets the open switch, the invitation button and a start title; a guest's main
// button reads cancel or prepare depending on ready_.
void HallBattleRoomInformationUI::setRoomsPermissions() {
  const bool localOwner = ownerId_ == ownId();
  if (engine::Node* row = getOpenRow()) row->setVisible(localOwner);
  if (m_pInvitationBtn) m_pInvitationBtn->setVisible(localOwner);
  if (localOwner) {
    showOpenState();
    if (m_pStartBtn) m_pStartBtn->setTitle(text("createRoomsStartBtn"));
    return;
  }
  if (m_pStartBtn) m_pStartBtn->setTitle(text(ready_ == 1 ? "common_cancelBtn" : "createRoomsPrepareBtn"));
}

void HallBattleRoomInformationUI::updateWatchingData() {
  if (m_pWatchingNum) m_pWatchingNum->setString(language().getLanguage("HallBattleRoomInformationUI_WatchingNum", spectators_));
}

// Player names go through escapePlayerText before they enter the line, so that characters with a
// meaning in rich text are taken as part of the name.
void HallBattleRoomInformationUI::addChatLine(const char* key, const std::string& playerName) {
  if (chatList_) chatList_->insertData(MatchChatList::ChatInfo{language().getLanguage(key, EfRichText::escapePlayerText(playerName)), {}});
}

// --- Buttons -------------------------------------------------------------------

void HallBattleRoomInformationUI::onReturnButtonClicked() {
  // The way back to the hall takes this screen off the stack while its button still answers.
  engine::RefPtr<HallBattleRoomInformationUI> keep(this);
  // The player leaves the screen but not the room: the flag marks a custom room to come back to,
  // and the match connection is kept open.
  PlayerInfo::instance(true)->setReconnectFlag(PlayerInfo::ReconnectFlagCustomRoom);
  HallScene::DriftMatchingInfo info;
  // Counts the occupied seats against all of them, so 4 taken seats out of 6 give 4 and 6. Robots
  // count if their id is at least 1.
  for (const MatchRoomPlayer& seat : seats_) info.count += seat.playerId >= 1 ? 1 : 0;
  info.total = static_cast<int32_t>(seats_.size());
  info.title = roomName_;
  info.label = isWatchingPlayer(ownId());
  GameController::instance(true)->setKeepConnectMatch(true);
  GameController::goBackToHallMainUI();
  // The event goes out after the return to the hall. `info` is a local passed by address, so a
  // listener has to copy whatever it wants to keep.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HallScene::kShowDriftMatchingEvent, &info);
}

void HallBattleRoomInformationUI::onExitButtonClicked() {
  // Only asks to leave. The screen stays until recvLeaveRoom gets a positive answer, while the
  // reconnect flag and the kept connection are given up right away.
  g_SocketMatch.send(MatchMessages::idOnly(MatchMessages::kLeaveRoom));
  PlayerInfo::instance(true)->setReconnectFlag(PlayerInfo::ReconnectFlagNone);
  GameController::instance(true)->setKeepConnectMatch(false);
}

void HallBattleRoomInformationUI::onStartButtonClicked() {
  // For a guest this button toggles readiness. ready_ is not changed here but in recvMatchConfirm
  // and recvMatchCancelConfirm, so the title cannot run ahead of the server.
  if (ownerId_ != ownId()) {
    g_SocketMatch.send(MatchMessages::idOnly(ready_ == 1 ? MatchMessages::kCancelReady : MatchMessages::kReady));
    return;
  }
  int sideOne = 0;
  int sideTwo = 0;
  // Both sides need equal numbers: 3 against 2 shows the tip and sends nothing. Robots count like
  // players because only the team is looked at.
  for (const MatchRoomPlayer& seat : seats_) {
    sideOne += seat.team == 1 ? 1 : 0;
    sideTwo += seat.team == 2 ? 1 : 0;
  }
  if (sideOne != sideTwo) {
    errorToast(text("RoomsStartTip"));
    return;
  }
  g_SocketMatch.send(MatchMessages::idOnly(MatchMessages::kStartRoomGame));
}

void HallBattleRoomInformationUI::onOpenButtonClicked() {
  // The flag turns at once; the picture waits for the state the server puts in force.
  open_ = !open_;
  // Because the flag has already turned, two quick presses on a closed room send open and then
  // closed. Whatever recvSetOpen brings then overwrites the flag.
  g_SocketMatch.send(MatchMessages::openRoom(open_));
}

// Uses the level last reported by recvSetRobotLevel: after any robot was set to level 2, the next
// one is requested at level 2 as well.
void HallBattleRoomInformationUI::toAddRobot() {
  g_SocketMatch.send(MatchMessages::addRobot(nextRobotLevel_, robotName(nextRobotLevel_)));
}

void HallBattleRoomInformationUI::onToggleClicked(int tab) {
  for (int i = 1; i <= kTabs; ++i) {
    ControlButtonBase* button = m_pBtnType[i - 1];
    if (!button) continue;
    button->setBackgroundSprite(i == tab ? kTabOn : kTabOff);
    // Set again after the picture changes so that the tab keeps its size.
    button->setPreferredSize(kTabSize);
  }
  tab_ = tab;
  if (invitationList_) invitationList_->getData(tab);
}

// Despite its name this sends nothing. It clears the previous text and opens the keyboard; the
// line goes out when editing ends with Return.
void HallBattleRoomInformationUI::onSendBtnClicked() {
  if (!chatBox_) return;
  chatBox_->setText("");
  chatBox_->openKeyboard();
}

void HallBattleRoomInformationUI::editBoxEditingDidEndWithAction(engine::EditBox* box, EndAction action) {
  // Closing the keyboard in any other way discards the text instead of sending it.
  if (action != EndAction::Return || !box) return;
  messageMatchChat(box->getText());
}

void HallBattleRoomInformationUI::messageMatchChat(const std::string& line) {
  if (line.empty()) {
    errorToast(text("common_input_null"));
    return;
  }
  SoundManager::instance(true)->playSystemSound("sendMsg", kSoundTypeHallEffect, 0, false);
  // The line is not added to the chat list here. It appears when it comes back through
  // recvMatchChat, so the player's own lines take the same path as everyone else's.
  g_SocketMatch.send(MatchMessages::chatLine(kRoomChatScope, line));
}

// --- Sharing -------------------------------------------------------------------

CommonMessageBoxUI* HallBattleRoomInformationUI::getShareBox() const {
  // The stored pointer only says that a box was once opened. The manager is asked whether it still
  // exists before anyone uses it, since the player may have closed it meanwhile.
  return shareBox_ && PopUpViewManager::instance(true)->viewIsExist(shareBox_) ? shareBox_ : nullptr;
}

void HallBattleRoomInformationUI::onInvitationButtonClicked() {
  _MsgData data;
  data.title = text("battle_invate_tile");
  data.content = text("invitationTip2");
  data.okText = text("chat_item_0");
  // The second button gets its text only for a player whose getCbId is above 0.
  if (PlayerInfo::instance(true)->getCbId() > 0) data.cancelText = text("invate_relationship2");
  // The box stays while the player shares to either channel.
  data.closeOnOk = false;
  data.closeOnCancel = false;
  // The callbacks hold a counted reference, so the screen cannot be destroyed while the box can
  // still call into it.
  engine::RefPtr<HallBattleRoomInformationUI> self(this);
  data.okCallback = [self] { self->onWorldButtonClicked(); };
  data.cancelCallback = [self] { self->onBattleButtonClicked(); };
  data.closeCallback = [self] { self->onCloseButtonClicked(); };
  shareBox_ = CommonMessageBoxUI::ShowUI(data, kShareBoxViewId);
  if (!shareBox_) return;
  shareBox_->pushSelfToViewStack();
  // Cool-downs from an earlier share may still be running, so a newly opened box gets its
  // countdown titles and the timer at once.
  setMessageBoxBtn();
  openTimeSchedule();
}

void HallBattleRoomInformationUI::share(int channel) {
  // Each channel has its own cool-down, so a share to one does not block the other. While it runs,
  // a press shows a tip and sends no request.
  const int coolDown = channel == kWorldChannel ? worldCoolDown_ : allianceCoolDown_;
  if (coolDown > 0) {
    errorToast(text("invitationTip4"));
    return;
  }
  PlayerInfo* player = PlayerInfo::instance(true);
  rapidjson::StringBuffer body;
  rapidjson::Writer<rapidjson::StringBuffer> writer(body);
  writer.StartObject();
  writer.Key("MRId");
  // The list's copies are preferred; setData gives them the same values as the members, which
  // serve when the layout had no invitation list.
  writer.Int(invitationList_ ? invitationList_->getRoomId() : roomId_);
  writer.Key("MRT");
  writer.Int(invitationList_ ? invitationList_->getRoomType() : roomType_);
  writer.Key("MSId");
  writer.Int(player->getBattleServerId());
  writer.Key("Type");
  writer.Int(channel);
  writer.Key("CSID");
  writer.Int(player->getClubSocketId());
  writer.EndObject();
  // The reply can arrive after the screen was closed, so the callback keeps it alive until then.
  engine::RefPtr<HallBattleRoomInformationUI> self(this);
  Model::RequestWithCallBack(
      this, kShareRequest, body.GetString(),
      [self, channel](const std::string& reply) {
        MessageTip::addShowNormalTip(text("invitationTip3").c_str(), 1, 2.0f);
        int32_t seconds = 0;
        // An unreadable reply leaves both cool-downs as they were. Otherwise the server's seconds
        // replace the value of the channel that was shared to.
        if (!invitationreplies::readShareReply(reply, seconds)) return;
        (channel == kWorldChannel ? self->worldCoolDown_ : self->allianceCoolDown_) = seconds;
        self->setMessageBoxBtn();
        self->openTimeSchedule();
      },
      Model::SYNC_NONE);
}

// Does nothing without an open box, so the timer and the share reply can call it freely. At 12
// seconds left a title gets the "invitationTip5" text with 12 appended; at 0 or less it is the
// plain caption again.
void HallBattleRoomInformationUI::setMessageBoxBtn() {
  CommonMessageBoxUI* box = getShareBox();
  if (!box) return;
  const auto titled = [](const char* key, int coolDown) {
    std::string title = text(key);
    if (coolDown > 0) title += language().getLanguage("invitationTip5", coolDown);
    return title;
  };
  if (ControlButtonBase* cancel = box->getCancelButton()) cancel->setTitle(titled("invate_relationship2", allianceCoolDown_));
  if (ControlButtonBase* confirm = box->getOkButton()) confirm->setTitle(titled("chat_item_0", worldCoolDown_));
}

// Stops a running timer before starting a new one, so repeated calls never leave two counting.
// With both cool-downs finished it only stops.
void HallBattleRoomInformationUI::openTimeSchedule() {
  closeTimeSchedule();
  if (worldCoolDown_ > 0 || allianceCoolDown_ > 0) schedule(&HallBattleRoomInformationUI::timeCount, 1.0f);
}

void HallBattleRoomInformationUI::closeTimeSchedule() { unschedule(&HallBattleRoomInformationUI::timeCount); }

// Both values drop together, so the shorter one may go below zero. From 5 and 2, with ticks of
// exactly one second, the second passes 0 while the first still counts, and the timer stops on the
// fifth tick. Tests therefore compare with 0 by order, not equality.
void HallBattleRoomInformationUI::timeCount(float dt) {
  worldCoolDown_ = static_cast<int>(static_cast<float>(worldCoolDown_) - dt);
  allianceCoolDown_ = static_cast<int>(static_cast<float>(allianceCoolDown_) - dt);
  if (worldCoolDown_ <= 0 && allianceCoolDown_ <= 0) closeTimeSchedule();
  setMessageBoxBtn();
}

// --- Replies and pushes ------------------------------------------------------------

void HallBattleRoomInformationUI::recvMatchToUnitSelect(void* msg, unsigned len) {
  int32_t status = 0;
  // A successful start shows nothing here; only another status leads to a tip.
  if (!MatchMessages::readStartReply(msg, len, status) || status == kStarted) return;
  char key[32];
  // The sign is dropped for the key, so -3 and 3 both read "startTip3".
  std::snprintf(key, sizeof key, "startTip%d", status < 0 ? -status : status);
  errorToast(text(key));
}

void HallBattleRoomInformationUI::closeScreen(PopUpAnimate animate) {
  // Views may stand above the screen (the share box stays open after a
  // press, a seat's drop-list tip): the screen goes wherever it stands, and
  // they go with it, so no control of a room the player left stays live.
  std::vector<BaseView*> opened;
  // getShareBox drops a box that was already closed, so the manager is never handed a dead view.
  if (CommonMessageBoxUI* box = getShareBox()) opened.push_back(box);
  shareBox_ = nullptr;
  PopUpViewManager::instance(true)->removeViewWithOpened(this, opened, animate);
}

void HallBattleRoomInformationUI::recvMatchTick(void* msg, unsigned) {
  if (!msg) return;
  // closeScreen takes the screen off the view stack, which may release the last reference to it.
  // This one keeps it alive to the end of the handler.
  engine::RefPtr<HallBattleRoomInformationUI> keep(this);
  // Sent before the screen goes, while its seat rows still exist to receive it.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HallScene::kCloseFilterDropListEvent);
  closeScreen(PopUpAnimate_None);
  errorToast(text("tickTip"));
}

void HallBattleRoomInformationUI::recvSetOpen(void* msg, unsigned len) {
  bool open = false;
  if (!MatchMessages::readOpenState(msg, len, open)) return;
  // The server's state wins over the value that onOpenButtonClicked set in advance, and the
  // picture is updated only now.
  open_ = open;
  showOpenState();
}

void HallBattleRoomInformationUI::recvLeaveRoom(void* msg, unsigned len) {
  int16_t status = 0;
  // Any other status leaves the player in the room with the screen unchanged.
  if (!MatchMessages::readStatus(msg, len, status) || status != kLeft) return;
  engine::RefPtr<HallBattleRoomInformationUI> keep(this);
  closeScreen(getAnimated());
  PlayerInfo::instance(true)->setReconnectFlag(PlayerInfo::ReconnectFlagNone);
}

void HallBattleRoomInformationUI::recvInRoom(void* msg, unsigned len) {
  MatchRoomPlayer player;
  if (!MatchMessages::readPlayerEntered(msg, len, player)) return;
  // Spectators take no seat; they only raise the count.
  if (player.team == kSpectatorSide) {
    ++spectators_;
    updateWatchingData();
    return;
  }
  // A player who already has a seat must not get a second one, so the entry is just announced
  // under the name stored there.
  if (const MatchRoomPlayer* seated = seatOf(player.playerId)) {
    addChatLine("roomsChatTip1", seated->name);
    return;
  }
  if (MatchRoomPlayer* empty = firstEmptySeat()) {
    *empty = player;
    // Passes a change of one, not a total, to match the -1 in recvOutRoom. Robots count as members
    // too but are not announced in the chat.
    if (invitationList_) invitationList_->setRoomNum(1);
    if (!player.robot) addChatLine("roomsChatTip1", player.name);
  }
  updatePlayerList();
}

void HallBattleRoomInformationUI::recvOutRoom(void* msg, unsigned len) {
  MatchMessages::PlayerLeft left;
  if (!MatchMessages::readPlayerLeft(msg, len, left)) return;
  if (left.disbanded) {
    // Keeps the screen alive while it removes itself.
    engine::RefPtr<HallBattleRoomInformationUI> keep(this);
    errorToast(text("HallBattleRoomInformationUI_roomDisband"));
    closeScreen(getAnimated());
    return;
  }
  // Only a seat holding the leaver counts: a leaver id of 0 is no empty seat.
  size_t at = 0;
  while (at < seats_.size() && !seats_[at].holds(left.leaverId)) ++at;
  if (at == seats_.size()) {
    // A leaver the room never seated was watching (the count goes no lower
    // than none); a leaver id of 0 names no one.
    if (left.leaverId > 0 && spectators_ > 0) --spectators_;
    updateWatchingData();
    return;
  }
  // The name has to be read before the erase, which moves the next player into this position.
  if (!seats_[at].robot) addChatLine("roomsChatTip2", seats_[at].name);
  // Later players move up and a free seat is added at the end, so the number of seats still
  // matches the rows. From A, B, C, free, the departure of B leaves A, C, free, free.
  seats_.erase(seats_.begin() + static_cast<std::ptrdiff_t>(at));
  seats_.emplace_back();
  if (invitationList_) invitationList_->setRoomNum(-1);
  // A value of 0 or less means the owner stays the same.
  if (left.newOwnerId > 0) {
    ownerId_ = left.newOwnerId;
    if (ownerId_ == ownId()) {
      // The owner has no ready button, so a local player who becomes owner is marked ready in the
      // model.
      if (MatchRoomPlayer* own = seatOf(ownId())) own->readyState = kReady;
    }
    setRoomsPermissions();
  }
  updatePlayerList();
}

void HallBattleRoomInformationUI::recvSetPlayerTeam(void* msg, unsigned len) {
  MatchMessages::SideChanged changed;
  if (!MatchMessages::readSideChanged(msg, len, changed)) return;
  // An id without a seat changes nothing. The redraw runs either way, which also puts a drop-down
  // back to the side in the model.
  if (MatchRoomPlayer* seat = seatOf(changed.playerId)) seat->team = changed.side;
  updatePlayerList();
}

void HallBattleRoomInformationUI::recvSetRobotLevel(void* msg, unsigned len) {
  MatchMessages::RobotLevelChanged changed;
  if (!MatchMessages::readRobotLevelChanged(msg, len, changed)) return;
  // Kept even if no seat holds the id, because toAddRobot uses it for the next robot.
  nextRobotLevel_ = changed.level;
  if (MatchRoomPlayer* seat = seatOf(changed.playerId)) seat->robotLevel = changed.level;
  updatePlayerList();
}

void HallBattleRoomInformationUI::recvMatchChat(void* msg, unsigned len) {
  MatchMessages::ChatLine line;
  if (!MatchMessages::readChatLine(msg, len, line) || !chatList_) return;
  chatList_->insertData(MatchChatList::ChatInfo{MatchChatList::playerLine(kChatFormat, line.nickname, line.text), {}});
}

void HallBattleRoomInformationUI::recvMatchConfirm(void* msg, unsigned len) {
  int64_t playerId = 0;
  if (!MatchMessages::readPlayerId(msg, len, playerId)) return;
  // Marks the seat of whoever became ready; the block below additionally handles the local
  // player's own button.
  if (MatchRoomPlayer* seat = seatOf(playerId)) {
    seat->readyState = kReady;
    addChatLine("roomsChatTip3", seat->name);
  }
  if (playerId == ownId()) {
    ready_ = 1;
    if (m_pStartBtn) m_pStartBtn->setTitle(text("common_cancelBtn"));
  }
  updatePlayerList();
}

void HallBattleRoomInformationUI::recvMatchCancelConfirm(void* msg, unsigned len) {
  int64_t playerId = 0;
  if (!MatchMessages::readPlayerId(msg, len, playerId)) return;
  // Reverses recvMatchConfirm, except that no chat line is written for it.
  if (MatchRoomPlayer* seat = seatOf(playerId)) seat->readyState = 0;
  if (playerId == ownId()) {
    ready_ = 0;
    if (m_pStartBtn) m_pStartBtn->setTitle(text("createRoomsPrepareBtn"));
  }
  updatePlayerList();
}

void HallBattleRoomInformationUI::toMatchSocketDisconnect() {
  // Goes back only when this screen is on top. With another view above it, such as the share box,
  // the event has no effect here.
  if (PopUpViewManager::instance(true)->getTopView() == this) GameController::goBackToHallMainUI();
}
