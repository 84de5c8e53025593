/*
 * Runs the robot battle screen, where the player picks a map, fills the seats with robots and
 * starts the battle. Messages from the match socket and events from the seat rows end in the same
 * helpers, which change `seats_` and redraw the rows through `updatePlayerList`. Robot edits stay
 * in `seats_` until the start button sends the robots in one message. Choosing a map sets the seat
 * count, asks for that map's records and reseats the player alone. The seat rows and the record
 * rows are rebuilt from `seats_` and `records_`, so those vectors are what to change, not the
 * rows.
 */
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSingleBattleUI.h"

#include <cstdio>
#include <cstring>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DropListButton.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/MessageTip.h"
#include "app/GameController.h"
#include "engine/events/CustomEvent.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ListView.h"
#include "foundation/CFGMap.h"
#include "foundation/LanguageManager.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "network/NetManager.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomInformationCell.h"
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSingleBattleCellUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kStartShadow{124, 75, 22};
constexpr engine::Color3B kTitleShadow{72, 148, 220};
constexpr float kSeatMargin = 10.0f;
constexpr float kRecordMargin = 2.0f;
constexpr int32_t kStarted = 1;
constexpr int kMaxRobotRecords = 5;
// Offsets in the seat rows' records (30326, 30316, 30328).
constexpr size_t kRecordPlayerAt = 4;
// The 8-byte player id starts at byte 4, so the value after it starts at 4 + 8 = 12.
constexpr size_t kRecordValueAt = 12;

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }
void errorToast(const char* key) { MessageTip::addShowErrorTip(text(key).c_str(), 1, 2.0f); }
int64_t ownId() { return PlayerInfo::instance(true)->getPlayerId(); }

// The level goes into the key unchanged: level 2 reads "HallSingleBattleUI_robotName2".
std::string robotName(int level) {
  char key[48];
  std::snprintf(key, sizeof key, "HallSingleBattleUI_robotName%d", level);
  return text(key);
}

// A layout without the holder gives no list, so users of both lists check for null. The list takes
// the holder's size at this moment.
engine::ListView* makeList(engine::Node* holder, float margin) {
  if (!holder) return nullptr;
  engine::ListView* list = engine::ListView::create(holder->getContentSize());
  list->setDirection(engine::ScrollView::Direction::Vertical);
  list->setBounceable(false);
  list->setItemsMargin(margin);
  list->setScrollBarEnabled(false);
  holder->addChild(list);
  return list;
}

// A seat row's record read as its player id and the 16-bit value after it.
bool readRecord(const void* record, size_t length, size_t needed, int64_t& playerId, int16_t& value) {
  // `needed` sets both the minimum length and what is read. Removal asks for 12 bytes and leaves
  // `value` alone; side and level changes ask for 14 and get it too. The bytes are copied with
  // memcpy because the id at offset 4 need not be aligned for a 64-bit read.
  if (!record || length < needed) return false;
  const auto* bytes = static_cast<const uint8_t*>(record);
  std::memcpy(&playerId, bytes + kRecordPlayerAt, sizeof playerId);
  if (needed >= kRecordValueAt + sizeof value) std::memcpy(&value, bytes + kRecordValueAt, sizeof value);
  return true;
}

// The cast cannot check the type, so whoever fires these events must pass a pointer to a byte
// vector as user data. An event without user data gives null and is ignored by the listeners.
const std::vector<uint8_t>* recordOf(engine::CustomEvent* event) {
  return event ? static_cast<const std::vector<uint8_t>*>(event->getUserData()) : nullptr;
}

// Members of the player's side and of the other side among occupied seats.
struct Sides {
  int own = 0;
  int other = 0;
};
// Any side different from `team` counts as the other one, so `own` and `other` add up to the
// number of occupied seats.
Sides countSides(const std::vector<MatchRoomPlayer>& seats, int16_t team) {
  Sides sides;
  for (const MatchRoomPlayer& seat : seats) {
    if (seat.isEmpty()) continue;
    (seat.team == team ? sides.own : sides.other) += 1;
  }
  return sides;
}

}  // namespace

engine::Node* HallSingleBattleUILoader::createNode() const {
  auto* view = new HallSingleBattleUI();
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

HallSingleBattleUI* HallSingleBattleUI::showUI() {
  const char* layout = PopUpViewManager::useIphoneXCCBI() ? kLayoutX : kLayout;
  return dynamic_cast<HallSingleBattleUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, layout, new HallSingleBattleUILoader(), BaseViewOption::FullScreen(kViewId)));
}

HallSingleBattleUI::HallSingleBattleUI() {
  using Self = HallSingleBattleUI;
  // The socket callbacks are registered with this object as their target and last until the
  // destructor removes them.
  g_SocketMatch.addCallback(MatchMessages::kRoomState, this, &Self::recvLoginInPveRoom);
  g_SocketMatch.addCallback(MatchMessages::kPlayerEntered, this, &Self::recvInRoom);
  g_SocketMatch.addCallback(MatchMessages::kPlayerLeft, this, &Self::recvOutRoom);
  g_SocketMatch.addCallback(MatchMessages::kSideChanged, this, &Self::recvSetPlayerTeam);
  g_SocketMatch.addCallback(MatchMessages::kStartReply, this, &Self::recvMatchToUnitSelect);
  g_SocketMatch.addCallback(MatchMessages::kRobotLevelChanged, this, &Self::recvSetRobotLevel);
  g_SocketMatch.addCallback(MatchMessages::kRobotBattleReply, this, &Self::recvStartSingleGame);
  addCustomListener(HallSingleBattleCellUI::kChangeTeamEvent, [this](engine::CustomEvent* event) {
    if (const std::vector<uint8_t>* record = recordOf(event)) toChangeTeam(record->data(), record->size());
  });
  // The event's record is not read: `toAddRobot` makes up the new robot from the screen's own
  // counters.
  addCustomListener(HallBattleRoomInformationCell::kAddRobotEvent, [this](engine::CustomEvent*) { toAddRobot(); });
  addCustomListener(HallSingleBattleCellUI::kRemovePlayerEvent, [this](engine::CustomEvent* event) {
    if (const std::vector<uint8_t>* record = recordOf(event)) toRemovePlayer(record->data(), record->size());
  });
  addCustomListener(HallSingleBattleCellUI::kRobotLevelEvent, [this](engine::CustomEvent* event) {
    if (const std::vector<uint8_t>* record = recordOf(event)) toChangeRobotLevel(record->data(), record->size());
  });
}

HallSingleBattleUI::~HallSingleBattleUI() { g_SocketMatch.removeCallback(this); }

bool HallSingleBattleUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pListNode", engine::Node, m_pListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pStartBtn", ControlButtonBase, m_pStartBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHallTopBar", HallTopBar, m_pHallTopBar);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rankListNode", engine::Node, m_rankListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rankTitle", engine::Label, m_rankTitle);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip", ListNullTip, m_listNullTip);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDropBtn", DropListButton, m_pDropBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDropNode", engine::Node, m_pDropNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_mapSprite", engine::Sprite, m_mapSprite);
  // The members of the embedded top bar are its own.
  if (target != this) return false;
  // A name that none of the bindings above took is offered to the top bar. Before the bar itself
  // has been assigned there is nobody to ask, and the answer is false.
  return m_pHallTopBar && m_pHallTopBar->onAssignCCBMemberVariable(m_pHallTopBar, memberName, node);
}

void HallSingleBattleUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // Both lists come before the map drop-down at the end, because selecting a map leads to code
  // that fills them.
  seatList_ = makeList(m_pListNode, kSeatMargin);
  recordList_ = makeList(m_rankListNode, kRecordMargin);
  if (m_pStartBtn) {
    m_pStartBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object*, int) { onStartButtonClicked(); }, engine::Control::kEventTouchUpInside);
    m_pStartBtn->setTitle(text("HallSingleBattleUI_startBtn"));
    if (engine::Label* title = m_pStartBtn->getTitleLabel()) {
      engine::FontDefinition style = createStrokeByArgs(40, kWhite, false, kBlack, false);
      setLabelStyle(title, style, true, kStartShadow, 1);
    }
  }
  if (m_rankTitle) {
    engine::FontDefinition style = createStrokeByArgs(30, kWhite, false, kBlack, false);
    setLabelStyle(m_rankTitle, style, true, kTitleShadow, 1);
    m_rankTitle->setString(text("HallSingleBattleUI_rankTitle"));
  }
  if (m_listNullTip) {
    m_listNullTip->setString(text("common_listNoRecord"));
    m_listNullTip->setVisible(false);
  }
  if (m_pHallTopBar) {
    m_pHallTopBar->setImgTitle("HallSingleBattleUI/HallSingleBattleUI_title.png");
    m_pHallTopBar->setInfoNodeVisible(false);
    m_pHallTopBar->setRtnButtonCallBack([this] { onReturnButtonClicked(); });
  }
  // The map ids must be there before the drop-down is filled, since its entries are made from
  // them.
  initMapData();
  if (m_pDropNode) {
    mapDrop_ = DropListButton::showUI(m_pDropNode->getContentSize());
    if (mapDrop_) {
      mapDrop_->setName("m_mapDrop");
      m_pDropNode->addChild(mapDrop_);
      for (size_t i = 0; i < mapIds_.size(); ++i) {
        char key[40];
        std::snprintf(key, sizeof key, "mapName_%d", mapIds_[i]);
        // Each entry carries its index in `mapIds_`, not the map id; `selectMap` turns the index
        // back into an id.
        mapDrop_->pushCell(static_cast<int32_t>(i), text(key));
      }
      // The callback is set before the first entry is selected, so a selection reported from that
      // call already reaches `selectMap`.
      mapDrop_->setSelectBack([this](std::vector<int32_t> entries) { selectMap(entries); });
      mapDrop_->select(0, true);
    }
  }
}

void HallSingleBattleUI::onEnter() {
  BaseView::onEnter();
  toRequestCheckCFG();
  GameController::instance(true)->getCreatTeamMatchSocketData(roomType_);
}

// --- Maps and seats ----------------------------------------------------------------

void HallSingleBattleUI::initMapData() { mapIds_ = CFGMap::mapIdsOffering(kRobotRoomType); }

// Only the first entry counts, and it must be an index into `mapIds_`: with three maps, 0 to 2
// pass, while -1, 3 or an empty selection change nothing.
void HallSingleBattleUI::selectMap(const std::vector<int32_t>& entries) {
  if (entries.empty() || entries.front() < 0 || static_cast<size_t>(entries.front()) >= mapIds_.size()) return;
  selectedMapId_ = mapIds_[static_cast<size_t>(entries.front())];
  const CFGMap* row = CFGMap::getConfig(selectedMapId_);
  if (!row) return;
  // The map's `value3` is its number of seats, from which the rows and the robot records are
  // counted.
  seatCount_ = row->value3;
  char frame[64];
  std::snprintf(frame, sizeof frame, "mapThumbnail/mapThumbnail%d.png", row->mapDataId);
  // A thumbnail that is not in the frame cache leaves the previous picture in place.
  if (m_mapSprite && engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) m_mapSprite->setSpriteFrame(frame);
  // Both calls depend on the lines above: the request sends `selectedMapId_`, and the reseating
  // uses `seatCount_`.
  toRequests();
  initPlayerList();
}

// Throws away the old rows and makes fresh ones that hold no data yet; callers fill them
// afterwards through `getSeatCell`.
void HallSingleBattleUI::makeSeatRows() {
  if (seatList_) seatList_->removeAllItems();
  const float width = m_pListNode ? m_pListNode->getContentSize().width : 0.0f;
  for (int s = 0; s < seatCount_; ++s) {
    HallSingleBattleCellUI* cell = HallSingleBattleCellUI::showUI(engine::Size(width, HallSingleBattleCellUI::kHeight));
    if (!cell || !seatList_) continue;
    // The list holds a plain node per row with the cell as its child, and this tag is how
    // `getSeatCell` finds the cell again.
    cell->setTag(kSeatTag);
    cell->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    engine::Node* item = engine::Node::create();
    item->setContentSize(cell->getContentSize());
    item->addChild(cell);
    seatList_->pushBackCustomItem(item);
  }
}

void HallSingleBattleUI::recvLoginInPveRoom(void* msg, unsigned len) {
  MatchMessages::RoomState room;
  // An unreadable message returns before anything is cleared, so the seats shown so far stay.
  if (!MatchMessages::readRoomState(msg, len, room)) return;
  seats_.clear();
  // The new rows must exist before the loop, which looks them up by seat number.
  makeSeatRows();
  bool robotOffered = false;
  for (int s = 0; s < seatCount_; ++s) {
    // With four seats and one player in the room, seat 0 gets the player, seat 1 offers a robot,
    // and seats 2 and 3 stay empty. Players beyond `seatCount_` are left out.
    if (static_cast<size_t>(s) < room.players.size()) {
      seats_.push_back(room.players[static_cast<size_t>(s)]);
      if (HallSingleBattleCellUI* cell = getSeatCell(static_cast<size_t>(s))) cell->setCellData(seats_.back());
      continue;
    }
    seats_.emplace_back();
    if (robotOffered) continue;
    robotOffered = true;
    if (HallSingleBattleCellUI* cell = getSeatCell(static_cast<size_t>(s))) cell->showAddRobot();
  }
  if (seatList_) seatList_->doLayout();
}

void HallSingleBattleUI::initPlayerList() {
  // Without any seats yet, such as when a map is selected before the first room state arrives,
  // there is no player to carry over.
  if (seats_.empty()) return;
  const MatchRoomPlayer* own = nullptr;
  for (const MatchRoomPlayer& seat : seats_) {
    if (seat.playerId == ownId()) {
      own = &seat;
      break;
    }
  }
  if (!own || own->isEmpty()) return;
  // `own` points into `seats_`, which the next line overwrites, so the player has to be copied out
  // first.
  const MatchRoomPlayer player = *own;
  // A map change drops the robots: every seat is emptied and only the player returns, in the first
  // one. A negative seat count is taken as 0.
  seats_.assign(static_cast<size_t>(seatCount_ > 0 ? seatCount_ : 0), MatchRoomPlayer());
  if (!seats_.empty()) seats_.front() = player;
  makeSeatRows();
  for (size_t s = 0; s < seats_.size(); ++s) {
    HallSingleBattleCellUI* cell = getSeatCell(s);
    if (!cell) continue;
    if (s == 0) cell->setCellData(seats_[s]);
    if (s == 1) cell->showAddRobot();
  }
  if (seatList_) seatList_->doLayout();
}

// Seat number and list position are the same. A missing list, a position past its end or an item
// without a seat cell gives null.
HallSingleBattleCellUI* HallSingleBattleUI::getSeatCell(size_t seat) const {
  if (!seatList_ || seat >= seatList_->getItems().size()) return nullptr;
  return dynamic_cast<HallSingleBattleCellUI*>(seatList_->getItem(static_cast<ssize_t>(seat))->getChildByTag(kSeatTag));
}

void HallSingleBattleUI::updatePlayerList() {
  bool robotOffered = false;
  for (size_t i = 0; i < seats_.size(); ++i) {
    HallSingleBattleCellUI* cell = getSeatCell(i);
    if (!cell) continue;
    // The row is filled from its seat first, even when the seat is empty, and the first seat with
    // id 0 is then switched to the add-robot offer. Later empty seats keep their empty look.
    cell->setCellData(seats_[i]);
    if (seats_[i].playerId != 0 || robotOffered) continue;
    robotOffered = true;
    cell->showAddRobot();
  }
}

int16_t HallSingleBattleUI::ownTeam(const std::vector<MatchRoomPlayer>& seats) const {
  for (const MatchRoomPlayer& seat : seats) {
    if (seat.playerId == ownId()) return seat.team;
  }
  // 0 stands for a player who has no seat in the given list; `unseatPlayer` relies on it.
  return 0;
}

// --- Robot edits (local) -----------------------------------------------------------

void HallSingleBattleUI::toAddRobot() {
  MatchRoomPlayer robot;
  robot.playerId = nextRobotId_;
  robot.readyState = 1;
  robot.robot = true;
  // The level last picked on a seat row, remembered by `toChangeRobotLevel`, is given to the next
  // robot.
  robot.robotLevel = nextRobotLevel_;
  robot.headFrame = 1;
  robot.sex = 1;
  robot.team = 2;
  seatPlayer(robot);
  // The counter moves on even if every seat was taken and the robot found no place, so two robots
  // added here do not share an id.
  ++nextRobotId_;
}

void HallSingleBattleUI::seatPlayer(const MatchRoomPlayer& player) {
  for (MatchRoomPlayer& seat : seats_) {
    // The first free seat takes the player and the loop stops. In a full room nobody is seated,
    // and the rows are just redrawn.
    if (seat.playerId != 0) continue;
    seat = player;
    break;
  }
  updatePlayerList();
}

void HallSingleBattleUI::recvInRoom(void* msg, unsigned len) {
  MatchRoomPlayer player;
  if (!MatchMessages::readPlayerEntered(msg, len, player)) return;
  seatPlayer(player);
}

void HallSingleBattleUI::toRemovePlayer(const void* record, size_t length) {
  int64_t playerId = 0;
  int16_t unused = 0;
  // Removal needs only the id, so 4 + 8 = 12 bytes are enough and the 16-bit value is not read.
  if (!readRecord(record, length, kRecordPlayerAt + sizeof playerId, playerId, unused)) return;
  unseatPlayer(playerId);
}

void HallSingleBattleUI::recvOutRoom(void* msg, unsigned len) {
  MatchMessages::PlayerLeft left;
  if (!MatchMessages::readPlayerLeft(msg, len, left)) return;
  unseatPlayer(left.leaverId);
}

// Tries the removal on a copy first, so that a refusal leaves `seats_` as it was. Both the row's
// remove entry and the server's leave message come through here.
void HallSingleBattleUI::unseatPlayer(int64_t playerId) {
  // A leaver id of 0 names no one: no seat goes and no side is weighed.
  if (playerId <= 0) {
    updatePlayerList();
    return;
  }
  auto firstOf = [playerId](std::vector<MatchRoomPlayer>& seats) {
    auto at = seats.begin();
    while (at != seats.end() && !at->holds(playerId)) ++at;
    return at;
  };
  std::vector<MatchRoomPlayer> after = seats_;
  auto gone = firstOf(after);
  if (gone != after.end()) {
    // Erasing moves the later seats up and the added empty one keeps the count: A, B, C, empty
    // without B becomes A, C, empty, empty.
    after.erase(gone);
    after.emplace_back();
  }
  // The side is looked up after the removal. If the player is the one leaving, it is 0; with
  // nobody on side 0 the own count is 0 and the removal goes through.
  const Sides sides = countSides(after, ownTeam(after));
  // The other side may be empty but not merely smaller. From 2 against 2, removing an opponent
  // would give 2 against 1 and is refused; from 1 against 1 it gives 1 against 0 and is allowed.
  if (sides.other > 0 && sides.other < sides.own) {
    errorToast("HallSingleBattleUI_changeTeamError");
    updatePlayerList();
    return;
  }
  // The search is repeated because the earlier iterator belongs to the copy and cannot be used on
  // `seats_`.
  auto seat = firstOf(seats_);
  if (seat != seats_.end()) {
    seats_.erase(seat);
    seats_.emplace_back();
  }
  updatePlayerList();
}

// Makes the change at once and takes it back if the other side ends up smaller than the player's.
void HallSingleBattleUI::toChangeTeam(const void* record, size_t length) {
  int64_t playerId = 0;
  int16_t team = 0;
  if (!readRecord(record, length, kRecordValueAt + sizeof team, playerId, team)) return;
  // Read before the change and used for the count after it, so both compare against the same side
  // even if the player is the one who moves.
  const int16_t own = ownTeam(seats_);
  // The side to go back to is noted before the change because afterwards nobody may be left on it.
  // If the only robot moves from side 2 to the player's side 1, the later loop finds no other side
  // and the 2 noted here remains.
  int16_t fallback = 0;
  for (const MatchRoomPlayer& seat : seats_) {
    if (!seat.isEmpty() && seat.team != own) {
      fallback = seat.team;
      break;
    }
  }
  setTeam(playerId, team);
  const Sides sides = countSides(seats_, own);
  for (const MatchRoomPlayer& seat : seats_) {
    if (!seat.isEmpty() && seat.team != own) fallback = seat.team;
  }
  // Unlike a removal, an empty other side is refused as well: one player and one robot both on
  // side 1 make 0 against 2, so the robot goes back.
  if (sides.other < sides.own) {
    errorToast("HallSingleBattleUI_changeTeamError");
    setTeam(playerId, fallback);
  }
}

void HallSingleBattleUI::recvSetPlayerTeam(void* msg, unsigned len) {
  MatchMessages::SideChanged changed;
  if (!MatchMessages::readSideChanged(msg, len, changed)) return;
  // A side reported by the server is taken as it is, without the balance check of `toChangeTeam`.
  setTeam(changed.playerId, changed.side);
}

// Changes the first seat holding this id. An unknown id changes no seat, but the rows are still
// redrawn, which brings a row's controls back in line with `seats_`.
void HallSingleBattleUI::setTeam(int64_t playerId, int16_t team) {
  for (MatchRoomPlayer& seat : seats_) {
    if (!seat.holds(playerId)) continue;
    seat.team = team;
    break;
  }
  updatePlayerList();
}

void HallSingleBattleUI::toChangeRobotLevel(const void* record, size_t length) {
  int64_t playerId = 0;
  int16_t level = 0;
  if (!readRecord(record, length, kRecordValueAt + sizeof level, playerId, level)) return;
  // Only a pick made on this screen sets the level for the next robot; a level sent by the server
  // goes straight to `setRobotLevel`.
  nextRobotLevel_ = level;
  setRobotLevel(playerId, level);
}

void HallSingleBattleUI::recvSetRobotLevel(void* msg, unsigned len) {
  MatchMessages::RobotLevelChanged changed;
  if (!MatchMessages::readRobotLevelChanged(msg, len, changed)) return;
  setRobotLevel(changed.playerId, changed.level);
}

void HallSingleBattleUI::setRobotLevel(int64_t playerId, int16_t level) {
  for (MatchRoomPlayer& seat : seats_) {
    if (seat.holds(playerId)) seat.robotLevel = level;
  }
  updatePlayerList();
}

// --- Start and return --------------------------------------------------------------

void HallSingleBattleUI::onStartButtonClicked() {
  int sideOne = 0;
  int sideTwo = 0;
  for (const MatchRoomPlayer& seat : seats_) {
    sideOne += seat.team == 1 ? 1 : 0;
    sideTwo += seat.team == 2 ? 1 : 0;
  }
  // Someone must be on side 1 and someone on side 2, or nothing is sent. Other side numbers count
  // for neither.
  if (sideOne == 0 || sideTwo == 0) {
    errorToast("HallSingleBattleUI_startError");
    return;
  }
  std::vector<MatchMessages::RobotRecord> robots;
  // One record for each seat but the first, up to five: 4 seats give 3 records and 8 seats give 5.
  // With no seats the count is -1 and the loop does not run.
  const int count = seatCount_ - 1 < kMaxRobotRecords ? seatCount_ - 1 : kMaxRobotRecords;
  for (int k = 0; k < count; ++k) {
    MatchMessages::RobotRecord robot;
    // Seat 0 is skipped because `initPlayerList` keeps the player there, so record 0 describes
    // seat 1.
    const size_t seat = static_cast<size_t>(k) + 1;
    // An empty seat's record stays all zero: no level, no side, no name.
    if (seat < seats_.size() && !seats_[seat].isEmpty()) {
      robot.level = seats_[seat].robotLevel;
      robot.team = seats_[seat].team;
      robot.name = robotName(robot.level);
    }
    // Empty seats are sent too, which keeps a record's position tied to its seat.
    robots.push_back(robot);
  }
  g_SocketMatch.send(MatchMessages::robotBattle(selectedMapId_, robots));
}

void HallSingleBattleUI::recvStartSingleGame(void* msg, unsigned len) {
  int16_t status = 0;
  // An unreadable reply and a successful start both end here without a word; any other status
  // shows the failure.
  if (!MatchMessages::readStatus(msg, len, status) || status == kStarted) return;
  errorToast("HallSingleBattleUI_createBattleFail");
}

void HallSingleBattleUI::recvMatchToUnitSelect(void* msg, unsigned len) {
  int32_t status = 0;
  if (!MatchMessages::readStartReply(msg, len, status) || status == kStarted) return;
  char key[32];
  // The sign is dropped for the key, so -3 and 3 both show "startTip3".
  std::snprintf(key, sizeof key, "startTip%d", status < 0 ? -status : status);
  errorToast(key);
}

void HallSingleBattleUI::onReturnButtonClicked() {
  // Popping the view may drop the last outside reference to it; this one keeps the object alive
  // until the method is done.
  engine::RefPtr<HallSingleBattleUI> keep(this);
  popSelfFromViewStack();
  GameController::instance(true)->closeMatchSocket(false);
}

// --- Records -----------------------------------------------------------------------

void HallSingleBattleUI::toRequests() {
  rapidjson::StringBuffer body;
  rapidjson::Writer<rapidjson::StringBuffer> writer(body);
  writer.StartObject();
  writer.Key("MapId");
  writer.Int(selectedMapId_);
  writer.EndObject();
  // The callback holds a copy of this reference, so the view still exists when a reply arrives
  // after the screen was closed.
  engine::RefPtr<HallSingleBattleUI> self(this);
  Model::RequestWithCallBack(
      this, kRecordsRequest, body.GetString(),
      [self](const std::string& reply) {
        // The old records are replaced as a whole. A reply that cannot be read gives no rows, and
        // the list then shows its "no record" tip.
        self->records_ = singlebattlerecords::readRecords(reply);
        self->showRankInfo();
      },
      Model::SYNC_NONE);
}

HallSingleBattleRankCellUI* HallSingleBattleUI::getRecordCell(size_t row) const {
  if (!recordList_ || row >= recordList_->getItems().size()) return nullptr;
  // Record rows carry the same `kSeatTag` as seat rows; the two do not mix because each sits in
  // its own list.
  return dynamic_cast<HallSingleBattleRankCellUI*>(
      recordList_->getItem(static_cast<ssize_t>(row))->getChildByTag(kSeatTag));
}

// Rebuilds the whole record list from `records_`, so it can run again after each reply without
// leaving old rows behind.
void HallSingleBattleUI::showRankInfo() {
  if (recordList_) recordList_->removeAllItems();
  const float width = m_rankListNode ? m_rankListNode->getContentSize().width : 0.0f;
  for (size_t i = 0; i < records_.size(); ++i) {
    HallSingleBattleRankCellUI* cell =
        HallSingleBattleRankCellUI::showUI(engine::Size(width, HallSingleBattleRankCellUI::kHeight));
    if (!cell || !recordList_) continue;
    cell->setTag(kSeatTag);
    cell->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // The position in the reply becomes the row's index, which decides its text colour.
    cell->setCellData(records_[i], static_cast<short>(i));
    engine::Node* item = engine::Node::create();
    item->setContentSize(cell->getContentSize());
    item->addChild(cell);
    recordList_->pushBackCustomItem(item);
  }
  // The tip follows the data, not the rows: it shows exactly when there are no records, and is
  // hidden again once a map has some.
  if (m_listNullTip) m_listNullTip->setVisible(records_.empty());
  if (recordList_) recordList_->doLayout();
}
