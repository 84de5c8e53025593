/*
 * Drives the room list screen from finding the match server to keeping the list fresh. The hall
 * socket delivers the server address, onRequestMatchServer hands it to the controller, and the
 * later match login event leads to onMatchLoginIn, which requests the rooms. The reply goes into
 * the shared HallBattleRoomsInfo, from which the cells read, and this screen sets just the number
 * of rows. A one-second timer counts down to the next request, and the table resets that count
 * through touchCell.
 */
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomsUI.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/MessageTip.h"
#include "app/AppDelegate.h"
#include "app/GameController.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/widgets/Control.h"
#include "foundation/LanguageManager.h"
#include "info/HallBattleRoomsInfo.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleCreateRoomsUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomsTableView.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/InputRoomPasswordUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/MatchScreens.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kCreateTitle{218, 227, 237};
constexpr int16_t kGranted = 1;
constexpr int16_t kJoined = 1;
constexpr int16_t kWatching = 3;
// Rows the table starts with; the first room list reply replaces this number.
constexpr unsigned kFirstRows = 3;

void errorToast(const std::string& text) { MessageTip::addShowErrorTip(text.c_str(), 1, 2.0f); }

}  // namespace

engine::Node* HallBattleRoomsUILoader::createNode() const {
  auto* view = new HallBattleRoomsUI();
  // The new object starts with one reference, so a failed init must release it here, while a good
  // one is passed to the autorelease pool.
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

HallBattleRoomsUI* HallBattleRoomsUI::showUI() {
  const char* layout = PopUpViewManager::useIphoneXCCBI() ? kLayoutX : kLayout;
  // The cast gives null both for a failed load and for a view of another type.
  return dynamic_cast<HallBattleRoomsUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, layout, new HallBattleRoomsUILoader(), BaseViewOption::FullScreen(kViewId)));
}

HallBattleRoomsUI::HallBattleRoomsUI() {
  // The address reply comes over the hall socket, the other three over the match socket, so the
  // destructor has to unregister from both.
  g_SocketHall.addCallback(MatchMessages::kRoomsAddressReply, this, &HallBattleRoomsUI::onRequestMatchServer);
  g_SocketMatch.addCallback(MatchMessages::kRoomListReply, this, &HallBattleRoomsUI::recvGetRoomList);
  g_SocketMatch.addCallback(MatchMessages::kJoinReply, this, &HallBattleRoomsUI::recvJoinRoom);
  g_SocketMatch.addCallback(MatchMessages::kWatchReply, this, &HallBattleRoomsUI::recvJoinAudience);
  addCustomListener(GameController::kMatchLoginEvent, [this](engine::CustomEvent*) { onMatchLoginIn(); });
  addCustomListener(AppDelegate::kEnterForegroundEvent, [](engine::CustomEvent*) {});
  // Once set, the flag stays true for the life of the view; until then countTime does not count.
  addCustomListener(GameController::kMatchConnectedEvent, [this](engine::CustomEvent*) { connected_ = true; });
}

HallBattleRoomsUI::~HallBattleRoomsUI() {
  // The sockets outlive this view, and a reply arriving after its destruction would otherwise call
  // into freed memory.
  g_SocketHall.removeCallback(this);
  g_SocketMatch.removeCallback(this);
}

bool HallBattleRoomsUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                  engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip", ListNullTip, m_listNullTip);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNode", engine::Node, m_listNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHallPlayInfoBar", HallTopBar, m_pHallPlayInfoBar);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_createBtn", ControlButtonBase, m_createBtn);
  // The members of the embedded top bar and empty-list tip are theirs.
  if (target != this) return false;
  // Each part is passed as its own target, in place of this screen. Both pointers are null until
  // the layout has assigned them, so names that arrive earlier are not forwarded.
  if (m_listNullTip && m_listNullTip->onAssignCCBMemberVariable(m_listNullTip, memberName, node)) return true;
  return m_pHallPlayInfoBar && m_pHallPlayInfoBar->onAssignCCBMemberVariable(m_pHallPlayInfoBar, memberName, node);
}

void HallBattleRoomsUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  LanguageManager* language = LanguageManager::instance(true);
  if (m_listNullTip) m_listNullTip->setString(language->getLanguage("HallBattleRoomsUI_room_null"));
  if (m_createBtn) {
    if (engine::Label* title = m_createBtn->getTitleLabel()) {
      engine::FontDefinition style = createStrokeByArgs(35, kCreateTitle, true, kBlack, false);
      setLabelStyle(title, style, true, kBlack, 1);
    }
    m_createBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { toTouchButton(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  if (m_listNode) {
    const engine::Size size = m_listNode->getContentSize();
    // The table takes the size of its holder node and becomes its child; table_ is a plain pointer
    // that relies on the holder keeping the table alive.
    table_ = HallBattleRoomsTableView::create();
    table_->setName("m_roomsTable");
    table_->initTableView(size, engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                          nullptr);
    table_->setDefaultCellSize(engine::Size(size.width, kRowHeight));
    table_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    table_->setPosition(engine::Vec2(0.0f, 0.0f));
    table_->setNumOfCells(kFirstRows);
    // The table calls back through this pointer for touches, which is how touchCell postpones the
    // refresh.
    table_->setBattleRoomsTableViewDelegate(this);
    m_listNode->addChild(table_);
  }
  if (m_pHallPlayInfoBar) {
    m_pHallPlayInfoBar->setImgTitle("HallBattleRoomsUI/HallBattleRoomsUI_title.png");
    m_pHallPlayInfoBar->setInfoNodeVisible(false);
    m_pHallPlayInfoBar->setRtnButtonCallBack([this] { popSelfFromViewStack(); });
  }
}

void HallBattleRoomsUI::onEnter() {
  BaseView::onEnter();
  // The timer may start before the match socket is connected, because countTime returns early
  // until connected_ is set.
  schedule(&HallBattleRoomsUI::countTime, 1.0f);
  toRequestMatchServer();
}

void HallBattleRoomsUI::onExit() {
  unschedule(&HallBattleRoomsUI::countTime);
  // The room store is shared and outlives the screen, so it is emptied here to keep old rooms out
  // of the next opening.
  HallBattleRoomsInfo::instance(true)->clearData();
  BaseView::onExit();
}

void HallBattleRoomsUI::onDidEnterBackground() { unschedule(&HallBattleRoomsUI::countTime); }

// Coming back requests the list at once and restarts the timer stopped in the background; the
// countdown goes on from the value it had.
void HallBattleRoomsUI::onDidEnterForeground() { onMatchLoginIn(); }

void HallBattleRoomsUI::touchCell() { countdown_ = kRefreshSeconds; }

void HallBattleRoomsUI::onMatchLoginIn() {
  unschedule(&HallBattleRoomsUI::countTime);
  // Selection belongs to the cell and not to the room, and after the reply the same cell may show
  // a different room.
  if (table_) table_->unselectedAllCell();
  g_SocketMatch.send(MatchMessages::idOnly(MatchMessages::kRoomList));
  schedule(&HallBattleRoomsUI::countTime, 1.0f);
}

void HallBattleRoomsUI::countTime(float) {
  if (!connected_) return;
  // Starting from 10, the tenth tick brings the count to 0 and sends the request. A touch when 3
  // are left sets it back to 10.
  if (--countdown_ > 0) return;
  onMatchLoginIn();
  // onMatchLoginIn restarts the timer but leaves the count alone, so it is refilled here;
  // otherwise each further tick would send a request.
  countdown_ = kRefreshSeconds;
}

void HallBattleRoomsUI::recvGetRoomList(void* msg, unsigned len) {
  if (!msg) return;
  HallBattleRoomsInfo* rooms = HallBattleRoomsInfo::instance(true);
  rooms->initInfo(msg, len);
  const int count = rooms->getRoomCount();
  if (m_listNullTip) m_listNullTip->setVisible(count == 0);
  // Two rooms share a row, so the count is rounded up: 5 rooms need 3 rows, 4 need 2 and 0 need
  // none.
  if (table_) table_->setNumOfCells(static_cast<unsigned>((count + 1) / 2));
}

void HallBattleRoomsUI::recvJoinRoom(void* msg, unsigned len) {
  int16_t status = 0;
  // A successful join needs nothing from this screen, and an unreadable reply is dropped without a
  // toast.
  if (!MatchMessages::readStatus(msg, len, status) || status == kJoined) return;
  char key[32];
  // The text key uses the status without its sign, so -2 looks up "joinRoom2". Widening to int
  // first keeps abs defined even for -32768.
  std::snprintf(key, sizeof key, "joinRoom%d", std::abs(static_cast<int>(status)));
  errorToast(LanguageManager::instance(true)->getLanguage(key));
  // The refusal may mean that the shown list is out of date, so it is requested again.
  onMatchLoginIn();
}

void HallBattleRoomsUI::recvJoinAudience(void* msg, unsigned len) {
  int16_t status = 0;
  if (!MatchMessages::readStatus(msg, len, status)) return;
  if (status < 0) {
    char key[64];
    // Here the minus sign stays in the key, so -1 ends in "joinAudienceError-1"; language entries
    // must be named that way.
    std::snprintf(key, sizeof key, "HallBattleRoomsUI_joinAudienceError%d", static_cast<int>(status));
    errorToast(LanguageManager::instance(true)->getLanguage(key));
  } else if (status == kWatching) {
    // Other statuses that are not negative are ignored.
    SoldiersGroupObUI::showUI();
  }
}

void HallBattleRoomsUI::toRequestMatchServer() { g_SocketHall.send(MatchMessages::idOnly(MatchMessages::kRoomsAddress)); }

void HallBattleRoomsUI::onRequestMatchServer(void* msg, unsigned len) {
  if (!msg) return;
  MatchMessages::RoomsAddress address;
  // An unreadable message and a status other than granted are handled alike: a toast, then the
  // screen closes.
  if (!MatchMessages::readRoomsAddress(msg, len, address) || address.status != kGranted) {
    errorToast(LanguageManager::instance(true)->getLanguage("common_sysError"));
    // Without a match server the list is done, wherever it stands, and with
    // it the room creation or the password box it opened.
    PopUpViewManager* stack = PopUpViewManager::instance(true);
    stack->removeViewWithOpened(
        this, {stack->getViewById(HallBattleCreateRoomsUI::kViewId), stack->getViewById(InputRoomPasswordUI::kViewId)},
        PopUpAnimate_None);
    return;
  }
  // The token is stored before the connection is started, so it is in place by the time the match
  // login happens.
  PlayerInfo::instance(true)->setMatchToken(address.token);
  GameController* controller = GameController::instance(true);
  // The old socket is closed just when the controller returns true for the new address; the
  // connect call follows in both cases.
  if (controller->setMatchSocketHostAndPost(address.host.c_str(), address.port)) controller->closeMatchSocket(false);
  controller->toMatchSocketConnect(0.0f);
}

void HallBattleRoomsUI::toTouchButton(engine::Object*, int) {
  // showUI only builds the screen; pushing it makes it appear. A null result leaves the list as it
  // is.
  if (HallBattleCreateRoomsUI* screen = HallBattleCreateRoomsUI::showUI()) screen->pushSelfToViewStack();
}
