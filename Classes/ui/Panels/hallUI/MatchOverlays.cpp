/*
 * Shows a small window for a room the player still sits in, follows the room's pushes and turns a
 * tap into a return to it. The base class's init installs the touch listener and passes taken
 * touches to the virtual hooks; the constructor subscribes to the match socket, and the enter and
 * leave pushes keep the count. A tap, a kick and a disband run through leaveRoom, whose event
 * takes the window off its layer, so their handlers hold a reference to it first. onExit then lets
 * go of the full-room box, and the destructor ends the subscriptions and the keep-connect hold.
 */
#include "ui/Panels/hallUI/MatchOverlays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/MessageTip.h"
#include "app/GameController.h"
#include "Common/viewCorrelation/CommonRichLabelMessageBoxUI.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "foundation/LanguageManager.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kStatusColour{255, 204, 0};
constexpr engine::Color3B kCountColour{132, 255, 103};

// Runs init on a fresh overlay. A failed one is deleted here, as nothing else holds it yet; a good
// one is autoreleased, so the caller must add it to a parent or retain it.
template <class Overlay>
Overlay* made(Overlay* overlay) {
  if (!overlay->init()) {
    delete overlay;
    return nullptr;
  }
  overlay->autorelease();
  return overlay;
}

}  // namespace

bool MatchOverlay::init() {
  if (!BaseView::init()) return false;
  setContentSize(size_);
  listener_ = engine::TouchListener::create();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent*) {
    // A touch refused here is not swallowed and goes on to what lies below. The hook is asked
    // last, so it runs only for a visible window touched inside, and a refused touch leaves its
    // state alone.
    if (!isVisible() || !isTouchInside(touch) || !touchBegan(touch)) return false;
    ++touchesTaken_;
    return true;
  };
  listener_->onTouchMoved = [this](engine::Touch* touch, engine::TouchEvent*) { touchMoved(touch); };
  listener_->onTouchEnded = [this](engine::Touch* touch, engine::TouchEvent*) { touchEnded(touch); };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener_.get(), this);
  return true;
}

// The listener's functions capture this view by address, so it leaves the dispatcher before the
// view can be freed. Clearing the pointer makes a second exit pass over it.
void MatchOverlay::onExit() {
  if (listener_) {
    engine::TouchDispatcher::getInstance().removeListener(listener_.get());
    listener_ = nullptr;
  }
  BaseView::onExit();
}

// --- The room indicator --------------------------------------------------------

engine::Node* HallDriftMatchingUILoader::createNode() const { return made(new HallDriftMatchingUI()); }

HallDriftMatchingUI* HallDriftMatchingUI::showUI() {
  return dynamic_cast<HallDriftMatchingUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new HallDriftMatchingUILoader(), engine::Director::getInstance()->getWinSize()));
}

HallDriftMatchingUI::HallDriftMatchingUI() : MatchOverlay(engine::Size(kWidth, kHeight)) {
  // The callbacks name this object, so the destructor has to remove them, or a later push would
  // reach a freed window.
  g_SocketMatch.addCallback(MatchMessages::kPlayerEntered, this, &HallDriftMatchingUI::recvInRoom);
  g_SocketMatch.addCallback(MatchMessages::kPlayerLeft, this, &HallDriftMatchingUI::recvOutRoom);
  g_SocketMatch.addCallback(MatchMessages::kRemoved, this, &HallDriftMatchingUI::recvMatchTick);
  GameController::instance(true)->setKeepConnectMatch(true);
}

HallDriftMatchingUI::~HallDriftMatchingUI() {
  g_SocketMatch.removeCallback(this);
  // Without a controller there is no hold to lift.
  if (GameController* controller = GameController::existingInstance()) controller->setKeepConnectMatch(false);
}

void HallDriftMatchingUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // The load was given the whole screen's size, so the fixed size is set again; touchMoved reads
  // it for its limits.
  setContentSize(engine::Size(kWidth, kHeight));
  if (auto* status = dynamic_cast<engine::Label*>(getChildByTag(kStatusTag))) {
    engine::FontDefinition style = createStrokeByArgs(30, kStatusColour, false, kBlack, false);
    setLabelStyle(status, style, true, kBlack, 1);
    status->setString(LanguageManager::instance(true)->getLanguage("HallBattleRoomsUI_teaming"));
  }
  if (auto* count = dynamic_cast<engine::Label*>(getChildByTag(kCountTag))) {
    engine::FontDefinition style = createStrokeByArgs(30, kCountColour, false, kBlack, false);
    setLabelStyle(count, style, true, kBlack, 1);
  }
  if (engine::Node* effect = getChildByTag(kEffectTag)) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    char sheet[48];
    // Loads the sheets numbered 0, 1, 2 and so on until one fails to load. They come before the
    // animation, whose frames are found by name.
    for (int i = 0;; ++i) {
      std::snprintf(sheet, sizeof sheet, "panel/hallBattleUIEffect%d.plist", i);
      if (!frames.addSpriteFramesWithFile(sheet)) break;
    }
    if (engine::Animate* animate = ActionFactory::createAnimate("panel/hallBattleUIEffect0.plist",
                                                                "HallBattleRoomsUI_driftEffect/%d.png", 0.08f, 0.0f)) {
      effect->runAction(engine::RepeatForever::create(animate));
    }
  }
}

// The numbers are stored even when the label is absent, since the enter and leave pushes count on
// from them and not from the text.
void HallDriftMatchingUI::showNum(int16_t count, int16_t total) {
  count_ = count;
  total_ = total;
  if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kCountTag))) {
    label->setString(std::to_string(count) + "/" + std::to_string(total));
  }
}

void HallDriftMatchingUI::setDriftLabel(bool watching) {
  watching_ = watching;
  if (auto* status = dynamic_cast<engine::Label*>(getChildByTag(kStatusTag))) {
    status->setString(LanguageManager::instance(true)->getLanguage(watching ? "HallBattleRoomsUI_teaming1"
                                                                            : "HallBattleRoomsUI_teaming0"));
  }
}

bool HallDriftMatchingUI::touchBegan(engine::Touch*) {
  // Each touch starts as a possible tap; without the reset one drag would block the taps after it.
  moved_ = false;
  return true;
}

void HallDriftMatchingUI::touchMoved(engine::Touch* touch) {
  if (!touch || !getParent()) return;
  const engine::Vec2 at = getParent()->convertToNodeSpace(touch->getLocation());
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Size size = getContentSize();
  // Half the size is taken off to centre the window on the finger, then the result is kept on the
  // screen. With a screen 1280 wide, x stays within 0 and 920: a finger at 100 gives -80, which
  // becomes 0.
  const float x = std::min(std::max(at.x - size.width / 2.0f, 0.0f), window.width - size.width);
  const float y = std::min(std::max(at.y - size.height / 2.0f, 0.0f), window.height - size.height);
  setPosition(x, y);
  const engine::Vec2 step = touch->getLocation() - touch->getPreviousLocation();
  // Compares the step since the previous touch event, on each axis apart. A step of 6 makes the
  // touch a drag for good, while one of exactly 5 still leaves it a tap.
  if (std::fabs(step.x) > kTapTravel || std::fabs(step.y) > kTapTravel) moved_ = true;
}

void HallDriftMatchingUI::touchEnded(engine::Touch*) {
  if (moved_) return;
  closeFullRoomBox();
  goBackToRoom();
}

void HallDriftMatchingUI::onExit() {
  // The box leads back into this room: once the window is gone (kicked, the
  // room disbanded, back in the room) it must not. When the whole scene
  // leaves, its stack goes with it. Either way the hold ends here: the box's
  // button holds this window, so the two would otherwise keep each other.
  if (getParent() && getParent()->isRunning()) {
    closeFullRoomBox();
  } else {
    fullRoomBox_ = nullptr;
  }
  MatchOverlay::onExit();
}

void HallDriftMatchingUI::closeFullRoomBox() {
  // The hold moves into a local first: the member is already empty if the removal leads back here,
  // and the box stays alive until this method returns.
  const engine::RefPtr<BaseView> box = std::move(fullRoomBox_);
  if (!box || !PopUpViewManager::exists()) return;
  PopUpViewManager* views = PopUpViewManager::instance(true);
  // The box may have left the stack by its own button, so it is looked up before it is removed.
  if (views->viewIsExist(box.get())) views->removeViewWherever(box.get(), PopUpAnimate_None);
}

// Static because the event can take the window off its layer: nothing here touches a member
// afterwards.
void HallDriftMatchingUI::leaveRoom() {
  PlayerInfo::instance(true)->setReconnectFlag(PlayerInfo::ReconnectFlagNone);
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GameController::kRemoveDriftMatchingEvent);
}

void HallDriftMatchingUI::goBackToRoom() {
  // The remove event takes this window off its layer: it lives to the end here.
  engine::RefPtr<HallDriftMatchingUI> keep(this);
  leaveRoom();
  // The connection is asked for while the reference above still keeps the window alive, so the
  // destructor cannot lift the keep-connect hold before this call.
  GameController::instance(true)->toMatchSocketConnect(0.0f);
}

void HallDriftMatchingUI::recvInRoom(void* msg, unsigned len) {
  MatchRoomPlayer player;
  if (!MatchMessages::readPlayerEntered(msg, len, player)) return;
  if (player.team == kSpectatorTeam) spectators_.insert(player.playerId);
  // Spectators and players without a team take no seat, so they neither raise the count nor open
  // the box.
  if (player.team == kNoTeam || player.team == kSpectatorTeam) return;
  showNum(static_cast<int16_t>(count_ + 1), total_);
  // Only an exact match opens the box: at 9 of 10 the next seated player makes 10 of 10 and shows
  // it, while a count past the total does not.
  if (count_ != total_) return;
  LanguageManager* language = LanguageManager::instance(true);
  _MsgData data;
  data.title = language->getLanguage("HallBattleRoomsUI_numberIsFull");
  data.content = language->getLanguage("HallBattleRoomsUI_fullText", title_, count_, total_);
  data.okText = language->getLanguage("HallBattleRoomsUI_returnRoom");
  data.closable = true;
  engine::RefPtr<HallDriftMatchingUI> self(this);
  // The button's function owns a reference to the window, so the window outlives its removal. The
  // box is let go first; the exit that goBackToRoom causes then finds nothing to close.
  data.okCallback = [self] {
    self->fullRoomBox_ = nullptr;
    self->goBackToRoom();
  };
  fullRoomBox_ = PopUpViewManager::showRichTextMessage(data);
}

// A leave push lowers the count by one, so 10 of 10 becomes 9 of 10; a spectator's only drops the
// id from the set. A disband ends the window instead, and a push that cannot be read changes
// nothing.
void HallDriftMatchingUI::recvOutRoom(void* msg, unsigned len) {
  MatchMessages::PlayerLeft left;
  if (!MatchMessages::readPlayerLeft(msg, len, left)) return;
  if (!left.disbanded) {
    // 40323 names no team: a leaver counts as seated unless a 40322 named it
    // a spectator; a leaver id of 0 names no one.
    if (left.leaverId > 0 && spectators_.erase(left.leaverId) == 0) showNum(static_cast<int16_t>(count_ - 1), total_);
    return;
  }
  engine::RefPtr<HallDriftMatchingUI> keep(this);
  const std::string tip = LanguageManager::instance(true)->getLanguage("HallBattleRoomsUI_roomDisbandTip");
  MessageTip::addShowErrorTip(tip.c_str(), 1, 2.0f);
  leaveRoom();
  // The window is off its layer but still alive here: its keep-connect hold
  // ends now, as its removal ends it, so the link closes.
  GameController* controller = GameController::instance(true);
  controller->setKeepConnectMatch(false);
  controller->closeMatchSocket(false);
}

// The content is not read: a push that is not null is enough to show the tip and leave. The link
// is not closed here; the hold ends with the window's destructor.
void HallDriftMatchingUI::recvMatchTick(void* msg, unsigned) {
  if (!msg) return;
  engine::RefPtr<HallDriftMatchingUI> keep(this);
  const std::string tip = LanguageManager::instance(true)->getLanguage("tickTip");
  MessageTip::addShowErrorTip(tip.c_str(), 1, 2.0f);
  leaveRoom();
}
