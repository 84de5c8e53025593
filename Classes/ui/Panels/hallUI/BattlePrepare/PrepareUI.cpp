/*
 * Runs the ready check of a match: it builds one head per seat, counts down and sends the player's
 * own confirmation. Socket messages change roomPlayers_ and readyIds_, and setRoom then redraws
 * the heads, the ready count and the button from those two lists. initRoom must run before heads
 * can show, because it creates them and adds the player's own record. The countdown runs apart
 * from this, restarted by each ready list and stepped once a second by countTime.
 */
#include "ui/Panels/hallUI/BattlePrepare/PrepareUI.h"

#include <algorithm>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EfRichText.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "foundation/LanguageManager.h"
#include "foundation/LayoutHelpers.h"
#include "foundation/RoomTypes.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"
#include "ui/Panels/hallUI/BattlePrepare/PrepareHead.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kLabelFill{254, 254, 254};
constexpr engine::Color3B kTitleShadow{25, 121, 202};
constexpr engine::Color3B kButtonShadow{124, 75, 22};

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

int64_t ownId() { return PlayerInfo::instance(true)->getPlayerId(); }

// The blue point's sweep, fade and pulse, each after 0.72 s and forever.
engine::Action* bluePointLoop(float width, float y) {
  // The three sequences run side by side and must last equally long, or the shorter ones would
  // idle at the end of a round. Each takes 2.236 s: here 0.72 + 1.5 + 0.016, in the other two 0.72
  // + 0.5 + 0.5 + 0.5 + 0.016. The last move carries the point back to x 0 while it is hidden, so
  // the return is not seen.
  auto* sweep = engine::Sequence::create({engine::DelayTime::create(0.72f), engine::Show::create(),
                                          engine::MoveTo::create(1.5f, engine::Vec2(width, y)),
                                          engine::Hide::create(),
                                          engine::MoveTo::create(0.016f, engine::Vec2(0.0f, y))});
  auto* fade = engine::Sequence::create({engine::DelayTime::create(0.72f), engine::FadeIn::create(0.5f),
                                         engine::DelayTime::create(0.5f), engine::FadeOut::create(0.5f),
                                         engine::DelayTime::create(0.016f)});
  // The pulse grows to 0.5 and ends at 0.05, the scale prepareEffect starts with, so rounds join
  // without a jump.
  auto* pulse = engine::Sequence::create({engine::DelayTime::create(0.72f), engine::ScaleTo::create(0.5f, 0.5f),
                                          engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.5f, 0.05f),
                                          engine::DelayTime::create(0.016f)});
  return engine::RepeatForever::create(engine::Spawn::create({sweep, fade, pulse}));
}

void runFrames(engine::Sprite* sprite, const char* pattern) {
  if (!sprite) return;
  // When no loop can be made, the sprite keeps its still picture.
  if (engine::Action* loop = ActionFactory::createRepeatForever("", pattern, PrepareUI::kFrameSeconds, 0.0f)) {
    sprite->runAction(loop);
  }
}

}  // namespace

engine::Node* PrepareUILoader::createNode() const {
  auto* view = new PrepareUI();
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

PrepareUI* PrepareUI::showUI() {
  BaseViewOption option = BaseViewOption::FullScreen(kViewId);
  // The view below stays visible but darkened, although this one is opened as a full-screen view.
  option.hideBelow = false;
  option.darkenBelow = true;
  option.animate = PopUpAnimate_None;
  auto* view = dynamic_cast<PrepareUI*>(
      PopUpViewManager::instance(true)->LoadBaseViewWithOptions(kClassName, kLayout, new PrepareUILoader(), option));
  if (view) view->setName(kGuideName);
  return view;
}

// The callbacks are registered before the layout is loaded, so the handlers and setRoom have to
// cope with null members and empty head lists.
PrepareUI::PrepareUI() {
  g_SocketMatch.addCallback(MatchMessages::kPlayerEntered, this, &PrepareUI::revJoinInRoom);
  g_SocketMatch.addCallback(MatchMessages::kReadyList, this, &PrepareUI::revReadyList);
  g_SocketMatch.addCallback(MatchMessages::kPlayerReady, this, &PrepareUI::revMatchConfirm);
}

// The socket holds callbacks bound to this object; leaving them registered would let a later
// message call into a destroyed view.
PrepareUI::~PrepareUI() { g_SocketMatch.removeCallback(this); }

bool PrepareUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_playerHeadNode", engine::Node, m_playerHeadNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_enemyHeadNode", engine::Node, m_enemyHeadNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_EfRichTextNode", engine::Node, m_EfRichTextNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_readyBtn", ControlButtonBase, m_readyBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_readText", engine::Label, m_readText);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_title", engine::Label, m_title);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_bluePoint", engine::Sprite, m_bluePoint);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_topEffect", engine::Sprite, m_topEffect);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_bottomEffect", engine::Sprite, m_bottomEffect);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_lightAnimation1", engine::Sprite, m_lightAnimation1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_lightAnimation2", engine::Sprite, m_lightAnimation2);
  return false;
}

void PrepareUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  countdownText_ = EfRichText::create();
  countdownText_->setVerticalAlignment(engine::TextVAlignment::Center);
  countdownText_->setHorizontalAlignment(engine::TextHAlignment::Left);
  if (m_EfRichTextNode) {
    countdownText_->setContentSize(m_EfRichTextNode->getContentSize());
    countdownText_->setDimension(m_EfRichTextNode->getContentSize());
    m_EfRichTextNode->addChild(countdownText_);
    // The box around the countdown stays hidden until countTime has a number to show.
    if (engine::Node* box = m_EfRichTextNode->getParent()) box->setVisible(false);
  }
  if (m_readText) {
    engine::FontDefinition style = createStrokeByArgs(30, kLabelFill, false, kBlack, false);
    setLabelStyle(m_readText, style, false, kBlack, 1);
  }
  if (m_title) {
    engine::FontDefinition style = createStrokeByArgs(48, kLabelFill, false, kBlack, false);
    setLabelStyle(m_title, style, true, kTitleShadow, 1);
    m_title->setString(text("MatchUI_successfulMatch"));
  }
  if (m_readyBtn) {
    if (engine::Label* title = m_readyBtn->getTitleLabel()) {
      engine::FontDefinition style = createStrokeByArgs(40, kWhite, false, kBlack, false);
      setLabelStyle(title, style, true, kButtonShadow, 1);
    }
    m_readyBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onTouchButton(sender, event); },
        engine::Control::kEventTouchUpInside);
    m_readyBtn->setTitle(text("Prepare_readyBtn"));
  }
}

void PrepareUI::onExit() {
  // The timer is stopped on leaving the scene; the next ready list can start it again.
  unschedule(&PrepareUI::countTime);
  BaseView::onExit();
}

// Rebuilds the seats from nothing, so it can be called again for another room type. The room then
// holds just the player's own record until setRoomData or a message brings the others.
void PrepareUI::initRoom(int roomType) {
  roomType_ = roomType;
  roomPlayers_.clear();
  ownHeads_.clear();
  enemyHeads_.clear();
  if (m_playerHeadNode) m_playerHeadNode->removeAllChildren();
  if (m_enemyHeadNode) m_enemyHeadNode->removeAllChildren();
  seatCount_ = getRoomHumNumByRoomType(roomType);
  for (int seat = 1; seat <= seatCount_; ++seat) {
    // Odd seats go to the player's side and even ones to the other: with a seatCount_ of 4, seats
    // 1 and 3 are own, 2 and 4 enemy.
    const bool own = seat % 2 == 1;
    engine::Node* parent = own ? m_playerHeadNode : m_enemyHeadNode;
    PrepareHead* head = parent ? PrepareHead::showUI(own) : nullptr;
    // A head that fails to load is skipped, which leaves its side one head shorter; fillHeads
    // stops at the shorter of its two lists.
    if (!head) continue;
    parent->addChild(head);
    (own ? ownHeads_ : enemyHeads_).push_back(head);
  }
  for (engine::Node* parent : {m_playerHeadNode, m_enemyHeadNode}) {
    if (!parent || parent->getChildren().empty()) continue;
    // The layout helper takes a vector, so the children are copied into one in the order they were
    // added.
    std::vector<engine::Node*> heads(parent->getChildren().begin(), parent->getChildren().end());
    gComponentHorizontalLayoutByVector(parent, kHeadGap, heads);
  }
  PlayerInfo* player = PlayerInfo::instance(true);
  MatchRoomPlayer own;
  own.playerId = player->getPlayerId();
  // This does not make the head show as ready: setRoom asks isReady, which looks in readyIds_.
  own.readyState = 1;
  own.head = player->getHead();
  own.name = player->getNick();
  roomPlayers_.push_back(own);
  setRoom();
  // The background loops are endless, so they are started once per view; a second start would run
  // them twice on the same sprites.
  if (firstShow_) {
    firstShow_ = false;
    prepareEffect();
  }
}

void PrepareUI::setRoomData(const std::vector<MatchRoomPlayer>& players) {
  // Replaces the whole list, the player's own record included, while readyIds_ stays as it is.
  roomPlayers_ = players;
  setRoom();
}

bool PrepareUI::isReady(int64_t playerId) const {
  return std::find(readyIds_.begin(), readyIds_.end(), playerId) != readyIds_.end();
}

// Pairs heads and records by position. With three heads and two records, the third head keeps the
// empty look that setRoom gave it beforehand.
void PrepareUI::fillHeads(const std::vector<PrepareHead*>& heads, const std::vector<const MatchRoomPlayer*>& records) {
  // One record per head; records beyond the heads show on none.
  for (size_t i = 0; i < heads.size() && i < records.size(); ++i) {
    heads[i]->setPlayerInfo(*records[i]);
    heads[i]->setPlayerReady(isReady(records[i]->playerId));
  }
}

// Redraws everything from roomPlayers_ and readyIds_, so it must follow each change to either.
// Heads are reset first, because a player who moved or left would otherwise stay on the old head.
void PrepareUI::setRoom() {
  for (PrepareHead* head : ownHeads_) head->initHead();
  for (PrepareHead* head : enemyHeads_) head->initHead();
  const int64_t self = ownId();
  const MatchRoomPlayer* ownRecord = nullptr;
  for (const MatchRoomPlayer& record : roomPlayers_) {
    if (record.playerId == self) {
      ownRecord = &record;
      break;
    }
  }
  // Without an own record the own team counts as 0, so records of team 0 go to the player's side
  // and the rest to the other.
  const int16_t ownTeam = ownRecord ? ownRecord->team : 0;
  std::vector<const MatchRoomPlayer*> ownSide;
  std::vector<const MatchRoomPlayer*> otherSide;
  // The own record goes in first, which puts the player on the first own head whatever the order
  // of the room list. For own team 2 and records of teams 1, 2 (own), 2 and 1, each side gets two
  // records.
  if (ownRecord) ownSide.push_back(ownRecord);
  for (const MatchRoomPlayer& record : roomPlayers_) {
    // Compared by address to skip the very record added above. These pointers stay valid because
    // roomPlayers_ does not change during the call.
    if (&record == ownRecord) continue;
    (record.team == ownTeam ? ownSide : otherSide).push_back(&record);
  }
  fillHeads(ownHeads_, ownSide);
  fillHeads(enemyHeads_, otherSide);
  if (m_readText) {
    // The two numbers are the sizes of the lists: three ready ids and ten records give "3" and
    // "10" to the text.
    m_readText->setString(LanguageManager::instance(true)->getLanguage(
        "Prepare_readyLabel", std::vector<std::string>{std::to_string(readyIds_.size()),
                                                       std::to_string(roomPlayers_.size())}));
  }
  if (m_readyBtn) m_readyBtn->setEnabled(!isReady(self));
}

// Takes the list as the full state of readiness, so earlier ready ids are dropped. Room records
// are merged instead: a player the list does not name keeps the old record. A message that cannot
// be read changes nothing and leaves a running countdown alone.
void PrepareUI::revReadyList(void* message, unsigned length) {
  MatchMessages::ReadyList list;
  if (!MatchMessages::readReadyList(message, length, list)) return;
  unschedule(&PrepareUI::countTime);
  readyIds_.clear();
  countdown_ = list.countdown;
  // Runs the first step at once instead of a second later. A countdown of 10 therefore shows 9
  // right away and 8 after the first timer step.
  countTime(0.0f);
  const int64_t self = ownId();
  for (const MatchRoomPlayer& entry : list.players) {
    if (entry.playerId == self) {
      for (MatchRoomPlayer& record : roomPlayers_) {
        // The own record takes just the team from the list, which keeps the head and name that
        // were filled in locally.
        if (record.playerId == self) record.team = entry.team;
      }
    } else {
      // Another player's old record is removed before the new one is appended, so one id does not
      // end up on two heads. The rebuilt record carries only the fields copied below; the others,
      // such as headFrame, keep their defaults.
      roomPlayers_.erase(std::remove_if(roomPlayers_.begin(), roomPlayers_.end(),
                                        [&](const MatchRoomPlayer& record) { return record.playerId == entry.playerId; }),
                         roomPlayers_.end());
      MatchRoomPlayer rebuilt;
      rebuilt.playerId = entry.playerId;
      rebuilt.name = entry.name;
      rebuilt.copiedState = entry.copiedState;
      rebuilt.copiedLevel = entry.copiedLevel;
      rebuilt.head = entry.head;
      rebuilt.team = entry.team;
      roomPlayers_.push_back(rebuilt);
    }
    // The ids were cleared above, so this check matters when the same player is listed twice; a
    // double id would raise the ready count.
    if (entry.readyState == 1 && !isReady(entry.playerId)) readyIds_.push_back(entry.playerId);
  }
  setRoom();
  // The first step ran already when the countdown was 1 or less.
  if (countdown_ > 0) schedule(&PrepareUI::countTime, 1.0f);
}

void PrepareUI::revMatchConfirm(void* message, unsigned length) {
  int64_t playerId = 0;
  // An id below 1 is no player and is dropped before it can be counted.
  if (!MatchMessages::readPlayerId(message, length, playerId) || playerId < 1) return;
  // A repeated confirmation, or one already covered by the ready list, adds no second id.
  if (!isReady(playerId)) readyIds_.push_back(playerId);
  setRoom();
}

void PrepareUI::revJoinInRoom(void* message, unsigned length) {
  MatchRoomPlayer player;
  if (!MatchMessages::readPlayerEntered(message, length, player)) return;
  // The newcomer is appended with the team given in the message; a later ready list naming the
  // same id replaces the record.
  roomPlayers_.push_back(player);
  setRoom();
}

void PrepareUI::onTouchButton(engine::Object* /*sender*/, int controlEvent) {
  if (controlEvent != engine::Control::kEventTouchUpInside) return;
  if (isReady(ownId())) return;
  // The press only sends the request. The ready mark and the disabled button follow when a
  // confirmation or ready list puts the own id into readyIds_.
  g_SocketMatch.send(MatchMessages::idOnly(MatchMessages::kReady));
}

// Each call takes off one whole step, whatever time has passed, so the pace depends on the
// one-second schedule. From a countdown_ of 3 the calls show 2, then 1, and the third hides the
// box and stops the timer.
void PrepareUI::countTime(float /*dt*/) {
  countdown_ -= 1;
  engine::Node* box = m_EfRichTextNode ? m_EfRichTextNode->getParent() : nullptr;
  if (countdown_ <= 0) {
    unschedule(&PrepareUI::countTime);
    if (box) box->setVisible(false);
    return;
  }
  if (countdownText_) {
    countdownText_->setString(LanguageManager::instance(true)->getLanguage(
        "Prepare_countTime", std::vector<std::string>{std::to_string(countdown_)}));
    countdownText_->commitSetting();
  }
  // The countdown box follows the own heads' node: while that node is hidden or absent, the time
  // keeps running but is not shown.
  if (box) box->setVisible(m_playerHeadNode && m_playerHeadNode->isVisible());
}

void PrepareUI::prepareEffect() {
  // The sheets are loaded ahead of the loops below, which refer to their frames by name.
  PrepareHead::loadEffectSheets();
  runFrames(m_topEffect, "prepareUIEffect_titleUnderAnimation/%d.png");
  runFrames(m_lightAnimation1, "prepareUIEffect_lightAnimation/%d.png");
  runFrames(m_lightAnimation2, "prepareUIEffect_lightAnimation/%d.png");
  runFrames(m_bottomEffect, "prepareUIEffect_bottomAnimation/%d.png");
  if (!m_bluePoint) return;
  // Position and scale start where each round of the loop ends, at x 0 and scale 0.05.
  m_bluePoint->setPosition(0.0f, m_bluePoint->getPositionY());
  m_bluePoint->setScale(0.05f);
  // The sweep runs across the parent's full width; without a parent the width is 0 and the point
  // stays at x 0.
  const float width = m_bluePoint->getParent() ? m_bluePoint->getParent()->getContentSize().width : 0.0f;
  m_bluePoint->runAction(bluePointLoop(width, m_bluePoint->getPositionY()));
}
